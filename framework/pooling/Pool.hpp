#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "framework/pooling/IPoolData.hpp"

namespace Zolvan::Pooling {

// One authored pool: its template, how many copies to make up front, and how its copies return.
class Pool : public engine::Asset, public IPoolData {
public:
    Pool() = default;
    Pool(std::string name, engine::GameObject* template_, int32_t capacity = 0,
         float poolTime = 0.0f, bool dontDestroy = false);

    int32_t Capacity() const override { return capacity; }
    float PoolTime() const override { return poolTime; }
    bool DontDestroy() const override { return dontDestroy; }
    engine::GameObject* Template() const override { return template_; }
    const std::vector<engine::Component*>& Components() const override { return cachedComponents; }

    void SetCachedComponents(std::vector<engine::Component*> components);
    // Authoring action: caches every component of the template.
    void GetComponents();

private:
    int32_t capacity = 0;
    float poolTime = 0.0f;
    bool dontDestroy = false;
    engine::GameObject* template_ = nullptr;
    std::vector<engine::Component*> cachedComponents;
};

}  // namespace Zolvan::Pooling
