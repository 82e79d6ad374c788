// Compiled without the project's warnings: the decoder's own source is built in here as it comes.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/platform/vorbis_decoder.h"

namespace engine {

// The decoder writes channels and frequency itself, so after a false return only samples has a
// known state: empty.
bool decode_vorbis(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& samples,
                   int& channels, int& frequency) {
  samples.clear();
  // The decoder takes the length as an int, so a larger buffer is refused before the cast below
  // could change its value.
  if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) return false;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(data.data(), static_cast<int>(data.size()), &channels,
                                              &frequency, &decoded);
  if (frames < 0 || !decoded || channels <= 0 || frequency <= 0) {
    std::free(decoded);
    return false;
  }
  // A frame holds one sample per channel: 1000 stereo frames make 1000 * 2 * 2 = 4000 bytes.
  const std::size_t bytes =
      static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * sizeof(short);
  samples.resize(bytes);
  if (bytes > 0) std::memcpy(samples.data(), decoded, bytes);
  std::free(decoded);
  return true;
}

}  // namespace engine
