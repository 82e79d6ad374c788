#pragma once
// The moves the scenes' steps make again and again, each with the timing and ease every scene
// gives it: things bouncing in and away, a container tipping over, a piece settling level into
// its place, the progress marker stepping along the bar. Each move that ends a step calls the next
// step on the scene script's object (`script_object`). Missing objects are skipped.

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// How things come in and go away: to world `to` in 0.5 s after `delay`, bouncing at both ends
/// unless `ease` says otherwise, then `then` on the script.
void bounce_to(const engine::Component& script, std::string_view name, engine::Vec2 to,
               std::string_view then, float delay = 0.0f,
               engine::Ease ease = engine::Ease::easeInOutBounce);
/// The same to a place in the object's parent's space.
void bounce_to_local(const engine::Component& script, std::string_view name, engine::Vec2 to,
                     std::string_view then, float delay = 0.0f,
                     engine::Ease ease = engine::Ease::easeInOutBounce);

/// A container dropped where it belongs tips its content out: to local angle `z` after 0.1 s, in
/// 0.5 s, bouncing to a stop, then `then` on the script.
void tip_over(const engine::Component& script, std::string_view name, float z,
              std::string_view then);

/// What a tipped container hands over falls to its place (local) after 0.1 s, in 0.5 s, bouncing
/// to a stop, then `then` on the script; on the way down it turns level again (1 s).
void settle_into(const engine::Component& script, std::string_view name, engine::Vec2 to,
                 std::string_view then);

/// A finished task moves the progress marker along the bar to world x (0.5 s, bouncing to a stop).
void progress_to(engine::Engine& engine, std::string_view marker, float x);
/// The same, with the progress chime "audio2".
void progress_chime(engine::Engine& engine, std::string_view marker, float x);

}  // namespace game
