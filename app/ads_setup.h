#pragma once
// Makes the advert network of a run from the --ads settings.

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
namespace ads {
class Sdk;
}
}  // namespace engine

namespace app {

/// Fills `out` with the simulated test network; returns a message for bad --ads settings.
std::optional<std::string> make_ads(const Options& options, engine::Engine& engine,
                                    std::unique_ptr<engine::ads::Sdk>& out);
/// Advances the network by one frame (its timers run on the game's real clock).
void ads_tick(engine::ads::Sdk& sdk, engine::Engine& engine);

}  // namespace app
