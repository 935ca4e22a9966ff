/*
 * Ends one dispatch; a dropped signal is released when its outermost dispatch finishes.
 */
#include "framework/signals/SignalBase.hpp"

#include "framework/signals/Signals.hpp"

namespace Zolvan {

bool SignalBase::EndDispatch() {
    if (--depth_ == 0 && dropped_) {
        Signals::Release(this);
        return false;
    }
    return true;
}

}  // namespace Zolvan
