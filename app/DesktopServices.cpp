#include <filesystem>

#include "app/PlatformServices.hpp"
#include "engine/platform/desktop/DesktopReachability.hpp"
#include "engine/platform/desktop/DesktopUrlOpener.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "sdk/analytics/JsonlAnalyticsSink.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"

std::optional<PlatformServices> OpenPlatformServices(const CommandLine& options,
                                                     const std::string& dataDir,
                                                     std::string& error) {
    PlatformServices services;
    services.store = engine::SqlitePreferenceStore::Open(
        (std::filesystem::path(dataDir) / "prefs.sqlite").string());
    if (!services.store) {
        error = "cannot open the preference store in " + dataDir;
        return std::nullopt;
    }
    services.analytics = std::make_shared<sdk::JsonlAnalyticsSink>(dataDir);
    services.reachability = engine::DesktopReachable;
    // Desktops have no haptic engine: the presets are only recorded.
    services.haptics = std::make_shared<sdk::RecordingHaptics>();
    if (!options.headless) {
        // A player's desktop: the store page opens in the browser (headless runs only record it).
        services.openUrl = engine::OpenUrlOnDesktop;
    }
    return services;
}
