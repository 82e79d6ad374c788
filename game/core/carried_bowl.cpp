/*
 * Keeps a detached, persistent bowl through loading and scene 7 and destroys it on arrival
 * anywhere else.
 */
#include "game/core/carried_bowl.h"

#include "engine/scene/engine.h"
#include "game/core/scene_flow.h"

namespace game {

void CarriedBowl::on_scene_replaced() {
  const int scene = engine().scene_index();
  if (scene == build::loading || scene == build::scene7) return;
  engine().destroy_immediate(object());
}

void carry_bowl(engine::SceneObject& bowl) {
  bowl.set_parent(nullptr);
  bowl.engine().make_persistent(bowl);
  // A bowl carried again keeps its one guard.
  if (!bowl.get_component<CarriedBowl>()) bowl.add_component<CarriedBowl>();
}

}  // namespace game
