#pragma once
#include <memory>
#include <utility>

namespace sdk {

// The one static access point of an outside SDK: the game asks Instance() and never knows which
// implementation the app (or a test) installed. With nothing installed it gets a `Default`, so
// calls made before start-up, or in a tool that never installs anything, still go somewhere safe.
template <class Service, class Default>
class ServiceLocator {
public:
    static Service& Instance() {
        if (auto& service = Installed()) {
            return *service;
        }
        static Default fallback;
        return fallback;
    }
    static void Install(std::shared_ptr<Service> service) { Installed() = std::move(service); }
    // Releases the installed service, which flushes or stops as its destructor says.
    static void Uninstall() { Installed().reset(); }

    // Installs a service for its own lifetime and then puts back whatever was installed before,
    // so one test cannot leak its stand-in into the next.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<Service> service) : previous_(std::move(Installed())) {
            Install(std::move(service));
        }
        ~Scope() { Installed() = std::move(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<Service> previous_;
    };

private:
    static std::shared_ptr<Service>& Installed() {
        static std::shared_ptr<Service> installed;
        return installed;
    }
};

}  // namespace sdk
