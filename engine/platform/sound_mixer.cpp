#include "engine/platform/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ogg_length.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr int channel_count = 32;

std::uint64_t key_of(ObjectHandle h) {
  return static_cast<std::uint64_t>(h.index) << 32 | h.generation;
}

int mixer_volume(float source, float listener) {
  return static_cast<int>(std::lround(std::clamp(source * listener, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// Opens the audio subsystem and the mixer; true when both opened.
bool open_mixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

SoundMixer::~SoundMixer() {
  close();
}

void SoundMixer::open(bool use_device) {
  close();
  if (use_device && open_mixer()) {
    mode_ = Mode::device;
  } else {
    // No device: a clip's length is read from its file, nothing is decoded or mixed.
    mode_ = Mode::timed;
  }
  opened_audio_ = mode_ == Mode::device;
  if (!opened_audio_) return;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytes_per_sample_ = SDL_AUDIO_BITSIZE(format) / 8;
  if (mode_ == Mode::device) Mix_AllocateChannels(channel_count);
}

void SoundMixer::close() {
  if (opened_audio_) {
    if (mode_ == Mode::device) {
      for (std::size_t channel = 0; channel < channel_owner_.size(); ++channel) {
        if (channel_owner_[channel] != 0) Mix_HaltChannel(static_cast<int>(channel));
      }
    }
    for (auto& [name, c] : clips_) {
      if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  clips_.clear();
  voices_.clear();
  channel_owner_.clear();
  opened_audio_ = false;
  mode_ = Mode::none;
  paused_ = false;
}

const SoundMixer::Clip& SoundMixer::clip(Engine& engine, const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  Clip c;
  if (mode_ == Mode::timed) {
    const std::string file = folder_ + "/" + name + ".ogg";
    if (auto seconds = ogg_vorbis_seconds(file)) {
      c.seconds = *seconds;
    } else {
      engine.log().error("sound: cannot read the length of " + file);
    }
  } else if (opened_audio_) {
    const std::string file = folder_ + "/" + name + ".ogg";
    c.chunk = Mix_LoadWAV(file.c_str());
    if (!c.chunk) {
      engine.log().error("sound: cannot load " + file + ": " + Mix_GetError());
    } else if (frequency_ > 0 && channels_ > 0 && bytes_per_sample_ > 0) {
      c.seconds = static_cast<double>(c.chunk->alen) /
                  (static_cast<double>(frequency_) * channels_ * bytes_per_sample_);
    }
  }
  return clips_.emplace(name, c).first->second;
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
  return ChannelState{Mix_Volume(v.channel, -1), Mix_Paused(v.channel) != 0};
}

void SoundMixer::use_folder(const Engine& engine) {
  if (!folder_.empty() && assets_root_ == engine.assets().root) return;
  forget_voices();
  for (auto& [name, c] : clips_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
  }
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
    Mix_HaltChannel(v.channel);
    set_owner(v.channel, 0);
  }
  v.channel = -1;
  v.sounding = false;
}

void SoundMixer::update(Engine& engine) {
  use_folder(engine);
  const bool paused = engine.paused();
  if (mode_ == Mode::device && paused != paused_) {
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }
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
          int channel = c.chunk ? Mix_GroupAvailable(-1) : -1;
          if (c.chunk && channel < 0) {
            // Every channel is busy: make room rather than drop a sound.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + channel_count);
            channel = Mix_GroupAvailable(-1);
          }
          if (channel >= 0) {
            Mix_Volume(channel, mixer_volume(s->volume, listener));
            channel = Mix_PlayChannel(channel, c.chunk, s->loop ? -1 : 0);
          }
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
        ended = !owns || !Mix_Playing(v.channel);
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
      Mix_Volume(v.channel, mixer_volume(s->volume, listener));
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
