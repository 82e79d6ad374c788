#include "game/core/loading.h"

#include "engine/core/platform_services.h"
#include "engine/data/settings.h"
#include "engine/scene/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/core/game_manager.h"
#include "game/core/scene_flow.h"

namespace game {

namespace {

bool advert_visit(std::int32_t visit) {
  return visit % 3 == 0;
}

}  // namespace

void LoadingFill::read_settings(engine::Settings& s) {
  s.read("loadingBarImage", loadingBarImage);
  s.read("TargetAmount", TargetAmount);
  s.read("Speed", Speed);
}

bool LoadingFill::fill_step() {
  if (CurrentAmount >= TargetAmount) return false;
  CurrentAmount += Speed * engine().clock().delta();
  if (auto* bar = loadingBarImage.get(engine()); bar && bar->sprite()) {
    bar->sprite()->fill = fill_amount();
  }
  return true;
}

void Loading::start() {
  CurrentAmount = 0.0f;
  once = false;
}

void Loading::update() {
  fill_step();
  if (fill_amount() > loading_advert_fill && !once) {
    once = true;
    engine().log().info("Show Ad");
  }
}

void LoadingBar::read_settings(engine::Settings& s) {
  LoadingFill::read_settings(s);
  s.read_picture("load", load);
  s.read_picture("loadAd", loadAd);
  s.read("loadingtext", loadingtext);
}

void LoadingBar::start() {
  GameManager& game = GameManager::instance();
  game.adCheck += 1;
  CurrentAmount = 0.0f;
  once = false;
  // The advert picture only when an advert is due and the device is on a local network; the
  // advert itself is asked for on every third visit, whatever the network.
  const bool on_local_network =
      engine().platform().network() == engine::NetworkReachability::local_area;
  const bool announce_advert = on_local_network && advert_visit(game.adCheck);
  if (auto* picture = loadingtext.get(engine()); picture && picture->sprite()) {
    picture->sprite()->show(announce_advert ? loadAd : load);
  }
  chek = false;
}

void LoadingBar::update() {
  if (chek) return;
  if (!fill_step()) {
    // Asked for once: the scene changes at the end of this frame, and until then the bar is still.
    chek = true;
    engine().load_scene(GameManager::instance().sceneNumber);
  }
  if (fill_amount() > loading_advert_fill && !once) {
    once = true;
    if (advert_visit(GameManager::instance().adCheck) && MobAdsNetwork::instance) {
      MobAdsNetwork::instance->ShowInterstitial();
    }
  }
}

}  // namespace game
