/*
 * Turns the state of the test ads into a list of coloured shapes and texts in screen pixels, with
 * y growing downwards, and answers the matching layout questions: the banner's height, the inset
 * it takes and whether a point hits the close button. All of it scales by unit(), and drawing and
 * hit test share ad_close_button, so they agree at any screen size. A fullscreen ad is drawn in
 * place of the banner. Shapes are added from back to front, so the order of the calls matters.
 */
#include "engine/platform/ad_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Color slate{0.15f, 0.20f, 0.22f, 1.0f};
constexpr Color night{0.11f, 0.15f, 0.19f, 1.0f};
constexpr Color card{0.15f, 0.22f, 0.27f, 1.0f};
constexpr Color card_edge{0.24f, 0.33f, 0.40f, 1.0f};
constexpr Color amber{1.0f, 0.76f, 0.03f, 1.0f};
constexpr Color mist{0.69f, 0.75f, 0.77f, 1.0f};
constexpr Color white{0.93f, 0.94f, 0.95f, 1.0f};
constexpr Color granted{0.51f, 0.78f, 0.52f, 1.0f};

/// Sizes are laid out for 1280 x 720 and scaled to fit the screen.
float unit(int width, int height) {
  // The smaller ratio wins, so the layout fits both ways: 1920 x 1080 gives 1.5, and 1280 x 1440
  // gives 1.
  return std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f);
}

// Collects shapes in call order. It holds the text measuring function by reference, so that
// function must outlive it.
class Layout {
 public:
  Layout(const TextWidth& text_width, float u) : text_width_(text_width), u_(u) {}

  void fill(float x, float y, float w, float h, Color c) {
    shapes_.push_back(
        AdShape{.kind = AdShape::Kind::rect, .color = c, .x = x, .y = y, .w = w, .h = h});
  }

  // The four strips lie inside the rectangle, so the frame adds nothing to its outer size. They
  // overlap at the corners, which does not show with an opaque colour.
  void frame(float x, float y, float w, float h, float thickness, Color c) {
    fill(x, y, w, thickness, c);
    fill(x, y + h - thickness, w, thickness, c);
    fill(x, y, thickness, h, c);
    fill(x + w - thickness, y, thickness, h, c);
  }

  void disc(Vec2 centre, float radius, Color c) {
    constexpr int segments = 48;
    AdShape s{.kind = AdShape::Kind::polygon, .color = c};
    for (int i = 0; i < segments; ++i) {
      // The points are 7.5 degrees apart and the last is at 352.5, so the first one is not
      // repeated.
      const float a = 6.2831853f * static_cast<float>(i) / segments;
      s.points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    shapes_.push_back(std::move(s));
  }

  /// A thick line from a to b (a quad).
  void bar(Vec2 a, Vec2 b, float thickness, Color c) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Without a length there is no direction, and the divisions below would be by zero.
    if (len <= 0.0f) return;
    // The normal of the line, half the thickness long. From (0, 0) to (10, 0) with thickness 4 it
    // is (0, 2), so the quad reaches from y = -2 to y = 2.
    const float nx = -dy / len * thickness * 0.5f;
    const float ny = dx / len * thickness * 0.5f;
    AdShape s;
    s.kind = AdShape::Kind::polygon;
    s.color = c;
    s.points = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    shapes_.push_back(std::move(s));
  }

  // The calls here pass a centre point with `align` 0 and a left edge with -1.
  void text(const std::string& t, float cap, Color c, Vec2 anchor, int align = 0) {
    shapes_.push_back(AdShape{.kind = AdShape::Kind::text,
                              .color = c,
                              .text = t,
                              .cap_px = cap,
                              .anchor = anchor,
                              .align = align});
  }

  /// The amber "Test Ad" badge with its left edge at x, centred on y. Returns its width.
  float badge(float x, float y) {
    const float cap = 16.0f * u_;
    const float height = 34.0f * u_;
    const float measured = text_width_ ? text_width_("Test Ad", cap) : 0.0f;
    // With no measuring function, or a measured width of zero, the text counts as 60 units. With
    // 12 units of padding on each side the badge is then 84 wide at scale 1.
    const float width = (measured > 0.0f ? measured : 60.0f * u_) + 24.0f * u_;
    fill(x, y - height * 0.5f, width, height, amber);
    text("Test Ad", cap, slate, {x + width * 0.5f, y});
    return width;
  }

  std::vector<AdShape> take() { return std::move(shapes_); }

 private:
  const TextWidth& text_width_;
  float u_;
  std::vector<AdShape> shapes_;
};

void lay_out_banner(Layout& l, const ads::AdDisplay& d, int w, int h, float u) {
  const float height = static_cast<float>(banner_height(w, h));
  l.fill(0, 0, static_cast<float>(w), height, slate);
  l.fill(0, height - 3.0f * u, static_cast<float>(w), 3.0f * u, amber);
  const float x = 18.0f * u;
  // Centred in the part above the amber strip: at scale 1 the banner is 84 high, the strip takes
  // the last 3, and y is 40.5.
  const float y = (height - 3.0f * u) * 0.5f;
  // The texts start after the badge's real width, so a wider font pushes them right instead of
  // running under them.
  const float bw = l.badge(x, y);
  l.text("Banner", 18.0f * u, white, {x + bw + 18.0f * u, y - 12.0f * u}, -1);
  l.text(d.banner_unit, 12.0f * u, mist, {x + bw + 18.0f * u, y + 14.0f * u}, -1);
}

void lay_out_close_button(Layout& l, const AdCloseButton& b) {
  // The larger disc goes first, leaving a rim 2 pixels wide around the white one.
  l.disc(b.centre, b.radius + 2.0f, card_edge);
  l.disc(b.centre, b.radius, white);
  const float arm = b.radius * 0.42f;
  // At least 2 pixels, so the cross stays visible on a small screen. At radius 26 the bars are 5.2
  // thick.
  const float thick = std::max(2.0f, b.radius * 0.2f);
  l.bar({b.centre.x - arm, b.centre.y - arm}, {b.centre.x + arm, b.centre.y + arm}, thick, slate);
  l.bar({b.centre.x - arm, b.centre.y + arm}, {b.centre.x + arm, b.centre.y - arm}, thick, slate);
}

void lay_out_fullscreen(Layout& l, const ads::AdDisplay& d, int w, int h, float u) {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  l.fill(0, 0, fw, fh, night);
  const bool rewarded = d.fullscreen == ads::AdDisplay::Fullscreen::rewarded;
  // Half of the 760 x 300 card is taken from the screen's centre; at 1280 x 720 its corner is at
  // (260, 210).
  const float px = fw * 0.5f - 380.0f * u;
  const float py = fh * 0.5f - 150.0f * u;
  l.fill(px, py, 760.0f * u, 300.0f * u, card);
  l.frame(px, py, 760.0f * u, 300.0f * u, std::max(1.0f, 2.0f * u), card_edge);
  l.badge(24.0f * u, 40.0f * u);

  const float cx = fw * 0.5f;
  const float cy = fh * 0.5f;
  const std::string title = rewarded ? "Test Ad \u2014 Rewarded" : "Test Ad \u2014 Interstitial";
  l.text(title, 36.0f * u, white, {cx, cy - 56.0f * u});
  l.text(d.fullscreen_unit, 14.0f * u, mist, {cx, cy - 8.0f * u});
  l.fill(cx - 300.0f * u, cy + 24.0f * u, 600.0f * u, std::max(1.0f, 2.0f * u), card_edge);
  if (!rewarded) {
    l.text("Close it to go back to the game", 16.0f * u, mist, {cx, cy + 72.0f * u});
  } else if (d.reward_granted) {
    l.text("Reward granted", 26.0f * u, granted, {cx, cy + 72.0f * u});
  } else {
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is up. The
    // lower bound keeps a negative remainder from being shown.
    const int seconds = std::max(0, static_cast<int>(std::ceil(d.rewarded_seconds_left)));
    l.text("Reward in " + std::to_string(seconds) + " s", 26.0f * u, amber, {cx, cy + 72.0f * u});
  }
  lay_out_close_button(l, ad_close_button(w, h));
}

}  // namespace

// Whole pixels, used both for drawing the banner and for the inset: 84 at 1280 x 720, 126 at 1920
// x 1080.
int banner_height(int width, int height) {
  return static_cast<int>(std::lround(84.0f * unit(width, height)));
}

ScreenInsets advert_insets(const ads::AdDisplay& display, int width, int height) {
  ScreenInsets insets;
  // Depends on the banner alone, so the inset stays the same while a fullscreen ad is up.
  if (display.banner_visible) insets.top = banner_height(width, height);
  return insets;
}

AdCloseButton ad_close_button(int width, int height) {
  const float u = unit(width, height);
  // 52 units in from the right and top edges: at 1280 x 720 the centre is (1228, 52) and the
  // radius 26.
  return {{static_cast<float>(width) - 52.0f * u, 52.0f * u}, 26.0f * u};
}

bool ad_close_hit(const ads::AdDisplay& display, Vec2 px, int width, int height) {
  if (display.fullscreen == ads::AdDisplay::Fullscreen::none) return false;
  const AdCloseButton b = ad_close_button(width, height);
  const float dx = px.x - b.centre.x;
  const float dy = px.y - b.centre.y;
  // A finger is wider than the drawn button: a little around it counts.
  const float reach = b.radius * 1.5f;
  // Squares are compared, which needs no root. At radius 26 the reach is 39 pixels, and its edge
  // counts as a hit.
  return dx * dx + dy * dy <= reach * reach;
}

std::vector<AdShape> ad_shapes(const ads::AdDisplay& display, int width, int height,
                               const TextWidth& text_width) {
  const float u = unit(width, height);
  Layout l(text_width, u);
  // With neither kind of ad showing, the list comes back empty.
  if (display.fullscreen != ads::AdDisplay::Fullscreen::none) {
    lay_out_fullscreen(l, display, width, height, u);
  } else if (display.banner_visible) {
    lay_out_banner(l, display, width, height, u);
  }
  return l.take();
}

}  // namespace engine
