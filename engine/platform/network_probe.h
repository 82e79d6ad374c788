#pragma once
// Whether the machine is on a network, as the kernel lists its interfaces: a network interface
// other than the loopback whose operational state is "up" counts as a local-area connection.

#include <string>

#include "engine/core/platform_services.h"

namespace engine {

/// `interfaces_dir`: the kernel's list of network interfaces (one folder per interface).
NetworkReachability probe_network(const std::string& interfaces_dir = "/sys/class/net");

}  // namespace engine
