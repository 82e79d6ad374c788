#pragma once
// JSON text into a document, fast: simdjson reads the text and the document is built from what it
// read, without the character-by-character lexing of the document library's own parser. Text that
// simdjson does not take (a syntax error, a number beyond a double's range, nesting deeper than it
// allows, a byte order mark) goes to the document library's own parser instead, so what is
// accepted and every error message stay exactly as that parser has them.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// As nlohmann::json::parse(text), with its exceptions.
nlohmann::json parse_json(const std::string& text);

}  // namespace engine
