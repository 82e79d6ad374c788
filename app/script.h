#pragma once
// The automation driver's scripts: read whole first (a wrong script fails before it runs, exit 2),
// then run against a Session.

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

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

/// What carries over from one command to the next: where the script last put the pointer and each
/// finger, which the engine may not have applied yet (commands between two frames all take effect
/// on the next one).
struct ScriptState {
  std::optional<engine::Vec2> pointer_at;
  std::map<int, engine::Vec2> finger_at;
};

/// Runs the commands; returns the exit code of the automation contract. A caller that runs a
/// script in pieces (the monkey) passes the state that carries over.
int run_script(Session& session, const std::vector<Command>& commands,
               ScriptState* state = nullptr);

/// Splits a line into words; double quotes group words. False when a quote is left open.
bool split_words(const std::string& line, std::vector<std::string>& out);

}  // namespace app
