#pragma once
// The text of the preference file: one JSON object whose values are 32-bit integers.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using PreferenceValues = std::map<std::string, int, std::less<>>;

/// Reads a preference file's text into `out`. On a problem returns what is wrong, in a few words,
/// and leaves `out` empty.
std::optional<std::string> read_preferences(std::string_view text, PreferenceValues& out);

/// The text of a preference file holding `values`.
std::string preferences_text(const PreferenceValues& values);

}  // namespace engine
