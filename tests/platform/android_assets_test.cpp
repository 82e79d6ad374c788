// A phone's assets come out of the app's package into its files folder: once, again for a new
// version or a damaged copy, never half, and read through SDL's file access as on the phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/android/asset_unpack.h"
#include "tests/platform/png_probe.h"

namespace {

namespace fs = std::filesystem;
using engine::android::AssetIndex;
using engine::android::parse_asset_index;

// Plays a phone's package and files folder with two temporary folders and runs the real index
// parser and unpacker on them. The parser is tested first on text alone, since the unpacker takes
// its list of files from it. The unpacking tests then change the package or the copy between two
// calls and check whether the second call copies, reads only the index, or fails and leaves the
// earlier copy in place. The last test does one unpacking with the game's real assets.
std::string read_text(const fs::path& file) {
  const std::vector<char> bytes = platform_test::file_bytes(file.string());
  return {bytes.begin(), bytes.end()};
}

// Makes missing parent folders and replaces an existing file. Binary mode keeps the byte count
// equal to the text's length, which the size checks rely on.
void write_text(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// An index as the Android build writes it, for the files under `root`.
std::string index_of(const fs::path& root, const std::string& version) {
  std::map<std::string, std::uintmax_t> files;  // sorted by path, as the build sorts them
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    // The index never lists itself: the parser refuses such an entry, and an index from an earlier
    // call may already lie in the folder.
    if (path != engine::android::asset_index_file) files[path] = entry.file_size();
  }
  std::string text =
      std::string(engine::android::asset_index_heading) + "\nversion " + version + "\n";
  for (const auto& [path, size] : files) text += std::to_string(size) + " " + path + "\n";
  return text;
}

TEST(AssetIndex, ReadsTheVersionAndEveryFileWithItsSize) {
  std::string error;
  // The version runs to the end of its line, spaces included. An entry is split at its first space
  // only, so the rest of the line is the path, and a size of 0 is valid.
  const auto index = parse_asset_index(
      "casserole-assets 1\nversion 1.2.3 (10203)\n12 scenes/menu.json\n0 sounds/a b.ogg\n", error);
  ASSERT_TRUE(index) << error;
  EXPECT_EQ(index->version, "1.2.3 (10203)");
  ASSERT_EQ(index->files.size(), 2u);
  EXPECT_EQ(index->files[0].path, "scenes/menu.json");
  EXPECT_EQ(index->files[0].size, 12u);
  EXPECT_EQ(index->files[1].path, "sounds/a b.ogg") << "a path may hold spaces";
  EXPECT_EQ(index->files[1].size, 0u);
}

TEST(AssetIndex, RefusesWhatIsNotOneAndEveryPathThatCouldLeadOutside) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::string head = "casserole-assets 1\nversion 1.0.0 (10000)\n";
  // A size must be plain digits that fit the number type, followed by a space. "12scenes/a.json"
  // has no space, "-1" has a sign and the row of nines overflows; all three give the same message.
  // The path rows cover absolute paths, dot folders, empty folder names, backslashes and control
  // characters.
  const Case cases[] = {
      {"", "asset_index.txt: empty"},
      {"casserole-assets 1\n", "asset_index.txt: no version line"},
      {"casserole-assets 2\nversion 1\n", "line 1: expected \"casserole-assets 1\""},
      {"casserole-assets 1\nversio 1\n", "line 2: expected \"version NAME (CODE)\""},
      {"x scenes/a.json\n", "line 3: expected \"SIZE PATH\""},
      {"12scenes/a.json\n", "line 3: expected \"SIZE PATH\""},
      {" scenes/a.json\n", "line 3: expected \"SIZE PATH\""},
      {"-1 scenes/a.json\n", "line 3: expected \"SIZE PATH\""},
      {"99999999999999999999999 a\n", "line 3: expected \"SIZE PATH\""},
      {"3 \n", "line 3: no path"},
      {"3 /etc/passwd\n", "line 3: an absolute path"},
      {"3 ../prefs/preferences.json\n", "line 3: \"..\" in the path"},
      {"3 scenes/../../x\n", "line 3: \"..\" in the path"},
      {"3 scenes/./a.json\n", "line 3: \".\" in the path"},
      {"3 scenes//a.json\n", "line 3: an empty folder name in the path"},
      {"3 scenes/\n", "line 3: an empty folder name in the path"},
      {"3 scenes\\a.json\n", "line 3: a backslash in the path"},
      {"3 scenes/a\r\n", "line 3: a control character in the path"},
      {"3 asset_index.txt\n", "line 3: the index itself"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(c.text).rfind("casserole", 0) == 0 || !*c.text
                                 ? std::string(c.text)
                                 : head + c.text;
    std::string error;
    EXPECT_FALSE(parse_asset_index(text, error)) << text;
    // Looks for the expected text anywhere in the message, so a row need not spell out what stands
    // around it.
    EXPECT_NE(error.find(c.error), std::string::npos) << text << "\n  gave: " << error;
  }
}

/// A package (a folder read through SDL's file access, as the phone reads its package) and the
/// app's files folder.
struct Phone {
  // The index has to come last, because it is built from the files already on disk. It lists four
  // files, and the menu scene counts 16 bytes.
  Phone() {
    write_text(package_ / "scenes/menu.json", "{\"objects\": []}\n");
    write_text(package_ / "sprites/pot.svg", "<svg/>");
    write_text(package_ / "sounds/click.ogg", std::string(70000, 'o'));  // more than one read
    write_text(package_ / "empty.txt", "");
    write_index("1.0.0 (10000)");
  }

  // Lists the package as it is at this moment. Calling it after a change gives a package that
  // agrees with its index; calling it before the change gives one that does not.
  void write_index(const std::string& version) {
    write_text(package_ / engine::android::asset_index_file, index_of(package_, version));
  }

  std::optional<engine::android::UnpackedAssets> unpack() {
    // Cleared so that a message read afterwards belongs to this call.
    error_.clear();
    return engine::android::unpack_assets(
        [this](const std::string& path, std::string& bytes, std::string& why) {
          // Counted before the read, so failed reads count too, and so does the read of the index.
          ++reads_;
          return engine::android::read_through_sdl((package_ / path).string(), bytes, why);
        },
        files_.string(), error_);
  }

  /// Whether the copy holds exactly the package's files.
  void expect_copy_of_package() const {
    // Maps each relative path to the file's content, the index included. A missing file, a
    // leftover one and a changed byte all make the two maps differ.
    std::map<std::string, std::string> package, copy;
    for (const auto& [root, into] : {std::pair{package_, &package}, std::pair{assets(), &copy}}) {
      for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) (*into)[fs::relative(e.path(), root).string()] = read_text(e);
      }
    }
    EXPECT_EQ(copy, package);
    // The two working folders must be gone after a successful copy, including any left by an
    // earlier run.
    EXPECT_FALSE(fs::exists(files_ / "assets.new"));
    EXPECT_FALSE(fs::exists(files_ / "assets.old"));
  }

  fs::path assets() const { return files_ / "assets"; }

  // Must be declared before the two paths, since members are initialised in this order and both
  // paths are made from it.
  platform_test::TempDir temp_;
  fs::path package_ = temp_.path() / "package";
  fs::path files_ = temp_.path() / "files";
  int reads_ = 0;
  std::string error_;
};

TEST(Unpacking, TheFirstLaunchCopiesEveryFileAndTheNextReadsOnlyTheIndex) {
  Phone phone;
  const auto first = phone.unpack();
  ASSERT_TRUE(first) << phone.error_;
  EXPECT_TRUE(first->copied);
  EXPECT_EQ(first->folder, phone.assets().string());
  // The index is copied as well but is not counted among the four files.
  EXPECT_EQ(first->files, 4u);
  EXPECT_EQ(first->version, "1.0.0 (10000)");
  phone.expect_copy_of_package();

  // The first launch read the index and every file, so the count has to start again here.
  phone.reads_ = 0;
  const auto second = phone.unpack();
  ASSERT_TRUE(second) << phone.error_;
  EXPECT_FALSE(second->copied);
  EXPECT_EQ(phone.reads_, 1) << "only the index is read when the copy is the package's";
}

TEST(Unpacking, ANewVersionOrADamagedCopyIsCopiedAfresh) {
  struct Case {
    const char* what;
    std::function<void(Phone&)> change;
  };
  const Case cases[] = {
      {"a new version, same files", [](Phone& p) { p.write_index("1.0.1 (10001)"); }},
      {"a file gone from the package",
       [](Phone& p) {
         // Removed before the index is rewritten, so the package is consistent again without the
         // picture. The fresh copy must lose it too and not merely gain new files.
         fs::remove(p.package_ / "sprites/pot.svg");
         p.write_index("1.1.0 (10100)");
       }},
      {"a file of the copy changed in size",
       [](Phone& p) { write_text(p.assets() / "empty.txt", "x"); }},
      {"a file of the copy deleted", [](Phone& p) { fs::remove(p.assets() / "scenes/menu.json"); }},
      {"the copy's index deleted",
       [](Phone& p) { fs::remove(p.assets() / engine::android::asset_index_file); }},
      {"a copy killed before its index was written, and an old copy being removed",
       [](Phone& p) {
         // Leaves no finished copy at all, only a half-written new one and an old one. Neither may
         // be taken for the real assets, and both must be cleared away.
         fs::remove_all(p.assets());
         write_text(p.files_ / "assets.new/scenes/menu.json", "{\"half");
         write_text(p.files_ / "assets.old/scenes/menu.json", "old");
       }},
  };
  Phone phone;
  for (const Case& c : cases) {
    // All rows share one phone and their changes to the package add up. This call makes the copy
    // whole before the next change, so what follows is due to that change alone.
    ASSERT_TRUE(phone.unpack()) << phone.error_;
    c.change(phone);
    const auto again = phone.unpack();
    ASSERT_TRUE(again) << c.what << ": " << phone.error_;
    EXPECT_TRUE(again->copied) << c.what;
    phone.expect_copy_of_package();
  }
}

TEST(Unpacking, APackageThatLacksAFileOrDisagreesWithItsIndexLeavesTheLastCopyAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Phone&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"a listed file missing",
       [](Phone& p) {
         // The index is written first here, so it still lists the file removed next. The new
         // version matters too: with an unchanged index the existing copy would count as current
         // and the missing file would never be asked for.
         p.write_index("2.0.0 (20000)");
         fs::remove(p.package_ / "sprites/pot.svg");
       },
       "cannot read sprites/pot.svg from the package: "},
      {"a file longer than listed",
       [](Phone& p) {
         // The index records the 16 bytes of the old text; the replacement has one character more,
         // hence 17 against 16 in the message.
         p.write_index("2.0.0 (20000)");
         write_text(p.package_ / "scenes/menu.json", "{\"objects\": [1]}\n");
       },
       "scenes/menu.json in the package holds 17 bytes where its index says 16"},
      {"no index at all",
       [](Phone& p) { fs::remove(p.package_ / engine::android::asset_index_file); },
       "cannot read asset_index.txt from the package: "},
      {"a broken index",
       [](Phone& p) { write_text(p.package_ / engine::android::asset_index_file, "<html>"); },
       "the package's asset_index.txt: line 1: "},
  };
  for (const Case& c : cases) {
    // Each row breaks its package for good, so each needs a phone of its own with one good copy
    // made beforehand.
    Phone phone;
    ASSERT_TRUE(phone.unpack()) << phone.error_;
    const std::string index_before = read_text(phone.assets() / engine::android::asset_index_file);
    c.change(phone);
    EXPECT_FALSE(phone.unpack()) << c.what;
    // Finding the text at position 0 means the message starts with it. The tail is left open
    // because it may hold the reader's or the parser's own reason.
    EXPECT_EQ(phone.error_.rfind(c.error, 0), 0u) << c.what << "\n  gave: " << phone.error_;
    // The old index and the old scene must both survive, so the game can still start from the last
    // good copy after a failed update.
    EXPECT_EQ(read_text(phone.assets() / engine::android::asset_index_file), index_before)
        << c.what;
    EXPECT_EQ(read_text(phone.assets() / "scenes/menu.json"), "{\"objects\": []}\n") << c.what;
    EXPECT_FALSE(fs::exists(phone.files_ / "assets.new")) << c.what;
  }
}

TEST(Unpacking, AFilesFolderThatCannotHoldTheCopySaysWhy) {
  Phone phone;
  // Nothing has been unpacked yet, so this path is free and becomes a regular file, which no
  // folder can then replace.
  write_text(phone.files_, "a file where the folder should be");
  EXPECT_FALSE(phone.unpack());
  EXPECT_EQ(
      phone.error_.rfind("cannot make the app's files folder " + phone.files_.string() + ": ", 0),
      0u)
      << phone.error_;
}

TEST(UnpackingTheGame, TheGamesOwnAssetsComeOutWhole) {
  platform_test::TempDir temp;
  const fs::path package = temp.path() / "package";
  // Works on a copy, so that the index can be added without writing into the game's own assets
  // folder.
  fs::copy(CASSEROLE_ASSETS_DIR, package, fs::copy_options::recursive);
  write_text(package / engine::android::asset_index_file, index_of(package, "1.0.0 (10000)"));
  std::string error;
  const auto unpacked = engine::android::unpack_assets(
      [&](const std::string& path, std::string& bytes, std::string& why) {
        return engine::android::read_through_sdl((package / path).string(), bytes, why);
      },
      (temp.path() / "files").string(), error);
  ASSERT_TRUE(unpacked) << error;
  // Walks the package, its index included, and compares every file byte for byte with its copy. A
  // file missing from the copy fails here as well.
  for (const auto& e : fs::recursive_directory_iterator(package)) {
    if (!e.is_regular_file()) continue;
    const fs::path copy = fs::path(unpacked->folder) / fs::relative(e.path(), package);
    EXPECT_EQ(platform_test::file_bytes(copy.string()),
              platform_test::file_bytes(e.path().string()))
        << copy;
  }
}

}  // namespace
