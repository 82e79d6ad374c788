#include "app/ads_setup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/platform_services.h"
#include "engine/scene/engine.h"

namespace app {

namespace {

/// A plain decimal number: an optional minus, digits with an optional point, an optional exponent
/// (what std::from_chars reads; it is missing for doubles in some standard libraries the game
/// builds with).
bool plain_decimal(std::string_view t) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

std::optional<double> parse_number(std::string_view text) {
  if (!plain_decimal(text)) return std::nullopt;
  try {
    const double value = std::stod(std::string(text));
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<std::string> apply(std::string_view key, std::string_view value,
                                 engine::ads::SimulatedNetworkSettings& out) {
  const std::string item = std::string(key) + "=" + std::string(value);
  if (key == "message") {
    if (value.empty()) return "\"" + item + "\": the failure message is empty";
    out.fail_message = std::string(value);
    return std::nullopt;
  }
  const auto number = parse_number(value);
  if (!number) return "\"" + item + "\": \"" + std::string(value) + "\" is not a number";
  const double v = *number;
  if (key == "init" || key == "load" || key == "close") {
    if (v < 0.0) return "\"" + item + "\": seconds cannot be negative";
    (key == "init" ? out.init_seconds : key == "load" ? out.load_seconds : out.close_seconds) = v;
  } else if (key == "fill" || key == "showfail") {
    if (v < 0.0 || v > 1.0) return "\"" + item + "\": a share goes from 0 to 1";
    (key == "fill" ? out.fill : out.show_fail) = v;
  } else if (key == "reward") {
    if (v != 0.0 && v != 1.0) return "\"" + item + "\": reward is 0 or 1";
    out.watch_to_reward = v == 1.0;
  } else if (key == "viewer") {
    if (v != 0.0 && v != 1.0) return "\"" + item + "\": viewer is 0 or 1";
    out.simulated_viewer = v == 1.0;
  } else {
    return "\"" + item + "\": unknown setting \"" + std::string(key) +
           "\" (known: init, load, fill, close, reward, showfail, message, viewer)";
  }
  return std::nullopt;
}

/// Whether the --ads text sets the fill itself.
bool fill_given(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (text.substr(start, comma - start).rfind("fill=", 0) == 0) return true;
    start = comma + 1;
  }
  return false;
}

bool fullscreen_showing(const engine::ads::Sdk& sdk) {
  return sdk.display().fullscreen != engine::ads::AdDisplay::Fullscreen::none;
}

}  // namespace

std::optional<std::string> parse_ads_settings(std::string_view text,
                                              engine::ads::SimulatedNetworkSettings& out) {
  if (text.empty()) return std::nullopt;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t eq = item.find('=');
    if (item.empty()) return std::string("an empty setting (two commas, or one at an end)");
    if (eq == std::string_view::npos || eq == 0) {
      return "\"" + std::string(item) + "\": expected KEY=VALUE";
    }
    if (auto problem = apply(item.substr(0, eq), item.substr(eq + 1), out)) return problem;
    if (comma == std::string_view::npos) return std::nullopt;
    start = comma + 1;
  }
}

std::optional<std::string> make_ads(const Options& options, engine::Engine& engine,
                                    std::unique_ptr<engine::ads::Sdk>& out) {
  out.reset();
  engine::ads::SimulatedNetworkSettings settings;
  settings.seed = options.seed;
  settings.simulated_viewer = options.headless || !options.script.empty() || options.autoplay;
  if (auto problem = parse_ads_settings(options.ads, settings)) return problem;
  // Without a network every load fails, as a real network's would, unless --ads sets the fill.
  if (!fill_given(options.ads)) {
    settings.offline = [&engine] {
      return engine.platform().network() == engine::NetworkReachability::not_reachable;
    };
  }
  out = std::make_unique<engine::ads::SimulatedNetwork>(std::move(settings), engine.log());
  return std::nullopt;
}

void ads_tick(engine::ads::Sdk& sdk, engine::Engine& engine) {
  const bool was_showing = fullscreen_showing(sdk);
  // Real time goes on while the game is paused behind a full-screen advert, and the advert lives in
  // it.
  sdk.tick(engine.clock().real_delta());
  // Only the advert's own comings and goings change the pause, so a pause for another reason (the
  // app in the background) is left alone.
  if (fullscreen_showing(sdk)) {
    engine.set_paused(true);
  } else if (was_showing) {
    engine.set_paused(false);
  }
}

}  // namespace app
