#pragma once
// What the game asks of the device: opening a link, quitting, the network, screen settings. The SDL
// window backend answers for real; headless runs answer from the command line and record the calls.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { not_reachable, carrier_data, local_area };

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  /// Opens a link in the platform's handler; false when it could not.
  virtual bool open_url(std::string_view url) = 0;
  /// Asks the application to quit at the end of the frame.
  virtual void quit() = 0;
  virtual NetworkReachability network() const = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual void set_screen_never_sleep() = 0;
};

/// A platform that does nothing but remember what it was asked (headless runs and tests).
class RecordingPlatform : public PlatformServices {
 public:
  bool open_url(std::string_view url) override {
    opened_urls.emplace_back(url);
    return true;
  }
  void quit() override { quit_requested = true; }
  NetworkReachability network() const override { return reachability; }
  void set_fullscreen(bool on) override { fullscreen = on; }
  void set_screen_never_sleep() override { never_sleep = true; }

  std::vector<std::string> opened_urls;
  bool quit_requested = false;
  NetworkReachability reachability = NetworkReachability::local_area;
  bool fullscreen = true;
  bool never_sleep = false;
};

}  // namespace engine
