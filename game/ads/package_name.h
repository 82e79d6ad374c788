#pragma once
// The game's package name, and the store's app-details link for a package name, made only from a
// name of valid form.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The game's package name: the one place that says it. The store page, the advert service's
/// default and the Android port's application id all read it from here.
inline constexpr std::string_view game_package_name = "com.casserole.cookinggame";

/// True for names like "org.casserole.game": two or more segments joined by dots, each of letters,
/// digits and underscores and starting with a letter (the form a store package name must have).
bool valid_package_name(std::string_view name);

/// "market://details?id=" followed by the name, or nothing for a name of invalid form.
std::optional<std::string> store_link(std::string_view package_name);

}  // namespace game
