// stb_vorbis (Debian's libstb-dev) is compiled once, here, on its own: its implementation
// defines one-letter macros that no other file should see. The engine's CMake sets the options
// every file that includes it shares (memory decoding only, no stdio, no streaming API).
#include <stb_vorbis.h>
