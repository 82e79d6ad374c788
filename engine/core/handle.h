#pragma once
// A reference to a scene object that outlives a call: an index into the engine's object slots plus
// the generation of the slot. A destroyed object's handle looks up as nothing, never as another
// object.

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 is never a live generation: a default handle is "none"

  bool is_none() const { return generation == 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace engine
