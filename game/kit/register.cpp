#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/kit/attention.h"
#include "game/kit/demo/kit_demo.h"
#include "game/kit/demo/kit_demo_drag.h"
#include "game/kit/drag.h"
#include "game/kit/touch_button.h"

namespace game {

void register_kit(engine::ComponentRegistry& registry) {
  registry.add<TouchButton>("TouchButton");
  registry.add<Drag>("Drag");
  registry.add<LeftArrowEffect>("LeftArrowEffect");
  registry.add<DownArrowEffect>("DownArrowEffect");
  registry.add<ScaleBtnEffect>("ScaleBtnEffect");
  registry.add<ArrowEffect>("ArrowEffect");
  // The kit demo scene.
  registry.add<kit_demo>("kit_demo");
  registry.add<kit_demo_drag>("kit_demo_drag");
}

}  // namespace game
