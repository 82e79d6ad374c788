# The phone's build of what a desktop takes from its system packages: SDL2 and its image, mixer and
# font libraries, and nlohmann/json, built from the release sources that the Android build
# (android/app/build.gradle) fetched and checked against android/third_party.properties. Included
# by the root CMakeLists.txt when building for Android; it gives the same targets the desktop's
# packages give, so the rest of that file is the same for both.

# The game's static libraries go into a shared one, libcasserole.so.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(source SDL2 SDL2_IMAGE SDL2_MIXER SDL2_TTF JSON)
  if(NOT CASSEROLE_SOURCE_${source} OR NOT EXISTS "${CASSEROLE_SOURCE_${source}}/CMakeLists.txt")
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

# Sound: Ogg Vorbis and WAV only, with the decoder built in.
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_DEPS_SHARED OFF CACHE BOOL "" FORCE)
foreach(format CMD FLAC MOD MIDI MP3 OPUS)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
add_subdirectory("${CASSEROLE_SOURCE_SDL2_MIXER}" third_party/sdl2_mixer)
casserole_namespaced(SDL2_mixer)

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

# The name the desktop's pkg-config gives SDL and its libraries together.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES
  "SDL2::SDL2;SDL2_image::SDL2_image;SDL2_mixer::SDL2_mixer;SDL2_ttf::SDL2_ttf")
