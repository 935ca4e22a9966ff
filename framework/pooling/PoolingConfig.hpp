#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.hpp"
#include "framework/pooling/Pool.hpp"

namespace Zolvan::Pooling {

// Every pool the game makes at start-up, and the capacity of those that set none.
class PoolingConfig : public engine::Asset {
public:
    using engine::Asset::Asset;

    int32_t Capacity() const { return defaultCapacity; }
    const std::vector<Pool*>& Pools() const { return pools; }

    int32_t defaultCapacity = 16;
    std::vector<Pool*> pools;
};

}  // namespace Zolvan::Pooling
