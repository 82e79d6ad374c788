// The pictures and sounds a scene names: found in their folders as their paths read, each checked
// once a parse, and a picture's size kept across loads only while its file stays as it was read.
// Also how the scene's JSON is read where a key is given twice or is unknown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace {

namespace fs = std::filesystem;

/// A sprites and a sounds folder of their own, removed with the object.
class AssetTree {
 public:
  AssetTree() {
    static int serial = 0;
    root_ = fs::temp_directory_path() / ("casserole_scene_assets_" + std::to_string(::getpid()) +
                                         "_" + std::to_string(++serial));
    fs::create_directories(root_ / "sprites" / "sub");
    fs::create_directories(root_ / "sounds" / "sub");
  }
  ~AssetTree() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string sprites() const { return (root_ / "sprites").string(); }
  std::string sounds() const { return (root_ / "sounds").string(); }
  std::string path(const std::string& relative) const { return (root_ / relative).string(); }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  void picture(const std::string& relative, int width, int height) const {
    write(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                        "\" height=\"" + std::to_string(height) + "\"></svg>\n");
  }

 private:
  fs::path root_;
};

std::string scene_of(const std::string& objects) {
  return R"({"name": "assets", "objects": [)" + objects + "]}";
}

struct Parse {
  engine::ComponentRegistry registry;
  engine::SceneData data;

  std::optional<engine::SceneError> operator()(const AssetTree& tree, const std::string& text,
                                               engine::PictureSizes* sizes = nullptr) {
    return engine::parse_scene_text(text, "assets.json", tree.sprites(), registry, data,
                                    tree.sounds(), sizes);
  }
};

TEST(SceneAssets, NamesAreFoundInTheirFoldersAsTheirPathsRead) {
  AssetTree tree;
  tree.picture("sprites/pic.svg", 100, 50);
  tree.picture("sprites/sub/deep.svg", 200, 50);
  tree.picture("outside.svg", 300, 50);
  tree.write("sounds/click.ogg", "clip");
  tree.write("sounds/sub/pop.ogg", "clip");
  fs::create_symlink(tree.path("sounds/gone.ogg"), tree.path("sounds/dangling.ogg"));
  struct Case {
    const char* object;
    const char* where;  ///< empty: the scene reads
    std::string message;
  };
  const Case cases[] = {
      {R"({"name": "a", "sprite": "pic", "sound": "click"})", "", ""},
      {R"({"name": "a", "sprite": "sub/deep", "sound": "sub/pop"})", "", ""},
      {R"({"name": "a", "sprite": "/pic", "sound": "//click"})", "", ""},
      {R"({"name": "a", "sprite": "../outside"})", "", ""},
      {R"({"name": "a", "sprite": "nope"})", "/objects/0/sprite",
       "missing or unreadable sprite " + tree.sprites() + "/nope.svg"},
      {R"({"name": "a", "sprite": "sub"})", "/objects/0/sprite",
       "missing or unreadable sprite " + tree.sprites() + "/sub.svg"},
      {R"({"name": "a", "sound": "nope"})", "/objects/0/sound",
       "missing or unreadable sound " + tree.sounds() + "/nope.ogg"},
      {R"({"name": "a", "sound": "dangling"})", "/objects/0/sound",
       "missing or unreadable sound " + tree.sounds() + "/dangling.ogg"},
      // Checked once a parse, but every object that names a missing file is still refused.
      {R"({"name": "a", "sprite": "pic"}, {"name": "b", "sprite": "pic", "sound": "click"},
          {"name": "c", "sprite": "pic", "sound": "nope"})",
       "/objects/2/sound", "missing or unreadable sound " + tree.sounds() + "/nope.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Parse parse;
    const auto error = parse(tree, scene_of(c.object));
    if (!*c.where) {
      EXPECT_FALSE(error) << error->describe();
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->where, c.where);
    EXPECT_EQ(error->message, c.message);
  }
}

TEST(SceneAssets, FoldersThatAreMissingAreNamedInTheError) {
  AssetTree tree;
  engine::ComponentRegistry registry;
  engine::SceneData data;
  const auto error =
      engine::parse_scene_text(scene_of(R"({"name": "a", "sprite": "pic"})"), "assets.json",
                               tree.path("no_sprites"), registry, data, tree.sounds());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "missing or unreadable sprite " + tree.path("no_sprites") + "/pic.svg");
}

TEST(SceneAssets, APictureSizeIsKeptWhileItsFileStaysAsItWasRead) {
  AssetTree tree;
  const std::string file = tree.path("sprites/pic.svg");
  tree.picture("sprites/pic.svg", 100, 50);
  const std::string text =
      scene_of(R"({"name": "a", "sprite": "pic"}, {"name": "b", "sprite": "pic"})");
  engine::PictureSizes sizes;
  const auto width_read = [&] {
    Parse parse;
    const auto error = parse(tree, text, &sizes);
    if (error) return -1.0f;
    EXPECT_EQ(parse.data.objects[0].sprite->size, parse.data.objects[1].sprite->size);
    return parse.data.objects[1].sprite->size.x;
  };
  EXPECT_EQ(width_read(), 1.0f);

  // The same bytes' count and time: what was learnt stands (the file is not read again).
  const auto time = fs::last_write_time(file);
  tree.picture("sprites/pic.svg", 900, 50);
  fs::last_write_time(file, time);
  EXPECT_EQ(width_read(), 1.0f);

  // A later time, the same count of bytes: read again.
  fs::last_write_time(file, time + std::chrono::seconds(10));
  EXPECT_EQ(width_read(), 9.0f);

  // Another count of bytes, the same time: read again.
  tree.picture("sprites/pic.svg", 1200, 50);
  fs::last_write_time(file, time + std::chrono::seconds(10));
  EXPECT_EQ(width_read(), 12.0f);

  // Gone: refused, and found again once it is back.
  fs::remove(file);
  EXPECT_EQ(width_read(), -1.0f);
  tree.picture("sprites/pic.svg", 200, 50);
  EXPECT_EQ(width_read(), 2.0f);
}

TEST(SceneAssets, AClipThatCannotBeReadIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  AssetTree tree;
  tree.write("sounds/locked.ogg", "clip");
  fs::permissions(tree.path("sounds/locked.ogg"), fs::perms::none);
  Parse parse;
  const auto error = parse(tree, scene_of(R"({"name": "a", "sound": "locked"})"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "missing or unreadable sound " + tree.sounds() + "/locked.ogg");
}

TEST(SceneText, AKeyGivenTwiceKeepsItsLastValueAndTheFirstUnknownKeyIsNamed) {
  AssetTree tree;
  tree.picture("sprites/pic.svg", 100, 50);
  {
    Parse parse;
    const auto error = parse(tree, R"({"name": "one", "name": "two", "objects": [
                   {"name": "a", "position": [1, 2], "sprite": "nope", "position": [3, 4],
                    "sprite": "pic"}]})");
    ASSERT_FALSE(error) << error->describe();
    EXPECT_EQ(parse.data.name, "two");
    EXPECT_EQ(parse.data.objects[0].position, (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(parse.data.objects[0].sprite->size, (engine::Vec2{1, 0.5f}));
  }
  struct Case {
    const char* object;
    const char* where;
  };
  const Case unknown[] = {
      // In byte order, whatever the order in the file; a key given twice is one key.
      {R"({"name": "a", "zz": 1, "Zebra": 2, "aa": 3})", "/objects/0/Zebra"},
      {R"({"name": "a", "zz": 1, "zz": 2, "zy": 3})", "/objects/0/zy"},
      {R"({"name": "a", "sprite": {"picture": "pic", "tint": "#ffffff", "tinted": 1}})",
       "/objects/0/sprite/tinted"},
  };
  for (const Case& c : unknown) {
    SCOPED_TRACE(c.object);
    Parse parse;
    const auto error = parse(tree, scene_of(c.object));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->where, c.where);
  }
}

}  // namespace
