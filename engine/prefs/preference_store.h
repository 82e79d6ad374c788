#pragma once
// The persistent integer store, keyed by strings, in a small file in the per-user folder.
// Every write is durable and atomic: the new contents go to a temporary file of that write's own,
// which is flushed to disk and then renamed over the old one, so a crash or power loss leaves the
// old or the new file, never a broken one, and two games on one folder never share a temporary
// file. A file that cannot be read is moved aside (with a warning) and the store starts empty.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_file.h"

namespace engine {

class Log;

class PreferenceStore {
 public:
  /// Opens the store kept in `folder` (created if missing). Warnings go to `log`.
  PreferenceStore(std::string folder, Log& log);

  bool has(std::string_view key) const;
  std::optional<int> get(std::string_view key) const;
  int get_or(std::string_view key, int fallback) const { return get(key).value_or(fallback); }
  /// Stores the value and writes the file at once; false (with an error line) when it could not.
  bool set(std::string_view key, int value);

  const std::string& file() const { return file_; }
  /// The folder the platform gives the current user for settings (XDG_CONFIG_HOME or ~/.config).
  static std::string default_folder();

 private:
  void load();
  bool save();
  void remove_stale_temporaries();

  std::string folder_;
  std::string file_;
  Log& log_;
  PreferenceValues values_;
};

}  // namespace engine
