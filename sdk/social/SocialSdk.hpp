#pragma once
#include <functional>

namespace sdk {

// The social / app-events SDK as the game starts it. Its callbacks run on the main thread.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onInitialized` runs once it has tried (ask IsInitialized whether it
    // worked); `onHideGame` runs whenever the SDK's own interface covers the game (false) or
    // uncovers it again (true).
    virtual void Init(std::function<void()> onInitialized,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    // Reports that the app was started or brought back; only an initialised SDK takes it.
    virtual void ActivateApp() = 0;
};

}  // namespace sdk
