#include "game/scenes/scene3/scene3.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"
#include "game/kit/stove.h"
#include "game/scenes/scene3/s3_drag.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

/// The progress marker on this scene's bar.
constexpr std::string_view marker = "DepthMask1";

/// How the plate and the meat bowl tip over the pot: to world angle z after 0.2 s, in 0.5 s.
void tip(const engine::Component& script, std::string_view name, float z, std::string_view then) {
  tween_on(script.engine(), name, engine::tween::rotate,
           then_call(script, then,
                     {.z = z, .time = 0.5f, .delay = 0.2f, .ease = Ease::easeInOutBounce}));
}

}  // namespace

const engine::StepTable* scene3::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene3::stove_in>("stove_in"),
      engine::step<&scene3::bowl_in>("bowl_in"),
      engine::step<&scene3::drag_bowl>("drag_bowl"),
      engine::step<&scene3::btn>("btn"),
      engine::step<&scene3::stove_btn>("stove_btn"),
      engine::step<&scene3::drag_plate>("drag_plate"),
      engine::step<&scene3::plate>("plate"),
      engine::step<&scene3::drop_pcs>("drop_pcs"),
      engine::step<&scene3::plate_out>("plate_out"),
      engine::step<&scene3::scale_down>("scale_down"),
      engine::step<&scene3::meat_in>("meat_in"),
      engine::step<&scene3::drag_meat>("drag_meat"),
      engine::step<&scene3::meat>("meat"),
      engine::step<&scene3::drop>("drop"),
      engine::step<&scene3::meat_bowl_out>("meat_bowl_out"),
      engine::step<&scene3::spoon_in>("spoon_in"),
      engine::step<&scene3::drag_spoon>("drag_spoon"),
      engine::step<&scene3::spoon>("spoon"),
      engine::step<&scene3::stove_btn2>("stove_btn2"),
      engine::step<&scene3::loop_spoon>("loop_spoon"),
      engine::step<&scene3::stove_off>("stove_off"),
      engine::step<&scene3::show_next>("show_next"),
      engine::step<&scene3::show_ad>("show_ad"),
      engine::step<&scene3::next>("next"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void scene3::start() {
  set_button_enabled(engine(), "Arrow1", false);
  set_button_enabled(engine(), "Arrow2", false);
  bounce_to(*this, "bar", {0.0f, -2.84f}, "stove_in");
}

void scene3::stove_in() {
  bounce_to(*this, "stove", stove::stove_place, "bowl_in");
}

void scene3::bowl_in() {
  bounce_to(*this, "bowl", stove::pot_waits, "drag_bowl");
}

void scene3::drag_bowl() {
  make_draggable<s3_drag>(engine(), "bowl");
}

void scene3::btn() {
  set_button_enabled(engine(), "Arrow1", true);
  leftArrow(stove::knob_arrow.x, stove::knob_arrow.y);
}

void scene3::stove_btn() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow1", false);
  set_alpha(e, "fire", 1.0f);
  progress_to(e, marker, 1.0f);
  // The same arrow is tapped again later, for the stirring. It stays where it is, bobbing, until
  // the plate comes.
  set_touch_down(e, "Arrow1", "stove_btn2");
  play(e, "audio2");
  bounce_to(*this, "plate", {2.37f, -1.3f}, "drag_plate", 0.5f);
}

void scene3::drag_plate() {
  set_alpha(engine(), "Arrow1", 0.0f);
  make_draggable<s3_drag>(engine(), "plate");
}

void scene3::plate() {
  // The plate tips its butter towards the pot.
  tip(*this, "plate", 48.23f, "drop_pcs");
}

void scene3::drop_pcs() {
  engine::Engine& e = engine();
  SceneObject* bowl = e.find("bowl");
  for (const char* name : {"pc1", "pc2"}) {
    if (SceneObject* piece = e.find(name)) piece->set_parent(bowl);
  }
  stove::pieces_into_pot(*this, "plate_out");
}

void scene3::plate_out() {
  engine::Engine& e = engine();
  // The butter no longer leans with the tipped plate.
  for (const char* name : {"pc1", "pc2"}) {
    if (SceneObject* piece = e.find(name)) piece->set_local_euler({});
  }
  play(e, "hot_particles1");
  progress_chime(e, marker, 2.0f);
  play(e, "stars");
  bounce_to(*this, "plate", {done_x, -1.58f}, "scale_down");
}

void scene3::scale_down() {
  // Both pats melt while the melted butter spreads. The second request for the melted butter is
  // the same as the first, so it gives way; the pot calls meat_in three times (the butter spread
  // at 0.9 s, then each pat gone at 1 s).
  for (const char* name : {"pc1", "pc2"}) {
    tween_on(engine(), name, engine::tween::scale,
             {.x = 0.0f,
              .y = 0.0f,
              .time = 1.0f,
              .ease = Ease::linear,
              .onComplete = "meat_in",
              .onCompleteTarget = script_object(*this)});
    tween_on(engine(), "butter_img", engine::tween::scale,
             {.x = 1.0f,
              .y = 1.0f,
              .time = 0.8f,
              .delay = 0.1f,
              .ease = Ease::linear,
              .onComplete = "meat_in",
              .onCompleteTarget = script_object(*this)});
  }
}

void scene3::meat_in() {
  // Called three times; the later requests find the first one running and give way to it.
  bounce_to(*this, "meat_bowl", {2.37f, -1.3f}, "drag_meat");
}

void scene3::drag_meat() {
  make_draggable<s3_drag>(engine(), "meat_bowl");
}

void scene3::meat() {
  tip(*this, "meat_bowl", 77.31f, "drop");
}

void scene3::drop() {
  engine::Engine& e = engine();
  SceneObject* bowl = e.find("bowl");
  for (int i = 3; i <= 7; ++i) {
    const std::string name = "pc" + std::to_string(i);
    if (SceneObject* piece = e.find(name)) piece->set_parent(bowl);
    stove::piece_into_pot(e, name, {-0.26f, 0.24f});
  }
  // Two of the pieces are sent on to places of their own. Their second requests start in the same
  // frame as the first ones, later, and replace them; each of them ends with meat_bowl_out.
  stove::piece_into_pot(*this, "pc6", {-0.26f, 0.06f}, "meat_bowl_out");
  stove::piece_into_pot(*this, "pc7", {0.26f, 0.15f}, "meat_bowl_out");
  progress_chime(e, marker, 3.0f);
}

void scene3::meat_bowl_out() {
  engine::Engine& e = engine();
  play(e, "stars");
  if (SceneObject* meat_bowl = e.find("meat_bowl")) meat_bowl->set_local_euler({});
  // Called twice in one frame; the second, identical request gives way to the first.
  bounce_to(*this, "meat_bowl", {done_x, -1.58f}, "spoon_in", 0.2f);
}

void scene3::spoon_in() {
  bounce_to(*this, "spoon", {2.37f, -1.3f}, "drag_spoon");
}

void scene3::drag_spoon() {
  engine::Engine& e = engine();
  make_draggable<s3_drag>(e, "spoon");
  // Armed already, though still hidden: its handler has been stove_btn2 since the fire was lit.
  set_button_enabled(e, "Arrow1", true);
  if (SceneObject* arrow = e.find("Arrow1")) arrow->set_world_euler({0.0f, 0.0f, 166.0f});
}

void scene3::spoon() {
  leftArrow(-2.1f, 0.85f);
}

void scene3::stove_btn2() {
  engine::Engine& e = engine();
  if (SceneObject* arrow2 = e.find("Arrow2")) arrow2->set_world_euler({});
  set_button_enabled(e, "Arrow1", false);
  progress_chime(e, marker, 4.0f);
  if (SceneObject* spoon = e.find("spoon")) {
    spoon->set_local_euler({0.0f, 0.0f, 70.0f});
    // Pressed through the hidden arrow before the spatula was dropped: the stirring takes the
    // spatula over. Left draggable, its drop would stop the stirring's swing and show an arrow
    // that can no longer be pressed, and the scene could never be finished.
    spoon->remove_component<s3_drag>();
    spoon->remove_component<ScaleBtnEffect>();
  }
  bounce_to_local(*this, "spoon", {-2.1f, -0.63f}, "loop_spoon");
}

void scene3::loop_spoon() {
  set_alpha(engine(), "Arrow1", 0.0f);
  start_routine(mixing());
}

engine::Routine scene3::mixing() {
  co_await engine::wait(0.5);
  // The swing to and fro; its every turn begins another of these routines. While it runs, this
  // same request from a later routine gives way to it.
  tween_on(engine(), "spoon", engine::tween::move,
           {.x = -2.76f,
            .y = -0.63f,
            .local = true,
            .time = 0.5f,
            .ease = Ease::linear,
            .loop = engine::LoopMode::pingPong,
            .onComplete = "loop_spoon",
            .onCompleteTarget = script_object(*this)});
  while (get_alpha(engine(), "pc8") < 1.0f) {
    for (int i = 8; i <= 12; ++i) fade(engine(), "pc" + std::to_string(i), 0.007f);
    co_await engine::wait(0.05);
  }
  engine::Engine& e = engine();
  if (SceneObject* spoon = e.find("spoon")) engine::tween::stop(*spoon);
  // This routine and every other one still browning end here; the rest of this one still runs.
  stop_all_routines();
  leftArrow2(stove::knob_arrow.x, stove::knob_arrow.y);
  set_button_enabled(e, "Arrow2", true);
}

void scene3::stove_off() {
  engine::Engine& e = engine();
  set_button_enabled(e, "Arrow2", false);
  progress_to(e, marker, 5.5f);
  set_alpha(e, "fire", 0.0f);
  play(e, "audio2");
  // The spoon has no parent, so this local place is on the counter's right, beyond the widest view.
  tween_on(e, "spoon", engine::tween::move,
           {.x = done_x,
            .y = -0.43f,
            .local = true,
            .time = 0.5f,
            .ease = Ease::linear,
            .onComplete = "show_next",
            .onCompleteTarget = script_object(*this)});
}

void scene3::show_next() {
  set_alpha(engine(), "Arrow2", 0.0f);
  slide_next_in(*this);
}

void scene3::show_ad() {
  play(engine(), "awesome");
}

void scene3::next() {
  engine().load_scene(build::scene4);
}

void scene3::leftArrow(float pX, float pY) {
  place_arrow(engine(), "Arrow1", pX, pY, ArrowSpace::local, ArrowBob::left);
}

void scene3::leftArrow2(float pX, float pY) {
  place_arrow(engine(), "Arrow2", pX, pY, ArrowSpace::local, ArrowBob::left);
}

}  // namespace game
