#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/configs/SFXConfig.hpp"
#include "game/configs/SoftCurrencyConfig.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/content/PoolSettings.hpp"
#include "game/content/SpriteGradient.hpp"

// Everything authored under an assets folder, loaded and checked at once: levels, skins with
// their materials and sprites, movement timings, coin range, pools and sounds. It owns every
// asset it hands out, so it must be destroyed before the world they were created in.
class GameAssets {
public:
    // Names the scene builder makes its templates and board from; loading fails without them.
    static constexpr const char* kGlassMaterial = "glass";
    static constexpr const char* kFlaskBottomMaterial = "flaskBottom";
    static constexpr const char* kConfettiMaterial = "confetti";
    static constexpr const char* kSphereMesh = "sphere";
    static constexpr const char* kTubeMesh = "tube";
    static constexpr const char* kTubeBottomMesh = "tubeBottom";
    static constexpr const char* kPlaneMesh = "plane";
    static constexpr const char* kQuadMesh = "quad";
    static constexpr const char* kFlaskPool = "Flask";
    static constexpr const char* kBallPool = "Ball";
    static constexpr const char* kConfettiPool = "Confetti";
    // Pictures the screens draw, from skins/sprites.json; loading fails without them.
    static constexpr const char* kCoinSprite = "coin";
    static constexpr const char* kCoinStackSprite = "coin_stack";
    static constexpr const char* kGiftSprite = "gift";
    static constexpr const char* kRaysSprite = "rays";
    static constexpr const char* kShineSprite = "shine";
    static constexpr const char* kStarSprite = "star";
    static constexpr const char* kCloseSprite = "close";
    static constexpr const char* kPlaySprite = "play";
    static constexpr const char* kVideoSprite = "video";
    static constexpr const char* kPanelSprite = "panel";
    static constexpr const char* kCardSprite = "card";
    static constexpr const char* kBonusCardSprite = "card_bonus";
    static constexpr const char* kShopBackdropSprite = "shop_backdrop";
    static constexpr const char* kRatingPerfectSprite = "rating_perfect";
    static constexpr const char* kRatingGreatSprite = "rating_great";
    static constexpr const char* kRatingGoodSprite = "rating_good";
    static constexpr const char* kMainButtonSprite = "button_main";
    static constexpr const char* kLightButtonSprite = "button_light";
    static constexpr const char* kVideoButtonSprite = "button_video";
    static constexpr const char* kFreeBonusButtonSprite = "button_free_bonus";
    static constexpr const char* kToggleOnSprite = "toggle_on";
    static constexpr const char* kToggleOffSprite = "toggle_off";
    static constexpr const char* kBadgeSprite = "badge";
    static constexpr const char* kRestartIconSprite = "icon_restart";
    static constexpr const char* kUndoIconSprite = "icon_undo";
    static constexpr const char* kFlaskIconSprite = "icon_flask";
    static constexpr const char* kShopIconSprite = "icon_shop";
    static constexpr const char* kSettingsIconSprite = "icon_settings";
    static constexpr const char* kHintIconSprite = "icon_hint";
    static constexpr const char* kDockSprite = "dock";
    static constexpr const char* kDockShadowSprite = "dock_shadow";
    static constexpr const char* kWinRaysSprite = "win_rays";
    static constexpr const char* kWinLightSprite = "win_light";
    static constexpr std::array<const char*, 33> kScreenSprites = {
        kCoinSprite,         kCoinStackSprite,     kGiftSprite,        kRaysSprite,
        kShineSprite,        kStarSprite,          kCloseSprite,       kPlaySprite,
        kVideoSprite,        kPanelSprite,         kCardSprite,        kBonusCardSprite,
        kShopBackdropSprite, kRatingPerfectSprite, kRatingGreatSprite, kRatingGoodSprite,
        kMainButtonSprite,   kLightButtonSprite,   kVideoButtonSprite, kFreeBonusButtonSprite,
        kToggleOnSprite,     kToggleOffSprite,     kBadgeSprite,       kRestartIconSprite,
        kUndoIconSprite,     kFlaskIconSprite,     kShopIconSprite,    kSettingsIconSprite,
        kHintIconSprite,     kDockSprite,          kDockShadowSprite,  kWinRaysSprite,
        kWinLightSprite};
    // The fewest colours a ball skin may have: levels of up to seven colours are the ones every
    // skin keeps apart at a glance (`flasksort skins check`).
    static constexpr int kMinBallColors = 7;

    struct Options {
        // Off, the levels are read but not held to the rules, so the level tools can report
        // every broken level instead of the first (LevelCatalogue::FindProblems).
        bool validateLevels = true;
        // On, a sound clip whose file is not there yet is awaited rather than an error: the
        // browser fetches the sounds after its first frame (TakeArrivedClip).
        bool clipsMayArriveLater = false;
    };

    // Loads and validates everything under `assetsDir`; null with ONE clear message in `error`
    // naming the file, the field and what is wrong (never a crash, nothing written anywhere).
    static std::unique_ptr<GameAssets> Load(const std::string& assetsDir, const Options& options,
                                            std::string& error);
    static std::unique_ptr<GameAssets> Load(const std::string& assetsDir, std::string& error) {
        return Load(assetsDir, Options{}, error);
    }

    // The same load in parts, for a caller that gives its thread back between them (the
    // browser's start): the small authored files, the levels a slice at a time, then the sounds
    // one clip at a time. Next does one part: false, with a message as Load's in `error`, when
    // the assets cannot be loaded; once done(), Take hands them over.
    class Loading {
    public:
        Loading(const std::string& assetsDir, const Options& options);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

        bool Next(std::string& error);
        bool done() const { return part_ == Part::Done; }
        std::unique_ptr<GameAssets> Take();

    private:
        enum class Part { Files, Levels, Sounds, Clips, Done, Failed };
        std::unique_ptr<GameAssets> assets_;
        Options options_;
        Part part_ = Part::Files;
        std::unique_ptr<LevelCatalogue::Loading> levels_;
        size_t nextClip_ = 0;
    };

    LevelCatalogue& levels() { return *levels_; }
    Zolvan::GameConfig* gameConfig() { return &levels_->config(); }
    GameSkinsConfig* skins() { return skins_.get(); }
    // The first skin of each type, in VisualType order: Ball, Plane, Background.
    const std::vector<VisualsConfig*>& baseSkins() const { return baseSkins_; }
    BallMovingConfig* moving() { return moving_.get(); }
    SoftCurrencyConfig* coins() { return coins_.get(); }
    const SFXConfig* sounds() const { return sounds_.get(); }

    // Null when unknown.
    const engine::Material* material(const std::string& name) const;
    const engine::Mesh* mesh(const std::string& name) const;
    const engine::Sprite* sprite(const std::string& name) const;
    const SpriteGradient* gradient(const std::string& spriteName) const;
    const engine::AudioClip* clip(const std::string& name) const;
    // The clips a load that allows it (Options::clipsMayArriveLater) found no file for, and
    // still waits on.
    size_t awaitedClips() const { return awaited_.size(); }
    // Decodes the first awaited clip whose file is there now and hands it to the groups naming
    // it; false when none is. One that cannot be decoded is dropped with one message, and its
    // groups play without it.
    bool TakeArrivedClip();
    const PoolSettings* pool(const std::string& templateName) const;
    // Every pool in authoring order, and the capacity of those that give 0.
    const std::vector<PoolSettings>& pools() const { return pools_; }
    int defaultPoolCapacity() const { return defaultPoolCapacity_; }

    // The smallest variant count among Ball skins: the most colours a level may use.
    int maxBallColors() const;
    const std::string& directory() const { return directory_; }

private:
    GameAssets() = default;

    bool ReadMaterials(std::string& error);
    bool ReadSprites(std::string& error);
    bool ReadSkins(std::string& error);
    bool ReadMoving(std::string& error);
    bool ReadCoins(std::string& error);
    bool ReadPools(std::string& error);
    // Reads sounds.json and finds each clip's file; DecodeClip then decodes them one by one,
    // and GroupClips hands them to their groups.
    bool ReadSounds(bool mayArriveLater, std::string& error);
    bool DecodeClip(size_t index, std::string& error);
    void GroupClips();
    void BuildMeshes();

    struct ClipFile {
        std::string name;
        std::filesystem::path path;
        bool isOgg = true;
        bool here = true;  // false while awaited
    };
    static std::unique_ptr<engine::AudioClip> Decode(const ClipFile& file, std::string& error);
    struct AwaitedClip {
        std::string name;
        std::filesystem::path folder;
        std::vector<size_t> groups;  // indices into sounds_->variants
    };

    std::string directory_;
    std::map<std::string, std::unique_ptr<engine::Material>> materials_;
    std::map<std::string, std::unique_ptr<engine::Mesh>> meshes_;
    std::map<std::string, std::unique_ptr<engine::Sprite>> sprites_;
    std::map<std::string, SpriteGradient> gradients_;
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips_;
    std::vector<ClipFile> clipFiles_;
    std::vector<AwaitedClip> awaited_;
    std::vector<std::vector<std::string>> clipNames_;  // per sound group, until GroupClips
    std::vector<std::unique_ptr<VisualsConfig>> skinAssets_;
    std::unique_ptr<GameSkinsConfig> skins_;
    std::vector<VisualsConfig*> baseSkins_;
    std::unique_ptr<BallMovingConfig> moving_;
    std::unique_ptr<SoftCurrencyConfig> coins_;
    std::unique_ptr<SFXConfig> sounds_;
    std::vector<PoolSettings> pools_;
    int defaultPoolCapacity_ = 16;
    std::unique_ptr<LevelCatalogue> levels_;
};
