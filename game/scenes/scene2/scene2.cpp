#include "game/scenes/scene2/scene2.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/scene_flow.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"

namespace game {

using engine::Ease;

namespace {

/// The knife's height at every cut and at rest beside the board.
constexpr float knife_y = -0.43f;

/// A cut: the arrow's next handler (empty: left as it is) and where the knife goes.
struct CutRow {
  std::string_view step;
  std::string_view next_cut;
  float knife_x;
  bool local;
  std::string_view then;
};

constexpr CutRow cut_rows[] = {
    {"cut1", "cut2", 1.18f, false, "punch_1"}, {"cut2", "cut3", -0.14f, true, "punch_2"},
    {"cut3", "cut4", -1.28f, true, "punch_3"}, {"cut4", "cut5", 1.27f, true, "punch_4"},
    {"cut5", "cut6", 0.74f, true, "punch_5"},  {"cut6", "cut7", 0.24f, true, "punch_6"},
    {"cut7", "cut8", -0.22f, true, "punch_7"}, {"cut8", "cut9", -0.7f, true, "punch_8"},
    {"cut9", "", -1.16f, true, "punch_9"},
};

/// A chop: the shake of the knife (a straight stroke down for the first meat, a slicing one down
/// and along for the second).
struct PunchRow {
  std::string_view step;
  std::optional<float> x;
  float y;
  std::string_view then;
};

constexpr PunchRow punch_rows[] = {
    {"punch_1", std::nullopt, -0.4f, "move_1"}, {"punch_2", std::nullopt, -0.4f, "move_2"},
    {"punch_3", std::nullopt, -0.4f, "move_3"}, {"punch_4", 1.09f, -0.43f, "move_4"},
    {"punch_5", 0.74f, -0.43f, "move_5"},       {"punch_6", 0.74f, -0.43f, "move_6"},
    {"punch_7", 0.74f, -0.43f, "move_7"},       {"punch_8", 0.74f, -0.43f, "move_8"},
    {"punch_9", 0.74f, -0.43f, "move_9"},
};

/// A slice: the remaining block that is hidden (revealing the cut piece and the block beneath),
/// the two markers' new places, the piece that slides free and the knife's way back.
struct SliceRow {
  std::string_view step;
  std::string_view hidden;  ///< empty: none
  float mask_y;
  bool mask_local;
  std::optional<float> mask1_x;  ///< none: the progress marker stays
  std::string_view piece;
  float piece_x, piece_y;
  bool piece_local;
  float knife_x;
  bool knife_local;
  std::string_view then;
};

constexpr SliceRow slice_rows[] = {
    {"move_1", "", -0.5f, false, std::nullopt, "meat2", 1.27f, -0.05f, false, 3.73f, false,
     "enable_1"},
    {"move_2", "meat1", -1.0f, true, std::nullopt, "meat6", -0.01f, -0.04f, false, 3.73f, false,
     "enable_2"},
    {"move_3", "meat3", -2.8f, true, std::nullopt, "meat4", -1.27f, -0.05f, false, 3.73f, false,
     "move_arrow_out"},
    {"move_4", "new_meat1", -0.5f, true, 1.0f, "new_meat2", 1.86f, -0.07f, true, 3.73f, true,
     "enable_3"},
    {"move_5", "new_meat3", -0.8f, true, 2.0f, "new_meat4", 1.24f, -0.07f, true, 3.73f, true,
     "enable_4"},
    {"move_6", "new_meat5", -1.0f, true, 3.0f, "new_meat6", 0.66f, -0.06f, true, 3.73f, true,
     "enable_5"},
    {"move_7", "new_meat7", -1.2f, true, 4.0f, "new_meat8", 0.1f, -0.02f, true, 3.73f, true,
     "enable_6"},
    {"move_8", "new_meat9", -1.5f, true, 5.0f, "new_meat10", -0.46f, -0.06f, true, 3.73f, true,
     "enable_7"},
    {"move_9", "", -1.7f, true, 5.6f, "new_meat11", -2.03f, -0.06f, true, 7.0f, true,
     "move_out_again"},
};

/// A re-arm: where the arrow waits for the next tap.
struct EnableRow {
  std::string_view step;
  float x, y;
};

constexpr EnableRow enable_rows[] = {
    {"enable_1", -0.55f, 0.09f}, {"enable_2", -1.67f, 0.09f}, {"enable_3", 0.24f, 0.05f},
    {"enable_4", -0.28f, 0.05f}, {"enable_5", -0.69f, 0.05f}, {"enable_6", -1.19f, 0.05f},
    {"enable_7", -1.67f, 0.05f},
};

/// Where the arrow waits, off the board, while there is nothing to cut.
constexpr engine::Vec3 arrow_parked{-6.56f, 0.02f, -1.0f};
/// Where the cut marker goes back to when a piece of meat is done.
constexpr float mask_home_x = 0.01f, mask_home_y = -0.15f;

// --- The step table: the fixed steps, then one entry per row of each family ----------------------

template <auto Family, const auto& Rows, std::size_t... I>
constexpr auto family_steps(std::index_sequence<I...>) {
  return std::array<engine::StepEntry, sizeof...(I)>{
      engine::StepEntry{Rows[I].step, [](engine::Component& c, std::optional<int>) {
                          (static_cast<scene2&>(c).*Family)(static_cast<int>(I));
                        }}...};
}

template <auto Family, const auto& Rows>
constexpr auto family_steps() {
  return family_steps<Family, Rows>(std::make_index_sequence<std::size(Rows)>{});
}

template <std::size_t... N>
constexpr auto joined(const std::array<engine::StepEntry, N>&... parts) {
  std::array<engine::StepEntry, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N),
   ...);
  return all;
}

constexpr std::array<engine::StepEntry, 10> fixed_steps{
    engine::step<&scene2::move_arrow_out>("move_arrow_out"),
    engine::step<&scene2::move_pcs_out>("move_pcs_out"),
    engine::step<&scene2::bar_in>("bar_in"),
    engine::step<&scene2::new_meat>("new_meat"),
    engine::step<&scene2::transfrom>("transfrom"),
    engine::step<&scene2::move_out_again>("move_out_again"),
    engine::step<&scene2::transform_again>("transform_again"),
    engine::step<&scene2::show_next>("show_next"),
    engine::step<&scene2::show_ad>("show_ad"),
    engine::step<&scene2::next>("next"),
};

constexpr auto all_steps = joined(
    fixed_steps, family_steps<&scene2::cut, cut_rows>(), family_steps<&scene2::punch, punch_rows>(),
    family_steps<&scene2::slice, slice_rows>(), family_steps<&scene2::enable, enable_rows>());

template <class Row, std::size_t N>
const Row* row_of(const Row (&rows)[N], int row) {
  return row >= 0 && static_cast<std::size_t>(row) < N ? &rows[row] : nullptr;
}

/// The knife's every move: level, at its height, in half a second, then `then` on the script.
void knife_to(const engine::Component& script, float x, bool local, std::string then) {
  tween_on(script.engine(), "knife", engine::tween::move,
           {.x = x,
            .y = knife_y,
            .local = local,
            .time = 0.5f,
            .ease = Ease::linear,
            .onComplete = std::move(then),
            .onCompleteTarget = script_object(script)});
}

/// The cut marker goes back up its tube when a piece of meat is done, then `then`.
void mask_home(const engine::Component& script, std::string then) {
  tween_on(script.engine(), "DepthMask", engine::tween::move,
           {.x = mask_home_x,
            .y = mask_home_y,
            .local = true,
            .time = 0.5f,
            .ease = Ease::linear,
            .onComplete = std::move(then),
            .onCompleteTarget = script_object(script)});
}

}  // namespace

const engine::StepTable* scene2::step_table() const {
  static constexpr engine::StepTable table{all_steps};
  return &table;
}

void scene2::start() {
  downArrow(0.95f, 0.09f);
}

void scene2::cut(int row) {
  const CutRow* r = row_of(cut_rows, row);
  if (!r) return;
  engine::Engine& e = engine();
  // Until the knife is back, taps on the arrow do nothing.
  set_button_enabled(e, "cutting", false);
  if (!r->next_cut.empty()) set_touch_down(e, "cutting", r->next_cut);
  knife_to(*this, r->knife_x, r->local, std::string(r->then));
}

void scene2::punch(int row) {
  const PunchRow* r = row_of(punch_rows, row);
  if (!r) return;
  tween_on(engine(), "knife", engine::tween::punch_position,
           {.x = r->x,
            .y = r->y,
            .time = 0.5f,
            .onComplete = std::string(r->then),
            .onCompleteTarget = script_object(*this)});
  play(engine(), "audio");
}

void scene2::slice(int row) {
  const SliceRow* r = row_of(slice_rows, row);
  if (!r) return;
  engine::Engine& e = engine();
  if (!r->hidden.empty()) set_alpha(e, r->hidden, 0.0f);
  tween_on(e, "DepthMask", engine::tween::move,
           {.y = r->mask_y, .local = r->mask_local, .time = 0.5f, .ease = Ease::easeOutBounce});
  if (r->mask1_x) {
    tween_on(e, "DepthMask1", engine::tween::move,
             {.x = *r->mask1_x, .local = true, .time = 0.5f, .ease = Ease::easeOutBounce});
  }
  play(e, "audio2");
  tween_on(e, r->piece, engine::tween::move,
           {.x = r->piece_x,
            .y = r->piece_y,
            .local = r->piece_local,
            .time = 0.2f,
            .ease = Ease::linear});
  knife_to(*this, r->knife_x, r->knife_local, std::string(r->then));
}

void scene2::enable(int row) {
  const EnableRow* r = row_of(enable_rows, row);
  if (!r) return;
  set_button_enabled(engine(), "cutting", true);
  downArrow(r->x, r->y);
}

namespace {

/// Ends the arrow's bob and parks it off the board; its button stays as it is (disarmed).
void park_arrow(engine::Engine& e) {
  if (engine::SceneObject* arrow = e.find("cutting")) {
    engine::tween::stop(*arrow);
    arrow->set_local_position(arrow_parked);
  }
}

}  // namespace

void scene2::move_arrow_out() {
  engine::Engine& e = engine();
  park_arrow(e);
  play(e, "stars");
  mask_home(*this, "move_pcs_out");
}

void scene2::move_pcs_out() {
  // The four pieces leave together; each arrival asks for the bar, and the bar's later identical
  // requests give way to the first.
  static constexpr struct {
    std::string_view piece;
    float x, y;
  } away[] = {{"meat2", 10.05f, -0.05f},
              {"meat6", 8.77f, -0.04f},
              {"meat4", 7.51f, -0.05f},
              {"meat5", 6.41f, -0.07f}};
  for (const auto& a : away) {
    tween_on(engine(), a.piece, engine::tween::move,
             {.x = a.x,
              .y = a.y,
              .local = true,
              .time = 0.5f,
              .ease = Ease::linear,
              .onComplete = "bar_in",
              .onCompleteTarget = script_object(*this)});
  }
}

void scene2::bar_in() {
  bounce_to_local(*this, "bar", {0.0f, -2.88f}, "new_meat");
}

void scene2::new_meat() {
  tween_on(engine(), "new_meat1", engine::tween::move,
           {.x = -1.79f,
            .y = -0.04f,
            .local = true,
            .time = 0.5f,
            .ease = Ease::linear,
            .onComplete = "transfrom",
            .onCompleteTarget = script_object(*this)});
}

void scene2::transfrom() {
  engine::Engine& e = engine();
  // The pieces of the sausage stop riding on its first piece: from now on each moves on its own,
  // in the coordinates of the scene's own object.
  engine::SceneObject* holder = e.find("scene2");
  for (int i = 2; i <= 12; ++i) {
    if (engine::SceneObject* piece = e.find("new_meat" + std::to_string(i))) {
      piece->set_parent(holder);
    }
  }
  downArrow(0.69f, 0.02f);
  set_button_enabled(e, "cutting", true);
}

void scene2::move_out_again() {
  engine::Engine& e = engine();
  park_arrow(e);
  mask_home(*this, "transform_again");
}

void scene2::transform_again() {
  // The knife is already there: this only gives the last slice half a second to be seen.
  knife_to(*this, 7.0f, true, "show_next");
  play(engine(), "stars");
}

void scene2::show_next() {
  slide_next_in(*this);
}

void scene2::show_ad() {
  play(engine(), "nice_work");
}

void scene2::next() {
  engine().load_scene(build::scene3);
}

void scene2::downArrow(float pX, float pY) {
  place_arrow(engine(), "cutting", pX, pY, ArrowSpace::local, ArrowBob::down);
}

}  // namespace game
