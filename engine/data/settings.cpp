#include "engine/data/settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"

namespace engine {

using nlohmann::json;

Settings::Settings(const json& object, std::string pointer, std::vector<PendingRef>& refs)
    : object_(object), pointer_(std::move(pointer)), refs_(refs) {}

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
    if (!v->is_number()) return fail(key, "expected a number, found " + v->dump());
    out = v->get<float>();
  }
}

void Settings::read(std::string_view key, int& out) {
  if (const json* v = find(key)) {
    if (!v->is_number_integer()) return fail(key, "expected an integer, found " + v->dump());
    const auto n = v->get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) return fail(key, "integer out of range: " + v->dump());
    out = static_cast<int>(n);
  }
}

void Settings::read(std::string_view key, bool& out) {
  if (const json* v = find(key)) {
    if (!v->is_boolean()) return fail(key, "expected true or false, found " + v->dump());
    out = v->get<bool>();
  }
}

void Settings::read(std::string_view key, std::string& out) {
  if (const json* v = find(key)) {
    if (!v->is_string()) return fail(key, "expected a string, found " + v->dump());
    out = v->get<std::string>();
  }
}

void Settings::read(std::string_view key, std::vector<std::string>& out) {
  if (const json* v = find(key)) {
    if (!v->is_array()) return fail(key, "expected an array of strings, found " + v->dump());
    std::vector<std::string> values;
    for (const auto& e : *v) {
      if (!e.is_string()) return fail(key, "expected an array of strings, found " + v->dump());
      values.push_back(e.get<std::string>());
    }
    out = std::move(values);
  }
}

void Settings::read(std::string_view key, Vec2& out) {
  if (const json* v = find(key)) {
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      return fail(key, "expected [x, y], found " + v->dump());
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
}

void Settings::read(std::string_view key, Vec3& out) {
  if (const json* v = find(key)) {
    if (!v->is_array() || v->size() < 2 || v->size() > 3) {
      return fail(key, "expected [x, y] or [x, y, z], found " + v->dump());
    }
    for (const auto& e : *v) {
      if (!e.is_number()) return fail(key, "expected [x, y] or [x, y, z], found " + v->dump());
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(),
           v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
  }
}

void Settings::read(std::string_view key, ObjectRef& out) {
  if (const json* v = find(key)) {
    if (v->is_null()) return;
    if (!v->is_string()) return fail(key, "expected an object name, found " + v->dump());
    out.name = v->get<std::string>();
    refs_.push_back(PendingRef{&out, pointer_ + "/" + std::string(key)});
  }
}

std::vector<std::string> Settings::unread_keys() const {
  std::vector<std::string> keys;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) keys.push_back(it.key());
  }
  return keys;
}

}  // namespace engine
