# The browser build of the flasksort target: the page's player (app/players/web) drawing with
# WebGL2 and playing through WebAudio, both from emscripten's own JS libraries (no port is
# downloaded), and the assets packed into flasksort.data, which the page mounts at /assets before
# main runs.
#
# What the first frame does not need stays out of the pack, to be served beside it as files of
# their own (copied into assets/ beside flasksort.js, which web/site.mjs serves from there): the
# sounds, which a browser lets play only after a tap anyway, the other languages' tables and the
# CJK font. The page fetches the player's own table (and the CJK font, for Japanese, Korean and
# Chinese) with the game's code, and the rest once the game is on screen.
file(GLOB FLASKSORT_LATE_CANDIDATES RELATIVE ${PROJECT_SOURCE_DIR}/assets CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/assets/sounds/*.ogg ${PROJECT_SOURCE_DIR}/assets/sounds/*.wav
     ${PROJECT_SOURCE_DIR}/assets/text/*.json ${PROJECT_SOURCE_DIR}/assets/fonts/NotoSansCJK*.ttf)
set(FLASKSORT_LATE_ASSETS)
set(FLASKSORT_LATE_EXCLUDES)
foreach(late ${FLASKSORT_LATE_CANDIDATES})
  # English stays in the pack: every other table is read against it.
  if(late STREQUAL "text/en.json")
    continue()
  endif()
  list(APPEND FLASKSORT_LATE_ASSETS ${late})
  # SHELL: keeps each flag with its file (CMake folds repeated options into one).
  list(APPEND FLASKSORT_LATE_EXCLUDES "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/${late}")
endforeach()
set(FLASKSORT_LATE_COPIES)
foreach(late ${FLASKSORT_LATE_ASSETS})
  get_filename_component(folder ${late} DIRECTORY)
  list(APPEND FLASKSORT_LATE_COPIES
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/assets/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${late}
            ${CMAKE_CURRENT_BINARY_DIR}/assets/${late})
endforeach()
add_custom_command(TARGET flasksort POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/assets
  ${FLASKSORT_LATE_COPIES}
  VERBATIM)
target_link_libraries(flasksort PRIVATE flasksort_players_web)
target_link_options(flasksort PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  # A smaller glue: only the Module settings web/page.js gives are read, every browser the game
  # runs on (WebGL2) decodes UTF-8 itself, and the Closure Compiler (scripts/build-web provides
  # it) renames and drops what the page never reaches. The page reaches the glue only through
  # quoted names (Module["..."], exported functions), which it keeps.
  --closure 1
  "-sINCOMING_MODULE_JS_API=[canvas,locateFile,print,printErr,instantiateWasm,getPreloadedPackage,onAbort,preRun,postRun,onRuntimeInitialized,monitorRunDependencies]"
  -sTEXTDECODER=2
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets
  --exclude-file *.md
  ${FLASKSORT_LATE_EXCLUDES})
# The packed data is made at link time: a changed asset links again.
file(GLOB_RECURSE FLASKSORT_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(flasksort PROPERTIES LINK_DEPENDS "${FLASKSORT_ASSET_FILES}")
