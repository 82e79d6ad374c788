#pragma once
// Plays the scene's sound sources through SDL2_mixer: a source that was played (its play serial
// changed while it plays) starts its clip, assets/sounds/CLIP.ogg, on a channel of its own; a stop
// or the source's object going stops it. An object's own source and each of its further voices
// are separate sources; a non-looping clip that ran out marks its source finished.
// Every channel's volume is the source's volume times the listener volume, and all channels pause
// while the engine is paused.
//
// Three ways to run:
//   device:  a real audio device; a clip has finished when its channel has.
//   timed:   no device (headless runs, or a machine without sound): nothing is opened, decoded or
//            played; a source finishes when the clip's length (read from the Ogg file's pages) has
//            passed on the engine's real clock.
//   none:    closed; a source keeps playing until it is stopped.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/handle.h"

struct Mix_Chunk;

namespace engine {

class Engine;
class SoundSource;

class SoundMixer {
 public:
  enum class Mode { device, timed, none };

  SoundMixer() = default;
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;
  ~SoundMixer();

  /// With `use_device` false nothing is ever heard (headless). Never fails the run: without a
  /// device it plays timed, and its first update writes one line saying so to the game's log.
  void open(bool use_device);
  /// Follows the sources of the engine's objects; once a frame, after the frame ran.
  void update(Engine& engine);
  /// Stops everything and frees the clips.
  void close();
  Mode mode() const { return mode_; }
  /// The length of a clip in seconds (0 when it cannot be loaded or lengths are unknown).
  double clip_seconds(Engine& engine, const std::string& clip);

  /// The channel an object's source plays on now (device mode only), as the mixer has it.
  struct ChannelState {
    int volume = 0;  ///< 0 .. 128
    bool paused = false;
  };
  std::optional<ChannelState> channel_of(ObjectHandle object) const;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0.0;
  };
  struct Voice {
    std::uint64_t serial = 0;
    int channel = -1;       ///< device mode: the channel it plays on, -1 none
    double elapsed = 0.0;   ///< timed mode: real seconds since the clip started
    double length = 0.0;    ///< timed mode
    bool sounding = false;  ///< the clip was started and has not ended or been stopped
  };
  /// A source: its object's handle, and 0 for the object's own sound or 1 + the voice's index.
  using SourceKey = std::pair<std::uint64_t, std::size_t>;
  const Clip& clip(Engine& engine, const std::string& name);
  void follow(Engine& engine, SoundSource& source, const SourceKey& key, double step,
              float listener);
  void silence(const SourceKey& key, Voice& voice);
  void use_folder(const Engine& engine);

  Mode mode_ = Mode::none;
  std::string notice_;  ///< written to the log at the next update
  bool opened_audio_ = false;
  bool paused_ = false;
  int frequency_ = 0;
  int channels_ = 0;
  int bytes_per_sample_ = 0;
  std::string folder_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::map<SourceKey, Voice> voices_;
  std::map<int, SourceKey> channel_owner_;
};

}  // namespace engine
