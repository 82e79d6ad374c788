// The drift: a constant velocity along the object's own axes, by scaled game time.

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/kit_test_world.h"

namespace {

using kit_test::World;

// Places one cloud per case, sets the clock's scale, runs some frames and compares the world
// position with speed times direction times scaled time, turned by the object's rotation.
TEST(ScrollScript, DriftsBySpeedTimesDirectionAlongItsOwnAxesInScaledTime) {
  struct Case {
    const char* what;
    const char* placement;  ///< the cloud's transform
    // Spliced in straight after the class name, so a non-empty value must begin with its own
    // comma.
    const char* settings;   ///< the component's fields
    double time_scale;
    int frames;
    engine::Vec3 world;  ///< where the cloud is then
  };
  // In the second case 30 frames are 0.5 s: x gains 2 * 1 * 0.5 = 1 and y gains 1 * -1 * 0.5 =
  // -0.5, so (1, 2) ends at (2, 1.5).
  const Case cases[] = {
      {"the defaults: 3 a second towards -x",
       R"("position": [1, 2, 0.5])",
       "",
       1.0,
       60,
       {-2, 2, 0.5f}},
      {"speed and direction multiply axis by axis",
       R"("position": [1, 2, 0])",
       R"(, "speed": [2, 1], "direction": [1, -1])",
       1.0,
       30,
       {2, 1.5f, 0}},
      {"turned a quarter: its own -x is world -y",
       R"("position": [1, 2, 0], "rotation": 90)",
       "",
       1.0,
       60,
       {1, -1, 0}},
      {"half speed game time: half as far", R"("position": [1, 2, 0])", "", 0.5, 60, {-0.5f, 2, 0}},
      {"game time stopped: it stays", R"("position": [1, 2, 0])", "", 0.0, 60, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(std::string(R"({"name": "cloud", "sprite": "p_steam", )") + c.placement +
           R"(, "components": [{"class": "ScrollScript")" + c.settings + "}]}");
    // Set before the first frame, so that every frame counted runs at this scale.
    w.engine->clock().set_time_scale(c.time_scale);
    w.frames(c.frames);
    const engine::Vec3 p = w.object("cloud").world_position();
    EXPECT_NEAR(p.x, c.world.x, 1e-4);
    EXPECT_NEAR(p.y, c.world.y, 1e-4);
    EXPECT_NEAR(p.z, c.world.z, 1e-4);
  }
}

}  // namespace
