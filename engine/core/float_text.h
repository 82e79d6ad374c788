#pragma once
// The platform's text form of a float, as log lines write numbers: the shortest text that reads
// back as the same float ("0.25", "0.1", "1e-05", "0").

#include <charconv>
#include <string>

namespace engine {

inline std::string float_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace engine
