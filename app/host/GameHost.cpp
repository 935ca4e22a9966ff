/*
 * Builds one run of the game in three steps, keeps it going frame by frame and closes it down.
 * OpenStores connects the world to the platform's services, LoadContent reads the assets and picks
 * the language, and LoadScene needs both to be done. Start runs the three in a row, while a host
 * that must return between steps calls them itself. After that, Frame asks Ending whether to go
 * on. Shutdown saves the player's data before it releases what OpenStores installed.
 */
#include "app/host/GameHost.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/host/PlatformServices.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "framework/Bootstrap.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/StringTables.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/haptics/HapticFeedback.hpp"

// A variable that is set but empty counts as unset, so it cannot produce a path relative to the
// current folder by accident. With only HOME=/home/player the result is
// /home/player/.local/share/flasksort.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "flasksort").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "flasksort").string();
    }
    return "flasksort-data";
}

// The options are copied, so the caller's object need not outlive the host.
GameHost::GameHost(const CommandLine& options) : options_(options) {}

GameHost::~GameHost() {
    // Runs before any member is destroyed, so the world and its store still exist for the last
    // save.
    Shutdown();
}

bool GameHost::Start(std::string& error) {
    // && stops at the first step that fails, so the later ones do not run and `error` keeps that
    // step's reason.
    return OpenStores(error) && LoadContent(error) && LoadScene(error);
}

bool GameHost::OpenStores(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    // Creates missing parent folders too, and a folder that already exists is no error. With `ec`
    // passed, a failure is reported through it instead of a filesystem exception.
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the data folder " + dataDir_ + ": " + ec.message();
        return false;
    }
    std::optional<PlatformServices> services = OpenPlatformServices(options_, dataDir_, error);
    if (!services) {
        return false;
    }
    folderHold_ = std::move(services->folderHold);
    beforeExitSave_ = std::move(services->beforeExitSave);
    world_.SetPreferenceStore(std::move(services->store));

    // From here on Shutdown has something to save and release. A failure above leaves this false,
    // and Shutdown then does nothing.
    started_ = true;
    sdk::RewardedVideo::Install(ads_);
    sdk::Analytics::Install(std::make_shared<sdk::BufferedAnalytics>(services->analytics));
    sdk::HapticFeedback::Install(services->haptics);
    world_.application().SetReachability(services->reachability);
    world_.application().SetReducedMotionProbe(services->prefersReducedMotion);
    // A platform may leave this function empty, as the desktop does for headless runs, and calling
    // an empty std::function throws. The handlers below are tested for the same reason.
    if (services->preferredLanguages) {
        deviceLanguages_ = services->preferredLanguages();
    }
    world_.application().SetCanLeave(services->canLeave);
    if (services->share) {
        world_.application().SetShareHandler(services->share);
    }
    if (services->openUrl) {
        world_.application().SetUrlHandler(services->openUrl);
    }
    if (services->announce) {
        world_.application().SetAnnouncementHandler(services->announce);
    }
    languageChanged_ = services->languageChanged;

    DailySingleton::FixToday(options_.date ? CalendarDate::Parse(*options_.date) : std::nullopt);

    // An explicit seed of 0 is used as given; the clock supplies a seed only when the option is
    // absent.
    uint64_t seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    world_.random().Seed(seed);
    if (options_.headless) {
        // Reproducible: the wall clock moves only with simulated frames and `clock`.
        world_.clock().Simulate(std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now()));
        world_.screen() = {options_.screenWidth, options_.screenHeight};
    }
    return true;
}

bool GameHost::LoadContent(std::string& error) {
    bool done = false;
    while (!done) {
        if (!LoadContentPart(done, error)) {
            return false;
        }
    }
    return true;
}

// `loading_` carries the progress from one call to the next: the first call creates it, and the
// last hands its result to `assets_` and drops it. A failure drops it too, so a further call would
// start from the beginning. `lateContent_` is read only at creation, so AllowLateContent has no
// effect on a load already under way.
bool GameHost::LoadContentPart(bool& done, std::string& error) {
    const std::string assetsDir =
        options_.assetsDir.empty() ? FLASKSORT_ASSETS_DIR : options_.assetsDir;
    if (!loading_) {
        GameAssets::Options loadOptions;
        loadOptions.clipsMayArriveLater = lateContent_;
        loading_ = std::make_unique<GameAssets::Loading>(assetsDir, loadOptions);
    }
    if (!loading_->Next(error)) {
        loading_.reset();
        return false;
    }
    done = loading_->done();
    if (done) {
        assets_ = loading_->Take();
        loading_.reset();
        LoadLanguage(assetsDir);
    }
    return true;
}

void GameHost::LoadLanguage(const std::string& assetsDir) {
    game::InstallStringTables(
        game::LoadStringTables((std::filesystem::path(assetsDir) / "text").string()));
    // Only the language is wanted before the scene is built: the settings service reads the
    // settings again as the scene starts, and says whatever is wrong with them.
    PlayerSettings saved;
    // With no saved settings, or text that is not JSON, `saved` keeps its default values and the
    // run still gets a language.
    if (std::optional<std::string> text = world_.prefs().Get(SettingsSingleton::kKey)) {
        if (std::optional<engine::Json> json = engine::Json::Parse(*text)) {
            FromJson(*json, saved, nullptr);
        }
    }
    game::UseLanguage(game::ChooseLanguage(options_.language, saved.language, deviceLanguages_,
                                           game::ShippedLanguages()));
    TellLanguage();
}

// Does nothing before the content is loaded. It reads the tables again but does not choose the
// language again.
void GameHost::LateContentArrived() {
    if (!assets_) {
        return;
    }
    game::InstallStringTables(
        game::LoadStringTables((std::filesystem::path(assets_->directory()) / "text").string()));
    clipsArriving_ = assets_->awaitedClips() > 0;
}

void GameHost::TakeLateClip() {
    if (!clipsArriving_) {
        return;
    }
    // Ends the polling when no arrived clip could be taken, even if some are still awaited;
    // another LateContentArrived starts it again. The log line is written only when none is
    // awaited any more.
    if (!assets_ || !assets_->TakeArrivedClip()) {
        clipsArriving_ = false;
    } else if (assets_->awaitedClips() == 0) {
        clipsArriving_ = false;
        engine::Log::Info("flasksort: every sound is here");
    }
}

void GameHost::TellLanguage() {
    if (!languageChanged_) {
        return;
    }
    std::string language = game::CurrentLanguage();
    // Frame calls this after every tick, so the comparison keeps the platform from being told the
    // same language again and again.
    if (language != toldLanguage_) {
        toldLanguage_ = std::move(language);
        languageChanged_(toldLanguage_);
    }
}

// Dereferences `assets_`, so the content must have been loaded successfully first.
bool GameHost::LoadScene(std::string& error) {
    scene_ = GameScene::Register(world_, *assets_, error);
    if (!scene_) {
        return false;
    }
    world_.LoadSceneNow(0);
    // LoadSceneNow's result is not a return value here: a failure while the scene is created shows
    // in the application's flag.
    if (world_.application().failed()) {
        error = "the game scene could not start (see the log above)";
        return false;
    }
    return true;
}

// More than a query: an outside request is turned into Quit here. Once a quit is requested,
// endRequest_ is no longer asked. The answer is the application's own flag, so both ways of ending
// look the same to the caller.
bool GameHost::Ending() {
    engine::Application& application = world_.application();
    if (!application.quitRequested() && endRequest_) {
        if (const char* asker = endRequest_()) {
            engine::Log::Info(std::string(asker) + ": saving and leaving");
            application.Quit();
        }
    }
    return application.quitRequested();
}

void GameHost::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before any work, so an explicit call followed by the destructor's saves and uninstalls
    // only once.
    shutDown_ = true;
    if (!started_) {
        return;
    }
    // A clean exit keeps what the player has earned since the level began (a purchase in the
    // shop, a reward screen's coins): closing the window must not cost progress.
    if (beforeExitSave_) {
        // Has to come before the save it prepares: on the desktop it lets the store wait up to two
        // seconds for another program's lock.
        beforeExitSave_();
    }
    Zolvan::Bootstrap::SavePlayerData();
    // The buffer flushes as it goes; its events carry the world clock's times.
    sdk::Analytics::Uninstall();
    sdk::RewardedVideo::Uninstall();
    sdk::HapticFeedback::Uninstall();
}

void GameHost::ConnectRenderer(engine::Renderer& renderer) {
    // The renderer is given this plain pointer, not a share of the assets. Connect it after the
    // content is loaded, since a null captured now stays null and yields no gradients, and do not
    // let it draw once the host is gone.
    GameAssets* assets = assets_.get();
    renderer.SetGradientSource(
        [assets](const engine::Sprite& sprite) -> std::optional<engine::Renderer::Gradient> {
            const SpriteGradient* gradient = assets ? assets->gradient(sprite.name) : nullptr;
            if (!gradient) {
                return std::nullopt;
            }
            return engine::Renderer::Gradient{gradient->top, gradient->bottom};
        });
}
