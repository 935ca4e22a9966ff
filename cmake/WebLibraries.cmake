# The header-only Debian libraries, for the emscripten build. Emscripten searches only its own
# sysroot, and pointing it at /usr/include would mix the host's C library headers into the
# browser build, so each library's own folder is linked into one include folder of the build tree.
set(FLASKSORT_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${FLASKSORT_WEB_INCLUDE_DIR})
foreach(library glm nlohmann tweeny)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "flasksort: /usr/include/${library} is missing; run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${library} ${FLASKSORT_WEB_INCLUDE_DIR}/${library} SYMBOLIC)
endforeach()
# stb's headers are included by their own names, from their own folder.
set(FLASKSORT_STB_INCLUDE_DIR /usr/include/stb CACHE PATH "stb's header folder")

# The targets the desktop's find_package makes. tweeny, which has no CMake package and is found
# in /usr/include on desktop, comes along with glm's folder.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${FLASKSORT_WEB_INCLUDE_DIR})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           ${FLASKSORT_WEB_INCLUDE_DIR})

# emscripten's libc++ has only <experimental/coroutine>, which its clang calls deprecated on
# every coroutine; engine/core/Coroutine.hpp moves to <coroutine> wherever it exists.
target_compile_options(flasksort_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

# What a phone downloads is the browser build's first cost: the smallest code emscripten's clang
# makes, optimised across the libraries at link time (about 5 % less wasm than -Os alone).
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz> -flto)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz> -flto)
