// A session played in a window with --record replays headless to the very same state: every
// object where the window left it, on the same frame and at the same time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/inspect.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/platform/frontend.h"
#include "engine/scene/engine.h"
#include "game/core/game_manager.h"
#include "tests/support/game_run.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using test_support::lines_of;
using test_support::read_file;
using test_support::run_binary;

/// A window run played by hand, its input queued as the device queues it, each frame as long as
/// the test says (a window's frames are as long as real time makes them).
class Played {
 public:
  explicit Played(const std::string& record) {
    game::GameManager::reset_for_new_run();
    app::Options options;
    options.record = record;
    options.seed = 7;
    session_ = std::make_unique<app::Session>(options);
    started_ = !session_->start();
  }
  bool started() const { return started_; }
  engine::Engine& e() { return session_->engine(); }

  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) session_->frame(seconds);
  }
  Vec2 px(Vec2 world) { return e().camera().world_to_screen({world.x, world.y, 0.0f}); }
  Vec2 middle_of(const std::string& name) {
    const engine::Vec3 c = e().find_any(name)->collider_centre();
    return {c.x, c.y};
  }
  void queue(InputEvent::Kind kind, Vec2 world, int finger = 0) {
    e().input().queue({kind, finger, px(world)});
  }
  /// A click as a hand makes it, with frames of uneven length.
  void click(const std::string& name) {
    const Vec2 at = middle_of(name);
    queue(InputEvent::Kind::mouse_move, {at.x - 0.3f, at.y + 0.2f});
    frames(1, 0.021);
    queue(InputEvent::Kind::mouse_down, at);
    frames(3, 0.0143);
    queue(InputEvent::Kind::mouse_up, {at.x + 0.01f, at.y});
    frames(2, 0.0187);
  }
  void set_background(bool b) { session_->frontend().set_background(b); }

  /// Every object's state as the driver's dump prints it, and the frame's.
  std::vector<std::string> dump() {
    std::vector<std::string> out{app::dump_header(e())};
    for (engine::SceneObject* o : e().objects()) out.push_back(app::dump_object(e(), *o));
    return out;
  }

 private:
  std::unique_ptr<app::Session> session_;
  bool started_ = false;
};

TEST(Recorder, AWindowSessionReplaysHeadlessToTheSameState) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("casserole-record-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "session.script").string();

  std::vector<std::string> window;
  {
    Played p(file);
    ASSERT_TRUE(p.started());
    p.frames(100, 0.0171);
    p.click("accept");  // the consent question of a first launch
    p.frames(40, 0.0329);
    p.click("play");
    p.frames(1, 0.4);  // a long frame: the engine caps it
    p.frames(250, 0.0166);
    ASSERT_EQ(p.e().scene_index(), 1);
    p.frames(120, 0.0159);
    // The pot dragged onto the stove with the mouse, a finger tapping the wall meanwhile.
    const Vec2 bowl = p.middle_of("bowl");
    p.queue(InputEvent::Kind::mouse_down, bowl);
    p.frames(1, 0.0167);
    p.queue(InputEvent::Kind::touch_down, {-5.0f, 3.0f}, 7);
    for (int i = 1; i <= 30; ++i) {
      const float t = static_cast<float>(i) / 30.0f;
      p.queue(InputEvent::Kind::mouse_move,
              {bowl.x + (-2.27f - bowl.x) * t, bowl.y + (-0.8f - bowl.y) * t});
      if (i == 10) p.queue(InputEvent::Kind::touch_up, {-5.1f, 3.0f}, 7);
      p.frames(1, 0.0123 + 0.001 * (i % 7));
    }
    p.queue(InputEvent::Kind::mouse_up, {-2.27f, -0.8f});
    p.frames(1, 0.0167);
    // The app goes to the background for a while, and the back key is pressed on return.
    p.set_background(true);
    p.frames(20, 0.05);
    p.set_background(false);
    p.queue(InputEvent::Kind::back_down, {});
    p.frames(1, 0.0167);
    p.queue(InputEvent::Kind::back_up, {});
    p.frames(90, 0.0171);
    window = p.dump();
  }

  const std::string text = read_file(file);
  const auto args_at = text.find("# args: ");
  ASSERT_NE(args_at, std::string::npos) << text.substr(0, 400);
  const std::string args = text.substr(args_at + 8, text.find('\n', args_at) - args_at - 8);
  EXPECT_NE(args.find("--seed 7"), std::string::npos) << args;
  EXPECT_NE(args.find("viewer=0"), std::string::npos) << args;
  std::ofstream(file, std::ios::app) << "dump\n";

  const auto replay = run_binary("--headless " + args + " --script " + file);
  ASSERT_EQ(replay.exit, 0) << replay.err;
  std::vector<std::string> replayed;
  for (const std::string& line : lines_of(replay.out)) {
    if (line.rfind("{", 0) == 0) replayed.push_back(line);
  }
  ASSERT_EQ(replayed.size(), window.size()) << replay.out.substr(0, 2000);
  for (std::size_t i = 0; i < window.size(); ++i) EXPECT_EQ(replayed[i], window[i]);
  EXPECT_NE(window[0].find("\"scene\":1"), std::string::npos) << window[0];
  std::filesystem::remove_all(dir);
}

TEST(Recorder, RecordsOnlyWhatAPlayerDoesInAWindow) {
  for (const char* args : {"--headless --record x.script", "--record x.script --autoplay",
                           "--record x.script --script y.script"}) {
    EXPECT_EQ(run_binary(args).exit, 2) << args;
  }
}

}  // namespace
