// A phone: the network as the system's connectivity service sees it, the screen less its bars
// and cut-outs, and the app's files folder, asked of the activity's Java helpers
// (android/app/src/main/java/org/casserole/android/CasseroleActivity.java) and of SDL.
#include <iostream>

#include "engine/platform/android/asset_unpack.h"
#include "engine/platform/android/device_answers.h"
#include "engine/platform/android/jni/android_calls.h"
#include "engine/platform/android/line_buffer.h"
#include "engine/platform/device.h"

// The activity asks the connectivity service for the active network, which Android has since 6.0.
#if defined(__ANDROID_API__) && __ANDROID_API__ < 23
#error "the game needs Android 6.0 (API 23) or newer: minSdk in android/app/build.gradle"
#endif

namespace engine {

namespace {

/// One call on the activity. SDL hands out a new local reference to it each time, and the game's
/// thread never returns to Java, where local references would be freed: each goes here at the end
/// of its call.
class ActivityCall {
 public:
  ActivityCall()
      : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())),
        activity_(env_ ? static_cast<jobject>(SDL_AndroidGetActivity()) : nullptr) {}
  ~ActivityCall() {
    if (activity_) env_->DeleteLocalRef(activity_);
  }
  ActivityCall(const ActivityCall&) = delete;
  ActivityCall& operator=(const ActivityCall&) = delete;

  /// The activity's method; null, the Java exception written to the log and cleared, when the
  /// activity has none of that name and signature.
  jmethodID method(const char* name, const char* signature) {
    if (!activity_) return nullptr;
    jclass type = env_->GetObjectClass(activity_);
    jmethodID id = env_->GetMethodID(type, name, signature);
    env_->DeleteLocalRef(type);
    return failed() ? nullptr : id;
  }

  /// Whether the last call threw; the exception goes to the log and is cleared.
  bool failed() {
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
  }

  JNIEnv* env() const { return env_; }
  jobject activity() const { return activity_; }

 private:
  JNIEnv* env_;
  jobject activity_;
};

}  // namespace

NetworkReachability device_network() {
  ActivityCall call;
  const jmethodID transports = call.method("networkTransports", "()I");
  if (!transports) return NetworkReachability::not_reachable;
  const jint bits = call.env()->CallIntMethod(call.activity(), transports);
  if (call.failed()) return NetworkReachability::not_reachable;
  return android::reachability_from_transports(bits);
}

ScreenInsets device_insets(int drawable_width, int drawable_height) {
  ActivityCall call;
  const jmethodID snapshot = call.method("surfaceSnapshot", "()[I");
  if (!snapshot) return {};
  const auto array =
      static_cast<jintArray>(call.env()->CallObjectMethod(call.activity(), snapshot));
  if (call.failed() || !array) return {};
  ScreenInsets insets;
  if (call.env()->GetArrayLength(array) == android::snapshot_length) {
    jint values[android::snapshot_length];
    call.env()->GetIntArrayRegion(array, 0, android::snapshot_length, values);
    int plain[android::snapshot_length];
    for (int i = 0; i < android::snapshot_length; ++i) plain[i] = static_cast<int>(values[i]);
    insets = android::surface_insets(android::snapshot_from_array(plain), drawable_width,
                                     drawable_height);
  }
  call.env()->DeleteLocalRef(array);
  return insets;
}

bool device_folders(DeviceFolders& out, std::string& error) {
  const char* files = SDL_AndroidGetInternalStoragePath();
  if (!files) {
    error = std::string("the system gives the app no files folder: ") + SDL_GetError();
    return false;
  }
  const auto assets = android::unpack_assets(android::read_through_sdl, files, error);
  if (!assets) return false;
  if (assets->copied) {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "assets: copied %zu files of version %s into %s",
                assets->files, assets->version.c_str(), assets->folder.c_str());
  }
  out.assets = assets->folder;
  out.prefs = files;
  return true;
}

struct DeviceErrorLog::Redirect {
  android::LineBuffer lines{[](std::string_view line) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(line.size()), line.data());
  }};
  std::streambuf* before = std::cerr.rdbuf(&lines);
  ~Redirect() { std::cerr.rdbuf(before); }
};

DeviceErrorLog::DeviceErrorLog() : redirect_(std::make_unique<Redirect>()) {}
DeviceErrorLog::~DeviceErrorLog() = default;

}  // namespace engine
