# The phone's build of what a desktop takes from its system packages: SDL2 and its picture and font
# libraries, nlohmann/json and stb_vorbis, built from the release sources that the Android build
# (android/app/build.gradle) fetched and checked against android/third_party.properties. Included
# by the root CMakeLists.txt when building for Android; it gives the same targets the desktop's
# packages give, so the rest of that file is the same for both.

# The game's static libraries go into a shared one, libcasserole.so.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(source SDL2 SDL2_IMAGE SDL2_TTF JSON STB)
  if(NOT CASSEROLE_SOURCE_${source} OR NOT IS_DIRECTORY "${CASSEROLE_SOURCE_${source}}")
    message(FATAL_ERROR
      "CASSEROLE_SOURCE_${source} is not a source folder (\"${CASSEROLE_SOURCE_${source}}\"). "
      "Build the Android app with Gradle from android/ (see the README): its task fetchThirdParty "
      "fetches the sources, checks their SHA-256 and passes their folders here.")
  endif()
endforeach()

# Each library also under its namespaced name (NAME::NAME), which the ones built after it look
# for, where its own build does not give that name.
macro(casserole_namespaced name)
  if(TARGET ${name} AND NOT TARGET ${name}::${name})
    add_library(${name}::${name} ALIAS ${name})
  endif()
endmacro()

# SDL as shared libraries, the way its activity loads them (CasseroleActivity.getLibraries()).
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${CASSEROLE_SOURCE_SDL2}" third_party/sdl2)
casserole_namespaced(SDL2)

# Pictures: the sprites are SVG, screenshots PNG; both built in, nothing else.
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_TESTS OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SVG ON CACHE BOOL "" FORCE)
add_subdirectory("${CASSEROLE_SOURCE_SDL2_IMAGE}" third_party/sdl2_image)
casserole_namespaced(SDL2_image)

# Text: FreeType from the release's own sources (a phone has no system copy to link); no shaping.
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
add_subdirectory("${CASSEROLE_SOURCE_SDL2_TTF}" third_party/sdl2_ttf)
casserole_namespaced(SDL2_ttf)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(JSON_Install OFF CACHE BOOL "" FORCE)
add_subdirectory("${CASSEROLE_SOURCE_JSON}" third_party/json)

# Sound: the game decodes Ogg Vorbis itself with stb_vorbis.c, which it includes by the name Debian's
# package gives it, <stb/stb_vorbis.h>.
set(casserole_stb_include "${CMAKE_BINARY_DIR}/third_party/stb_include")
configure_file("${CASSEROLE_SOURCE_STB}/stb_vorbis.c" "${casserole_stb_include}/stb/stb_vorbis.h"
               COPYONLY)
include_directories(SYSTEM "${casserole_stb_include}")

# The names the desktop's packages give: SDL (linked); the headers of the picture and font libraries,
# which the game loads when it first needs them (engine/platform/sdl_library.cpp); and simdjson,
# which stands for nothing here: without its header the game reads JSON with nlohmann/json's own
# parser (engine/data/json_text.cpp).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set(SDL2_EXTRAS_INCLUDE_DIRS "$<TARGET_PROPERTY:SDL2_image,INTERFACE_INCLUDE_DIRECTORIES>"
                             "$<TARGET_PROPERTY:SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>")
add_library(simdjson::simdjson INTERFACE IMPORTED)
