#include "app/ads_setup.h"

#include "engine/ads/sdk.h"

namespace app {

// The simulated advert network arrives with the advert service; until then a run has none.
std::optional<std::string> make_ads(const Options&, engine::Engine&,
                                    std::unique_ptr<engine::ads::Sdk>& out) {
  out.reset();
  return std::nullopt;
}

void ads_tick(engine::ads::Sdk&, engine::Engine&) {}

}  // namespace app
