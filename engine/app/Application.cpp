/*
 * Keeps a record of a request before calling the platform's handler for it, if one is installed.
 */
#include "engine/app/Application.hpp"

namespace engine {

void Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlHandler_) {
        urlHandler_(url);
    }
}

void Application::Announce(std::string text) {
    if (text.empty()) {
        return;
    }
    // Making room first holds the queue at 32 while numbering runs on: after the 33rd
    // announcement, 2 to 33 remain.
    if (announcements_.size() == kKeptAnnouncements) {
        announcements_.pop_front();
    }
    announcements_.push_back({++announced_, std::move(text)});
    if (announcementHandler_) {
        announcementHandler_(announcements_.back().text);
    }
}

void Application::Share(const std::string& text) {
    sharedTexts_.push_back(text);
    if (shareHandler_) {
        shareHandler_(text);
    }
}

}  // namespace engine
