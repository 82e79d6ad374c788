#pragma once
// Plays the scene's sound sources through Web Audio (web_bridge.h): a source that was played (its
// play serial changed while it plays) starts its clip, assets/sounds/CLIP.ogg, on a voice of its
// own; a stop or the source's object going stops it. An object's own source and each of its
// further voices are separate sources; a non-looping clip that ran out marks its source finished. A
// voice's volume is the source's volume times the listener volume, and every voice pauses while the
// engine is paused.
//
// The browser keeps its audio stopped until the player first touches the page; a clip then still
// ends on time, counted on the engine's real clock, so the game never waits for a sound nobody
// could hear.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace engine {

class Engine;
class SoundSource;

class WebSound {
 public:
  /// Follows the sources of the engine's objects; once a frame, after the frame ran.
  void update(Engine& engine);
  /// Starts decoding the clips of the loaded scene's sources.
  void preload(Engine& engine);

 private:
  struct Voice {
    std::uint64_t serial = 0;
    int id = 0;             ///< the browser's voice; 0 none
    double elapsed = 0.0;   ///< real seconds since the clip started
    bool sounding = false;  ///< the clip was started and has not ended or been stopped
    bool loop = false;
    std::string file;
  };
  /// A source: its object's handle, and 0 for the object's own sound or 1 + the voice's index.
  using SourceKey = std::pair<std::uint64_t, std::size_t>;
  void follow(Engine& engine, SoundSource& source, const SourceKey& key, double step);
  void silence(Voice& voice);
  bool ended(Engine& engine, Voice& voice);

  std::map<SourceKey, Voice> voices_;
  std::map<std::string, bool> reported_;  ///< clips whose failure is in the log
  int next_id_ = 1;
  bool paused_ = false;
};

}  // namespace engine
