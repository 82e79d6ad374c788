#pragma once
// The files a scene names, found and read with few system calls: a folder is opened once for a
// parse and its files are found from it, and a picture's size is kept with its file's size and
// time, so that a later load looks at the file once and reads it again only when it changed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

/// Reads a file, or its first `limit` bytes, into `out`; false when it cannot be opened. A read
/// that fails part way (a folder) keeps what came before, as a stream does.
bool read_file(const std::string& file, std::string& out, std::size_t limit = std::string::npos);

/// The size an SVG declares (width and height, in px), in world units at 100 px a unit.
std::optional<Vec2> svg_world_size(const std::string& file);

/// A folder held open while its files are looked up. Files are named as the folder's path, "/"
/// and a name; when the folder cannot be opened they are looked up by that whole path.
class AssetFolder {
 public:
  explicit AssetFolder(std::string path);
  ~AssetFolder();
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  /// The folder's path, "/" and `name`: the file as messages name it.
  std::string path_of(const std::string& name) const { return path_ + "/" + name; }
  /// Whether the file `name` is there and may be read.
  bool readable(const std::string& name) const;

  /// Where a system call finds `name`: a folder and a path from it.
  struct Place {
    int folder;
    const char* path;
  };
  /// When the folder could not be opened, the place is path_of(name), kept in `full`, which must
  /// outlive the place.
  Place place_of(const std::string& name, std::string& full) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

/// The sizes of the pictures read so far, by file, each kept with its file's size and time so that
/// a picture changed on disk is read again. An engine keeps one across scene loads, so a picture
/// that many scenes show (the loading screen's, the bar's) is read once a run.
class PictureSizes {
 public:
  /// As svg_world_size.
  std::optional<Vec2> of(const std::string& file);
  /// As of(folder.path_of(name)).
  std::optional<Vec2> of(const AssetFolder& folder, const std::string& name);

 private:
  struct Known {
    std::int64_t bytes = 0;
    std::int64_t seconds = 0;  ///< the time of the last write
    std::int64_t nanoseconds = 0;
    std::optional<Vec2> size;
  };
  using Table = std::unordered_map<std::string, Known>;
  /// The size of the file `key` names in `known`, found at `place`; `file()` is its path.
  template <class FilePath>
  std::optional<Vec2> of(Table& known, const std::string& key, AssetFolder::Place place,
                         const FilePath& file);

  Table by_path_;
  std::map<std::string, Table, std::less<>> by_folder_;  ///< by the folder's path, then by name
};

}  // namespace engine
