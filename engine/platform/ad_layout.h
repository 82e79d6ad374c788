#pragma once
// What the advert network shows, laid out on a w x h screen as plain shapes: a banner strip at the
// top, or a full-screen interstitial or rewarded advert with a round close button at the top right.
// Clearly marked as test adverts. Free of any device: each backend draws the shapes its own way.

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/sdk.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

struct AdCloseButton {
  Vec2 centre;  ///< screen pixels
  float radius = 0.0f;
};

/// One shape of the overlay, in screen pixels, drawn in list order.
struct AdShape {
  enum class Kind { rect, polygon, text };
  Kind kind = Kind::rect;
  Color color;
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  ///< rect
  std::vector<Vec2> points;                      ///< polygon: a convex outline
  std::string text;                              ///< text: unrotated, capitals centred on
  float cap_px = 0.0f;                           ///< anchor.y, its left edge, middle or right
  Vec2 anchor;                                   ///< edge (align -1, 0, 1) at anchor.x
  int align = 0;
};

/// The width in pixels of `text` drawn with capitals `cap_px` high.
using TextWidth = std::function<float(const std::string& text, float cap_px)>;

/// The banner strip's height in pixels on a w x h screen.
int banner_height(int width, int height);
/// What the adverts keep of the screen: the banner's strip at the top while a banner shows (also
/// behind a full-screen advert, so the game does not jump when one opens or closes).
ScreenInsets advert_insets(const ads::AdDisplay& display, int width, int height);
/// Where the close button of a full-screen advert is on a w x h screen.
AdCloseButton ad_close_button(int width, int height);
/// Whether a press at `px` (screen pixels) is on the close button of the full-screen advert shown.
bool ad_close_hit(const ads::AdDisplay& display, Vec2 px, int width, int height);
/// The shapes of the adverts shown (none when none is).
std::vector<AdShape> ad_shapes(const ads::AdDisplay& display, int width, int height,
                               const TextWidth& text_width);

}  // namespace engine
