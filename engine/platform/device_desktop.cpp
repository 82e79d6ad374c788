// A desktop: the network as the kernel lists its interfaces, a window the system keeps nothing of,
// folders from the command line and the defaults, errors on the terminal.
#include "engine/platform/device.h"
#include "engine/platform/network_probe.h"

namespace engine {

NetworkReachability device_network() {
  return probe_network();
}

ScreenInsets device_insets(int, int) {
  return {};
}

bool device_folders(DeviceFolders&, std::string&) {
  return true;
}

struct DeviceErrorLog::Redirect {};
DeviceErrorLog::DeviceErrorLog() = default;
DeviceErrorLog::~DeviceErrorLog() = default;

}  // namespace engine
