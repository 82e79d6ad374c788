#include "game/scenes/scene1/scene1.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene1/s1_drag.h"

namespace game {

using engine::Ease;
using engine::TweenRequest;

namespace {

/// Slides the progress marker along the bar to world x.
void progress_to(engine::Engine& e, float x) {
  tween_on(e, "DepthMask", engine::tween::move,
           {.x = x, .time = 0.5f, .ease = Ease::easeOutBounce});
}

}  // namespace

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

void scene1::BowlMove() {
  slide_stove_in();
}

void scene1::slide_stove_in() {
  play(engine(), "lets_play");
  tween_on(engine(), "stove", engine::tween::move,
           {.x = -2.27f,
            .y = -1.47f,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "bowl_in",
            .onCompleteTarget = script_object(*this)});
}

void scene1::bowl_in() {
  tween_on(engine(), "bowl", engine::tween::move,
           {.x = 2.53f,
            .y = -1.5f,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "drag_bowl",
            .onCompleteTarget = script_object(*this)});
}

void scene1::drag_bowl() {
  make_draggable<s1_drag>(engine(), "bowl");
}

void scene1::btn() {
  set_button_enabled(engine(), "Arrow1", true);
  leftArrow(-1.32f, -2.28f);
}

void scene1::stove_btn() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow1", false);
  set_alpha(e, "fire", 1.0f);
  set_alpha(e, "Arrow1", 0.0f);
  // The same arrow is tapped again later, for the stirring; until then it waits hidden.
  set_touch_down(e, "Arrow1", "rotate_spoon");
  progress_to(e, 1.0f);
  play(e, "audio2");
  if (engine::SceneObject* arrow = e.find("Arrow1")) {
    // Parked out of the way until the stirring. Its swing is ended first: the running bob would
    // otherwise pull it straight back to the knob on the next frame.
    engine::tween::stop(*arrow);
    arrow->set_local_position({-6.02f, -0.51f, 0.0f});
  }
  tween_on(e, "water_kettle", engine::tween::move,
           {.x = 2.37f,
            .y = -0.9f,
            .time = 0.5f,
            .delay = 1.0f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "drag_kettle",
            .onCompleteTarget = script_object(*this)});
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

void scene1::re_rotate() {
  progress_to(engine(), 2.0f);
  play(engine(), "audio2");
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
  tween_on(engine(), "water_kettle", engine::tween::move,
           {.x = done_x,
            .y = -0.9f,
            .time = 0.5f,
            .delay = 0.5f,
            .ease = Ease::easeOutBounce,
            .onComplete = "plate_in",
            .onCompleteTarget = script_object(*this)});
}

void scene1::plate_in() {
  tween_on(engine(), "plate", engine::tween::move,
           {.x = 2.37f,
            .y = -1.63f,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "drag_plate",
            .onCompleteTarget = script_object(*this)});
}

void scene1::drag_plate() {
  make_draggable<s1_drag>(engine(), "plate");
}

void scene1::plate() {
  // The pieces are the pot's children by now: these places are inside the pot.
  tween_on(engine(), "pc1", engine::tween::move,
           {.x = -0.26f,
            .y = 0.24f,
            .local = true,
            .time = 0.5f,
            .delay = 0.1f,
            .ease = Ease::easeInOutBounce});
  tween_on(engine(), "pc2", engine::tween::move,
           {.x = 0.17f,
            .y = 0.23f,
            .local = true,
            .time = 0.8f,
            .delay = 0.2f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "plate_out",
            .onCompleteTarget = script_object(*this)});
}

void scene1::plate_out() {
  engine::Engine& e = engine();
  play(e, "hot_particles1");
  play(e, "stars");
  progress_to(e, 3.0f);
  play(e, "audio2");
  tween_on(e, "plate", engine::tween::move,
           {.x = done_x,
            .y = -1.58f,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "spoon_in",
            .onCompleteTarget = script_object(*this)});
}

void scene1::spoon_in() {
  tween_on(engine(), "spoon", engine::tween::move,
           {.x = 2.37f,
            .y = -1.63f,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "drag_spoon",
            .onCompleteTarget = script_object(*this)});
}

void scene1::drag_spoon() {
  make_draggable<s1_drag>(engine(), "spoon");
}

void scene1::spoon() {
  set_alpha(engine(), "Arrow1", 1.0f);
  leftArrow(-2.24f, 0.36f);
  // Its handler has been rotate_spoon since the fire was lit.
  set_button_enabled(engine(), "Arrow1", true);
}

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
    fade(engine(), "pc1", -0.002f);
    fade(engine(), "pc2", -0.002f);
    co_await engine::wait(0.01);
  }
  start_routine(stop_it());
}

engine::Routine scene1::stop_it() {
  co_await engine::wait(0.5);
  if (engine::SceneObject* spoon2 = engine().find("spoon2"); spoon2 && spoon2->animator()) {
    spoon2->animator()->stop();
  }
  tween_on(engine(), "spoon2", engine::tween::move,
           {.x = -3.75f,
            .y = 2.06f,
            .local = true,
            .time = 0.5f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "move_in",
            .onCompleteTarget = script_object(*this)});
}

void scene1::move_in() {
  engine::Engine& e = engine();
  play(e, "stars");
  play(e, "audio2");
  progress_to(e, 4.0f);
  leftArrow2(-1.32f, -2.28f);
  set_button_enabled(e, "Arrow2", true);
}

void scene1::stove_off() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow2", false);
  set_alpha(e, "fire", 0.0f);
  set_alpha(e, "Arrow2", 0.0f);
  progress_to(e, 5.5f);
  tween_on(e, "next", engine::tween::move,
           {.x = 3.5f,
            .y = -1.3f,
            .time = 0.5f,
            .delay = 0.2f,
            .ease = Ease::easeInOutBounce,
            .onComplete = "show_ad",
            .onCompleteTarget = script_object(*this)});
  play(e, "audio1");
  play(e, "end_scene");
}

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
