#include "game/scenes/scene4/scene4.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"
#include "game/scenes/scene4/s4_drag.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

constexpr int strokes_per_block = 4;

/// What the strokes on one block use: `rub` works the first block, `rub2` the second.
struct Block {
  std::int32_t GameManager::*count;  ///< strokes made on it
  std::string_view piece;            ///< the block, scaled down a step each stroke
  std::string_view heap;             ///< its gratings in the pot, shown more each stroke
  std::string_view back_down;        ///< completion of the arrow's rise, strokes 1 to 3
  std::string_view after_last;       ///< the arrow's handler after stroke 4 (empty: unchanged)
  std::array<float, strokes_per_block> marker_x;  ///< where "DepthMask1" goes, strokes 1 to 4
  std::array<bool GameManager::*, strokes_per_block> done;  ///< set by strokes 1 to 4
};

constexpr Block first_block{
    .count = &GameManager::count_pc1,
    .piece = "pc1",
    .heap = "p1",
    .back_down = "re_pos1",
    .after_last = "rub2",
    .marker_x = {0.69f, 1.38f, 2.07f, 2.76f},
    .done = {&GameManager::check_1, &GameManager::check_2, &GameManager::check_3,
             &GameManager::check_4},
};
constexpr Block second_block{
    .count = &GameManager::count_pc2,
    .piece = "pc2",
    .heap = "p2",
    .back_down = "re_pos2",
    .after_last = "",
    .marker_x = {3.45f, 4.14f, 4.83f, 5.52f},
    .done = {&GameManager::check_5, &GameManager::check_6, &GameManager::check_7,
             &GameManager::check_8},
};

/// The block's scale after strokes 1 to 4, and what each stroke adds to its heap's alpha (not
/// clamped: the heap shows whole from the second stroke on).
constexpr std::array<float, strokes_per_block> piece_scale{0.9f, 0.6f, 0.3f, 0.0f};
constexpr std::array<float, strokes_per_block> heap_gain{0.7f, 1.4f, 2.1f, 2.1f};

/// Where "Arrow1" rises to in a stroke, and where it comes back to rest.
constexpr float arrow_x = -0.06f;
constexpr float stroke_top = 1.5f;
constexpr float stroke_rest = 0.6f;

bool all_done(const Block& block) {
  const GameManager& gm = GameManager::instance();
  for (bool GameManager::*flag : block.done) {
    if (!(gm.*flag)) return false;
  }
  return true;
}

void stroke(scene4& script, const Block& block) {
  engine::Engine& e = script.engine();
  GameManager& gm = GameManager::instance();
  const int n = ++(gm.*block.count);
  if (n < 1 || n > strokes_per_block) return;
  const auto i = static_cast<std::size_t>(n - 1);
  const bool last = n == strokes_per_block;

  set_button_enabled(e, "Arrow1", false);
  if (SceneObject* arrow = e.find("Arrow1")) arrow->remove_component<DownArrowEffect>();
  // The rise takes over from the bob (a differing move of the same object); the block hanging on
  // the arrow rises with it.
  engine::TweenRequest rise{
      .x = arrow_x, .y = stroke_top, .local = true, .time = 0.5f, .ease = Ease::linear};
  if (!last) {
    rise.onComplete = std::string(block.back_down);
    rise.onCompleteTarget = script_object(script);
  }
  tween_on(e, "Arrow1", engine::tween::move, rise);
  tween_on(e, block.piece, engine::tween::scale,
           {.x = piece_scale[i], .y = piece_scale[i], .time = 0.5f, .ease = Ease::linear});
  fade(e, block.heap, heap_gain[i]);
  if (last && !block.after_last.empty()) set_touch_down(e, "Arrow1", block.after_last);
  progress_chime(e, "DepthMask1", block.marker_x[i]);
  gm.*block.done[i] = true;
}

/// The rise is over: the arrow comes back down, a little above where it was placed.
void back_down(scene4& script, std::string_view then) {
  tween_on(script.engine(), "Arrow1", engine::tween::move,
           {.x = arrow_x,
            .y = stroke_rest,
            .local = true,
            .time = 0.2f,
            .ease = Ease::linear,
            .onComplete = std::string(then),
            .onCompleteTarget = script_object(script)});
}

/// Ready for the next stroke: the arrow bobs again about where it came to rest.
void rearm(engine::Engine& e) {
  set_button_enabled(e, "Arrow1", true);
  if (SceneObject* arrow = e.find("Arrow1")) arrow->add_component<DownArrowEffect>();
}

/// A block dropped on the grater hangs on "Arrow1" from now on.
void hang_on_arrow(scene4& script, std::string_view piece) {
  engine::Engine& e = script.engine();
  set_button_enabled(e, "Arrow1", true);
  script.downArrow1(arrow_x, 0.56f);
  SceneObject* block = e.find(piece);
  if (block) block->set_parent(e.find("Arrow1"));
}

/// A block is done: the arrow, and the last of the block on it, go aside out of view. The
/// fourth stroke's rise is cut short; the block's own shrinking runs on.
void put_arrow_aside(engine::Engine& e) {
  SceneObject* arrow = e.find("Arrow1");
  if (!arrow) return;
  arrow->remove_component<DownArrowEffect>();
  engine::tween::stop(*arrow);
  arrow->set_local_position({-7.88f, -2.27f, 0.0f});
}

}  // namespace

const engine::StepTable* scene4::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene4::cutter_in>("cutter_in"),
      engine::step<&scene4::drag_cutter>("drag_cutter"),
      engine::step<&scene4::bar_in>("bar_in"),
      engine::step<&scene4::plate_in>("plate_in"),
      engine::step<&scene4::drag_pc1>("drag_pc1"),
      engine::step<&scene4::show_arrow>("show_arrow"),
      engine::step<&scene4::rub>("rub"),
      engine::step<&scene4::rub2>("rub2"),
      engine::step<&scene4::re_pos1>("re_pos1"),
      engine::step<&scene4::re_pos2>("re_pos2"),
      engine::step<&scene4::enable_1>("enable_1"),
      engine::step<&scene4::enable_2>("enable_2"),
      engine::step<&scene4::show_arrow_again>("show_arrow_again"),
      engine::step<&scene4::show_next>("show_next"),
      engine::step<&scene4::show_ad>("show_ad"),
      engine::step<&scene4::next>("next"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void scene4::start() {
  check_all = false;
  check_all_again = false;
  GameManager& gm = GameManager::instance();
  for (const Block* block : {&first_block, &second_block}) {
    for (bool GameManager::*flag : block->done) gm.*flag = false;
  }
  set_button_enabled(engine(), "Arrow1", false);
  bounce_to_local(*this, "pot", {0.0f, 0.0f}, "cutter_in");
  gm.count_pc1 = 0;
  gm.count_pc2 = 0;
}

void scene4::update() {
  engine::Engine& e = engine();
  if (all_done(first_block) && !check_all) {
    put_arrow_aside(e);
    make_draggable<s4_drag>(e, "pc2");
    play(e, "stars");
    check_all = true;
    e.log().info("True");
  }
  if (all_done(second_block) && !check_all_again) {
    put_arrow_aside(e);
    play(e, "stars");
    bounce_to_local(*this, "chopper", {-3.55f, 0.0f}, "show_next");
    check_all_again = true;
    e.log().info("True");
  }
}

void scene4::cutter_in() {
  set_alpha(engine(), "shadow", 1.0f);
  bounce_to_local(*this, "chopper", {-3.55f, 0.0f}, "drag_cutter");
}

void scene4::drag_cutter() {
  make_draggable<s4_drag>(engine(), "chopper");
  downArrow(-3.55f, 2.09f);
}

void scene4::bar_in() {
  bounce_to_local(*this, "bar", {0.0f, -2.76f}, "plate_in");
}

void scene4::plate_in() {
  bounce_to_local(*this, "plate", {3.6f, 0.74f}, "drag_pc1");
}

void scene4::drag_pc1() {
  make_draggable<s4_drag>(engine(), "pc1");
}

void scene4::show_arrow() {
  hang_on_arrow(*this, first_block.piece);
}

void scene4::rub() {
  stroke(*this, first_block);
}

void scene4::rub2() {
  stroke(*this, second_block);
}

void scene4::re_pos1() {
  back_down(*this, "enable_1");
}

void scene4::re_pos2() {
  back_down(*this, "enable_2");
}

void scene4::enable_1() {
  rearm(engine());
}

void scene4::enable_2() {
  rearm(engine());
}

void scene4::show_arrow_again() {
  hang_on_arrow(*this, second_block.piece);
}

void scene4::show_next() {
  slide_next_in(*this);
}

void scene4::show_ad() {
  play(engine(), "good_work");
}

void scene4::next() {
  engine().load_scene(build::scene5);
}

void scene4::downArrow(float pX, float pY) {
  place_arrow(engine(), "Arrow", pX, pY, ArrowSpace::world, ArrowBob::down);
}

void scene4::downArrow1(float pX, float pY) {
  place_arrow(engine(), "Arrow1", pX, pY, ArrowSpace::local, ArrowBob::down);
}

}  // namespace game
