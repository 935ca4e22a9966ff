/*
 * Keeps a small table of named values that animation clips poll, with bools held as 0 or 1 in the
 * same float field as real floats. Declaring goes through Add, while the typed setters and getters
 * go through Find, which matches name and type together. A failed lookup logs a warning, then a
 * write is dropped and a read gives false or zero. Rebind returns the values to their defaults and
 * then tells the listeners.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Animator::Animator(const Animator& other) : Cloneable(other), parameters_(other.parameters_) {}

void Animator::AddBool(std::string name, bool defaultValue) {
    Add(std::move(name), Type::Bool, defaultValue ? 1.0f : 0.0f);
}

void Animator::AddFloat(std::string name, float defaultValue) {
    Add(std::move(name), Type::Float, defaultValue);
}

void Animator::Add(std::string name, Type type, float defaultValue) {
    // Declaring a name again replaces its whole entry, type and current value included, so names
    // stay unique in the list.
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const Parameter& p) { return p.name == name; });
    if (it != parameters_.end()) {
        *it = {std::move(name), type, defaultValue, defaultValue};
    } else {
        parameters_.push_back({std::move(name), type, defaultValue, defaultValue});
    }
}

bool Animator::HasParameter(std::string_view name) const {
    // Matches on the name alone and logs nothing, so probing for a missing parameter stays quiet.
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

const Animator::Parameter* Animator::Find(std::string_view name, Type type) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name && parameter.type == type) {
            return &parameter;
        }
    }
    // A misspelt parameter would otherwise leave an animation silently never playing.
    Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                 " has no " + (type == Type::Bool ? "bool" : "float") + " parameter \"" +
                 std::string(name) + "\"");
    return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, Type type) {
    // The const overload does the search and the logging; casting const away is sound because this
    // object is not const here.
    return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Find(name, Type::Bool)) {
        parameter->value = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Find(name, Type::Bool);
    return parameter && parameter->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = Find(name, Type::Float)) {
        parameter->value = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name, Type::Float);
    return parameter ? parameter->value : 0.0f;
}

void Animator::Rebind() {
    for (Parameter& parameter : parameters_) {
        parameter.value = parameter.defaultValue;
    }
    // Listeners run after the values are reset, so one that reads a parameter sees its default.
    onRebind.Invoke();
}

}  // namespace engine
