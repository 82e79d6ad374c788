#pragma once
// A JSON document as scene data is read from it: one flat list of values and one buffer for all of
// their strings, so reading a scene file costs a couple of allocations instead of one or more a
// value. Read-only. It answers as the document library's values do: a key given twice holds its
// last value, an object's keys go in byte order when listed, and an integer without a sign is
// unsigned; an error message quotes a value through that library, so it reads the same.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class JsonKind : std::uint8_t {
  null,
  boolean,
  integer,           ///< signed
  unsigned_integer,  ///< a number written without a sign or a fraction
  floating,
  string,
  array,
  object,
};

/// A value as a JsonDoc stores it: its kind, its payload and, for an object's member, its key.
struct JsonNode {
  JsonKind kind = JsonKind::null;
  bool keys_twice = false;  ///< an object's: some key is given more than once
  std::uint32_t first = 0;  ///< a string's first char in the buffer, a container's first item
  std::uint32_t count = 0;  ///< a string's length, a container's items
  std::uint32_t key_first = 0;
  std::uint32_t key_size = 0;
  std::uint64_t key_head = 0;  ///< the key's first 8 bytes, to tell most keys apart at one look
  union {
    bool boolean;
    std::int64_t integer;
    std::uint64_t unsigned_integer;
    double floating;
    std::uint64_t key_bits;  ///< an object's: json_key_bit of each of its keys
  };
  JsonNode() : integer(0) {}
};

class JsonValue;

/// The first 8 bytes of a key (zeros past its end), in a word.
inline std::uint64_t json_key_head(std::string_view key) {
  const char* bytes = key.data();
  const std::size_t size = key.size();
  std::uint64_t head = 0;
  if (size >= 8) {
    std::memcpy(&head, bytes, 8);
  } else if constexpr (std::endian::native == std::endian::little) {
    // Two loads that may overlap, their bytes put where one load of `size` bytes puts them.
    if (size >= 4) {
      std::uint32_t low = 0;
      std::uint32_t high = 0;
      std::memcpy(&low, bytes, 4);
      std::memcpy(&high, bytes + size - 4, 4);
      head = low | (std::uint64_t{high} << (8 * (size - 4)));
    } else if (size >= 2) {
      std::uint16_t low = 0;
      std::uint16_t high = 0;
      std::memcpy(&low, bytes, 2);
      std::memcpy(&high, bytes + size - 2, 2);
      head = low | (std::uint64_t{high} << (8 * (size - 2)));
    } else if (size == 1) {
      head = static_cast<unsigned char>(bytes[0]);
    }
  } else {
    std::memcpy(&head, bytes, size);
  }
  return head;
}

/// One of 64 bits for a key, from its head and length: an object whose bits lack a key's bit has
/// no member of that key, and most keys asked for and not there are told at that one look.
inline std::uint64_t json_key_bit(std::uint64_t head, std::size_t size) {
  return std::uint64_t{1} << ((head * 0x9E3779B97F4A7C15u + size) >> 58);
}

class JsonDoc {
 public:
  JsonValue root() const;

  /// Empties the document for text of `text_bytes` bytes; the root is then a null at index 0.
  void start(std::size_t text_bytes);
  /// Places for `count` items of one container, in a row; the index of the first.
  std::uint32_t add_nodes(std::uint32_t count);
  JsonNode& node(std::uint32_t index) { return nodes_[index]; }
  const JsonNode& node(std::uint32_t index) const { return nodes_[index]; }
  /// Keeps a string in the buffer; its first char and its length.
  std::pair<std::uint32_t, std::uint32_t> keep(std::string_view text);
  /// Makes the node at `index` an object's member named `key`.
  void set_key(std::uint32_t index, std::string_view key);
  /// Makes the node at `index` an object of the `count` members from `first`, their keys set.
  void set_object(std::uint32_t index, std::uint32_t first, std::uint32_t count);
  std::string_view text(std::uint32_t first, std::uint32_t size) const {
    return {chars_.data() + first, size};
  }
  /// Fills the node at `index` with `value` and everything in it.
  void set(std::uint32_t index, const nlohmann::json& value);

 private:
  std::vector<JsonNode> nodes_;
  std::string chars_;
};

/// One value of a JsonDoc, or no value (a member that is not there), which reads as null. Cheap to
/// copy; valid while its document lives and is not read into again.
class JsonValue {
 public:
  using Kind = JsonKind;

  JsonValue() = default;
  JsonValue(const JsonDoc* doc, const JsonNode* node) : doc_(doc), node_(node) {}

  /// Whether there is a value (a null one too).
  bool exists() const { return node_ != nullptr; }
  Kind kind() const { return node_ ? node_->kind : Kind::null; }
  bool is_null() const { return kind() == Kind::null; }
  bool is_boolean() const { return kind() == Kind::boolean; }
  bool is_number() const { return is_number_integer() || kind() == Kind::floating; }
  bool is_number_integer() const {
    return kind() == Kind::integer || kind() == Kind::unsigned_integer;
  }
  bool is_number_unsigned() const { return kind() == Kind::unsigned_integer; }
  bool is_string() const { return kind() == Kind::string; }
  bool is_array() const { return kind() == Kind::array; }
  bool is_object() const { return kind() == Kind::object; }

  /// An array's items, an object's keys (each once), else 0 (a null) or 1.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  /// An array's item; none past the end.
  JsonValue operator[](std::size_t i) const {
    return is_array() && i < node_->count ? member(i) : JsonValue();
  }
  /// An object's member (its last value when the key is given twice), or none.
  JsonValue operator[](std::string_view key) const {
    JsonValue found;
    for_each_member_named(key, [&](std::size_t i) { found = member(i); });
    return found;
  }
  /// Calls `f(i)` for each member `i` of an object with the key, in order.
  template <class F>
  void for_each_member_named(std::string_view key, F&& f) const {
    const std::size_t members = member_count();
    if (members == 0) return;
    const std::uint64_t head = json_key_head(key);
    if ((node_->key_bits & json_key_bit(head, key.size())) == 0) return;
    const JsonNode* m = &doc_->node(node_->first);
    for (std::size_t i = 0; i < members; ++i, ++m) {
      if (m->key_size == key.size() && m->key_head == head &&
          (key.size() <= sizeof head ||
           std::memcmp(doc_->text(m->key_first, m->key_size).data() + sizeof head,
                       key.data() + sizeof head, key.size() - sizeof head) == 0)) {
        f(i);
        if (!node_->keys_twice) return;  // the only one
      }
    }
  }

  bool contains(std::string_view key) const { return operator[](key).exists(); }

  /// An object's members as written, a key given twice with each of its values.
  std::size_t member_count() const { return is_object() ? node_->count : 0; }
  JsonValue member(std::size_t i) const {
    return {doc_, &doc_->node(node_->first + static_cast<std::uint32_t>(i))};
  }
  /// The key of a value that is an object's member.
  std::string_view key() const { return doc_->text(node_->key_first, node_->key_size); }

  std::string_view string() const {
    return is_string() ? doc_->text(node_->first, node_->count) : std::string_view();
  }
  bool boolean() const { return is_boolean() && node_->boolean; }
  /// A number as T, converted from what it holds as the document library converts it.
  template <class T>
  T number() const {
    switch (kind()) {
      case Kind::integer:
        return static_cast<T>(node_->integer);
      case Kind::unsigned_integer:
        return static_cast<T>(node_->unsigned_integer);
      case Kind::floating:
        return static_cast<T>(node_->floating);
      default:
        return T{};
    }
  }

  /// The same value as the document library's (for messages and the rare reader that wants one).
  nlohmann::json to_json() const;

 private:
  const JsonDoc* doc_ = nullptr;
  const JsonNode* node_ = nullptr;
};

inline JsonValue JsonDoc::root() const {
  return {this, &nodes_.front()};
}

/// As quoted_value and float_of of the document library's value.
std::string quoted_value(const JsonValue& value);
std::optional<float> float_of(const JsonValue& value);

}  // namespace engine
