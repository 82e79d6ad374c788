// Driver scripts as the driver meets them: any text, read whole before anything runs.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<app::Command> commands;
  const auto wrong = app::read_script(in, commands);
  // A refused script names its line first.
  if (wrong && (wrong->empty() || (*wrong)[0] < '1' || (*wrong)[0] > '9')) __builtin_trap();
  for (const app::Command& c : commands) {
    if (c.line < 1 || c.name.empty()) __builtin_trap();
  }
  return 0;
}
