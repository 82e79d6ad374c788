#pragma once
// The game's log: plain, verbose and error lines, kept in order. Tests and the automation driver
// read the kept lines; a sink (set by the platform) also prints each line as it is written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// `verbose` is for lines written every frame: kept and printed like plain lines, but left out of a
/// device's system log unless a developer turns them on there.
enum class LogLevel { info, verbose, error };

struct LogLine {
  LogLevel level = LogLevel::info;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text) { write(LogLevel::info, text); }
  void verbose(std::string_view text) { write(LogLevel::verbose, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }
  void write(LogLevel level, std::string_view text);

  /// Every line written since the log was made, in order.
  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void set_sink(Sink sink) { sink_ = std::move(sink); }

 private:
  std::vector<LogLine> lines_;
  Sink sink_;
};

}  // namespace engine
