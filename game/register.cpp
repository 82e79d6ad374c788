/*
 * Registers every component group through one call, so a new group needs its own line here before
 * scene data can use it.
 */
#include "game/register.h"

namespace game {

void register_components(engine::ComponentRegistry& registry) {
  register_core(registry);
  register_kit(registry);
  register_menus(registry);
  register_ads(registry);
  register_scene1(registry);
  register_scene2(registry);
  register_scene3(registry);
  register_scene4(registry);
  register_scene5(registry);
  register_scene6(registry);
  register_scene7(registry);
}

}  // namespace game
