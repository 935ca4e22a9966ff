/*
 * Defines the scene node, which holds its Transform by value and owns its components through
 * unique pointers. AddComponent builds a component and passes it to Attach, which stores it and
 * tells the world. The lookups test components by dynamic_cast in the order they were added, then
 * recurse through the transform's children.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// A named node of the scene: an active flag, a transform and the components it owns.
class GameObject final : public Object {
public:
    // Creates an object in the current world, under `parent` or at the top level.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates a template: kept outside the scene, never active, copied with Instantiate.
    static GameObject* CreateTemplate(std::string name);

    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isTemplate() const { return isTemplate_; }
    bool survivesSceneLoad() const { return dontDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before ownership moves to Attach. It stays valid when components_ grows, since the
        // vector moves only the unique pointers.
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        // T may be a base class of the component; the earliest added match wins. Destroyed
        // components can still be in the list and are skipped.
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }

    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, as its descendants are
        // inactive in the hierarchy too. Searching a template needs includeInactive, because a
        // template never counts as active.
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    // Appends to `out` without clearing it, so results of several searches can be gathered in one
    // vector. Parents come before their children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        for (Transform* child : transform_.children()) {
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
        }
    }

    // May include components already marked destroyed, which the lookups above leave out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateRunningState();

    // Declared before components_, so it is destroyed after them.
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    // The object's own flag only; an inactive ancestor still makes activeInHierarchy false.
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool dontDestroy_ = false;
};

}  // namespace engine
