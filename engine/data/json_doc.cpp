/*
 * Fills a document's flat node list and string buffer, and answers the heavier questions about its
 * values. A fill begins with start, which leaves a null root at index 0. Each container then takes
 * a row of nodes for its items, and its own node records where the row starts and how long it is.
 * An object's keys must be set before set_object, which reads them. A JsonValue only points into
 * the list, so adding nodes or starting again can invalidate it.
 */
#include "engine/data/json_doc.h"

#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"

namespace engine {

using nlohmann::json;
using Kind = JsonKind;

std::size_t JsonValue::size() const {
  switch (kind()) {
    case Kind::null:
      return 0;
    case Kind::array:
      return node_->count;
    case Kind::object: {
      // A member counts only when looking up its key finds that same node, the last one with the
      // key: {"a":1,"b":2,"a":3} has three members but size 2.
      std::size_t keys = 0;
      for (std::size_t i = 0; i < member_count(); ++i) {
        if (operator[](member(i).key()).node_ == member(i).node_) ++keys;
      }
      return keys;
    }
    default:
      return 1;
  }
}

json JsonValue::to_json() const {
  const JsonNode* n = node_;
  switch (kind()) {
    case Kind::null:
      return nullptr;
    case Kind::boolean:
      return n->boolean;
    case Kind::integer:
      return n->integer;
    case Kind::unsigned_integer:
      return n->unsigned_integer;
    case Kind::floating:
      return n->floating;
    case Kind::string:
      return std::string(string());
    case Kind::array: {
      json array = json::array();
      for (std::size_t i = 0; i < n->count; ++i) array.push_back(operator[](i).to_json());
      return array;
    }
    case Kind::object: {
      json object = json::object();
      for (std::size_t i = 0; i < n->count; ++i) {
        // Members go in as written, so a repeated key's later value replaces the earlier one.
        object[std::string(member(i).key())] = member(i).to_json();
      }
      return object;
    }
  }
  return nullptr;
}

std::string quoted_value(const JsonValue& value) {
  return quoted_value(value.to_json());
}

// Empty for a value that is not a number, and for a number too large for a float.
std::optional<float> float_of(const JsonValue& value) {
  if (!value.is_number()) return std::nullopt;
  return float_in_range(value.number<double>());
}

void JsonDoc::start(std::size_t text_bytes) {
  nodes_.clear();
  // A first guess of one node per 8 bytes, so 800 bytes reserve 101; denser text only makes the
  // list grow.
  nodes_.reserve(text_bytes / 8 + 1);
  nodes_.emplace_back();
  chars_.clear();
  // Unescaped, a string is never longer than its text: the buffer holds them all.
  chars_.reserve(text_bytes);
}

std::uint32_t JsonDoc::add_nodes(std::uint32_t count) {
  const auto first = static_cast<std::uint32_t>(nodes_.size());
  // Growing can move the whole list, so callers hold indices, not references, across this call.
  nodes_.resize(nodes_.size() + count);
  return first;
}

std::pair<std::uint32_t, std::uint32_t> JsonDoc::keep(std::string_view text) {
  const auto first = static_cast<std::uint32_t>(chars_.size());
  chars_.append(text);
  return {first, static_cast<std::uint32_t>(text.size())};
}

void JsonDoc::set_key(std::uint32_t index, std::string_view key) {
  const auto [first, size] = keep(key);
  nodes_[index].key_first = first;
  nodes_[index].key_size = size;
  nodes_[index].key_head = json_key_head(key);
}

void JsonDoc::set_object(std::uint32_t index, std::uint32_t first, std::uint32_t count) {
  std::uint64_t bits = 0;
  bool twice = false;
  for (std::uint32_t i = first; i < first + count; ++i) {
    // Different keys can share a bit, so a set bit proves nothing by itself; a clear one proves
    // the key new and skips the comparisons.
    const std::uint64_t bit = json_key_bit(nodes_[i].key_head, nodes_[i].key_size);
    // A key's bit seen before may be the same key again: look closer.
    for (std::uint32_t j = first; (bits & bit) && !twice && j < i; ++j) {
      twice = text(nodes_[j].key_first, nodes_[j].key_size) ==
              text(nodes_[i].key_first, nodes_[i].key_size);
    }
    bits |= bit;
  }
  JsonNode& n = nodes_[index];
  n.kind = Kind::object;
  n.first = first;
  n.count = count;
  n.key_bits = bits;
  n.keys_twice = twice;
}

void JsonDoc::set(std::uint32_t index, const json& value) {
  switch (value.type()) {
    case json::value_t::object: {
      const std::uint32_t first = add_nodes(static_cast<std::uint32_t>(value.size()));
      std::uint32_t at = first;
      for (auto it = value.begin(); it != value.end(); ++it, ++at) {
        set(at, it.value());
        set_key(at, it.key());
      }
      set_object(index, first, static_cast<std::uint32_t>(value.size()));
      return;
    }
    case json::value_t::array: {
      // The row is taken before its items are filled, so it stays unbroken and nested items land
      // after it: for [[1],2] the root is node 0, its items are 1 and 2, and the inner 1 is node
      // 3.
      const std::uint32_t first = add_nodes(static_cast<std::uint32_t>(value.size()));
      for (std::size_t i = 0; i < value.size(); ++i) {
        set(first + static_cast<std::uint32_t>(i), value[i]);
      }
      nodes_[index].kind = Kind::array;
      nodes_[index].first = first;
      nodes_[index].count = static_cast<std::uint32_t>(value.size());
      return;
    }
    case json::value_t::string:
      nodes_[index].kind = Kind::string;
      std::tie(nodes_[index].first, nodes_[index].count) =
          keep(value.get_ref<const std::string&>());
      return;
    case json::value_t::boolean:
      nodes_[index].kind = Kind::boolean;
      nodes_[index].boolean = value.get<bool>();
      return;
    case json::value_t::number_integer:
      nodes_[index].kind = Kind::integer;
      nodes_[index].integer = value.get<std::int64_t>();
      return;
    case json::value_t::number_unsigned:
      nodes_[index].kind = Kind::unsigned_integer;
      nodes_[index].unsigned_integer = value.get<std::uint64_t>();
      return;
    case json::value_t::number_float:
      nodes_[index].kind = Kind::floating;
      nodes_[index].floating = value.get<double>();
      return;
    default:
      nodes_[index].kind = Kind::null;
      return;
  }
}

}  // namespace engine
