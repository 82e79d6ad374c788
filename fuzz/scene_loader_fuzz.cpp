// Scene data as the loader meets it: any text, read against the game's own pictures, sounds and
// components; what it accepts is made the running scene and plays a few frames.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/core/game_manager.h"
#include "game/register.h"

namespace {

const engine::ComponentRegistry& registry() {
  static const engine::ComponentRegistry made = [] {
    engine::ComponentRegistry r;
    game::register_components(r);
    return r;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::AssetPaths assets{CASSEROLE_ASSETS_DIR};
  engine::SceneData scene;
  if (engine::parse_scene_text(text, "fuzz.json", assets.sprites(), registry(), scene,
                               assets.sounds())) {
    return 0;
  }
  game::GameManager::reset_for_new_run();
  engine::Engine engine(assets, registry());
  engine.instantiate(std::move(scene));
  for (int frame = 0; frame < 3; ++frame) engine.run_frame(1.0 / 60.0);
  return 0;
}
