/*
 * Names the advert formats and lists the events of each, extending the base list with its own, so
 * one call can drop a target from them all.
 */
#include "engine/ads/ad_formats.h"

namespace engine::ads {

const char* format_name(AdFormat format) {
  switch (format) {
    case AdFormat::banner:
      return "banner";
    case AdFormat::interstitial:
      return "interstitial";
    case AdFormat::rewarded:
      return "rewarded";
  }
  // Reached only by a value that matches no case above.
  return "?";
}

void Ad::unsubscribe_all(const void* target) {
  // An event left out of events() keeps its handlers; a null target removes none.
  for (Event* e : events()) e->unsubscribe_all(target);
}

std::vector<Event*> BannerView::events() {
  auto list = Ad::events();
  list.push_back(&left_application);
  return list;
}

std::vector<Event*> InterstitialAd::events() {
  auto list = Ad::events();
  list.push_back(&left_application);
  return list;
}

std::vector<Event*> RewardedAd::events() {
  auto list = Ad::events();
  list.push_back(&failed_to_show);
  list.push_back(&earned_reward);
  return list;
}

}  // namespace engine::ads
