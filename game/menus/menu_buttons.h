#pragma once
// The main menu's buttons as the menu, the exit dialog and the privacy panel move them.

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace game::menu_layout {

/// Where the menu's spring-in leaves "play" and "rate": the menu's resting layout.
inline constexpr engine::Vec2 play_rest{1.37f, -1.98f};
inline constexpr engine::Vec2 rate_rest{6.01f, -3.53f};
/// Far off-screen, where the exit dialog and the privacy view send the buttons.
inline constexpr engine::Vec2 away{10.0f, -10.0f};

/// Puts the named button at `where` (world x, y) on the next frame; a missing button is skipped.
void place_button(engine::Engine& engine, std::string_view name, engine::Vec2 where);

}  // namespace game::menu_layout
