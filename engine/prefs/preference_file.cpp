/*
 * Converts preference text to a map of 32-bit integers and back, where reading stops at the first
 * problem and describes it in words instead of throwing.
 */
#include "engine/prefs/preference_file.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"

namespace engine {

std::optional<std::string> read_preferences(std::string_view text, PreferenceValues& out) {
  out.clear();
  nlohmann::json j;
  if (auto bad = parse_json_text(text, j)) {
    return bad->message + " (" + line_and_column(text, bad->byte) + ")";
  }
  if (!j.is_object()) return "expected a JSON object of integers";
  // Filled apart from `out`, so a bad value at a later key leaves `out` empty rather than half
  // filled.
  PreferenceValues values;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = "\"" + cut_text(it.key()) + "\"";
    if (!it->is_number_integer()) return "the value of " + key + " is not an integer";
    // Compared as unsigned first: 18446744073709551615 read as long long would become -1 and pass
    // the range check below.
    const bool too_big = it->is_number_unsigned() && it->get<std::uint64_t>() > INT32_MAX;
    const auto n = too_big ? 0LL : it->get<long long>();
    if (too_big || n < INT32_MIN || n > INT32_MAX)
      return "the value of " + key + " is out of range";
    values[it.key()] = static_cast<int>(n);
  }
  out = std::move(values);
  return std::nullopt;
}

std::string preferences_text(const PreferenceValues& values) {
  // Starts as an object because a default json is null, so an empty map would be written as null,
  // which read_preferences refuses.
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values) j[k] = v;
  // A key that is not valid UTF-8 (it could only come from a caller) is written replaced, never
  // thrown on.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
