#pragma once

namespace engine {

// The browser's reachability probe for Application::SetReachability: what the browser says of
// its network (navigator.onLine), which is true while any network is up.
bool BrowserReachable();

}  // namespace engine
