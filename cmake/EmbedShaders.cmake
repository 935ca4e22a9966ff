# Writes OUTPUT, a C++ header that holds every GLSL file in SHADER_DIR as a string constant in
# engine::GlShaders, so the shaders are edited as shaders and the game still reads no file to
# draw: NAME.vert becomes kNAMEVertex, NAME.frag kNAMEFragment, and NAME.glsl (a piece shared by
# several programs) kNAME. Run as a build step: cmake -DSHADER_DIR=... -DOUTPUT=... -P this.
file(GLOB shaders "${SHADER_DIR}/*.vert" "${SHADER_DIR}/*.frag" "${SHADER_DIR}/*.glsl")
list(SORT shaders)
set(text "#pragma once\n// Generated from engine/platform/gl/shaders/ by cmake/EmbedShaders.cmake: edit those files.\n\nnamespace engine::GlShaders {\n")
foreach(shader IN LISTS shaders)
  get_filename_component(stem "${shader}" NAME_WE)
  get_filename_component(extension "${shader}" LAST_EXT)
  if(extension STREQUAL ".vert")
    set(suffix "Vertex")
  elseif(extension STREQUAL ".frag")
    set(suffix "Fragment")
  else()
    set(suffix "")
  endif()
  file(READ "${shader}" source)
  if(source MATCHES "\\)glsl\"")
    message(FATAL_ERROR "${shader} holds )glsl\", which would end its C++ string early")
  endif()
  string(APPEND text "\n// ${stem}${extension}\ninline constexpr const char* k${stem}${suffix} = R\"glsl(${source})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace engine::GlShaders\n")
# Written only when it changes, so that a step that changes no shader recompiles nothing.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
