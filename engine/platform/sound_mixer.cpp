/*
 * Keeps the sounds heard in step with the scene's sound sources, on device channels or, without a
 * device, by counting time against clip lengths. open() chooses between the two; each update()
 * then walks the scene's objects, passes their sources to follow(), and lets go of objects it no
 * longer meets. Clips are cached by name until the assets root changes or the mixer closes.
 * Channels are reused, so channel_owner_ records which voice holds each one, and a voice checks it
 * before touching its channel.
 */
#include "engine/platform/sound_mixer.h"

#include "engine/platform/sound_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/ogg_length.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

// Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. An
// object that reuses a slot under a new generation thus gets another key. Key 0 marks an unused
// slot or an unowned channel.
std::uint64_t key_of(ObjectHandle h) {
  return static_cast<std::uint64_t>(h.index) << 32 | h.generation;
}

// The product is clamped, not each factor: a source at 2.0 under a listener at 0.5 plays at full
// volume.
int mixer_volume(float source, float listener) {
  return static_cast<int>(
      std::lround(std::clamp(source * listener, 0.0f, 1.0f) * AudioDevice::max_volume));
}

}  // namespace

SoundMixer::~SoundMixer() {
  close();
}

void SoundMixer::open(bool use_device) {
  close();
  std::string problem;  // no device: a clip's length is read from its file, nothing is decoded
  mode_ = use_device && device_.open(problem) ? Mode::device : Mode::timed;
  // Kept until the next update(), since there is no engine here whose log could take it.
  if (use_device && mode_ != Mode::device) {
    notice_ = "sound: no sound device (" + (problem.empty() ? "none found" : problem) +
              "); the game plays on without sound";
  }
}

void SoundMixer::close() {
  device_.close();  // stops every channel before the clips go
  clips_.clear();
  sounds_.clear();
  channel_owner_.clear();
  mode_ = Mode::none;
  paused_ = false;
}

// A clip that fails to load is cached as well, so its error is logged once and the file is not
// tried again until the cache is cleared.
const SoundMixer::Clip& SoundMixer::clip(Engine& engine, const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  Clip c;
  const std::string file = sound_file(folder_, name);
  if (mode_ == Mode::timed) {
    if (auto seconds = sound_seconds(file)) {
      c.seconds = *seconds;
    } else {
      engine.log().error("sound: cannot read the length of " + file);
    }
  } else if (mode_ == Mode::device) {
    PcmSound pcm;
    std::string error;
    const AudioDevice::Format& f = device_.format();
    if (read_sound(file, pcm, error) &&
        device_.convert(pcm.bytes.data(), pcm.bytes.size(), pcm.sdl_format, pcm.channels,
                        pcm.frequency, c.samples, error)) {
      // At 48000 Hz and 4 bytes a frame, 192000 bytes of converted samples last 1 second.
      c.seconds = static_cast<double>(c.samples.size()) /
                  (static_cast<double>(f.frequency) * f.bytes_per_frame);
    } else {
      engine.log().error("sound: cannot load " + file + ": " + error);
      // Empty samples tell follow() that there is nothing to play.
      c.samples.clear();
    }
  }
  return clips_.emplace(name, std::move(c)).first->second;
}

double SoundMixer::clip_seconds(Engine& engine, const std::string& name) {
  // Must come first, or a clip of the same name from the previous assets root could answer from
  // the cache.
  use_folder(engine);
  return clip(engine, name).seconds;
}

SoundMixer::Owner SoundMixer::owner_of(int channel) const {
  if (channel < 0 || static_cast<std::size_t>(channel) >= channel_owner_.size()) return {};
  return channel_owner_[static_cast<std::size_t>(channel)];
}

void SoundMixer::set_owner(int channel, Owner owner) {
  if (channel < 0) return;
  const auto c = static_cast<std::size_t>(channel);
  if (c >= channel_owner_.size()) channel_owner_.resize(c + 1);
  channel_owner_[c] = owner;
}

std::optional<SoundMixer::ChannelState> SoundMixer::channel_of(ObjectHandle object) const {
  const std::uint64_t key = key_of(object);
  if (mode_ != Mode::device || object.index >= sounds_.size()) return std::nullopt;
  const ObjectSound& o = sounds_[object.index];
  if (o.key != key || o.voices.empty()) return std::nullopt;
  const Voice& v = o.voices.front();
  // Voice 0 is the object's own source; the channel counts only while that voice still owns it.
  if (v.channel < 0 || !(owner_of(v.channel) == Owner{key, 0})) return std::nullopt;
  return ChannelState{device_.volume(v.channel), device_.paused()};
}

void SoundMixer::use_folder(const Engine& engine) {
  if (!folder_.empty() && assets_root_ == engine.assets().root) return;
  // Voices are silenced before the clips are dropped, the order close() keeps too.
  for (ObjectSound& o : sounds_) forget(o);
  clips_.clear();
  assets_root_ = engine.assets().root;
  folder_ = engine.assets().sounds();
}

void SoundMixer::forget(ObjectSound& o) {
  // The key is part of each voice's ownership, so it is cleared only after the voices are
  // silenced.
  for (std::size_t i = 0; i < o.voices.size(); ++i) silence(o.voices[i], {o.key, i});
  o.key = 0;
  o.voices.clear();  // keeps its storage for the next object in the slot
}

void SoundMixer::silence(Voice& v, Owner owner) {
  // Halting a channel that has passed to another voice would cut off that voice's sound.
  if (mode_ == Mode::device && owner.key != 0 && owner_of(v.channel) == owner) {
    device_.halt(v.channel);
    set_owner(v.channel, {});
  }
  v.channel = -1;
  v.sounding = false;
}

void SoundMixer::update(Engine& engine) {
  if (!notice_.empty()) engine.log().info(std::exchange(notice_, {}));
  use_folder(engine);
  const bool paused = engine.paused();
  if (mode_ == Mode::device) device_.pause(paused);
  paused_ = paused;
  const float listener = engine.listener_volume();
  const double step = paused ? 0.0 : engine.clock().real_delta();

  ++updates_;
  // Following a source plays or stops sound and touches no scene object.
  engine.for_each_object([&](SceneObject& o) {
    SoundSource* own = o.sound();
    const auto& voices = o.voices();
    if (!own && voices.empty()) return;
    const ObjectHandle handle = o.handle();
    const std::uint64_t key = key_of(handle);
    if (handle.index >= sounds_.size()) sounds_.resize(handle.index + 1);
    ObjectSound& os = sounds_[handle.index];
    // The slot's earlier object went (its sources would have been let go last update), or this
    // object's sound is new.
    if (os.key != key) forget(os);
    os.key = key;
    os.seen = updates_;
    // Slot 0 is kept for the object's own source even when it has none, so voices[i] stays at i +
    // 1.
    if (os.voices.size() < 1 + voices.size()) os.voices.resize(1 + voices.size());
    if (own) follow(engine, *own, os.voices[0], {key, 0}, step, listener);
    for (std::size_t i = 0; i < voices.size(); ++i) {
      follow(engine, *voices[i], os.voices[i + 1], {key, i + 1}, step, listener);
    }
  });
  // Sources whose object went.
  for (ObjectSound& os : sounds_) {
    if (os.key != 0 && os.seen != updates_) forget(os);
  }
}

void SoundMixer::follow(Engine& engine, SoundSource& s, Voice& v, Owner owner, double step,
                        float listener) {
  // Added before a new start is handled, so a clip started in this update begins at 0.
  if (v.sounding) v.elapsed += step;

  if (s.play_serial() != v.serial) {
    v.serial = s.play_serial();
    silence(v, owner);
    if (s.is_playing()) {
      const Clip& c = clip(engine, s.clip);
      v.sounding = true;
      v.elapsed = 0.0;
      v.length = c.seconds;
      if (mode_ == Mode::device) {
        // A clip without samples, or one the device gives no channel, leaves the voice not
        // sounding; a source that does not loop is then finished below in this same update rather
        // than left playing.
        const int channel = c.samples.empty()
                                ? -1
                                : device_.play(c.samples, mixer_volume(s.volume, listener), s.loop);
        v.channel = channel;
        if (channel >= 0) {
          set_owner(channel, owner);
        } else {
          v.sounding = false;
        }
      }
    }
  }

  if (v.sounding) {
    bool ended = false;
    if (mode_ == Mode::device) {
      // A channel another voice took was free, so this voice's clip had ended.
      const bool owns = owner_of(v.channel) == owner;
      ended = !owns || !device_.playing(v.channel);
      if (ended && owns) set_owner(v.channel, {});
    } else if (mode_ == Mode::timed) {
      // A 2-second clip ends at the first update where elapsed reaches 2.0; a looping one runs
      // until its source changes.
      ended = !s.loop && v.elapsed >= v.length;
    }
    if (ended) {
      v.sounding = false;
      v.channel = -1;
    }
  }
  if (!v.sounding && s.is_playing() && !s.loop && mode_ != Mode::none) s.finished();
  if (mode_ == Mode::device && v.sounding) {
    // Set on every update, so changes to the source's or listener's volume reach a sound already
    // playing.
    device_.set_volume(v.channel, mixer_volume(s.volume, listener));
  }
}

}  // namespace engine
