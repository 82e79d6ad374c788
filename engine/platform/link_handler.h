#pragma once
// Whether a desktop can open a link before the game hands it over. On a Linux desktop a link is
// passed to xdg-open, which is started and reports nothing back, so a link no application takes
// (the store's "market:" scheme on a computer) would silently do nothing while the game believed it
// open. The desktop's own table of scheme handlers says beforehand.

#include <string>
#include <string_view>

namespace engine {

/// The scheme of a link ("market" for "market://details?id=x"), lower case; empty when the link
/// has none (a scheme is a letter followed by letters, digits, "+", "-" or ".", then ":").
std::string link_scheme(std::string_view link);

/// Whether an application on this desktop takes links of `scheme`: asks
/// `xdg-mime query default x-scheme-handler/SCHEME` (found on PATH, run without a shell). False
/// when the scheme is not a valid one or the query cannot run or names no application.
bool desktop_takes_scheme(const std::string& scheme);

/// Why a link handed to this desktop would go nowhere, as the line the game logs ("platform: cannot
/// open LINK: no application on this desktop opens market: links"); empty when the desktop takes
/// it, and always on systems that route links themselves (Android, the web, other systems).
std::string desktop_refusal(std::string_view link);

}  // namespace engine
