#pragma once
// The Android system's and SDL's Android calls this folder makes. On Android the real headers; on
// a desktop the same calls declared by engine/platform/android/standin/android_standin.h, so this
// folder compiles in every build (never linked there) and a wrong name or type shows at once, not
// only in a build with the Android NDK.

#include <SDL.h>

#if defined(__ANDROID__)
#include <SDL_system.h>
#include <jni.h>
#else
#include "engine/platform/android/standin/android_standin.h"
#endif
