#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOImageChainingFilter.h"

#include <memory>

// Turns Lab samples into one value per pixel, the squared chroma a² + b².
class GOSquareChromaConversionFilter : public GOImageChainingFilter {
public:
    explicit GOSquareChromaConversionFilter(std::unique_ptr<GOImageFilter> upstream);
    GOSquareChromaConversionFilter(const GOSquareChromaConversionFilter& other);
    ~GOSquareChromaConversionFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    int32_t GetComponentCount() override { return 1; }
    // None: the values are no colours.
    GOColorSpaceResource* GetColorSpace() override { return nullptr; }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }

private:
    GTable<double> mScratch;
};
