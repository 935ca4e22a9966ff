#pragma once

namespace engine {

// Asks the EGL window surface current on this thread to keep its back buffer's pixels across
// swaps (EGL_BUFFER_PRESERVED), so that a frame may redraw only the part that changed. True
// only when the surface says it now does; false under any other kind of context (GLX, WebGL).
bool PreserveBackBufferAcrossSwaps();

}  // namespace engine
