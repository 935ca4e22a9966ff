#include <chrono>
#include <filesystem>

#include "app/host/PlatformServices.hpp"
#include "engine/platform/desktop/DataFolderLock.hpp"
#include "engine/platform/desktop/DesktopLanguages.hpp"
#include "engine/platform/desktop/DesktopReachability.hpp"
#include "engine/platform/desktop/DesktopUrlOpener.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "sdk/analytics/JsonlAnalyticsSink.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"

std::optional<PlatformServices> OpenPlatformServices(const CommandLine& options,
                                                     const std::string& dataDir,
                                                     std::string& error) {
    PlatformServices services;
    // Two games on one folder would each save over the other's progress.
    std::string why;
    bool heldElsewhere = false;
    std::shared_ptr<engine::DataFolderLock> lock =
        engine::DataFolderLock::Acquire(dataDir, why, &heldElsewhere);
    if (!lock) {
        error = heldElsewhere ? why + "; close that one, or give another folder with --data-dir"
                              : "cannot keep the game's progress: " + why +
                                    "; give a writable data folder with --data-dir";
        return std::nullopt;
    }
    services.folderHold = lock;
    std::unique_ptr<engine::SqlitePreferenceStore> store = engine::SqlitePreferenceStore::Open(
        (std::filesystem::path(dataDir) / "prefs.sqlite").string(), &why);
    if (!store) {
        error = "cannot keep the game's progress: " + why +
                "; give another data folder with --data-dir";
        return std::nullopt;
    }
    // As the game ends no frame waits on a write: the last save may wait out another program's
    // lock a while.
    engine::SqlitePreferenceStore* patient = store.get();
    services.beforeExitSave = [patient] { patient->SetWriteWait(std::chrono::seconds(2)); };
    services.store = std::move(store);
    services.analytics = std::make_shared<sdk::JsonlAnalyticsSink>(dataDir);
    services.reachability = engine::DesktopReachable;
    // Desktops have no haptic engine: the presets are only recorded.
    services.haptics = std::make_shared<sdk::RecordingHaptics>();
    if (!options.headless) {
        // A headless run speaks the same language wherever it runs, unless told otherwise.
        services.preferredLanguages = engine::DesktopLanguages;
        // A player's desktop: the store page opens in the browser (headless runs only record it).
        services.openUrl = engine::OpenUrlOnDesktop;
    }
    return services;
}
