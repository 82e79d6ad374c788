// Scene loads by build index (at the end of the frame, persistent objects surviving), the handling
// of an index with no scene, the background-sound holder's single-instance rule, nextScene's
// recording and the shared game record's first values.

#include <gtest/gtest.h>

#include <vector>

#include "game/core/game_manager.h"
#include "game/core/scene_flow.h"
#include "tests/engine/engine_test_world.h"

namespace {

using engine::SceneObject;
using engine_test::Probe;
using engine_test::World;

// Follows one load from the request to the frame after it, using a probe on a persistent object
// because the probe itself has to outlive the old scene.
TEST(SceneFlow, ALoadByBuildIndexReplacesTheSceneAtTheEndOfTheFrame) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  SceneObject& carried = w.object("carried");
  w.engine.make_persistent(carried);
  bool old_scene_seen_after_request = false;
  Probe& p = w.probe(carried);
  // `asked` lives inside the lambda, which is why it is mutable. Without it the probe, which
  // survives the load, would ask for scene 2 again in every later frame.
  p.on_update = [&, asked = false](Probe& self) mutable {
    if (!asked) {
      asked = true;
      self.engine().load_scene(2);
      // The rest of this frame still runs in the old scene.
      old_scene_seen_after_request = self.engine().find("menu_marker") != nullptr;
    }
  };
  w.frames(1);
  EXPECT_TRUE(old_scene_seen_after_request);
  EXPECT_EQ(w.engine.scene_index(), 2);
  EXPECT_EQ(w.engine.scene_name(), "plain");
  EXPECT_EQ(w.engine.find("menu_marker"), nullptr);
  EXPECT_EQ(w.engine.find("box"), nullptr);
  EXPECT_NE(w.engine.find("plain_marker"), nullptr);
  // Compares addresses: the object was carried over, not made anew under the same name.
  EXPECT_EQ(w.engine.find("carried"), &carried);
  EXPECT_EQ(w.journal.count("disable"), 0);  // the persistent object's components carry on
  w.frames(1);
  // A frame in the new scene must not start the carried component a second time.
  EXPECT_EQ(w.journal.count("start"), 1);
}

TEST(SceneFlow, ASceneOfTheBuildTableOpenedByNameIsItsBuildIndex) {
  // `lifecycle` can be opened by name but is not in the build table, so its index is -1.
  const std::tuple<const char*, int, const char*> cases[] = {{"menu", 0, "menu"},
                                                             {"plain", 2, "plain"},
                                                             {"loading", 8, "loading"},
                                                             {"lifecycle", -1, "lifecycle"}};
  for (const auto& [name, index, scene_name] : cases) {
    SCOPED_TRACE(name);
    World w;
    ASSERT_FALSE(w.engine.load_scene_now(name));
    EXPECT_EQ(w.engine.scene_index(), index);
    EXPECT_EQ(w.engine.scene_name(), scene_name);
    // Moving to scene 1 in between makes the return a real change of scene. The name is thus tried
    // both ways, with an immediate load and with one that waits for the end of the frame.
    w.engine.load_scene(1);
    w.frames(1);
    w.engine.load_scene(std::string_view(name));
    w.frames(1);
    EXPECT_EQ(w.engine.scene_index(), index);
  }
}

TEST(SceneFlow, TheLastLoadAskedForInAFrameWins) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  w.engine.load_scene(2);
  // Replaces the request for scene 2 instead of queueing behind it.
  w.engine.load_scene(8);
  w.frames(1);
  EXPECT_EQ(w.engine.scene_index(), 8);
}

TEST(SceneFlow, AnIndexWithNoSceneBehindItLogsAnErrorNamingItAndOpensTheMenu) {
  // One past the last valid index, far past it, and below zero.
  for (int index : {9, 42, -1}) {
    SCOPED_TRACE(index);
    World w;
    // Starting in scene 2 tells the fallback apart from a load that did nothing, since the menu is
    // index 0.
    ASSERT_FALSE(w.engine.load_scene_now(2));
    w.engine.load_scene(index);
    w.frames(1);
    EXPECT_EQ(w.engine.scene_index(), 0);
    EXPECT_NE(w.engine.find("menu_marker"), nullptr);
    ASSERT_EQ(w.engine.log().lines().size(), 1u);
    const engine::LogLine& line = w.engine.log().lines()[0];
    EXPECT_EQ(line.level, engine::LogLevel::error);
    // The space after the number stops a longer one from matching: `build index 4` would also be
    // found in `build index 42`.
    EXPECT_NE(line.text.find("build index " + std::to_string(index) + " "), std::string::npos)
        << line.text;
    EXPECT_NE(line.text.find("opening build index 0"), std::string::npos) << line.text;
  }
}

// The holder is persistent and its scene makes another on each entry, so every return briefly has
// two, and the newcomer must be the one to go.
TEST(SceneFlow, EnteringTheHoldersSceneAgainLeavesExactlyOneHolderTheFirst) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(1));
  SceneObject* first = w.engine.find("bg_holder");
  ASSERT_NE(first, nullptr);
  // Kept beside the pointer because a handle can be asked whether its object still exists.
  const engine::ObjectHandle first_handle = first->handle();
  EXPECT_EQ(game::BgSoundController::Instance(), first->get_component<game::BgSoundController>());
  EXPECT_TRUE(first->persistent());
  // Lets the first holder start, which accounts for the single start counted at the end.
  w.frames(2);
  for (int visit = 0; visit < 2; ++visit) {
    w.engine.load_scene(2);
    w.frames(1);
    w.engine.load_scene(1);
    w.frames(1);
    int holders = 0;
    for (SceneObject* o : w.engine.objects()) holders += o->name() == "bg_holder" ? 1 : 0;
    EXPECT_EQ(holders, 1);
    // The survivor must be the original object, not a newcomer that took its place.
    EXPECT_EQ(w.engine.find("bg_holder"), w.engine.get(first_handle));
    EXPECT_EQ(game::BgSoundController::Instance(), first->get_component<game::BgSoundController>());
  }
  // The second holders were made and woken, but gone before their scene's first frame: only the
  // first one ever started.
  EXPECT_EQ(w.journal.count("awake"), 3);
  EXPECT_EQ(w.journal.count("start"), 1);
}

TEST(SceneFlow, TheHolderIsForgottenWhenItGoes) {
  {
    // The inner block destroys the world before the check below. A pointer left behind would
    // dangle and would carry over into the next world.
    World w;
    ASSERT_FALSE(w.engine.load_scene_now(1));
    EXPECT_NE(game::BgSoundController::Instance(), nullptr);
  }
  EXPECT_EQ(game::BgSoundController::Instance(), nullptr);
}

/// A persistent traveller that notes what it sees when a new scene replaces the old one, and leaves
/// by itself when told to.
class Traveller : public engine::Component {
 public:
  std::string_view class_name() const override { return "Traveller"; }
  // Runs between two scenes: the index is already the new one and the old objects are gone, but
  // the new ones are not made yet. What it sees is stored in fields for the test to read
  // afterwards.
  void on_scene_replaced() override {
    heard.push_back(engine().scene_index());
    new_scene_made_yet = engine().find("plain_marker") != nullptr;
    old_scene_gone = engine().find("menu_marker") == nullptr;
    // Kept last because destroying the object takes this component with it, so no member may be
    // touched afterwards.
    if (leave_at == engine().scene_index()) engine().destroy_immediate(object());
  }
  std::vector<int> heard;
  // Both flags start at the opposite of what the test expects, so a callback that never ran cannot
  // pass.
  bool new_scene_made_yet = true;
  bool old_scene_gone = false;
  // Matches no scene index. -1 would not do, as that is the index of a scene outside the build
  // table.
  int leave_at = -100;
};

TEST(SceneFlow, PersistentObjectsHearOfANewSceneBeforeItIsMadeAndMayLeaveUnseen) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  SceneObject& carried = w.object("carried");
  w.engine.make_persistent(carried);
  auto& traveller = carried.add_component<Traveller>();
  traveller.leave_at = 3;
  // After the second load `carried` and `traveller` refer to a destroyed object; from then on only
  // the handle is used.
  const engine::ObjectHandle handle = carried.handle();
  w.engine.load_scene(2);
  w.frames(1);
  ASSERT_EQ(w.engine.get(handle), &carried);
  EXPECT_EQ(traveller.heard, std::vector<int>{2});
  EXPECT_TRUE(traveller.old_scene_gone);
  EXPECT_FALSE(traveller.new_scene_made_yet);
  // Told to leave on the way into scene 3: gone before anything of scene 3 could find it.
  w.engine.load_scene(3);
  w.frames(1);
  EXPECT_EQ(w.engine.get(handle), nullptr);
  EXPECT_EQ(w.engine.find("carried"), nullptr);
  EXPECT_EQ(w.engine.scene_index(), 3);
  // Further frames check that nothing still tries to run the component that left.
  w.frames(2);
}

// The number passed to `nextScene` and the scene number that should be recorded for it.
struct NextSceneCase {
  int argument;
  int recorded;
};

TEST(SceneFlow, NextSceneRecordsItsTargetAndOpensTheLoadingScreen) {
  // 9 is recorded as 0 and the rest are kept as given. That includes 12 and -4, which have no
  // scene: recording does not check the range.
  const NextSceneCase cases[] = {{9, 0}, {0, 0}, {3, 3}, {7, 7}, {12, 12}, {-4, -4}};
  for (const NextSceneCase& c : cases) {
    SCOPED_TRACE(c.argument);
    // The record is shared by the whole process and outlasts each world, so a row would otherwise
    // start with the last one's number.
    game::GameManager::reset_for_new_run();
    World w;
    ASSERT_FALSE(w.engine.load_scene_now(2));
    SceneObject* flow = w.engine.find("flow");
    ASSERT_NE(flow, nullptr);
    w.engine.call_step(flow->handle(), "nextScene", c.argument);  // as a button passes its number
    EXPECT_EQ(game::GameManager::instance().sceneNumber, c.recorded);
    EXPECT_EQ(w.engine.scene_index(), 2);  // not before the end of the frame
    w.frames(1);
    // The loading screen opens whatever the argument was; the target is only in the record.
    EXPECT_EQ(w.engine.scene_index(), 8);
    EXPECT_NE(w.engine.find("loading_marker"), nullptr);
  }
  // Leaves the first values in place for tests that run later in the same process.
  game::GameManager::reset_for_new_run();
}

TEST(GameManagerRecord, StartsWithTheConstructorsValuesAndIsNeverReplaced) {
  game::GameManager::reset_for_new_run();
  game::GameManager& g = game::GameManager::instance();
  // Two calls give the same address, so references to the record stay good.
  EXPECT_EQ(&g, &game::GameManager::instance());
  EXPECT_EQ(g.sceneNumber, 0);
  EXPECT_EQ(g.adCheck, 0);
  EXPECT_EQ(g.count_pc1, 0);
  EXPECT_EQ(g.count_pc2, 0);
  for (bool flag :
       {g.check_1, g.check_2, g.check_3, g.check_4, g.check_5, g.check_6, g.check_7, g.check_8,
        g.egg1_check, g.egg2_check, g.egg3_check, g.b_ExitDialogEnable, g.b_FirstTimeGame,
        g.b_IsFirstTime, g.b_ratingDialogShown, g.b_BtnEnabled, g.isCarrotEnabled}) {
    EXPECT_FALSE(flag);
  }
  EXPECT_EQ(g.i_TruckNo, 1);
  EXPECT_EQ(g.i_TruckColorNo, 3);
  EXPECT_EQ(g.i_SelectedCar, 1);
  EXPECT_EQ(g.i_SelectedColor, 1);
  EXPECT_EQ(g.i_SelectedTyre, 1);
  for (int v : {g.i_SelectedSticker, g.i_SelectedAddon, g.i_SelectedLight, g.i_SelectedSmiley,
                g.i_SelectedBg}) {
    EXPECT_EQ(v, 0);
  }
  for (float v : {g.f_StickerX, g.f_StickerY, g.f_SmileyX, g.f_SmileyY, g.f_AddonX, g.f_AddonY,
                  g.f_SoapDummyValue, g.f_ShowerDummyValue}) {
    EXPECT_EQ(v, 0.0f);
  }
  EXPECT_EQ(g.v_LastPosition, engine::Vec3{});
  EXPECT_EQ(g.v_CurrentPosition, engine::Vec3{});
  EXPECT_EQ(g.s_DialogObjectName, "");
  EXPECT_TRUE(g.HandObject.is_none());
  // Any value other than the initial 0 would do: if the load below made a new record or reset this
  // one, it would be lost.
  g.adCheck = 5;
  {
    World w;  // a scene load does not touch the record
    ASSERT_FALSE(w.engine.load_scene_now(1));
    w.frames(1);
  }
  EXPECT_EQ(game::GameManager::instance().adCheck, 5);
  game::GameManager::reset_for_new_run();
}

}  // namespace
