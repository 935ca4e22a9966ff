/*
 * Turns scene.json into the running game scene. Register reads and checks the values once, makes
 * the templates and pools from them, and hands the world a callback that builds the scene on each
 * load. Values land in the prototypes first, and Build passes them on to the components and
 * systems it creates. Scene parts follow the same path: they read and check their own values, then
 * add their objects and systems to the context Build gives them. Templates, pools and prototypes
 * belong to the GameScene object and are shared by all loads, so it has to outlive the world's use
 * of the callback.
 */
#include "game/scene/GameScene.hpp"

#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipPlayer.hpp"
#include "engine/anim/clips/DanceClip.hpp"
#include "engine/anim/clips/JumpClip.hpp"
#include "engine/anim/clips/ShakeClip.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/ConfigurationError.hpp"
#include "framework/GameStateInstaller.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "framework/PlayerDataInstaller.hpp"
#include "framework/UIManager.hpp"
#include "framework/pooling/Pool.hpp"
#include "framework/pooling/PoolInstaller.hpp"
#include "framework/pooling/PoolingConfig.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/WinCelebration.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/scene/GameScenePrototypes.hpp"
#include "game/scene/ScenePart.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SceneValues.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/services/SFXSingletonManager.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/services/SocialSdkSingleton.hpp"
#include "game/systems/DailySystem.hpp"
#include "game/systems/DeadEndSystem.hpp"
#include "game/systems/HudDockSystem.hpp"
#include "game/ui/AndroidBackButton.hpp"
#include "game/ui/KeyboardFocus.hpp"
#include "game/ui/RewardedVideoOverlay.hpp"
#include "game/ui/SaveFailureNotice.hpp"
#include "game/ui/ScreenAnnouncer.hpp"
#include "game/ui/UiBuilders.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::Stretched;
using scene_ui::System;

// The rotation is worked out from two points instead of stored angles. It needs a direction:
// position and lookAt must differ, and the view must not run straight up or down, parallel to the
// up vector, or the look rotation is undefined.
engine::Camera* MakeCamera(const std::string& name, const GameScenePrototypes::View& view) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(view.position);
    glm::vec3 direction = glm::normalize(view.lookAt - view.position);
    object->transform()->SetRotation(glm::quatLookAt(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = view.fieldOfView;
    camera->backgroundColor = {0.08f, 0.1f, 0.16f, 1.0f};
    return camera;
}

// The celebration a won level switches on in front of a game camera: two confetti cannons at
// the lower corners, a shower along the top edge, rays and a light in the middle
// (WinCelebration lays them out in the view when the win switches it on).
void BuildWinCelebration(GameObject* win, const engine::Sprite* rays, const engine::Sprite* light) {
    // The component goes on the win object itself, and the effects become its children, so
    // switching that one object on or off covers the whole celebration.
    auto* celebration = win->AddComponent<WinCelebration>();
    const std::vector<glm::vec4> festive{{1.0f, 0.80f, 0.22f, 1.0f}, {0.96f, 0.30f, 0.36f, 1.0f},
                                         {0.24f, 0.62f, 1.0f, 1.0f}, {0.32f, 0.84f, 0.52f, 1.0f},
                                         {1.0f, 0.48f, 0.80f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                                         {0.62f, 0.44f, 1.0f, 1.0f}};
    // Makes one confetti emitter. Only count, spread, drag and lifetime differ between the three;
    // the fade of 0.6 is well below the shortest lifetime passed in, 2.2, so a flake has time to
    // be seen before it fades.
    auto flakes = [&](const char* name, int count, float spread, float drag, glm::vec2 life) {
        auto* system =
            GameObject::Create(name, win->transform())->AddComponent<engine::ParticleSystem>();
        system->burstCount = count;
        system->spreadDegrees = spread;
        system->drag = drag;
        system->lifetime = life;
        system->fadeTime = 0.6f;
        system->maxSpin = 10.0f;
        system->palette = festive;
        return system;
    };
    // The two cannons are given the same numbers so that the sides match; change them together.
    // With the shower a win bursts 40 + 40 + 50 = 130 flakes.
    celebration->leftCannon = flakes("LeftCannon", 40, 20.0f, 1.6f, {2.2f, 3.0f});
    celebration->rightCannon = flakes("RightCannon", 40, 20.0f, 1.6f, {2.2f, 3.0f});
    celebration->shower = flakes("Shower", 50, 35.0f, 2.5f, {2.4f, 3.2f});
    auto glow = [&](const char* name, const engine::Sprite* sprite) {
        auto* renderer =
            GameObject::Create(name, win->transform())->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        // White leaves the sprite's own colours as they are, and alpha 0 keeps the glow invisible
        // until the celebration raises it.
        renderer->color = {1.0f, 1.0f, 1.0f, 0.0f};
        return renderer;
    };
    celebration->rays = glow("Rays", rays);
    celebration->light = glow("Light", light);
}

}  // namespace

// --- values ------------------------------------------------------------------------------------

bool GameScene::ReadValues(const engine::JsonReader& values, std::string& error) {
    // Every message made below begins with this path, so a player of the console log can tell
    // which file to edit.
    const std::string& file = values.source();
    SceneValues v(values);
    GameScenePrototypes& p = *prototypes_;
    // The ranges are what the game can draw and play: sizes above 0 (a size of 0 or a subnormal
    // divides by nothing when the board is framed or drawn), lengths and counts far beyond the
    // shipped ones but short of overflowing anything they are multiplied into.
    constexpr int kManyLevels = 1000000;
    // These limits catch slips of the keyboard, not matters of taste: an hour is already far
    // longer than any delay the game could want.
    constexpr float kLongest = 3600.0f;  // seconds of any delay or animation
    constexpr float kFar = 10000.0f;     // world units of any position
    const float width = engine::Canvas::kReferenceWidth;
    const float height = engine::Canvas::kReferenceHeight;
    // A section stays current until the next Section call, so a Read belongs to the last section
    // named above it. Moving a Read past a Section line makes it look for its key in the wrong
    // place.
    v.Section("LevelLoadingSystem")
        .Read("firstIndexOfRange", p.levelLoading.firstIndexOfRange, 0, kManyLevels);
    v.Section("ViewChangingSystem")
        .Read("countTillNextVariant", p.viewChanging.countTillNextVariant, 1, kManyLevels);
    v.Section("FlaskCreatingSystem");
    // The levels are written for flasks of this many balls.
    v.Read("flaskCapacity", p.flaskCreating.flaskCapacity, LevelRules::kFlaskCapacity,
           LevelRules::kFlaskCapacity);
    v.Read("shines", p.flaskCreating.shines, 0.0f, 10.0f);
    v.Read("reflection", p.flaskCreating.reflection, 0.0f, 10.0f);
    v.Read("saturation", p.flaskCreating.saturation, 0.0f, 10.0f);
    v.Section("FlaskPlacingSystem");
    v.Read("placeRanges", p.flaskPlacing.placeRanges, 0.01f, 1000.0f);
    v.Read("flaskYPos", p.flaskPlacing.flaskYPos, -100.0f, 100.0f);
    v.Read("flaskOffsetZ", p.flaskPlacing.flaskOffsetZ, -100.0f, 100.0f);
    v.Read("maxRows", p.flaskPlacing.maxRows, 1, 64);
    v.Read("rowLengths", p.flaskPlacing.rowLengths, 1.0f, 64.0f);
    // Read from the placing section although it is kept outside that system's prototype:
    // MakeTemplates uses it to size the plane templates.
    v.Read("planeSizes", p.planeSizes, 0.01f, 1000.0f);
    v.Section("BoardFramingSystem");
    // Each margin is limited only by the whole canvas here. Whether the margins together leave any
    // room for the board depends on their sum, which is checked once all values are in.
    v.Read("top", p.boardFraming.top, 0.0f, height);
    v.Read("bottom", p.boardFraming.bottom, 0.0f, height);
    v.Read("sides", p.boardFraming.sides, 0.0f, width);
    v.Read("widestFlask", p.boardFraming.widestFlask, 1.0f, width);
    v.Section("ColoringSystem");
    v.ReadColor("normalColor", p.coloring.normalColor);
    // The upper limit here is a fixed one. The real one depends on the loaded ball skins and is
    // checked further down, as is the cap on bonus flasks against LevelRules.
    v.Read("minColors", p.coloring.minColors, 0, 64);
    v.Read("noShuffleLevels", p.coloring.noShuffleLevels, 0, kManyLevels);
    v.Section("MovingBallsSystem").Read("maxQueue", p.movingBalls.maxQueue, 1, 1000);
    v.Section("UndoSystem").Read("undosPerLvl", p.undo.undosPerLvl, 0, 1000);
    v.Section("BonusFlaskSystem").Read("maxFlasks", p.bonusFlask.maxFlasks, 1, 64);
    v.Section("LevelFinishingSystem");
    v.Read("framesSkip", p.levelFinishing.framesSkip, 1, 1000);
    v.Read("screenAppearTime", p.levelFinishing.screenAppearTime, 0.0f, kLongest);
    // Read without a range: any state the reader accepts gets through here, and the three that can
    // follow a level are picked out below.
    v.Read("nextState", p.levelFinishing.nextState);
    v.Section("HideButtonsSystem").Read("tillLevel", p.hideButtons.tillLevel, 0, kManyLevels);
    v.Section("TutorialSystem").Read("untillLevel", p.tutorial.untillLevel, 0, kManyLevels);
    v.Section("AnimateCoinsSystem")
        .Read("animationTime", p.animateCoins.animationTime, 0.0f, kLongest);
    v.Section("VFXSystem").Read("confettiScale", p.vfx.confettiScale, 0.01f, 100.0f);
    v.Section("ButtonsVibrateSystem").Read("delay", p.buttonsVibrate.delay, 0.0f, kLongest);
    v.Section("CameraInstaller");
    v.Read("scaleFOV", p.cameraInstaller.scaleFOV);
    v.Read("portrait", p.cameraInstaller.portrait);
    v.Section("AdsSingleton");
    v.Read("sdkKey", p.ads.sdkKey);
    v.Read("rewardedKey", p.ads.rewardedKey);
    // This section and the one before both have a key called sdkKey; the Section call alone keeps
    // the two apart.
    v.Section("AttributionSingleton");
    v.Read("sdkKey", p.attribution.sdkKey);
    // At most one year in seconds: 365 * 86400 = 31536000, which fits an int.
    v.Read("time_between_sessions", p.attribution.time_between_sessions, 0, 365 * 86400);
    v.Section("FlaskTemplate");
    v.Read("radius", p.flask.radius, 0.01f, 100.0f);
    v.Read("height", p.flask.height, 0.01f, 100.0f);
    // Both limits are half of those for ballStepPosition, 0.01 and 200, because the start must be
    // exactly half a step. Any step in its range therefore has a start in this one.
    v.Read("startYPosition", p.flask.startYPosition, 0.005f, 100.0f);
    v.Read("ballStepPosition", p.flask.ballStepPosition, 0.01f, 200.0f);
    v.Read("ballRadius", p.flask.ballRadius, 0.01f, 100.0f);
    // Reads one camera's section. The field of view stops short of 180 degrees, where the tangent
    // of the half angle that a perspective view is built on has no finite value.
    auto readView = [&v](const char* camera, GameScenePrototypes::View& view) {
        v.Section(camera);
        v.Read("position", view.position, -kFar, kFar);
        v.Read("lookAt", view.lookAt, -kFar, kFar);
        v.Read("fieldOfView", view.fieldOfView, 1.0f, 179.0f);
    };
    readView("NormalCamera", p.views[0]);
    readView("LargeLevelCamera", p.views[1]);
    readView("ShopCamera", p.shopView);
    // The parts read through the same SceneValues, and before the check for unknown keys: that
    // check can only judge a key once everyone who owns keys has asked for theirs.
    for (const auto& part : parts_) {
        part->ReadValues(v);
    }
    v.CheckNothingUnknown();
    // No message is written here, because the reader was given the caller's error string when
    // Register made it. Stopping now also keeps the checks below from working on values that
    // failed to read.
    if (!v.ok()) {
        return false;
    }
    // A part answers with an empty string when its values fit together. The first problem ends the
    // loop, so one message is reported at a time.
    for (const auto& part : parts_) {
        if (std::string problem = part->Check(); !problem.empty()) {
            error = file + ": " + problem;
            return false;
        }
    }
    // Values the code relies on: one per view variant, sensible ranges.
    auto fail = [&](const std::string& message) {
        error = file + ": " + message;
        return false;
    };
    const FlaskPlacingSystem& placing = p.flaskPlacing;
    // The lists are read by index, entry 0 for the normal view and entry 1 for the large one,
    // matching the two cameras. A list of one or three entries would leave a view without its
    // value or a value without its view.
    if (placing.placeRanges.size() != 2 || placing.flaskOffsetZ.size() != 2 ||
        placing.maxRows.size() != 2 || placing.rowLengths.size() != 2 || p.planeSizes.size() != 2) {
        return fail(
            "FlaskPlacingSystem needs two placeRanges, flaskOffsetZ, maxRows, rowLengths and "
            "planeSizes, one per view");
    }
    const BoardFramingSystem& framing = p.boardFraming;
    // The margins must leave more than nothing: top 900 with bottom 1020 adds up to the full 1920
    // and is refused, and so is sides 540, which takes 1080 from both edges together.
    if (framing.top < 0.0f || framing.bottom < 0.0f || framing.sides < 0.0f ||
        framing.top + framing.bottom >= engine::Canvas::kReferenceHeight ||
        2.0f * framing.sides >= engine::Canvas::kReferenceWidth) {
        return fail(
            "BoardFramingSystem.top, bottom and sides must not be negative and must leave room "
            "for the board on the 1080 x 1920 canvas");
    }
    // Colour indices are spread over this many palette entries, which every ball skin must have.
    if (p.coloring.minColors < 0 || p.coloring.minColors > assets_.maxBallColors()) {
        return fail("ColoringSystem.minColors must be from 0 to " +
                    std::to_string(assets_.maxBallColors()) +
                    ", the colours of the smallest ball skin");
    }
    // The board's layout shows a level's flasks with this many more (LevelRules).
    if (p.bonusFlask.maxFlasks < 1 || p.bonusFlask.maxFlasks > LevelRules::kMaxBonusFlasks) {
        return fail("BonusFlaskSystem.maxFlasks must be from 1 to " +
                    std::to_string(LevelRules::kMaxBonusFlasks) +
                    ": the board shows a level's flasks and at most that many more");
    }
    // Build lists this value among the states that Game leads to, and each of the three allowed
    // here has its own entry in that table. To allow another state, add its entry there as well.
    EGamestate next = p.levelFinishing.nextState;
    if (next != EGamestate::Next && next != EGamestate::Next_v2 && next != EGamestate::PresentBox) {
        return fail("LevelFinishingSystem.nextState must be Next, Next_v2 or PresentBox");
    }
    if (p.levelFinishing.framesSkip < 1) {
        return fail("LevelFinishingSystem.framesSkip must be at least 1");
    }
    // The lowest ball's centre lies half a step above the flask's base, so each ball sits in the
    // middle of its step. The comparison can be exact: doubling a float loses nothing, so 0.45 and
    // 0.9 in the file compare as equal.
    if (p.flask.ballStepPosition <= 0.0f ||
        p.flask.startYPosition * 2.0f != p.flask.ballStepPosition) {
        return fail("FlaskTemplate.startYPosition must be half of ballStepPosition");
    }
    // A lifted or carried ball hangs wholly above every rim, also above a completed flask at the
    // top of its hop, so it never cuts through glass on its way.
    const float rims = p.flaskPlacing.flaskYPos + p.flask.height + engine::JumpClip().height;
    // The lifted position is that of the ball's centre, hence the added radius. With flasks at 0,
    // a height of 4, a hop of 0.5 and a ball radius of 0.45, the centre must be at 4.95 or higher.
    const float lowest = rims + p.flask.ballRadius;
    if (assets_.moving()->MoveYPos() < lowest) {
        // The message names moving.json first, since that is where the lift is set, and scene.json
        // last, since the flask sizes there decide how much lift is needed.
        error = (std::filesystem::path(assets_.directory()) / "config" / "moving.json").string() +
                ": \"moveYPos\" must lift a ball clear of the flasks' rims: at least " +
                engine::FormatFloat(lowest) + " with the flasks of " + file;
        return false;
    }
    // Indices run from 0 to levels - 1. With an empty catalogue levels is 0, so even index 0 is
    // refused and the game does not start without a level.
    int levels = static_cast<int>(assets_.gameConfig()->Levels().size());
    if (p.levelLoading.firstIndexOfRange < 0 || p.levelLoading.firstIndexOfRange >= levels) {
        return fail(
            "LevelLoadingSystem.firstIndexOfRange must name a level of the catalogue (0 to " +
            std::to_string(levels - 1) + ")");
    }
    return true;
}

// --- templates and pools -----------------------------------------------------------------------

void GameScene::MakeTemplates() {
    // Everything here is made once, from values that have passed their checks, and later loads
    // reuse it. The order inside matters where one piece points to another: the renderers come
    // before the colouring component that lists them, and the components before MakePools, which
    // looks them up.
    const GameScenePrototypes::Flask& f = prototypes_->flask;

    // The flask's local third axis points up (the slot heights are measured along it), so the
    // root is turned a quarter about x; the shapes are made y up and turned back.
    flaskTemplate_ = GameObject::CreateTemplate(GameAssets::kFlaskPool);
    // A turn of -90 degrees about x carries the local third axis (0, 0, 1) to world up (0, 1, 0).
    // That is why lengths along the flask are written in the third component below.
    flaskTemplate_->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* flask = flaskTemplate_->AddComponent<FlaskComponent>();
    flask->startYPosition = f.startYPosition;
    flask->ballStepPosition = f.ballStepPosition;
    auto* collider = flaskTemplate_->AddComponent<engine::BoxCollider>();
    // The flask's origin is at its base, so the box is centred half a height up. Its width of 2.2
    // radii is a tenth more than the tube's diameter, which makes a flask a little easier to hit:
    // a radius of 0.5 gives a box 1.1 wide around a tube 1.0 wide.
    collider->center = {0.0f, 0.0f, f.height * 0.5f};
    collider->size = {f.radius * 2.2f, f.radius * 2.2f, f.height};
    auto* animator = flaskTemplate_->AddComponent<engine::Animator>();
    // The animator only declares the parameters; the motions themselves are the clips of the
    // ClipPlayer that follows.
    animator->AddBool("Jump");
    animator->AddBool("Dance");
    animator->AddFloat("Blend");
    animator->AddBool("Shake");
    animator->AddFloat("ShakeSize");
    // The hop of a completed flask and the two dances of a won level, along its local up axis,
    // and the shake of a refused drop across it; the balls ride along as its children.
    auto* clips = flaskTemplate_->AddComponent<engine::ClipPlayer>();
    // Directions are given in the flask's own turned axes. With the y axis as up, as in an upright
    // object, the flask would hop sideways.
    clips->Add<engine::JumpClip>()->up = {0.0f, 0.0f, 1.0f};
    auto* dance = clips->Add<engine::DanceClip>();
    dance->up = {0.0f, 0.0f, 1.0f};
    dance->facing = {0.0f, 1.0f, 0.0f};
    clips->Add<engine::ShakeClip>();
    // The shapes come in their own sizes; each part is scaled to the flask's.
    const engine::Mesh* tube = assets_.mesh(GameAssets::kTubeMesh);
    // Collects both glass layers as they are made, so that the colouring component can be given
    // the complete list afterwards.
    std::vector<engine::MeshRenderer*> glass;
    // Makes one layer of the tube. Its turn of 90 degrees cancels the root's -90, so the mesh's y
    // axis runs along the flask again, and the height therefore goes into the second component of
    // the scale. The lift by half a height puts the centre of the tube in the middle of the flask.
    auto glassPart = [&](const char* name, float radius) {
        GameObject* part = GameObject::Create(name, flaskTemplate_->transform());
        part->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        part->transform()->SetLocalPosition({0.0f, 0.0f, f.height * 0.5f});
        // A ratio of wanted to modelled size: for a mesh of radius 0.5 and height 2, a flask of
        // radius 0.6 and height 3 is scaled by 1.2, 1.5 and 1.2. Replacing the mesh therefore
        // needs no change here as long as it states its own size.
        float across = radius / tube->radius;
        part->transform()->SetLocalScale({across, f.height / tube->height, across});
        auto* renderer = part->AddComponent<engine::MeshRenderer>();
        renderer->mesh = tube;
        renderer->sharedMaterial = assets_.material(GameAssets::kGlassMaterial);
        glass.push_back(renderer);
    };
    glassPart("GlassOuter", f.radius);
    // The inner layer is 6 percent narrower, and the space between the two reads as the thickness
    // of the glass.
    glassPart("GlassInner", f.radius * 0.94f);
    GameObject* bottom = GameObject::Create("Bottom", flaskTemplate_->transform());
    bottom->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    const engine::Mesh* cap = assets_.mesh(GameAssets::kTubeBottomMesh);
    // Scaled evenly by the radius alone, so the bottom keeps its shape whatever the flask's
    // height, and its edge meets the outer tube, which has the same radius. It stays at the
    // flask's origin, the base.
    bottom->transform()->SetLocalScale(glm::vec3(f.radius / cap->radius));
    auto* bottomRenderer = bottom->AddComponent<engine::MeshRenderer>();
    bottomRenderer->mesh = cap;
    bottomRenderer->sharedMaterial = assets_.material(GameAssets::kFlaskBottomMaterial);
    auto* coloring = flaskTemplate_->AddComponent<FlaskColoringComponent>();
    coloring->bottom = bottomRenderer;
    coloring->glass = glass;

    const engine::Mesh* sphere = assets_.mesh(GameAssets::kSphereMesh);
    ballTemplate_ = GameObject::CreateTemplate(GameAssets::kBallPool);
    // The same ratio as for the glass: a ball radius of 0.45 with a sphere of radius 0.5 gives a
    // scale of 0.9.
    ballTemplate_->transform()->SetLocalScale(glm::vec3(f.ballRadius / sphere->radius));
    ballTemplate_->AddComponent<BallComponent>();
    ballTemplate_->AddComponent<engine::MeshRenderer>()->mesh = sphere;

    const engine::Mesh* planeMesh = assets_.mesh(GameAssets::kPlaneMesh);
    // One template per view, in the order of planeSizes. Build makes a holder for each of them by
    // the same index, so the order must stay the same from the file to the placing system.
    for (size_t i = 0; i < prototypes_->planeSizes.size(); ++i) {
        GameObject* plane = GameObject::CreateTemplate("Plane" + std::to_string(i));
        glm::vec2 size = prototypes_->planeSizes[i];
        // The plane lies flat in x and z, so the second number of a size is its depth and the
        // thickness keeps a scale of 1.
        plane->transform()->SetLocalScale(
            {size.x / planeMesh->width, 1.0f, size.y / planeMesh->depth});
        plane->AddComponent<engine::MeshRenderer>()->mesh = planeMesh;
        planeTemplates_.push_back(plane);
    }

    backgroundTemplate_ = GameObject::CreateTemplate("Background");
    backgroundTemplate_->AddComponent<engine::SpriteRenderer>()->sortingOrder = -100;

    confettiTemplate_ = GameObject::CreateTemplate(GameAssets::kConfettiPool);
    // The effect is placed at the flask's base; the burst starts at its mouth.
    auto* confetti = confettiTemplate_->AddComponent<engine::ParticleSystem>();
    confetti->burstCount = 60;
    // The height goes into y here, unlike in the flask's parts: this template is not turned, so
    // its own y axis is up.
    confetti->origin = {0.0f, f.height, 0.0f};
}

// Makes one pool for each pooled template. The config the installer reads holds plain pointers,
// while pools_ owns the pools; both live as long as this object and serve every load of the scene.
// Run it after MakeTemplates, whose objects it takes.
void GameScene::MakePools() {
    poolingConfig_ = std::make_unique<Zolvan::Pooling::PoolingConfig>("Pools");
    auto add = [&](GameObject* templ, std::vector<engine::Component*> cached) {
        // The template's name is the key to its settings, so the pool names in GameAssets have to
        // match those in the settings. A pool without settings is still made, with capacity 0,
        // time 0 and no protection from destruction.
        const PoolSettings* settings = assets_.pool(templ->name());
        auto pool = std::make_unique<Zolvan::Pooling::Pool>(
            templ->name(), templ, settings ? settings->capacity : 0,
            settings ? settings->poolTime : 0.0f, settings ? settings->dontDestroy : false);
        pool->SetCachedComponents(std::move(cached));
        // The plain pointer is taken before the move below, which empties the local one. It stays
        // valid when pools_ grows, because only the owning pointers move and not the pools.
        poolingConfig_->pools.push_back(pool.get());
        pools_.push_back(std::move(pool));
    };
    // Flasks and balls come with the component their users ask for again and again, found once on
    // the template. Confetti has none to offer.
    add(flaskTemplate_, {flaskTemplate_->GetComponent<FlaskComponent>()});
    add(ballTemplate_, {ballTemplate_->GetComponent<BallComponent>()});
    add(confettiTemplate_, {});
}

// --- registration ------------------------------------------------------------------------------

GameScene::GameScene(GameAssets& assets)
    : assets_(assets),
      prototypes_(std::make_unique<GameScenePrototypes>()),
      parts_(MakeSceneParts(*prototypes_)) {}

// Defined here, where the types behind the owning pointers are complete, as their deletion
// requires.
GameScene::~GameScene() = default;

// Returns null with `error` filled in when the values cannot be used, and registers nothing in
// that case. On success the caller must keep the returned scene for as long as the world may load
// it, and the assets for as long as the scene.
std::unique_ptr<GameScene> GameScene::Register(engine::World& world, GameAssets& assets,
                                               std::string& error) {
    std::string file = (std::filesystem::path(assets.directory()) / "scene.json").string();
    // The reader gets the caller's error string, which is why the early return below has no
    // message of its own.
    engine::JsonReader values(std::filesystem::path(file), error);
    if (!values.root().CheckObject()) {
        return nullptr;
    }
    std::unique_ptr<GameScene> scene(new GameScene(assets));
    if (!scene->ReadValues(values, error)) {
        return nullptr;
    }
    // Sizes come from the checked values and pools from the templates, so these steps cannot
    // change places.
    scene->MakeTemplates();
    scene->MakePools();
    GameScene* raw = scene.get();
    // The callback holds a plain pointer, so it does not keep the scene alive. The pointer stays
    // right when the owning one is returned, since the object itself does not move.
    world.RegisterScene(0, [raw] { raw->Build(); });
    return scene;
}

// --- the scene ---------------------------------------------------------------------------------

void GameScene::Build() {
    // Runs on every load, so it creates all its objects anew and only reads what Register
    // prepared. The reference is const to keep one load from changing the values of the next.
    const GameScenePrototypes& p = *prototypes_;

    // Persistent services: the first load's survive every reload; later copies remove themselves.
    GameObject* ads = GameObject::Create("AdsSingleton");
    ads->AddComponent<AdsSingleton>(p.ads);
    GameObject::Create("AttributionSingleton")->AddComponent<AttributionSingleton>(p.attribution);
    GameObject::Create("SocialSdkSingleton")->AddComponent<SocialSdkSingleton>();
    GameObject::Create("SettingsSingleton")->AddComponent<SettingsSingleton>();
    GameObject::Create("DailySingleton")->AddComponent<DailySingleton>();
    GameObject* sounds = GameObject::Create("SFXSingletonManager");
    // The audio source sits on the same object as the manager, so both survive a reload or go away
    // together.
    auto* sfx = sounds->AddComponent<SFXSingletonManager>();
    sfx->source = sounds->AddComponent<engine::AudioSource>();
    sfx->config = assets_.sounds();

    // Cameras: the normal view, the view for large levels, the shop's. Each game camera carries
    // the object shown at a win as its first child.
    std::vector<engine::Camera*> cameras;
    // Indexed by view in the loop below, so it needs a name for each entry of p.views; a further
    // view means a further name here.
    const char* cameraNames[] = {"NormalCamera", "LargeLevelCamera"};
    for (size_t i = 0; i < p.views.size(); ++i) {
        engine::Camera* camera = MakeCamera(cameraNames[i], p.views[i]);
        GameObject* win = GameObject::Create("WinEffect", camera->transform());
        // A camera looks along its negative z axis, so this is 6 units in front of it, whichever
        // way the camera is turned.
        win->transform()->SetLocalPosition({0.0f, 0.0f, -6.0f});
        BuildWinCelebration(win, assets_.sprite(GameAssets::kWinRaysSprite),
                            assets_.sprite(GameAssets::kWinLightSprite));
        // Switched off only after it is complete. The celebration's children go dark with it, so
        // nothing plays until a win turns this object on.
        win->SetActive(false);
        cameras.push_back(camera);
    }
    engine::Camera* shopCamera = MakeCamera("ShopCamera", p.shopView);
    // The shop has a view of its own, kept off so that it does not draw over the board while a
    // level is played.
    shopCamera->gameObject()->SetActive(false);

    // Board holders.
    GameObject* board = GameObject::Create("Board");
    std::vector<Transform*> planeParents;
    // One holder per plane template, at the same index. All start inactive: which plane is shown
    // depends on the view, and that is not chosen yet.
    for (size_t i = 0; i < planeTemplates_.size(); ++i) {
        GameObject* parent =
            GameObject::Create("PlaneParent" + std::to_string(i), board->transform());
        parent->SetActive(false);
        planeParents.push_back(parent->transform());
    }
    GameObject* backgroundHolder = GameObject::Create("BackgroundHolder", board->transform());

    // Screens.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::UIEventSystem>();
    canvasObject->AddComponent<ScreenAnnouncer>();
    GameObject* panel = Stretched("BackgroundPanel", canvasObject->transform());
    auto* panelImage = panel->AddComponent<engine::Image>();
    // The panel covers the whole canvas. As a target it would catch every tap meant for the board
    // behind it.
    panelImage->raycastTarget = false;
    canvasObject->AddComponent<Zolvan::UIManager>()->backgroundScreen = panelImage;

    // Systems, each on its own object, grouped into the game states below.
    GameObject* systems = GameObject::Create("Systems");
    Transform* s = systems->transform();
    // The systems are created here in any convenient order; what counts is their order in the
    // state lists further down. The references set on them are what the file cannot provide:
    // objects, templates and assets.
    auto* levelLoading = System(s, "LevelLoadingSystem", p.levelLoading);
    auto* viewChanging = System(s, "ViewChangingSystem", p.viewChanging);
    // The list keeps the order of the views, normal first and large second, like the lists read
    // for the placing system.
    viewChanging->cameras = cameras;
    viewChanging->backgroundTemplate = backgroundTemplate_;
    viewChanging->backgroundHolder = backgroundHolder->transform();
    auto* flaskCreating = System(s, "FlaskCreatingSystem", p.flaskCreating);
    flaskCreating->template_ = flaskTemplate_;
    auto* ballsCreating = System(s, "BallsCreatingSystem", p.ballsCreating);
    ballsCreating->template_ = ballTemplate_;
    auto* flaskPlacing = System(s, "FlaskPlacingSystem", p.flaskPlacing);
    flaskPlacing->planeTemplates = planeTemplates_;
    flaskPlacing->planeParents = planeParents;
    auto* ballPlacing = System(s, "BallPlacingSystem", p.ballPlacing);
    auto* framing = System(s, "BoardFramingSystem", p.boardFraming);
    auto* skinLoading = System(s, "SkinLoadingSystem", p.skinLoading);
    skinLoading->baseSkins = assets_.baseSkins();
    auto* coloring = System(s, "ColoringSystem", p.coloring);
    auto* moving = System(s, "MovingBallsSystem", p.movingBalls);
    auto* input = System(s, "InputReadingSystem", p.inputReading);
    auto* undo = System(s, "UndoSystem", p.undo);
    auto* reloading = System(s, "ReloadingSystem", p.reloading);
    auto* bonus = System(s, "BonusFlaskSystem", p.bonusFlask);
    auto* finishing = System(s, "LevelFinishingSystem", p.levelFinishing);
    auto* hide = System(s, "HideButtonsSystem", p.hideButtons);
    auto* tutorial = System(s, "TutorialSystem", p.tutorial);
    auto* money = System(s, "MoneyUpdatingSystem", p.moneyUpdating);
    auto* coins = System(s, "AnimateCoinsSystem", p.animateCoins);
    auto* vfx = System(s, "VFXSystem", p.vfx);
    vfx->template_ = confettiTemplate_;
    auto* vibrate = System(s, "ButtonsVibrateSystem", p.buttonsVibrate);
    auto* handleAds = System(s, "HandleGameAdsSystem", p.handleGameAds);
    auto* switcher = System(s, "SwitchToGameSystem", p.switchToGame);
    // This system, DeadEndSystem and DailySystem have no section in scene.json, so they start from
    // their defaults instead of a prototype.
    auto* hudDock = System(s, "HudDockSystem", HudDockSystem{});
    auto* hint = System(s, "HintSystem", p.hint);
    auto* deadEnd = System(s, "DeadEndSystem", DeadEndSystem{});
    auto* daily = System(s, "DailySystem", DailySystem{});

    // Bootstrap and its installers.
    GameObject* root = GameObject::Create("Bootstrap");
    root->AddComponent<AndroidBackButton>();
    root->AddComponent<KeyboardFocus>();
    root->AddComponent<Zolvan::Bootstrap>()->config = assets_.gameConfig();
    auto* pools = root->AddComponent<Zolvan::Pooling::PoolInstaller>();
    // The installer gets the config made in Register, the same one at every load, so the scene
    // must still exist when a load happens.
    pools->config = poolingConfig_.get();
    root->AddComponent<Zolvan::PlayerDataInstaller>();
    auto* injections = root->AddComponent<Zolvan::InjectionsInstaller>();
    // These objects belong to the assets and not to the scene, so they are handed over by pointer
    // next to what the installers find for themselves.
    injections->additionalInjections = {assets_.moving(), assets_.skins(), assets_.coins()};
    root->AddComponent<Zolvan::CameraInstaller>(p.cameraInstaller);

    // The in-game state's order meets every start-up dependency: the level first; the view
    // before the layout; flasks, then balls, then the layout, the ball slots and the camera on
    // the board; the skins, then the colouring once flasks, balls, plane and background exist;
    // after every system that builds or changes the board, the HUD's dock, then the hint and the
    // dead-end notice, whose verdict the hint reads.
    auto* states = root->AddComponent<Zolvan::GameStateInstaller>();
    states->useSceneObjects = false;
    states->firstGameState = EGamestate::Loading;
    std::vector<Zolvan::GameSystem*> game{
        levelLoading, viewChanging, flaskCreating, ballsCreating, flaskPlacing, ballPlacing,
        framing,      skinLoading,  coloring,      moving,        input,        undo,
        reloading,    bonus,        finishing,     hide,          tutorial,     money,
        coins,        vfx,          vibrate,       handleAds,     hudDock,      hint,
        deadEnd,      daily};
    // Only Loading and Game are filled in here. The parts receive this map in the context and can
    // add the systems of their own screens.
    std::map<EGamestate, std::vector<Zolvan::GameSystem*>> stateSystems{
        {EGamestate::Loading, {switcher}}, {EGamestate::Game, game}};
    SceneBuildContext context{assets_, canvasObject->transform(), s, shopCamera, stateSystems};
    // The parts come after all systems and cameras they may refer to, and before the table below,
    // which reads the lists they had a chance to extend.
    for (const auto& part : parts_) {
        part->Build(context);
    }
    BuildSaveFailureNotice(canvasObject->transform(), assets_.sprite(GameAssets::kPanelSprite));
    // Over every screen: the simulated network's full-screen video.
    BuildRewardedVideoOverlay(canvasObject->transform(), assets_.sprite(GameAssets::kVideoSprite),
                              assets_.sprite(GameAssets::kCloseSprite));
    // Each entry gives a state, its systems and the states it may lead to. With PresentBox as
    // nextState a won level runs Game, PresentBox, Next, Rate; with Next it goes to Rate one step
    // sooner. The brackets add an empty list for a state that no part has filled, so a state
    // without systems needs no special case. The table must come after the parts have been built,
    // or their systems would be missing from it.
    states->gameStateDatas = {
        {EGamestate::Loading, stateSystems[EGamestate::Loading], {EGamestate::Game}, false},
        {EGamestate::Game,
         stateSystems[EGamestate::Game],
         {EGamestate::Shop, p.levelFinishing.nextState},
         false},
        {EGamestate::Shop, stateSystems[EGamestate::Shop], {EGamestate::Game}, true},
        {EGamestate::Next, stateSystems[EGamestate::Next], {EGamestate::Rate}, false},
        {EGamestate::Next_v2, stateSystems[EGamestate::Next_v2], {EGamestate::Rate}, false},
        {EGamestate::PresentBox, stateSystems[EGamestate::PresentBox], {EGamestate::Next}, false},
        {EGamestate::Rate, stateSystems[EGamestate::Rate], {}, false},
    };
}
