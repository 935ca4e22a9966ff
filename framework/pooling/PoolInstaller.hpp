#pragma once
#include "engine/core/Component.hpp"
#include "framework/pooling/PoolingConfig.hpp"

namespace Zolvan::Pooling {

// Makes the configured pools; Bootstrap calls Init first of all at every start-up.
class PoolInstaller : public engine::Component {
public:
    void Init();

    // Authored with the scene.
    bool usePooling = true;
    PoolingConfig* config = nullptr;
};

}  // namespace Zolvan::Pooling
