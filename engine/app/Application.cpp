#include "engine/app/Application.hpp"

namespace engine {

void Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlHandler_) {
        urlHandler_(url);
    }
}

void Application::Share(const std::string& text) {
    sharedTexts_.push_back(text);
    if (shareHandler_) {
        shareHandler_(text);
    }
}

}  // namespace engine
