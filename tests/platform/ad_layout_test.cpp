// The advert overlay as shapes, which the desktop and the web backends both draw.
#include "engine/platform/ad_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::AdShape;
using engine::ads::AdDisplay;

const engine::TextWidth ten_px_a_letter = [](const std::string& text, float) {
  return 10.0f * static_cast<float>(text.size());
};

}  // namespace

TEST(AdLayout, NothingShownDrawsNothing) {
  EXPECT_TRUE(engine::ad_shapes(AdDisplay{}, 1280, 720, ten_px_a_letter).empty());
}

TEST(AdLayout, TheBannerStaysInItsStripAndItsBadgeFitsItsText) {
  AdDisplay banner;
  banner.banner_visible = true;
  banner.banner_unit = "test/banner";
  // Three different aspect ratios, so both the width and the height get to limit the scale below.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1688, 780}, std::pair{2520, 1080}}) {
    const auto shapes = engine::ad_shapes(banner, w, h, ten_px_a_letter);
    ASSERT_FALSE(shapes.empty());
    // The first shape is the strip's background, and its height bounds all the rectangles and text
    // anchors that follow.
    const float strip = shapes.front().h;
    EXPECT_EQ(shapes.front().w, static_cast<float>(w));
    for (const AdShape& s : shapes) {
      if (s.kind == AdShape::Kind::rect) {
        EXPECT_LE(s.y + s.h, strip + 0.01f) << w;
      } else if (s.kind == AdShape::Kind::text) {
        EXPECT_LT(s.anchor.y, strip) << s.text;
      }
    }
    // The smaller ratio wins. At 1688 x 780 that is 780 / 720 = 1.083, so the badge is 70 + 26 =
    // 96 px wide; the text part is not scaled because the measurer ignores size.
    const float u = std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f);
    // The badge is the amber rect behind "Test Ad": the text's width and 12 px each side.
    const auto badge = std::find_if(shapes.begin(), shapes.end(), [](const AdShape& s) {
      return s.kind == AdShape::Kind::rect && s.color.b < 0.1f && s.w < 200.0f;
    });
    ASSERT_NE(badge, shapes.end());
    EXPECT_NEAR(badge->w, 70.0f + 24.0f * u, 0.01f);
  }
}

TEST(AdLayout, AFullScreenAdvertCoversTheScreenAndDrawsItsCloseButtonWhereItIsHit) {
  AdDisplay shown;
  shown.fullscreen = AdDisplay::Fullscreen::interstitial;
  const auto shapes = engine::ad_shapes(shown, 1688, 780, ten_px_a_letter);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes.front().kind, AdShape::Kind::rect);
  EXPECT_EQ(shapes.front().w, 1688.0f);
  EXPECT_EQ(shapes.front().h, 780.0f);
  const engine::AdCloseButton close = engine::ad_close_button(1688, 780);
  int discs = 0;
  for (const AdShape& s : shapes) {
    // Only polygons with eight or more points count as discs; simpler ones are passed over.
    if (s.kind != AdShape::Kind::polygon || s.points.size() < 8) continue;
    engine::Vec2 mean{};
    // For points spread evenly round a circle the mean is the centre, so this finds where a disc
    // is drawn without knowing its radius.
    for (const auto p : s.points) mean = {mean.x + p.x, mean.y + p.y};
    const float n = static_cast<float>(s.points.size());
    EXPECT_NEAR(mean.x / n, close.centre.x, 0.5f);
    EXPECT_NEAR(mean.y / n, close.centre.y, 0.5f);
    ++discs;
  }
  EXPECT_EQ(discs, 2);  // the rim and the face
  EXPECT_TRUE(engine::ad_close_hit(shown, close.centre, 1688, 780));
}
