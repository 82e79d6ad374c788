# The phone's code, compiled in every desktop build and never linked, so that a mistake in it shows
# at once and not only in a build with the Android NDK (included by the root CMakeLists.txt):
# - the phone's own calls (engine/platform/android/jni), against declarations of the Android and
#   SDL calls they make (engine/platform/android/standin/android_standin.h);
# - the phone's branches of the shared sources (#if defined(__ANDROID__)), with __ANDROID__
#   defined, against the desktop's headers.

add_library(casserole_android_standin OBJECT ${ANDROID_JNI_SOURCES})
target_compile_options(casserole_android_standin PRIVATE ${CASSEROLE_WARNINGS})
target_link_libraries(casserole_android_standin PRIVATE casserole_engine PkgConfig::SDL2)

file(GLOB_RECURSE android_branch_candidates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER android_branch_candidates EXCLUDE REGEX "/engine/platform/(android|web)/")
set(android_branch_sources)
foreach(source ${android_branch_candidates})
  file(STRINGS ${source} android_lines REGEX "__ANDROID__")
  if(android_lines)
    list(APPEND android_branch_sources ${source})
  endif()
endforeach()
add_library(casserole_android_branches OBJECT ${android_branch_sources})
target_compile_definitions(casserole_android_branches PRIVATE __ANDROID__)
target_compile_options(casserole_android_branches PRIVATE ${CASSEROLE_WARNINGS})
target_include_directories(casserole_android_branches PRIVATE ${SDL2_EXTRAS_INCLUDE_DIRS})
target_link_libraries(casserole_android_branches PRIVATE casserole_app PkgConfig::SDL2)
