#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/CommandLine.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "sdk/analytics/AnalyticsSink.hpp"
#include "sdk/haptics/Haptics.hpp"

// What the platform gives a run of the game: where its preferences are kept and its analytics
// go, how it probes the network, opens URLs, plays haptics and speaks to a screen reader. The
// desktop build makes them from the data folder and the desktop's programs
// (desktop/DesktopServices.cpp), the browser build from the page (web/WebServices.cpp).
struct PlatformServices {
    std::unique_ptr<engine::PreferenceStore> store;
    std::shared_ptr<sdk::AnalyticsSink> analytics;
    std::function<bool()> reachability;
    // The languages the player reads, most wished first, as the platform names them ("de-AT",
    // "pt_BR.UTF-8"); empty where the platform does not say.
    std::function<std::vector<std::string>()> preferredLanguages;
    // Whether the player asked the platform for less motion; empty where it cannot say.
    std::function<bool()> prefersReducedMotion;
    // Empty: URLs are only recorded.
    std::function<void(const std::string&)> openUrl;
    // Hands an announcement to the platform's screen reader (the page's live region). Empty:
    // announcements are only kept (the desktop window has no reader to hand them to).
    std::function<void(const std::string&)> announce;
    // Told the language the game speaks (a BCP 47 tag) as it starts and whenever it changes (the
    // page's <html lang> and own texts follow it). Empty: nothing to tell.
    std::function<void(const std::string&)> languageChanged;
    // Hands a shared text to the player (the page's share sheet or clipboard). Empty: only
    // recorded, unless the player sets one (the window's clipboard).
    std::function<void(const std::string&)> share;
    // The haptic engine; a platform without one records the presets.
    std::shared_ptr<sdk::Haptics> haptics;
    // Keeps the data folder to this run while held (a desktop's lock on it); it must outlive the
    // store. Null where the platform keeps runs apart itself.
    std::shared_ptr<void> folderHold;
    // Called just before the save as the game ends, when no frame waits on the store any more.
    std::function<void()> beforeExitSave;
    // False where the game cannot leave itself (a page): back then closes what is on top only.
    bool canLeave = true;
};

// The services for a run with these options and data folder; nothing, with the reason in
// `error`, when the folder is in use by another run or the preference store cannot be opened.
std::optional<PlatformServices> OpenPlatformServices(const CommandLine& options,
                                                     const std::string& dataDir,
                                                     std::string& error);
