#pragma once
// Makes the advert network of a run from the --ads settings, and advances it once a frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"
#include "engine/ads/simulated_network.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

/// Reads "KEY=VALUE[,KEY=VALUE...]" into `out` (keys not given keep their value). Keys: init, load,
/// close (seconds, at least 0), fill, showfail (shares, 0 to 1), reward (0 or 1), message (the text
/// of a failed load), viewer (0 or 1: whether the simulated viewer closes full-screen adverts).
/// Returns the problem with the first bad item.
std::optional<std::string> parse_ads_settings(std::string_view text,
                                              engine::ads::SimulatedNetworkSettings& out);

/// Fills `out` with the simulated test network; returns a message for bad --ads settings. The
/// network logs to `engine`'s log; its simulated viewer closes full-screen adverts when nobody
/// plays by hand (headless, a script or autoplay).
std::optional<std::string> make_ads(const Options& options, engine::Engine& engine,
                                    std::unique_ptr<engine::ads::Sdk>& out);
/// Advances the network by one frame of real time and delivers its events, then pauses the game
/// while a full-screen advert is on screen and resumes it when the advert has gone. Called after
/// the engine's frame, also while the engine is paused.
void ads_tick(engine::ads::Sdk& sdk, engine::Engine& engine);

}  // namespace app
