// The web backend's sound (engine/platform/web/web_sound.cpp) against a stand-in for the browser's
// side of it: which voices the page is asked to play, stop and pause, and when a source finishes
// whether or not the browser ever says its clip ended.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/web/web_bridge.h"
#include "engine/platform/web/web_sound.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace {

/// What the page was asked, and what it answers.
struct FakePage {
  struct Voice {
    std::string file;
    bool loop = false;
    float volume = 0.0f;
    bool stopped = false;
  };
  std::map<int, Voice> voices;
  std::map<int, int> state;       ///< cas_sound_state's answer; 0 when absent
  std::map<int, double> seconds;  ///< cas_sound_seconds's answer; -1 when absent
  std::vector<int> pauses;        ///< each cas_sound_pause
  std::vector<std::string> preloaded;

  // Voice ids are the map's keys, so the last entry is the highest id, which the tests take for
  // the newest voice. 0 stands for no voice yet.
  int last_voice() const { return voices.empty() ? 0 : voices.rbegin()->first; }
};

// The cas_sound_ functions below are plain C and carry no context, so they reach the current
// test's page through this pointer. It is set only while a WebRun lives, so two runs must not
// overlap.
FakePage* page = nullptr;

// Ties an engine, the sound backend and the fake page together for one test. The registry is
// declared before the engine because the engine's initializer uses it.
struct WebRun {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{"assets"}, registry};
  engine::WebSound sound;
  FakePage fake;

  WebRun() { page = &fake; }
  ~WebRun() { page = nullptr; }

  // The engine steps first and the sound looks at the result, so a play() made by a test reaches
  // the page only once a frame has run.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.run_frame(1.0 / 60.0);
      sound.update(engine);
    }
  }
  // The clip takes the object's name, so a source called "drop" is expected to ask for
  // assets/sounds/drop.ogg.
  engine::SoundSource& source(const std::string& name, bool loop = false) {
    auto& s = engine.create_object(name).add_sound();
    s.clip = name;
    s.loop = loop;
    return s;
  }
  int errors() {
    int n = 0;
    for (const auto& line : engine.log().lines()) n += line.level == engine::LogLevel::error;
    return n;
  }
};

}  // namespace

extern "C" {
void cas_sound_play(int voice, const char* path, int loop, float volume) {
  page->voices[voice] = {path, loop != 0, volume, false};
}
void cas_sound_stop(int voice) {
  page->voices[voice].stopped = true;
}
void cas_sound_volume(int voice, float volume) {
  page->voices[voice].volume = volume;
}
// The tests answer 1 for a clip that ran out and -1 for one that cannot load; a voice with no
// entry gives 0, so it counts as neither.
int cas_sound_state(int voice) {
  auto it = page->state.find(voice);
  return it == page->state.end() ? 0 : it->second;
}
double cas_sound_seconds(int voice) {
  auto it = page->seconds.find(voice);
  return it == page->seconds.end() ? -1.0 : it->second;
}
void cas_sound_preload(const char* path) {
  page->preloaded.emplace_back(path);
}
void cas_sound_pause(int paused) {
  page->pauses.push_back(paused);
}
}

TEST(WebSound, AClipEndsOnTheRealClockWhenTheBrowserNeverSaysSo) {
  // Before the player's first touch the browser plays nothing and reports no end.
  WebRun run;
  auto& drop = run.source("drop");
  drop.play(0.0);
  run.frames(1);
  const int voice = run.fake.last_voice();
  ASSERT_NE(voice, 0);
  EXPECT_EQ(run.fake.voices[voice].file, "assets/sounds/drop.ogg");
  run.fake.seconds[voice] = 0.5;
  run.frames(40);  // 0.68 s: past the clip, within the slack left for the browser's own word
  EXPECT_TRUE(drop.is_playing());
  // That makes 51 frames, 0.85 s in all for a clip of 0.5 s, so the slack has to run out somewhere
  // between these two checks.
  run.frames(10);
  EXPECT_FALSE(drop.is_playing());
  EXPECT_TRUE(run.fake.voices[voice].stopped);
}

TEST(WebSound, AClipOfUnknownLengthPlaysUntilTheBrowserSaysItEnded) {
  WebRun run;
  auto& drop = run.source("drop");
  drop.play(0.0);
  // Ten seconds pass while cas_sound_seconds answers -1, so there is no length to end the clip by.
  run.frames(600);
  EXPECT_TRUE(drop.is_playing());
  run.fake.state[run.fake.last_voice()] = 1;
  run.frames(1);
  EXPECT_FALSE(drop.is_playing());
}

TEST(WebSound, ALoopNeverEndsByTime) {
  WebRun run;
  auto& music = run.source("music_loop", true);
  music.play(0.0);
  run.frames(1);
  const int voice = run.fake.last_voice();
  EXPECT_TRUE(run.fake.voices[voice].loop);
  run.fake.seconds[voice] = 0.1;
  // Two seconds are twenty lengths of the 0.1 s clip, far beyond any slack that would end a
  // one-shot.
  run.frames(120);
  EXPECT_TRUE(music.is_playing());
  EXPECT_FALSE(run.fake.voices[voice].stopped);
}

TEST(WebSound, AClipThatCannotLoadFinishesAtOnceAndIsReportedOnce) {
  WebRun run;
  auto& drop = run.source("missing");
  for (int i = 0; i < 3; ++i) {
    drop.play(0.0);
    // The failure must be set before the frame that creates the voice, and this counts on ids
    // rising by one: on the first pass last_voice() is 0, so voice 1 fails.
    run.fake.state[run.fake.last_voice() + 1] = -1;  // the voice about to be made
    run.frames(2);
    EXPECT_FALSE(drop.is_playing()) << i;
  }
  EXPECT_EQ(run.errors(), 1);
  EXPECT_TRUE(run.engine.log().contains("sound: cannot load assets/sounds/missing.ogg"));
}

TEST(WebSound, PlayingAgainStopsOneVoiceForTheNextAndAGoneObjectIsSilenced) {
  WebRun run;
  auto& drop = run.source("drop");
  drop.play(0.0);
  run.frames(1);
  const int first = run.fake.last_voice();
  drop.play(0.0);
  run.frames(1);
  const int second = run.fake.last_voice();
  EXPECT_NE(first, second);
  EXPECT_TRUE(run.fake.voices[first].stopped);
  EXPECT_FALSE(run.fake.voices[second].stopped);

  run.engine.destroy(*run.engine.find("drop"));
  // The source is gone with its object, so it takes one more update for the backend to stop the
  // voice left behind.
  run.frames(1);
  EXPECT_TRUE(run.fake.voices[second].stopped);
}

TEST(WebSound, VolumeIsTheSourcesTimesTheListenersAndPauseHoldsTheClock) {
  WebRun run;
  auto& drop = run.source("drop");
  drop.volume = 0.5f;
  run.engine.set_listener_volume(0.5f);
  drop.play(0.0);
  run.frames(1);
  const int voice = run.fake.last_voice();
  // 0.5 from the source times 0.5 from the listener.
  EXPECT_FLOAT_EQ(run.fake.voices[voice].volume, 0.25f);
  run.engine.set_listener_volume(0.0f);
  run.frames(1);
  EXPECT_FLOAT_EQ(run.fake.voices[voice].volume, 0.0f);

  run.fake.seconds[voice] = 0.5;
  run.engine.set_paused(true);
  run.frames(120);  // two seconds behind another tab or an advert
  EXPECT_TRUE(drop.is_playing());
  run.engine.set_paused(false);
  run.frames(1);
  // The page hears only the changes: 120 paused frames add a single 1, and resuming adds a single
  // 0.
  EXPECT_EQ(run.fake.pauses, (std::vector<int>{1, 0}));
  // Only now does unpaused time, about a second in all, pass the 0.5 s clip and its slack.
  run.frames(60);
  EXPECT_FALSE(drop.is_playing());
}

TEST(WebSound, AScenesClipsAreDecodedAhead) {
  WebRun run;
  run.source("drop");
  run.source("pour");
  // An object without a sound must add nothing to the preloaded list.
  run.engine.create_object("silent");
  run.sound.preload(run.engine);
  EXPECT_EQ(run.fake.preloaded,
            (std::vector<std::string>{"assets/sounds/drop.ogg", "assets/sounds/pour.ogg"}));
}

TEST(WebSound, AnObjectsFurtherVoicesPlayBesideItsOwnSound) {
  WebRun run;
  auto& own = run.source("pour", true);
  engine::SoundSource& click = run.engine.find("pour")->add_voice();
  click.clip = "click";
  own.play(0.0);
  click.play(0.0);
  run.frames(1);
  ASSERT_EQ(run.fake.voices.size(), 2u);
  // The voice is looked up by its file, so the test does not depend on which of the two sources
  // was started first.
  int click_voice = 0;
  for (const auto& [id, v] : run.fake.voices) {
    if (v.file == "assets/sounds/click.ogg") click_voice = id;
  }
  ASSERT_NE(click_voice, 0);
  run.fake.state[click_voice] = 1;  // the click ran out
  run.frames(1);
  EXPECT_FALSE(click.is_playing());
  EXPECT_TRUE(own.is_playing());
  // Exactly the click's voice is stopped; the looping pour on the same object goes on.
  for (const auto& [id, v] : run.fake.voices) EXPECT_EQ(v.stopped, id == click_voice) << v.file;
}
