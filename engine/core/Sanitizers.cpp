#include "engine/core/Sanitizers.hpp"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLASKSORT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FLASKSORT_ADDRESS_SANITIZER 1
#endif

#if defined(FLASKSORT_ADDRESS_SANITIZER)
// Read by the sanitizer runtime before main; ASAN_OPTIONS from the environment still win, flag
// by flag. LeakSanitizer keeps its own account of each thread's dynamic TLS blocks (those of
// libraries opened at run time) by intercepting __tls_get_addr, and with the GL driver loaded
// that account came to hold a block at a nonsense address (seen as "DTLS 10 at
// 0x000000001d12-0x001800002e14"): the exit check then read it and crashed ("Tracer caught
// signal 11"), depending on how the process was started. Without the interception the check
// scans no dynamic TLS, which only the driver's libraries use.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace engine {

bool BuiltWithSanitizers() {
#if defined(FLASKSORT_ADDRESS_SANITIZER)
    return true;
#else
    return false;
#endif
}

void RunGlDriverOnCallingThreadIfSanitized() {
    if (BuiltWithSanitizers()) {
        // Overwritten, not defaulted: a thread count from the caller's environment would bring
        // the workers back. The shader cache is off too: it writes from a queue thread of its own.
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
}

}  // namespace engine
