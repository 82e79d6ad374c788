#pragma once
// The consent and privacy panel on the main menu. On the first launch it asks whether adverts may
// be personalised and initialises the advert service only once the player has chosen; later
// launches find the stored choice and initialise at once. The privacy button opens the same panel
// again (the menu's buttons step aside) and its close button puts them back.
//
// The choice is the player's alone: only "Accept" and "Decline" store it. Opening or closing the
// privacy view stores nothing, so without a choice the adverts stay non-personalised.
//
// "Accept" and "Decline" neither hide the panel nor move a button; scene data wires them to
// `ClosePanel` as well, which hides the panel and brings the menu's buttons back only if the
// privacy view had sent them away (on the first launch they are still springing in and are left to
// it).

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

/// The preference that holds the player's advert choice: 1 personalised, 0 not, absent: not asked.
inline constexpr const char* consent_key = "ConsentSet";

class ConcentAndPolicy : public engine::Component {
 public:
  std::string_view class_name() const override { return "ConcentAndPolicy"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;
  void start() override;

  /// The panel with its texts and buttons; shown and hidden by activating it.
  engine::ObjectRef privacyPanel;

  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();
  void ClosePanel();

 private:
  void buttons_back();
  void store_choice(int value);
  void show_panel(bool shown);

  bool buttons_away_ = false;  ///< the privacy view sent the menu's buttons away
};

}  // namespace game
