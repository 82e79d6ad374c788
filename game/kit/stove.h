#pragma once
// What the two stove scenes (the boiling of scene 1, the butter and meat of scene 3) share: the
// same stove, pot and knob at the same places. The pot is dragged onto the stove and lands on the
// burner; the plate and the spoon are dragged over the pot, and the plate's two pieces drop into
// it; the knob arrows point at the knob.

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/kit/drag.h"

namespace game::stove {

/// Where the stove stands, where the pot waits on the counter to be dragged (world) and where a
/// knob arrow points at the knob from (local).
inline constexpr engine::Vec2 stove_place{-2.27f, -1.47f};
inline constexpr engine::Vec2 pot_waits{2.53f, -1.5f};
inline constexpr engine::Vec2 knob_arrow{-1.32f, -2.28f};

/// The pot must be over the stove; what goes into the pot over the pot, from a little higher up
/// and further right.
inline constexpr DropZone over_stove{
    .left = -3.83f, .lower = -1.77f, .right = -0.47f, .upper = 0.38f};
inline constexpr DropZone over_pot{.left = -3.83f, .lower = -1.77f, .right = 0.1f, .upper = 1.08f};

/// The drag table's rows of the items both scenes have: the press raises the item (and what must
/// stay in front of it or on it) and shows the hint over the burner or the pot.
DragItem pot_row(DropAction drop);
DragItem plate_row(DropAction drop);
DragItem spoon_row(DropAction drop, bool drop_stops_tweens = true);

/// The pot dropped on the stove: the thud, the hint gone; set just above the burner, the pot
/// bounces down onto it (1 s).
void pot_lands(engine::Engine& engine, engine::SceneObject& pot);
/// The plate dropped over the pot: drawn under its two pieces, which stay over the pot's back
/// wall; the thud, the hint gone.
void plate_lands(engine::Engine& engine);

/// A piece (the pot's child by now) drops to its place in the pot after 0.1 s, in 0.5 s, bouncing
/// at both ends; with `then`, that step follows on the script.
void piece_into_pot(engine::Engine& engine, std::string_view piece, engine::Vec2 to);
void piece_into_pot(const engine::Component& script, std::string_view piece, engine::Vec2 to,
                    std::string_view then);

/// The plate's two pieces ("pc1", "pc2", the pot's children by now) drop to their places in the
/// pot, the second one, later and slower, calling `then` on the script.
void pieces_into_pot(const engine::Component& script, std::string_view then);

}  // namespace game::stove
