#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Services of the platform the game runs on: opening a URL, sharing a text, quitting, the
// back-button setting, network reachability, announcements for a screen reader. The platform
// layer installs the handlers; by default URLs are only recorded (tests, headless runs).
class Application {
public:
    void OpenURL(const std::string& url);
    void SetUrlHandler(std::function<void(const std::string&)> handler) {
        urlHandler_ = std::move(handler);
    }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Says `text` to a player who cannot see the screen: the page hands it to its live region for
    // the screen reader; elsewhere the latest are only kept. Each is numbered from 1 in the order
    // said, so a reader of the kept ones knows which it has not seen yet.
    struct Announcement {
        uint64_t number = 0;
        std::string text;
    };
    static constexpr size_t kKeptAnnouncements = 32;
    void Announce(std::string text);
    void SetAnnouncementHandler(std::function<void(const std::string&)> handler) {
        announcementHandler_ = std::move(handler);
    }
    // The latest announcements, oldest first (at most kKeptAnnouncements).
    const std::deque<Announcement>& announcements() const { return announcements_; }

    // Hands a short text to the player to pass on: the platform puts it on the clipboard (or its
    // share sheet); by default it is only recorded (tests, headless runs).
    void Share(const std::string& text);
    void SetShareHandler(std::function<void(const std::string&)> handler) {
        shareHandler_ = std::move(handler);
    }
    const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }

    void Quit() { quitRequested_ = true; }
    // Ends the run with a failure status (a configuration error stopped the start-up).
    void Fail(int exitCode = 1) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    bool failed() const { return exitCode_ != 0; }
    int exitCode() const { return exitCode_; }

    // When set, the device back button (Escape on desktop) leaves the app once nothing is left
    // on top for it to close; the game decides, the platform only reports the press.
    void SetBackButtonLeavesApp(bool leaves) { backButtonLeavesApp_ = leaves; }
    bool backButtonLeavesApp() const { return backButtonLeavesApp_; }
    // False where the app cannot leave itself (a web page): back then never quits.
    void SetCanLeave(bool can) { canLeave_ = can; }
    bool canLeave() const { return canLeave_; }

    // True when any network is reachable (carrier data or a local network).
    bool internetReachable() const { return reachability_ ? reachability_() : false; }
    void SetReachability(std::function<bool()> probe) { reachability_ = std::move(probe); }

    // True when the player asked the platform for less motion (a browser's
    // prefers-reduced-motion); asked afresh each time, since it may change while the game runs.
    bool prefersReducedMotion() const { return reducedMotion_ ? reducedMotion_() : false; }
    void SetReducedMotionProbe(std::function<bool()> probe) { reducedMotion_ = std::move(probe); }

private:
    std::function<void(const std::string&)> urlHandler_;
    std::function<void(const std::string&)> shareHandler_;
    std::function<bool()> reachability_;
    std::function<bool()> reducedMotion_;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> announcementHandler_;
    std::deque<Announcement> announcements_;
    uint64_t announced_ = 0;
    std::vector<std::string> sharedTexts_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool backButtonLeavesApp_ = false;
    bool canLeave_ = true;
};

}  // namespace engine
