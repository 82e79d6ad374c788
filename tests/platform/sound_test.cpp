// Sound sources in a headless run: no device plays them, but each reports playing for its clip's
// length (from the decoded clip) and then finishes, as it would on a phone.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/frontend.h"
#include "engine/platform/sound_mixer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "tests/platform/png_probe.h"

namespace {

// The game's assets behind a headless frontend, moved on by hand one frame at a time. Each frame
// is a fixed 1/60 s whatever the machine's speed, so lengths can be checked by counting frames:
// 0.25 s is 15 of them.
struct Headless {
  engine::ComponentRegistry registry;
  // Declared after registry because it is built from it, and members are built in the order of
  // their declaration.
  engine::Engine engine{engine::AssetPaths{platform_test::game_assets()}, registry};
  std::unique_ptr<engine::Frontend> frontend =
      engine::make_headless_frontend(engine::NetworkReachability::local_area);

  Headless() {
    std::string error;
    EXPECT_TRUE(frontend->open(engine::FrontendConfig{}, error)) << error;
  }
  void frame() {
    frontend->poll(engine);
    engine.run_frame(1.0 / 60.0);
    frontend->present(engine);
  }
  // Makes a new object named after the clip and sets its sound up without starting it; the caller
  // calls play(). The source belongs to that object, so the reference is good only as long as the
  // object is.
  engine::SoundSource& source(const std::string& clip, bool loop = false) {
    auto& s = engine.create_object(clip).add_sound();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  /// Frames run until the source stops playing (the limit when it never does).
  int frames_until_silent(const engine::SoundSource& s, int limit = 600) {
    // Checks before each frame, so a source that is already silent gives 0. The default limit of
    // 600 frames, 10 s, ends the loop for one that does not stop.
    int n = 0;
    while (s.is_playing() && n < limit) {
      frame();
      ++n;
    }
    return n;
  }
};

TEST(Sound, ClipLengthsComeFromTheDecodedClips) {
  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{platform_test::game_assets()}, registry);
  engine::SoundMixer mixer;
  // Opened without a device: the lengths must then come from the clip files themselves.
  mixer.open(false);
  ASSERT_EQ(mixer.mode(), engine::SoundMixer::Mode::timed);
  struct Clip {
    const char* name;
    double seconds;  ///< as the sound tools made it
  };
  for (const Clip c : {Clip{"click", 0.1}, Clip{"drop", 0.25}, Clip{"music_loop", 9.6}}) {
    EXPECT_NEAR(mixer.clip_seconds(e, c.name), c.seconds, 0.01) << c.name;
  }
}

/// A WAV file of `seconds` of a quiet 440 Hz tone, mono 16-bit at 22.05 kHz.
void write_wav(const std::string& file, double seconds) {
  constexpr int rate = 22050;
  // The fraction is cut off: 0.5 s gives 11025 frames, each one 16-bit sample of two bytes.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string bytes;
  // WAV numbers are little-endian, so the bytes go out lowest first by shifting, whatever the byte
  // order of the machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
  };
  bytes += "RIFF";
  // The size of all that follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
  // data chunk's header, then the samples. For 0.5 s that is 36 + 22050 = 22086.
  u32(36 + frames * 2);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  // One channel. The byte rate and the frame size below follow from it: one sample of two bytes a
  // frame, so 44100 bytes a second.
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // Converted to a signed sample first: turning a negative floating-point value straight into an
    // unsigned type is undefined, while going from signed to unsigned keeps the bit pattern.
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate))));
  }
  // An output stream does not make folders, so "sounds" must be there before the file is opened.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(Sound, AWavClipServesWhenThereIsNoOggOfThatName) {
  platform_test::TempDir dir;
  write_wav(dir.file("sounds/beep.wav"), 0.5);
  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{dir.path().string()}, registry);
  {
    engine::SoundMixer timed;
    timed.open(false);
    EXPECT_NEAR(timed.clip_seconds(e, "beep"), 0.5, 0.001);
  }
  // The override priority wins over a driver named in the environment. The hint matters only while
  // the device is opened, so it is reset right after and does not reach later tests.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::SoundMixer device;
  device.open(true);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(device.mode(), engine::SoundMixer::Mode::device);
  EXPECT_NEAR(device.clip_seconds(e, "beep"), 0.5, 0.001) << "decoded at the device's rate";
  auto& beep = e.create_object("beep").add_sound();
  beep.clip = "beep";
  beep.play(0.0);
  e.run_frame(1.0 / 60.0);
  // No frontend runs here, so the mixer has to be updated by hand after the frame before it can
  // give the new source a channel.
  device.update(e);
  const auto channel = device.channel_of(e.find("beep")->handle());
  ASSERT_TRUE(channel) << "it plays";
  // Full volume, as neither the source's volume nor the listener's was changed.
  EXPECT_EQ(channel->volume, 128);
  // The message is built only when the check fails, which means there is a line, so front() is not
  // called on an empty list.
  EXPECT_TRUE(e.log().lines().empty()) << e.log().lines().front().text;
}

TEST(Sound, AClipPlaysForItsLengthThenItsSourceFinishes) {
  Headless run;
  auto& drop = run.source("drop");  // 0.25 s: 15 frames
  drop.play(run.engine.clock().real_time());
  EXPECT_NEAR(run.frames_until_silent(drop), 15, 1);
  EXPECT_FALSE(drop.is_playing());
}

TEST(Sound, PlayingAgainStartsTheClipOver) {
  Headless run;
  auto& drop = run.source("drop");
  drop.play(run.engine.clock().real_time());
  // Nine of the 15 frames are used up. Had the second play not started the clip over, about 6
  // would be left, well outside the check's one frame of tolerance.
  for (int i = 0; i < 9; ++i) run.frame();
  ASSERT_TRUE(drop.is_playing());
  drop.play(run.engine.clock().real_time());
  EXPECT_NEAR(run.frames_until_silent(drop), 15, 1) << "a whole clip from the second play";
}

TEST(Sound, ALoopPlaysUntilStopped) {
  Headless run;
  auto& bubbling = run.source("bubbling", true);
  bubbling.play(run.engine.clock().real_time());
  for (int i = 0; i < 600; ++i) run.frame();
  EXPECT_TRUE(bubbling.is_playing()) << "10 s later";
  bubbling.stop();
  run.frame();
  EXPECT_FALSE(bubbling.is_playing());
}

TEST(Sound, AnObjectsVoicesPlayBesideItsOwnSound) {
  // A looping sound of the object's own and a short click on a voice of the same object: neither
  // stops the other, and the click finishes after its own length.
  Headless run;
  auto& pot = run.engine.create_object("pot");
  auto& own = pot.add_sound();
  own.clip = "bubbling";
  own.loop = true;
  auto& click = pot.add_voice();
  click.clip = "click";  // 0.1 s: 6 frames
  own.play(run.engine.clock().real_time());
  // The loop gets a frame to itself, so it is already playing when the click starts.
  run.frame();
  click.play(run.engine.clock().real_time());
  EXPECT_NEAR(run.frames_until_silent(click), 6, 1);
  EXPECT_TRUE(own.is_playing());
  EXPECT_EQ(own.clip, "bubbling");
}

TEST(Sound, NothingRunsOutWhileTheGameIsPaused) {
  Headless run;
  auto& drop = run.source("drop");
  drop.play(run.engine.clock().real_time());
  for (int i = 0; i < 5; ++i) run.frame();
  run.engine.set_paused(true);
  // 120 frames are far more than the 10 left of the clip, so it would have finished here if paused
  // frames counted.
  for (int i = 0; i < 120; ++i) run.frame();
  EXPECT_TRUE(drop.is_playing()) << "two seconds behind an advert";
  run.engine.set_paused(false);
  EXPECT_NEAR(run.frames_until_silent(drop), 10, 1) << "the rest of the clip";
}

TEST(Sound, AClipThatCannotBeLoadedIsNamedAndFinishes) {
  Headless run;
  auto& missing = run.source("no_such_clip");
  missing.play(run.engine.clock().real_time());
  run.frame();
  EXPECT_FALSE(missing.is_playing());
  bool named = false;
  for (const auto& line : run.engine.log().lines()) {
    // Any one matching line is enough: it must be an error and name the file by its path under the
    // assets.
    named |= line.level == engine::LogLevel::error &&
             line.text.find("sounds/no_such_clip.ogg") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

TEST(Sound, ASourceWhoseObjectGoesIsForgotten) {
  Headless run;
  auto& o = run.engine.create_object("holder");
  auto& s = o.add_sound();
  s.clip = "bubbling";
  s.loop = true;
  s.play(run.engine.clock().real_time());
  run.frame();
  // The object takes its sound with it, so neither o nor s may be used from here on.
  run.engine.destroy(o);
  run.frame();
  run.frame();  // the mixer no longer follows it; a new object may take its slot
  auto& again = run.source("drop");
  again.play(run.engine.clock().real_time());
  EXPECT_NEAR(run.frames_until_silent(again), 15, 1);
}

TEST(Sound, EveryChannelPlaysAtItsVolumeTimesTheListenerVolumeAndPausesWithTheGame) {
  // A device that plays into nothing, so the mixer keeps real channels.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::SoundMixer mixer;
  mixer.open(true);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(mixer.mode(), engine::SoundMixer::Mode::device);

  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{platform_test::game_assets()}, registry);
  auto& music = e.create_object("music");
  e.make_persistent(music);
  auto& loop = music.add_sound();
  loop.clip = "music_loop";
  loop.loop = true;
  // Half volume, so that the two factors can be told apart: with the listener at 0.5 the channel
  // gets 128 x 0.5 x 0.5 = 32, while the bubbles at full volume get 64.
  loop.volume = 0.5f;
  auto& bubbles = e.create_object("bubbles").add_sound();
  bubbles.clip = "bubbling";
  bubbles.loop = true;
  loop.play(0.0);
  bubbles.play(0.0);
  // The engine's frame comes first, so the mixer sees the state that the frame left, with the new
  // volume or pause already set.
  auto frame = [&] {
    e.run_frame(1.0 / 60.0);
    mixer.update(e);
  };
  struct Case {
    float listener;
    int music;  ///< its channel's mixer volume, 0 .. 128
    int bubbles;
  };
  // The same two sounds play on through all the cases. Going back to 1 after 0 shows that a silent
  // channel is kept and not dropped, since its volume must return.
  for (const Case c :
       {Case{1.0f, 64, 128}, Case{0.5f, 32, 64}, Case{0.0f, 0, 0}, Case{1.0f, 64, 128}}) {
    e.set_listener_volume(c.listener);
    frame();
    const auto m = mixer.channel_of(music.handle());
    const auto b = mixer.channel_of(e.find("bubbles")->handle());
    ASSERT_TRUE(m && b) << "both play";
    EXPECT_EQ(m->volume, c.music) << "listener " << c.listener;
    EXPECT_EQ(b->volume, c.bubbles) << "listener " << c.listener;
  }
  e.set_paused(true);
  frame();
  EXPECT_TRUE(mixer.channel_of(music.handle())->paused);
  e.set_paused(false);
  frame();
  EXPECT_FALSE(mixer.channel_of(music.handle())->paused);
  EXPECT_TRUE(loop.is_playing());

  // Copied while the object still exists: after destroy() the reference is no use, but the handle
  // can still be asked about.
  const engine::ObjectHandle gone = music.handle();
  e.destroy(music);
  frame();
  EXPECT_FALSE(mixer.channel_of(gone)) << "its channel stopped with it";
  // Here the object stays and only its source stops; its channel must be given up all the same.
  bubbles.stop();
  frame();
  EXPECT_FALSE(mixer.channel_of(e.find("bubbles")->handle()));
}

}  // namespace
