// Hostile scene data: numbers no float holds, nesting deep enough to exhaust a stack, huge wrong
// values, and names of pictures and sounds in components' settings. Each is refused with one short
// line naming the file, the place and the problem, at launch and mid-game alike.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/json_text.h"
#include "game/register.h"
#include "tests/engine/engine_test_world.h"
#include "tests/support/game_run.h"

namespace {

using engine_test::test_data;
using test_support::run_game;
using test_support::scene_of_objects;

// One row of bad scene data. `where` also picks how the place is checked: a filled one must equal
// the reported JSON pointer exactly, while an empty one is for text refused during JSON reading,
// where the place is a line and a column.
struct LimitCase {
  const char* name;
  std::string objects;  ///< the inside of the scene's "objects" list
  std::string where;    ///< empty: line 1 and the column `skip` characters after `column_of`
  std::string message;  ///< a part of the message
  // Looked up in the whole scene text, so its first occurrence there has to be the offending one.
  std::string column_of = {};
  // For the nesting row, `[[` first matches at the vector's opening bracket. Three levels are
  // already open, so bracket number 62 is level 65, the first past 64, and it lies 61 characters
  // further on.
  std::size_t skip = 0;
};

// A count of zero or less gives an empty string.
std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

TEST(SceneDataLimits, HostileValuesAreRefusedWithThePlaceAndAShortMessage) {
  // The brackets balance, so the text is well-formed JSON and depth is the one thing wrong with
  // it.
  const std::string deep = repeated("[", 50000) + repeated("]", 50000);
  const std::string huge_string = "\"" + std::string(100000, 'x') + "\"";
  // Ends in `1]` and not in a comma, which makes 50,001 valid elements: the list is refused for
  // its length as a vector, not for its syntax.
  const std::string huge_list = "[" + repeated("1,", 50000) + "1]";
  // The rows separate two stages. A double reaches about 1.8e308, so 1e400 fails while the text is
  // read and has a line and column. 1e300 and 1e39 are fine doubles but exceed a float's 3.4e38,
  // so they fail when the field is converted and have a pointer. 18446744073709551615 is 2^64 - 1,
  // which fits only an unsigned 64-bit integer.
  const LimitCase cases[] = {
      {"a number no double holds", R"({"name": "far", "position": [1e400, 0]})", "",
       "a number out of range: 1e400", "1e400"},
      {"a number no float holds, in a vector", R"({"name": "far", "position": [1e300, 0]})",
       "/objects/0/position", "expected [x, y] or [x, y, z], found [1e+300,0]"},
      {"a number no float holds, alone", R"({"name": "a", "sprite": "bowl", "alpha": -1e39})",
       "/objects/0/alpha", "number out of range: -1e+39"},
      {"a colour channel no float holds",
       R"({"name": "a", "text": {"text": "hi", "color": [1e39, 0, 0]}})", "/objects/0/text/color",
       "expected colour channels 0..1"},
      {"an integer beyond 64 bits of sign",
       R"({"name": "a", "sprite": "bowl", "drawOrder": 18446744073709551615})",
       "/objects/0/drawOrder", "integer out of range: 18446744073709551615"},
      {"nesting tens of thousands deep", R"({"name": "a", "position": )" + deep + "}", "",
       // The scene's own object and list are the first three levels.
       "nested deeper than 64 levels", "[[", 61},
      {"a 100 KB string where a vector belongs",
       R"({"name": "a", "position": )" + huge_string + "}", "/objects/0/position",
       "found \"xxxxxxxx"},
      {"a 100 KB list where a vector belongs", R"({"name": "a", "position": )" + huge_list + "}",
       "/objects/0/position", "found [1,1,1,1"},
      {"a picture of a button's settings",
       R"({"name": "a", "components": [{"class": "TouchButton", "buttonDownSprite": "btn_nxet"}]})",
       "/objects/0/components/0/buttonDownSprite", "missing or unreadable sprite"},
      {"a picture of the loading screen's settings",
       R"({"name": "a", "components": [{"class": "LoadingBar", "loadAd": "loading_pic_adv"}]})",
       "/objects/0/components/0/loadAd", "missing or unreadable sprite"},
      {"a sound of a button's settings",
       R"({"name": "a", "components": [{"class": "TouchButton", "buttonDownSound": "clik"}]})",
       "/objects/0/components/0/buttonDownSound", "missing or unreadable sound"},
      {"a sound of an object, alike", R"({"name": "a", "sound": "clik"})", "/objects/0/sound",
       "missing or unreadable sound"},
  };
  engine::ComponentRegistry registry;
  // The rows with `TouchButton` and `LoadingBar` need the game's own classes here; without them
  // the class name would be refused before any picture or sound setting was looked at.
  game::register_components(registry);
  // The game's real assets, so that rows naming the sprite `bowl` fail on their number and not on
  // a picture that cannot be found.
  const std::string assets = test_data("../../assets");
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = scene_of_objects(c.objects);
    engine::SceneData data;
    auto error = engine::parse_scene_text(text, "hostile.json", assets + "/sprites", registry, data,
                                          assets + "/sounds");
    ASSERT_TRUE(error);
    const std::string where =
        c.where.empty() ? "line 1, column " + std::to_string(text.find(c.column_of) + c.skip + 1)
                        : c.where;
    EXPECT_EQ(error->where, where);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    // One line a person can read, however big the wrong value.
    EXPECT_LT(error->describe().size(), 250u) << error->describe();
    EXPECT_EQ(error->describe().find('\n'), std::string::npos);
  }
}

// The other side of each limit: values just inside must be read, so that a stricter check cannot
// creep in unnoticed.
TEST(SceneDataLimits, ValuesAtTheBoundsAreRead) {
  engine::ComponentRegistry registry;
  game::register_components(registry);
  const std::string text = scene_of_objects(
      R"({"name": "a", "position": [3e38, -3e38], "sprite": "bowl", "drawOrder": -2147483648},)"
      R"({"name": "c", "tag": ")" +
      std::string(5000, 't') + "\"}");
  engine::SceneData data;
  auto error = engine::parse_scene_text(text, "bounds.json", test_data("../../assets/sprites"),
                                        registry, data);
  ASSERT_FALSE(error) << error->describe();
  EXPECT_EQ(data.objects[0].position.x, 3e38f);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(data.objects[0].sprite->drawOrder, -2147483647 - 1);
  // A long string is fine where a string belongs; length alone is no reason to refuse it.
  EXPECT_EQ(data.objects[1].tag.size(), 5000u);

  nlohmann::json nested;
  // The parser returns an error or nothing, so false means the text was read. The limit is
  // inclusive: 64 levels pass and 65 do not.
  EXPECT_FALSE(engine::parse_json_text(repeated("[", 64) + repeated("]", 64), nested));
  EXPECT_TRUE(engine::parse_json_text(repeated("[", 65) + repeated("]", 65), nested));
  // Brackets inside strings are text, not nesting.
  EXPECT_FALSE(engine::parse_json_text("\"" + repeated("[", 1000) + "\"", nested));
}

TEST(SceneDataLimits, AnOverflowingSceneOpenedMidGameIsReportedOnceAndTheGameGoesOn) {
  engine::ComponentRegistry registry;
  game::register_components(registry);
  engine::Engine e(engine::AssetPaths{test_data("engine/midgame")}, registry);
  // A good scene has to be running first, so that there is something for the failed load to leave
  // in place.
  ASSERT_FALSE(e.load_scene_now(0));
  std::vector<std::string> reported;
  e.set_scene_error_handler(
      [&](const engine::SceneError& error) { reported.push_back(error.describe()); });
  // This only files a request. The first frame below tries the load and fails; the second shows
  // that the request was dropped and is not tried, or reported, again.
  e.load_scene(8);
  e.run_frame(1.0 / 60.0);
  e.run_frame(1.0 / 60.0);
  EXPECT_EQ(e.scene_name(), "start");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("overflow.json: at line 4, column 35: a number out of range: 1e400"),
            std::string::npos)
      << reported[0];
}

TEST(SceneDataLimits, TheDriverPrintsAMidGameLoadErrorOnceAndExits3) {
  // The tap asks for the broken scene in the running game, and the wait gives the driver frames in
  // which a repeated report would show.
  const auto run = run_game("tap go\nwait 1\n", "--assets " + test_data("engine/midgame"));
  EXPECT_EQ(run.exit, 3) << run.err;
  // Both streams are joined so that the same error printed once to each would count as twice.
  const std::string all = run.out + run.err;
  const std::string line = "overflow.json: at line 4, column 35: a number out of range: 1e400";
  const auto first = all.find(line);
  ASSERT_NE(first, std::string::npos) << all;
  // Searching again from one past the first match finds any second copy.
  EXPECT_EQ(all.find(line, first + 1), std::string::npos) << all;
}

TEST(SceneDataLimits, AMissingSceneTableIsReportedAsSuch) {
  const auto run = run_game("frames 1\n", "--assets " + test_data("engine/no_table"));
  EXPECT_EQ(run.exit, 3);
  EXPECT_NE(run.err.find("no_table/scenes/build_table.json: cannot open the scene table"),
            std::string::npos)
      << run.err << run.out;
  // With no table, every index lacks a scene. A complaint about the build index would hide the
  // real cause, so that wording must not appear.
  EXPECT_EQ((run.out + run.err).find("build index"), std::string::npos) << run.out << run.err;
  // A named scene needs no table.
  const auto named = run_game("expect marker.exists == true\n",
                              "--assets " + test_data("engine/no_table") + " --scene lonely");
  // Exit code 0 also means that the script's `expect` held, so the named scene was really opened.
  EXPECT_EQ(named.exit, 0) << named.err;
}

}  // namespace
