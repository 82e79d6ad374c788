#pragma once
// The length of an Ogg Vorbis file read from its pages, without decoding it: the sample rate from
// the identification header, the sample count from the granule position of the last page. Headless
// runs need only this to know how long a sound plays.

#include <optional>
#include <string>

namespace engine {

/// Seconds of audio in the file, or nothing when it is not a readable Ogg Vorbis file.
std::optional<double> ogg_vorbis_seconds(const std::string& file);

}  // namespace engine
