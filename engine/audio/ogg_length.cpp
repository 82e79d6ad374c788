#include "engine/audio/ogg_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint64_t read_le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

/// `bytes` of the file from `offset` (fewer at its end).
std::vector<unsigned char> read_part(std::ifstream& in, std::uint64_t offset, std::size_t bytes) {
  std::vector<unsigned char> part(bytes);
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(part.size()));
  part.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return part;
}

/// The granule position of the last page in `data` on which a packet ends.
std::optional<std::uint64_t> last_granule(const std::vector<unsigned char>& data) {
  if (data.size() < 27) return std::nullopt;
  for (std::size_t i = data.size() - 27 + 1; i-- > 0;) {
    if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
    const std::uint64_t granule = read_le(&data[i + 6], 8);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    return granule;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ogg_vorbis_seconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  // First page: "OggS", header of 27 bytes, the segment table, then the identification packet
  // "\x01vorbis", version (4 bytes), channels (1), sample rate (4): all within its first 512 bytes.
  const std::vector<unsigned char> head = read_part(in, 0, 512);
  if (head.size() < 58 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
  const std::size_t segments = head[26];
  const std::size_t packet = 27 + segments;
  if (head.size() < packet + 16 || head[packet] != 1 ||
      std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
    return std::nullopt;
  }
  const std::uint64_t rate = read_le(&head[packet + 12], 4);
  if (rate == 0) return std::nullopt;
  // The last page holds the total sample count as its granule position. Pages are at most 64 KB,
  // so the last two lie in the file's last 128 KB; the whole file is read only when they do not.
  constexpr std::uint64_t tail_bytes = 128 * 1024;
  const std::uint64_t tail_from = size > tail_bytes ? size - tail_bytes : 0;
  auto granule = last_granule(read_part(in, tail_from, static_cast<std::size_t>(size - tail_from)));
  if (!granule && tail_from > 0) {
    granule = last_granule(read_part(in, 0, static_cast<std::size_t>(size)));
  }
  if (!granule) return std::nullopt;
  return static_cast<double>(*granule) / static_cast<double>(rate);
}

}  // namespace engine
