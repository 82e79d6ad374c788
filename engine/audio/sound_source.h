#pragma once
// A sound source part: one clip that steps play and stop. The audio backend mixes what is playing;
// without a device (headless) a source still reports playing for the clip's length.

#include <cstdint>
#include <string>

namespace engine {

class SoundSource {
 public:
  std::string clip;  ///< a file under assets/sounds, without extension
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.0f;

  void play(double now_real_seconds) {
    playing_ = true;
    started_at_ = now_real_seconds;
    ++play_serial_;
  }
  void stop() {
    playing_ = false;
    ++play_serial_;
  }
  bool is_playing() const { return playing_; }
  double started_at() const { return started_at_; }
  /// Changes on every play and stop, so a backend notices a restart of a clip that still plays.
  std::uint64_t play_serial() const { return play_serial_; }
  /// Called by the audio backend (or the clock, headless) when a non-looping clip has run out.
  void finished() { playing_ = false; }

 private:
  bool playing_ = false;
  double started_at_ = 0.0;
  std::uint64_t play_serial_ = 0;
};

}  // namespace engine
