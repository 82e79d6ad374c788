#pragma once
// The built-in player: looks at what the scene offers, as a player's eye would, and does it.

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace app {

class Session;

/// One thing the player does, at the moment it does it: a tap on a button, the press that starts a
/// drag, or the place the drag drops the item at (world units).
struct AutoplayAction {
  enum class Kind { tap, drag_start, drop };
  Kind kind = Kind::tap;
  std::string object;
  engine::Vec3 world;
};
using AutoplayWatcher = std::function<void(const AutoplayAction&)>;

/// Plays until the finale of the last scene (headless: then exits 0), or, with `last_scene` set,
/// until that build index is completed. Returns the exit code. `watcher`, when set, hears of every
/// action before it is done.
int run_autoplay(Session& session, int last_scene = -1, AutoplayWatcher watcher = {});

}  // namespace app
