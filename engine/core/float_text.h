#pragma once
// The platform's text form of a float, as log lines write numbers: the shortest text that reads
// back as the same float ("0.25", "0.1", "0.99916667", "1e-05", "0").

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

inline std::string float_text(float value) {
  // Written with printf's %g rather than std::to_chars: not every standard library the game is
  // built with (the web's among them) has to_chars for floats.
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace engine
