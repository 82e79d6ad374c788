/*
 * Keeps the browser's voices in step with the scene's sound sources. Each update passes on a
 * change of pause, then hands every source to follow, which starts, restarts, ends or re-levels
 * its voice, and last silences voices whose source was not met in that walk. What carries over
 * between frames is the voice map, keyed by object handle and voice position.
 */
#include "engine/platform/web/web_sound.h"

#include <algorithm>
#include <set>

#include "engine/platform/web/web_bridge.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

/// A clip past its length by this much has ended even if the browser has not said so yet.
constexpr double end_slack_seconds = 0.25;

// The index fills the high 32 bits above the generation, so an index reused under a new generation
// counts as a new source.
std::uint64_t key_of(ObjectHandle h) {
  return static_cast<std::uint64_t>(h.index) << 32 | h.generation;
}

std::string clip_file(const Engine& engine, const std::string& clip) {
  return engine.assets().sounds() + "/" + clip + ".ogg";
}

float voice_volume(const SoundSource& s, const Engine& engine) {
  return std::clamp(s.volume * engine.listener_volume(), 0.0f, 1.0f);
}

}  // namespace

void WebSound::silence(Voice& v) {
  if (v.id) cas_sound_stop(v.id);
  v.id = 0;
  v.sounding = false;
}

bool WebSound::ended(Engine& engine, Voice& v) {
  const int state = cas_sound_state(v.id);
  if (state < 0) {
    if (!reported_[v.file]) engine.log().error("sound: cannot load " + v.file);
    reported_[v.file] = true;
    return true;
  }
  if (state > 0) return true;
  const double length = cas_sound_seconds(v.id);
  // Loops never end by time, and a negative length means it is still unknown. A 2 second clip is
  // given up at 2.25 seconds elapsed.
  return !v.loop && length >= 0.0 && v.elapsed >= length + end_slack_seconds;
}

void WebSound::preload(Engine& engine) {
  auto ahead = [&](const SoundSource* s) {
    if (s && !s->clip.empty()) cas_sound_preload(clip_file(engine, s->clip).c_str());
  };
  for (SceneObject* o : engine.objects()) {
    ahead(o->sound());
    for (const auto& voice : o->voices()) ahead(voice.get());
  }
}

void WebSound::follow(Engine& engine, SoundSource& s, const SourceKey& key, double step) {
  Voice& v = voices_[key];
  // Counted before a start below resets it, so a new clip is not charged for the frame that
  // started it.
  if (v.sounding) v.elapsed += step;
  if (s.play_serial() != v.serial) {
    v.serial = s.play_serial();
    silence(v);
    if (s.is_playing()) {
      v.id = next_id_++;
      v.file = clip_file(engine, s.clip);
      v.loop = s.loop;
      v.elapsed = 0.0;
      v.sounding = true;
      cas_sound_play(v.id, v.file.c_str(), s.loop ? 1 : 0, voice_volume(s, engine));
    }
  }
  if (v.sounding && ended(engine, v)) silence(v);
  // A clip that failed to load also lands here, so its source finishes instead of playing on
  // unheard.
  if (!v.sounding && s.is_playing() && !s.loop) s.finished();
  if (v.sounding) cas_sound_volume(v.id, voice_volume(s, engine));
}

void WebSound::update(Engine& engine) {
  const bool paused = engine.paused();
  if (paused != paused_) cas_sound_pause(paused ? 1 : 0);
  paused_ = paused;
  // Paused voices stand still in the browser, so their elapsed time must too.
  const double step = paused ? 0.0 : engine.clock().real_delta();

  std::set<SourceKey> seen;
  for (SceneObject* o : engine.objects()) {
    const std::uint64_t object_key = key_of(o->handle());
    if (SoundSource* s = o->sound()) {
      seen.insert({object_key, 0});
      follow(engine, *s, {object_key, 0}, step);
    }
    for (std::size_t i = 0; i < o->voices().size(); ++i) {
      const SourceKey key{object_key, i + 1};
      seen.insert(key);
      follow(engine, *o->voices()[i], key, step);
    }
  }
  // Sources whose object went.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (seen.count(it->first)) {
      ++it;
    } else {
      // The entry holds the only record of the browser's voice number, so the voice is stopped
      // before erasing.
      silence(it->second);
      it = voices_.erase(it);
    }
  }
}

}  // namespace engine
