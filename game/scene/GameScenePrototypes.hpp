#pragma once
#include <array>

#include <glm/glm.hpp>

#include "framework/CameraInstaller.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/services/AttributionSingleton.hpp"
#include "game/systems/AnimateCoinsSystem.hpp"
#include "game/systems/BallPlacingSystem.hpp"
#include "game/systems/BallsCreatingSystem.hpp"
#include "game/systems/BoardFramingSystem.hpp"
#include "game/systems/BonusFlaskSystem.hpp"
#include "game/systems/ButtonsVibrateSystem.hpp"
#include "game/systems/ColoringSystem.hpp"
#include "game/systems/FlaskCreatingSystem.hpp"
#include "game/systems/FlaskPlacingSystem.hpp"
#include "game/systems/HandleGameAdsSystem.hpp"
#include "game/systems/HideButtonsSystem.hpp"
#include "game/systems/HintSystem.hpp"
#include "game/systems/InputReadingSystem.hpp"
#include "game/systems/LevelFinishingSystem.hpp"
#include "game/systems/LevelLoadingSystem.hpp"
#include "game/systems/MoneyUpdatingSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "game/systems/ReloadingSystem.hpp"
#include "game/systems/SkinLoadingSystem.hpp"
#include "game/systems/SwitchToGameSystem.hpp"
#include "game/systems/TutorialSystem.hpp"
#include "game/systems/UndoSystem.hpp"
#include "game/systems/VFXSystem.hpp"
#include "game/systems/ViewChangingSystem.hpp"

// The scene's components as authored: each scene load copies them onto fresh objects, then links
// them to that load's objects.
struct GameScenePrototypes {
    LevelLoadingSystem levelLoading;
    ViewChangingSystem viewChanging;
    FlaskCreatingSystem flaskCreating;
    BallsCreatingSystem ballsCreating;
    FlaskPlacingSystem flaskPlacing;
    BallPlacingSystem ballPlacing;
    BoardFramingSystem boardFraming;
    SkinLoadingSystem skinLoading;
    ColoringSystem coloring;
    MovingBallsSystem movingBalls;
    InputReadingSystem inputReading;
    UndoSystem undo;
    ReloadingSystem reloading;
    BonusFlaskSystem bonusFlask;
    LevelFinishingSystem levelFinishing;
    // Read with the HUD, which shows it.
    HintSystem hint;
    HideButtonsSystem hideButtons;
    TutorialSystem tutorial;
    MoneyUpdatingSystem moneyUpdating;
    AnimateCoinsSystem animateCoins;
    VFXSystem vfx;
    ButtonsVibrateSystem buttonsVibrate;
    HandleGameAdsSystem handleGameAds;
    SwitchToGameSystem switchToGame;
    Zolvan::CameraInstaller cameraInstaller;
    AdsSingleton ads;
    AttributionSingleton attribution;

    // The flask and ball templates' geometry.
    struct Flask {
        // A ball of radius 0.44 in a flask of radius 0.55 leaves 0.11 on each side. Its diameter
        // of 0.88 is under the 1.0 step, so balls one step apart keep a gap of 0.12. Change these
        // numbers together.
        float radius = 0.55f;
        float height = 4.6f;
        float startYPosition = 0.5f;
        float ballStepPosition = 1.0f;
        float ballRadius = 0.44f;
    } flask;

    // A camera of the scene: where it stands, what it looks at, its vertical view.
    struct View {
        // By default the camera stands 8.5 above its target and 10 in front of it, so it looks
        // down at about 40 degrees.
        glm::vec3 position{0.0f, 10.0f, 10.0f};
        glm::vec3 lookAt{0.0f, 1.5f, 0.0f};
        float fieldOfView = 60.0f;
    };
    // Both entries start with the same defaults. The array is fixed at two, while planeSizes below
    // is a vector matched to it by index, so keep the two the same length.
    std::array<View, 2> views{};
    View shopView{};
    // Size of each view's board plane (x across, z in depth).
    std::vector<glm::vec2> planeSizes{{8.0f, 7.0f}, {9.0f, 10.0f}};
};
