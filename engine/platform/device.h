#pragma once
// What only the device itself can say: the network it is on, what of the screen it keeps for
// itself, where an app keeps its files, and where its errors are seen. One implementation a kind
// of device, and the build takes one: a desktop's (engine/platform/device_desktop.cpp) or a
// phone's (engine/platform/android/jni/device_android.cpp).

#include <memory>
#include <string>

#include "engine/core/platform_services.h"
#include "engine/render/camera.h"

namespace engine {

/// The network the device is on now. It may take a moment: ask every few seconds, not each frame.
NetworkReachability device_network();

/// What the device keeps of a drawable of `drawable_width` x `drawable_height` pixels for itself
/// (system bars while they show, display cut-outs); none on a desktop window.
ScreenInsets device_insets(int drawable_width, int drawable_height);

/// Where an app that has no command line keeps its assets and its preferences.
struct DeviceFolders {
  std::string assets;
  std::string prefs;
};

/// On a phone: the app's files folder, holding the preferences and the package's assets, copied
/// out when missing or out of date. On a desktop both stay empty (the command line and the
/// defaults decide). False, with `error` naming the file and the cause, when they cannot be made.
bool device_folders(DeviceFolders& out, std::string& error);

/// While it lives, what the game writes to standard error goes where the device shows logs: on a
/// phone, whose standard error goes nowhere, the system log; a desktop's stays as it is.
class DeviceErrorLog {
 public:
  DeviceErrorLog();
  ~DeviceErrorLog();
  DeviceErrorLog(const DeviceErrorLog&) = delete;
  DeviceErrorLog& operator=(const DeviceErrorLog&) = delete;

 private:
  struct Redirect;  ///< what the device's own implementation keeps meanwhile (nothing on a desktop)
  std::unique_ptr<Redirect> redirect_;
};

}  // namespace engine
