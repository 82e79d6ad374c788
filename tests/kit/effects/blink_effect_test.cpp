// The twinkle: hidden in its first frame, then shown and hidden for the random waits it draws, with
// one routine alive at a time however long it runs.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/effects/blink_effect.h"
#include "tests/kit/kit_test_world.h"

namespace {

using kit_test::World;

const std::string star =
    R"({"name": "star", "sprite": "p_star", "components": [{"class": "BlinkEffect"}]})";

TEST(BlinkEffect, HidesInTheFrameItStarts) {
  World w;
  w.load(star);
  EXPECT_EQ(w.object("star").sprite()->tint.a, 1.0f) << "shown until it starts";
  w.frames(1);
  EXPECT_EQ(w.object("star").sprite()->tint, (engine::Color{1, 1, 1, 0}));
}

TEST(BlinkEffect, EachSpellLastsTheWaitItDrewAndOneRoutineIsAliveAtATime) {
  World w;
  w.engine->random().reseed(7);
  w.load(star);
  w.frames(1);
  const engine::SceneObject& o = w.object("star");
  const auto& blink = w.component<game::BlinkEffect>("star");

  struct Spell {
    float alpha;
    int frames = 0;
    float wait;  ///< the wait drawn when it began
  };
  std::vector<Spell> spells{{0.0f, 1, blink.time}};
  for (int i = 0; i < 60 * 60; ++i) {
    w.frames(1);
    ASSERT_EQ(w.engine->routines().live_count(), 1u) << "frame " << i;
    const float alpha = o.sprite()->tint.a;
    if (alpha == spells.back().alpha) {
      ++spells.back().frames;
    } else {
      spells.push_back({alpha, 1, blink.time});
    }
  }
  ASSERT_GT(spells.size(), 100u) << "a minute of one to two blinks a second";
  ASSERT_EQ(spells[0].alpha, 0.0f);
  // A wait ends on the first frame at or after it is due, and a routine resumes at most once a
  // frame. The show waits on from when the hide was due, so a hide and its show together last
  // their two waits.
  auto frames_of = [](float seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
  };
  float shortest = 1.0f;
  float longest = 0.0f;
  for (std::size_t i = 0; i + 2 < spells.size(); i += 2) {
    const Spell& hidden = spells[i];
    const Spell& shown = spells[i + 1];
    ASSERT_EQ(hidden.alpha, 0.0f);
    ASSERT_EQ(shown.alpha, 1.0f);
    EXPECT_EQ(hidden.frames, frames_of(hidden.wait)) << "hide " << i << " waited " << hidden.wait;
    EXPECT_EQ(hidden.frames + shown.frames,
              std::max(hidden.frames + 1, frames_of(hidden.wait + shown.wait)))
        << "blink " << i << " waited " << hidden.wait << " and " << shown.wait;
    shortest = std::min({shortest, hidden.wait, shown.wait});
    longest = std::max({longest, hidden.wait, shown.wait});
  }
  EXPECT_LT(shortest, 0.1f) << "the waits spread over 0..1 s";
  EXPECT_GT(longest, 0.9f);
  EXPECT_LE(longest, 1.0f);
}

}  // namespace
