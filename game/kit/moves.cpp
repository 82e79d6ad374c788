/*
 * Turns the scenes' recurring movements into tween requests with fixed timings and hands them to
 * `tween_on`, which finds the object by name. Moves that lead to a next step first pass through
 * `then_call`, which adds the call on the script's object. The progress marker's moves carry no
 * such call, so nothing waits for them.
 */
#include "game/kit/moves.h"

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"

namespace game {

using engine::Ease;

void bounce_to(const engine::Component& script, std::string_view name, engine::Vec2 to,
               std::string_view then, float delay, Ease ease) {
  tween_on(
      script.engine(), name, engine::tween::move,
      then_call(script, then, {.x = to.x, .y = to.y, .time = 0.5f, .delay = delay, .ease = ease}));
}

void bounce_to_local(const engine::Component& script, std::string_view name, engine::Vec2 to,
                     std::string_view then, float delay, Ease ease) {
  tween_on(
      script.engine(), name, engine::tween::move,
      then_call(script, then,
                {.x = to.x, .y = to.y, .local = true, .time = 0.5f, .delay = delay, .ease = ease}));
}

void tip_over(const engine::Component& script, std::string_view name, float z,
              std::string_view then) {
  // `then` is due 0.6 s after this call: 0.1 s of delay plus 0.5 s of turning.
  tween_on(
      script.engine(), name, engine::tween::rotate,
      then_call(script, then,
                {.z = z, .local = true, .time = 0.5f, .delay = 0.1f, .ease = Ease::easeOutBounce}));
}

void settle_into(const engine::Component& script, std::string_view name, engine::Vec2 to,
                 std::string_view then) {
  engine::Engine& e = script.engine();
  tween_on(e, name, engine::tween::move,
           then_call(script, then,
                     {.x = to.x,
                      .y = to.y,
                      .local = true,
                      .time = 0.5f,
                      .delay = 0.1f,
                      .ease = Ease::easeOutBounce}));
  // Carries no `then`, so the step is called once, by the move. The move ends at 0.1 + 0.5 = 0.6 s
  // and this turn at 0.1 + 1.0 = 1.1 s, so the next step begins while the piece is still
  // levelling.
  tween_on(e, name, engine::tween::rotate,
           {.z = 0.0f, .local = true, .time = 1.0f, .delay = 0.1f, .ease = Ease::easeOutBounce});
}

void progress_to(engine::Engine& engine, std::string_view marker, float x) {
  tween_on(engine, marker, engine::tween::move,
           {.x = x, .time = 0.5f, .ease = Ease::easeOutBounce});
}

void progress_chime(engine::Engine& engine, std::string_view marker, float x) {
  progress_to(engine, marker, x);
  // Sounds as the marker sets off, not when it arrives.
  play(engine, "audio2");
}

}  // namespace game
