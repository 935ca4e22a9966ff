#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Zolvan::Pooling {

// What a pool is made of and how it behaves; the template's name is the pool's key.
class IPoolData {
public:
    virtual ~IPoolData() = default;

    // Copies made when the pool is created; 0 or less means the default capacity.
    virtual int32_t Capacity() const = 0;
    // Seconds after which a taken object comes back on its own; 0 or less: never.
    virtual float PoolTime() const = 0;
    // The pool and its copies survive scene reloads.
    virtual bool DontDestroy() const = 0;
    virtual engine::GameObject* Template() const = 0;
    // Components of the template whose counterparts are looked up once on every copy.
    virtual const std::vector<engine::Component*>& Components() const = 0;
};

}  // namespace Zolvan::Pooling
