#pragma once
// The store's app-details link for the game's package name, made only from a name of valid form.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// True for names like "org.casserole.game": two or more segments joined by dots, each of letters,
/// digits and underscores and starting with a letter (the form a store package name must have).
bool valid_package_name(std::string_view name);

/// "market://details?id=" followed by the name, or nothing for a name of invalid form.
std::optional<std::string> store_link(std::string_view package_name);

}  // namespace game
