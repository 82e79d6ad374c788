#pragma once
// What the advert network shows, drawn over the game: a banner strip at the top, or a full-screen
// interstitial or rewarded advert with a round close button at the top right. Plain rectangles and
// text, clearly marked as test adverts.

#include "engine/ads/sdk.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

struct SDL_Renderer;

namespace engine {

class TextCache;

struct AdCloseButton {
  Vec2 centre;  ///< screen pixels
  float radius = 0.0f;
};

/// The banner strip's height in pixels on a w x h screen.
int banner_height(int width, int height);
/// What the adverts keep of the screen: the banner's strip at the top while a banner shows (also
/// behind a full-screen advert, so the game does not jump when one opens or closes).
ScreenInsets advert_insets(const ads::AdDisplay& display, int width, int height);
/// Where the close button of a full-screen advert is on a w x h screen.
AdCloseButton ad_close_button(int width, int height);
/// Whether a press at `px` (screen pixels) is on the close button of the full-screen advert shown.
bool ad_close_hit(const ads::AdDisplay& display, Vec2 px, int width, int height);
/// Draws the adverts shown (nothing when none is).
void draw_ads(SDL_Renderer* renderer, TextCache& text, const ads::AdDisplay& display, int width,
              int height);

}  // namespace engine
