#pragma once
// The built-in player: looks at what the scene offers, as a player's eye would, and does it.

namespace app {

class Session;

/// Plays until the finale of the last scene (headless: then exits 0). Returns the exit code.
int run_autoplay(Session& session);

}  // namespace app
