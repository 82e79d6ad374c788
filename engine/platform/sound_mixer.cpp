#include "engine/platform/sound_mixer.h"

#include "engine/platform/sound_file.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ogg_length.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

std::uint64_t key_of(ObjectHandle h) {
  return static_cast<std::uint64_t>(h.index) << 32 | h.generation;
}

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
  std::string ignored;  // no device: a clip's length is read from its file, nothing is decoded
  mode_ = use_device && device_.open(ignored) ? Mode::device : Mode::timed;
}

void SoundMixer::close() {
  device_.close();  // stops every channel before the clips go
  clips_.clear();
  voices_.clear();
  channel_owner_.clear();
  mode_ = Mode::none;
  paused_ = false;
}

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
      c.seconds = static_cast<double>(c.samples.size()) /
                  (static_cast<double>(f.frequency) * f.bytes_per_frame);
    } else {
      engine.log().error("sound: cannot load " + file + ": " + error);
      c.samples.clear();
    }
  }
  return clips_.emplace(name, std::move(c)).first->second;
}

double SoundMixer::clip_seconds(Engine& engine, const std::string& name) {
  use_folder(engine);
  return clip(engine, name).seconds;
}

std::uint64_t SoundMixer::owner_of(int channel) const {
  if (channel < 0 || static_cast<std::size_t>(channel) >= channel_owner_.size()) return 0;
  return channel_owner_[static_cast<std::size_t>(channel)];
}

void SoundMixer::set_owner(int channel, std::uint64_t key) {
  if (channel < 0) return;
  const auto c = static_cast<std::size_t>(channel);
  if (c >= channel_owner_.size()) channel_owner_.resize(c + 1, 0);
  channel_owner_[c] = key;
}

std::optional<SoundMixer::ChannelState> SoundMixer::channel_of(ObjectHandle object) const {
  const std::uint64_t key = key_of(object);
  if (mode_ != Mode::device || object.index >= voices_.size()) return std::nullopt;
  const Voice& v = voices_[object.index];
  if (v.key != key || v.channel < 0 || owner_of(v.channel) != key) return std::nullopt;
  return ChannelState{device_.volume(v.channel), device_.paused()};
}

void SoundMixer::use_folder(const Engine& engine) {
  if (!folder_.empty() && assets_root_ == engine.assets().root) return;
  forget_voices();
  clips_.clear();
  assets_root_ = engine.assets().root;
  folder_ = engine.assets().sounds();
}

void SoundMixer::forget_voices() {
  for (Voice& v : voices_) {
    if (v.key != 0) silence(v);
    v = {};
  }
}

void SoundMixer::silence(Voice& v) {
  if (mode_ == Mode::device && owner_of(v.channel) == v.key) {
    device_.halt(v.channel);
    set_owner(v.channel, 0);
  }
  v.channel = -1;
  v.sounding = false;
}

void SoundMixer::update(Engine& engine) {
  use_folder(engine);
  const bool paused = engine.paused();
  if (mode_ == Mode::device) device_.pause(paused);
  paused_ = paused;
  const float listener = engine.listener_volume();
  const double step = paused ? 0.0 : engine.clock().real_delta();

  ++updates_;
  engine.objects(objects_);
  for (SceneObject* o : objects_) {
    SoundSource* s = o->sound();
    if (!s) continue;
    const ObjectHandle handle = o->handle();
    const std::uint64_t key = key_of(handle);
    if (handle.index >= voices_.size()) voices_.resize(handle.index + 1);
    Voice& v = voices_[handle.index];
    if (v.key != key) {
      // The slot's earlier object went (its voice would have been dropped last update), or this
      // source is new.
      if (v.key != 0) silence(v);
      v = {};
      v.key = key;
    }
    v.seen = updates_;
    if (v.sounding) v.elapsed += step;

    if (s->play_serial() != v.serial) {
      v.serial = s->play_serial();
      silence(v);
      if (s->is_playing()) {
        const Clip& c = clip(engine, s->clip);
        v.sounding = true;
        v.elapsed = 0.0;
        v.length = c.seconds;
        if (mode_ == Mode::device) {
          const int channel =
              c.samples.empty()
                  ? -1
                  : device_.play(c.samples, mixer_volume(s->volume, listener), s->loop);
          v.channel = channel;
          if (channel >= 0) {
            set_owner(channel, key);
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
        const bool owns = owner_of(v.channel) == key;
        ended = !owns || !device_.playing(v.channel);
        if (ended && owns) set_owner(v.channel, 0);
      } else if (mode_ == Mode::timed) {
        ended = !s->loop && v.elapsed >= v.length;
      }
      if (ended) {
        v.sounding = false;
        v.channel = -1;
      }
    }
    if (!v.sounding && s->is_playing() && !s->loop && mode_ != Mode::none) s->finished();
    if (mode_ == Mode::device && v.sounding)
      device_.set_volume(v.channel, mixer_volume(s->volume, listener));
  }
  // Sources whose object went (or lost its source).
  for (Voice& v : voices_) {
    if (v.key != 0 && v.seen != updates_) {
      silence(v);
      v = {};
    }
  }
}

}  // namespace engine
