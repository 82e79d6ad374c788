/*
 * Walks the kernel's interface folders and answers local area at the first non-loopback one that
 * reads up; a folder that cannot be opened gives not reachable.
 */
#include "engine/platform/network_probe.h"

#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr const char* loopback_type = "772";  // the kernel's hardware type of a loopback device

// A file that cannot be read gives an empty word, which matches neither value looked for.
std::string first_word(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

}  // namespace

NetworkReachability probe_network(const std::string& interfaces_dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(interfaces_dir, ec)) {
    const std::filesystem::path& dir = entry.path();
    if (dir.filename() == "lo" || first_word(dir / "type") == loopback_type) continue;
    if (first_word(dir / "operstate") == "up") return NetworkReachability::local_area;
  }
  return NetworkReachability::not_reachable;
}

}  // namespace engine
