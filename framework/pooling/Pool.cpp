/*
 * Builds a pool asset from its settings and replaces its component list whole, either with a given
 * list or by reading the template.
 */
#include "framework/pooling/Pool.hpp"

#include <utility>

namespace Zolvan::Pooling {

Pool::Pool(std::string name, engine::GameObject* template_, int32_t capacity, float poolTime,
           bool dontDestroy)
    : engine::Asset(std::move(name)),
      capacity(capacity),
      poolTime(poolTime),
      dontDestroy(dontDestroy),
      template_(template_) {}

void Pool::SetCachedComponents(std::vector<engine::Component*> components) {
    cachedComponents = std::move(components);
}

void Pool::GetComponents() {
    cachedComponents.clear();
    if (!template_) {
        return;
    }
    // The list keeps plain pointers that do not keep the template's components alive.
    for (const auto& component : template_->components()) {
        if (!component->IsDestroyed()) {
            cachedComponents.push_back(component.get());
        }
    }
}

}  // namespace Zolvan::Pooling
