/*
 * Keeps a set of named states, the changes allowed between them and the current one. AddState
 * fills both maps, SetState chooses the first state, and ChangeState moves on from there by name.
 * The machine owns the states, and state_ points into its map, so the current entry must not be
 * removed. It calls nothing on the states themselves; Bootstrap deactivates and activates them
 * around a change.
 */
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/ConfigurationError.hpp"

namespace Zolvan {

// A machine of named states with, per state, the names of the states it may change to.
template <class T>
class FSMProcessor {
public:
    FSMProcessor() = default;
    // A copy would share alive_ and point into the other machine's states. With copying deleted
    // there is no implicit move either, so the address held by a delayed change stays right.
    FSMProcessor(const FSMProcessor&) = delete;
    FSMProcessor& operator=(const FSMProcessor&) = delete;

    T* State() const { return state_; }
    const std::string& CurrentStateName() const { return currentStateName_; }
    const std::map<std::string, std::unique_ptr<T>>& States() const { return states; }

    // False (after a configuration error) when a state of that name exists already.
    bool AddState(const std::string& name, std::unique_ptr<T> state,
                  const std::vector<std::string>& allowedTransitions) {
        if (states.count(name) != 0) {
            ConfigurationError("the state " + name + " is registered twice");
            return false;
        }
        states.emplace(name, std::move(state));
        return AddTransition(name, allowedTransitions);
    }

    bool AddTransition(const std::string& name, const std::vector<std::string>& allowed) {
        // emplace leaves an existing entry alone, so after a repeated registration the first list
        // still applies.
        if (!allowedTransition.emplace(name, allowed).second) {
            ConfigurationError("the transitions of " + name + " are registered twice");
            return false;
        }
        return true;
    }

    // Sets the first state; does nothing once a state is current.
    bool SetState(const std::string& name) {
        if (state_) {
            return true;
        }
        auto it = states.find(name);
        if (it == states.end()) {
            ConfigurationError("the first state " + name + " is not registered");
            return false;
        }
        currentStateName_ = name;
        state_ = it->second.get();
        return true;
    }

    void ChangeState(const std::string& name) {
        auto allowed = allowedTransition.find(currentStateName_);
        // A state without an entry may change to any name, but one with an empty list may change
        // to none. A state may re-enter itself only if it lists its own name.
        if (allowed != allowedTransition.end() &&
            std::find(allowed->second.begin(), allowed->second.end(), name) ==
                allowed->second.end()) {
            engine::Log::Error("Not allowed transition from " + currentStateName_ + " to " + name +
                               "!");
            return;
        }
        engine::Log::Info("State changed to " + name + "!");
        auto it = states.find(name);
        // The lookup comes before both assignments, so a missing state leaves the pointer and the
        // name as they were, still matching.
        if (it == states.end()) {
            ConfigurationError("the state " + name + " is allowed but not registered");
            return;
        }
        state_ = it->second.get();
        currentStateName_ = name;
    }

    // Changes state after `delay` seconds of game time; dropped if the machine is gone by then.
    void ChangeState(const std::string& name, float delay) {
        engine::StartAppTask(DelayedChange(alive_, this, name, delay));
    }

    std::map<std::string, std::unique_ptr<T>> states;
    std::map<std::string, std::vector<std::string>> allowedTransition;

private:
    // The name is taken by value because the coroutine outlives the call; a reference could dangle
    // after the delay.
    static engine::Task DelayedChange(std::weak_ptr<bool> alive, FSMProcessor* self,
                                      std::string name, float delay) {
        co_await engine::Delay{delay};
        // The machine holds the only strong reference, so expiry means it was destroyed and self
        // must not be touched. The transition is checked against the state current now, not the
        // one at scheduling.
        if (!alive.expired()) {
            self->ChangeState(name);
        }
    }

    T* state_ = nullptr;
    std::string currentStateName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Zolvan
