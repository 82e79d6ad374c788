/*
 * Runs a chain of named steps in which five containers in turn slide in, are dragged over the
 * dish, tip, give up their content and slide away. Three tables hold the positions, angles and
 * order; most steps only look up a row and pass it to a shared helper. When a move ends, its
 * completion calls the next step by name. The chain pauses at each drag until s6_drag calls the
 * container's tilt step directly. No progress is recorded here, so the step names in the rows are
 * what keep the order.
 */
#include "game/scenes/scene6/scene6.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/carried_bowl.h"
#include "game/kit/attention.h"
#include "game/kit/moves.h"
#include "game/kit/scene_end.h"
#include "game/kit/steps.h"
#include "game/scenes/scene6/s6_drag.h"

namespace game {

using engine::Ease;
using engine::Vec2;

namespace {

/// One container's cycle: bring-in, attach, (the player drags it), tilt, content, take-away. Each
/// step's completion is the next name along the row.
struct Container {
  // Scene object to move; s6_drag matches its drag and drop rows on the same string.
  std::string_view name;
  std::string_view bring_in;
  std::string_view attach;
  std::string_view tilt;
  float tilt_z;  ///< local degrees: 24.22 pours, 67.1 tips the pieces out
  // Runs when the tilt ends: the first row of a piece chain, or a pour.
  std::string_view content;
  // Reached from the content, not from this row: the last piece or the pour must name it in its
  // own `then`. For the plate that is drop_pcs, drop_p2, drop_p3, drop_p4, plate_out.
  std::string_view take_away;
  // Empty leaves the marker where it is. The cream bowl leaves without moving it, so the mixer
  // bowl's arrival does so instead; over the scene the marker goes to 1.1, 2.2, 3.3, 4.4 and 5.52.
  std::optional<float> mask_at_bring_in;  ///< where the bring-in first moves "DepthMask1" (world x)
  std::optional<float> mask_at_take_away;  ///< where the take-away moves it
  // The next container's bring-in, or bowl_center after the last one.
  std::string_view then;                   ///< the step after the take-away
};

// clang-format off
constexpr Container containers[] = {
//  container      bring-in          attach              tilt        z
//   content             take-away          mask in mask out then
    {"plate",       "plate_in",       "drag_plate",       "drop_in",  24.22f,
     "drop_pcs",         "plate_out",       {},     1.1f,    "cream_bowl_in"},
    {"cream_bowl",  "cream_bowl_in",  "drag_cbowl",       "drop_in2", 24.22f,
     "play_part",        "bowl_out",        {},     {},      "mixer_bowl_in"},
    {"mixer_bowl",  "mixer_bowl_in",  "drag_mbowl",       "drop_in3", 24.22f,
     "play_part_again",  "bowl_out_again",  2.2f,   3.3f,    "meat_bowl_in"},
    {"meat_bowl",   "meat_bowl_in",   "drag_meat_bowl",   "drop_in4", 67.1f,
     "drop_down",        "meat_bowl_out",   {},     4.4f,    "butter_bowl_in"},
    {"butter_bowl", "butter_bowl_in", "drag_butter_bowl", "drop_in5", 67.1f,
     "drop_down_pieces", "butter_bowl_out", {},     5.52f,   "bowl_center"},
};
// clang-format on

/// The pieces a container hands to the dish: its prefix followed by 1 to count.
struct PieceGroup {
  std::string_view prefix;
  // Numbering starts at 1, so {"p", 4} means p1, p2, p3 and p4.
  int count;
};

/// One piece's step: the piece settles at its place in the dish (local to "bowl").
struct Piece {
  std::string_view step;
  std::string_view name;
  Vec2 target;
  // The next piece's step, or the container's take-away after its last piece.
  std::string_view then;
  // Set on the first piece of each chain only, because that one call moves the whole group.
  std::optional<PieceGroup> gather;  ///< first makes the container's pieces children of "bowl"
  std::optional<int> draw_order_before;
  // Applied right after the settle call, not from its completion step.
  std::optional<int> draw_order_after;
};

constexpr PieceGroup plate_pieces{"p", 4};
constexpr PieceGroup meat_pieces{"pc", 4};
constexpr PieceGroup butter_pieces{"pieces_", 2};

// Pieces of one container settle one at a time, each started by the completion of the one before.
// The targets are local to "bowl", so the row that gathers a group has to run before the group's
// other rows.
const Piece pieces[] = {
    {"drop_pcs", "p1", {-0.45f, 0.25f}, "drop_p2", plate_pieces, {}, {}},
    {"drop_p2", "p2", {0.47f, 0.25f}, "drop_p3", {}, {}, {}},
    {"drop_p3", "p3", {-0.54f, -0.14f}, "drop_p4", {}, {}, {}},
    {"drop_p4", "p4", {0.52f, -0.14f}, "plate_out", {}, {}, {}},
    {"drop_down", "pc1", {-0.45f, 0.25f}, "drop_pc2", meat_pieces, {}, {}},
    {"drop_pc2", "pc2", {0.5f, 0.19f}, "drop_pc3", {}, {}, {}},
    // The lower pair of meat pieces is drawn over the upper pair, as the pasta's is.
    {"drop_pc3", "pc3", {-0.59f, -0.12f}, "drop_pc4", {}, {}, 24},
    {"drop_pc4", "pc4", {0.43f, -0.07f}, "meat_bowl_out", {}, 24, {}},
    {"drop_down_pieces", "pieces_1", {-0.67f, 0.14f}, "drop_pcs2", butter_pieces, {}, {}},
    {"drop_pcs2", "pieces_2", {0.44f, 0.09f}, "butter_bowl_out", {}, {}, {}},
};

/// A pour: a stream of particles while a layer grows in the dish and the content shrinks.
struct Pour {
  std::string_view step;
  std::string_view particles;
  std::string_view layer;
  std::string_view content;
  // Called when the content has shrunk to nothing; here it is the take-away of the bowl that was
  // poured.
  std::string_view then;
};

constexpr Pour pours[] = {
    {"play_part", "cream_in", "cream_img", "cream", "bowl_out"},
    {"play_part_again", "mixer_partc", "mixer_img", "mix", "bowl_out_again"},
};

/// Where every container waits for the player, and where it goes once empty: beyond the widest
/// view, as everything a scene is done with.
constexpr Vec2 container_rest{2.83f, -1.04f};
constexpr Vec2 container_away{done_x, -1.56f};

// Returns the index of the first row whose `key` member equals `value`. Taking the column as a
// member pointer lets one search serve both the name and the step columns.
template <class Row>
std::size_t row_of(std::span<const Row> rows, std::string_view Row::*key, std::string_view value) {
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*key == value; });
  // Without a match this is rows.size(), one past the last index, so each name passed in must
  // stand in its table.
  return static_cast<std::size_t>(it - rows.begin());
}

// The row type is spelled out because a span parameter cannot be deduced from a plain array.
std::size_t container(std::string_view name) {
  return row_of<Container>(containers, &Container::name, name);
}
std::size_t piece(std::string_view step) {
  return row_of<Piece>(pieces, &Piece::step, step);
}
std::size_t pour_row(std::string_view step) {
  return row_of<Pour>(pours, &Pour::step, step);
}

/// The progress marker on this scene's bar.
constexpr std::string_view marker = "DepthMask1";

}  // namespace

// Maps the names used in completions to member functions. A step named in a table row or a move
// needs its entry here under exactly that spelling, so renaming one means changing both places.
const engine::StepTable* scene6::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&scene6::bar_in>("bar_in"),
      engine::step<&scene6::plate_in>("plate_in"),
      engine::step<&scene6::drag_plate>("drag_plate"),
      engine::step<&scene6::drop_in>("drop_in"),
      engine::step<&scene6::plate_out>("plate_out"),
      engine::step<&scene6::cream_bowl_in>("cream_bowl_in"),
      engine::step<&scene6::drag_cbowl>("drag_cbowl"),
      engine::step<&scene6::drop_in2>("drop_in2"),
      engine::step<&scene6::bowl_out>("bowl_out"),
      engine::step<&scene6::mixer_bowl_in>("mixer_bowl_in"),
      engine::step<&scene6::drag_mbowl>("drag_mbowl"),
      engine::step<&scene6::drop_in3>("drop_in3"),
      engine::step<&scene6::bowl_out_again>("bowl_out_again"),
      engine::step<&scene6::meat_bowl_in>("meat_bowl_in"),
      engine::step<&scene6::drag_meat_bowl>("drag_meat_bowl"),
      engine::step<&scene6::drop_in4>("drop_in4"),
      engine::step<&scene6::meat_bowl_out>("meat_bowl_out"),
      engine::step<&scene6::butter_bowl_in>("butter_bowl_in"),
      engine::step<&scene6::drag_butter_bowl>("drag_butter_bowl"),
      engine::step<&scene6::drop_in5>("drop_in5"),
      engine::step<&scene6::butter_bowl_out>("butter_bowl_out"),
      engine::step<&scene6::drop_pcs>("drop_pcs"),
      engine::step<&scene6::drop_p2>("drop_p2"),
      engine::step<&scene6::drop_p3>("drop_p3"),
      engine::step<&scene6::drop_p4>("drop_p4"),
      engine::step<&scene6::drop_down>("drop_down"),
      engine::step<&scene6::drop_pc2>("drop_pc2"),
      engine::step<&scene6::drop_pc3>("drop_pc3"),
      engine::step<&scene6::drop_pc4>("drop_pc4"),
      engine::step<&scene6::drop_down_pieces>("drop_down_pieces"),
      engine::step<&scene6::drop_pcs2>("drop_pcs2"),
      engine::step<&scene6::play_part>("play_part"),
      engine::step<&scene6::play_part_again>("play_part_again"),
      engine::step<&scene6::bowl_center>("bowl_center"),
      engine::step<&scene6::show_next>("show_next"),
      engine::step<&scene6::show_ad>("show_ad"),
      engine::step<&scene6::next_up>("next_up"),
  };
  // Static like the entries, since the caller receives a pointer that must outlive this call.
  static constexpr engine::StepTable table{steps};
  return &table;
}

// --- The opening ---------------------------------------------------------------------------------

void scene6::start() {
  // The opening is a chain too: the bowl arrives, then the bar, then plate_in starts the first
  // container.
  bounce_to(*this, "bowl", {-1.89f, -1.37f}, "bar_in");
}

void scene6::bar_in() {
  bounce_to(*this, "bar", {0.0f, -2.7f}, "plate_in");
}

// --- The containers ------------------------------------------------------------------------------

void scene6::bring_in(std::size_t row) {
  const Container& c = containers[row];
  // Moves the marker as the container sets off, not when it arrives.
  if (c.mask_at_bring_in) progress_chime(engine(), marker, *c.mask_at_bring_in);
  bounce_to(*this, c.name, container_rest, c.attach);
}

// Names no following step: the chain waits here for the player. It resumes when s6_drag's drop
// fixes the container over the dish and calls its tilt step, such as drop_in5 for "butter_bowl".
void scene6::attach(std::size_t row) {
  make_draggable<s6_drag>(engine(), containers[row].name);
}

// Expects the container to be in place over the dish already, as the drop handler sets its
// position before calling. The content step follows once the tilt completes.
void scene6::tilt(std::size_t row) {
  const Container& c = containers[row];
  tip_over(*this, c.name, c.tilt_z, c.content);
}

// Must come after the content step has finished, since it turns the container upright and sends it
// off. Its completion brings in the next container, so two never wait for the player together.
void scene6::take_away(std::size_t row) {
  const Container& c = containers[row];
  engine::Engine& e = engine();
  play(e, "stars");
  // Empty, it stands upright again before it slides off.
  if (engine::SceneObject* o = e.find(c.name)) o->set_local_euler({});
  if (c.mask_at_take_away) progress_chime(e, marker, *c.mask_at_take_away);
  bounce_to(*this, c.name, container_away, c.then, 0.2f, Ease::easeOutBounce);
}

// These wrappers exist because a step takes no arguments: each fixes its row by name, so the
// table's rows can be reordered without touching them.
void scene6::plate_in() {
  bring_in(container("plate"));
}
void scene6::drag_plate() {
  attach(container("plate"));
}
void scene6::drop_in() {
  tilt(container("plate"));
}
void scene6::plate_out() {
  take_away(container("plate"));
}
void scene6::cream_bowl_in() {
  bring_in(container("cream_bowl"));
}
void scene6::drag_cbowl() {
  attach(container("cream_bowl"));
}
void scene6::drop_in2() {
  tilt(container("cream_bowl"));
}
void scene6::bowl_out() {
  take_away(container("cream_bowl"));
}
void scene6::mixer_bowl_in() {
  bring_in(container("mixer_bowl"));
}
void scene6::drag_mbowl() {
  attach(container("mixer_bowl"));
}
void scene6::drop_in3() {
  tilt(container("mixer_bowl"));
}
void scene6::bowl_out_again() {
  take_away(container("mixer_bowl"));
}
void scene6::meat_bowl_in() {
  bring_in(container("meat_bowl"));
}
void scene6::drag_meat_bowl() {
  attach(container("meat_bowl"));
}
void scene6::drop_in4() {
  tilt(container("meat_bowl"));
}
void scene6::meat_bowl_out() {
  take_away(container("meat_bowl"));
}
void scene6::butter_bowl_in() {
  bring_in(container("butter_bowl"));
}
void scene6::drag_butter_bowl() {
  attach(container("butter_bowl"));
}
void scene6::drop_in5() {
  tilt(container("butter_bowl"));
}
void scene6::butter_bowl_out() {
  take_away(container("butter_bowl"));
}

// --- The content ---------------------------------------------------------------------------------

void scene6::drop_piece(std::size_t row) {
  // Handles one row; for the meat bowl, drop_down gathers pc1 to pc4 and settles pc1, then
  // drop_pc2, drop_pc3 and drop_pc4 each settle one piece, and the last leads to meat_bowl_out.
  const Piece& p = pieces[row];
  engine::Engine& e = engine();
  if (p.gather) {
    // The pieces not yet moved wait in the dish where the tipped container left them.
    engine::SceneObject* bowl = e.find("bowl");
    // The whole group changes parent before the first piece moves, so the targets are read in the
    // bowl's space and the pieces stay behind when their container leaves. A piece that is not
    // found is skipped.
    for (int i = 1; i <= p.gather->count; ++i) {
      engine::SceneObject* o = e.find(std::string(p.gather->prefix) + std::to_string(i));
      if (o && bowl) o->set_parent(bowl);
    }
  }
  // pc4 gets its order of 24 before it moves, pc3 just after its move is requested.
  if (p.draw_order_before) set_draw_order(e, p.name, *p.draw_order_before);
  settle_into(*this, p.name, p.target, p.then);
  if (p.draw_order_after) set_draw_order(e, p.name, *p.draw_order_after);
}

void scene6::drop_pcs() {
  drop_piece(piece("drop_pcs"));
}
void scene6::drop_p2() {
  drop_piece(piece("drop_p2"));
}
void scene6::drop_p3() {
  drop_piece(piece("drop_p3"));
}
void scene6::drop_p4() {
  drop_piece(piece("drop_p4"));
}
void scene6::drop_down() {
  drop_piece(piece("drop_down"));
}
void scene6::drop_pc2() {
  drop_piece(piece("drop_pc2"));
}
void scene6::drop_pc3() {
  drop_piece(piece("drop_pc3"));
}
void scene6::drop_pc4() {
  drop_piece(piece("drop_pc4"));
}
void scene6::drop_down_pieces() {
  drop_piece(piece("drop_down_pieces"));
}
void scene6::drop_pcs2() {
  drop_piece(piece("drop_pcs2"));
}

// Layer and content use the same delay and duration, so one grows to full size exactly as the
// other vanishes, 4.1 seconds after the call.
void scene6::pour(std::size_t row) {
  const Pour& p = pours[row];
  engine::Engine& e = engine();
  play(e, p.particles);
  tween_on(e, p.layer, engine::tween::scale,
           {.x = 1.0f, .y = 1.0f, .time = 4.0f, .delay = 0.1f, .ease = Ease::linear});
  // Only this tween carries the completion; giving it to the layer's as well would call the
  // take-away twice.
  tween_on(e, p.content, engine::tween::scale,
           {.x = 0.0f,
            .y = 0.0f,
            .time = 4.0f,
            .delay = 0.1f,
            .ease = Ease::linear,
            .onComplete = std::string(p.then),
            .onCompleteTarget = script_object(*this)});
}

void scene6::play_part() {
  pour(pour_row("play_part"));
}
void scene6::play_part_again() {
  pour(pour_row("play_part_again"));
}

// --- The end -------------------------------------------------------------------------------------

void scene6::bowl_center() {
  // Only x changes, from -1.89 to 0, as the height is the one start() chose. The pieces, now
  // children of the bowl, travel with it.
  bounce_to(*this, "bowl", {0.0f, -1.37f}, "show_next", 0.2f);
}

void scene6::show_next() {
  slide_next_in(*this);
  // Runs after the bowl has reached the centre, because this step is the completion of that move.
  if (engine::SceneObject* bowl = engine().find("bowl")) carry_bowl(*bowl);
}

// Plays "superb" and does nothing else.
void scene6::show_ad() {
  play(engine(), "superb");
}

void scene6::next_up() {
  if (engine::SceneObject* bowl = engine().find("bowl")) {
    // Set at once in local coordinates, without a tween, unlike the bowl's earlier moves.
    bowl->set_local_position({-0.69f, -7.08f, 0.0f});
  }
}

}  // namespace game
