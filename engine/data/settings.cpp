/*
 * Turns the members of one JSON object into typed values and keeps track of which members were
 * asked for. Each typed read looks its key up through find, which marks it, then checks the value
 * and writes the caller's variable only once it has passed. A failure does not stop the reads that
 * follow: the first message and its place are kept, so the caller looks at error() after its
 * reads. Keys nobody asked for come from unread_keys, which makes sense only after the last read.
 */
#include "engine/data/settings.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/json_text.h"
#include "engine/data/scene_data.h"

namespace engine {

namespace {
// Members 0 to 63 have their mark in read_first_; member 64 is the first entry of read_more_.
constexpr std::size_t inline_bits = 64;
}  // namespace

Settings::Settings(JsonValue object, std::string_view pointer, std::vector<PendingRef>& refs,
                   std::vector<NamedAsset>* assets)
    : object_(object), pointer_(pointer), refs_(refs), assets_(assets) {}

std::string Settings::place_of(std::string_view key) const {
  std::string place;
  place.reserve(pointer_.size() + 1 + key.size());
  place.append(pointer_).append("/").append(key);
  return place;
}

// read_more_ stays empty until a member past the first 64 is marked, so an index beyond its end
// means not read.
bool Settings::is_read(std::size_t member) const {
  if (member < inline_bits) return (read_first_ >> member) & 1u;
  return member - inline_bits < read_more_.size() && read_more_[member - inline_bits];
}

// For a key whose value the caller takes from the JSON itself: the lookup is done for its marking
// alone.
void Settings::mark_read(std::string_view key) {
  find(key);
}

std::optional<JsonValue> Settings::find(std::string_view key) {
  // Every member with the key is marked (a key given twice is one key); the last is its value.
  std::optional<JsonValue> found;
  object_.for_each_member_named(key, [&](std::size_t i) {
    found = object_.member(i);
    if (i < inline_bits) {
      read_first_ |= std::uint64_t{1} << i;
    } else {
      // Sized at once for all members past the first 64: with 70 members it gets 6 flags, and
      // member 69 uses flag 5.
      read_more_.resize(std::max(read_more_.size(), object_.member_count() - inline_bits));
      read_more_[i - inline_bits] = true;
    }
  });
  return found;
}

bool Settings::has(std::string_view key) const {
  return object_.contains(key);
}

void Settings::fail(std::string_view key, std::string message) {
  // Later errors are dropped, so the message and its place always belong together.
  if (!error_.empty()) return;
  error_where_ = place_of(key);
  error_ = std::move(message);
}

// The place is the object itself, since the missing field has none. This does not mark the key, so
// a read is still needed to keep it out of unread_keys.
void Settings::require(std::string_view key) {
  if (!has(key)) {
    if (error_.empty()) {
      error_where_ = pointer_;
      error_ = "missing required field \"" + std::string(key) + "\"";
    }
  }
}

// A key that is absent leaves `out` as it was; one holding null has the wrong type (but for an
// object reference, where null names no object).

void Settings::read(std::string_view key, float& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  if (!v.is_number()) return fail(key, "expected a number, found " + quoted_value(v));
  const auto f = float_of(v);
  if (!f) return fail(key, "number out of range: " + quoted_value(v));
  out = *f;
}

void Settings::read(std::string_view key, int& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  if (!v.is_number_integer()) return fail(key, "expected an integer, found " + quoted_value(v));
  // Large unsigned values are caught before the conversion, because one such as
  // 18446744073709551615 does not fit a long long and could not be range-checked after it.
  const bool too_big = v.is_number_unsigned() && v.number<std::uint64_t>() > INT32_MAX;
  const auto n = too_big ? 0LL : v.number<long long>();
  if (too_big || n < INT32_MIN || n > INT32_MAX) {
    return fail(key, "integer out of range: " + quoted_value(v));
  }
  out = static_cast<int>(n);
}

void Settings::read(std::string_view key, bool& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  if (!v.is_boolean()) return fail(key, "expected true or false, found " + quoted_value(v));
  out = v.boolean();
}

void Settings::read(std::string_view key, std::string& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  if (!v.is_string()) return fail(key, "expected a string, found " + quoted_value(v));
  out = v.string();
}

void Settings::read(std::string_view key, std::vector<std::string>& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  // Every element is checked before any is copied, so one wrong element leaves `out` whole. An
  // empty array passes and empties `out`.
  const bool strings = v.is_array() && [&] {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) return false;
    }
    return true;
  }();
  if (!strings) return fail(key, "expected an array of strings, found " + quoted_value(v));
  std::vector<std::string> values;
  values.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) values.emplace_back(v[i].string());
  out = std::move(values);
}

void Settings::read(std::string_view key, Vec2& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  // The size is tested before indexing, so a short array gives the same error as a wrong element.
  const auto x = v.is_array() && v.size() == 2 ? float_of(v[0]) : std::nullopt;
  const auto y = v.is_array() && v.size() == 2 ? float_of(v[1]) : std::nullopt;
  if (!x || !y) return fail(key, "expected [x, y], found " + quoted_value(v));
  out = {*x, *y};
}

void Settings::read(std::string_view key, Vec3& out) {
  const auto found = find(key);
  if (!found) return;
  const JsonValue v = *found;
  const auto wrong = [&] { fail(key, "expected [x, y] or [x, y, z], found " + quoted_value(v)); };
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return wrong();
  // A missing z becomes 0 and does not keep the old one: [4, 1.2] gives {4, 1.2, 0}.
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto f = float_of(v[i]);
    if (!f) return wrong();
    xyz[i] = *f;
  }
  out = {xyz[0], xyz[1], xyz[2]};
}

void Settings::read(std::string_view key, ObjectRef& out) {
  const auto found = find(key);
  if (!found || found->is_null()) return;
  const JsonValue v = *found;
  if (!v.is_string()) return fail(key, "expected an object name, found " + quoted_value(v));
  out.name = v.string();
  // The address of `out` is stored, so the field must not move or be destroyed before the
  // reference is resolved.
  refs_.push_back(PendingRef{&out, place_of(key)});
}

void Settings::read_asset(std::string_view key, std::string& out, NamedAsset::Kind kind) {
  // An absent key leaves a default name in `out`; without this test that default would be listed
  // as if the data had named it. An error from any earlier field also stops the listing.
  const bool present = has(key);
  read(key, out);
  if (present && error_.empty() && !out.empty() && assets_) {
    assets_->push_back(NamedAsset{kind, out, place_of(key)});
  }
}

void Settings::read_picture(std::string_view key, std::string& out) {
  read_asset(key, out, NamedAsset::Kind::picture);
}

void Settings::read_sound(std::string_view key, std::string& out) {
  read_asset(key, out, NamedAsset::Kind::sound);
}

std::vector<std::string> Settings::unread_keys() const {
  std::vector<std::string_view> unread;
  for (std::size_t i = 0; i < object_.member_count(); ++i) {
    if (!is_read(i)) unread.push_back(object_.member(i).key());
  }
  if (unread.empty()) return {};
  // Sorting brings equal keys together, which std::unique needs to drop the repeats.
  std::sort(unread.begin(), unread.end());
  unread.erase(std::unique(unread.begin(), unread.end()), unread.end());
  return {unread.begin(), unread.end()};
}

}  // namespace engine
