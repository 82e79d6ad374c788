#pragma once
// The command line of the game, as the automation contract fixes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string assets;       ///< empty: the installed assets
  std::string prefs;        ///< empty: the per-user folder (a fresh one for runs without a person)
  std::string scene = "0";  ///< a build index or a scene name
  std::uint64_t seed = 1;
  std::string script;  ///< a file, "-" for standard input, empty for none
  bool autoplay = false;
  std::string screenshots;  ///< empty: the current folder, and autoplay takes none
  int width = 1280;
  int height = 720;
  std::string network;   ///< lan, carrier, none; empty: default
  std::string ads;       ///< KEY=VALUE[,KEY=VALUE...] for the simulated advert network
  long long monkey = 0;  ///< random input events to send (headless); 0: no monkey
  std::string record;    ///< a file to write the player's input to, as a driver script
};

/// Parses argv; on a bad command line prints the problem and returns the exit code (2), or 0 after
/// --help.
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace app
