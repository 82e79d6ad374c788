/*
 * Runs the baking and the finale as a chain of named steps: the bar's arrival leads to down_arrow,
 * the end of the switch's turn to open_door, and the arrival of a finale button to show_ad. The
 * step table turns those names into methods, so a name given to a tween must match an entry there.
 * Objects are found by name at each step and the component keeps no state between steps.
 */
#include "game/scenes/scene7/scene7.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/ads/mob_ads_network.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"

namespace game {

using engine::Ease;

namespace {

/// The finale's buttons spring in to a column at world x 4.
struct FinaleButton {
  std::string_view name;
  float y;
  float time;
  float delay;
};

// Delay plus time gives the arrival: 0.3 + 0.5 = 0.8 s for "replay", 0.2 + 0.8 = 1.0 s for the
// other two.
constexpr FinaleButton finale_buttons[] = {
    {"home", 1.5f, 0.8f, 0.2f},
    {"replay", 0.0f, 0.5f, 0.3f},
    {"rate", -1.5f, 0.8f, 0.2f},
};

}  // namespace

const engine::StepTable* scene7::step_table() const {
  // The entries and the table are static because the caller receives a pointer that must stay
  // valid after the return.
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene7::down_arrow>("down_arrow"),
      engine::step<&scene7::turn_on>("turn_on"),
      engine::step<&scene7::open_door>("open_door"),
      engine::step<&scene7::show_ad>("show_ad"),
      engine::step<&scene7::home>("home"),
      engine::step<&scene7::replay>("replay"),
      engine::step<&scene7::rate>("rate"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void scene7::start() {
  engine::Engine& e = engine();
  // The carried dish is a root object: its local position is where it stands in the world.
  if (engine::SceneObject* bowl = e.find("bowl")) bowl->set_local_position({-0.69f, -1.08f, 0.0f});
  bounce_to(*this, "bar", {0.0f, -2.7f}, "down_arrow");
}

void scene7::down_arrow() {
  leftArrow(3.31f, 0.25f);
}

void scene7::turn_on() {
  engine::Engine& e = engine();
  // The switch is disabled before the long turn begins, so a second press cannot start another
  // turn with its own open_door.
  set_button_enabled(e, "button", false);
  set_alpha(e, "Arrow", 0.0f);
  if (engine::SceneObject* door = e.find("oven_door")) {
    door->set_local_position({-0.66f, -0.18f, 0.0f});
  }
  // The door waits for this rotation, which ends at 0.1 + 8 = 8.1 s. The mask's move has no delay
  // and ends at 8 s, so the bar is full just before the door opens.
  tween_on(e, "button", engine::tween::rotate,
           {.z = -66.34f,
            .local = true,
            .time = 8.0f,
            .delay = 0.1f,
            .ease = Ease::linear,
            .onComplete = "open_door",
            .onCompleteTarget = script_object(*this)});
  tween_on(e, "DepthMask1", engine::tween::move, {.x = 5.52f, .time = 8.0f, .ease = Ease::linear});
  play(e, "oven_sound");
  play(e, "steam");
}

void scene7::open_door() {
  engine::Engine& e = engine();
  // The raw dish leaves the view: down below it, where it waited during the loading screen.
  if (engine::SceneObject* bowl = e.find("bowl")) bowl->set_local_position({-7.73f, -7.08f, 0.0f});
  set_alpha(e, "baked", 1.0f);
  if (engine::SceneObject* door = e.find("oven_door")) {
    door->set_local_position({-8.11f, -0.18f, 0.0f});
  }
  play(e, "stars");
  stop(e, "oven_sound");
  play(e, "heat");
  stop(e, "steam");
  // Each arrival praises: "replay" arrives first, "home" and "rate" together.
  for (const FinaleButton& b : finale_buttons) {
    tween_on(e, b.name, engine::tween::move,
             {.x = 4.0f,
              .y = b.y,
              .time = b.time,
              .delay = b.delay,
              .ease = Ease::easeInOutBounce,
              .onComplete = "show_ad",
              .onCompleteTarget = script_object(*this)});
  }
  end_fanfare(e);
}

void scene7::show_ad() {
  // This step only plays "mission". The three finale tweens all complete here, so it runs three
  // times.
  play(engine(), "mission");
}

void scene7::home() {
  leave_with_the_dish_done(build::main_menu);
}

void scene7::replay() {
  leave_with_the_dish_done(build::scene1);
}

void scene7::leave_with_the_dish_done(int build_index) {
  engine::Engine& e = engine();
  // The dish was carried in from the scene before, so it is destroyed here and not left to the
  // scene load.
  if (engine::SceneObject* bowl = e.find("bowl")) {
    bowl->set_parent(nullptr);
    e.destroy(*bowl);
  }
  e.load_scene(build_index);
}

void scene7::rate() {
  // Without an advert service the press does nothing.
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->RateUs();
}

void scene7::leftArrow(float pX, float pY) {
  place_arrow(engine(), "Arrow", pX, pY, ArrowSpace::world, ArrowBob::left);
}

}  // namespace game
