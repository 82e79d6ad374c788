/*
 * Starts the slide of "next" and the fanfare together; `show_ad` follows about 0.7 s later (0.2 +
 * 0.5).
 */
#include "game/kit/scene_end.h"

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"

namespace game {

void slide_next_in(const engine::Component& script) {
  bounce_to(script, "next", {3.5f, -1.3f}, "show_ad", 0.2f);
  end_fanfare(script.engine());
}

void end_fanfare(engine::Engine& engine) {
  play(engine, "audio1");
  play(engine, "end_scene");
}

}  // namespace game
