#pragma once
#include <functional>

namespace engine {

// The browser owns the frame loop: this hands `frame` to it, to run before each display refresh
// with the seconds since the previous frame (0 the first time), until it returns false. Returns
// at once. After the first frame the page's Module.onFirstFrame, when it has one, is called.
void RunMainLoop(std::function<bool(double seconds)> frame);

}  // namespace engine
