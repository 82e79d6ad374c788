#pragma once
// A sprite's frame-animation player: clips of pictures at a rate, the default clip played on
// request.

#include <string>
#include <vector>

namespace engine {

struct Sprite;

struct AnimationClip {
  std::string name;
  std::vector<std::string> frames;  ///< picture names
  float fps = 10.0f;
  bool loop = true;
};

class FrameAnimator {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;  ///< empty: the first clip

  void play_default();
  void stop();
  bool is_playing() const { return playing_; }
  /// Advances by `seconds` and shows the current frame on `sprite`.
  void advance(float seconds, Sprite& sprite);

 private:
  const AnimationClip* clip() const;
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
