// The input layer keeps the order of events within a frame: events that would cancel out in one
// frame (a quick tap, a key let go at once) are seen over two frames instead of lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::TouchPhase;
using Kind = InputEvent::Kind;

/// What a frame shows, written short: "mouse down held", "finger 1 began", "back held" ...
std::string seen(const Input& in) {
  std::string s;
  // The separator goes in only once something has been written, so a frame with nothing to report
  // gives "", which the cases below use for a quiet frame.
  auto add = [&s](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
  if (in.mouse_went_down()) add("mouse went down");
  if (in.mouse_held()) add("mouse held");
  if (in.mouse_went_up()) add("mouse went up");
  for (const engine::Touch& t : in.touches()) {
    // The phase's numeric value indexes this table, so its order must follow the enumerators of
    // TouchPhase; a phase added or moved there has to be matched here.
    const char* phase[] = {"began", "moved", "stationary", "ended", "cancelled"};
    // Only x goes into the text, cut to a whole number, so the cases tell positions apart by x and
    // a wrong y would not show.
    add("finger " + std::to_string(t.fingerId) + " " + phase[static_cast<int>(t.phase)] + " at " +
        std::to_string(static_cast<int>(t.position.x)));
  }
  // The release of the back key is not written out, which is why the frame after a quick press
  // reads "" in the table.
  if (in.back_went_down()) add("back went down");
  if (in.back_held()) add("back held");
  return s;
}

TEST(Input, EventsThatCancelOutInOneFrameAreSeenOverTwo) {
  struct Case {
    const char* what;
    // The frame that applies these is begun but not compared with anything; it only sets up what
    // is already held.
    std::vector<InputEvent> held_before;  ///< applied in a frame of their own first
    std::vector<InputEvent> one_frame;    ///< all queued before one frame
    std::vector<std::string> frames;      ///< what each following frame shows
  };
  // In the second finger's case, finger 2's release cannot share a frame with its press, and
  // finger 1's move is queued behind that release. So finger 1 is still stationary at 10 in the
  // first frame and moves to 15 in the second: later events do not overtake a waiting one.
  const Case cases[] = {
      {"a quick click",
       {},
       {{Kind::mouse_down, 0, {10, 10}}, {Kind::mouse_up, 0, {10, 10}}},
       {"mouse went down, mouse held", "mouse went up", ""}},
      {"a quick tap",
       {},
       {{Kind::touch_down, 3, {10, 10}}, {Kind::touch_up, 3, {12, 10}}},
       {"finger 3 began at 10", "finger 3 ended at 12", ""}},
      {"a tap cancelled at once",
       {},
       {{Kind::touch_down, 3, {10, 10}}, {Kind::touch_cancel, 3, {10, 10}}},
       {"finger 3 began at 10", "finger 3 cancelled at 10", ""}},
      {"the back key pressed and let go",
       {},
       {{Kind::back_down, 0, {}}, {Kind::back_up, 0, {}}},
       {"back went down, back held", "", ""}},
      {"let go and pressed again",
       {{Kind::mouse_down, 0, {10, 10}}},
       {{Kind::mouse_up, 0, {10, 10}}, {Kind::mouse_down, 0, {20, 10}}},
       {"mouse went up", "mouse went down, mouse held", "mouse held"}},
      {"a finger lifted and put down again",
       {{Kind::touch_down, 1, {10, 10}}},
       {{Kind::touch_up, 1, {10, 10}}, {Kind::touch_down, 1, {30, 10}}},
       {"finger 1 ended at 10", "finger 1 began at 30", "finger 1 stationary at 30"}},
      {"moves of one press all count in its frame",
       {},
       {{Kind::mouse_down, 0, {10, 10}},
        {Kind::mouse_move, 0, {20, 10}},
        {Kind::mouse_move, 0, {30, 10}}},
       {"mouse went down, mouse held", "mouse held"}},
      {"a second finger's tap waits with what follows it",
       {{Kind::touch_down, 1, {10, 10}}},
       {{Kind::touch_down, 2, {40, 10}},
        {Kind::touch_up, 2, {40, 10}},
        {Kind::touch_move, 1, {15, 10}}},
       {"finger 1 stationary at 10, finger 2 began at 40",
        "finger 1 moved at 15, finger 2 ended at 40", "finger 1 stationary at 15"}},
      {"two quick taps take four frames",
       {},
       {{Kind::touch_down, 1, {10, 10}},
        {Kind::touch_up, 1, {10, 10}},
        {Kind::touch_down, 1, {50, 10}},
        {Kind::touch_up, 1, {50, 10}}},
       {"finger 1 began at 10", "finger 1 ended at 10", "finger 1 began at 50",
        "finger 1 ended at 50", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in;
    for (const InputEvent& e : c.held_before) in.queue(e);
    // This runs even when nothing was held before, so each case starts its checks after one frame
    // has already begun.
    in.begin_frame();
    for (const InputEvent& e : c.one_frame) in.queue(e);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Nothing is queued between these frames, so whatever the second and later ones show was
      // either kept back by an earlier begin_frame or is still held.
      in.begin_frame();
      EXPECT_EQ(seen(in), c.frames[i]) << "frame " << i;
    }
    // The listed frames must use up the whole queue; an event still waiting here would mean the
    // case takes longer than its table says.
    EXPECT_EQ(in.pending(), 0u);
  }
}

TEST(Input, AQuickTapIsThePrimaryPointerGoingDownThenUp) {
  Input in;
  in.queue({Kind::touch_down, 4, {100, 50}});
  in.queue({Kind::touch_up, 4, {100, 50}});
  in.begin_frame();
  EXPECT_TRUE(in.primary_went_down());
  EXPECT_TRUE(in.primary_held());
  EXPECT_FALSE(in.primary_went_up());
  // No new event comes in between: the release seen here is the one queued before the first frame.
  in.begin_frame();
  EXPECT_FALSE(in.primary_went_down());
  EXPECT_TRUE(in.primary_went_up());
  // The position can still be read in the frame of the release, when the finger is no longer held.
  EXPECT_EQ(in.primary_position(), (engine::Vec2{100, 50}));
}

}  // namespace
