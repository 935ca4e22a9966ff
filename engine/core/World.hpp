#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/tasks/Scheduler.hpp"

namespace engine {

class TweenManager;
class PreferenceStore;
class Application;
class AudioDevice;

// Pixels along each edge of the screen that the system covers or rounds off (a notch, rounded
// corners, a home indicator).
struct Insets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    friend bool operator==(const Insets&, const Insets&) = default;
};

// Pixel size of the screen (or window, or headless frame) the game draws to, and its safe area:
// the UI keeps its content inside the insets, the world is drawn over the whole screen.
struct Screen {
    int width = 1080;
    int height = 1920;
    Insets safeArea;
};

// The one documented world: every object and component, the scenes, time, the scheduler, the
// tweens, input, the shared random generator, the clock, the screen, the preference store and
// the application services. Exactly one world is current at a time (the game's, or a test's).
//
// One frame (Tick): time advances; input for the frame is taken; pending start-up calls run;
// frame ticks run in execution order; due tasks resume; tweens advance; then the end-of-frame
// work frees destroyed objects and performs a requested scene load.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // Tells this world from every other one of the process, even one made at the same address.
    uint32_t serial() const { return serial_; }

    // --- objects -------------------------------------------------------------------------
    Object* Resolve(Handle handle) const;
    void Destroy(Object* object);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // Marks a top-level object (and so its children) to survive scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // Live, non-template objects in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) {
                continue;
            }
            for (const auto& component : object->components()) {
                if (auto* t = dynamic_cast<T*>(component.get()); t && !component->IsDestroyed()) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }

    // --- scenes --------------------------------------------------------------------------
    void RegisterScene(int buildIndex, std::function<void()> build);
    // Requests a load; it is performed after the current frame.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests): every object not marked to survive is destroyed, the
    // scene is built and its creation calls run.
    void LoadSceneNow(int buildIndex);
    int activeScene() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    // --- frame ---------------------------------------------------------------------------
    void Tick(float dt);
    // Whether the last frame changed what is on screen: input arrived, a task resumed, a tween
    // ran, a scene loaded, or a component said so (animations, particles). A window need not
    // draw a frame that changed nothing.
    bool frameChanged() const { return frameChanged_; }
    void MarkFrameChanged() { frameChanged_ = true; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Screen& screen() { return screen_; }
    PreferenceStore& prefs() { return *prefs_; }
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
    Application& application() { return *application_; }
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    void Register(Object* object);
    void Unregister(Object* object);
    void Invalidate(Object* object);
    GameObject* AddObject(std::unique_ptr<GameObject> object, bool isTemplate);
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object);
    void RefreshRunning(GameObject* object);
    void RefreshRunning(Component* component);
    void FlushAwake();
    void QueueStart(Component* component);
    void RunStarts();
    void RunUpdates();
    void DestroyObject(GameObject* object);
    void DestroyComponent(Component* component);
    void FreeDestroyed();
    void PerformSceneLoad(int buildIndex);
    GameObject* CloneTree(const GameObject* original, Transform* parent, CloneMap& map);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> awakeQueue_;
    int deferAwake_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;  // started components, by execution order then creation
    bool anyDestroyed_ = false;
    bool frameChanged_ = true;
    bool inFrame_ = false;  // between the start of Tick and its end-of-frame work

    std::map<int, std::function<void()>> scenes_;
    std::optional<int> pendingScene_;
    int activeScene_ = -1;

    Time time_;
    Scheduler scheduler_{time_};
    std::unique_ptr<TweenManager> tweens_;
    Input input_;
    Random random_;
    Clock clock_;
    Screen screen_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<AudioDevice> audio_;
    World* previous_ = nullptr;
    uint32_t serial_ = 0;
};

// Shorthands for the current world.
inline void Destroy(Object* object) {
    World::Current().Destroy(object);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}

}  // namespace engine
