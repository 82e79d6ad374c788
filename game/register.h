#pragma once
// Makes the game's component classes known to scene data by their names.

namespace engine {
class ComponentRegistry;
}

namespace game {

void register_components(engine::ComponentRegistry& registry);

// One per part of the game, each in its own folder's register.cpp.
void register_core(engine::ComponentRegistry& registry);
void register_kit(engine::ComponentRegistry& registry);
void register_menus(engine::ComponentRegistry& registry);
void register_ads(engine::ComponentRegistry& registry);
void register_scene1(engine::ComponentRegistry& registry);
void register_scene2(engine::ComponentRegistry& registry);
void register_scene3(engine::ComponentRegistry& registry);
void register_scene4(engine::ComponentRegistry& registry);
void register_scene5(engine::ComponentRegistry& registry);
void register_scene6(engine::ComponentRegistry& registry);
void register_scene7(engine::ComponentRegistry& registry);

}  // namespace game
