#pragma once
// The built-in player: looks at what the scene offers, as a player's eye would, and does it.

namespace app {

class Session;

/// Plays until the finale of the last scene (headless: then exits 0), or, with `last_scene` set,
/// until that build index is completed. Returns the exit code.
int run_autoplay(Session& session, int last_scene = -1);

}  // namespace app
