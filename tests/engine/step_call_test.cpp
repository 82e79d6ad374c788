// Calling a step by name: every script component of the target that lists the name gets the call,
// by the name the caller gave, whatever the first of them does to the string the name came from (a
// touch button's step re-arms the button with its next handler while the call goes on).

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/engine_test_world.h"

namespace {

using engine_test::World;

TEST(StepCall, EveryComponentGetsTheNameTheCallerGaveEvenWhenTheFirstChangesIt) {
  const struct {
    const char* what;
    std::string next;  ///< what the first component writes into the caller's string
  } cases[] = {
      {"to a name of the same length", "b"},
      {"to a name too long for the string's own buffer", "c_step_name_long_enough_to_move_out"},
      {"to nothing", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    engine::SceneObject& target = w.object("target");
    std::string handler = "a";  // as a button holds its TouchDown
    w.probe(target, "first").on_step = [&](engine_test::Probe&, std::string_view) {
      handler = c.next;
    };
    w.probe(target, "second");
    w.engine.call_step(target.handle(), handler);
    EXPECT_EQ(w.journal.sequence({"a", "b", "c"}),
              (std::vector<std::string>{"first:a", "second:a"}));
    EXPECT_EQ(handler, c.next);
  }
}

}  // namespace
