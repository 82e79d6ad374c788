#pragma once
// How a cooking scene ends: "next" slides in to its place at the lower right and the scene's
// fanfare plays; when "next" has arrived, `show_ad` is called on the scene script, where each scene
// plays its own praise.

#include "engine/scene/component.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// Slides "next" to world (3.5, -1.3) after 0.2 s, in 0.5 s, bouncing at both ends, then
/// `show_ad` on the script; plays the fanfare.
void slide_next_in(const engine::Component& script);

/// The fanfare of a finished scene: the chime "audio1" and the confetti "end_scene".
void end_fanfare(engine::Engine& engine);

}  // namespace game
