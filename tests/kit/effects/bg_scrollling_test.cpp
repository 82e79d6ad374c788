// The scrolling backdrop: the shared material's offset follows game time for every sprite drawn
// with it, a line a frame goes to the log, and disabling puts the remembered offset back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/float_text.h"
#include "game/kit/effects/bg_scrollling.h"
#include "tests/kit/kit_test_world.h"

namespace {

using engine::Vec2;
using kit_test::World;

// Loads small scenes from text, steps them frame by frame at 60 frames a second, and compares the
// material offset and the log with game time multiplied by speed. In the scene built here band_top
// carries the scroller, band_bottom shares its material without a component, and plain uses
// another, so reading offsets through the sprites shows how far a change reaches. Backdrop loads
// that scene into a World; the tests then step it or switch the component off and on.
std::string backdrop_scene(float speed) {
  return R"({"name": "test",
    "materials": {"pattern": {"mainTextureOffset": [0.1, 0.5]}, "other": {}},
    "objects": [
      {"name": "band_top", "sprite": {"picture": "p_star", "material": "pattern"},
       "components": [{"class": "bgScrollling", "speed": )" +
         std::to_string(speed) + R"(}]},
      {"name": "band_bottom", "sprite": {"picture": "p_star", "material": "pattern"}},
      {"name": "plain", "sprite": {"picture": "p_star", "material": "other"}},
      {"name": "collision", "particles": {"sprite": "p_sparkle", "sortingOrder": 3}},
      {"name": "partical1", "particles": {"sprite": "p_star", "sortingOrder": 7}}
    ]})";
}

struct Backdrop {
  World w;
  explicit Backdrop(float speed) {
    // The text carries a materials table beside its objects, so it is loaded whole; the last test
    // gives w.load a bare object instead.
    test_support::load_scene_text(*w.engine, w.registry, backdrop_scene(speed));
  }
  Vec2 offset(std::string_view name) {
    return w.object(name).sprite()->material->main_texture_offset;
  }
  game::bgScrollling& scroller() { return w.component<game::bgScrollling>("band_top"); }
  int scroll_lines() const {
    int n = 0;
    // rfind with position 0 can match only at the start of the text, so this counts lines that
    // begin with "X1 :".
    for (const auto& line : w.engine->log().lines()) n += line.text.rfind("X1 :", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST(bgScrollling, EverySpriteOfTheMaterialScrollsByGameTimeWrappedIntoOneTexture) {
  struct Case {
    float speed;
    int frames;
    float x;  ///< game time * speed, wrapped into [0, 1)
  };
  // 300 frames are 5 s, and 5 * 0.25 = 1.25 wraps to 0.25; 2 s at 0.7 gives 1.4, so 0.4; a
  // negative speed wraps upwards, -0.25 to 0.75.
  const Case cases[] = {
      {0.25f, 60, 0.25f},  {0.25f, 300, 0.25f}, {0.7f, 120, 0.4f},
      {-0.25f, 60, 0.75f}, {0.0f, 60, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", " + std::to_string(c.frames) + " frames");
    Backdrop b(c.speed);
    b.w.frames(c.frames);
    for (const char* band : {"band_top", "band_bottom"}) {
      EXPECT_NEAR(b.offset(band).x, c.x, 1e-4) << band;
      // The scene starts y at 0.5, so a zero here means scrolling writes the whole offset, not x
      // alone.
      EXPECT_EQ(b.offset(band).y, 0.0f) << band;
    }
    EXPECT_EQ(b.offset("plain"), (Vec2{0, 0})) << "another material does not move";
    EXPECT_EQ(b.scroll_lines(), c.frames) << "one line a frame";
    const engine::LogLine& last = b.w.engine->log().lines().back();
    EXPECT_EQ(last.text, "X1 :" + engine::float_text(b.offset("band_top").x));
    EXPECT_EQ(last.level, engine::LogLevel::verbose);
  }
}

TEST(bgScrollling, TheLogLineWritesTheOffsetInItsShortestForm) {
  Backdrop b(0.25f);
  b.w.frames(60);
  EXPECT_TRUE(b.w.engine->log().contains("X1 :0.25"));
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c : {Case{0.0f, "0"}, Case{0.1f, "0.1"}, Case{0.25f, "0.25"},
                       Case{1.0f - 0.05f / 60.0f, "0.99916667"}, Case{1e-5f, "1e-05"},
                       Case{0.33333334f, "0.33333334"}}) {
    EXPECT_EQ(engine::float_text(c.value), c.text);
  }
}

TEST(bgScrollling, StartingRemembersTheOffsetAndPlaysTheBackdropParticlesOnTop) {
  Backdrop b(0.25f);
  b.w.frames(1);
  // By now the frame has already overwritten the material, so the scene's value survives only in
  // this field.
  EXPECT_EQ(b.scroller().savedOffset, (Vec2{0.1f, 0.5f}));
  for (const char* name : {"collision", "partical1"}) {
    const engine::ParticleEmitter* p = b.w.object(name).particles();
    EXPECT_TRUE(p->is_playing()) << name;
    // The scene gives these emitters orders 3 and 7, so 50 can only have been set at the start.
    EXPECT_EQ(p->sortingOrder(), 50) << name;
  }
}

TEST(bgScrollling, DisablingRestoresTheOffsetForAllAndReEnablingScrollsFromGameTimeAgain) {
  Backdrop b(0.25f);
  b.w.frames(30);
  b.scroller().set_enabled(false);
  for (const char* band : {"band_top", "band_bottom"}) {
    EXPECT_EQ(b.offset(band), (Vec2{0.1f, 0.5f})) << band;
  }
  b.w.frames(90);  // 2 s in all
  EXPECT_EQ(b.offset("band_bottom"), (Vec2{0.1f, 0.5f})) << "still while disabled";
  b.scroller().set_enabled(true);
  b.w.frames(1);
  // Game time ran on while disabled: 121 frames give about 0.504, where resuming from the stop
  // would give about 0.129.
  EXPECT_NEAR(b.offset("band_bottom").x, 121.0f / 60.0f * 0.25f, 1e-4)
      << "from the time-based value, not from where it stopped";
  EXPECT_EQ(b.offset("band_bottom").y, 0.0f);
}

TEST(bgScrollling, DisabledBeforeItStartedItLeavesTheMaterialAlone) {
  Backdrop b(0.25f);
  // No frame has run, so the component has not started and has remembered no offset; restoring one
  // here would lose the scene's 0.1, 0.5.
  b.scroller().set_enabled(false);
  EXPECT_EQ(b.offset("band_bottom"), (Vec2{0.1f, 0.5f}));
}

TEST(bgScrollling, ASpriteWithoutAMaterialStillLogsAndNothingElseMoves) {
  World w;
  w.load(
      R"({"name": "band", "sprite": "p_star", "components": [{"class": "bgScrollling", "speed": 0.5}]})");
  w.frames(3);
  EXPECT_TRUE(w.engine->log().contains("X1 :" + engine::float_text(3.0f / 60.0f * 0.5f)));
  EXPECT_EQ(w.object("band").sprite()->material, nullptr);
}

}  // namespace
