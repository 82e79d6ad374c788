#pragma once
// A phone's app carries its assets inside its package, where only SDL's file access can read them
// and nothing can list them; the game's loaders read plain files. So on the first launch, and
// whenever the package's assets differ from the copy (a new version), they are copied out into the
// app's own files folder. The package lists them in an index that the build writes. The copy goes
// into a fresh folder that takes the old one's place only once it is whole and on disk, so an app
// killed mid-copy (or a phone switched off) finds no half copy: it copies again at the next launch.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::android {

/// The index's name at the root of the package's assets (written by the Android build).
inline constexpr std::string_view asset_index_file = "asset_index.txt";
/// Its first line: what the file is, and the version of its layout.
inline constexpr std::string_view asset_index_heading = "casserole-assets 1";
/// The folders, inside the app's files folder, of the copy and of one being made or replaced.
inline constexpr std::string_view unpacked_folder = "assets";

/// The package's list of its assets. Its text: the heading line; "version NAME (CODE)", the app's
/// version; then one line "SIZE PATH" a file, SIZE in bytes, PATH relative to the assets' root with
/// "/" between folders.
struct AssetIndex {
  struct Entry {
    std::string path;
    std::uint64_t size = 0;
  };
  std::string version;
  std::vector<Entry> files;
};

/// Reads an index's text; nothing, with `error` naming the line and the problem, when it is not
/// one, or when a path could lead outside the assets (absolute, "..", "." or an empty folder name,
/// a backslash, a control character).
std::optional<AssetIndex> parse_asset_index(std::string_view text, std::string& error);

/// Reads a whole file of the package, by its path relative to the package's assets, into `bytes`;
/// false with `error` saying why.
using PackageReader =
    std::function<bool(const std::string& path, std::string& bytes, std::string& error)>;

/// SDL's file access: on Android the package's assets by relative path; elsewhere plain files,
/// relative to the working folder.
bool read_through_sdl(const std::string& path, std::string& bytes, std::string& error);

struct UnpackedAssets {
  std::string folder;   ///< where the game reads its assets from
  bool copied = false;  ///< false: the copy of an earlier launch is the package's
  std::size_t files = 0;
  std::string version;  ///< as the index gives it
};

/// Makes FILES_FOLDER/assets hold exactly the package's assets: left as it is when it holds the
/// package's index and every file it lists at its listed size, copied afresh otherwise. Nothing,
/// with `error` naming the file and the cause, when the package lacks a file or a file cannot be
/// written; a copy that was complete before stays as it was.
std::optional<UnpackedAssets> unpack_assets(const PackageReader& read,
                                            const std::string& files_folder, std::string& error);

}  // namespace engine::android
