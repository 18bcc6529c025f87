/*
 * Discards every record it is handed and gives callers one of two logger objects, chosen by a
 * process-wide mode.
 */
#include "visitors/framework/GOVChangeLoggerNull.h"

namespace {

GOVChangeLoggerNull* gGlobalLogger = nullptr;
bool gInstanceMode = true;

} // namespace

GOVChangeLoggerNull::~GOVChangeLoggerNull() = default;

void GOVChangeLoggerNull::ReservedFirst() {}

void GOVChangeLoggerNull::ReservedSecond() {}

void GOVChangeLoggerNull::RecordChange(const Descriptions&, uint32_t) {}

void GOVChangeLoggerNull::RecordChangedArea(const Descriptions&, uint32_t, const GRectBase<double>&,
                                            const GRectBase<double>&) {}

void GOVChangeLoggerNull::RecordOtherChange(const Descriptions&, uint32_t) {}

GOVChangeLogger* GOVChangeLoggerNull::Instance() {
    if (gInstanceMode) {
        // Leaving this mode does not clear the pointer, so coming back to it yields the same
        // object.
        if (gGlobalLogger == nullptr)
            gGlobalLogger = new GOVChangeLoggerNull;
        return gGlobalLogger;
    }
    static GOVChangeLoggerNull sLogger;
    return &sLogger;
}

bool GOVChangeLoggerNull::SetInstanceMode(bool on) {
    const bool previous = gInstanceMode;
    gInstanceMode = on;
    return previous;
}

void GOVChangeLoggerNull::RestoreInstanceMode(bool saved) {
    // Runs before the mode is restored, so the logger that gets created is the one of the mode
    // being left; in the other order it would be the saved mode's.
    Instance();
    SetInstanceMode(saved);
}
