/*
 * Runs a short chain of steps: start disables the arrow button and makes the tomato draggable, the
 * drop handler calls tomato_in, and the button's press leads to well_done. The arrow stays
 * disabled until the tomato has been dropped, which keeps the steps in order.
 */
#include "game/kit/demo/kit_demo.h"

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/demo/kit_demo_drag.h"
#include "game/kit/steps.h"

namespace game {

namespace {
/// Where the arrow button points at the basket from, right of it (world).
constexpr float arrow_x = 4.7f;
constexpr float arrow_y = -1.2f;
}  // namespace

const engine::StepTable* kit_demo::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&kit_demo::drag_tomato>("drag_tomato"),
      engine::step<&kit_demo::tomato_in>("tomato_in"),
      engine::step<&kit_demo::well_done>("well_done"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void kit_demo::start() {
  set_button_enabled(engine(), "Arrow1", false);
  drag_tomato();
}

void kit_demo::drag_tomato() {
  make_draggable<kit_demo_drag>(engine(), "tomato");
}

void kit_demo::tomato_in() {
  place_arrow(engine(), "Arrow1", arrow_x, arrow_y, ArrowSpace::world, ArrowBob::left);
  // The step is set before the button is enabled, so a press cannot arrive without it.
  set_touch_down(engine(), "Arrow1", "well_done");
  set_button_enabled(engine(), "Arrow1", true);
}

void kit_demo::well_done() {
  set_button_enabled(engine(), "Arrow1", false);
  // Alpha only hides the sprite; disabling the button above is what ends its presses.
  set_alpha(engine(), "Arrow1", 0.0f);
  if (engine::SceneObject* label = engine().find_any("welldone")) label->set_active(true);
  play(engine(), "praise");
  play(engine(), "end_scene");
  engine().log().info("kit demo: well done");
}

}  // namespace game
