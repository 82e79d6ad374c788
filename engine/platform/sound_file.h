#pragma once
// The game's sound clips on disk: Ogg Vorbis, decoded by the Vorbis decoder built into the game, or
// WAV, read by SDL; and their lengths, for runs that play nothing, without decoding them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Interleaved PCM as a clip's file holds it.
struct PcmSound {
  std::vector<std::uint8_t> bytes;
  std::uint16_t sdl_format = 0;  ///< SDL_AudioFormat of `bytes`
  int channels = 0;
  int frequency = 0;
};

/// The file of clip `name` in `folder`: NAME.ogg, or NAME.wav when there is no Ogg file.
std::string sound_file(const std::string& folder, const std::string& name);
/// False with a message saying what is wrong with the file.
bool read_sound(const std::string& file, PcmSound& out, std::string& error);
/// Seconds of audio in the file (an Ogg file's from its pages), or nothing when it is unreadable.
std::optional<double> sound_seconds(const std::string& file);

}  // namespace engine
