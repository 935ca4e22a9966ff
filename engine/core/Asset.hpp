#pragma once
#include <string>

#include "engine/core/Object.hpp"

namespace engine {

// Base of configuration assets: named data loaded from assets/ that lives for the whole run and
// is shared by reference (levels, skins, pools, sounds, timings); it must not outlive the world
// it was created in. Being an Object gives it a
// name, run-time type information for injection by type, and weak handles.
class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
