// How the game reads what a phone says (its network, its bars and cut-outs), sends its errors to a
// system log that takes lines, and keeps its clock still while the app is in the background.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/android/device_answers.h"
#include "engine/platform/android/line_buffer.h"
#include "engine/platform/running_clock.h"

namespace {

using engine::NetworkReachability;
using engine::ScreenInsets;
namespace transport = engine::android::transport;

// Feeds plain numbers and text to the engine's Android helpers and its clock, and compares what
// comes back with tables of expected results. The network and inset rows stand alone, so their
// order does not matter. The log and clock tests carry state: one buffer gathers text across
// several writes, and one clock goes through all its steps in order, so a row moved or left out
// there changes what the later rows must expect.
TEST(AndroidNetwork, WifiOrEthernetIsTheLocalNetworkMobileDataAndTheRestTheCarriers) {
  struct Case {
    const char* what;
    int bits;
    NetworkReachability expected;
  };
  // Without the internet bit the answer is not_reachable whatever else is set. With it, Wi-Fi or
  // Ethernet gives local_area even when the other bit is set too, and the rest falls to
  // carrier_data.
  const Case cases[] = {
      {"no network", 0, NetworkReachability::not_reachable},
      {"Wi-Fi without a way to the internet", transport::wifi, NetworkReachability::not_reachable},
      {"Wi-Fi", transport::internet | transport::wifi, NetworkReachability::local_area},
      {"Ethernet", transport::internet | transport::ethernet, NetworkReachability::local_area},
      {"mobile data", transport::internet | transport::cellular, NetworkReachability::carrier_data},
      {"a VPN over Wi-Fi", transport::internet | transport::wifi | transport::other,
       NetworkReachability::local_area},
      {"a VPN over mobile data", transport::internet | transport::cellular | transport::other,
       NetworkReachability::carrier_data},
      {"Bluetooth tethering", transport::internet | transport::other,
       NetworkReachability::carrier_data},
      {"only the internet bit", transport::internet, NetworkReachability::carrier_data},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::android::reachability_from_transports(c.bits), c.expected) << c.what;
  }
}

// An inset counts only as far as it reaches past the gap between the window's edge and the
// surface's edge. A 63 pixel status bar over a surface that starts at y 30 covers 63 - 30 = 33
// pixels of it.
TEST(AndroidInsets, OnlyWhatLiesOverTheSurfaceIsKeptScaledToTheDrawableAndRoundedUp) {
  using engine::android::SurfaceSnapshot;
  struct Case {
    const char* what;
    // The ten numbers are window width and height, surface x, y, width and height, then the insets
    // left, top, right, bottom. The expected insets below use another order, so a row cannot be
    // copied across as it stands.
    SurfaceSnapshot snapshot;
    // Insets are scaled by drawable size over surface size: at 1200 for 2400, a left inset of 111
    // becomes 55.5 and is rounded up to 56. A drawable of 0 x 0 gives no insets.
    int drawable_width, drawable_height;
    ScreenInsets expected;  // top, bottom, left, right
  };
  // A 2400 x 1080 phone held in landscape.
  const Case cases[] = {
      {"nothing kept", {2400, 1080, 0, 0, 2400, 1080, 0, 0, 0, 0}, 2400, 1080, {0, 0, 0, 0}},
      {"a cut-out on the left, the surface over the whole window",
       {2400, 1080, 0, 0, 2400, 1080, 110, 0, 0, 0},
       2400,
       1080,
       {0, 0, 110, 0}},
      {"turned round: the cut-out on the right",
       {2400, 1080, 0, 0, 2400, 1080, 0, 0, 110, 0},
       2400,
       1080,
       {0, 0, 0, 110}},
      {"the status bar and the navigation bar drawn over the surface",
       {2400, 1080, 0, 0, 2400, 1080, 0, 63, 132, 0},
       2400,
       1080,
       {63, 0, 0, 132}},
      {"a surface laid out beside the bars is not under them",
       {2400, 1080, 0, 63, 2268, 1017, 0, 63, 132, 0},
       2268,
       1017,
       {0, 0, 0, 0}},
      {"a surface half under the status bar",
       {2400, 1080, 0, 30, 2400, 1050, 0, 63, 0, 0},
       2400,
       1050,
       {33, 0, 0, 0}},
      {"a drawable of half the surface's pixels: halved, rounded up",
       {2400, 1080, 0, 0, 2400, 1080, 111, 63, 0, 0},
       1200,
       540,
       {32, 0, 56, 0}},
      {"negative insets count as none",
       {2400, 1080, 0, 0, 2400, 1080, -5, -5, -5, -5},
       2400,
       1080,
       {0, 0, 0, 0}},
      {"no surface yet", {2400, 1080, 0, 0, 0, 0, 110, 0, 0, 0}, 2400, 1080, {0, 0, 0, 0}},
      {"no drawable", {2400, 1080, 0, 0, 2400, 1080, 110, 0, 0, 0}, 0, 0, {0, 0, 0, 0}},
      {"insets that leave nothing of the surface",
       {2400, 1080, 0, 0, 2400, 1080, 1200, 0, 1200, 0},
       2400,
       1080,
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::android::surface_insets(c.snapshot, c.drawable_width, c.drawable_height),
              c.expected)
        << c.what;
  }
}

TEST(AndroidInsets, TheSnapshotArrayIsReadInItsFieldsOrder) {
  // Ten different values, so that two fields read in swapped places show up as a difference.
  const int values[engine::android::snapshot_length] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const auto s = engine::android::snapshot_from_array(values);
  const int read[] = {s.window_width,  s.window_height,  s.surface_x,  s.surface_y,
                      s.surface_width, s.surface_height, s.inset_left, s.inset_top,
                      s.inset_right,   s.inset_bottom};
  EXPECT_EQ(std::vector<int>(std::begin(read), std::end(read)),
            std::vector<int>(std::begin(values), std::end(values)));
}

TEST(AndroidErrorLog, WholeLinesGoOutEvenWhenTheStreamFlushesAfterEveryPiece) {
  // Declared outside the block because the buffer still hands over a line while it is being
  // destroyed.
  std::vector<std::string> lines;
  {
    // A string_view owns no text, so each line is copied into a string of its own.
    engine::android::LineBuffer buffer([&](std::string_view line) { lines.emplace_back(line); });
    std::ostream err(&buffer);
    err << std::unitbuf;  // as standard error: a flush after every output
    err << "error: "
        << "the assets folder " << 42 << " does not exist\n";
    EXPECT_EQ(lines.size(), 1u) << "nothing of a line goes out before its newline";
    // Three newlines end three lines, the last of them empty, which makes four in all. The x has
    // no newline and stays in the buffer.
    err << "two\nlines\n\n" << 'x';
    err.put('y');
    err << std::flush;
    // An explicit flush does not push out an unfinished line either: "xy" is still waiting, so the
    // count stays at 4.
    EXPECT_EQ(lines.size(), 4u);
  }
  const std::vector<std::string> expected = {"error: the assets folder 42 does not exist", "two",
                                             "lines", "", "xy"};
  EXPECT_EQ(lines, expected) << "the last line, without a newline, goes when the buffer goes";
}

TEST(RunningClock, TimeInTheBackgroundIsLeftOut) {
  engine::RunningClock clock;
  struct Step {
    const char* what;
    double now;
    int background;  // -1: no change, 0: to the front, 1: to the background
    double expected;
  };
  // Away from 12 to 100 leaves out 88 seconds, so 100.5 reads 12.5. Away again from 102 to 200
  // leaves out 98 more, so 201 reads 201 - 186 = 15. The repeated call at 96 must not restart the
  // pause that began at 12.
  const Step steps[] = {
      {"running", 10.0, -1, 10.0},
      {"goes to the background", 12.0, 1, 12.0},
      {"stands still meanwhile", 95.0, -1, 12.0},
      {"said twice, nothing changes", 96.0, 1, 12.0},
      {"back in front", 100.0, 0, 12.0},
      {"runs on from there", 100.5, -1, 12.5},
      {"back twice, nothing changes", 101.0, 0, 13.0},
      {"away again", 102.0, 1, 14.0},
      {"and back", 200.0, 0, 14.0},
      {"on", 201.0, -1, 15.0},
  };
  for (const Step& s : steps) {
    // The change is made before the clock is read at the same moment, so the row also checks that
    // switching causes no jump.
    if (s.background >= 0) clock.set_background(s.background == 1, s.now);
    EXPECT_DOUBLE_EQ(clock.seconds(s.now), s.expected) << s.what;
  }
}

}  // namespace
