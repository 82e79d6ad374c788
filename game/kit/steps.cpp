#include "game/kit/steps.h"

namespace game {

void tween_on(engine::Engine& engine, std::string_view name, TweenFn kind,
              engine::TweenRequest request) {
  if (engine::SceneObject* o = engine.find(name)) kind(*o, std::move(request));
}

void fade(engine::Engine& engine, std::string_view name, float delta) {
  set_alpha(engine, name, get_alpha(engine, name) + delta);
}

engine::ObjectHandle script_object(const engine::Component& script) {
  const engine::SceneObject* o = script.engine().find(script.class_name());
  return o ? o->handle() : script.object().handle();
}

}  // namespace game
