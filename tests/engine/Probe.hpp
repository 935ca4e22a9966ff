#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"

namespace enginetest {

// A component that writes every hook it receives as "tag.Hook" into a list shared by the probes
// of one test, and runs optional extra behaviour from its hooks.
class Probe : public engine::Cloneable<Probe> {
public:
    Probe(std::vector<std::string>* calls, std::string tag, int order = 0)
        : calls_(calls), tag_(std::move(tag)), order_(order) {}

    int ExecutionOrder() const override { return order_; }
    const std::string& tag() const { return tag_; }

    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void OnEnable() override { Record("OnEnable", nullptr); }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* hook, const std::function<void(Probe&)>& then) {
        calls_->push_back(tag_ + "." + hook);
        if (then) {
            then(*this);
        }
    }

    std::vector<std::string>* calls_;
    std::string tag_;
    int order_;
};

}  // namespace enginetest
