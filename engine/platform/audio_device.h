#pragma once
// Sound output on SDL's own audio: one device and as many channels as the game needs, each playing
// one clip (already in the device's format) at its own volume, once or looping. SDL's audio thread
// mixes the channels; every call here keeps it out while it changes what plays.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
 public:
  /// Channel volumes go from 0 (silent) to this.
  static constexpr int max_volume = 128;

  /// What the device plays: clips must be converted to it (see `convert`).
  struct Format {
    int frequency = 0;
    int channels = 0;
    std::uint16_t sdl_format = 0;  ///< SDL_AudioFormat
    int bytes_per_frame = 0;       ///< one sample of every channel
  };

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { close(); }

  /// Opens the audio subsystem and the default device (44.1 kHz stereo, or what it offers).
  bool open(std::string& error);
  void close();
  bool is_open() const { return device_ != 0; }
  const Format& format() const { return format_; }

  /// Converts interleaved PCM (`bytes` of `sdl_format`, `channels` at `frequency`) to the device's
  /// format.
  bool convert(const void* data, std::size_t bytes, std::uint16_t sdl_format, int channels,
               int frequency, std::vector<std::uint8_t>& out, std::string& error) const;

  /// Starts `clip` (which must outlive its playing) on a free channel, making one when every
  /// channel is busy. Returns the channel.
  int play(const std::vector<std::uint8_t>& clip, int volume, bool loop);
  void halt(int channel);
  /// Whether the channel still plays (a clip that ran out has stopped).
  bool playing(int channel) const;
  void set_volume(int channel, int volume);
  int volume(int channel) const;
  /// Pauses every channel, or lets them go on.
  void pause(bool paused);
  bool paused() const { return paused_; }

 private:
  struct Channel {
    const std::vector<std::uint8_t>* clip = nullptr;  ///< null: free
    std::size_t position = 0;                         ///< bytes played
    int volume = max_volume;
    bool loop = false;
  };
  static void mix(void* self, std::uint8_t* stream, int length);
  const Channel* channel_at(int channel) const;

  std::uint32_t device_ = 0;  ///< SDL_AudioDeviceID; 0 closed
  bool subsystem_ = false;
  bool paused_ = false;
  Format format_;
  std::vector<Channel> channels_;
};

}  // namespace engine
