/*
 * Runs the cooking scene as a chain of named steps: a step starts a slide or tween and hands it
 * the name of the step to run on arrival. The chain pauses where the player must act, either on an
 * item that make_draggable has armed or on a tap of an arrow button. A drop in s1_drag then
 * resumes it by calling btn, plate or spoon, or by starting play_part. Waiting and gradual fading
 * are done in routines, which lead back into the chain through a tween's completion.
 */
#include "game/scenes/scene1/scene1.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"
#include "game/kit/stove.h"
#include "game/scenes/scene1/s1_drag.h"

namespace game {

using engine::Ease;

namespace {

/// The progress marker on this scene's bar.
constexpr std::string_view marker = "DepthMask";

}  // namespace

// Every step name passed to a slide, tween or button in this file must appear here with the same
// spelling, or the chain would stop at that point.
const engine::StepTable* scene1::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene1::bowl_in>("bowl_in"),
      engine::step<&scene1::drag_bowl>("drag_bowl"),
      engine::step<&scene1::btn>("btn"),
      engine::step<&scene1::stove_btn>("stove_btn"),
      engine::step<&scene1::drag_kettle>("drag_kettle"),
      engine::step<&scene1::re_rotate>("re_rotate"),
      engine::step<&scene1::kettle_out>("kettle_out"),
      engine::step<&scene1::plate_in>("plate_in"),
      engine::step<&scene1::drag_plate>("drag_plate"),
      engine::step<&scene1::plate>("plate"),
      engine::step<&scene1::plate_out>("plate_out"),
      engine::step<&scene1::spoon_in>("spoon_in"),
      engine::step<&scene1::drag_spoon>("drag_spoon"),
      engine::step<&scene1::spoon>("spoon"),
      engine::step<&scene1::rotate_spoon>("rotate_spoon"),
      engine::step<&scene1::move_in>("move_in"),
      engine::step<&scene1::stove_off>("stove_off"),
      engine::step<&scene1::show_ad>("show_ad"),
      engine::step<&scene1::next>("next"),
      engine::step<&scene1::kettle>("kettle"),
      engine::step<&scene1::showad>("showad"),
      engine::step<&scene1::BowlMove>("BowlMove"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void scene1::start() {
  set_button_enabled(engine(), "Arrow1", false);
  set_button_enabled(engine(), "Arrow2", false);
  slide_stove_in();
}

// The opening chain follows again as well: the stove's arrival calls bowl_in, which leads to
// drag_bowl.
void scene1::BowlMove() {
  slide_stove_in();
}

void scene1::slide_stove_in() {
  play(engine(), "lets_play");
  bounce_to(*this, "stove", stove::stove_place, "bowl_in");
}

void scene1::bowl_in() {
  bounce_to(*this, "bowl", stove::pot_waits, "drag_bowl");
}

void scene1::drag_bowl() {
  make_draggable<s1_drag>(engine(), "bowl");
}

void scene1::btn() {
  set_button_enabled(engine(), "Arrow1", true);
  leftArrow(stove::knob_arrow.x, stove::knob_arrow.y);
}

// The arrow is disarmed first so that a second tap cannot light the fire and send for the kettle
// again.
void scene1::stove_btn() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow1", false);
  set_alpha(e, "fire", 1.0f);
  set_alpha(e, "Arrow1", 0.0f);
  // The same arrow is tapped again later, for the stirring; until then it waits hidden.
  set_touch_down(e, "Arrow1", "rotate_spoon");
  progress_chime(e, marker, 1.0f);
  if (engine::SceneObject* arrow = e.find("Arrow1")) {
    // Parked out of the way until the stirring. Its swing is ended first: the running bob would
    // otherwise pull it straight back to the knob on the next frame.
    engine::tween::stop(*arrow);
    arrow->set_local_position({-6.02f, -0.51f, 0.0f});
  }
  bounce_to(*this, "water_kettle", {2.37f, -0.9f}, "drag_kettle", 1.0f);
}

void scene1::drag_kettle() {
  make_draggable<s1_drag>(engine(), "water_kettle");
}

void scene1::kettle() {
  start_routine(play_part());
}

engine::Routine scene1::play_part() {
  co_await engine::wait(0.8);
  play(engine(), "water");
  tween_on(engine(), "water_img", engine::tween::scale,
           {.x = 1.0f,
            .y = 1.0f,
            .time = 0.8f,
            .delay = 0.8f,
            .ease = Ease::linear,
            .onComplete = "re_rotate",
            .onCompleteTarget = script_object(*this)});
}

// The kettle stays tipped for the one-second delay and then takes a second to turn upright. The
// stream runs on through both, until kettle_out stops it.
void scene1::re_rotate() {
  progress_chime(engine(), marker, 2.0f);
  tween_on(engine(), "water_kettle", engine::tween::rotate,
           {.z = 0.0f,
            .time = 1.0f,
            .delay = 1.0f,
            .ease = Ease::easeOutBounce,
            .onComplete = "kettle_out",
            .onCompleteTarget = script_object(*this)});
}

void scene1::kettle_out() {
  stop(engine(), "water");
  play(engine(), "stars");
  bounce_to(*this, "water_kettle", {done_x, -0.9f}, "plate_in", 0.5f, Ease::easeOutBounce);
}

void scene1::plate_in() {
  bounce_to(*this, "plate", {2.37f, -1.63f}, "drag_plate");
}

void scene1::drag_plate() {
  make_draggable<s1_drag>(engine(), "plate");
}

void scene1::plate() {
  // The pieces are the pot's children by now.
  stove::pieces_into_pot(*this, "plate_out");
}

void scene1::plate_out() {
  engine::Engine& e = engine();
  play(e, "hot_particles1");
  play(e, "stars");
  progress_chime(e, marker, 3.0f);
  bounce_to(*this, "plate", {done_x, -1.58f}, "spoon_in");
}

void scene1::spoon_in() {
  bounce_to(*this, "spoon", {2.37f, -1.63f}, "drag_spoon");
}

void scene1::drag_spoon() {
  make_draggable<s1_drag>(engine(), "spoon");
}

// stove_btn left the arrow transparent, disarmed and parked, so all three have to be undone before
// it can be tapped for the stirring.
void scene1::spoon() {
  set_alpha(engine(), "Arrow1", 1.0f);
  leftArrow(-2.24f, 0.36f);
  // Its handler has been rotate_spoon since the fire was lit.
  set_button_enabled(engine(), "Arrow1", true);
}

// Disarming comes first because a second tap would start another mixing routine beside the first,
// and the two would fade the water at double speed.
void scene1::rotate_spoon() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow1", false);
  set_alpha(e, "Arrow1", 0.0f);
  if (engine::SceneObject* spoon2 = e.find("spoon2"); spoon2 && spoon2->animator()) {
    spoon2->animator()->play_default();
  }
  start_routine(mixing());
}

engine::Routine scene1::mixing() {
  co_await engine::wait(0.1);
  // About one fade a frame: 112 of them take the water from fully shown to just below zero.
  while (get_alpha(engine(), "water_img") > 0.0f) {
    fade(engine(), "water_img", -0.009f);
    fade(engine(), "mix", 0.009f);
    // The pasta only pales: over 112 rounds each piece loses about 0.22 (112 x 0.002), while the
    // sauce gains about 1.0 (112 x 0.009).
    fade(engine(), "pc1", -0.002f);
    fade(engine(), "pc2", -0.002f);
    // This wait spreads the fading over frames; without it the whole change would happen within
    // one.
    co_await engine::wait(0.01);
  }
  start_routine(stop_it());
}

// The half-second pause lets the finished sauce be seen, and the stirring animation is stopped
// before the spoon is moved away.
engine::Routine scene1::stop_it() {
  co_await engine::wait(0.5);
  if (engine::SceneObject* spoon2 = engine().find("spoon2"); spoon2 && spoon2->animator()) {
    spoon2->animator()->stop();
  }
  bounce_to_local(*this, "spoon2", {-3.75f, 2.06f}, "move_in");
}

// The knob now gets "Arrow2", since the handler of "Arrow1" is still rotate_spoon and a tap on it
// would stir again.
void scene1::move_in() {
  engine::Engine& e = engine();
  play(e, "stars");
  play(e, "audio2");
  progress_to(e, marker, 4.0f);
  leftArrow2(stove::knob_arrow.x, stove::knob_arrow.y);
  set_button_enabled(e, "Arrow2", true);
}

// The last progress step is the longest, from 4.0 to 5.5; the earlier ones advance the marker by
// 1.0 each.
void scene1::stove_off() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow2", false);
  set_alpha(e, "fire", 0.0f);
  set_alpha(e, "Arrow2", 0.0f);
  progress_to(e, marker, 5.5f);
  slide_next_in(*this);
}

// Despite its name, this only plays "well_done".
void scene1::show_ad() {
  play(engine(), "well_done");
}

void scene1::showad() {}

void scene1::next() {
  engine().load_scene(build::scene2);
}

void scene1::leftArrow(float pX, float pY) {
  place_arrow(engine(), "Arrow1", pX, pY, ArrowSpace::local, ArrowBob::left);
}

void scene1::leftArrow2(float pX, float pY) {
  place_arrow(engine(), "Arrow2", pX, pY, ArrowSpace::local, ArrowBob::left);
}

}  // namespace game
