#include "game/register.h"

namespace game {

void register_components(engine::ComponentRegistry& registry) {
  register_core(registry);
  register_kit(registry);
  register_menus(registry);
  register_ads(registry);
  register_scene1(registry);
}

}  // namespace game
