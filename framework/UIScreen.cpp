/*
 * Toggles the screen's visual root; without one, both calls do nothing.
 */
#include "framework/UIScreen.hpp"

namespace Zolvan {

void UIScreen::Open() {
    if (screen) {
        screen->SetActive(true);
    }
}

void UIScreen::Close() {
    if (screen) {
        screen->SetActive(false);
    }
}

}  // namespace Zolvan
