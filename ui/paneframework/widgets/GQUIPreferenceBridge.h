#pragma once

#include "core/containers/GSubjectT.h"

// The display flags several panes share, in memory only; all four start set in every process.
// Observers hear of every change.
class GQUIPreferenceBridge : public GSubjectT<> {
public:
    static GQUIPreferenceBridge& Instance();

    bool RGBValuesInPercent() const { return mRGBValuesInPercent; }
    bool RGBCurvesInPercent() const { return mRGBCurvesInPercent; }
    bool GrayCurvesInPercent() const { return mGrayCurvesInPercent; }
    bool LockPositionGridSize() const { return mLockPositionGridSize; }

    void SetLockPositionGridSize(bool lock);
    // The editor keeps RGB values in percent; a host that shows them as 0-255 clears the flag.
    void SetRGBValuesInPercent(bool inPercent);
    // A host that shows gray or RGB tone curves as 0-255 clears these.
    void SetGrayCurvesInPercent(bool inPercent);
    void SetRGBCurvesInPercent(bool inPercent);

private:
    GQUIPreferenceBridge() = default;

    bool mRGBValuesInPercent = true;
    bool mRGBCurvesInPercent = true;
    bool mGrayCurvesInPercent = true;
    bool mLockPositionGridSize = true;
};
