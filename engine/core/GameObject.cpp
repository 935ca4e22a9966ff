/*
 * Creates game objects in the current world and reports changes of their active flag and
 * components to it. Both creation methods hand ownership to World::AddObject and return a plain
 * pointer. Templates make no such reports, which keeps them dormant.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A child created under a template becomes a template itself.
    bool isTemplate = parent && parent->gameObject()->isTemplate();
    auto* object = World::Current().AddObject(
        std::unique_ptr<GameObject>(new GameObject(std::move(name))), isTemplate);
    // Passing false keeps the new object's local values, so it is placed relative to the parent.
    if (parent) {
        object->transform()->SetParent(parent, false);
    }
    return object;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return World::Current().AddObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))),
                                      true);
}

bool GameObject::activeInHierarchy() const {
    if (IsDestroyed()) {
        return false;
    }
    // An object put under a template is as dormant as the template.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_ || t->gameObject()->isTemplate_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // The flag changes before the world is told, so activeInHierarchy already gives the new answer
    // there.
    activeSelf_ = active;
    if (!isTemplate_ && !IsDestroyed()) {
        World::Current().OnActiveChanged(this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set first because the world receives the component right below and may ask for
    // its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!isTemplate_) {
        World::Current().OnComponentAdded(raw);
    }
}

}  // namespace engine
