#pragma once
// Reads one component's fields from its scene-data object, strictly: a wrong type is an error
// naming the JSON pointer, and the loader reports every key no field asked for as unknown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/json_doc.h"
#include "engine/scene/object_ref.h"

namespace engine {

struct PendingRef;

/// A picture or a sound that a component's settings name, checked by the loader as the scene's own
/// sprites and sounds are.
struct NamedAsset {
  enum class Kind { picture, sound };
  Kind kind = Kind::picture;
  std::string name;
  std::string where;  ///< JSON pointer of the field
};

class Settings {
 public:
  /// Names of pictures and sounds read go to `assets` when it is given. `pointer` (the object's
  /// JSON pointer, for messages) must outlive the settings.
  Settings(JsonValue object, std::string_view pointer, std::vector<PendingRef>& refs,
           std::vector<NamedAsset>* assets = nullptr);

  void read(std::string_view key, float& out);
  void read(std::string_view key, int& out);
  void read(std::string_view key, bool& out);
  void read(std::string_view key, std::string& out);
  void read(std::string_view key, std::vector<std::string>& out);
  void read(std::string_view key, Vec2& out);
  void read(std::string_view key, Vec3& out);
  /// A field naming another object of the scene; resolved once the scene's objects exist.
  void read(std::string_view key, ObjectRef& out);
  /// A field naming a picture of the sprites folder (without ".svg"); empty names none.
  void read_picture(std::string_view key, std::string& out);
  /// A field naming a sound clip of the sounds folder (without ".ogg"); empty names none.
  void read_sound(std::string_view key, std::string& out);
  /// Marks a field as required: an error when scene data leaves it out.
  void require(std::string_view key);

  bool has(std::string_view key) const;
  /// The first error met, or empty.
  const std::string& error() const { return error_; }
  const std::string& error_where() const { return error_where_; }
  /// Keys present in the data that no read asked for, each once, in byte order.
  std::vector<std::string> unread_keys() const;
  void mark_read(std::string_view key);

 private:
  /// The key's value, if it is there; the key is marked as asked for.
  std::optional<JsonValue> find(std::string_view key);
  void fail(std::string_view key, std::string message);
  void read_asset(std::string_view key, std::string& out, NamedAsset::Kind kind);
  bool is_read(std::size_t member) const;
  /// The JSON pointer of the field `key`.
  std::string place_of(std::string_view key) const;

  JsonValue object_;
  std::string_view pointer_;
  std::vector<PendingRef>& refs_;
  std::vector<NamedAsset>* assets_;
  /// Which of the object's members a read asked for: a bit each, the first 64 without a heap.
  std::uint64_t read_first_ = 0;
  std::vector<bool> read_more_;
  std::string error_;
  std::string error_where_;
};

}  // namespace engine
