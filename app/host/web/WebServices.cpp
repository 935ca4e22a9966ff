#include "app/host/PlatformServices.hpp"
#include "engine/platform/web/BrowserLanguages.hpp"
#include "engine/platform/web/BrowserMotionPreference.hpp"
#include "engine/platform/web/BrowserReachability.hpp"
#include "engine/platform/web/LocalStoragePreferenceStore.hpp"
#include "engine/platform/web/PageAnnouncer.hpp"
#include "engine/platform/web/PageLanguage.hpp"
#include "engine/platform/web/PageUrlOpener.hpp"
#include "sdk/platform/web/PageAnalyticsSink.hpp"
#include "sdk/platform/web/VibrationHaptics.hpp"

// The page's: localStorage for preferences (the data folder only exists in memory here), the
// console and localStorage for analytics, the browser's own network state, tabs, vibration and wish
// for less motion.
std::optional<PlatformServices> OpenPlatformServices(const CommandLine&, const std::string&,
                                                     std::string&) {
    PlatformServices services;
    services.store = std::make_unique<engine::LocalStoragePreferenceStore>();
    services.analytics = std::make_shared<sdk::PageAnalyticsSink>();
    services.reachability = engine::BrowserReachable;
    services.prefersReducedMotion = engine::BrowserPrefersReducedMotion;
    services.preferredLanguages = engine::BrowserLanguages;
    services.openUrl = engine::OpenUrlInPage;
    services.announce = engine::AnnounceInPage;
    services.languageChanged = engine::TellPageLanguage;
    services.share = engine::ShareFromPage;
    services.haptics = std::make_shared<sdk::VibrationHaptics>();
    services.canLeave = false;
    return services;
}
