#pragma once
// The automation driver's scripts: read whole first (a wrong script fails before it runs, exit 2),
// then run against a Session.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Session;

struct Command {
  int line = 0;
  std::string text;               ///< the line as written, for messages
  std::string name;               ///< the command word
  std::vector<std::string> args;  ///< after the word, quotes removed
};

/// Reads a script; on a wrong line returns its message ("LINE: problem").
std::optional<std::string> read_script(std::istream& in, std::vector<Command>& out);

/// Runs the commands; returns the exit code of the automation contract.
int run_script(Session& session, const std::vector<Command>& commands);

/// Splits a line into words; double quotes group words. False when a quote is left open.
bool split_words(const std::string& line, std::vector<std::string>& out);

}  // namespace app
