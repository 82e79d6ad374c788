/*
 * Finds a clip's file and turns it into PCM, or only measures its length. The file's ending picks
 * the path: ".wav" goes to SDL's WAV loader, and anything else is read whole into memory and
 * decoded as Vorbis. Lengths of Ogg files come without decoding, while a WAV is loaded in full to
 * be measured.
 */
#include "engine/platform/sound_file.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/ogg_length.h"
#include "engine/platform/vorbis_decoder.h"

namespace engine {

namespace {

bool ends_with(const std::string& s, const char* suffix) {
  const std::string_view end(suffix);
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

/// The whole file, through SDL (which also reads a phone's packaged assets).
bool read_file(const std::string& file, std::vector<std::uint8_t>& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  const Sint64 size = SDL_RWsize(rw);
  bool ok = size >= 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    // Asks for the file as one item, so a short read returns 0 and fails; an empty file skips the
    // read, which would also return 0.
    ok = out.empty() || SDL_RWread(rw, out.data(), out.size(), 1) == 1;
  }
  // SDL's error is fetched before the close, which could replace it.
  if (!ok) error = std::string("cannot read it: ") + SDL_GetError();
  SDL_RWclose(rw);
  return ok;
}

bool read_wav(const std::string& file, PcmSound& out, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  // Copied because SDL owns the buffer, which is freed below.
  out.bytes.assign(buffer, buffer + length);
  out.sdl_format = spec.format;
  out.channels = spec.channels;
  out.frequency = spec.freq;
  SDL_FreeWAV(buffer);
  return true;
}

}  // namespace

std::string sound_file(const std::string& folder, const std::string& name) {
  const std::string ogg = folder + "/" + name + ".ogg";
  const std::string wav = folder + "/" + name + ".wav";
  std::error_code ignored;
  // With neither file on disk the Ogg name is returned, so a later load error names that one.
  return !std::filesystem::exists(ogg, ignored) && std::filesystem::exists(wav, ignored) ? wav
                                                                                         : ogg;
}

bool read_sound(const std::string& file, PcmSound& out, std::string& error) {
  if (ends_with(file, ".wav")) return read_wav(file, out, error);
  std::vector<std::uint8_t> data;
  if (!read_file(file, data, error)) return false;
  if (!decode_vorbis(data, out.bytes, out.channels, out.frequency)) {
    error = "not an Ogg Vorbis file the decoder can read";
    return false;
  }
  out.sdl_format = AUDIO_S16SYS;
  return true;
}

std::optional<double> sound_seconds(const std::string& file) {
  if (!ends_with(file, ".wav")) return ogg_vorbis_seconds(file);
  PcmSound pcm;
  std::string error;
  if (!read_wav(file, pcm, error) || pcm.channels <= 0 || pcm.frequency <= 0) return std::nullopt;
  // For 16-bit stereo a frame is 2 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
  const double frame_bytes =
      pcm.channels * static_cast<double>(SDL_AUDIO_BITSIZE(pcm.sdl_format) / 8);
  return static_cast<double>(pcm.bytes.size()) / (frame_bytes * pcm.frequency);
}

}  // namespace engine
