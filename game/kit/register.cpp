/*
 * Enters the kit's component classes in the registry, each under a text name. The names are
 * written out by hand, so renaming a class does not change the name it is registered under.
 * `SceneDragController` has no entry because its `items()` is pure virtual; a scene's own subclass
 * is registered instead.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/kit/attention.h"
#include "game/kit/demo/kit_demo.h"
#include "game/kit/demo/kit_demo_drag.h"
#include "game/kit/drag.h"
#include "game/kit/effects/bg_scrollling.h"
#include "game/kit/effects/blink_effect.h"
#include "game/kit/effects/collision_script.h"
#include "game/kit/effects/idle.h"
#include "game/kit/effects/scroll_script.h"
#include "game/kit/effects/slide_effect.h"
#include "game/kit/effects/turns.h"
#include "game/kit/touch_button.h"

namespace game {

void register_kit(engine::ComponentRegistry& registry) {
  registry.add<TouchButton>("TouchButton");
  registry.add<Drag>("Drag");
  registry.add<LeftArrowEffect>("LeftArrowEffect");
  registry.add<DownArrowEffect>("DownArrowEffect");
  registry.add<ScaleBtnEffect>("ScaleBtnEffect");
  registry.add<ArrowEffect>("ArrowEffect");
  // Decorative effects, placed by scene data.
  registry.add<BlinkEffect>("BlinkEffect");
  registry.add<ButtonEffect>("ButtonEffect");
  registry.add<LoopRotate>("LoopRotate");
  registry.add<Rotation>("Rotation");
  registry.add<ScrollScript>("ScrollScript");
  // The three l's belong to the name; `class_name()` returns the same spelling.
  registry.add<bgScrollling>("bgScrollling");
  registry.add<SlideEffect>("SlideEffect");
  registry.add<CollisionScript>("CollisionScript");
  // This one and `bg` have no behaviour, but scene data may carry them.
  registry.add<TimeHandler>("TimeHandler");
  registry.add<bg>("bg");
  // The kit demo scene.
  registry.add<kit_demo>("kit_demo");
  registry.add<kit_demo_drag>("kit_demo_drag");
}

}  // namespace game
