#pragma once

#include <cstdint>

// The steps and the first-start and last-end work of one counted start-up.
struct GOVCountedStart {
    int32_t stepCount;
    // Starts step 1..stepCount; false refuses the start.
    bool (*startStep)(int32_t step);
    // Ends the first started steps, last first.
    void (*endSteps)(int32_t started);
    void (*firstStart)();
    void (*lastEnd)();
};

// Starts every step, then does the first-start work when count was 0, and counts the start. A
// step that answers false, or anything that throws, ends again what this call started and leaves
// the count as it was (a failed first start also undoes its own work).
bool GOVCountedStartup(const GOVCountedStart& start, int32_t& count);
// Undoes one counted start: the last-end work when count drops to 0, then every step. An end
// without a start does nothing.
void GOVCountedShutdown(const GOVCountedStart& start, int32_t& count);
