#include "game/scenes/scene5/scene5.h"

#include <array>
#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"
#include "game/scenes/scene5/s5_drag.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

/// One egg: its object, its yolk in the bowl, the step that ends its crack, where the progress
/// marker goes when it cracks (the egg's own number decides, not how many are done) and its flag.
struct Egg {
  std::string_view object;
  std::string_view spread;
  std::string_view done_step;
  float marker_x;
  bool GameManager::*done;
};

constexpr std::array<Egg, 3> eggs{{
    {"egg1", "spread_1", "egg1_color", 1.1f, &GameManager::egg1_check},
    {"egg2", "spread_2", "egg2_color", 2.2f, &GameManager::egg2_check},
    {"egg3", "spread_3", "egg3_color", 3.3f, &GameManager::egg3_check},
}};

/// Where the plates rest on the counter and where they go when they are done with.
constexpr engine::Vec2 plate_rest{3.43f, -1.02f};
constexpr engine::Vec2 plate_away{7.29f, -1.02f};

/// The shell is gone and the egg counts as done.
void egg_done(engine::Engine& e, const Egg& egg) {
  set_alpha(e, egg.object, 0.0f);
  GameManager::instance().*egg.done = true;
}

/// The progress marker on this scene's bar.
constexpr std::string_view marker = "DepthMask1";

/// The mixer's frames, and its whirr when it has one.
void run_mixer(engine::Engine& e, bool running) {
  SceneObject* mixer = e.find("mixer");
  if (!mixer) return;
  if (engine::FrameAnimator* a = mixer->animator()) running ? a->play_default() : a->stop();
  running ? play(e, "mixer") : stop(e, "mixer");
}

}  // namespace

const engine::StepTable* scene5::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene5::bar_in>("bar_in"),
      engine::step<&scene5::plate_in>("plate_in"),
      engine::step<&scene5::drage_eggs>("drage_eggs"),
      engine::step<&scene5::egg1_color>("egg1_color"),
      engine::step<&scene5::egg2_color>("egg2_color"),
      engine::step<&scene5::egg3_color>("egg3_color"),
      engine::step<&scene5::cake_in>("cake_in"),
      engine::step<&scene5::drage_cake>("drage_cake"),
      engine::step<&scene5::drop_in>("drop_in"),
      engine::step<&scene5::drop>("drop"),
      engine::step<&scene5::move_plate_out>("move_plate_out"),
      engine::step<&scene5::mixer_in>("mixer_in"),
      engine::step<&scene5::drag_mixer>("drag_mixer"),
      engine::step<&scene5::drop_in_mixer>("drop_in_mixer"),
      engine::step<&scene5::stop_anim>("stop_anim"),
      engine::step<&scene5::show_next>("show_next"),
      engine::step<&scene5::show_ad>("show_ad"),
      engine::step<&scene5::next>("next"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void scene5::start() {
  GameManager& gm = GameManager::instance();
  for (const Egg& egg : eggs) gm.*egg.done = false;
  egg_broken = false;
  bounce_to_local(*this, "bowl", {-0.5f, -0.56f}, "bar_in");
}

void scene5::update() {
  const GameManager& gm = GameManager::instance();
  for (const Egg& egg : eggs) {
    if (!(gm.*egg.done)) return;
  }
  if (egg_broken) return;
  engine::Engine& e = engine();
  bounce_to_local(*this, "egg_plate", plate_away, "cake_in");
  play(e, "stars");
  egg_broken = true;
  e.log().info("True");
}

void scene5::bar_in() {
  bounce_to_local(*this, "bar", {0.0f, -2.76f}, "plate_in");
}

void scene5::plate_in() {
  bounce_to_local(*this, "egg_plate", plate_rest, "drage_eggs");
}

void scene5::drage_eggs() {
  for (const Egg& egg : eggs) make_draggable<s5_drag>(engine(), egg.object);
}

void scene5::break_in(std::string_view obj) {
  engine::Engine& e = engine();
  for (const Egg& egg : eggs) {
    if (obj != egg.object) continue;
    e.log().info(obj);
    if (SceneObject* shell = e.find(egg.object); shell && shell->animator()) {
      shell->animator()->play_default();
    }
    play(e, "egg_sound");
    tween_on(e, egg.spread, engine::tween::scale,
             {.x = 1.0f,
              .y = 1.0f,
              .time = 0.5f,
              .delay = 0.2f,
              .ease = Ease::linear,
              .onComplete = std::string(egg.done_step),
              .onCompleteTarget = script_object(*this)});
    progress_chime(e, marker, egg.marker_x);
  }
}

void scene5::egg1_color() {
  egg_done(engine(), eggs[0]);
}

void scene5::egg2_color() {
  egg_done(engine(), eggs[1]);
}

void scene5::egg3_color() {
  egg_done(engine(), eggs[2]);
}

void scene5::cake_in() {
  bounce_to_local(*this, "cake_plate", plate_rest, "drage_cake");
}

void scene5::drage_cake() {
  make_draggable<s5_drag>(engine(), "cake_plate");
}

void scene5::drop_in() {
  // The plate tips its cheese towards the bowl.
  tip_over(*this, "cake_plate", 36.26f, "drop");
}

void scene5::drop() {
  engine::Engine& e = engine();
  SceneObject* cake = e.find("cake");
  if (cake) cake->set_parent(e.find("bowl"));
  // From the tipped plate into the middle of the bowl, settling level as it goes.
  settle_into(*this, "cake", {0.1f, 0.03f}, "move_plate_out");
}

void scene5::move_plate_out() {
  engine::Engine& e = engine();
  progress_chime(e, marker, 4.4f);
  // The empty plate leaves still tipped.
  bounce_to_local(*this, "cake_plate", plate_away, "mixer_in");
}

void scene5::mixer_in() {
  bounce_to_local(*this, "mixer", {-3.78f, 0.0f}, "drag_mixer");
}

void scene5::drag_mixer() {
  make_draggable<s5_drag>(engine(), "mixer");
}

void scene5::drop_in_mixer() {
  engine::Engine& e = engine();
  run_mixer(e, true);
  // The yolks and the cheese go into the batter together; each shrink calls stop_anim when it
  // ends. The cheese's and the batter's requests are the same each time round, so only the first
  // of each runs.
  for (const Egg& egg : eggs) {
    const engine::TweenRequest shrink{.x = 0.0f,
                                      .y = 0.0f,
                                      .time = 5.0f,
                                      .delay = 0.2f,
                                      .ease = Ease::linear,
                                      .onComplete = "stop_anim",
                                      .onCompleteTarget = script_object(*this)};
    tween_on(e, egg.spread, engine::tween::scale, shrink);
    tween_on(e, "cake", engine::tween::scale, shrink);
    tween_on(e, "mix", engine::tween::scale,
             {.x = 1.0f, .y = 1.0f, .time = 4.0f, .ease = Ease::linear});
  }
}

void scene5::stop_anim() {
  engine::Engine& e = engine();
  run_mixer(e, false);
  // Four shrinks end together and each calls this; their moves are the same each time, so the
  // mixer moves aside, and show_next follows, once.
  bounce_to_local(*this, "mixer", {-5.94f, 1.68f}, "show_next", 0.0f, Ease::easeOutBounce);
  progress_chime(e, marker, 5.52f);
}

void scene5::show_next() {
  slide_next_in(*this);
}

void scene5::show_ad() {
  play(engine(), "did_it");
}

void scene5::next() {
  engine().load_scene(build::scene6);
}

}  // namespace game
