// The menu's panels as a player meets them: an open panel keeps presses off everything behind it,
// the settings panel shows which sound setting holds, answering the first launch's question leaves
// the menu's spring-in alone, and a quick press of the back key opens the exit dialog.

#include <gtest/gtest.h>

#include "engine/core/platform_services.h"
#include "game/menus/sound_state_view.h"
#include "tests/menus/menu_session.h"

namespace {

using menu_test::Launch;
using menu_test::TempFolder;

TEST(MenuPanels, AnOpenPanelBlocksEveryButtonBehindIt) {
  struct Case {
    const char* what;
    bool first_launch;      ///< the consent panel is still open
    const char* open;       ///< driver commands that open the panel
    const char* press;      ///< a button behind it
    const char* unchanged;  ///< what must still hold after the press
  };
  const Case cases[] = {
      {"settings open, the gear beside it", false, "tap settings\nwait 1.5", "settings",
       "expect settings_panel.world.x ~= 0"},
      {"settings open, rate past its edge", false, "tap settings\nwait 1.5", "rate",
       "expect scene == 0"},
      {"settings open, play under it", false, "tap settings\nwait 1.5", "play",
       "expect scene == 0"},
      {"settings open, the privacy button", false, "tap settings\nwait 1.5", "pp",
       "expect privacy_panel.active == false"},
      {"exit dialog open, the gear", false, "key back\nwait 0.5", "settings",
       "expect settings_panel.world.x ~= 20"},
      {"first launch's question, the gear", true, "", "settings",
       "expect settings_panel.world.x ~= 20"},
      {"first launch's question, the privacy button", true, "", "pp",
       "expect play.world.x ~= 1.37"},
      {"first launch's question, rate", true, "", "rate", "expect scene == 0"},
      {"the privacy view, the gear", false, "tap pp\nwait 0.3", "settings",
       "expect settings_panel.world.x ~= 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder prefs;
    Launch run(prefs.path());
    ASSERT_TRUE(run.started());
    engine::RecordingPlatform device;
    run.engine().set_platform(&device);
    ASSERT_EQ(run.play("wait 3"), 0);
    if (!c.first_launch) {
      ASSERT_EQ(run.play("tap decline\nwait 0.5"), 0);
    }
    ASSERT_EQ(run.play(c.open), 0);
    // The button is pressed where it stands; with the exit dialog open the menu's own buttons are
    // away, and the gear is what is left to press.
    ASSERT_EQ(run.play(std::string("tap ") + c.press + "\nwait 1.5"), 0);
    EXPECT_EQ(run.play(c.unchanged), 0);
    EXPECT_TRUE(device.opened_urls.empty()) << "the store page opened";
  }
}

TEST(MenuPanels, TheSettingsPanelShowsWhichSoundSettingHolds) {
  struct Case {
    const char* what;
    float volume_at_launch;
    const char* presses;
    bool sound_on;
  };
  const Case cases[] = {
      {"a launch: sound on", 1.0f, "", true},
      {"a launch with the sound off", 0.0f, "", false},
      {"sound off pressed", 1.0f, "tap sound_off\nwait 0.3", false},
      {"sound off, then on", 1.0f, "tap sound_off\nwait 0.3\ntap sound_on\nwait 0.3", true},
      {"sound off pressed twice", 1.0f, "tap sound_off\nwait 0.5\ntap sound_off\nwait 0.3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder prefs;
    Launch run(prefs.path());
    ASSERT_TRUE(run.started());
    run.engine().set_listener_volume(c.volume_at_launch);
    ASSERT_EQ(run.play("wait 3\ntap decline\nwait 0.5\ntap settings\nwait 1.5"), 0);
    ASSERT_EQ(run.play(c.presses), 0);
    const engine::SceneObject* on = run.engine().find("sound_on");
    const engine::SceneObject* off = run.engine().find("sound_off");
    const engine::SceneObject* ring = run.engine().find("sound_choice");
    ASSERT_TRUE(on && off && ring);
    const float dim = game::SoundStateView::dimmed_alpha;
    EXPECT_FLOAT_EQ(on->sprite()->tint.a, c.sound_on ? 1.0f : dim);
    EXPECT_FLOAT_EQ(off->sprite()->tint.a, c.sound_on ? dim : 1.0f);
    const engine::SceneObject* holds = c.sound_on ? on : off;
    EXPECT_NEAR(ring->world_position().x, holds->world_position().x, 1e-4);
    EXPECT_NEAR(ring->world_position().y, holds->world_position().y, 1e-4);
    // The label under the dimmed button is dimmed with it.
    engine::SceneObject* label =
        run.engine().find(c.sound_on ? "sound_off_label" : "sound_on_label");
    ASSERT_TRUE(label && label->text());
    EXPECT_FLOAT_EQ(label->text()->color.a, dim);
  }
}

TEST(MenuPanels, AnsweringTheFirstQuestionEarlyLeavesTheSpringInAlone) {
  // The title arrives after 1.44 s; "play" springs in over the next 1.1 s. The player answers while
  // it is on its way: it keeps springing and comes to rest by itself.
  for (const char* answer : {"accept", "decline"}) {
    SCOPED_TRACE(answer);
    TempFolder prefs;
    Launch run(prefs.path());
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.play(std::string("wait 1.6\ntap ") + answer +
                       "\nexpect privacy_panel.active == false\nexpect play.world.y != -1.98"),
              0);
    EXPECT_EQ(run.play("wait 1.2\nexpect play.world.x ~= 1.37\nexpect play.world.y ~= -1.98\n"
                       "expect rate.world.x ~= 6.01\nexpect rate.world.y ~= -3.53"),
              0);
  }
}

TEST(MenuPanels, ABackKeyLetGoWithinOneFrameOpensTheExitDialog) {
  TempFolder prefs;
  Launch run(prefs.path());
  ASSERT_TRUE(run.started());
  ASSERT_EQ(run.play("wait 3\ntap decline\nwait 0.5"), 0);
  run.engine().input().queue({engine::InputEvent::Kind::back_down, 0, {}});
  run.engine().input().queue({engine::InputEvent::Kind::back_up, 0, {}});
  EXPECT_EQ(run.play("wait 0.5\nexpect exit_dialog.world.x ~= 0\nexpect play.world.x ~= 10"), 0);
}

}  // namespace
