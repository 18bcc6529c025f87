/*
 * Holds the shared display flags in one process-wide object and notifies its observers from each
 * setter. The setters do not compare with the old value, so setting a flag to what it already is
 * notifies too.
 */
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"

GQUIPreferenceBridge& GQUIPreferenceBridge::Instance() {
    // Never deleted: observers may still detach while the process ends.
    static GQUIPreferenceBridge* bridge = new GQUIPreferenceBridge;
    return *bridge;
}

void GQUIPreferenceBridge::SetLockPositionGridSize(bool lock) {
    // The flag is stored before Notify, because observers read it back through the getter.
    mLockPositionGridSize = lock;
    Notify();
}

void GQUIPreferenceBridge::SetRGBValuesInPercent(bool inPercent) {
    mRGBValuesInPercent = inPercent;
    Notify();
}

void GQUIPreferenceBridge::SetGrayCurvesInPercent(bool inPercent) {
    mGrayCurvesInPercent = inPercent;
    Notify();
}

void GQUIPreferenceBridge::SetRGBCurvesInPercent(bool inPercent) {
    mRGBCurvesInPercent = inPercent;
    Notify();
}
