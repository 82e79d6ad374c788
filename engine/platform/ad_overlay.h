#pragma once
// Draws the advert overlay (engine/platform/ad_layout.h) with an SDL renderer.

#include "engine/platform/ad_layout.h"

struct SDL_Renderer;

namespace engine {

class TextCache;

/// Draws the adverts shown (nothing when none is).
void draw_ads(SDL_Renderer* renderer, TextCache& text, const ads::AdDisplay& display, int width,
              int height);

}  // namespace engine
