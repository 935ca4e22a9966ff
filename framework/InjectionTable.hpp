#pragma once
#include <functional>
#include <vector>

#include "framework/Injectable.hpp"

namespace Zolvan {

// The injectable fields of one system, registered by the system itself (C++ has no reflection).
// Offer() walks every field for every object in order and stores each object that the field's
// declared type can hold, so when several objects fit one field the last fitting one stays.
class InjectionTable {
public:
    template <class T>
    void Field(T*& field) {
        fields_.push_back([&field](Injectable* object) {
            if (auto* fitting = dynamic_cast<T*>(object)) {
                field = fitting;
            }
        });
    }

    void Offer(const std::vector<Injectable*>& objects) const {
        for (const auto& field : fields_) {
            for (Injectable* object : objects) {
                if (object) {
                    field(object);
                }
            }
        }
    }

private:
    std::vector<std::function<void(Injectable*)>> fields_;
};

}  // namespace Zolvan
