#pragma once
// What every scene script's steps are made of, beside the attention cues: a tween on an object
// found by name, a fade by a fixed amount, making an item draggable, and finding the object a
// scene's completions are called on. Missing objects are faults of the scene data and are skipped.
// The moves the scenes share are in moves.h, the end of a scene in scene_end.h, what the two stove
// scenes share in stove.h.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"

namespace game {

using TweenFn = void (*)(engine::SceneObject&, engine::TweenRequest);

/// Where a scene sends what it is done with: world x to the right, far enough that the whole
/// picture (up to 2.4 units wide, turned or not) is beyond the widest view (x 8.4) with room to
/// spare.
constexpr float done_x = 9.8f;

/// Issues a tween (`engine::tween::move`, `rotate`, `scale` or `punch_position`) on the named
/// object; a missing object is skipped.
void tween_on(engine::Engine& engine, std::string_view name, TweenFn kind,
              engine::TweenRequest request);

/// The request with its completion: the step `then` on the script's object (`script_object`).
engine::TweenRequest then_call(const engine::Component& script, std::string_view then,
                               engine::TweenRequest request);

/// Changes an object's alpha by `delta`, reading the current alpha back first (not clamped).
void fade(engine::Engine& engine, std::string_view name, float delta);

/// The object a scene script's completions are called on: the one named after the script's class,
/// or the script's own object when there is none of that name.
engine::ObjectHandle script_object(const engine::Component& script);

/// The scene script `Script` on the object named after its class, as drag controllers find it.
template <class Script>
Script* find_script(engine::Engine& engine, std::string_view name) {
  engine::SceneObject* o = engine.find(name);
  return o ? o->get_component<Script>() : nullptr;
}

/// Makes an item draggable: the scene's drag controller and the pulse that invites a touch.
template <class Controller>
void make_draggable(engine::Engine& engine, std::string_view name) {
  engine::SceneObject* item = engine.find(name);
  if (!item) return;
  item->add_component<Controller>();
  item->add_component<ScaleBtnEffect>();
}

}  // namespace game
