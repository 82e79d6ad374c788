/*
 * Binds each command-line option straight to a field of `out`, so one parse both checks single
 * values and stores them. Options left out keep what `out` already held, which is how the defaults
 * in Options survive. Checks after the parse then refuse combinations that no single option can
 * judge. An empty result means the game may start; a number is the exit code to end with.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

std::optional<int> parse_options(int argc, char** argv, Options& out) {
  CLI::App cli{"Casserole, a small cooking game. Without --headless it opens a window."};
  // An option given twice takes its last value, so a wrapper's defaults can be overridden by the
  // options that follow them (the test runner passes --assets before a script's own arguments).
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.add_flag("--headless", out.headless, "no window and no audio device; fixed 1/60 s frames");
  cli.add_option("--assets", out.assets, "read scene data, sprites and sounds from DIR");
  cli.add_option("--prefs", out.prefs,
                 "keep the persistent preferences in DIR (default: the player's own folder; a "
                 "headless, scripted or self-playing run: a fresh folder removed at exit)");
  cli.add_option("--scene", out.scene, "start at build index N or at a named scene")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            if (value.empty()) return "expected a build index or a scene name";
            // A validator accepts by returning an empty string. Text with a character other than a
            // digit counts as a name, so "-1" passes here as one. Pure digits are held to nine
            // characters, at most 999999999, which fits a 32-bit int; "1234567890" is refused.
            if (value.find_first_not_of("0123456789") != std::string::npos) return {};
            if (value.size() > 9) return "build index " + value + " is out of range";
            return {};
          },
          "N|NAME"));
  cli.add_option("--seed", out.seed,
                 "seed of every random draw and of the simulated advert network");
  cli.add_option("--script", out.script,
                 "run the commands of FILE (or - for standard input), then exit");
  cli.add_flag("--autoplay", out.autoplay, "let the built-in player complete the scenes");
  cli.add_option("--screenshots", out.screenshots, "where screenshots are written");
  cli.add_option("--width", out.width, "screen width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", out.height, "screen height in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--network", out.network, "what the reachability test reports")
      ->check(CLI::IsMember({"lan", "carrier", "none"}));
  cli.add_option("--ads", out.ads, "simulated advert network: init, load, fill, close, reward");
  // The range starts at 1, so the 0 that stands for no monkey comes only from the default, and
  // `out.monkey > 0` below tells whether the option was given.
  cli.add_option("--monkey", out.monkey,
                 "with --headless: send N random input events, stopping at the first fault")
      ->check(CLI::Range(1LL, 1000000000000LL));
  cli.add_option("--record", out.record,
                 "in a window: write the player's input to FILE as a driver script");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so its handler must come first, or --help would end
    // with code 2.
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "casserole: " << e.what() << "\n";
    return 2;
  }
  auto wrong = [](const char* why) {
    std::cerr << "casserole: " << why << "\n";
    return 2;
  };
  if (out.monkey > 0 && !out.headless) return wrong("--monkey runs headless: add --headless");
  if (out.monkey > 0 && !out.script.empty()) return wrong("--monkey and --script do not mix");
  // This also rules out --monkey with --record: the monkey needs --headless and recording refuses
  // it.
  if (!out.record.empty() && out.headless) {
    return wrong("--record writes what a player does in a window: leave out --headless");
  }
  if (!out.record.empty() && (!out.script.empty() || out.autoplay)) {
    return wrong("--record writes what a player does: leave out --script and --autoplay");
  }
  return std::nullopt;
}

}  // namespace app
