#include "game/scenes/scene4/s4_drag.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene4/scene4.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

scene4* script(engine::Engine& e) {
  return find_script<scene4>(e, "scene4");
}

/// Above the grater's resting place on the counter, where the hint waits while it is not held.
constexpr engine::Vec2 grater_hint{-3.55f, 2.09f};

void grater_dropped(SceneDragController& controller, SceneObject& grater) {
  engine::Engine& e = controller.engine();
  engine::tween::stop(grater);
  set_draw_order(e, "chopper", 21);
  drop_landed(e);
  // It lands in the pot from a little higher up and bounces.
  grater.set_local_position({-0.07f, 0.25f, 0.0f});
  engine::tween::move(
      grater, {.x = -0.07f, .y = 0.07f, .local = true, .time = 1.0f, .ease = Ease::easeOutBounce});
  if (scene4* s = script(e)) s->bar_in();
}

/// A block lands on the grater's face, where the scene hangs it on the tappable arrow.
void block_landed(SceneDragController& controller, SceneObject& block) {
  engine::Engine& e = controller.engine();
  engine::tween::stop(block);
  play(e, "audio");
  if (engine::Sprite* s = block.sprite()) s->drawOrder = 25;
  block.set_local_position({-3.69f, -1.04f, 0.0f});
  set_alpha(e, "Arrow", 0.0f);
}

void first_block_dropped(SceneDragController& controller, SceneObject& block) {
  block_landed(controller, block);
  if (scene4* s = script(controller.engine())) s->show_arrow();
}

void second_block_dropped(SceneDragController& controller, SceneObject& block) {
  block_landed(controller, block);
  if (scene4* s = script(controller.engine())) s->show_arrow_again();
}

/// Over the pot, for the grater and for the blocks alike.
constexpr DropZone over_pot{.left = -1.87f, .lower = -1.47f, .right = 2.28f, .upper = 1.5f};
/// Where the hint points while a block is held: the face of the grater.
constexpr engine::Vec2 grater_face{-0.05f, 0.93f};

}  // namespace

std::span<const DragItem> s4_drag::items() const {
  static const DragItem table[] = {
      {.match = "chopper",
       .press_draw_orders = {{"chopper", 20}},
       .zone = over_pot,
       .drop = &grater_dropped},
      {.match = "pc1",
       .press_draw_orders = {{"pc1", 20}},
       .press_arrow = grater_face,
       .zone = over_pot,
       .drop = &first_block_dropped},
      {.match = "pc2",
       .press_draw_orders = {{"pc2", 20}},
       .press_arrow = grater_face,
       .zone = over_pot,
       .drop = &second_block_dropped},
  };
  return table;
}

void s4_drag::after_press(const DragItem& rule, SceneObject&) {
  if (rule.match != "chopper") return;
  // The hint glides over the pot and stays there: the glide takes over from its bob.
  tween_on(engine(), "Arrow", engine::tween::move,
           {.x = -0.06f, .y = 0.72f, .local = true, .time = 1.0f, .ease = Ease::linear});
}

void s4_drag::release(const DragItem& rule, SceneObject& item) {
  SceneDragController::release(rule, item);
  if (rule.match == "chopper") {
    // The hint goes back to wait above it.
    downArrow(grater_hint.x, grater_hint.y);
    return;
  }
  // Whichever block was let go, the first block's tweens end up paused: its pulse stays frozen,
  // and after its last stroke its shrinking halts where it is.
  if (SceneObject* first = engine().find("pc1")) engine::tween::pause(*first);
}

}  // namespace game
