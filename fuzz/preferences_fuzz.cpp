// The preference file as the store meets it at launch: any text. What it accepts is written back
// and read again to the same values.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/preference_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PreferenceValues values;
  if (engine::read_preferences(std::string_view(reinterpret_cast<const char*>(data), size),
                               values)) {
    if (!values.empty()) __builtin_trap();  // a refused file leaves nothing behind
    return 0;
  }
  engine::PreferenceValues again;
  if (engine::read_preferences(engine::preferences_text(values), again) || again != values) {
    __builtin_trap();
  }
  return 0;
}
