// The automation driver end to end: the game binary runs a script headless, as QA runs it, and its
// exit code, standard output and standard error are compared with the contract.

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"
#include "tests/support/game_run.h"

namespace {

using engine_test::test_data;
using test_support::GameRun;
using test_support::lines_of;
using test_support::run_game;

const std::string assets = "--assets " + test_data("engine/assets");
// A second fixture folder whose scene data can't be loaded, for the cases that end with exit code
// 3.
const std::string broken = "--assets " + test_data("engine/broken");

// One run of the game. Exit code 0 means the script held to its end or quit, 1 a failed
// expectation or tap, 2 a script that can't be read, and 3 scene data or an assets folder that
// can't be opened.
struct DriverCase {
  const char* name;
  std::string script;
  std::string args;
  int exit;
  std::string err;  ///< standard error exactly, or (when `err_part`) a part of it
  // Left false, an empty `err` demands that standard error is empty. Set to true, `err` must not
  // be empty, since an empty text is found in any output.
  bool err_part = false;
};

// The cases fix the texts that a script's writer reads, so a change of wording in the driver needs
// a change here too.
TEST(Driver, ExitCodesAndMessages) {
  // Shared by the cases that look for this line in the log and by the one that expects it quoted
  // back in a failure. It holds the fixture's path and its count of scenes, so adding a scene to
  // the build table changes it.
  const std::string missing_index_line =
      "scene: there is no scene with build index 42 (the scene table " +
      test_data("engine/assets") + "/scenes/build_table.json has 9); opening build index 0 instead";
  const DriverCase cases[] = {
      {"a script that runs to its end", "frames 60\nexpect time == 1\nexpect frame == 60\n", assets,
       0, ""},
      {"a scene of the build table given by name is its build index", "expect scene == 2\n",
       assets + " --scene plain", 0, ""},
      {"a scene outside the build table is its name", "expect scene == driver\n",
       assets + " --scene driver", 0, ""},
      {"quit ends the script at once", "quit\nexpect scene == 5\n", assets, 0, ""},
      {"a failed expectation", "# a comment\n\nframes 2\nexpect scene == 5\n", assets, 1,
       "expect failed: 4: scene == 5 (actual 0)\n"},
      {"a quoted value is repeated as written", "expect box.tag != \"crate\"\n", assets, 1,
       "expect failed: 1: box.tag != \"crate\" (actual crate)\n"},
      {"a predicate on a missing object", "expect ghost.world.x == 1\n", assets, 1,
       "expect failed: 1: ghost.world.x == 1 (actual missing)\n"},
      {"an inactive object is missing to most fields", "expect hidden.world.x == 0\n", assets, 1,
       "expect failed: 1: hidden.world.x == 0 (actual missing)\n"},
      {"predicates on objects and their parts",
       "expect ghost.exists == false\nexpect hidden.exists == true\nexpect hidden.active == false\n"
       "expect lid.parent == box\nexpect box.parent == none\nexpect box.tag == \"crate\"\n"
       "expect box.drawOrder == 7\nexpect box.alpha == 1\nexpect lid.localEuler.z ~= 30.0004\n"
       "expect lid.world.y ~= -1.5\nexpect lid.scale.x > 1.5\nexpect lid.scale.x <= 2\n"
       "expect box.has.Probe == false\nexpect volume == 1\n",
       assets, 0, ""},
      {"a part the object lacks", "expect lid.alpha == 1\n", assets, 1,
       "expect failed: 1: lid.alpha == 1 (actual missing)\n"},
      {"ordered comparisons count values within a millionth as equal",
       "frames 6\nexpect time >= 0.1\nexpect time <= 0.1\nexpect time < 0.11\n"
       "expect lid.localEuler.z >= 30\nexpect lid.localEuler.z <= 30\n",
       assets, 0, ""},
      {"a strict comparison with an equal value fails", "frames 6\nexpect time > 0.1\n", assets, 1,
       "expect failed: 2: time > 0.1 (actual 0.1)\n"},
      {"wait_until holds in time", "wait_until time >= 0.5 1\nexpect frame == 30\n", assets, 0, ""},
      {"wait_until fails after its seconds", "wait_until time > 100 0.5\n", assets, 1,
       "expect failed: 1: time > 100 (actual 0.5)\n"},
      {"expect_log of a line written", "expect_log \"" + missing_index_line + "\"\n",
       assets + " --scene 42", 0, ""},
      {"expect_no_log of a line written",
       "frames 1\nexpect_no_log \"" + missing_index_line + "\"\n", assets + " --scene 42", 1,
       "expect failed: 2: expect_no_log \"" + missing_index_line + "\" (actual written)\n"},
      {"expect_log of a line never written", "expect_log \"never written\"\n", assets, 1,
       "expect failed: 1: expect_log \"never written\" (actual not written)\n"},
      {"expect_no_log of a line never written", "expect_no_log \"never written\"\n", assets, 0, ""},
      {"a tap on a missing object", "tap ghost\n", assets, 1,
       "expect failed: 1: tap ghost (actual no active object named ghost)\n"},
      {"an unknown command", "frames 1\n\njump 3\n", assets, 2, "line 3: unknown command \"jump\"",
       true},
      {"a bad argument", "wait soon\n", assets, 2, "line 1: expected wait SECONDS", true},
      {"a negative frame count", "frames -1\n", assets, 2, "line 1: expected frames N", true},
      {"an unknown field", "frames 1\nexpect box.colour == 1\n", assets, 2,
       "line 2: unknown field \"colour\"", true},
      {"an unknown operator", "expect time =< 1\n", assets, 2, "line 1: unknown operator \"=<\"",
       true},
      {"a quote left open", "expect_log \"open\n", assets, 2, "line 1: a quote is not closed",
       true},
      {"a wrong line stops the script before it runs", "frames 1\nexpect scene == 9\nbogus\n",
       assets, 2, "line 3:", true},
      {"a byte-order mark before the first command",
       "\xEF\xBB\xBF"
       "frames 2\nexpect frame == 2\n",
       assets, 0, ""},
      {"a long wait that can be counted runs", "wait 100\nexpect frame == 6000\n", assets, 0, ""},
      {"a wait whose frames cannot be counted", "frames 1\nwait 1e9\n", assets, 2,
       "line 2: more seconds than the driver can count in frames", true},
      {"a wait_until whose frames cannot be counted", "wait_until time > 1 1e12\n", assets, 2,
       "line 1: more seconds than the driver can count in frames", true},
      {"a drag whose frames cannot be counted", "drag box 0 0 4e7\n", assets, 2,
       "line 1: more seconds than the driver can count in frames", true},
      {"a pointer far outside any screen", "pointer down 3e38 0\n", assets, 2,
       "line 1: a coordinate is beyond 1000 world units", true},
      {"a finger far outside any screen", "touch down 1 0 -3e38\n", assets, 2,
       "line 1: a coordinate is beyond 1000 world units", true},
      {"a drag to far outside any screen", "drag box 1e30 0\n", assets, 2,
       "line 1: a coordinate is beyond 1000 world units", true},
      {"coordinates off screen but within reach run",
       "pointer down 999 -999\nframes 1\npointer up\nframes 1\nexpect frame == 2\n", assets, 0, ""},
      {"a character that does not print is shown", "\x01jump 3\n", assets, 2,
       "line 1: unknown command \"\\x01jump\"", true},
      {"broken scene data at launch, given by a later --assets", "frames 1\n", broken, 3,
       "unknown_key.json: at /objects/1/colour: unknown field \"colour\"", true},
      {"a named scene with a syntax error", "frames 1\n", broken + " --scene syntax", 3,
       "syntax.json: at line 4, column 40: not valid JSON", true},
      {"a named scene that does not exist", "frames 1\n", assets + " --scene nowhere", 3,
       "nowhere.json: cannot open the scene file", true},
      {"an assets folder that does not exist", "frames 1\n", "--assets " + test_data("engine/none"),
       3, "does not exist", true},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts the game anew, so frame, time and scene begin from the launch state and no
    // case depends on another.
    const GameRun run = run_game(c.script, c.args);
    EXPECT_EQ(run.exit, c.exit) << run.err;
    // A part is enough where the message goes on with detail the case doesn't fix, such as the
    // folder in front of a scene file's name.
    if (c.err_part) {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    } else {
      // The exact comparison also catches stray output: a run that passes but prints a warning to
      // standard error fails here.
      EXPECT_EQ(run.err, c.err);
    }
  }
}

// Log lines go to standard output with their level in front, while standard error is kept for the
// driver's own verdict. An unknown build index is logged as an error, but the game opens scene 0
// and still ends with 0.
TEST(Driver, LogLinesArePrintedInOrderWithTheirLevel) {
  const GameRun run = run_game("frames 1\n", assets + " --scene 42");
  EXPECT_EQ(run.exit, 0);
  // Comparing the whole list means that a second log line, or the same line written twice, fails
  // the test.
  EXPECT_EQ(lines_of(run.out),
            std::vector<std::string>{
                "error: scene: there is no scene with build index 42 (the scene table " +
                test_data("engine/assets") +
                "/scenes/build_table.json has 9); opening build index 0 instead"});
}

// The lines are compared as text, so the order of keys and the format of numbers are part of the
// contract for tools that read a dump.
TEST(Driver, DumpPrintsOneJsonObjectALineWithItsKeysInOrder) {
  const GameRun run = run_game("frames 30\ndump box lid hidden ghost\nframes 1\ndump\n", assets);
  EXPECT_EQ(run.exit, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  // The first dump gives a header and three objects, as the missing "ghost" prints nothing; the
  // second gives a header and all four objects. This must stop the test on a mismatch, because the
  // checks below index into the list.
  ASSERT_EQ(lines.size(), 4u + 5u);
  // The scene is a bare number here because it is in the build table; one outside it is printed as
  // a quoted name.
  EXPECT_EQ(lines[0], R"({"scene":0,"frame":30,"time":0.5})");
  EXPECT_EQ(lines[1],
            R"({"name":"box","active":true,"tag":"crate","parent":"none","world":[1.5,-2,0],)"
            R"("local":[1.5,-2,0],"euler":[0,0,0],"localEuler":[0,0,0],"scale":[1,1,1],"alpha":1,)"
            R"("drawOrder":7,"components":[]})");
  // The box is neither turned nor scaled, so the lid's world position is the plain sum (1.5 + 0,
  // -2 + 0.5, 0 - 1). The lid has no alpha or draw order, and those keys are left out rather than
  // printed as zero or null.
  EXPECT_EQ(lines[2],
            R"({"name":"lid","active":true,"tag":"","parent":"box","world":[1.5,-1.5,-1],)"
            R"("local":[0,0.5,-1],"euler":[0,0,30],"localEuler":[0,0,30],"scale":[2,2,1],)"
            R"("components":[]})");
  // An inactive object can be dumped by name, although an expectation on its position calls it
  // missing.
  EXPECT_EQ(
      lines[3],
      R"({"name":"hidden","active":false,"tag":"","parent":"none","world":[0,0,0],)"
      R"("local":[0,0,0],"euler":[0,0,0],"localEuler":[0,0,0],"scale":[1,1,1],"components":[]})");
  // 31 / 60 = 0.51666..., rounded to six decimals.
  EXPECT_EQ(lines[4], R"({"scene":0,"frame":31,"time":0.516667})");
  EXPECT_EQ(lines.size() - 5u, 4u);  // every object, the inactive one too
  // Searching backwards from position 0 can only match at the start, so this tests the prefix. The
  // marker wasn't named in the first dump, which shows that a dump without names lists objects by
  // itself.
  EXPECT_EQ(lines[5].rfind(R"({"name":"menu_marker",)", 0), 0u);
}

// Tapping the crate first shows that a tap elsewhere doesn't press the button; only the tap on
// "go" may change the scene. The wait allows up to one second for the change, so the test doesn't
// depend on the exact frame in which the new scene opens.
TEST(Driver, ATapPressesAButtonThroughTheRealInputPath) {
  const GameRun run = run_game(
      "frames 1\ndump go\nexpect go.button.enabled == true\nexpect go.button.touchDown == "
      "nextScene\n"
      "expect go.has.TouchButton == true\ntap crate\nexpect scene == driver\ntap go\n"
      "wait_until scene == 8 1\n",
      assets + " --scene driver");
  // Most of the test lies in this check: any expectation in the script that fails, or a scene that
  // doesn't change in time, ends the run with 1.
  EXPECT_EQ(run.exit, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0], R"({"scene":"driver","frame":1,"time":0.016667})");
  // Only the end of the object's line is compared, from alpha to the closing brace, so moving the
  // button in the fixture scene doesn't break the test.
  EXPECT_NE(
      lines[1].find(R"("alpha":1,"drawOrder":3,"button":{"enabled":true,"touchDown":"nextScene"},)"
                    R"("components":["TouchButton"]})"),
      std::string::npos)
      << lines[1];
}

}  // namespace
