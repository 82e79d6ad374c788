// Crack bursts: whatever enters the trigger goes, and a crack piece plays its row's particle
// effects, in order with its row's log line, without restarting effects that still play.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/kit/kit_test_world.h"

namespace {

using kit_test::World;

/// The trigger, every crack particle effect (emitting a burst of 4 for 10 s), and one piece far
/// off to the right, carrying the collider `collider`.
std::string crack_scene(const std::vector<std::string>& pieces, const std::string& collider) {
  std::string objects =
      R"({"name": "crack_zone", "position": [0, 0, 0], "collider": {"size": [1, 1], "trigger": true},
          "components": [{"class": "CollisionScript"}]})";
  for (int i = 1; i <= 20; ++i) {
    objects += R"(, {"name": "crackParticle)" + std::to_string(i) +
               R"(", "particles": {"sprite": "p_sparkle", "burst": 4, "rate": 0, "duration": 10}})";
  }
  for (const std::string& piece : pieces) {
    objects +=
        R"(, {"name": ")" + piece + R"(", "position": [5, 0, 0], "collider": )" + collider + "}";
  }
  return objects;
}

const char* trigger_piece = R"({"size": [0.2, 0.2], "trigger": true})";

/// What was playing whenever a line was written, for lines written after `watch` is called.
struct LogWatch {
  struct Entry {
    std::string line;
    std::set<std::string> playing;
  };
  std::vector<Entry> entries;

  void watch(World& w) {
    w.engine->log().set_sink([this, &w](const engine::LogLine& line) {
      Entry e{line.text, {}};
      for (int i = 1; i <= 20; ++i) {
        const std::string name = "crackParticle" + std::to_string(i);
        if (w.object(name).particles()->is_playing()) e.playing.insert(name);
      }
      entries.push_back(std::move(e));
    });
  }
};

std::set<std::string> playing(World& w) {
  std::set<std::string> out;
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "crackParticle" + std::to_string(i);
    if (w.object(name).particles()->is_playing()) out.insert(name);
  }
  return out;
}

void enter(World& w, const std::string& piece) {
  w.object(piece).set_world_position({0.3f, 0.2f, 0});
  w.frames(1);
}

TEST(CollisionScript, EachPiecePlaysItsRowAndIsDestroyed) {
  struct Case {
    std::string piece;
    std::set<std::string> effects;
    std::string row_line;               ///< the row's own log line, or empty
    std::set<std::string> before_line;  ///< what plays when that line is written
  };
  auto p = [](int n) { return "crackParticle" + std::to_string(n); };
  const Case cases[] = {
      {"crack1", {p(1), p(2)}, "crack1*******", {}},
      {"crack2", {p(3), p(4), p(5)}, "crack2", {p(3)}},
      {"crack3", {p(6)}, "", {}},
      {"crack4", {p(7), p(8)}, "", {}},
      {"crack5", {p(9)}, "", {}},
      {"crack6", {p(10), p(11), p(12)}, "", {}},
      {"crack7", {p(13), p(14)}, "", {}},
      {"crack8", {p(15)}, "", {}},
      {"crack9", {p(16)}, "", {}},
      {"crack10", {p(17), p(18)}, "", {}},
      {"crack11", {p(19), p(20)}, "", {}},
      {"pebble", {}, "", {}},
      {"crack12", {}, "", {}},
      {"Crack1", {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    World w;
    w.load(crack_scene({c.piece}, trigger_piece));
    w.frames(2);
    EXPECT_TRUE(playing(w).empty()) << "nothing before the contact";
    LogWatch log;
    log.watch(w);
    enter(w, c.piece);
    EXPECT_EQ(playing(w), c.effects);
    EXPECT_EQ(w.engine->find_any(c.piece), nullptr) << "destroyed at the end of the frame";
    std::vector<std::string> lines;
    for (const auto& e : log.entries) lines.push_back(e.line);
    std::vector<std::string> expected{"Trigger crack_zone", "Trigger " + c.piece};
    if (!c.row_line.empty()) expected.push_back(c.row_line);
    EXPECT_EQ(lines, expected);
    if (!c.row_line.empty()) {
      ASSERT_EQ(log.entries.size(), 3u);
      EXPECT_EQ(log.entries[2].playing, c.before_line) << "the row's line comes at its place";
    }
  }
}

TEST(CollisionScript, AnyColliderThatEntersIsDestroyedTriggerOrNot) {
  for (const char* collider : {trigger_piece, R"({"size": [0.2, 0.2]})"}) {
    SCOPED_TRACE(collider);
    World w;
    w.load(crack_scene({"crack5"}, collider));
    w.frames(1);
    enter(w, "crack5");
    EXPECT_EQ(w.engine->find_any("crack5"), nullptr);
    EXPECT_EQ(playing(w), (std::set<std::string>{"crackParticle9"}));
  }
}

TEST(CollisionScript, ASecondPieceWhileTheRowStillPlaysStartsOnlyWhatHasStopped) {
  World w;
  w.load(crack_scene({"crack4", "crack4", "crack4"}, trigger_piece));
  w.frames(1);
  auto burst = [&](const char* name) { return w.object(name).particles()->particles().size(); };
  // Pieces of one name are found (and sent in) one after the other.
  auto next_piece_enters = [&] {
    engine::SceneObject* piece = w.engine->find("crack4");
    ASSERT_NE(piece, nullptr);
    piece->set_world_position({0.3f, 0.2f, 0});
    w.frames(1);
  };
  next_piece_enters();
  ASSERT_EQ(burst("crackParticle7"), 4u);
  ASSERT_EQ(burst("crackParticle8"), 4u);

  // All of the row still plays: the second piece starts nothing (a restart would burst again).
  next_piece_enters();
  EXPECT_EQ(burst("crackParticle7"), 4u);
  EXPECT_EQ(burst("crackParticle8"), 4u);
  EXPECT_EQ(w.engine->log().lines().size(), 4u) << "two Trigger lines a contact";

  // With one effect of the row stopped, the third piece starts that one alone.
  w.object("crackParticle8").particles()->stop();
  next_piece_enters();
  EXPECT_EQ(burst("crackParticle7"), 4u);
  EXPECT_EQ(burst("crackParticle8"), 8u);
  EXPECT_EQ(w.engine->find_any("crack4"), nullptr) << "every piece went";
}

}  // namespace
