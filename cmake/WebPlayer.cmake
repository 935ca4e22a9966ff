# The browser build of the flasksort target: the page's player (app/players/web) drawing with
# WebGL2 and playing through WebAudio, both from emscripten's own JS libraries (no port is
# downloaded), and the assets packed into flasksort.data, which the page mounts at /assets before
# main runs.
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
  --exclude-file *.md)
# The packed data is made at link time: a changed asset links again.
file(GLOB_RECURSE FLASKSORT_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(flasksort PROPERTIES LINK_DEPENDS "${FLASKSORT_ASSET_FILES}")
