/*
 * Starts numbered steps through function pointers, with a count owned by the caller deciding when
 * the first-start and last-end work runs.
 */
#include "visitors/library/GOVCountedStart.h"

bool GOVCountedStartup(const GOVCountedStart& start, int32_t& count) {
    int32_t started = 0;
    try {
        for (; started < start.stepCount; ++started) {
            if (!start.startStep(started + 1)) {
                start.endSteps(started);
                return false;
            }
        }
        // The count goes up before firstStart runs; if that throws, started already equals
        // stepCount, so the outer catch ends every step.
        if (count++ == 0) {
            try {
                start.firstStart();
            } catch (...) {
                count = 0;
                start.lastEnd();
                throw;
            }
        }
    } catch (...) {
        start.endSteps(started);
        throw;
    }
    return true;
}

void GOVCountedShutdown(const GOVCountedStart& start, int32_t& count) {
    if (count <= 0)
        return;
    if (--count == 0)
        start.lastEnd();
    start.endSteps(start.stepCount);
}
