#pragma once
// Ogg Vorbis decoding from memory, by the decoder the game builds in (stb_vorbis, from Debian's
// libstb-dev): no codec library to load at start, and one that a phone build compiles as it is.

#include <cstdint>
#include <vector>

namespace engine {

/// The whole stream as signed 16-bit samples in the machine's byte order, interleaved. False when
/// `data` is not an Ogg Vorbis stream the decoder can read.
bool decode_vorbis(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& samples,
                   int& channels, int& frequency);

}  // namespace engine
