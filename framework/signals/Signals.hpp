#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/signals/SignalBase.hpp"

namespace Zolvan {

// The registry of signal instances: one per signal class, made on first request, all dropped
// with their listeners by Clear (at every scene reload).
class Signals {
public:
    Signals() = delete;

    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<SignalBase, T>, "a signal derives from Signal<...>");
        std::unique_ptr<SignalBase>& instance = instances[std::type_index(typeid(T))];
        if (!instance) {
            instance = std::make_unique<T>();
        }
        return static_cast<T&>(*instance);
    }

    // Safe from inside a dispatch: a signal still dispatching is destroyed when it finishes.
    static void Clear();

private:
    friend class SignalBase;
    static void Release(SignalBase* signal);

    static std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> instances;
    // Dropped signals whose dispatch is still running.
    static std::vector<std::unique_ptr<SignalBase>> retired;
};

}  // namespace Zolvan
