#include "engine/data/json_text.h"

// A build without simdjson (the web page's) reads with the document library's own parser.
#if __has_include(<simdjson.h>)
#define CASSEROLE_SIMDJSON 1
// GCC 12 takes simdjson's inlined iteration over its tape for a dangling pointer; it is not one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
#include <simdjson.h>
#endif

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/json_doc.h"

namespace engine {

using nlohmann::json;

namespace {

/// Builds the value as the library's own reader does, but takes every error (a syntax error, a
/// number out of range) as a position and a short message instead of an exception.
class QuietReader : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  QuietReader(json& value, std::optional<JsonTextError>& error)
      : json_sax_dom_parser(value, false), error_(error) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& e) {
    std::string what = e.what();
    // The library's own prefix says nothing to a person editing a scene.
    if (const auto bracket = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) {
      what.erase(0, bracket + 2);
    }
    // The reader stands just past what it read: a number is pointed at where it starts, anything
    // else at the last character read.
    const bool out_of_range = e.id == 406;
    std::size_t at = byte == 0 ? 0 : byte - 1;
    if (out_of_range) at = byte >= token.size() ? byte - token.size() : 0;
    what = out_of_range ? "a number out of range: " + cut_text(token)
                        : "not valid JSON: " + cut_text(what, 160);
    error_ = JsonTextError{at, std::move(what)};
    return false;
  }

 private:
  std::optional<JsonTextError>& error_;
};

/// The byte of the first bracket past `max_depth`, found before anything is built from the text.
std::optional<std::size_t> first_too_deep(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

void append_bounded(const json& v, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  auto append_string = [&](const std::string& s) {
    // Only the head of a long string: the rest would be cut anyway.
    const std::size_t room = limit - out.size() + 1;
    out += json(s.size() > room ? s.substr(0, room) : s)
               .dump(-1, ' ', false, json::error_handler_t::replace);
  };
  if (v.is_array()) {
    out += '[';
    bool first = true;
    for (const json& e : v) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      append_bounded(e, out, limit);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      append_string(it.key());
      out += ':';
      append_bounded(it.value(), out, limit);
    }
    out += '}';
  } else if (v.is_string()) {
    append_string(v.get_ref<const std::string&>());
  } else {
    out += v.dump();
  }
}

}  // namespace

#if CASSEROLE_SIMDJSON
namespace {

using nlohmann::json;

/// The value of an element whose type has been looked at already.
template <class T>
T value_of(simdjson::dom::element e) {
  T v{};
  return e.get(v) == simdjson::SUCCESS ? v : T{};
}

json build(simdjson::dom::element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::OBJECT: {
      simdjson::dom::object fields;
      json object = json::object();
      if (e.get(fields) != simdjson::SUCCESS) return object;
      // A key given twice keeps its last value, as the document library's parser does.
      for (const auto field : fields) object[std::string(field.key)] = build(field.value);
      return object;
    }
    case simdjson::dom::element_type::ARRAY: {
      simdjson::dom::array items;
      json array = json::array();
      if (e.get(items) != simdjson::SUCCESS) return array;
      for (const auto item : items) array.push_back(build(item));
      return array;
    }
    case simdjson::dom::element_type::STRING:
      return std::string(value_of<std::string_view>(e));
    case simdjson::dom::element_type::INT64: {
      // The document library keeps an integer without a sign as unsigned.
      const auto v = value_of<std::int64_t>(e);
      return v >= 0 ? json(static_cast<std::uint64_t>(v)) : json(v);
    }
    case simdjson::dom::element_type::UINT64:
      return value_of<std::uint64_t>(e);
    case simdjson::dom::element_type::DOUBLE:
      return value_of<double>(e);
    case simdjson::dom::element_type::BOOL:
      return value_of<bool>(e);
    case simdjson::dom::element_type::NULL_VALUE:
      return nullptr;
  }
  return nullptr;
}

/// The reader's buffers are kept from text to text: made anew for every scene file, they would
/// cost more than the reading.
simdjson::dom::parser& fast_reader() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

/// Fills a JsonDoc from what the fast reader read, giving up on arrays and objects nested deeper
/// than `max_depth` (a document the fast reader took can still be too deep for us).
/// The items of an array or an object: the reader notes up to 0xFFFFFF, and more are counted.
template <class Container>
std::uint32_t count_of(const Container& c) {
  const std::size_t noted = c.size();
  if (noted < 0xFFFFFF) return static_cast<std::uint32_t>(noted);
  std::uint32_t count = 0;
  for ([[maybe_unused]] const auto item : c) ++count;
  return count;
}

struct DocFiller {
  JsonDoc& doc;
  int max_depth;
  bool too_deep = false;

  void fill(std::uint32_t index, simdjson::dom::element e, int depth) {
    using Kind = JsonKind;
    switch (e.type()) {
      case simdjson::dom::element_type::OBJECT: {
        simdjson::dom::object fields;
        if (depth > max_depth) too_deep = true;
        if (too_deep || e.get(fields) != simdjson::SUCCESS) return;
        const std::uint32_t count = count_of(fields);
        const std::uint32_t first = doc.add_nodes(count);
        std::uint32_t at = first;
        for (const auto field : fields) {
          fill(at, field.value, depth + 1);
          doc.set_key(at, field.key);
          ++at;
        }
        doc.set_object(index, first, count);
        return;
      }
      case simdjson::dom::element_type::ARRAY: {
        simdjson::dom::array items;
        if (depth > max_depth) too_deep = true;
        if (too_deep || e.get(items) != simdjson::SUCCESS) return;
        const std::uint32_t count = count_of(items);
        const std::uint32_t first = doc.add_nodes(count);
        std::uint32_t at = first;
        for (const auto item : items) fill(at++, item, depth + 1);
        set_container(index, Kind::array, first, count);
        return;
      }
      case simdjson::dom::element_type::STRING: {
        const auto [first, size] = doc.keep(value_of<std::string_view>(e));
        set_container(index, Kind::string, first, size);
        return;
      }
      case simdjson::dom::element_type::INT64: {
        // The document library keeps an integer without a sign as unsigned.
        const auto v = value_of<std::int64_t>(e);
        JsonNode& n = doc.node(index);
        if (v >= 0) {
          n.kind = Kind::unsigned_integer;
          n.unsigned_integer = static_cast<std::uint64_t>(v);
        } else {
          n.kind = Kind::integer;
          n.integer = v;
        }
        return;
      }
      case simdjson::dom::element_type::UINT64:
        doc.node(index).kind = Kind::unsigned_integer;
        doc.node(index).unsigned_integer = value_of<std::uint64_t>(e);
        return;
      case simdjson::dom::element_type::DOUBLE:
        doc.node(index).kind = Kind::floating;
        doc.node(index).floating = value_of<double>(e);
        return;
      case simdjson::dom::element_type::BOOL:
        doc.node(index).kind = Kind::boolean;
        doc.node(index).boolean = value_of<bool>(e);
        return;
      case simdjson::dom::element_type::NULL_VALUE:
        doc.node(index).kind = Kind::null;
        return;
    }
  }

  void set_container(std::uint32_t index, JsonKind kind, std::uint32_t first, std::uint32_t count) {
    JsonNode& n = doc.node(index);
    n.kind = kind;
    n.first = first;
    n.count = count;
  }
};

/// Whether the text holds the integer "-0" (or those characters inside a string).
bool has_negative_zero(std::string_view text) {
  for (std::size_t at = text.find("-0"); at != std::string_view::npos;
       at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E') return true;
  }
  return false;
}

}  // namespace

#endif

nlohmann::json parse_json(const std::string& text) {
#if CASSEROLE_SIMDJSON
  // The integer "-0" is signed to the document library and plain 0 to simdjson, which keeps no
  // trace of the sign: such a text goes to the library's parser.
  if (!has_negative_zero(text)) {
    simdjson::dom::element root;
    if (fast_reader().parse(text).get(root) == simdjson::SUCCESS) return build(root);
  }
#endif
  return nlohmann::json::parse(text);  // the document library's own verdict, and its message
}

std::optional<JsonTextError> parse_json_text(std::string_view text, json& out, int max_depth) {
  // The depth is checked on the text before anything is built from it.
  if (auto at = first_too_deep(text, max_depth)) {
    return JsonTextError{
        *at, "nested deeper than " + std::to_string(max_depth) + " levels of [ ] and { }"};
  }
  try {
    out = parse_json(std::string(text));
    return std::nullopt;
  } catch (const json::exception&) {
    // Refused: the library's own reader again, for where and why in a few words.
  }
  std::optional<JsonTextError> error;
  out = json();
  QuietReader reader(out, error);
  const bool ok = json::sax_parse(text.begin(), text.end(), &reader);
  if (!ok && !error) error = JsonTextError{0, "not a JSON value"};
  if (!error) error = JsonTextError{0, "not valid JSON"};
  out = json();
  return error;
}

std::optional<JsonTextError> parse_json_doc(std::string_view text, JsonDoc& out, int max_depth) {
#if CASSEROLE_SIMDJSON
  // As parse_json_text, but the depth is checked as the document is filled: a text too deep, or
  // one the fast reader does not take (the integer "-0" among them), goes the slower way, where
  // the depth is checked first.
  if (!has_negative_zero(text)) {
    simdjson::dom::element root;
    if (fast_reader().parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) {
      out.start(text.size());
      DocFiller filler{out, max_depth};
      filler.fill(0, root, 1);
      if (!filler.too_deep) return std::nullopt;
    }
  }
#endif
  // Text the fast reader does not take: the library's verdict, its message, its value.
  json value;
  if (auto error = parse_json_text(text, value, max_depth)) return error;
  out.start(text.size());
  out.set(0, value);
  return std::nullopt;
}

std::string line_and_column(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string cut_text(std::string_view text, std::size_t max_chars) {
  if (text.size() <= max_chars) return std::string(text);
  std::size_t end = max_chars;
  // Back to the start of a UTF-8 character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

std::string quoted_value(const json& value, std::size_t max_chars) {
  std::string out;
  append_bounded(value, out, max_chars);
  return cut_text(out, max_chars);
}

std::optional<float> float_of(const json& value) {
  if (!value.is_number()) return std::nullopt;
  return float_in_range(value.get<double>());
}

std::optional<float> float_in_range(double d) {
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(d);
}

}  // namespace engine
