/*
 * Ties three advert component types to the text names they are registered under, so the strings
 * matter as much as the types.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/ads/ads_calling_script.h"
#include "game/ads/mob_ads_network.h"

namespace game {

void register_ads(engine::ComponentRegistry& registry) {
  registry.add<MobAdsNetwork>("MobAdsNetwork");
  registry.add<AdsCallingScript>("AdsCallingScript");
  registry.add<AdsPlaceholder>("AdsPlaceholder");
}

}  // namespace game
