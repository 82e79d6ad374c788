/*
 * Turns the JSON text of a scene into a SceneData, checked against the picture and sound folders
 * and the component registry, and reads the list of scene file names. parse_scene_file loads the
 * text and hands it to parse_scene_text, which reads the top fields, materials, background and
 * objects in that order, then looks up the names that may point forward. The readers share one
 * Context, which holds the first error; a reader that fails returns false, and its callers pass
 * that up until the parse ends. A reader of a JSON object has to read or mark every key it knows
 * before ctx.check, since a key left unread is an error.
 */
#include "engine/data/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/json_doc.h"
#include "engine/data/json_text.h"
#include "engine/data/settings.h"
#include "engine/data/sprite_look.h"
#include "engine/render/svg_picture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace engine {

using nlohmann::json;

namespace {

// What the readers of one parse share. The references point at the arguments of parse_scene_text,
// so a Context must not outlive that call. It is filled by position there, so a member added among
// the first seven shifts the values after it, and the folders are built from the directory members
// declared above them.
struct Context {
  const std::string& file;
  const std::string& sprites_dir;
  const std::string& sounds_dir;  ///< empty: clips are not checked
  const ComponentRegistry& registry;
  std::vector<PendingRef>& refs;
  PictureSizes* sizes;  ///< null: every picture is read
  std::optional<SceneError> error;
  MaterialTable materials;
  AssetFolder sprites{sprites_dir};
  AssetFolder sounds{sounds_dir};
  PictureSizes own_sizes;  ///< when none are given: this file's alone
  /// What this file's parse found already: many objects share a picture or a sound.
  std::unordered_map<std::string, Vec2> pictures_found;
  std::unordered_set<std::string> sounds_found;

  // Keeps only the first error, so a later one can't hide the cause. The constant false lets a
  // reader fail in one statement: return ctx.fail(...).
  bool fail(std::string where, std::string message) {
    if (!error) error = SceneError{file, std::move(where), std::move(message)};
    return false;
  }
  /// Moves a Settings error or unknown key into the context; true when all is well.
  bool check(const Settings& s, const std::string& pointer) {
    // A bad value is reported ahead of an unknown key, and of several unknown keys only the first
    // is named.
    if (!s.error().empty()) return fail(s.error_where(), s.error());
    const auto unread = s.unread_keys();
    if (unread.empty()) return true;
    return fail(pointer + "/" + unread.front(), "unknown field \"" + unread.front() + "\"");
  }
};

// Takes both spellings of a colour. `out` is written only once the whole value has been accepted,
// so a refused colour leaves it as it was.
bool read_color(Context& ctx, JsonValue v, const std::string& where, Color& out) {
  if (v.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string_view s = v.string();
    const bool has_alpha = s.size() == 9;
    // The length is tested first, so s[0] and begin() + 1 exist even for an empty string. The
    // characters go in as unsigned char because isxdigit is undefined for negative values.
    if ((s.size() != 7 && !has_alpha) || s[0] != '#' ||
        !std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); })) {
      return ctx.fail(where, "expected a colour \"#rrggbb\", found " + quoted_value(v));
    }
    // Needs no error path, as the test above let only hex digits through. Lower and upper case
    // give the same number.
    const auto hex = [&](std::size_t from, std::size_t digits) {
      unsigned long n = 0;
      for (std::size_t i = from; i < from + digits; ++i) {
        const char c = s[i];
        n = n * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(c))
                                                    ? c - '0'
                                                    : std::tolower(static_cast<unsigned char>(c)) -
                                                          'a' + 10);
      }
      return n;
    };
    // "#ff8000" gives 0xff8000: red 255 / 255 = 1, green 128 / 255 = about 0.5, blue 0.
    const unsigned long rgb = hex(1, 6);
    out.r = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
    out.g = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
    out.b = static_cast<float>(rgb & 0xff) / 255.0f;
    // Nine characters carry alpha in the last two: "#ff800080" gives 128 / 255, about 0.5. Seven
    // characters mean opaque.
    out.a = has_alpha ? static_cast<float>(hex(7, 2)) / 255.0f : 1.0f;
    return true;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) {
    return ctx.fail(where,
                    "expected a colour [r, g, b, a] or \"#rrggbb\", found " + quoted_value(v));
  }
  // The last channel starts at 1, so a list of three numbers gives an opaque colour.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Empty for anything but a number that fits a float, so a string or 1e300 among the channels
    // is refused here.
    const auto c = float_of(v[i]);
    if (!c) return ctx.fail(where, "expected colour channels 0..1, found " + quoted_value(v));
    channels[i] = *c;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Finds a picture by its name without ".svg" and gives its natural size. Only pictures that were
// found are remembered; a missing one ends the parse, so there is no need to remember it.
bool check_picture(Context& ctx, const std::string& name, const std::string& where, Vec2* size) {
  auto found = ctx.pictures_found.find(name);
  if (found == ctx.pictures_found.end()) {
    const std::string file_name = name + ".svg";
    // The caller's size table, when given, can serve several parses; otherwise the table in the
    // Context lasts for this parse alone.
    auto s = (ctx.sizes ? *ctx.sizes : ctx.own_sizes).of(ctx.sprites, file_name);
    if (!s)
      return ctx.fail(where, "missing or unreadable sprite " + ctx.sprites.path_of(file_name));
    found = ctx.pictures_found.emplace(name, *s).first;
  }
  // Callers that only need to know the picture is there pass null.
  if (size) *size = found->second;
  return true;
}

/// Every clip must exist when the loader is given a sounds folder, and be readable.
bool check_sound(Context& ctx, const std::string& clip, const std::string& where) {
  // With no sounds folder, every clip name is accepted unseen.
  if (ctx.sounds_dir.empty() || ctx.sounds_found.count(clip)) return true;
  const std::string file_name = clip + ".ogg";
  if (!ctx.sounds.readable(file_name)) {
    return ctx.fail(where, "missing or unreadable sound " + ctx.sounds.path_of(file_name));
  }
  ctx.sounds_found.insert(clip);
  return true;
}

/// The pictures and sounds a component's settings named.
bool check_named_assets(Context& ctx, const std::vector<NamedAsset>& assets) {
  // Runs after the component has read its settings, as that is what fills the list. Each asset
  // carries its own position for the error message.
  for (const NamedAsset& a : assets) {
    const bool ok = a.kind == NamedAsset::Kind::picture
                        ? check_picture(ctx, a.name, a.where, nullptr)
                        : check_sound(ctx, a.name, a.where);
    if (!ok) return false;
  }
  return true;
}

// A plain string is short for a collection of that one picture, with the other sprite fields left
// at their defaults. Both forms go through the picture checks at the end.
bool read_sprite(Context& ctx, JsonValue v, const std::string& p, Sprite& sprite) {
  if (v.is_string()) {
    sprite.collection = {std::string(v.string())};
  } else if (v.is_object()) {
    Settings s(v, p, ctx.refs);
    std::string picture;
    s.read("picture", picture);
    s.read("collection", sprite.collection);
    s.read("drawOrder", sprite.drawOrder);
    s.read("size", sprite.size);
    s.read("fill", sprite.fill);
    s.read("clipRightOf", sprite.clip_right_of_name);
    // A fault found here is reported at once, ahead of any error that `s` has gathered from the
    // reads above.
    if (auto fault = read_sprite_look(s, v, p, ctx.materials, sprite)) {
      return ctx.fail(fault->where, fault->message);
    }
    // A negative value stands for "not given". It is applied after the tint, so "alpha" wins over
    // the tint's own: tint "#ff000080" with alpha 0.25 ends up with 0.25.
    float alpha = -1.0f;
    s.read("alpha", alpha);
    if (v.contains("tint") && !read_color(ctx, v["tint"], p + "/tint", sprite.tint)) return false;
    // The tint is read past the Settings, so it has to be marked or the check below would call it
    // an unknown field.
    s.mark_read("tint");
    if (!ctx.check(s, p)) return false;
    if (alpha >= 0.0f) sprite.tint.a = alpha;
    // "picture" selects the one shown at first. With collection [a, b], picture b sets current to
    // 1, while picture c is not in the list and is put in front, giving [c, a, b]. This has to
    // wait until the collection has been read.
    if (!picture.empty()) {
      const int id = sprite.id_of(picture);
      if (id < 0) {
        sprite.collection.insert(sprite.collection.begin(), picture);
      } else {
        sprite.current = id;
      }
    }
  } else {
    return ctx.fail(p, "expected a picture name or a sprite object, found " + quoted_value(v));
  }
  if (sprite.collection.empty())
    return ctx.fail(p, "a sprite needs a \"picture\" or a \"collection\"");
  // Each picture of the collection must be readable, not just the current one, so a later switch
  // of picture doesn't meet a missing file.
  for (std::size_t i = 0; i < sprite.collection.size(); ++i) {
    Vec2 natural;
    if (!check_picture(ctx, sprite.collection[i], p, &natural)) return false;
    // A size of zero counts as not given and becomes the natural size of the current picture. The
    // other pictures of the collection have no say in the size.
    if (static_cast<int>(i) == sprite.current && sprite.size == Vec2{}) sprite.size = natural;
  }
  return true;
}

// Fills e.settings in place, so after a failure the emitter is half read; the whole parse stops
// then. A field absent from the file keeps the default of ParticleSettings.
bool read_particles(Context& ctx, JsonValue v, const std::string& p, ParticleEmitter& e) {
  if (!v.is_object())
    return ctx.fail(p, "expected a particle settings object, found " + quoted_value(v));
  Settings s(v, p, ctx.refs);
  ParticleSettings& ps = e.settings;
  s.read("sprite", ps.sprite);
  s.read("rate", ps.rate);
  s.read("burst", ps.burst);
  s.read("duration", ps.duration);
  s.read("loop", ps.loop);
  s.read("lifetime", ps.lifetime);
  s.read("lifetimeJitter", ps.lifetimeJitter);
  s.read("speed", ps.speed);
  s.read("speedJitter", ps.speedJitter);
  s.read("direction", ps.direction);
  s.read("spread", ps.spread);
  s.read("gravity", ps.gravity);
  s.read("area", ps.area);
  s.read("startSize", ps.startSize);
  s.read("endSize", ps.endSize);
  s.read("spin", ps.spin);
  s.read("fadeOut", ps.fadeOut);
  s.read("sortingOrder", ps.sortingOrder);
  bool play_on_awake = false;
  s.read("playOnAwake", play_on_awake);
  if (v.contains("colors")) {
    const JsonValue c = v["colors"];
    // An empty list is refused rather than taken as "no colours". The defaults are cleared first,
    // so the file's list replaces them instead of adding to them.
    if (!c.is_array() || c.empty()) return ctx.fail(p + "/colors", "expected a list of colours");
    ps.colors.clear();
    for (std::size_t i = 0; i < c.size(); ++i) {
      Color col;
      if (!read_color(ctx, c[i], p + "/colors/" + std::to_string(i), col)) return false;
      ps.colors.push_back(col);
    }
  }
  s.mark_read("colors");
  if (!ctx.check(s, p)) return false;
  // Checks whatever name the settings now hold, so when the file gives no "sprite" it is the
  // default picture that must exist.
  if (!check_picture(ctx, ps.sprite, p + "/sprite", nullptr)) return false;
  // Started last, once the settings are complete and the picture is known to be there.
  if (play_on_awake) e.play();
  return true;
}

// The clips are nested objects, so each gets a Settings of its own and its unknown fields are
// reported under its own position, such as "/objects/3/animator/clips/0".
bool read_animator(Context& ctx, JsonValue v, const std::string& p, FrameAnimator& a) {
  if (!v.is_object()) return ctx.fail(p, "expected an animator object, found " + quoted_value(v));
  Settings s(v, p, ctx.refs);
  s.read("default", a.defaultClip);
  bool play = false;
  s.read("playOnAwake", play);
  // Marked before the check so that a missing, wrong or empty list reaches the single message
  // below.
  s.mark_read("clips");
  if (!ctx.check(s, p)) return false;
  if (!v.contains("clips") || !v["clips"].is_array() || v["clips"].empty()) {
    return ctx.fail(p + "/clips", "an animator needs a non-empty \"clips\" list");
  }
  for (std::size_t i = 0; i < v["clips"].size(); ++i) {
    const std::string cp = p + "/clips/" + std::to_string(i);
    const JsonValue cj = v["clips"][i];
    if (!cj.is_object()) return ctx.fail(cp, "expected a clip object");
    Settings cs(cj, cp, ctx.refs);
    AnimationClip clip;
    cs.require("frames");
    cs.read("name", clip.name);
    cs.read("frames", clip.frames);
    cs.read("fps", clip.fps);
    cs.read("loop", clip.loop);
    if (!ctx.check(cs, cp)) return false;
    // The position names the whole frame list; which frame is at fault shows from the file path in
    // the message.
    for (const auto& f : clip.frames) {
      if (!check_picture(ctx, f, cp + "/frames", nullptr)) return false;
    }
    a.clips.push_back(std::move(clip));
  }
  // Waits until all clips are in the list, as the default clip is one of them.
  if (play) a.play_default();
  return true;
}

// A plain string sets only the words; height, colour and the rest keep the label's defaults.
bool read_text(Context& ctx, JsonValue v, const std::string& p, TextLabel& t) {
  if (v.is_string()) {
    t.text = std::string(v.string());
    return true;
  }
  if (!v.is_object())
    return ctx.fail(p, "expected a text or a text object, found " + quoted_value(v));
  Settings s(v, p, ctx.refs);
  s.read("text", t.text);
  s.read("height", t.height);
  s.read("drawOrder", t.drawOrder);
  s.read("outline", t.outline);
  // Starts as "center", so a label object without "align" ends up with 0. A word other than the
  // three is an error, not a silent fallback.
  std::string align = "center";
  s.read("align", align);
  if (v.contains("color") && !read_color(ctx, v["color"], p + "/color", t.color)) return false;
  s.mark_read("color");
  if (!ctx.check(s, p)) return false;
  if (align == "left") {
    t.align = -1;
  } else if (align == "center") {
    t.align = 0;
  } else if (align == "right") {
    t.align = 1;
  } else {
    return ctx.fail(p + "/align",
                    "expected \"left\", \"center\" or \"right\", found \"" + align + "\"");
  }
  return true;
}

// Reads the simple fields first and checks them, then the parts in a fixed order: the collider may
// need the sprite's size, so the sprite comes before it. `earlier_names` holds the objects before
// this one, not this one.
bool read_object(Context& ctx, JsonValue v, const std::string& p, ObjectData& d,
                 const std::unordered_set<std::string_view>& earlier_names) {
  if (!v.is_object()) return ctx.fail(p, "expected an object, found " + quoted_value(v));
  Settings s(v, p, ctx.refs);
  s.require("name");
  s.read("name", d.name);
  s.read("tag", d.tag);
  s.read("active", d.active);
  s.read("parent", d.parent);
  s.read("persistent", d.persistent);
  s.read("position", d.position);
  // Each part looked up once.
  const JsonValue rotation = v["rotation"];
  const JsonValue scale = v["scale"];
  const JsonValue sprite = v["sprite"];
  const JsonValue collider = v["collider"];
  const JsonValue sound = v["sound"];
  const JsonValue particles = v["particles"];
  const JsonValue animator = v["animator"];
  const JsonValue text = v["text"];
  const JsonValue components = v["components"];
  // A single number is a turn about z, in degrees: 90 gives {0, 0, 90}. Any other value, or none,
  // goes through the three-part read.
  if (rotation.is_number()) {
    float z = 0;
    s.read("rotation", z);
    d.euler = {0, 0, z};
  } else {
    s.read("rotation", d.euler);
  }
  // One number scales x and y alike and leaves z at 1: 2 gives {2, 2, 1}. A pair does the same per
  // axis: [2, 3] gives {2, 3, 1}.
  if (scale.is_number()) {
    float k = 1;
    s.read("scale", k);
    d.scale = {k, k, 1.0f};
  } else if (scale.is_array() && scale.size() == 2) {
    Vec2 k;
    s.read("scale", k);
    d.scale = {k.x, k.y, 1.0f};
  } else {
    s.read("scale", d.scale);
  }
  // Whether the key was there is kept apart from its value, because 0 and 1 are also values a file
  // may give.
  int draw_order = 0;
  const bool has_draw_order = v.contains("drawOrder");
  s.read("drawOrder", draw_order);
  float alpha = 1.0f;
  const bool has_alpha = v.contains("alpha");
  s.read("alpha", alpha);
  // Marked as known here; what is inside them is checked further down by their own readers.
  for (const char* key :
       {"sprite", "collider", "sound", "particles", "animator", "text", "components"}) {
    s.mark_read(key);
  }
  if (!ctx.check(s, p)) return false;
  if (d.name.empty()) return ctx.fail(p + "/name", "an object needs a non-empty name");
  // Since a parent must come earlier in the file, an object can't be its own parent and parents
  // can't form a loop.
  if (!d.parent.empty() && !earlier_names.count(d.parent)) {
    return ctx.fail(p + "/parent", "no object named \"" + d.parent + "\" comes before this one");
  }

  if (sprite.exists()) {
    d.sprite.emplace();
    if (!read_sprite(ctx, sprite, p + "/sprite", *d.sprite)) return false;
    // The object's own "drawOrder" and "alpha" win over those inside the sprite: sprite alpha 0.5
    // with object alpha 0.25 gives 0.25.
    if (has_draw_order) d.sprite->drawOrder = draw_order;
    if (has_alpha) d.sprite->tint.a = alpha;
  } else if (has_draw_order || has_alpha) {
    return ctx.fail(p, "\"drawOrder\" and \"alpha\" need a \"sprite\"");
  }
  if (collider.exists()) {
    const JsonValue c = collider;
    const std::string cp = p + "/collider";
    d.collider.emplace();
    if (c.is_boolean()) {
      // An explicit false is the same as leaving the collider out.
      if (!c.boolean()) {
        d.collider.reset();
      } else {
        d.collider_from_sprite = true;
      }
    } else if (c.is_object()) {
      Settings cs(c, cp, ctx.refs);
      const JsonValue size = c["size"];
      d.collider_from_sprite = !size.exists();
      cs.read("size", d.collider->size);
      // A flat size gets a depth of 0.2: [1, 2] becomes {1, 2, 0.2}. This comes after the read,
      // which would otherwise overwrite z.
      if (size.is_array() && size.size() == 2) d.collider->size.z = 0.2f;
      cs.read("offset", d.collider->offset);
      cs.read("trigger", d.collider->trigger);
      if (!ctx.check(cs, cp)) return false;
    } else {
      return ctx.fail(cp, "expected true or a collider object, found " + quoted_value(c));
    }
    if (d.collider && d.collider_from_sprite) {
      if (!d.sprite)
        return ctx.fail(cp, "a collider without a size needs a sprite to size it from");
      // The sprite's size is settled by now, either given or natural. A sprite of 1.5 by 2 gives a
      // collider of {1.5, 2, 0.2}.
      d.collider->size = {d.sprite->size.x, d.sprite->size.y, 0.2f};
    }
  }
  if (sound.exists()) {
    const JsonValue sj = sound;
    const std::string sp = p + "/sound";
    d.sound.emplace();
    if (sj.is_string()) {
      d.sound->clip = sj.string();
    } else if (sj.is_object()) {
      Settings ss(sj, sp, ctx.refs);
      ss.require("clip");
      ss.read("clip", d.sound->clip);
      ss.read("loop", d.sound->loop);
      ss.read("playOnAwake", d.sound->playOnAwake);
      ss.read("volume", d.sound->volume);
      if (!ctx.check(ss, sp)) return false;
    } else {
      return ctx.fail(sp, "expected a clip name or a sound object, found " + quoted_value(sj));
    }
    // Covers both forms, the plain clip name and the object.
    if (!check_sound(ctx, d.sound->clip, sp)) return false;
  }
  if (particles.exists()) {
    d.particles.emplace();
    if (!read_particles(ctx, particles, p + "/particles", *d.particles)) return false;
  }
  if (animator.exists()) {
    d.animator.emplace();
    if (!read_animator(ctx, animator, p + "/animator", *d.animator)) return false;
  }
  if (text.exists()) {
    d.text.emplace();
    if (!read_text(ctx, text, p + "/text", *d.text)) return false;
  }
  if (components.exists()) {
    const JsonValue cs = components;
    if (!cs.is_array()) return ctx.fail(p + "/components", "expected a list of components");
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const std::string cp = p + "/components/" + std::to_string(i);
      const JsonValue cj = cs[i];
      if (!cj.is_object())
        return ctx.fail(cp, "expected a component object, found " + quoted_value(cj));
      const JsonValue class_name = cj["class"];
      // This test also catches a missing "class", as a value that isn't there is no string either.
      if (!class_name.is_string()) return ctx.fail(cp, "a component needs a \"class\" name");
      const std::string_view cls = class_name.string();
      auto component = ctx.registry.make(cls);
      if (!component) {
        return ctx.fail(cp + "/class", "unknown component class \"" + std::string(cls) + "\"");
      }
      std::vector<NamedAsset> named;
      Settings settings(cj, cp, ctx.refs, &named);
      // The class was read straight from the JSON, so these Settings don't know of it yet.
      settings.mark_read("class");
      // Has to run before the checks: it is what reads the keys, records errors and fills `named`
      // and the pending references.
      component->read_settings(settings);
      if (!ctx.check(settings, cp) || !check_named_assets(ctx, named)) return false;
      // Moving the pointer leaves the component where it is in memory, so the field addresses
      // noted in ctx.refs stay valid.
      d.components.push_back(std::move(component));
    }
  }
  return true;
}

}  // namespace

// Returns nothing on success. After an error found past the JSON parse, `out` may hold part of the
// scene, so use it only when no error came back.
std::optional<SceneError> parse_scene_text(const std::string& text, const std::string& file,
                                           const std::string& sprites_dir,
                                           const ComponentRegistry& registry, SceneData& out,
                                           const std::string& sounds_dir, PictureSizes* sizes) {
  JsonDoc doc;
  // A syntax error is placed by line and column; errors found later are mostly placed by a JSON
  // pointer. `out` is still untouched at this point.
  if (auto bad = parse_json_doc(text, doc)) {
    return SceneError{file, line_and_column(text, bad->byte), bad->message};
  }
  const JsonValue root = doc.root();
  // Emptied before any reader adds to out.refs, so references of an earlier load can't remain and
  // point at components that are gone.
  out = SceneData{};
  out.file = file;
  Context ctx{file, sprites_dir, sounds_dir, registry, out.refs, sizes, std::nullopt};
  if (!root.is_object()) return SceneError{file, "", "a scene file holds one JSON object"};
  Settings top(root, "", out.refs);
  top.require("name");
  top.read("name", out.name);
  int build_index = -1;
  top.read("buildIndex", build_index);
  top.mark_read("objects");
  top.mark_read("background");
  top.mark_read("materials");
  if (!ctx.check(top, "")) return ctx.error;
  // Read before the objects, because the sprites look up their materials in this table.
  if (root.contains("materials")) {
    if (auto fault = read_materials(root["materials"], out.refs, ctx.materials)) {
      return SceneError{file, fault->where, fault->message};
    }
  }
  if (root.contains("background")) {
    Color bg;
    if (!read_color(ctx, root["background"], "/background", bg)) return ctx.error;
    out.background = bg;
  }
  // The list must be there, but it may be empty.
  if (!root.contains("objects") || !root["objects"].is_array()) {
    return SceneError{file, "/objects", "a scene needs an \"objects\" list"};
  }
  std::unordered_set<std::string_view> names;  // the document's own strings: no copies
  const JsonValue objects = root["objects"];
  out.objects.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ObjectData d;
    if (!read_object(ctx, objects[i], "/objects/" + std::to_string(i), d, names)) return ctx.error;
    // Added only after the object was read, which keeps it out of its own parent lookup. A view of
    // d.name would not do: `d` is moved on the next line, and a short string's characters move
    // with it.
    names.insert(objects[i]["name"].string());  // as read into d.name
    out.objects.push_back(std::move(d));
  }
  // Done once all names are known, so a component may refer to an object later in the file, unlike
  // "parent".
  for (const PendingRef& ref : out.refs) {
    if (!names.count(ref.field->name)) {
      return SceneError{file, ref.where,
                        "no object named \"" + ref.field->name + "\" in this scene"};
    }
  }
  // Also waits for the full set of names, so the clipping object may come later. No position was
  // kept for this field, so the message names the sprite's object instead.
  for (const ObjectData& d : out.objects) {
    if (d.sprite && !d.sprite->clip_right_of_name.empty() &&
        !names.count(d.sprite->clip_right_of_name)) {
      return SceneError{file, "",
                        "sprite of \"" + d.name + "\" is clipped by a missing object \"" +
                            d.sprite->clip_right_of_name + "\""};
    }
  }
  return std::nullopt;
}

// When the file can't be read, `out` is left as it was.
std::optional<SceneError> parse_scene_file(const std::string& file, const std::string& sprites_dir,
                                           const ComponentRegistry& registry, SceneData& out,
                                           const std::string& sounds_dir, PictureSizes* sizes) {
  std::string text;
  if (!read_file(file, text)) return SceneError{file, "", "cannot open the scene file"};
  return parse_scene_text(text, file, sprites_dir, registry, out, sounds_dir, sizes);
}

// `out` is emptied first and filled only at the very end, so after an error it is an empty list,
// not a partial or an old one.
std::optional<SceneError> read_build_table(const std::string& file, std::vector<std::string>& out) {
  out.clear();
  std::string text;
  if (!read_file(file, text)) return SceneError{file, "", "cannot open the scene table"};
  json j;
  if (auto bad = parse_json_text(text, j)) {
    return SceneError{file, line_and_column(text, bad->byte), bad->message};
  }
  if (!j.is_array()) return SceneError{file, "", "expected a list of scene file names"};
  // Gathered aside, so a wrong entry halfway doesn't leave the first few names in `out`. A number
  // in third place is reported at "/2".
  std::vector<std::string> names;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) {
      return SceneError{file, "/" + std::to_string(i),
                        "expected a scene file name, found " + quoted_value(j[i])};
    }
    names.push_back(j[i].get<std::string>());
  }
  out = std::move(names);
  return std::nullopt;
}

}  // namespace engine
