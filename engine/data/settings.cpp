#include "engine/data/settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"
#include "engine/data/scene_data.h"

namespace engine {

using nlohmann::json;

Settings::Settings(const json& object, std::string pointer, std::vector<PendingRef>& refs,
                   std::vector<NamedAsset>* assets)
    : object_(object), pointer_(std::move(pointer)), refs_(refs), assets_(assets) {}

void Settings::mark_read(std::string_view key) {
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
}

const json* Settings::find(std::string_view key) {
  mark_read(key);
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool Settings::has(std::string_view key) const {
  return object_.contains(key);
}

void Settings::fail(std::string_view key, std::string message) {
  if (!error_.empty()) return;
  error_where_ = pointer_ + "/" + std::string(key);
  error_ = std::move(message);
}

void Settings::require(std::string_view key) {
  if (!has(key)) {
    if (error_.empty()) {
      error_where_ = pointer_;
      error_ = "missing required field \"" + std::string(key) + "\"";
    }
  }
}

void Settings::read(std::string_view key, float& out) {
  if (const json* v = find(key)) {
    if (!v->is_number()) return fail(key, "expected a number, found " + quoted_value(*v));
    const auto f = float_of(*v);
    if (!f) return fail(key, "number out of range: " + quoted_value(*v));
    out = *f;
  }
}

void Settings::read(std::string_view key, int& out) {
  if (const json* v = find(key)) {
    if (!v->is_number_integer()) {
      return fail(key, "expected an integer, found " + quoted_value(*v));
    }
    const bool too_big = v->is_number_unsigned() && v->get<std::uint64_t>() > INT32_MAX;
    const auto n = too_big ? 0LL : v->get<long long>();
    if (too_big || n < INT32_MIN || n > INT32_MAX) {
      return fail(key, "integer out of range: " + quoted_value(*v));
    }
    out = static_cast<int>(n);
  }
}

void Settings::read(std::string_view key, bool& out) {
  if (const json* v = find(key)) {
    if (!v->is_boolean()) return fail(key, "expected true or false, found " + quoted_value(*v));
    out = v->get<bool>();
  }
}

void Settings::read(std::string_view key, std::string& out) {
  if (const json* v = find(key)) {
    if (!v->is_string()) return fail(key, "expected a string, found " + quoted_value(*v));
    out = v->get<std::string>();
  }
}

void Settings::read(std::string_view key, std::vector<std::string>& out) {
  if (const json* v = find(key)) {
    const std::string wrong = "expected an array of strings, found ";
    if (!v->is_array()) return fail(key, wrong + quoted_value(*v));
    std::vector<std::string> values;
    for (const auto& e : *v) {
      if (!e.is_string()) return fail(key, wrong + quoted_value(*v));
      values.push_back(e.get<std::string>());
    }
    out = std::move(values);
  }
}

void Settings::read(std::string_view key, Vec2& out) {
  if (const json* v = find(key)) {
    const std::string wrong = "expected [x, y], found " + quoted_value(*v);
    if (!v->is_array() || v->size() != 2) return fail(key, wrong);
    const auto x = float_of((*v)[0]);
    const auto y = float_of((*v)[1]);
    if (!x || !y) return fail(key, wrong);
    out = {*x, *y};
  }
}

void Settings::read(std::string_view key, Vec3& out) {
  if (const json* v = find(key)) {
    const std::string wrong = "expected [x, y] or [x, y, z], found " + quoted_value(*v);
    if (!v->is_array() || v->size() < 2 || v->size() > 3) return fail(key, wrong);
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < v->size(); ++i) {
      const auto f = float_of((*v)[i]);
      if (!f) return fail(key, wrong);
      xyz[i] = *f;
    }
    out = {xyz[0], xyz[1], xyz[2]};
  }
}

void Settings::read(std::string_view key, ObjectRef& out) {
  if (const json* v = find(key)) {
    if (v->is_null()) return;
    if (!v->is_string()) return fail(key, "expected an object name, found " + quoted_value(*v));
    out.name = v->get<std::string>();
    refs_.push_back(PendingRef{&out, pointer_ + "/" + std::string(key)});
  }
}

void Settings::read_asset(std::string_view key, std::string& out, NamedAsset::Kind kind) {
  const bool present = has(key);
  read(key, out);
  if (present && error_.empty() && !out.empty() && assets_) {
    assets_->push_back(NamedAsset{kind, out, pointer_ + "/" + std::string(key)});
  }
}

void Settings::read_picture(std::string_view key, std::string& out) {
  read_asset(key, out, NamedAsset::Kind::picture);
}

void Settings::read_sound(std::string_view key, std::string& out) {
  read_asset(key, out, NamedAsset::Kind::sound);
}

std::vector<std::string> Settings::unread_keys() const {
  std::vector<std::string> keys;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) keys.push_back(it.key());
  }
  return keys;
}

}  // namespace engine
