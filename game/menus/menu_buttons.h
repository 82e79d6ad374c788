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
/// Where "pp" rests from the start, and where the privacy view puts it back.
inline constexpr engine::Vec2 pp_rest{-5.05f, -3.63f};
/// Where the exit dialog's "No" and "Rate" put the buttons back: a little off the spring-in places.
inline constexpr engine::Vec2 play_after_dialog{3.32f, -2.48f};
inline constexpr engine::Vec2 rate_after_dialog{6.01f, -2.98f};
inline constexpr engine::Vec2 pp_after_dialog{-1.25f, -3.89f};
/// Far off-screen, where the exit dialog and the privacy view send the buttons.
inline constexpr engine::Vec2 away{10.0f, -10.0f};
/// Where the exit dialog waits while closed: to the side, its whole blocker beyond the widest view.
inline constexpr engine::Vec3 dialog_away{20.0f, 0.0f, 0.0f};

/// Puts the named button at `where` (world x, y) on the next frame; a missing button is skipped.
void place_button(engine::Engine& engine, std::string_view name, engine::Vec2 where);

}  // namespace game::menu_layout
