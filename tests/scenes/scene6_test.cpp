// Cooking scene 6 played through the driver's taps and drags: the five containers tip their
// content into the dish, the marker steps along the bar, the drop zone's strict bounds, the return
// of a container let go elsewhere, and the dish made the carried bowl at the end.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene6/s6_drag.h"
#include "tests/scenes/layering_run.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using layering_test::containers;
using layering_test::drop_on_dish;
using layering_test::LayeringRun;

struct PiecePlace {
  const char* name;
  Vec2 local;  ///< in the dish
};

/// Where the ten pieces settle, relative to the dish.
constexpr PiecePlace piece_places[] = {
    {"p1", {-0.45f, 0.25f}},      {"p2", {0.47f, 0.25f}},   {"p3", {-0.54f, -0.14f}},
    {"p4", {0.52f, -0.14f}},      {"pc1", {-0.45f, 0.25f}}, {"pc2", {0.5f, 0.19f}},
    {"pc3", {-0.59f, -0.12f}},    {"pc4", {0.43f, -0.07f}}, {"pieces_1", {-0.67f, 0.14f}},
    {"pieces_2", {0.44f, 0.09f}},
};

int draw_order(LayeringRun& run, const char* name) {
  return run.obj(name).sprite()->drawOrder;
}

TEST(Scene6, TheFiveContainersFillTheDishWhichIsKeptForTheOven) {
  LayeringRun run;
  ASSERT_TRUE(run.play("wait_until plate.has.s6_drag == true 3"));
  EXPECT_NEAR(run.obj("bowl").world_position().x, -1.89f, 1e-4);
  EXPECT_NEAR(run.obj("bar").world_position().y, -2.7f, 1e-4);

  ASSERT_TRUE(run.play(drop_on_dish("plate")));
  // Fixed over the dish, drawn under its pieces; the back pair of pieces under the front pair.
  EXPECT_NEAR(run.obj("plate").local_position().x, 0.2f, 1e-4);
  EXPECT_NEAR(run.obj("plate").local_position().y, -0.15f, 1e-4);
  EXPECT_EQ(draw_order(run, "plate"), 11);
  for (const char* back : {"p1", "p2"}) EXPECT_EQ(draw_order(run, back), 12) << back;
  for (const char* front : {"p3", "p4"}) EXPECT_EQ(draw_order(run, front), 21) << front;
  EXPECT_EQ(run.obj("Arrow").sprite()->tint.a, 0.0f);
  EXPECT_EQ(run.obj("plate").collider(), nullptr);

  for (std::size_t i = 1; i < std::size(containers); ++i) {
    ASSERT_TRUE(run.play(drop_on_dish(containers[i])));
  }
  ASSERT_TRUE(run.play("wait_until superb.sound.playing == true 10"));

  SceneObject& bowl = run.obj("bowl");
  for (const PiecePlace& p : piece_places) {
    SCOPED_TRACE(p.name);
    SceneObject& piece = run.obj(p.name);
    EXPECT_EQ(piece.parent(), &bowl);
    EXPECT_NEAR(piece.local_position().x, p.local.x, 1e-4);
    EXPECT_NEAR(piece.local_position().y, p.local.y, 1e-4);
    EXPECT_NEAR(piece.local_euler().z, 0.0f, 1e-4);
  }
  for (const char* raised : {"pc3", "pc4", "pieces_1", "pieces_2"}) {
    EXPECT_EQ(draw_order(run, raised), 24) << raised;
  }
  // The pours: the layers grew in the dish, the contents are gone from their bowls.
  for (const char* layer : {"cream_img", "mixer_img"}) {
    EXPECT_EQ(run.obj(layer).local_scale().x, 1.0f) << layer;
    EXPECT_EQ(run.obj(layer).parent(), &bowl) << layer;
  }
  for (const char* content : {"cream", "mix"}) {
    EXPECT_EQ(run.obj(content).local_scale().x, 0.0f) << content;
  }
  // Every container left upright and waits where the empty ones go.
  for (const char* c : containers) {
    SCOPED_TRACE(c);
    SceneObject& o = run.obj(c);
    EXPECT_NEAR(o.world_position().x, game::done_x, 1e-4);
    EXPECT_NEAR(o.world_position().y, -1.56f, 1e-4);
    EXPECT_EQ(o.local_euler().z, 0.0f);
    EXPECT_EQ(o.get_component<game::s6_drag>(), nullptr);
  }
  // The end: the dish in the middle as a root object of no scene, "next" arrived.
  EXPECT_NEAR(bowl.world_position().x, 0.0f, 1e-4);
  EXPECT_NEAR(bowl.world_position().y, -1.37f, 1e-4);
  EXPECT_EQ(bowl.parent(), nullptr);
  EXPECT_TRUE(bowl.persistent());
  for (const PiecePlace& p : piece_places) EXPECT_TRUE(run.obj(p.name).persistent()) << p.name;
  EXPECT_NEAR(run.obj("next").world_position().x, 3.5f, 1e-4);
  EXPECT_NEAR(run.obj("next").world_position().y, -1.3f, 1e-4);
  EXPECT_NEAR(run.obj("DepthMask1").world_position().x, 5.52f, 1e-4);
  EXPECT_TRUE(run.obj("end_scene").particles()->is_playing());
}

TEST(Scene6, TheMarkerStepsAlongTheBarAndTheSecondStepComesWithTheMixerBowl) {
  LayeringRun run;
  SceneObject& mask = run.obj("DepthMask1");
  SceneObject& cream_bowl = run.obj("cream_bowl");
  SceneObject& mixer_bowl = run.obj("mixer_bowl");
  const std::uint64_t chimes_before = run.obj("audio2").sound()->play_serial();
  std::vector<float> rests;  // each place the marker stays at for a while
  float last = mask.world_position().x;
  int still = 0;
  bool seen_cream_bowl_leave = false;
  const std::size_t n = std::size(containers);
  for (std::size_t k = 0; k < n; ++k) {
    ASSERT_TRUE(run.play(drop_on_dish(containers[k])));
    // Frame by frame until the next container pulses (after the last one: until "next" is in).
    auto done = [&] {
      return k + 1 < n ? run.obj(containers[k + 1]).get_component<game::s6_drag>() != nullptr
                       : run.obj("superb").sound()->is_playing();
    };
    for (int frame = 0; frame < 60 * 10 && !done(); ++frame) {
      run.game.frames(1);
      const float x = mask.world_position().x;
      still = x == last ? still + 1 : 0;
      last = x;
      if (still == 20 && (rests.empty() || rests.back() != x)) rests.push_back(x);
      // The frame the empty cream bowl arrives is the frame the mixer bowl is sent for: the marker
      // is still at 1.1 and goes on with the mixer bowl.
      if (!seen_cream_bowl_leave && std::abs(cream_bowl.world_position().x - game::done_x) < 1e-4) {
        seen_cream_bowl_leave = true;
        EXPECT_NEAR(x, 1.1f, 1e-4);
        EXPECT_NEAR(mixer_bowl.world_position().x, 10.5f, 1e-4);
      }
    }
  }
  ASSERT_TRUE(run.play("wait 1"));
  const std::vector<float> expected{-0.45f, 1.1f, 2.2f, 3.3f, 4.4f, 5.52f};
  ASSERT_EQ(rests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(rests[i], expected[i], 1e-4);
  EXPECT_TRUE(seen_cream_bowl_leave);
  // Each step chimes once.
  EXPECT_EQ(run.obj("audio2").sound()->play_serial() - chimes_before, expected.size() - 1);
}

TEST(Scene6, AContainerDropsOnlyStrictlyInsideTheDish) {
  struct Case {
    Vec2 via;  ///< the pointer's first stop (outside the zone)
    Vec2 at;   ///< its second: on a bound, or just inside
    bool dropped;
  };
  // The plate is pressed at its own position, so it follows the pointer exactly.
  const Case cases[] = {
      {{1.5f, -1.0f}, {0.61f, -1.0f}, false},   {{1.5f, -1.0f}, {0.6f, -1.0f}, true},
      {{-5.0f, 1.0f}, {-4.17f, -1.0f}, false},  {{-5.0f, 1.0f}, {-4.16f, -1.0f}, true},
      {{1.5f, 0.19f}, {-1.5f, 0.19f}, false},   {{1.5f, 0.18f}, {-1.5f, 0.18f}, true},
      {{1.5f, -2.39f}, {-1.5f, -2.39f}, false}, {{1.5f, -2.38f}, {-1.5f, -2.38f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    LayeringRun run;
    ASSERT_TRUE(run.play("wait_until plate.has.s6_drag == true 3"));
    const Vec3 rest = run.obj("plate").world_position();
    ASSERT_TRUE(run.play("pointer down " + std::to_string(rest.x) + " " + std::to_string(rest.y) +
                         "\nframes 1\npointer move " + std::to_string(c.via.x) + " " +
                         std::to_string(c.via.y) + "\nframes 1\npointer move " +
                         std::to_string(c.at.x) + " " + std::to_string(c.at.y) + "\nframes 2"));
    if (!c.dropped) {
      EXPECT_FLOAT_EQ(run.obj("plate").world_position().x, c.at.x);
      EXPECT_FLOAT_EQ(run.obj("plate").world_position().y, c.at.y);
    }
    EXPECT_EQ(run.obj("plate").get_component<game::s6_drag>() == nullptr, c.dropped);
    ASSERT_TRUE(run.play("pointer up\nframes 1"));
  }
}

TEST(Scene6, AContainerLetGoElsewhereGoesBackAndItsPartsKeepTheirOrders) {
  struct Case {
    const char* container;
    int rest_order;                                  ///< its own draw order, back again
    std::vector<std::pair<const char*, int>> parts;  ///< draw orders after the release
  };
  const Case cases[] = {
      {"plate", 12, {{"p1", 21}, {"p2", 21}, {"p3", 21}, {"p4", 21}}},
      {"cream_bowl", 16, {{"cfront", 20}, {"cream", 18}}},
      {"mixer_bowl", 16, {{"mifront", 20}, {"mix", 18}}},
      {"meat_bowl", 14, {{"mfront", 15}, {"pc1", 15}, {"pc2", 15}, {"pc3", 15}, {"pc4", 15}}},
      // Two meat pieces already in the dish go back to the order of the pasta's back pair.
      {"butter_bowl", 19, {{"pieces_1", 22}, {"pieces_2", 22}, {"pc1", 12}, {"pc2", 12}}},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.container);
    LayeringRun run;
    for (std::size_t before = 0; before < k; ++before) {
      ASSERT_TRUE(run.play(drop_on_dish(containers[before])));
    }
    const std::string name = c.container;
    ASSERT_TRUE(run.play("wait_until " + name + ".has.s6_drag == true 10\nwait 0.3"));
    ASSERT_TRUE(run.play("pointer down 2.83 -1.04\nframes 1\npointer move 1.5 2.0\nframes 2"));
    EXPECT_EQ(run.obj("Arrow").sprite()->tint.a, 1.0f);  // the arrow shows where it belongs
    EXPECT_NEAR(run.obj("Arrow").world_position().x, -1.86f, 1e-4);
    ASSERT_TRUE(run.play("pointer up\nframes 1"));
    SceneObject& o = run.obj(c.container);
    EXPECT_NEAR(o.world_position().x, 2.83f, 1e-4);
    EXPECT_NEAR(o.world_position().y, -1.04f, 1e-4);
    EXPECT_EQ(o.sprite()->drawOrder, c.rest_order);
    for (const auto& [part, order] : c.parts) EXPECT_EQ(draw_order(run, part), order) << part;
    EXPECT_EQ(run.obj("Arrow").sprite()->tint.a, 0.0f);
    EXPECT_NE(o.get_component<game::s6_drag>(), nullptr);
    // The pulse goes on, and the container can still be dropped.
    const float scale = o.local_scale().x;
    run.game.frames(5);
    EXPECT_NE(o.local_scale().x, scale);
    ASSERT_TRUE(run.play(drop_on_dish(c.container)));
    EXPECT_EQ(o.get_component<game::s6_drag>(), nullptr);
  }
}

TEST(Scene6, EveryStepOfTheTablesIsCalledByItsName) {
  // A completion or a button names a step as a string: each name of the tables must reach it.
  LayeringRun run;
  SceneObject& script = run.obj("scene6");
  const engine::StepTable* table = script.components().front()->step_table();
  ASSERT_NE(table, nullptr);
  for (const char* step : {"bar_in",          "plate_in",         "drag_plate",       "drop_in",
                           "plate_out",       "cream_bowl_in",    "drag_cbowl",       "drop_in2",
                           "bowl_out",        "mixer_bowl_in",    "drag_mbowl",       "drop_in3",
                           "bowl_out_again",  "meat_bowl_in",     "drag_meat_bowl",   "drop_in4",
                           "meat_bowl_out",   "butter_bowl_in",   "drag_butter_bowl", "drop_in5",
                           "butter_bowl_out", "drop_pcs",         "drop_p2",          "drop_p3",
                           "drop_p4",         "drop_down",        "drop_pc2",         "drop_pc3",
                           "drop_pc4",        "drop_down_pieces", "drop_pcs2",        "play_part",
                           "play_part_again", "bowl_center",      "show_next",        "show_ad",
                           "next_up"}) {
    EXPECT_NE(table->find(step), nullptr) << step;
  }
  // Called by name, a tilt step tips its own container.
  run.e().call_step(script.handle(), "drop_in4");
  ASSERT_TRUE(run.play("wait 0.7"));
  EXPECT_NEAR(run.obj("meat_bowl").local_euler().z, 67.1f, 1e-3);
  EXPECT_NEAR(run.obj("plate").local_euler().z, 0.0f, 1e-4);
}

}  // namespace
