/*
 * Gates a click: onClick is invoked only past both checks, and true means it was invoked, even
 * with no listeners.
 */
#include "engine/ui/Button.hpp"

namespace engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine
