#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

// An animation controller: named bool and float parameters that the object's procedural clips
// read each frame. Parameters are declared with their defaults when the template is built.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    // A copy keeps the parameters and their values; the rebind listeners belong to the
    // original's clips, so the copy starts without any.
    Animator(const Animator& other);

    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0.0f);
    bool HasParameter(std::string_view name) const;

    // Setting or reading a parameter that was never declared logs a warning and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Every parameter back to its default, and the clips back to the default pose.
    void Rebind();
    // The clips listen here to put their objects back in the default pose.
    Event<> onRebind;

private:
    enum class Type { Bool, Float };
    struct Parameter {
        std::string name;
        Type type;
        float value;
        float defaultValue;
    };

    void Add(std::string name, Type type, float defaultValue);
    Parameter* Find(std::string_view name, Type type);
    const Parameter* Find(std::string_view name, Type type) const;

    std::vector<Parameter> parameters_;
};

}  // namespace engine
