#pragma once
// The screen a player meets in a window when a scene cannot be loaded: what went wrong, in the
// loader's own words, and a button (or the back key) that leads back to the menu. It is made from
// nothing but text, so it shows whatever else of the game is broken.

#include <string>

#include "engine/scene/component.h"

namespace game {

class ErrorScreen : public engine::Component {
 public:
  std::string_view class_name() const override { return "ErrorScreen"; }
  const engine::StepTable* step_table() const override;
  void update() override;
  /// Opens the main menu.
  void menu();
};

/// The error screen's scene data, showing `message` (wrapped into lines that fit the screen).
std::string error_screen_text(const std::string& message);

/// `text` broken at spaces into lines of at most `width` characters (longer words stay whole).
std::string wrap_lines(const std::string& text, std::size_t width);

}  // namespace game
