#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "model/resources/GOImageChainingFilter.h"

#include <memory>

class GCConverter;

// Changes brightness and contrast, both in [-1, 1]: a negative contrast pulls every component
// toward 0.5 before the brightness shift, a positive one pushes it away from 0.5 after it; a
// positive brightness lightens (adds light in additive spaces, takes ink away in subtractive
// ones). Lab images are changed in a working CalRGB space. Spaces it does not handle pass as
// they are.
class GOVImageBrightnessContrastFilter : public GOImageChainingFilter {
public:
    GOVImageBrightnessContrastFilter(double brightness, double contrast);
    // Shares the converters.
    GOVImageBrightnessContrastFilter(const GOVImageBrightnessContrastFilter& other);
    ~GOVImageBrightnessContrastFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    // Exactly when brightness and contrast are both 0.
    bool LeavesSamplesUnchanged() override { return mBrightness == 0 && mContrast == 0; }

private:
    void Prepare();
    bool PrepareLabConverters();
    double Adjust(double v) const;

    double mBrightness;
    double mContrast;
    bool mPrepared = false;
    bool mActive = false;
    bool mAdditive = false;
    bool mLab = false;
    GSmartPtr<GCConverter> mToWorking;
    GSmartPtr<GCConverter> mFromWorking;
    GTable<double> mScratch;
    GTable<double> mWorking;
};
