/*
 * Records each URL in order before any handler runs, so the list fills even without one.
 */
#include "engine/app/Application.hpp"

namespace engine {

void Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlHandler_) {
        urlHandler_(url);
    }
}

}  // namespace engine
