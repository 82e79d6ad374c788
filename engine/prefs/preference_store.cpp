#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/preference_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* file_name = "preferences.json";
/// A temporary file older than this was left by a write that never finished.
constexpr auto stale_temporary_age = std::chrono::minutes(1);

std::string errno_text() {
  return std::strerror(errno);
}
}  // namespace

PreferenceStore::PreferenceStore(std::string folder, Log& log)
    : folder_(std::move(folder)), file_(folder_ + "/" + file_name), log_(log) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) log_.error("prefs: cannot create the folder " + folder_ + ": " + ec.message());
  load();
}

std::string PreferenceStore::default_folder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::string(xdg) + "/casserole";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/casserole";
  return ".casserole";
}

void PreferenceStore::load() {
  remove_stale_temporaries();
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no file yet: a first launch
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  const auto problem = read_preferences(buffer.str(), values_);
  if (!problem) return;
  const std::string aside = file_ + ".broken";
  std::error_code ec;
  fs::rename(file_, aside, ec);
  log_.info("prefs: warning: " + file_ + " cannot be read (" + *problem + "); moved it to " +
            aside + (ec ? " failed: " + ec.message() : "") + " and starting with no preferences");
}

void PreferenceStore::remove_stale_temporaries() {
  // A temporary file left by a write that never finished (the app killed mid-write) holds nothing
  // the store promised: the last complete file is the one that counts. One that is still young may
  // be another game's write in flight on the same folder, and stays.
  std::error_code ec;
  fs::remove(file_ + ".tmp", ec);  // the single name earlier versions used
  const std::string prefix = std::string(file_name) + ".tmp.";
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code age_error;
    const auto written = fs::last_write_time(it->path(), age_error);
    if (!age_error && now - written > stale_temporary_age) fs::remove(it->path(), age_error);
  }
}

bool PreferenceStore::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<int> PreferenceStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool PreferenceStore::set(std::string_view key, int value) {
  values_[std::string(key)] = value;
  return save();
}

bool PreferenceStore::save() {
  const std::string text = preferences_text(values_);
  // A temporary file of this write's own, beside the store's file so that the rename stays atomic:
  // another game writing on the same folder at the same moment has its own.
  std::string temp = file_ + ".tmp.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    log_.error("prefs: cannot write a temporary file beside " + file_ + ": " + errno_text());
    return false;
  }
  ::fchmod(fd, 0644);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      log_.error("prefs: cannot write " + temp + ": " + errno_text());
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    log_.error("prefs: cannot flush " + temp + " to disk: " + errno_text());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    log_.error("prefs: cannot replace " + file_ + ": " + errno_text());
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
