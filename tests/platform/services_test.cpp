// The small device services: the network as the kernel lists it, the pause reasons, the advert's
// close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/ad_overlay.h"
#include "engine/platform/network_probe.h"
#include "engine/platform/pause_control.h"
#include "engine/scene/component_registry.h"
#include "tests/platform/png_probe.h"

namespace {

using engine::NetworkReachability;

struct FakeInterface {
  std::string type;       ///< the kernel's hardware type ("1" ethernet, "772" loopback)
  std::string operstate;  ///< "up", "down", "unknown"
};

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
    platform_test::TempDir dir;
    for (const auto& [name, itf] : c.interfaces) {
      std::filesystem::create_directories(dir.path() / name);
      std::ofstream(dir.path() / name / "type") << itf.type << "\n";
      std::ofstream(dir.path() / name / "operstate") << itf.operstate << "\n";
    }
    EXPECT_EQ(engine::probe_network(dir.path().string()), c.expected) << c.what;
  }
  EXPECT_EQ(engine::probe_network("/no/such/folder"), NetworkReachability::not_reachable);
}

class FakeSdk : public engine::ads::Sdk {
 public:
  engine::ads::AdDisplay shown;
  engine::ads::AdDisplay display() const override { return shown; }
};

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
    pause.set_background(s.background);
    sdk.shown.fullscreen = s.advert ? engine::ads::AdDisplay::Fullscreen::interstitial
                                    : engine::ads::AdDisplay::Fullscreen::none;
    pause.apply(e);
    EXPECT_EQ(e.paused(), s.paused) << s.what;
  }
}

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
    EXPECT_TRUE(engine::ad_close_hit(interstitial, {b.centre.x - b.radius, b.centre.y}, s.w, s.h))
        << "its edge";
    EXPECT_FALSE(engine::ad_close_hit(
        interstitial, {static_cast<float>(s.w) / 2, static_cast<float>(s.h) / 2}, s.w, s.h))
        << "the middle of the advert";
    EXPECT_FALSE(engine::ad_close_hit(banner, b.centre, s.w, s.h))
        << "a banner has no close button";
  }
}

}  // namespace
