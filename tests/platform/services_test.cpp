// The small device services: the network as the kernel lists it, the pause reasons, the advert's
// close button, links a desktop cannot open, and log lines that go out as they are written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/platform/ad_overlay.h"
#include "engine/platform/frontend.h"
#include "engine/platform/link_handler.h"
#include "engine/platform/network_probe.h"
#include "engine/platform/pause_control.h"
#include "engine/scene/component_registry.h"
#include "tests/platform/png_probe.h"

namespace {

using engine::NetworkReachability;

// One network interface as the probe sees it: each field becomes a file of the same name in the
// interface's folder.
struct FakeInterface {
  std::string type;       ///< the kernel's hardware type ("1" ethernet, "772" loopback)
  std::string operstate;  ///< "up", "down", "unknown"
};

// One row of the table; the map's key is the interface's name and becomes the folder's name.
struct NetworkCase {
  const char* what;
  std::map<std::string, FakeInterface> interfaces;
  NetworkReachability expected;
};

TEST(NetworkProbe, AnInterfaceOtherThanLoopbackThatIsUpMeansTheLocalNetwork) {
  const NetworkCase cases[] = {
      {"only the loopback", {{"lo", {"772", "unknown"}}}, NetworkReachability::not_reachable},
      {"the loopback up is not a network",
       {{"lo", {"772", "up"}}},
       NetworkReachability::not_reachable},
      {"a loopback by type, whatever its name",
       {{"lo9", {"772", "up"}}},
       NetworkReachability::not_reachable},
      {"ethernet down",
       {{"lo", {"772", "up"}}, {"eth0", {"1", "down"}}},
       NetworkReachability::not_reachable},
      {"ethernet up",
       {{"lo", {"772", "up"}}, {"eth0", {"1", "up"}}},
       NetworkReachability::local_area},
      {"one of several up",
       {{"eth0", {"1", "down"}}, {"wlan0", {"1", "up"}}, {"docker0", {"1", "down"}}},
       NetworkReachability::local_area},
      {"no interfaces at all", {}, NetworkReachability::not_reachable},
  };
  for (const NetworkCase& c : cases) {
    // A new folder for each case, so an interface written for one is not found by the next.
    platform_test::TempDir dir;
    for (const auto& [name, itf] : c.interfaces) {
      std::filesystem::create_directories(dir.path() / name);
      // The values end in a newline, as the kernel's own files do, so the probe has to read them
      // without it.
      std::ofstream(dir.path() / name / "type") << itf.type << "\n";
      std::ofstream(dir.path() / name / "operstate") << itf.operstate << "\n";
    }
    EXPECT_EQ(engine::probe_network(dir.path().string()), c.expected) << c.what;
  }
  // A folder that is not there counts as no network, the same answer as for an empty one.
  EXPECT_EQ(engine::probe_network("/no/such/folder"), NetworkReachability::not_reachable);
}

// Answers with whatever the test last put in shown, so a step opens or closes an advert by
// changing that field.
class FakeSdk : public engine::ads::Sdk {
 public:
  engine::ads::AdDisplay shown;
  engine::ads::AdDisplay display() const override { return shown; }
};

// One PauseControl goes through all the steps in turn, so their order matters: each starts from
// the state the last one left. The fourth step is the telling one, since the background reason
// ends while the advert still holds the pause.
TEST(PauseControl, EitherReasonPausesAndTheGameRunsWhenNeitherHolds) {
  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{}, registry);
  FakeSdk sdk;
  e.set_ads(&sdk);
  engine::PauseControl pause;
  struct Step {
    const char* what;
    bool background;
    bool advert;
    bool paused;
  };
  const Step steps[] = {
      {"nothing", false, false, false},
      {"the app goes to the background", true, false, true},
      {"an advert shows as well", true, true, true},
      {"back in front, the advert still shows", false, true, true},
      {"the advert closes", false, false, false},
      {"an advert alone", false, true, true},
      {"it closes", false, false, false},
  };
  for (const Step& s : steps) {
    // The two reasons arrive by different ways: the background is told to the control directly,
    // while the advert changes only in the SDK, which apply() can reach only through the engine it
    // is given.
    pause.set_background(s.background);
    sdk.shown.fullscreen = s.advert ? engine::ads::AdDisplay::Fullscreen::interstitial
                                    : engine::ads::AdDisplay::Fullscreen::none;
    pause.apply(e);
    EXPECT_EQ(e.paused(), s.paused) << s.what;
  }
}

// The button is laid out from the screen size, so its place is checked as a share of each size: at
// 1280 x 720 its centre must lie right of x 1024 and above y 144.
TEST(AdOverlay, OnlyTheCloseButtonOfAFullScreenAdvertTakesAPress) {
  engine::ads::AdDisplay interstitial;
  interstitial.fullscreen = engine::ads::AdDisplay::Fullscreen::interstitial;
  engine::ads::AdDisplay banner;
  banner.banner_visible = true;
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{800, 600}}) {
    const engine::AdCloseButton b = engine::ad_close_button(s.w, s.h);
    EXPECT_GT(b.centre.x, static_cast<float>(s.w) * 0.8f) << "at the right";
    EXPECT_LT(b.centre.y, static_cast<float>(s.h) * 0.2f) << "at the top";
    EXPECT_TRUE(engine::ad_close_hit(interstitial, b.centre, s.w, s.h));
    // A point exactly one radius left of the centre: the rim itself counts as a hit.
    EXPECT_TRUE(engine::ad_close_hit(interstitial, {b.centre.x - b.radius, b.centre.y}, s.w, s.h))
        << "its edge";
    EXPECT_FALSE(engine::ad_close_hit(
        interstitial, {static_cast<float>(s.w) / 2, static_cast<float>(s.h) / 2}, s.w, s.h))
        << "the middle of the advert";
    // The same point that closes the interstitial, so only the kind of advert makes the
    // difference.
    EXPECT_FALSE(engine::ad_close_hit(banner, b.centre, s.w, s.h))
        << "a banner has no close button";
  }
}

TEST(LinkHandler, TheSchemeIsReadStrictly) {
  struct Case {
    const char* link;
    const char* scheme;
  };
  const Case cases[] = {
      {"market://details?id=com.casserole.cookinggame", "market"},
      {"HTTPS://example.org/", "https"},
      {"x-y.z+w:rest", "x-y.z+w"},
      {"no scheme here", ""},
      {":nothing-before", ""},
      {"1st:digit first", ""},
      {"a b:space", ""},
      {"semi;colon:x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::link_scheme(c.link), c.scheme) << c.link;
}

/// A desktop whose table of link handlers knows only https: a stand-in for xdg-mime first on PATH.
class FakeDesktop {
 public:
  // Without the tool the folder stays empty, which stands for a desktop that has no table of
  // handlers.
  explicit FakeDesktop(bool with_tool) {
    if (with_tool) {
      const auto tool = dir_.path() / "xdg-mime";
      // Prints an application only for the exact https query and exits with 0 either way, so an
      // unknown scheme shows as empty output and not as a failure. It uses nothing but shell
      // built-ins, since PATH will hold only this folder.
      std::ofstream(tool) << "#!/bin/sh\n"
                             "[ \"$1 $2 $3\" = \"query default x-scheme-handler/https\" ] && "
                             "echo browser.desktop\nexit 0\n";
      // A newly written file is not executable; without this the shell could not run it as a
      // command.
      std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }
    // Copied into a string before PATH is changed, because setenv may invalidate the text that
    // getenv points to. A null result, when PATH is not set, is kept as an empty string.
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    // Nothing else on PATH: without the stand-in there is no xdg-mime at all.
    setenv("PATH", dir_.path().c_str(), 1);
  }
  // The body runs before the members are destroyed, so PATH no longer names the folder when dir_
  // goes. PATH belongs to the whole process, so two of these alive at once must end in the reverse
  // order of their making.
  ~FakeDesktop() { setenv("PATH", saved_.c_str(), 1); }

 private:
  platform_test::TempDir dir_;
  std::string saved_;
};

// The second and third cases separate two reasons for a refusal: a table that has no entry for the
// scheme, and no table to ask. The last begins with a scheme that has an application, yet must be
// refused as a whole.
TEST(LinkHandler, OnlySchemesTheDesktopHasAnApplicationForAreOpened) {
  struct Case {
    const char* what;
    bool tool;
    const char* scheme;
    bool taken;
  };
  const Case cases[] = {
      {"a scheme with an application", true, "https", true},
      {"the store's scheme on a computer", true, "market", false},
      {"no table of handlers at all", false, "https", false},
      {"not a scheme", true, "https; rm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives for one pass of the loop, so the old PATH is back before the next case sets its own.
    FakeDesktop desktop(c.tool);
    EXPECT_EQ(engine::desktop_takes_scheme(c.scheme), c.taken);
  }
}

TEST(LinkHandler, TheWindowSaysInOneLineWhyTheStoreLinkCannotOpen) {
  FakeDesktop desktop(true);
  const std::string link = "market://details?id=com.casserole.cookinggame";
  EXPECT_EQ(
      engine::desktop_refusal(link),
      "platform: cannot open " + link + ": no application on this desktop opens market: links");
  // An empty string means there is nothing to refuse, so a caller can test for it before it opens
  // the link.
  EXPECT_EQ(engine::desktop_refusal("https://example.org/"), "");
}

/// A stream buffer that keeps what it is given until it is flushed.
class HeldOutput : public std::streambuf {
 public:
  // The array is the whole put area. overflow() is not overridden, so a write that goes past 4096
  // characters without a flush fails instead of being delivered.
  HeldOutput() { setp(held_, held_ + sizeof held_); }
  std::string delivered;

 protected:
  // Called when the stream is flushed: moves the characters held so far to delivered, then empties
  // the put area so that none is delivered twice. Returning 0 reports success.
  int sync() override {
    delivered.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(held_, held_ + sizeof held_);
    return 0;
  }

 private:
  char held_[4096];
};

TEST(LogOutput, EachLineGoesOutWholeAsItIsWritten) {
  // Standard output into a pipe or a file is held in a buffer: without a flush a line would show
  // only when the buffer fills or the game ends.
  auto frontend = engine::make_headless_frontend(NetworkReachability::local_area);
  HeldOutput out;
  // From here on std::cout writes into out; the old buffer is kept so that it can be put back.
  std::streambuf* saved = std::cout.rdbuf(&out);
  frontend->write_log({engine::LogLevel::info, "HandleAdLoaded event received"});
  // A copy taken between the two writes shows that the first line was out before the second was
  // written, which the final text alone could not tell.
  const std::string after_first = out.delivered;
  frontend->write_log({engine::LogLevel::error, "Enter a valid package name"});
  const std::string after_second = out.delivered;
  // Put back before the checks and before out is destroyed; otherwise std::cout would keep a
  // pointer to a buffer that is gone.
  std::cout.rdbuf(saved);
  EXPECT_EQ(after_first, "log: HandleAdLoaded event received\n");
  EXPECT_EQ(after_second,
            "log: HandleAdLoaded event received\nerror: Enter a valid package name\n");
}

}  // namespace
