/*
 * Turns the authored config into live pools, unless pooling is switched off or no config is set.
 */
#include "framework/pooling/PoolInstaller.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "framework/pooling/PoolingSystem.hpp"

namespace Zolvan::Pooling {

void PoolInstaller::Init() {
    if (!usePooling) {
        return;
    }
    if (!config) {
        engine::Log::Error("The PoolInstaller on \"" + gameObject()->name() +
                           "\" has no pooling config: no pools are made");
        return;
    }
    // PoolingSystem::Init expects pointers to the const interface, so the Pool pointers are
    // converted into a new vector.
    const std::vector<const IPoolData*> datas(config->Pools().begin(), config->Pools().end());
    PoolingSystem::Init(datas, config->Capacity());
}

}  // namespace Zolvan::Pooling
