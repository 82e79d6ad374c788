// Temporary backend until the SDL backends land: no window, no pictures.
#include "engine/platform/frontend.h"

namespace engine {

namespace {
// Stands in for a frontend without touching SDL: opening and polling succeed, drawing does nothing
// and the clock stays at 0. Requests to the platform, such as opening a link or quitting, are
// passed to recorder_, which also answers the queries about them.
class StubFrontend : public Frontend {
 public:
  explicit StubFrontend(NetworkReachability r) { recorder_.reachability = r; }
  bool open(const FrontendConfig&, std::string&) override { return true; }
  bool poll(Engine&) override { return true; }
  void present(Engine&) override {}
  double now_seconds() override { return 0.0; }
  // The one call that fails; it sets the error and writes no file.
  bool screenshot(Engine&, const std::string&, std::string& error) override {
    error = "screenshots are not built yet";
    return false;
  }
  // poll keeps returning true, so a request to quit shows only here.
  bool quit_requested() const override { return recorder_.quit_requested; }
  bool open_url(std::string_view url) override { return recorder_.open_url(url); }
  void quit() override { recorder_.quit(); }
  NetworkReachability network() const override { return recorder_.network(); }
  void set_fullscreen(bool on) override { recorder_.set_fullscreen(on); }
  void set_screen_never_sleep() override { recorder_.set_screen_never_sleep(); }

 private:
  RecordingPlatform recorder_;
};
}  // namespace

// Both factories return the same stub, with the given reachability stored in its recorder.
std::unique_ptr<Frontend> make_window_frontend(NetworkReachability r, bool) {
  return std::make_unique<StubFrontend>(r);
}
std::unique_ptr<Frontend> make_headless_frontend(NetworkReachability r) {
  return std::make_unique<StubFrontend>(r);
}

}  // namespace engine
