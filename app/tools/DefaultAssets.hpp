#pragma once

// The content the tools read when no --assets is given: the assets this build was made with.
#ifdef FLASKSORT_ASSETS_DIR
inline constexpr const char* kDefaultAssets = FLASKSORT_ASSETS_DIR;
#else
inline constexpr const char* kDefaultAssets = "assets";
#endif
