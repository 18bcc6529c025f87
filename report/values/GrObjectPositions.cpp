#include "report/values/GrObjectPositions.h"

namespace {

// Main thread only, like the report database that sets it.
GrObjectPositions* sCurrentObjectPositions = nullptr;

} // namespace

GrObjectPositions::~GrObjectPositions() {
    if (sCurrentObjectPositions == this)
        sCurrentObjectPositions = nullptr;
}

GrObjectPositions* GrObjectPositions::Current() {
    return sCurrentObjectPositions;
}

GrObjectPositions* GrObjectPositions::MakeCurrent(GrObjectPositions* positions) {
    GrObjectPositions* const previous = sCurrentObjectPositions;
    sCurrentObjectPositions = positions;
    return previous;
}
