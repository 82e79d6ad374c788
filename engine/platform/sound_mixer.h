#pragma once
// Plays the scene's sound sources on SDL's audio: a source that was played (its play serial changed
// while it plays) starts its clip, assets/sounds/CLIP.ogg (or CLIP.wav), on a channel of its own,
// decoded when it is first played; a stop or the source's object going stops it. An object's own
// source and each of its further voices are separate sources; a non-looping clip that ran out
// marks its source finished.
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
#include <vector>

#include "engine/core/handle.h"
#include "engine/platform/audio_device.h"

namespace engine {

class Engine;
class SceneObject;
class SoundSource;

class SoundMixer {
 public:
  enum class Mode { device, timed, none };

  SoundMixer() = default;
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;
  ~SoundMixer();

  /// With `use_device` false nothing is ever heard (headless); without a device the mixer runs
  /// timed, and its first update writes one line saying so to the game's log. Never fails the run.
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
    std::vector<std::uint8_t> samples;  ///< in the device's format; empty when it did not load
    double seconds = 0.0;
  };
  /// One source as the mixer follows it.
  struct Voice {
    std::uint64_t serial = 0;
    int channel = -1;       ///< device mode: the channel it plays on, -1 none
    double elapsed = 0.0;   ///< timed mode: real seconds since the clip started
    double length = 0.0;    ///< timed mode
    bool sounding = false;  ///< the clip was started and has not ended or been stopped
  };
  /// The sources of one object: its own (index 0) and its further voices (1 + their index). Kept
  /// by the object's slot, so a frame finds them without a search and makes nothing.
  struct ObjectSound {
    std::uint64_t key = 0;   ///< the object's handle; 0: no object with sound here
    std::uint64_t seen = 0;  ///< the update that last found the object
    std::vector<Voice> voices;
  };
  /// Who plays on a channel: an object's key and the index of its source (key 0: nobody).
  struct Owner {
    std::uint64_t key = 0;
    std::size_t source = 0;
    bool operator==(const Owner&) const = default;
  };
  const Clip& clip(Engine& engine, const std::string& name);
  void follow(Engine& engine, SoundSource& source, Voice& voice, Owner owner, double step,
              float listener);
  void silence(Voice& voice, Owner owner);
  void forget(ObjectSound& object);
  void use_folder(const Engine& engine);
  Owner owner_of(int channel) const;
  void set_owner(int channel, Owner owner);

  Mode mode_ = Mode::none;
  std::string notice_;  ///< written to the log at the next update
  bool paused_ = false;
  AudioDevice device_;
  std::string assets_root_;  ///< the assets folder the clips come from
  std::string folder_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<ObjectSound> sounds_;  ///< by object slot index
  std::uint64_t updates_ = 0;
  std::vector<Owner> channel_owner_;  ///< by channel
};

}  // namespace engine
