#pragma once

// What the image-raster tests share: a sample source over doubles given in the test, and image
// XObjects made with the object layer read through the image interface.

#include "core/containers/GTable.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilter.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace imagetestsupport {

// Delivers the values given, valuesPerSample doubles per sample, at most count samples a read,
// counting the reads and the skips.
class ValuesSource : public GOImageFilter {
public:
    ValuesSource(std::vector<double> values, int32_t valuesPerSample)
        : mValues(std::move(values)), mPerSample(valuesPerSample) {}
    std::unique_ptr<GOImageFilter> Clone() override { return nullptr; }
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {0, 0}; }
    int32_t GetComponentCount() override { return mPerSample; }
    int32_t GetBitsPerComponent() override { return 8; }
    GOColorSpaceResource* GetColorSpace() override { return nullptr; }
    bool IsStencilMask() override { return false; }
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        values.RemoveAll();
        const size_t left = (mValues.size() - mNext) / size_t(mPerSample);
        const size_t n = std::min(left, size_t(std::max(count, 0)));
        for (size_t i = 0; i < n * size_t(mPerSample); ++i)
            values.Append(mValues[mNext + i]);
        mNext += n * size_t(mPerSample);
        ++mReads;
        return n > 0;
    }
    int32_t SkipPixels(GTable<double>& values, int32_t count) override {
        values.RemoveAll();
        const size_t left = (mValues.size() - mNext) / size_t(mPerSample);
        const size_t n = std::min(left, size_t(std::max(count, 0)));
        mNext += n * size_t(mPerSample);
        ++mSkips;
        return int32_t(n);
    }
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

    int mReads = 0;
    int mSkips = 0;

private:
    std::vector<double> mValues;
    int32_t mPerSample;
    size_t mNext = 0;
};

} // namespace imagetestsupport
