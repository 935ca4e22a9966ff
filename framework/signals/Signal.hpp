#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "framework/signals/SignalBase.hpp"

namespace Zolvan {

// A typed event. Listeners run in ascending order value; among equal values the one added last
// runs first. Dispatch runs them all at once on the calling thread. A listener may dispatch
// other signals, add listeners (they join once every running dispatch of this signal is over)
// or clear the registry (the rest of this dispatch is then skipped: its listeners are gone).
template <class... Args>
class Signal : public SignalBase {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener, int order = 0) {
        Entry entry{order, std::move(listener)};
        if (dispatching()) {
            // The list being walked must not move under the running dispatch.
            pending_.push_back(std::move(entry));
        } else {
            Insert(std::move(entry));
        }
    }

    void Dispatch(Args... args) {
        BeginDispatch();
        for (size_t i = 0; i < listeners_.size() && !dropped(); ++i) {
            listeners_[i].listener(args...);
        }
        if (!EndDispatch()) {
            return;
        }
        if (!dispatching() && !pending_.empty()) {
            for (Entry& entry : pending_) {
                Insert(std::move(entry));
            }
            pending_.clear();
        }
    }

private:
    struct Entry {
        int order = 0;
        Listener listener;
    };

    void Insert(Entry entry) {
        // Before every listener of the same order: the newest of equal order runs first.
        auto at = std::lower_bound(listeners_.begin(), listeners_.end(), entry.order,
                                   [](const Entry& e, int order) { return e.order < order; });
        listeners_.insert(at, std::move(entry));
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> pending_;
};

}  // namespace Zolvan
