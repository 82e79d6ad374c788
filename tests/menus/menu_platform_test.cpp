// What the menu asks of the device: the screen settings when it opens, the store page from both
// rate buttons, and quitting from the exit dialog.

#include <gtest/gtest.h>

#include "engine/core/platform_services.h"
#include "tests/menus/menu_session.h"

namespace {

using menu_test::Launch;
using menu_test::TempFolder;

const char* const store_page = "market://details?id=com.casserole.cookinggame";

/// A first launch whose device requests are recorded; the consent panel is answered.
struct RecordedMenu {
  TempFolder prefs;
  Launch run{prefs.path()};
  engine::RecordingPlatform device;

  RecordedMenu() {
    run.engine().set_platform(&device);
    EXPECT_EQ(run.play("wait 2.5\ntap decline\nwait 0.5"), 0);
  }
};

TEST(MenuDevice, OpeningTheMenuTurnsFullScreenOffAndKeepsTheDisplayOn) {
  RecordedMenu menu;
  EXPECT_FALSE(menu.device.fullscreen);
  EXPECT_TRUE(menu.device.never_sleep);
}

TEST(MenuDevice, RateButtonsOpenTheStorePageAndTheOthersDoNot) {
  struct Case {
    const char* presses;
    int store_pages;
    bool quit;
  };
  const Case cases[] = {
      {"tap rate", 1, false},
      {"key back\nwait 0.5\ntap exit_rate", 1, false},
      {"key back\nwait 0.5\ntap exit_no", 0, false},
      {"key back\nwait 0.5\ntap exit_yes", 0, true},
      {"tap pp\nwait 0.3\ntap privacy_ok", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses);
    RecordedMenu menu;
    menu.run.play(std::string(c.presses) + "\nwait 0.5");
    const auto& urls = menu.device.opened_urls;
    EXPECT_EQ(static_cast<int>(urls.size()), c.store_pages);
    for (const auto& url : urls) EXPECT_EQ(url, store_page);
    EXPECT_EQ(menu.device.quit_requested, c.quit);
  }
}

}  // namespace
