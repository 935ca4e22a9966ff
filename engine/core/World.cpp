/*
 * Drives objects and components from creation to release: it hands out generation-checked handles,
 * calls the life-cycle hooks in order, copies object trees and swaps scenes. A new component
 * enters the awake queue; once awake and enabled it moves to the start queue, and from there into
 * the sorted update list that Tick walks. Destruction has two phases: hooks run and handles go
 * stale at once, while FreeDestroyed releases the memory later, so raw pointers in the queues stay
 * usable during a frame. A raised deferAwake_ holds back Awake while a tree or scene is being
 * built.
 */
#include "engine/core/World.hpp"

#ifndef __EMSCRIPTEN__
#include <cxxabi.h>
#endif

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/app/Application.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

namespace {
World* gCurrent = nullptr;
// Starts at 1, so serial 0 belongs to no world.
uint32_t gNextWorldSerial = 1;

// Order of the awake, start and update passes: order -5 with id 9 runs before order 0 with id 3,
// and equal orders fall back to the lower id. ExecutionOrder must not change while a component is
// in updateList_, because RunStarts inserts by binary search.
bool RunsBefore(const Component* a, const Component* b) {
    int orderA = a->ExecutionOrder();
    int orderB = b->ExecutionOrder();
    if (orderA != orderB) {
        return orderA < orderB;
    }
    return a->GetInstanceID() < b->GetInstanceID();
}

// Instance ids are unique for the whole run, across worlds.
int gNextInstanceId = 1;

std::string ClassName(const Component& component) {
    const char* mangled = typeid(component).name();
#ifdef __EMSCRIPTEN__
    // The demangler would be a tenth of the browser's code, for one message meant for us.
    return mangled;
#else
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. The returned
    // string copies the text before the buffer is released.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
#endif
}
}  // namespace

World::World()
    : tweens_(std::make_unique<TweenManager>()),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      application_(std::make_unique<Application>()),
      audio_(std::make_unique<RecordingAudioDevice>()),
      previous_(gCurrent),
      serial_(gNextWorldSerial++) {
    slots_.push_back({});  // slot 0 is the null handle
    // Worlds nest like a stack: the newest is current and its destructor puts back previous_, so
    // they must be destroyed in reverse order of creation.
    gCurrent = this;
}

World::~World() {
    scheduler_.Clear();
    tweens_->KillAll(false);
    // By index: an OnDestroy may still create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (!object->IsDestroyed() && !object->transform()->parent()) {
            DestroyObject(object);
        }
    }
    objects_.clear();
    templates_.clear();
    // Restored last, so that the OnDestroy hooks run above still find this world through
    // Current().
    gCurrent = previous_;
}

World& World::Current() {
    if (!gCurrent) {
        std::fprintf(stderr, "engine: no world is current\n");
        std::abort();
    }
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

// --- registry --------------------------------------------------------------------------------

void World::Register(Object* object) {
    uint32_t index;
    // A recycled slot keeps the generation that Invalidate raised. If slot 5 held generation 1,
    // its next object gets index 5 with generation 2, and a leftover handle with generation 1
    // resolves to null.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    object->handle_ = {index, slots_[index].generation, serial_};
    object->instanceId_ = gNextInstanceId++;
}

// Makes existing handles to the object stale without freeing the slot, which Unregister does. The
// pointer check stops a second call from raising the generation again.
void World::Invalidate(Object* object) {
    Slot& slot = slots_[object->handle_.index];
    if (slot.object == object) {
        slot.object = nullptr;
        ++slot.generation;
    }
}

void World::Unregister(Object* object) {
    if (object->handle_.index == 0 || object->handle_.world != serial_ ||
        object->handle_.index >= slots_.size()) {
        return;
    }
    Slot& slot = slots_[object->handle_.index];
    if (slot.object == object) {
        Invalidate(object);
    }
    // Holds both for an object destroyed earlier and for one invalidated just above. Clearing the
    // handle makes a repeated call return early instead of listing the slot as free twice.
    if (slot.generation != object->handle_.generation) {
        freeSlots_.push_back(object->handle_.index);
        object->handle_ = {};
    }
}

Object* World::Resolve(Handle handle) const {
    // The serial check rejects a handle from another world, whose index and generation could match
    // by chance.
    if (handle.index == 0 || handle.world != serial_ || handle.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

// --- objects and components ------------------------------------------------------------------

GameObject* World::AddObject(std::unique_ptr<GameObject> object, bool isTemplate) {
    GameObject* raw = object.get();
    raw->isTemplate_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    return raw;
}

void World::OnComponentAdded(Component* component) {
    awakeQueue_.push_back(component);
    if (deferAwake_ == 0) {
        FlushAwake();
    }
}

void World::FlushAwake() {
    // Creation calls run for components on active objects; the others wait for activation.
    std::vector<Component*> queue;
    // The pass takes its own list, so an Awake that adds components can queue and flush them
    // without disturbing this loop.
    queue.swap(awakeQueue_);
    std::stable_sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* component : queue) {
        // An earlier Awake may have destroyed or woken this one, and a component can be queued
        // twice while waking is deferred.
        if (component->IsDestroyed() || component->awoken_) {
            continue;
        }
        if (!component->gameObject()->activeInHierarchy()) {
            continue;
        }
        component->awoken_ = true;
        component->Awake();
        if (!component->IsDestroyed()) {
            RefreshRunning(component);
        }
    }
}

void World::RefreshRunning(Component* component) {
    // The creation call belongs to the object becoming active, enabled or not.
    if (!component->awoken_ && component->gameObject()->activeInHierarchy()) {
        if (deferAwake_ > 0) {
            awakeQueue_.push_back(component);
            return;
        }
        component->awoken_ = true;
        component->Awake();
        if (component->IsDestroyed()) {
            return;
        }
    }
    bool shouldRun = component->awoken_ && component->isActiveAndEnabled();
    if (shouldRun == component->running_) {
        return;
    }
    // Set before the hook, so a nested call made from it sees the new state and does not fire the
    // same hook again.
    component->running_ = shouldRun;
    if (shouldRun) {
        component->OnEnable();
        QueueStart(component);
    } else {
        component->OnDisable();
    }
}

// Loops by index because the hooks may add components or children while it runs.
void World::RefreshRunning(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (!component->IsDestroyed()) {
            RefreshRunning(component);
        }
    }
    for (size_t i = 0; i < object->transform_.children().size(); ++i) {
        RefreshRunning(object->transform_.children()[i]->gameObject());
    }
}

void World::OnActiveChanged(GameObject* object) {
    RefreshRunning(object);
}

void World::QueueStart(Component* component) {
    // The first flag limits Start to once in a component's life; the second prevents duplicate
    // entries when it is switched off and on before the next frame.
    if (!component->started_ && !component->startQueued_) {
        component->startQueued_ = true;
        startQueue_.push_back(component);
    }
}

void World::RunStarts() {
    // Components created by a start-up call start in the same frame.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        std::stable_sort(queue.begin(), queue.end(), RunsBefore);
        for (Component* component : queue) {
            // Cleared before the checks: a component disabled before its Start is dropped here and
            // must be able to queue again when next enabled.
            component->startQueued_ = false;
            if (component->IsDestroyed() || component->started_ || !component->running_) {
                continue;
            }
            component->started_ = true;
            // Keeps the list sorted without a full sort. The first Update follows in the same
            // Tick, since RunUpdates comes after this pass.
            auto at =
                std::upper_bound(updateList_.begin(), updateList_.end(), component, RunsBefore);
            updateList_.insert(at, component);
            component->Start();
        }
    }
}

void World::RunUpdates() {
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* component = updateList_[i];
        // Checked at each turn, because an earlier Update may have disabled or destroyed this
        // component. Entries stay in the list while disabled.
        if (component->running_ && !component->IsDestroyed()) {
            component->Update();
        }
    }
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        if (gameObject->isTemplate()) {
            return;
        }
        DestroyObject(gameObject);
        // Detached after the hooks, so they still see the parent. Only the top object is cut
        // loose; its descendants keep their links until they are freed.
        gameObject->transform()->DetachFromParent();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    }
}

void World::DestroyComponent(Component* component) {
    if (component->IsDestroyed()) {
        return;
    }
    if (component->running_) {
        component->running_ = false;
        component->OnDisable();
    }
    if (component->awoken_) {
        component->OnDestroy();
    }
    // Marked only after both hooks, so handles to the component still resolve inside OnDisable and
    // OnDestroy.
    component->destroyed_ = true;
    Invalidate(component);
    anyDestroyed_ = true;
}

void World::DestroyObject(GameObject* object) {
    if (object->IsDestroyed()) {
        return;
    }
    // Children go before their parent. The loop walks a copy of the list, so a hook may reparent a
    // child without invalidating it.
    for (Transform* child : std::vector<Transform*>(object->transform()->children())) {
        DestroyObject(child->gameObject());
    }
    for (size_t i = 0; i < object->components_.size(); ++i) {
        DestroyComponent(object->components_[i].get());
    }
    object->destroyed_ = true;
    Invalidate(object);
    anyDestroyed_ = true;
}

void World::FreeDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    // Cleared first, so a destruction triggered while memory is released below is left for the
    // next pass.
    anyDestroyed_ = false;
    auto gone = [](Component* c) { return c->IsDestroyed(); };
    // These lists hold raw pointers, so they are purged before the owning containers release the
    // components.
    updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(), gone),
                      updateList_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone),
                      startQueue_.end());
    awakeQueue_.erase(std::remove_if(awakeQueue_.begin(), awakeQueue_.end(), gone),
                      awakeQueue_.end());
    for (auto& object : objects_) {
        auto& components = object->components_;
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const auto& c) { return c->IsDestroyed(); }),
                         components.end());
    }
    // Destroyed objects are detached from surviving parents; their own subtrees go with them.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto split = std::stable_partition(objects_.begin(), objects_.end(),
                                       [](const auto& o) { return !o->IsDestroyed(); });
    std::move(split, objects_.end(), std::back_inserter(dead));
    objects_.erase(split, objects_.end());
    for (auto& object : dead) {
        // Cuts the links among the dead, so none is left pointing at a relative freed before it.
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
    }
    dead.clear();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object && !object->isTemplate()) {
        // A scene load reads the flag on top-level objects only, so a child must leave its parent
        // to survive.
        object->transform()->SetParent(nullptr, true);
        object->dontDestroy_ = true;
    }
}

// Copies depth first and records each original with its copy. The caller raises deferAwake_, so no
// component wakes in a half-built tree.
GameObject* World::CloneTree(const GameObject* original, Transform* parent, CloneMap& map) {
    auto* copy = AddObject(std::unique_ptr<GameObject>(new GameObject(original->name())), false);
    map.Add(original, copy);
    copy->activeSelf_ = original->activeSelf_;
    if (parent) {
        copy->transform_.SetParent(parent, false);
    }
    copy->transform_.CopyLocalFrom(original->transform_);
    for (const auto& component : original->components_) {
        if (component->IsDestroyed()) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            Log::Error("Cannot copy the component " + ClassName(*component) + " of " +
                       original->name() + ": its class has no Clone");
            continue;
        }
        map.Add(component.get(), cloned.get());
        copy->Attach(std::move(cloned));
    }
    for (Transform* child : original->transform_.children()) {
        CloneTree(child->gameObject(), &copy->transform_, map);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        return nullptr;
    }
    CloneMap map;
    ++deferAwake_;
    GameObject* copy = CloneTree(original, parent, map);
    copy->SetName(original->name() + "(Clone)");
    std::vector<Component*> copied;
    copy->GetComponentsInChildren(copied, true);
    // Waits for the whole tree, because a component near the root may refer to one deeper down
    // that the map lacked until now.
    for (Component* component : copied) {
        component->OnCloned(map);
    }
    --deferAwake_;
    // Inside a scene build the count is still above zero, and the outer level wakes everything in
    // one sorted pass.
    if (deferAwake_ == 0) {
        FlushAwake();
    }
    return copy;
}

// --- scenes ----------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::function<void()> build) {
    scenes_[buildIndex] = std::move(build);
}

void World::LoadScene(int buildIndex) {
    // Of several requests in one frame the last wins. An unregistered index is reported only when
    // the load is performed.
    pendingScene_ = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
    PerformSceneLoad(buildIndex);
}

void World::PerformSceneLoad(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    // Tested before anything is destroyed, so an unknown index leaves the current scene in place.
    if (it == scenes_.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // The size is read again at each step, so top-level objects created by an OnDestroy are
    // destroyed too unless marked to survive.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (!object->IsDestroyed() && !object->transform()->parent() && !object->dontDestroy_) {
            DestroyObject(object);
        }
    }
    // Inside a frame the caller may be one of the objects just destroyed: the end of the frame
    // frees them instead.
    if (!inFrame_) {
        FreeDestroyed();
    }
    activeScene_ = buildIndex;
    ++deferAwake_;
    it->second();
    --deferAwake_;
    if (deferAwake_ == 0) {
        FlushAwake();
    }
}

// --- frame -----------------------------------------------------------------------------------

void World::Tick(float dt) {
    time_.Advance(dt);
    clock_.Advance(dt);
    // Assigned rather than combined, so the flag starts afresh each frame.
    frameChanged_ = input_.BeginFrame();
    inFrame_ = true;
    RunStarts();
    RunUpdates();
    // ResumeDue stands on the left because it does work: the short circuit can then skip only the
    // tween count. That count is read before Update, so a tween ending this frame still marks it
    // as changed.
    if (scheduler_.ResumeDue() > 0 || tweens_->ActiveCount() > 0) {
        frameChanged_ = true;
    }
    // Both times are passed: with dt 0.02 and timeScale 0.5 they are 0.01 and 0.02.
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    inFrame_ = false;
    FreeDestroyed();
    if (pendingScene_) {
        int index = *pendingScene_;
        // Reset before loading, so a LoadScene made by the builder or an Awake is kept for the
        // next Tick.
        pendingScene_.reset();
        PerformSceneLoad(index);
        frameChanged_ = true;
    }
}

void World::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    // Destroys the previous device, so references taken from audio() end here. The new one must
    // not be null, as audio() dereferences it.
    audio_ = std::move(device);
}

void World::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    // Replaces the in-memory store set by the constructor; its values are not carried over, and
    // null is not allowed.
    prefs_ = std::move(store);
}

}  // namespace engine
