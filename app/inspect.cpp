/*
 * Reads a running game in two ways: one typed value for a dotted path, or one line of JSON for a
 * whole object. A path is checked by known_path, which needs no engine, and read later by
 * read_path, which uses the same check to find where the object's name ends and the field begins.
 * Both depend on object_fields, so the table and the branches of read_path have to change
 * together. A value that cannot be read comes back as an empty optional, which is different from
 * false or zero.
 */
#include "app/inspect.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/engine.h"
#include "game/kit/inspect_kit.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// A new field needs an entry here and a branch in read_path. With the entry alone it passes the
// check but reads as nothing; with the branch alone the path is never split at it. "has.NAME" is
// matched by its prefix instead.
const char* const object_fields[] = {
    "exists",
    "active",
    "tag",
    "parent",
    "world.x",
    "world.y",
    "world.z",
    "local.x",
    "local.y",
    "local.z",
    "euler.z",
    "localEuler.z",
    "scale.x",
    "scale.y",
    "scale.z",
    "alpha",
    "drawOrder",
    "button.enabled",
    "button.touchDown",
    "particles.playing",
    "sound.playing",
    "animator.playing",
};

/// A number as a reader expects it: floats as they were meant (0.1f as 0.1, not its binary
/// expansion), whole values without a fraction (1, not 1.0), and never -0.
json number(double v) {
  // 0.1f widened to double is about 0.1000000015; times 1e6 and rounded it is 100000, which gives
  // back 0.1.
  const double r = std::round(v * 1e6) / 1e6;
  // The bound keeps the cast inside the range of int64. -0.0 passes the test and loses its sign as
  // an integer, while NaN and infinity fail it and stay doubles.
  if (std::fabs(r) < 1e15 && r == std::trunc(r)) return static_cast<std::int64_t>(r);
  return r;
}
json number(float v) {
  return number(static_cast<double>(v));
}

json vec(engine::Vec3 v) {
  return json::array({number(v.x), number(v.y), number(v.z)});
}

}  // namespace

// Judges the spelling only: whether the object exists is left to read_path. `why` is written only
// when the answer is false.
bool known_path(const std::string& path, std::string& why) {
  if (path == "scene" || path == "time" || path == "frame" || path == "volume") return true;
  const auto dot = path.find('.');
  if (dot == std::string::npos || dot == 0) {
    why = "unknown path \"" + path + "\"";
    return false;
  }
  const std::string field = path.substr(dot + 1);
  // The length test refuses a bare "has." with no component name after it.
  if (field.rfind("has.", 0) == 0 && field.size() > 4) return true;
  for (const char* f : object_fields) {
    if (field == f) return true;
  }
  why = "unknown field \"" + field + "\"";
  return false;
}

std::optional<Value> read_path(engine::Engine& engine, const std::string& path) {
  if (path == "scene") {
    // A scene in the build table reads as a number and one outside it as its name, so the type of
    // the value depends on the scene.
    if (engine.scene_index() >= 0) return Value{static_cast<double>(engine.scene_index())};
    return Value{engine.scene_name()};
  }
  if (path == "time") return Value{engine.clock().time()};
  if (path == "frame") return Value{static_cast<double>(engine.clock().frame())};
  if (path == "volume") return Value{static_cast<double>(engine.listener_volume())};
  // Object names may hold dots; the field is what follows the first dot that starts a known field.
  std::string name;
  std::string field;
  // For "jar.lid.world.x" the first dot leaves "lid.world.x", which is no field; the second leaves
  // "world.x", so the name is "jar.lid". The "x." stands in for a name, so that only the field is
  // judged.
  for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
    std::string why;
    const std::string f = path.substr(dot + 1);
    if (known_path("x." + f, why)) {
      name = path.substr(0, dot);
      field = f;
      break;
    }
  }
  if (name.empty()) return std::nullopt;
  const bool sees_inactive = field == "exists" || field == "active";
  engine::SceneObject* o = sees_inactive ? engine.find_any(name) : engine.find(name);
  // This has to come before the null check: a missing object is a plain false here, and nothing
  // for every other field.
  if (field == "exists") return Value{o != nullptr};
  if (!o) return std::nullopt;
  if (field == "active") return Value{o->active_in_hierarchy()};
  if (field == "tag") return Value{o->tag()};
  if (field == "parent") return Value{o->parent() ? o->parent()->name() : std::string("none")};
  const engine::Vec3 w = o->world_position();
  const engine::Vec3 l = o->local_position();
  const engine::Vec3 s = o->local_scale();
  if (field == "world.x") return Value{static_cast<double>(w.x)};
  if (field == "world.y") return Value{static_cast<double>(w.y)};
  if (field == "world.z") return Value{static_cast<double>(w.z)};
  if (field == "local.x") return Value{static_cast<double>(l.x)};
  if (field == "local.y") return Value{static_cast<double>(l.y)};
  if (field == "local.z") return Value{static_cast<double>(l.z)};
  if (field == "euler.z") return Value{static_cast<double>(o->world_euler().z)};
  if (field == "localEuler.z") return Value{static_cast<double>(o->local_euler().z)};
  if (field == "scale.x") return Value{static_cast<double>(s.x)};
  if (field == "scale.y") return Value{static_cast<double>(s.y)};
  if (field == "scale.z") return Value{static_cast<double>(s.z)};
  // From here on, a field of a part the object lacks reads as nothing, so a missing sprite cannot
  // pass for an alpha of 0.
  if (field == "alpha") {
    if (!o->sprite()) return std::nullopt;
    return Value{static_cast<double>(o->sprite()->tint.a)};
  }
  if (field == "drawOrder") {
    if (!o->sprite()) return std::nullopt;
    return Value{static_cast<double>(o->sprite()->drawOrder)};
  }
  if (field == "button.enabled" || field == "button.touchDown") {
    auto b = game::inspect_button(*o);
    if (!b) return std::nullopt;
    if (field == "button.enabled") return Value{b->enabled};
    return Value{b->touchDown};
  }
  if (field == "particles.playing") {
    if (!o->particles()) return std::nullopt;
    return Value{o->particles()->is_playing()};
  }
  if (field == "sound.playing") {
    if (!o->sound()) return std::nullopt;
    return Value{o->sound()->is_playing()};
  }
  if (field == "animator.playing") {
    if (!o->animator()) return std::nullopt;
    return Value{o->animator()->is_playing()};
  }
  if (field.rfind("has.", 0) == 0) return Value{o->find_component(field.substr(4)) != nullptr};
  return std::nullopt;
}

// The stream's default six significant digits apply: 3.0 gives "3" and 1234567.0 gives
// "1.23457e+06".
std::string value_text(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) {
    std::ostringstream s;
    s << *d;
    return s.str();
  }
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::get<std::string>(v);
}

std::string dump_header(const engine::Engine& engine) {
  json j;
  if (engine.scene_index() >= 0) {
    j["scene"] = engine.scene_index();
  } else {
    j["scene"] = engine.scene_name();
  }
  j["frame"] = engine.clock().frame();
  j["time"] = number(engine.clock().time());
  return j.dump();
}

// The keys keep the order in which they are set, because the JSON type is the ordered one. Sprite
// and button keys are left out when the object has no such part, while "components" is written
// even when empty.
std::string dump_object(engine::Engine& engine, engine::SceneObject& o) {
  (void)engine;
  json j;
  j["name"] = o.name();
  j["active"] = o.active_in_hierarchy();
  j["tag"] = o.tag();
  j["parent"] = o.parent() ? o.parent()->name() : "none";
  j["world"] = vec(o.world_position());
  j["local"] = vec(o.local_position());
  j["euler"] = vec(o.world_euler());
  j["localEuler"] = vec(o.local_euler());
  j["scale"] = vec(o.local_scale());
  if (const engine::Sprite* s = o.sprite()) {
    j["alpha"] = number(s->tint.a);
    j["drawOrder"] = s->drawOrder;
  }
  if (auto b = game::inspect_button(o)) {
    j["button"] = {{"enabled", b->enabled}, {"touchDown", b->touchDown}};
  }
  json components = json::array();
  for (const auto& c : o.components()) components.push_back(std::string(c->class_name()));
  j["components"] = components;
  return j.dump();
}

}  // namespace app
