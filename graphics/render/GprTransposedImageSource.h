#pragma once

#include "model/resources/GOImageFilter.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GOColorSpaceResource;
class GMatrix;

// The samples of an image turned by a quarter turn, read whole and served transposed: row r of
// this source is column r of the image, top to bottom. An image placed by a quarter turn (and
// maybe mirrored) is then placed without rotation or skew by TransposedMatrix, so that the row
// sampler of upright images resamples it row by row straight onto the page.
class GprTransposedImageSource : public GOImageFilter {
public:
    // The most values (samples times values per sample) held, 32 MB of them: a larger image
    // keeps to the image raster, whose planes grow with the pixels it reaches rather than with
    // the samples.
    static constexpr int64_t kMaxValues = int64_t(1) << 22;

    GprTransposedImageSource() = default;
    ~GprTransposedImageSource() override;

    // Reads the w x h samples of valuesPerSample values each from the source. False, holding
    // nothing, when the image is empty or larger than kMaxValues, or the data ends before its
    // last sample (the image raster then paints the rows that arrived).
    bool Load(GOImageFilter& source, int32_t w, int32_t h, int32_t valuesPerSample);

    // The sample matrix of the transposed samples (an h x w image) from that of the image's
    // own, a quarter turn (a = d = 0): x = c j + e, y = b i + f for image sample (i, j).
    static GMatrix TransposedMatrix(const GMatrix& samples);

    std::unique_ptr<GOImageFilter> Clone() override;
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    int32_t GetComponentCount() override { return mPerSample; }
    int32_t GetBitsPerComponent() override { return mBitsPerComponent; }
    GOColorSpaceResource* GetColorSpace() override { return mSpace; }
    bool IsStencilMask() override { return false; }
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    int32_t SkipPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

private:
    GprTransposedImageSource(const GprTransposedImageSource&) = default;

    // The image's size: this source is mH samples wide and mW high.
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mPerSample = 0;
    int32_t mBitsPerComponent = 8;
    GOColorSpaceResource* mSpace = nullptr;
    // Transposed: sample (j, i) of this source (image sample (i, j)) at (i h + j) per sample.
    std::vector<double> mValues;
    // The next sample served.
    int64_t mNext = 0;
};
