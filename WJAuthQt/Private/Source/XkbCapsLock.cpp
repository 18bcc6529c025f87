#include "WJAuthQt/Private/Source/XkbCapsLock.h"

#include <X11/XKBlib.h>

namespace WJAuthQt {

int XkbCapsLockState() {
    // The connection stays open for the process: the hint asks at every key press.
    static Display* const display = XOpenDisplay(nullptr);
    unsigned int indicators = 0;
    if (display == nullptr || XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != 0) {
        return 0;
    }
    return (indicators & 1u) != 0 ? 1 : 0;
}

} // namespace WJAuthQt
