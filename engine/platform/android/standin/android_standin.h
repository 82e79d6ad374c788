#pragma once
// Declarations of the few Android system and SDL-on-Android calls the game's Android code makes,
// with the types and signatures of the NDK's <jni.h> and of SDL's Android part, so that code
// compiles on a desktop in every build. Declarations only: nothing here is defined or linked, and
// on Android the real headers are used instead (engine/platform/android/jni/android_calls.h).

#include <cstdint>

// The Java value and reference types, as <jni.h> gives them to C++.
using jboolean = std::uint8_t;
using jint = std::int32_t;
using jsize = jint;

class _jobject {};
class _jclass : public _jobject {};
class _jarray : public _jobject {};
class _jintArray : public _jarray {};
using jobject = _jobject*;
using jclass = _jclass*;
using jarray = _jarray*;
using jintArray = _jintArray*;

struct _jmethodID;
using jmethodID = _jmethodID*;

// The calls of the Java environment the game makes, as members of the environment, as in C++.
struct _JNIEnv {
  jclass GetObjectClass(jobject object);
  jmethodID GetMethodID(jclass type, const char* name, const char* signature);
  jint CallIntMethod(jobject object, jmethodID method, ...);
  jobject CallObjectMethod(jobject object, jmethodID method, ...);
  jsize GetArrayLength(jarray array);
  void GetIntArrayRegion(jintArray array, jsize start, jsize length, jint* into);
  void DeleteLocalRef(jobject reference);
  jboolean ExceptionCheck();
  void ExceptionDescribe();
  void ExceptionClear();
};
using JNIEnv = _JNIEnv;

// SDL's Android calls.
extern "C" {
/// The Java environment of the calling thread.
void* SDL_AndroidGetJNIEnv(void);
/// A new local reference to the running activity; the caller deletes it.
void* SDL_AndroidGetActivity(void);
/// The app's internal files folder, owned by SDL.
const char* SDL_AndroidGetInternalStoragePath(void);
}
