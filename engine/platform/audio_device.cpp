/*
 * Callers fill channels and SDL's audio thread drains them: SDL calls mix for each block of
 * output, and mix adds every busy channel's clip to it and moves that channel's position on. Both
 * sides share channels_, so methods that touch it while a device is open hold an AudioLock. Clips
 * go through convert after open has succeeded, since its target is the format the device granted.
 * mix frees a channel whose clip ran out, which is how playing sees the end and play finds the
 * slot again.
 */
#include "engine/platform/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {

/// A lock on the device's mixing for the length of a scope.
class AudioLock {
 public:
  // Device 0 means closed: no audio thread runs then, so there is nothing to lock and the channel
  // calls still work.
  explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~AudioLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

bool AudioDevice::open(std::string& error) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start the audio system: ") + SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::mix;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the frequency and the channel count may differ from the request. Samples stay signed
  // 16-bit, which mix relies on when it writes zeros as silence.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    error = std::string("cannot open the audio device: ") + SDL_GetError();
    close();
    return false;
  }
  // Stereo 16-bit gives 2 * (16 / 8) = 4 bytes per frame.
  format_ = {have.freq, have.channels, have.format,
             have.channels * static_cast<int>(SDL_AUDIO_BITSIZE(have.format) / 8)};
  paused_ = false;
  // SDL opens a device paused, so mixing starts here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the mixing to finish
  device_ = 0;
  // With the device closed no callback can be walking this vector, so no lock is needed.
  channels_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  paused_ = false;
}

bool AudioDevice::convert(const void* data, std::size_t bytes, std::uint16_t sdl_format,
                          int channels, int frequency, std::vector<std::uint8_t>& out,
                          std::string& error) const {
  out.clear();
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, sdl_format, static_cast<Uint8>(channels), frequency,
                                      format_.sdl_format, static_cast<Uint8>(format_.channels),
                                      format_.frequency);
  // SDL holds these sizes in ints, so the enlarged buffer must fit one: with len_mult 4 the input
  // may have at most 536870911 bytes.
  if (built < 0 || bytes > static_cast<std::size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
    error = std::string("cannot convert it to the device's format: ") + SDL_GetError();
    return false;
  }
  // The conversion works in place, in a buffer large enough for its widest step.
  out.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  if (bytes > 0) std::memcpy(out.data(), data, bytes);
  // Zero means the formats already match, and the plain copy is the result.
  if (built == 0) {
    out.resize(bytes);
    return true;
  }
  cvt.buf = out.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert it to the device's format: ") + SDL_GetError();
    out.clear();
    return false;
  }
  // Cuts the working buffer down to the bytes the conversion really produced.
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}

// The pointer lasts only until channels_ grows, so callers use it under their lock.
const AudioDevice::Channel* AudioDevice::channel_at(int channel) const {
  if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return nullptr;
  return &channels_[static_cast<std::size_t>(channel)];
}

int AudioDevice::play(const std::vector<std::uint8_t>& clip, int volume, bool loop) {
  if (device_ == 0) return -1;
  AudioLock lock(device_);
  // A freed slot is reused before the list grows, so a channel number kept after its clip ended
  // may later name another clip. Slots are not erased while the device is open, which keeps the
  // other numbers valid.
  auto free = std::find_if(channels_.begin(), channels_.end(),
                           [](const Channel& c) { return c.clip == nullptr; });
  if (free == channels_.end()) free = channels_.insert(channels_.end(), Channel{});
  *free = {&clip, 0, std::clamp(volume, 0, max_volume), loop};
  return static_cast<int>(free - channels_.begin());
}

void AudioDevice::halt(int channel) {
  AudioLock lock(device_);
  if (channel_at(channel)) channels_[static_cast<std::size_t>(channel)].clip = nullptr;
}

bool AudioDevice::playing(int channel) const {
  AudioLock lock(device_);
  const Channel* c = channel_at(channel);
  return c && c->clip != nullptr;
}

void AudioDevice::set_volume(int channel, int volume) {
  AudioLock lock(device_);
  if (channel_at(channel)) {
    channels_[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0, max_volume);
  }
}

int AudioDevice::volume(int channel) const {
  AudioLock lock(device_);
  const Channel* c = channel_at(channel);
  return c ? c->volume : 0;
}

void AudioDevice::pause(bool paused) {
  if (device_ == 0 || paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::mix(void* self, std::uint8_t* stream, int length) {
  auto& device = *static_cast<AudioDevice*>(self);
  std::memset(stream, 0, static_cast<std::size_t>(length));  // the device's format is signed
  const auto wanted = static_cast<std::size_t>(length);
  for (Channel& c : device.channels_) {
    std::size_t done = 0;
    // A looping clip may wrap several times in one block: 1000 bytes into 4096 go in as four full
    // passes and 96 bytes more, leaving position at 96. An empty clip breaks out, as it could
    // never fill the block.
    while (c.clip && done < wanted) {
      const std::size_t size = c.clip->size();
      if (c.position >= size) {
        if (!c.loop || size == 0) break;
        c.position = 0;
      }
      const std::size_t n = std::min(wanted - done, size - c.position);
      SDL_MixAudioFormat(stream + done, c.clip->data() + c.position, device.format_.sdl_format,
                         static_cast<Uint32>(n), c.volume);
      c.position += n;
      done += n;
    }
    if (c.clip && !c.loop && c.position >= c.clip->size()) c.clip = nullptr;  // ran out: free
  }
}

}  // namespace engine
