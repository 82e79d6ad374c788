#include "engine/data/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/render/svg_picture.h"

namespace engine {

namespace {

/// As read_file, the file found at `place`; `status` gets the open file's size and time.
bool read_file_at(AssetFolder::Place place, std::string& out, std::size_t limit,
                  struct stat* status) {
  const int fd = ::openat(place.folder, place.path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  struct stat own {};
  if (!status) status = &own;
  if (::fstat(fd, status) != 0) *status = {};
  if (limit == std::string::npos && status->st_size > 0) {
    out.reserve(static_cast<std::size_t>(status->st_size));
  }
  char chunk[4096];  // read through the stack: a string would be cleared before it is filled
  while (out.size() < limit) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - out.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    out.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

/// svg_world_size of the file at `place` (named `file`); false when it cannot be opened.
bool read_svg_size(AssetFolder::Place place, const std::string& file, std::optional<Vec2>& size,
                   struct stat* status) {
  // The size lies in the root element's start tag, near the top: the head of the file is read
  // first, and the whole file only when the tag does not end within it.
  constexpr std::size_t head_bytes = 4096;
  std::string head;
  size.reset();
  if (!read_file_at(place, head, head_bytes, status)) return false;
  const bool whole = head.size() < head_bytes;
  std::string error;
  auto picture = parse_svg_picture(std::move(head), file, error);
  if (!picture && !whole) picture = read_svg_picture(file, error);
  if (picture) size = Vec2{picture->width_px / 100.0f, picture->height_px / 100.0f};
  return true;
}

}  // namespace

bool read_file(const std::string& file, std::string& out, std::size_t limit) {
  return read_file_at({AT_FDCWD, file.c_str()}, out, limit, nullptr);
}

std::optional<Vec2> svg_world_size(const std::string& file) {
  std::optional<Vec2> size;
  read_svg_size({AT_FDCWD, file.c_str()}, file, size, nullptr);
  return size;
}

AssetFolder::AssetFolder(std::string path) : path_(std::move(path)) {
  if (!path_.empty()) fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

AssetFolder::~AssetFolder() {
  if (fd_ >= 0) ::close(fd_);
}

AssetFolder::Place AssetFolder::place_of(const std::string& name, std::string& full) const {
  // "folder//name" is "folder/name": a name's leading slashes lead from the folder too.
  const std::size_t from = name.find_first_not_of('/');
  if (fd_ >= 0 && from != std::string::npos) return {fd_, name.c_str() + from};
  full = path_of(name);
  return {AT_FDCWD, full.c_str()};
}

bool AssetFolder::readable(const std::string& name) const {
  std::string full;
  const Place place = place_of(name, full);
  return ::faccessat(place.folder, place.path, R_OK, 0) == 0;
}

std::optional<Vec2> PictureSizes::of(const std::string& file) {
  return of(by_path_, file, {AT_FDCWD, file.c_str()}, [&] { return file; });
}

std::optional<Vec2> PictureSizes::of(const AssetFolder& folder, const std::string& name) {
  auto table = by_folder_.find(folder.path());
  if (table == by_folder_.end()) table = by_folder_.emplace(folder.path(), Table{}).first;
  std::string full;
  const AssetFolder::Place place = folder.place_of(name, full);
  return of(table->second, name, place, [&] { return full.empty() ? folder.path_of(name) : full; });
}

template <class FilePath>
std::optional<Vec2> PictureSizes::of(Table& known, const std::string& key, AssetFolder::Place place,
                                     const FilePath& file) {
  const auto same_file = [](const Known& k, const struct stat& s) {
    return k.bytes == static_cast<std::int64_t>(s.st_size) &&
           k.seconds == static_cast<std::int64_t>(s.st_mtim.tv_sec) &&
           k.nanoseconds == static_cast<std::int64_t>(s.st_mtim.tv_nsec);
  };
  auto it = known.find(key);
  if (it != known.end()) {
    // Known: one look at the file's size and time.
    struct stat now {};
    if (::fstatat(place.folder, place.path, &now, 0) == 0 && same_file(it->second, now)) {
      return it->second.size;
    }
  }
  // New or changed: read, with the size and time of the file as it was read.
  struct stat read_as {};
  std::optional<Vec2> size;
  if (!read_svg_size(place, file(), size, &read_as)) {
    if (it != known.end()) known.erase(it);  // missing or unreadable: not worth keeping
    return std::nullopt;
  }
  Known& kept = it != known.end() ? it->second : known[key];
  kept.bytes = static_cast<std::int64_t>(read_as.st_size);
  kept.seconds = static_cast<std::int64_t>(read_as.st_mtim.tv_sec);
  kept.nanoseconds = static_cast<std::int64_t>(read_as.st_mtim.tv_nsec);
  kept.size = size;
  return size;
}

}  // namespace engine
