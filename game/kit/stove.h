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

/// Where a knob arrow points at the knob from (local).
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

/// The pot dropped on the stove: set just above the burner, it bounces down onto it (1 s).
void pot_lands(engine::SceneObject& pot);

/// The plate's two pieces ("pc1", "pc2", the pot's children by now) drop to their places in the
/// pot, the second one calling `then` on the script.
void pieces_into_pot(const engine::Component& script, std::string_view then);

}  // namespace game::stove
