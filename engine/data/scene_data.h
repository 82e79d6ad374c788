#pragma once
// A scene as read from its JSON file, checked and ready to instantiate. Components are already made
// and configured (their settings read), so a broken file is found before the running scene is
// touched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/input/collider.h"
#include "engine/render/frame_animator.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {

struct ObjectData {
  std::string name;
  std::string tag;
  bool active = true;
  std::string parent;  ///< name of an object earlier in the file, or empty
  bool persistent = false;
  Vec3 position;  ///< local
  Vec3 euler;     ///< local, degrees
  Vec3 scale{1.0f, 1.0f, 1.0f};
  std::optional<Sprite> sprite;
  std::optional<Collider> collider;
  bool collider_from_sprite = false;  ///< no size given: sized from the picture
  std::optional<SoundSource> sound;
  std::optional<ParticleEmitter> particles;
  std::optional<FrameAnimator> animator;
  std::optional<TextLabel> text;
  std::vector<std::unique_ptr<Component>> components;
};

/// A reference field of a component, resolved once the objects exist.
struct PendingRef {
  ObjectRef* field = nullptr;
  std::string where;  ///< JSON pointer, for the error message
};

struct SceneData {
  std::string file;
  std::string name;
  int buildIndex = -1;
  std::optional<Color> background;
  std::vector<ObjectData> objects;
  std::vector<PendingRef> refs;
};

}  // namespace engine
