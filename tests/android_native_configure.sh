#!/usr/bin/env bash
# The Android build's CMake part (android/native.cmake, the root CMakeLists.txt's ANDROID branch)
# configures with every library target the game links, and stops, saying how to build, without the
# sources the Android build fetches. Stand-in source folders give each library's target by its own
# name only, as the oldest of the real ones may.
#   tests/android_native_configure.sh REPOSITORY
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sources=()
for name in SDL2 SDL2_image SDL2_ttf; do
  mkdir -p "$work/$name"
  cat >"$work/$name/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project($name C)
file(WRITE \${CMAKE_CURRENT_BINARY_DIR}/stand_in.c "int ${name}_stand_in(void) { return 0; }\n")
add_library($name SHARED \${CMAKE_CURRENT_BINARY_DIR}/stand_in.c)
CMAKE
  sources+=("-DCASSEROLE_SOURCE_$(echo "$name" | tr '[:lower:]' '[:upper:]')=$work/$name")
done
mkdir -p "$work/json"
cat >"$work/json/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(json CXX)
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
CMAKE
sources+=("-DCASSEROLE_SOURCE_JSON=$work/json")
mkdir -p "$work/stb"
echo "/* stb_vorbis */" >"$work/stb/stb_vorbis.c"
sources+=("-DCASSEROLE_SOURCE_STB=$work/stb")

common=(-DANDROID=ON -DCASSEROLE_TESTS=OFF -DCASSEROLE_BENCH=OFF)
if ! cmake -S "$root" -B "$work/build" "${common[@]}" "${sources[@]}" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "android_native_configure: the Android branch does not configure" >&2
  exit 1
fi
if cmake -S "$root" -B "$work/none" "${common[@]}" >"$work/log" 2>&1; then
  echo "android_native_configure: it configured without the fetched sources" >&2
  exit 1
fi
if ! grep -q "fetchThirdParty" "$work/log"; then
  cat "$work/log"
  echo "android_native_configure: no word on how to build without the sources" >&2
  exit 1
fi
echo "android_native_configure: configures with the sources, and says how to get them without"
