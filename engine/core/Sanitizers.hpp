#pragma once

namespace engine {

// True in the AddressSanitizer builds (the asan test suite and the fuzzers).
bool BuiltWithSanitizers();

// LeakSanitizer checks for leaks at exit from a tracer thread that stops every thread of the
// process and reads their stacks and TLS. With the GL driver loaded that check has crashed
// ("Tracer caught signal 11") after tests that had passed. The sanitizer builds therefore leave
// the driver's dynamic TLS out of the check (the options in Sanitizers.cpp) and, through this
// call, have Mesa's software rasteriser (llvmpipe) draw on the calling thread (LP_NUM_THREADS=0,
// the same pixels) with no shader cache (whose writer is a thread too), so the process has only
// its own thread when the check runs. Call it before the first GL context of the process is
// made; outside the sanitizer builds it does nothing.
void RunGlDriverOnCallingThreadIfSanitized();

}  // namespace engine
