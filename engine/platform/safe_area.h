#pragma once
// The safe area the camera lays the game out in: the screen less what the device and the adverts
// keep. Both backends follow it before every frame and every picture they draw, so the game's view
// moves below the banner the moment one shows and back when it goes.

#include "engine/render/camera.h"

namespace engine {

class Engine;

/// Sets the camera's insets from what the advert network shows now and from the display's own
/// insets (`display`: cut-outs and system bars; none on a desktop window).
void follow_safe_area(Engine& engine, const ScreenInsets& display = {});

}  // namespace engine
