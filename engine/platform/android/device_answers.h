#pragma once
// What the activity's small Java helpers answer about the network and the screen, and how the
// engine reads those answers. The numbers are a contract with
// android/app/src/main/java/org/casserole/android/CasseroleActivity.java: change both sides
// together (tools/check_android compares them).

#include "engine/core/platform_services.h"
#include "engine/render/camera.h"

namespace engine::android {

/// The bits of the activity's networkTransports(): what the system's connectivity service says of
/// the network the phone uses now.
namespace transport {
inline constexpr int internet = 1;  ///< it offers a way to the internet
inline constexpr int wifi = 2;
inline constexpr int ethernet = 4;
inline constexpr int cellular = 8;
inline constexpr int other = 16;  ///< Bluetooth or USB tethering, a VPN alone, ...
}  // namespace transport

/// Wi-Fi or Ethernet is the local network; mobile data the carrier's. Any other way to the internet
/// counts as the carrier's: tethering mostly rides someone's mobile data, and the game treats the
/// local network as the one where an advert costs the player nothing.
NetworkReachability reachability_from_transports(int bits);

/// The activity's surfaceSnapshot(): where the game's drawing surface lies in the window and what
/// the system keeps of the window (status and navigation bars while they show, display cut-outs),
/// all in the window's pixels.
struct SurfaceSnapshot {
  int window_width = 0;
  int window_height = 0;
  int surface_x = 0;
  int surface_y = 0;
  int surface_width = 0;
  int surface_height = 0;
  int inset_left = 0;
  int inset_top = 0;
  int inset_right = 0;
  int inset_bottom = 0;
};
/// The number of ints in the snapshot's array, in the order of the fields above.
inline constexpr int snapshot_length = 10;

SurfaceSnapshot snapshot_from_array(const int (&values)[snapshot_length]);

/// The insets of a drawable of `drawable_width` x `drawable_height` pixels that shows the surface:
/// the part of each window inset that lies over the surface, scaled to the drawable's pixels and
/// rounded up, so nothing of the game is drawn under a cut-out. None for a snapshot that cannot be
/// true (no surface, or insets that leave nothing of it).
ScreenInsets surface_insets(const SurfaceSnapshot& snapshot, int drawable_width,
                            int drawable_height);

}  // namespace engine::android
