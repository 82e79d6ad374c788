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

namespace engine {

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

/// Whether the text holds the integer "-0" (or those characters inside a string).
bool has_negative_zero(const std::string& text) {
  for (std::size_t at = text.find("-0"); at != std::string::npos; at = text.find("-0", at + 2)) {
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
    // The reader's buffers are kept from text to text: made anew for every scene file, they
    // would cost more than the reading.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text).get(root) == simdjson::SUCCESS) return build(root);
  }
#endif
  return nlohmann::json::parse(text);  // the document library's own verdict, and its message
}

}  // namespace engine
