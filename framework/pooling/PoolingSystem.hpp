#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/pooling/IPoolData.hpp"

namespace Zolvan::Pooling {

// Every object pool of the run, keyed by template name. A copy is named exactly like its
// template, so callers take with the template and return with the copy. Copies are held by weak
// handle: one destroyed with its scene reads empty and is dropped, never used.
//
// Taking from a template without a pool, returning an object that is not in use and asking for a
// component class the pool does not cache are programming errors: each writes one error line
// and hands out nothing.
class PoolingSystem {
public:
    struct ObjectData {
        engine::Weak<engine::GameObject> gameObject;
        // The copy's counterparts of the cached components, keyed by their own class.
        std::unordered_map<std::type_index, engine::Weak<engine::Component>> components;
        // Which hand-out of the copy this is, so that a late timed return of an earlier
        // hand-out cannot take the object back from its current user.
        uint64_t take = 0;
    };

    PoolingSystem() = delete;

    // `capacity` > 0 replaces the default capacity; then every pool of `datas` is made.
    static void Init(const std::vector<const IPoolData*>& datas, int32_t capacity);
    // Registers and fills the pool unless one of that name exists (a survivor of the last
    // reload, or an earlier template of the same name).
    static void InitPool(const IPoolData* data);

    static engine::GameObject* GetObject(const engine::GameObject* template_);
    // Takes one copy and hands out its cached components of exactly these classes; on failure
    // nothing is taken and every out-argument is null.
    template <class T1>
    static void GetComponent(const engine::GameObject* template_, T1*& out1) {
        TakeComponents(template_, out1);
    }
    template <class T1, class T2>
    static void GetComponent(const engine::GameObject* template_, T1*& out1, T2*& out2) {
        TakeComponents(template_, out1, out2);
    }
    template <class T1, class T2, class T3>
    static void GetComponent(const engine::GameObject* template_, T1*& out1, T2*& out2, T3*& out3) {
        TakeComponents(template_, out1, out2, out3);
    }

    // Returns the copy to its pool now.
    static void Pool(engine::GameObject* object);
    // Returns the copy `time` seconds from now, unless it came back sooner.
    static void Pool(engine::GameObject* object, float time);

    // Called right after a scene reload was requested: surviving pools take back every copy in
    // use; the other pools are forgotten and their copies go with the old scene.
    static void Clear();

    // For diagnostics and tests.
    static bool HasPool(const std::string& name);
    static int IdleCount(const std::string& name);
    static int InUseCount(const std::string& name);

private:
    struct Registration {
        const IPoolData* data = nullptr;
        // Reads empty once the template is gone (with the world that made it): the pool, and
        // the asset behind `data`, are then stale and must not be touched.
        engine::Weak<engine::GameObject> template_;
    };

    static void CreatePool(const IPoolData* data);
    static void ExtendPool(const engine::GameObject* template_);
    static ObjectData* GetData(const engine::GameObject* template_);
    static void CheckQueue(const engine::GameObject* template_);

    // The live registration of `name`; a stale one is forgotten on the way.
    static const IPoolData* Registered(const std::string& name);
    // As Registered, writing the error line when the template has no pool.
    static const IPoolData* FindData(const engine::GameObject* template_);
    static ObjectData* FindBusy(const engine::GameObject* object);
    static void Forget(const std::string& name);
    static void ForgetStalePools();
    static bool Caches(const IPoolData& data, std::type_index type);
    static engine::Task ReturnLater(engine::Weak<engine::GameObject> object, uint64_t take,
                                    float time);

    template <class T>
    static T* Cached(const ObjectData& objectData) {
        auto it = objectData.components.find(std::type_index(typeid(T)));
        return it == objectData.components.end() ? nullptr : static_cast<T*>(it->second.Get());
    }

    template <class... T>
    static void TakeComponents(const engine::GameObject* template_, T*&... outs) {
        ((outs = nullptr), ...);
        const IPoolData* data = FindData(template_);
        if (!data) {
            return;
        }
        for (const std::type_info* type : {&typeid(T)...}) {
            if (!Caches(*data, std::type_index(*type))) {
                engine::Log::Error("The pool \"" + template_->name() +
                                   "\" caches no component of class " + type->name());
                return;
            }
        }
        if (const ObjectData* taken = GetData(template_)) {
            ((outs = Cached<T>(*taken)), ...);
        }
    }

    static int32_t baseCapacity;
    static uint64_t takes;
    static std::unordered_map<std::string, Registration> dataDictionary;
    static std::unordered_map<std::string, std::deque<ObjectData>> poolDictionary;
    static std::unordered_map<std::string, std::unordered_map<int, ObjectData>> busyDictionary;
};

}  // namespace Zolvan::Pooling
