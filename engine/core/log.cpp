/*
 * Stores each line before passing the stored copy to the sink; lookups compare whole lines, not
 * parts of them.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
  lines_.push_back(LogLine{level, std::string(text)});
  if (sink_) sink_(lines_.back());
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

}  // namespace engine
