#pragma once
// A box collider part. The box is centred on the object (plus `offset`), scaled with it and turned
// with its z angle. The orthographic camera looks along +z, so a ray through a screen point hits
// the box at its front face.

#include "engine/core/math.h"

namespace engine {

struct Collider {
  Vec3 size{1.0f, 1.0f, 0.2f};  ///< world units at scale 1
  Vec3 offset;
  bool trigger = false;          ///< reports entering colliders instead of taking pointer presses
  bool pending_removal = false;  ///< removed at the end of the frame
};

}  // namespace engine
