// The scene turned into drawing commands: what is drawn, in which order, where and how much of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "tests/platform/png_probe.h"

namespace {

using engine::DrawCommand;

// Builds small scenes in a real engine and checks the drawing commands that the builder makes from
// them, without opening a window. Two calls are tested: visible gives the commands for the scene
// as it stands now, and at_rest gives the pictures it may come to show. Each test, or each row of
// a table, gets a World of its own, so no object leaks from one scene into another. The registry
// is declared before the engine because the engine is constructed with it.
struct World {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{platform_test::test_assets()}, registry};
  engine::DrawListBuilder builder{platform_test::test_assets() + "/sprites"};

  engine::SceneObject& sprite(const std::string& name, const std::string& picture, int order,
                              engine::Vec3 at = {}) {
    auto& o = engine.create_object(name);
    o.set_world_position(at);
    auto& s = o.add_sprite();
    s.collection = {picture};
    s.drawOrder = order;
    // A fixed size of one unit keeps the result independent of the picture's own size; a test that
    // wants that size clears this one.
    s.size = {1.0f, 1.0f};
    return o;
  }
};

/// What a command draws, for comparing orders.
std::string label(const DrawCommand& c) {
  // The kind is looked at first, since the text is read only for a text command and the picture
  // for the others.
  return c.kind == DrawCommand::Kind::text ? "text:" + c.text->text : *c.picture;
}

// Order 1 holds b and the caption, and b comes first because it was created first, although one is
// a picture and the other a text. Order 3 holds the sparks. At order 5, a precedes c, and c's own
// text follows c's sprite.
TEST(DrawList, DrawOrderFirstThenSceneOrderThenSpriteParticlesText) {
  World w;
  w.sprite("a", "a", 5);
  w.sprite("b", "b", 1);
  auto& c = w.sprite("c", "c", 5);
  c.add_text().text = "on c";
  c.text()->drawOrder = 5;
  auto& sparks = w.engine.create_object("sparks");
  auto& emitter = sparks.add_particles();
  emitter.settings.sprite = "spark";
  // A burst of 2 with a rate of 0 makes exactly two particles, hence "spark" twice in the expected
  // list.
  emitter.settings.burst = 2;
  emitter.settings.rate = 0.0f;
  emitter.settings.sortingOrder = 3;
  emitter.play();
  emitter.simulate(0.01f, {}, w.engine.random());
  auto& caption = w.engine.create_object("caption");
  caption.add_text().text = "caption";
  caption.text()->drawOrder = 1;

  std::vector<std::string> order;
  for (const DrawCommand& cmd : w.builder.visible(w.engine)) order.push_back(label(cmd));
  EXPECT_EQ(order, (std::vector<std::string>{"b", "text:caption", "spark", "spark", "a", "c",
                                             "text:on c"}));
}

// Every object but the last has one reason not to be drawn, so an extra command points to the rule
// that failed.
TEST(DrawList, WhatIsNotShownIsNotDrawn) {
  World w;
  auto& parent = w.engine.create_object("parent");
  parent.set_active(false);
  // The child itself stays active; it is hidden only through its parent.
  w.sprite("child of an inactive parent", "x", 0).set_parent(&parent);
  w.sprite("transparent", "x", 0).sprite()->tint.a = 0.0f;
  w.sprite("no picture", "x", 0).sprite()->collection.clear();
  w.sprite("scaled to nothing", "x", 0).set_local_scale({0.0f, 1.0f, 1.0f});
  w.sprite("filled to nothing", "x", 0).sprite()->fill = 0.0f;
  w.engine.create_object("empty text").add_text().text = "";
  w.sprite("shown", "shown", 0);
  const auto list = w.builder.visible(w.engine);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(*list[0].picture, "shown");
}

// The bar is 2 wide around x 0, so a mask at x shows (x + 1) / 2 of it, and the smaller of that
// and the fill counts. A mask at -0.5 gives 0.25, which beats a fill of 0.9; a mask at 0.5 gives
// 0.75, which loses to a fill of 0.5.
TEST(DrawList, FillAndAClippingMaskCutThePicture) {
  struct Case {
    const char* what;
    float fill;
    std::optional<float> mask_x;  ///< the mask object's world x; the sprite spans -1 .. 1
    bool mirrored;
    // False means that no command is made at all, not one of zero width.
    bool drawn;
    // The part of the picture's width that is drawn, from 0 to 1. Mirrored, the visible left half
    // of the bar shows the picture from 0.5 to 1.
    float u0, u1;
  };
  const Case cases[] = {
      {"whole", 1.0f, {}, false, true, 0.0f, 1.0f},
      {"a quarter filled", 0.25f, {}, false, true, 0.0f, 0.25f},
      {"mask in the middle", 1.0f, 0.0f, false, true, 0.0f, 0.5f},
      {"mask in the middle, mirrored: the picture's right half shows on the left", 1.0f, 0.0f, true,
       true, 0.5f, 1.0f},
      {"mask left of the sprite: nothing", 1.0f, -2.0f, false, false, 0.0f, 0.0f},
      {"mask right of the sprite: all", 1.0f, 5.0f, false, true, 0.0f, 1.0f},
      {"fill and mask: the smaller wins", 0.5f, 0.5f, false, true, 0.0f, 0.5f},
      {"fill and mask: the mask wins", 0.9f, -0.5f, false, true, 0.0f, 0.25f},
  };
  for (const Case& c : cases) {
    World w;
    auto& bar = w.sprite("bar", "bar", 0);
    bar.sprite()->size = {2.0f, 0.5f};
    bar.sprite()->fill = c.fill;
    if (c.mirrored) bar.set_local_scale({-1.0f, 1.0f, 1.0f});
    if (c.mask_x) {
      auto& mask = w.engine.create_object("mask");
      // The y of 3 is well off the bar, which shows that only the mask's x matters.
      mask.set_world_position({*c.mask_x, 3.0f, 0.0f});
      bar.sprite()->clip_right_of = mask.handle();
    }
    const auto list = w.builder.visible(w.engine);
    ASSERT_EQ(list.size(), c.drawn ? 1u : 0u) << c.what;
    if (!c.drawn) continue;
    EXPECT_NEAR(list[0].u0, c.u0, 1e-5) << c.what;
    EXPECT_NEAR(list[0].u1, c.u1, 1e-5) << c.what;
    EXPECT_EQ(list[0].flip_x, c.mirrored) << c.what;
  }
}

TEST(DrawList, AMaskThatWasDestroyedNoLongerClips) {
  World w;
  auto& bar = w.sprite("bar", "bar", 0);
  auto& mask = w.engine.create_object("mask");
  bar.sprite()->clip_right_of = mask.handle();
  // The bar still holds the handle of the destroyed mask, and must be drawn whole as if it had
  // none.
  w.engine.destroy_immediate(mask);
  const auto list = w.builder.visible(w.engine);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FLOAT_EQ(list[0].u1, 1.0f);
}

TEST(DrawList, APictureTakesItsObjectsWorldPlacement) {
  World w;
  auto& parent = w.engine.create_object("parent");
  parent.set_world_position({1.0f, 2.0f, 0.0f});
  parent.set_local_euler({0.0f, 0.0f, 90.0f});
  parent.set_local_scale({2.0f, 3.0f, 1.0f});
  auto& child = w.sprite("child", "arrow", 0);
  // The parent is set before the local values, so these are what counts, whatever placement the
  // child had before.
  child.set_parent(&parent);
  child.set_local_position({1.0f, 0.0f, 0.0f});
  child.set_local_euler({});
  child.set_local_scale({-1.0f, 1.0f, 1.0f});
  child.sprite()->size = {};  // the picture's own size: arrow.svg is 100 x 50 px
  const auto list = w.builder.visible(w.engine);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list[0];
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
  // parent's (1, 2), which gives (1, 4).
  EXPECT_NEAR(c.centre.x, 1.0f, 1e-4) << "one unit of the parent's x, turned to point up, scaled 2";
  EXPECT_NEAR(c.centre.y, 4.0f, 1e-4);
  EXPECT_NEAR(c.angle, 90.0f, 1e-3);
  EXPECT_NEAR(c.size.x, 2.0f, 1e-4) << "1 unit wide x |2 x -1|";
  EXPECT_NEAR(c.size.y, 1.5f, 1e-4) << "0.5 unit high x 3";
  // The x scale of 2 x -1 is negative: its sign goes into the flip and the size stays positive.
  EXPECT_TRUE(c.flip_x);
  EXPECT_FALSE(c.flip_y);
}

TEST(DrawList, ParticlesShrinkAndFadeWithAge) {
  World w;
  auto& o = w.engine.create_object("steam");
  auto& e = o.add_particles();
  e.settings.sprite = "arrow";  // 2:1, so the particle keeps the picture's shape
  e.settings.burst = 1;
  e.settings.rate = 0.0f;
  e.settings.lifetime = 2.0f;
  e.settings.lifetimeJitter = 0.0f;
  e.settings.startSize = 1.0f;
  e.settings.endSize = 0.2f;
  e.settings.colors = {engine::Color{0.5f, 0.6f, 0.7f, 0.8f}};
  e.play();
  // A step of no length brings the burst out at age 0, so the next step ages the particle by the
  // whole second.
  e.simulate(0.0f, {}, w.engine.random());
  e.simulate(1.0f, {}, w.engine.random());  // half its life
  auto list = w.builder.visible(w.engine);
  ASSERT_EQ(list.size(), 1u);
  // Halfway from 1.0 to 0.2 is 0.6. The height is half of that, as the picture is twice as wide as
  // it is high.
  EXPECT_NEAR(list[0].size.x, 0.6f, 1e-4);
  EXPECT_NEAR(list[0].size.y, 0.3f, 1e-4);
  EXPECT_NEAR(list[0].tint.a, 0.4f, 1e-4) << "faded to half its own alpha";
  EXPECT_FLOAT_EQ(list[0].tint.r, 0.5f);
  // Only the setting changes and no time passes, so the same particle comes back at its full alpha
  // of 0.8.
  e.settings.fadeOut = false;
  list = w.builder.visible(w.engine);
  EXPECT_NEAR(list[0].tint.a, 0.8f, 1e-4);
}

// Unlike visible, at_rest also takes in transparent and inactive sprites, every picture of a
// collection, the frames of animation clips and the picture of an emitter that was never played.
TEST(DrawList, AtRestListsEveryPictureTheSceneMayShow) {
  World w;
  auto& hidden = w.sprite("hidden", "square", 0);
  hidden.sprite()->tint.a = 0.0f;
  hidden.sprite()->collection.push_back("disc");
  auto& asleep = w.sprite("asleep", "arrow", 0);
  asleep.set_active(false);
  auto& animated = w.sprite("animated", "f0", 0);
  engine::AnimationClip clip;
  clip.frames = {"f1", "f2"};
  animated.add_animator().clips.push_back(clip);
  auto& sparks = w.engine.create_object("sparks");
  sparks.add_particles().settings.sprite = "spark";
  sparks.particles()->settings.startSize = 0.2f;
  sparks.particles()->settings.endSize = 0.5f;

  std::vector<std::string> names;
  float spark_size = 0.0f;
  for (const DrawCommand& c : w.builder.at_rest(w.engine)) {
    names.push_back(label(c));
    if (label(c) == "spark") spark_size = c.size.x;
  }
  // Sorted because the order is not tested here. Comparing whole lists still catches a picture
  // that is missing or listed twice.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"arrow", "disc", "f0", "f1", "f2", "spark", "square"}));
  EXPECT_FLOAT_EQ(spark_size, 0.5f) << "a particle's largest size";
}

}  // namespace
