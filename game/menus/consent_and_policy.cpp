/*
 * Gates advert initialisation on a stored answer and drives the panel that asks for it. `start`
 * either initialises at once or shows the panel, after which `Accept` or `Decline` stores the
 * answer and initialises. The remaining steps only place the menu buttons and switch the panel,
 * with `buttons_away_` telling `ClosePanel` whether `ShowPrivacy` left buttons to bring back.
 */
#include "game/menus/consent_and_policy.h"

#include "engine/data/settings.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/menus/menu_buttons.h"

namespace game {

namespace {
void initialize_ads() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::read_settings(engine::Settings& s) {
  s.read("privacyPanel", privacyPanel);
}

const engine::StepTable* ConcentAndPolicy::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&ConcentAndPolicy::Accept>("Accept"),
      engine::step<&ConcentAndPolicy::Decline>("Decline"),
      engine::step<&ConcentAndPolicy::ShowPrivacy>("ShowPrivacy"),
      engine::step<&ConcentAndPolicy::PrivacyOkay>("PrivacyOkay"),
      engine::step<&ConcentAndPolicy::ClosePanel>("ClosePanel"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void ConcentAndPolicy::start() {
  const engine::PreferenceStore* prefs = engine().prefs();
  // Only the key's presence counts: a stored 0 skips the question just as a 1 does. Without a
  // preference store the panel is shown at every start.
  if (prefs && prefs->has(consent_key)) {
    engine().log().info("hsdlr");
    initialize_ads();
    show_panel(false);
  } else {
    // Not asked yet: no advert is initialised before the player answers.
    show_panel(true);
  }
}

void ConcentAndPolicy::Accept() {
  store_choice(1);
  initialize_ads();
}

void ConcentAndPolicy::Decline() {
  store_choice(0);
  initialize_ads();
}

void ConcentAndPolicy::ShowPrivacy() {
  // Opening the view is no answer: the stored choice, or its absence, stays as it is.
  for (const char* name : {"play", "rate", "pp"}) {
    menu_layout::place_button(engine(), name, menu_layout::away);
  }
  buttons_away_ = true;
  show_panel(true);
}

void ConcentAndPolicy::PrivacyOkay() {
  // Unconditional, unlike in `ClosePanel`: the buttons are sent to their resting places even if
  // `ShowPrivacy` had not moved them.
  buttons_back();
  show_panel(false);
}

void ConcentAndPolicy::ClosePanel() {
  if (buttons_away_) buttons_back();
  show_panel(false);
}

void ConcentAndPolicy::buttons_back() {
  menu_layout::place_button(engine(), "play", menu_layout::play_rest);
  menu_layout::place_button(engine(), "rate", menu_layout::rate_rest);
  menu_layout::place_button(engine(), "pp", menu_layout::pp_rest);
  buttons_away_ = false;
}

void ConcentAndPolicy::store_choice(int value) {
  // Without a preference store the answer is dropped, and the caller still goes on to initialise
  // the adverts.
  if (engine::PreferenceStore* prefs = engine().prefs()) prefs->set(consent_key, value);
}

void ConcentAndPolicy::show_panel(bool shown) {
  if (auto* panel = privacyPanel.get(engine())) panel->set_active(shown);
}

}  // namespace game
