#include "engine/platform/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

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

/// Opens the audio subsystem and the mixer; true when both opened, else `problem` says why.
bool open_mixer(std::string& problem) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    problem = Mix_GetError();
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
  std::string problem;
  if (use_device && open_mixer(problem)) {
    mode_ = Mode::device;
  } else {
    if (use_device) {
      notice_ = "sound: no sound device (" + (problem.empty() ? "none found" : problem) +
                "); the game plays on without sound";
    }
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
      for (const auto& [channel, owner] : channel_owner_) Mix_HaltChannel(channel);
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

std::optional<SoundMixer::ChannelState> SoundMixer::channel_of(ObjectHandle object) const {
  const SourceKey key{key_of(object), 0};
  auto v = voices_.find(key);
  if (mode_ != Mode::device || v == voices_.end() || v->second.channel < 0) return std::nullopt;
  auto owner = channel_owner_.find(v->second.channel);
  if (owner == channel_owner_.end() || owner->second != key) return std::nullopt;
  return ChannelState{Mix_Volume(v->second.channel, -1), Mix_Paused(v->second.channel) != 0};
}

void SoundMixer::use_folder(const Engine& engine) {
  if (folder_ == engine.assets().sounds()) return;
  for (auto& [key, v] : voices_) silence(key, v);
  voices_.clear();
  for (auto& [name, c] : clips_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
  }
  clips_.clear();
  folder_ = engine.assets().sounds();
}

void SoundMixer::silence(const SourceKey& key, Voice& v) {
  auto owner = channel_owner_.find(v.channel);
  if (mode_ == Mode::device && owner != channel_owner_.end() && owner->second == key) {
    Mix_HaltChannel(v.channel);
    channel_owner_.erase(owner);
  }
  v.channel = -1;
  v.sounding = false;
}

void SoundMixer::update(Engine& engine) {
  if (!notice_.empty()) engine.log().info(std::exchange(notice_, {}));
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

  std::set<SourceKey> seen;
  for (SceneObject* o : engine.objects()) {
    const std::uint64_t object_key = key_of(o->handle());
    if (SoundSource* s = o->sound()) {
      seen.insert({object_key, 0});
      follow(engine, *s, {object_key, 0}, step, listener);
    }
    for (std::size_t i = 0; i < o->voices().size(); ++i) {
      const SourceKey key{object_key, i + 1};
      seen.insert(key);
      follow(engine, *o->voices()[i], key, step, listener);
    }
  }
  // Sources whose object went.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (seen.count(it->first)) {
      ++it;
    } else {
      silence(it->first, it->second);
      it = voices_.erase(it);
    }
  }
}

void SoundMixer::follow(Engine& engine, SoundSource& s, const SourceKey& key, double step,
                        float listener) {
  Voice& v = voices_[key];
  if (v.sounding) v.elapsed += step;

  if (s.play_serial() != v.serial) {
    v.serial = s.play_serial();
    silence(key, v);
    if (s.is_playing()) {
      const Clip& c = clip(engine, s.clip);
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
          Mix_Volume(channel, mixer_volume(s.volume, listener));
          channel = Mix_PlayChannel(channel, c.chunk, s.loop ? -1 : 0);
        }
        v.channel = channel;
        if (channel >= 0) {
          channel_owner_[channel] = key;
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
      auto owner = channel_owner_.find(v.channel);
      ended = owner == channel_owner_.end() || owner->second != key || !Mix_Playing(v.channel);
      if (ended && owner != channel_owner_.end() && owner->second == key)
        channel_owner_.erase(owner);
    } else if (mode_ == Mode::timed) {
      ended = !s.loop && v.elapsed >= v.length;
    }
    if (ended) {
      v.sounding = false;
      v.channel = -1;
    }
  }
  if (!v.sounding && s.is_playing() && !s.loop && mode_ != Mode::none) s.finished();
  if (mode_ == Mode::device && v.sounding) Mix_Volume(v.channel, mixer_volume(s.volume, listener));
}

}  // namespace engine
