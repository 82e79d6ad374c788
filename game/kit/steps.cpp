/*
 * Helpers for starting tweens on named objects and chaining them to a script's next step.
 */
#include "game/kit/steps.h"

#include <string>

namespace game {

void tween_on(engine::Engine& engine, std::string_view name, TweenFn kind,
              engine::TweenRequest request) {
  // Without the object the request is dropped, and its completion call with it.
  if (engine::SceneObject* o = engine.find(name)) kind(*o, std::move(request));
}

engine::TweenRequest then_call(const engine::Component& script, std::string_view then,
                               engine::TweenRequest request) {
  request.onComplete = std::string(then);
  request.onCompleteTarget = script_object(script);
  return request;
}

void fade(engine::Engine& engine, std::string_view name, float delta) {
  // Relative: alpha 1 with delta -0.25 asks for 0.75.
  set_alpha(engine, name, get_alpha(engine, name) + delta);
}

engine::ObjectHandle script_object(const engine::Component& script) {
  // An object named after the script's class comes before the script's own object.
  const engine::SceneObject* o = script.engine().find(script.class_name());
  return o ? o->handle() : script.object().handle();
}

}  // namespace game
