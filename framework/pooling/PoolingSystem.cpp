/*
 * Moves copies of templates between two maps keyed by template name: a queue of idle copies and a
 * table of those in use, indexed by instance id. Init registers the pools and fills their queues;
 * GetData moves an entry from queue to table and Pool moves it back, so the cached component
 * handles travel with the copy. A timed return is a task that compares hand-out numbers before
 * acting. Pools dropped by Clear come back only through another InitPool.
 */
#include "framework/pooling/PoolingSystem.hpp"

#include <utility>

#include "engine/core/World.hpp"

namespace Zolvan::Pooling {

using engine::GameObject;

int32_t PoolingSystem::baseCapacity = 16;
uint64_t PoolingSystem::takes = 0;
std::unordered_map<std::string, PoolingSystem::Registration> PoolingSystem::dataDictionary;
std::unordered_map<std::string, std::deque<PoolingSystem::ObjectData>>
    PoolingSystem::poolDictionary;
std::unordered_map<std::string, std::unordered_map<int, PoolingSystem::ObjectData>>
    PoolingSystem::busyDictionary;

void PoolingSystem::Init(const std::vector<const IPoolData*>& datas, int32_t capacity) {
    // With 0 or less, the default set by an earlier call stays in force.
    if (capacity > 0) {
        baseCapacity = capacity;
    }
    for (const IPoolData* data : datas) {
        InitPool(data);
    }
}

void PoolingSystem::InitPool(const IPoolData* data) {
    if (!data || !data->Template()) {
        engine::Log::Error("A pool without a template cannot be made");
        return;
    }
    const std::string& name = data->Template()->name();
    // Registered also forgets a pool whose old template is gone, so a new template of that name
    // gets a fresh pool here.
    if (Registered(name)) {
        return;
    }
    // Must come before CreatePool: ExtendPool reads the registration with at(), which throws if it
    // is missing.
    dataDictionary[name] = {data, data->Template()};
    CreatePool(data);
}

void PoolingSystem::CreatePool(const IPoolData* data) {
    const GameObject* template_ = data->Template();
    if (poolDictionary.contains(template_->name())) {
        return;
    }
    std::vector<std::type_index> cached;
    for (const engine::Component* component : data->Components()) {
        if (!component) {
            continue;
        }
        // This is the component's actual class, not engine::Component, and it is the key under
        // which the handle is stored.
        std::type_index type(typeid(*component));
        for (std::type_index seen : cached) {
            if (seen == type) {
                engine::Log::Error("The pool \"" + template_->name() +
                                   "\" caches two components of class " + type.name() +
                                   ": the first one is used");
            }
        }
        cached.push_back(type);
    }
    // With a default of 16, a pool whose Capacity() is 0 starts with 16 copies and one set to 5
    // starts with 5.
    const int32_t count = data->Capacity() > 0 ? data->Capacity() : baseCapacity;
    poolDictionary.emplace(template_->name(), std::deque<ObjectData>{});
    for (int32_t i = 0; i < count; ++i) {
        ExtendPool(template_);
    }
}

void PoolingSystem::ExtendPool(const GameObject* template_) {
    const IPoolData* data = dataDictionary.at(template_->name()).data;
    engine::World& world = engine::World::Current();
    GameObject* copy = world.Instantiate(template_);
    // Returning looks the pool up by the copy's own name, so a copy renamed while in use could no
    // longer find it.
    copy->SetName(template_->name());
    copy->SetActive(false);
    if (data->DontDestroy()) {
        world.DontDestroyOnLoad(copy);
    }
    ObjectData objectData;
    objectData.gameObject = copy;
    for (const engine::Component* cached : data->Components()) {
        if (!cached) {
            continue;
        }
        std::type_index type(typeid(*cached));
        // The first live component of the class wins. A class with no counterpart on the copy gets
        // no entry, and Cached then yields null for it.
        for (const auto& component : copy->components()) {
            const engine::Component& candidate = *component;
            if (!candidate.IsDestroyed() && std::type_index(typeid(candidate)) == type) {
                objectData.components.emplace(type, component.get());
                break;
            }
        }
    }
    poolDictionary[template_->name()].push_back(std::move(objectData));
}

// Makes capacity a starting size, not a limit: if all 16 copies of a pool are out, the next take
// creates a 17th.
void PoolingSystem::CheckQueue(const GameObject* template_) {
    if (poolDictionary[template_->name()].empty()) {
        ExtendPool(template_);
    }
}

// The result points into the busy table and holds only until that entry is returned or erased.
PoolingSystem::ObjectData* PoolingSystem::GetData(const GameObject* template_) {
    const IPoolData* data = FindData(template_);
    if (!data) {
        return nullptr;
    }
    // Copied, so the lookups after the hooks below do not depend on the template.
    const std::string name = template_->name();
    // A copy destroyed behind the pool's back (say with a parent from the scene) is dropped.
    std::deque<ObjectData>& idle = poolDictionary[name];
    // Only the front is checked; an empty handle further back is dropped when it reaches the
    // front.
    while (!idle.empty() && !idle.front().gameObject) {
        idle.pop_front();
    }
    CheckQueue(template_);
    // Found again: a new copy's creation hooks may have reached the pools.
    auto queue = poolDictionary.find(name);
    if (queue == poolDictionary.end() || queue->second.empty()) {
        return nullptr;
    }
    ObjectData objectData = std::move(queue->second.front());
    queue->second.pop_front();
    GameObject* copy = objectData.gameObject.Get();
    if (!copy) {
        return nullptr;
    }
    // One counter serves all pools, so a later hand-out of the same copy has a different number.
    objectData.take = ++takes;
    const int id = copy->GetInstanceID();
    busyDictionary[name].insert_or_assign(id, std::move(objectData));
    // The entry must already be in the busy table, because the timed Pool reads the hand-out
    // number from there.
    if (data->PoolTime() > 0) {
        Pool(copy, data->PoolTime());
    }
    copy->SetActive(true);
    // The copy's own hooks ran on activation and may have returned it or cleared the pools.
    auto busy = busyDictionary.find(name);
    if (busy == busyDictionary.end()) {
        return nullptr;
    }
    auto entry = busy->second.find(id);
    return entry == busy->second.end() ? nullptr : &entry->second;
}

GameObject* PoolingSystem::GetObject(const GameObject* template_) {
    const ObjectData* data = GetData(template_);
    return data ? data->gameObject.Get() : nullptr;
}

void PoolingSystem::Pool(GameObject* object) {
    ObjectData* inUse = FindBusy(object);
    if (!inUse) {
        return;
    }
    const std::string name = object->name();
    // inUse points into the busy table, so the entry is moved out before the erase destroys it.
    ObjectData objectData = std::move(*inUse);
    busyDictionary[name].erase(object->GetInstanceID());
    poolDictionary[name].push_back(std::move(objectData));
    // Deactivated only after the maps are updated: a hook that returns the copy again finds it not
    // in use, and it is not queued twice.
    object->SetActive(false);
    const IPoolData* data = Registered(name);
    if (data && data->DontDestroy()) {
        // A surviving copy left under a scene object would be destroyed together with that parent.
        object->transform()->SetParent(nullptr);
    }
}

void PoolingSystem::Pool(GameObject* object, float time) {
    if (const ObjectData* inUse = FindBusy(object)) {
        engine::StartAppTask(ReturnLater(object, inUse->take, time));
    }
}

engine::Task PoolingSystem::ReturnLater(engine::Weak<GameObject> object, uint64_t take,
                                        float time) {
    // The parameters are held by value, so they outlive the caller during the wait. The weak
    // handle lets the copy be destroyed meanwhile.
    co_await engine::Delay{time};
    // Nothing to do when the copy went with its scene, came back sooner (Clear at a reload
    // does that) or is out again for another use.
    GameObject* copy = object.Get();
    if (!copy) {
        co_return;
    }
    auto busy = busyDictionary.find(copy->name());
    if (busy == busyDictionary.end()) {
        co_return;
    }
    auto entry = busy->second.find(copy->GetInstanceID());
    // If hand-out 7 came back early and the copy is out again as 9, the task holding 7 leaves it
    // alone.
    if (entry != busy->second.end() && entry->second.take == take) {
        Pool(copy);
    }
}

void PoolingSystem::Clear() {
    // Must run first: the steps below call through each registration's data, which is usable only
    // while its template lives.
    ForgetStalePools();
    // Returning edits the busy maps, so take the copies first.
    std::vector<engine::Weak<GameObject>> inUse;
    for (const auto& [name, busy] : busyDictionary) {
        auto registration = dataDictionary.find(name);
        if (registration == dataDictionary.end() || !registration->second.data->DontDestroy()) {
            continue;
        }
        for (const auto& [id, objectData] : busy) {
            inUse.push_back(objectData.gameObject);
        }
    }
    for (const engine::Weak<GameObject>& copy : inUse) {
        // Returning one copy runs SetActive and may destroy another, so each handle is checked at
        // its turn.
        if (copy) {
            Pool(copy.Get());
        }
    }
    // The idle queues go before the registrations, since this test reads the registrations to
    // decide which queues survive.
    std::erase_if(poolDictionary, [](const auto& entry) {
        auto registration = dataDictionary.find(entry.first);
        return registration == dataDictionary.end() || !registration->second.data->DontDestroy();
    });
    std::erase_if(dataDictionary,
                  [](const auto& entry) { return !entry.second.data->DontDestroy(); });
    // Drops the entries of the forgotten pools; their pending timed returns then find nothing to
    // do.
    busyDictionary.clear();
}

bool PoolingSystem::HasPool(const std::string& name) {
    return Registered(name) != nullptr;
}

int PoolingSystem::IdleCount(const std::string& name) {
    if (!Registered(name)) {
        return 0;
    }
    auto it = poolDictionary.find(name);
    return it == poolDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

// A copy destroyed while in use still counts, as its entry stays until the table is cleared or the
// pool forgotten.
int PoolingSystem::InUseCount(const std::string& name) {
    if (!Registered(name)) {
        return 0;
    }
    auto it = busyDictionary.find(name);
    return it == busyDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

const IPoolData* PoolingSystem::Registered(const std::string& name) {
    auto it = dataDictionary.find(name);
    if (it == dataDictionary.end()) {
        return nullptr;
    }
    if (!it->second.template_) {
        Forget(name);
        return nullptr;
    }
    return it->second.data;
}

const IPoolData* PoolingSystem::FindData(const GameObject* template_) {
    if (!template_) {
        engine::Log::Error("No pool for a null template");
        return nullptr;
    }
    const IPoolData* data = Registered(template_->name());
    if (!data) {
        engine::Log::Error("No pool for \"" + template_->name() +
                           "\": it is not in the pooling config, or pooling is off");
    }
    return data;
}

// An object without a pool and a copy that is already idle both end at the same error line.
PoolingSystem::ObjectData* PoolingSystem::FindBusy(const GameObject* object) {
    if (!object) {
        engine::Log::Error("Cannot return a null object to a pool");
        return nullptr;
    }
    if (Registered(object->name())) {
        auto busy = busyDictionary.find(object->name());
        if (busy != busyDictionary.end()) {
            auto entry = busy->second.find(object->GetInstanceID());
            if (entry != busy->second.end()) {
                return &entry->second;
            }
        }
    }
    engine::Log::Error("Cannot return \"" + object->name() + "\" to its pool: it is not in use");
    return nullptr;
}

// Compares exact classes: a cached subclass does not satisfy a request for its base.
bool PoolingSystem::Caches(const IPoolData& data, std::type_index type) {
    for (const engine::Component* component : data.Components()) {
        if (component && std::type_index(typeid(*component)) == type) {
            return true;
        }
    }
    return false;
}

// The name must not refer to a key inside these maps, or the first erase would leave it dangling
// for the next.
void PoolingSystem::Forget(const std::string& name) {
    dataDictionary.erase(name);
    poolDictionary.erase(name);
    busyDictionary.erase(name);
}

void PoolingSystem::ForgetStalePools() {
    // Forget erases from the map being walked, so the names are copied out first.
    std::vector<std::string> stale;
    for (const auto& [name, registration] : dataDictionary) {
        if (!registration.template_) {
            stale.push_back(name);
        }
    }
    for (const std::string& name : stale) {
        Forget(name);
    }
}

}  // namespace Zolvan::Pooling
