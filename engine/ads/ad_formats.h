#pragma once
// The advert objects an SDK makes: a banner, an interstitial and a rewarded advert. Each belongs to
// one advert unit, loads with a request, and tells what happens through its events, which the SDK
// raises on the game thread from its tick. The SDK hands them out as shared pointers; an object the
// SDK has gone away from stays safe to call (it does nothing) and raises nothing more.

#include <string>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_request.h"

namespace engine::ads {

enum class AdFormat { banner, interstitial, rewarded };

/// The format's name as logs write it: "banner", "interstitial", "rewarded".
const char* format_name(AdFormat format);

class Ad {
 public:
  Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  virtual ~Ad() = default;

  virtual AdFormat format() const = 0;
  virtual const std::string& unit_id() const = 0;
  /// Asks for an advert; `loaded` or `failed_to_load` follows. A new load replaces one in flight.
  virtual void load(const AdRequest& request) = 0;
  /// True once an advert has arrived and until it is shown (a full-screen advert shows once).
  virtual bool is_loaded() const = 0;
  /// Shows the advert: a banner appears; a full-screen advert opens if one is loaded.
  virtual void show() = 0;
  /// Ends the object: it leaves the screen, its pending answers are dropped, it raises nothing
  /// more.
  virtual void destroy() = 0;

  Event loaded;          ///< an advert arrived
  Event failed_to_load;  ///< no advert came; EventArgs::message says why
  Event opening;         ///< the advert is now on screen (full screen: the game is paused)
  Event closed;          ///< the player (or the test viewer) closed it

  /// Removes all of `target`'s handlers from every event of this object.
  void unsubscribe_all(const void* target);

 protected:
  /// Every event of the object, for unsubscribe_all.
  virtual std::vector<Event*> events() { return {&loaded, &failed_to_load, &opening, &closed}; }
};

enum class BannerSize {
  smart_full_width
};  ///< as wide as the screen, as tall as the network likes
enum class BannerPosition { top, bottom };

class BannerView : public Ad {
 public:
  AdFormat format() const override { return AdFormat::banner; }
  /// Takes the banner off the screen; show() puts it back. It stays loaded meanwhile.
  virtual void hide() = 0;
  virtual BannerSize size() const = 0;
  virtual BannerPosition position() const = 0;

  Event left_application;  ///< a tap on the banner opened another app

 protected:
  std::vector<Event*> events() override;
};

class InterstitialAd : public Ad {
 public:
  AdFormat format() const override { return AdFormat::interstitial; }

  Event left_application;  ///< a tap on the advert opened another app

 protected:
  std::vector<Event*> events() override;
};

class RewardedAd : public Ad {
 public:
  AdFormat format() const override { return AdFormat::rewarded; }

  Event failed_to_show;  ///< show() could not open it; EventArgs::message says why
  Event earned_reward;   ///< watched long enough: EventArgs::reward_type and reward_amount say what

 protected:
  std::vector<Event*> events() override;
};

}  // namespace engine::ads
