#include "game/scenes/scene5/s5_drag.h"

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene5/scene5.h"

namespace game {

using engine::SceneObject;

namespace {

scene5* script(engine::Engine& e) {
  return find_script<scene5>(e, "scene5");
}

/// What every drop does to the item first: it is drawn inside the bowl, behind its front.
void settle(SceneObject& item) {
  if (engine::Sprite* s = item.sprite()) s->drawOrder = 12;
}

void egg_dropped(SceneDragController& controller, SceneObject& egg) {
  engine::Engine& e = controller.engine();
  settle(egg);
  set_alpha(e, "Arrow", 0.0f);
  // Over the bowl's rim, wherever in the zone it was let go.
  egg.set_local_position({-3.94f, 1.18f, 0.0f});
  if (scene5* s = script(e)) s->break_in(egg.name());
}

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  settle(plate);
  set_draw_order(e, "cake", 13);
  drop_landed(e);
  plate.set_local_position({1.25f, 0.8f, 0.0f});
  if (scene5* s = script(e)) s->drop_in();
}

void mixer_dropped(SceneDragController& controller, SceneObject& mixer) {
  engine::Engine& e = controller.engine();
  settle(mixer);
  drop_landed(e);
  // Standing in the bowl, its beaters down in it.
  mixer.set_local_position({-0.48f, 0.19f, 0.0f});
  if (scene5* s = script(e)) s->drop_in_mixer();
}

/// Over the bowl, the same for every item.
constexpr DropZone over_bowl{.left = -2.41f, .lower = -0.94f, .right = 1.41f, .upper = 1.4f};
/// Where the hint points while an item is held: into the bowl.
constexpr engine::Vec2 into_bowl{-0.47f, 0.09f};

}  // namespace

std::span<const DragItem> s5_drag::items() const {
  static const DragItem table[] = {
      {.match = "pick_eggs",
       .by_tag = true,
       .press_arrow = into_bowl,
       .zone = over_bowl,
       .drop = &egg_dropped},
      {.match = "cake_plate",
       .press_draw_orders = {{"cake", 21}},
       .press_arrow = into_bowl,
       .zone = over_bowl,
       .drop = &plate_dropped},
      {.match = "mixer", .press_arrow = into_bowl, .zone = over_bowl, .drop = &mixer_dropped},
  };
  return table;
}

void s5_drag::after_press(const DragItem&, SceneObject& item) {
  // Whatever is held draws over everything on the counter (the eggs are told apart by their tag,
  // so the item itself is set here rather than by name in the table).
  if (engine::Sprite* s = item.sprite()) s->drawOrder = 20;
}

}  // namespace game
