// Broken scene files: every error names the file, the place (a JSON pointer, or the line and
// column of a syntax error) and what is wrong; a broken scene asked for mid-game leaves the running
// scene as it was.

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"

namespace {

using engine_test::test_data;
using engine_test::World;

// One broken file and its expected error. `where` is compared whole, and an empty one means that
// the error concerns the file and has no place inside it.
struct BrokenCase {
  const char* file;
  const char* where;
  const char* message;  ///< a part of the message
};

TEST(SceneFile, ErrorsNameTheFileThePlaceAndWhatIsWrong) {
  // Pointers count from 0, so `/objects/1/colour` is in the second object. An unknown or wrong
  // field is named itself, while a missing `name` is reported at the object that lacks it. The
  // syntax error has a line and column because no JSON tree exists yet to point into.
  const BrokenCase cases[] = {
      {"syntax.json", "line 4, column 40", "not valid JSON"},
      {"unknown_key.json", "/objects/1/colour", "unknown field \"colour\""},
      {"wrong_type.json", "/objects/0/position", "expected [x, y] or [x, y, z], found \"left\""},
      {"missing_name.json", "/objects/1", "missing required field \"name\""},
      {"unknown_class.json", "/objects/0/components/0/class",
       "unknown component class \"Stirrer\""},
      {"unknown_parent.json", "/objects/0/parent", "no object named \"pot\" comes before this one"},
      {"missing_reference.json", "/objects/0/components/0/target",
       "no object named \"ladle\" in this scene"},
      {"component_wrong_type.json", "/objects/0/components/0/label", "expected a string, found 5"},
      {"component_unknown_field.json", "/objects/0/components/0/lable", "unknown field \"lable\""},
      {"missing_sprite.json", "/objects/0/sprite", "missing or unreadable sprite"},
      {"missing_sound.json", "/objects/0/sound", "missing or unreadable sound"},
      {"no_objects.json", "/objects", "a scene needs an \"objects\" list"},
      {"scene_without_name.json", "", "missing required field \"name\""},
      {"no_such_file.json", "", "cannot open the scene file"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.file);
    // A new world for each row supplies the registry and the asset folders; no scene is opened in
    // it, as the parser is called directly.
    World w(test_data("engine/broken"));
    engine::SceneData data;
    const std::string file = test_data("engine/broken/scenes/") + c.file;
    auto error = engine::parse_scene_file(file, w.engine.assets().sprites(), w.registry, data,
                                          w.engine.assets().sounds());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, file);
    EXPECT_EQ(error->where, c.where);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    const std::string described = error->describe();
    // `rfind` with position 0 can match only at the very start, so this tests that the description
    // begins with the file's path.
    EXPECT_EQ(described.rfind(file + ": ", 0), 0u) << described;
    // Errors without a place have no `at` part to look for.
    if (*c.where) {
      EXPECT_NE(described.find(std::string(": at ") + c.where + ": "), std::string::npos);
    }
  }
}

TEST(SceneFile, ABrokenSceneAskedForMidGameLeavesTheRunningSceneAndReportsTheError) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  std::vector<std::string> reported;
  w.engine.set_scene_error_handler(
      [&](const engine::SceneError& e) { reported.push_back(e.describe()); });
  // The load waits for the end of the frame, so the failure comes out in the next call and not
  // here.
  w.engine.load_scene("no_such_scene");
  w.frames(1);
  EXPECT_EQ(w.engine.scene_index(), 0);
  EXPECT_NE(w.engine.find("menu_marker"), nullptr);
  // The error goes two ways, once to the handler and once to the log, and neither may get it
  // twice.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("no_such_scene.json"), std::string::npos);
  ASSERT_EQ(w.engine.log().lines().size(), 1u);
  EXPECT_EQ(w.engine.log().lines()[0].level, engine::LogLevel::error);
}

TEST(SceneFile, TheSceneTableIsReadByBuildIndex) {
  World w(test_data("engine/broken"));
  // The broken folder's table has a single entry, so index 0 is its only valid one.
  EXPECT_EQ(w.engine.build_count(), 1);
  auto error = w.engine.load_scene_now(0);
  // Opening by index goes through the same checks as parsing a file: this is the place reported
  // for `unknown_key.json` above.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->where, "/objects/1/colour");
  World good;
  // Nine entries make 0 to 8 the valid indices of the default test data.
  EXPECT_EQ(good.engine.build_count(), 9);
}

// Checks that values survive the way from the file to live objects, including a child whose
// numbers are relative to its parent.
TEST(SceneFile, ASceneReadsItsObjectsAndParts) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  engine::SceneObject* box = w.engine.find("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), "crate");
  EXPECT_EQ(box->world_position(), (engine::Vec3{1.5f, -2.0f, 0.0f}));
  ASSERT_NE(box->sprite(), nullptr);
  EXPECT_EQ(box->sprite()->drawOrder, 7);
  // A picture of 100 by 50 pixels therefore measures 1 by 0.5 units.
  EXPECT_EQ(box->sprite()->size, (engine::Vec2{1.0f, 0.5f}));  // 100 px a unit
  engine::SceneObject* lid = w.engine.find("lid");
  EXPECT_EQ(lid->parent(), box);
  EXPECT_EQ(lid->local_scale(), (engine::Vec3{2, 2, 1}));
  // Only the angle is compared with a tolerance; the other values must match exactly.
  EXPECT_NEAR(lid->local_euler().z, 30.0f, 1e-5f);
  // The offset from `box`, not a place in the world.
  EXPECT_EQ(lid->local_position(), (engine::Vec3{0, 0.5f, -1}));
  EXPECT_EQ(w.engine.scene_name(), "menu");
  EXPECT_EQ(w.engine.scene_index(), 0);
}

}  // namespace
