#include "engine/platform/safe_area.h"

#include "engine/ads/sdk.h"
#include "engine/platform/ad_layout.h"
#include "engine/scene/engine.h"

namespace engine {

void follow_safe_area(Engine& engine, const ScreenInsets& display) {
  Camera& camera = engine.camera();
  ScreenInsets insets = display;
  if (const ads::Sdk* sdk = engine.ads()) {
    insets = widest(insets,
                    advert_insets(sdk->display(), camera.screen_width(), camera.screen_height()));
  }
  camera.set_insets(insets);
}

}  // namespace engine
