#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added, like a button's click event.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A listener may add listeners (or reload the scene): call a snapshot.
        auto listeners = listeners_;
        for (const auto& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
