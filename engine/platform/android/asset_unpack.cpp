/*
 * Keeps an on-disk copy of the package's assets in step with the package. The package's index is
 * read and parsed first, and a copy that already matches it ends the work there. Otherwise every
 * listed file is written to a sibling folder, with the index last, and flushed; only then do two
 * renames put that folder in place of the old one. The order of these steps is what lets a later
 * launch tell a whole copy from an interrupted one.
 */
#include "engine/platform/android/asset_unpack.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::android {

namespace fs = std::filesystem;

namespace {

// Both suffixes name siblings of the real folder, so swapping them is a rename within one parent
// folder and copies no data.
constexpr std::string_view fresh_suffix = ".new";
constexpr std::string_view old_suffix = ".old";

/// Why `path` is not a plain relative path inside the assets; empty when it is one.
std::string path_problem(std::string_view path) {
  if (path.empty()) return "no path";
  if (path.front() == '/') return "an absolute path";
  for (const char c : path) {
    // The cast matters where char is signed: bytes of UTF-8 names from 0x80 up would be negative
    // and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character in the path";
    if (c == '\\') return "a backslash in the path";
  }
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // path's size, and finds an empty part.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty()) return "an empty folder name in the path";
    if (part == "." || part == "..") return "\"" + std::string(part) + "\" in the path";
    start = slash + 1;
  }
  // Listed as an ordinary file, the index would be written before the copy is complete and no
  // longer mark a whole folder.
  if (path == asset_index_file) return "the index itself";
  return {};
}

std::string errno_text() {
  return std::strerror(errno);
}

/// Writes `bytes` to `file` and flushes them to disk before returning.
bool write_durably(const fs::path& file, std::string_view bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + file.string() + ": " + errno_text();
    return false;
  }
  std::size_t written = 0;
  // One write may take only part of the bytes, so the loop goes on from where it stopped; a call
  // interrupted by a signal is simply repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The error text is taken before the close, which may change errno.
      error = "cannot write " + file.string() + ": " + errno_text();
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + file.string() + " to disk: " + errno_text();
    ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// Flushes a folder's own entries, the names of what it holds, which flushing the files does not
// cover. Best effort: a failure is not reported.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file that cannot be opened reads as empty, which never equals an index that parsed, since that
// has at least two lines.
std::string read_plain(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Whether `folder` is a whole copy of the package whose index is `text`.
bool holds(const fs::path& folder, std::string_view text, const AssetIndex& index) {
  std::error_code ec;
  if (!fs::is_regular_file(folder / asset_index_file, ec)) return false;
  if (read_plain(folder / asset_index_file) != text) return false;
  for (const AssetIndex::Entry& e : index.files) {
    // A missing file sets the error code, so it counts as a mismatch just as a wrong size does.
    const std::uintmax_t size = fs::file_size(folder / e.path, ec);
    if (ec || size != e.size) return false;
  }
  return true;
}

bool remove_folder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!ec) return true;
  error = "cannot remove " + folder.string() + ": " + ec.message();
  return false;
}

}  // namespace

std::optional<AssetIndex> parse_asset_index(std::string_view text, std::string& error) {
  AssetIndex index;
  int line_number = 0;
  std::size_t start = 0;
  // A newline at the very end starts no further line, but a blank line in between is refused,
  // having no size and path.
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    const std::string where =
        std::string(asset_index_file) + ": line " + std::to_string(line_number) + ": ";
    if (line_number == 1) {
      if (line != asset_index_heading) {
        error = where + "expected \"" + std::string(asset_index_heading) + "\"";
        return std::nullopt;
      }
      continue;
    }
    if (line_number == 2) {
      constexpr std::string_view version_word = "version ";
      if (line.substr(0, version_word.size()) != version_word) {
        error = where + "expected \"version NAME (CODE)\"";
        return std::nullopt;
      }
      index.version = std::string(line.substr(version_word.size()));
      continue;
    }
    const std::size_t space = line.find(' ');
    AssetIndex::Entry entry;
    // Without a space the digits run to the end of the line, which keeps the pointer in range; the
    // check below then refuses the line.
    const char* digits_end = line.data() + std::min(space, line.size());
    const auto [stop, failure] = std::from_chars(line.data(), digits_end, entry.size);
    // The number must fill everything before the first space: "12x a.png" stops early, and a size
    // beyond 64 bits reports a failure.
    if (space == std::string_view::npos || space == 0 || failure != std::errc() ||
        stop != digits_end) {
      error = where + "expected \"SIZE PATH\"";
      return std::nullopt;
    }
    // Only the first space separates, so "12 my file.png" gives the path "my file.png".
    entry.path = std::string(line.substr(space + 1));
    if (const std::string problem = path_problem(entry.path); !problem.empty()) {
      error = where + problem;
      return std::nullopt;
    }
    index.files.push_back(std::move(entry));
  }
  if (line_number < 2) {
    error = std::string(asset_index_file) + ": " + (line_number == 0 ? "empty" : "no version line");
    return std::nullopt;
  }
  return index;
}

bool read_through_sdl(const std::string& path, std::string& bytes, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return false;
  }
  // The caller passes the same buffer for file after file, so earlier contents must go.
  bytes.clear();
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  // A read error and the end of the file both end the loop; the index's sizes tell them apart.
  SDL_RWclose(file);
  return true;
}

std::optional<UnpackedAssets> unpack_assets(const PackageReader& read,
                                            const std::string& files_folder, std::string& error) {
  const fs::path root(files_folder);
  const fs::path target = root / unpacked_folder;
  const fs::path fresh = root / (std::string(unpacked_folder) + std::string(fresh_suffix));
  const fs::path old = root / (std::string(unpacked_folder) + std::string(old_suffix));

  std::string text;
  std::string why;
  if (!read(std::string(asset_index_file), text, why)) {
    error = "cannot read " + std::string(asset_index_file) + " from the package: " + why;
    return std::nullopt;
  }
  const std::optional<AssetIndex> index = parse_asset_index(text, why);
  if (!index) {
    error = "the package's " + why;
    return std::nullopt;
  }
  // Filled in before any copying, with copied false, so it can be returned as it stands when the
  // present copy matches.
  UnpackedAssets out{target.string(), false, index->files.size(), index->version};
  if (holds(target, text, *index)) return out;

  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    fs::create_directories(root, ec);
    // Checked again because the outcome that counts is a folder at that path, whatever the call
    // reported.
    if (ec || !fs::is_directory(root, ec)) {
      error = "cannot make the app's files folder " + root.string() + ": " +
              (ec ? ec.message() : std::string("something else of that name is in the way"));
      return std::nullopt;
    }
  }
  // Whatever a launch killed mid-copy left behind goes first.
  if (!remove_folder(fresh, error) || !remove_folder(old, error)) return std::nullopt;
  fs::create_directories(fresh, ec);
  if (ec) {
    error = "cannot create " + fresh.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::string bytes;
  for (const AssetIndex::Entry& e : index->files) {
    if (!read(e.path, bytes, why)) {
      error = "cannot read " + e.path + " from the package: " + why;
      // The clean-up reports into the spare string, so the error keeps the cause that stopped the
      // copy.
      remove_folder(fresh, why);
      return std::nullopt;
    }
    // Also catches a read that broke off midway, which the SDL reader reports as success with
    // fewer bytes.
    if (bytes.size() != e.size) {
      error = e.path + " in the package holds " + std::to_string(bytes.size()) +
              " bytes where its index says " + std::to_string(e.size);
      remove_folder(fresh, why);
      return std::nullopt;
    }
    const fs::path file = fresh / e.path;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot create " + file.parent_path().string() + ": " + ec.message();
      remove_folder(fresh, why);
      return std::nullopt;
    }
    if (!write_durably(file, bytes, error)) {
      remove_folder(fresh, why);
      return std::nullopt;
    }
  }
  // The index goes last: a folder holding it is whole.
  if (!write_durably(fresh / asset_index_file, text, error)) {
    remove_folder(fresh, why);
    return std::nullopt;
  }
  // The walk yields what lies below the fresh folder but not the folder itself, which is flushed
  // separately after it.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fresh, ec)) {
    if (entry.is_directory(ec)) sync_folder(entry.path());
  }
  sync_folder(fresh);
  if (fs::exists(target, ec)) {
    // A rename cannot replace a folder that has files in it, so the present copy steps aside
    // first. A launch killed between the two renames leaves no folder under the real name, and the
    // next one copies again.
    fs::rename(target, old, ec);
    if (ec) {
      error = "cannot move " + target.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  fs::rename(fresh, target, ec);
  if (ec) {
    error = "cannot move " + fresh.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  // The renames changed entries of the root, so it is flushed before the old copy is deleted.
  sync_folder(root);
  remove_folder(old, why);  // a copy left there is removed at the next copy
  out.copied = true;
  return out;
}

}  // namespace engine::android
