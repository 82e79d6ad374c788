#pragma once
// Reading JSON text that may be hostile (a scene, the scene table, the preferences): nothing is
// thrown, nesting is bounded so that nothing built from the value can run out of stack, and what an
// error message quotes of a wrong value is short.
//
// And fast: simdjson reads the text and the document is built from what it read, without the
// character-by-character lexing of the document library's own parser. Text that simdjson does not
// take (a syntax error, a number beyond a double's range, a byte order mark) goes to the document
// library's own parser instead, so what is accepted and every error stay as that parser has them.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonDoc;

/// Deeper than this is refused. The game's own files nest five or six levels.
inline constexpr int max_json_depth = 64;
/// The most of a wrong value an error message quotes.
inline constexpr std::size_t max_quoted_chars = 60;

struct JsonTextError {
  std::size_t byte = 0;  ///< where the problem was found, from the start of the text
  std::string
      message;  ///< what is wrong, short ("not valid JSON: ...", "a number out of range: ...")
};

/// As nlohmann::json::parse(text), with its exceptions, only faster.
nlohmann::json parse_json(const std::string& text);

/// Parses `text` into `out`. Fails on a syntax error, a number no double holds (1e400), or arrays
/// and objects nested deeper than `max_depth`.
std::optional<JsonTextError> parse_json_text(std::string_view text, nlohmann::json& out,
                                             int max_depth = max_json_depth);

/// As parse_json_text, into the flat document scene data is read from: the same texts are taken
/// and refused, with the same errors.
std::optional<JsonTextError> parse_json_doc(std::string_view text, JsonDoc& out,
                                            int max_depth = max_json_depth);

/// "line L, column C" of a byte of `text` (both counted from 1).
std::string line_and_column(std::string_view text, std::size_t byte);

/// `text` cut to at most `max_chars` bytes (at a character boundary) with "..." when it was cut.
std::string cut_text(std::string_view text, std::size_t max_chars = max_quoted_chars);

/// A value as an error message quotes it: its JSON text, cut to `max_chars`.
std::string quoted_value(const nlohmann::json& value, std::size_t max_chars = max_quoted_chars);

/// `value` as a float, when it is a number a float holds (finite, not beyond the float range).
std::optional<float> float_of(const nlohmann::json& value);
/// `d` as a float, when it is finite and within the float range.
std::optional<float> float_in_range(double d);

}  // namespace engine
