#include "engine/audio/ogg_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

std::uint64_t read_le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::optional<double> ogg_vorbis_seconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // First page: "OggS", header of 27 bytes, the segment table, then the identification packet
  // "\x01vorbis", version (4 bytes), channels (1), sample rate (4).
  if (data.size() < 58 || std::memcmp(data.data(), "OggS", 4) != 0) return std::nullopt;
  const std::size_t segments = data[26];
  const std::size_t packet = 27 + segments;
  if (data.size() < packet + 16 || data[packet] != 1 ||
      std::memcmp(&data[packet + 1], "vorbis", 6) != 0) {
    return std::nullopt;
  }
  const std::uint64_t rate = read_le(&data[packet + 12], 4);
  if (rate == 0) return std::nullopt;
  // The last page holds the total sample count as its granule position.
  for (std::size_t i = data.size() - 27 + 1; i-- > 0;) {
    if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
    const std::uint64_t granule = read_le(&data[i + 6], 8);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  return std::nullopt;
}

}  // namespace engine
