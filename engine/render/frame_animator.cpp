/*
 * Turns the time played into a frame index of the chosen clip and shows that frame, until stop()
 * or the end of a clip that does not loop.
 */
#include "engine/render/frame_animator.h"

#include <cmath>

#include "engine/render/sprite.h"

namespace engine {

const AnimationClip* FrameAnimator::clip() const {
  if (clips.empty()) return nullptr;
  for (const auto& c : clips) {
    if (c.name == defaultClip) return &c;
  }
  return &clips.front();
}

void FrameAnimator::play_default() {
  playing_ = clip() != nullptr;
  time_ = 0.0f;
}

void FrameAnimator::stop() {
  playing_ = false;
}

void FrameAnimator::advance(float seconds, Sprite& sprite) {
  const AnimationClip* c = clip();
  if (!playing_ || !c || c->frames.empty()) return;
  time_ += seconds;
  const auto count = static_cast<long>(c->frames.size());
  long index = static_cast<long>(std::floor(time_ * c->fps));
  // With 4 frames at 10 fps, 0.45 s gives index 4: a looping clip shows frame 0, another holds
  // frame 3 and stops.
  if (c->loop) {
    index %= count;
  } else if (index >= count) {
    index = count - 1;
    playing_ = false;
  }
  sprite.show(c->frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
