#pragma once

// What the image-raster tests share: a sample source over doubles given in the test, glyphs
// along rows that leave row holes between them, and image XObjects made with the object layer
// read through the image interface.

#include "core/containers/GTable.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilter.h"

#include <algorithm>
#include <cstdint>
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
        const int32_t asked = mMostPerRead > 0 ? std::min(count, mMostPerRead) : count;
        const size_t n = std::min(left, size_t(std::max(asked, 0)));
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
    // The most samples one read gives, fewer than asked for (0: as many as asked).
    int32_t mMostPerRead = 0;

private:
    std::vector<double> mValues;
    int32_t mPerSample;
    size_t mNext = 0;
};

// Glyphs of five rows from row y, four columns wide at each of the columns xs, their rows
// spanning columns x0 ... x1 and their covers rising along a row and from row to row: painted
// wide columns apart, they leave the columns between them as the rows' holes.
class RowGlyphs {
public:
    RowGlyphs(const std::vector<int32_t>& xs, int32_t y, int32_t x0, int32_t x1) {
        std::vector<uint8_t> covers(8);
        for (size_t k = 0; k < covers.size(); ++k)
            covers[k] = uint8_t(40 + 30 * k);
        for (const int32_t x : xs) {
            mGlyphs.push_back(std::make_unique<GprScanlines>(true));
            GprScanlines& glyph = *mGlyphs.back();
            glyph.SetRowCount(5);
            for (int32_t r = 0; r < 5; ++r) {
                GprScanlineRow& row = glyph.GetRow(r);
                row.y = y + r;
                row.line->Reset(x0, x1);
                row.line->SetY(row.y);
                static_cast<GprScanlineAA*>(row.line)->AddCovers(x, 4, covers.data() + r);
            }
            glyph.UpdateBounds();
            mCoverages.push_back(&glyph);
        }
    }

    // The glyphs filled with the colour onto the raster, plainly painted.
    void Paint(const GOColorSpec& colour, GprRaster& raster) const {
        GprScanlinesFillColorEach(mCoverages.data(), int32_t(mCoverages.size()), colour,
                                  GprPaintAttributes(), GprOpacityParameters(), 0, GprPaintMask(),
                                  false, raster);
    }

private:
    std::vector<std::unique_ptr<GprScanlines>> mGlyphs;
    std::vector<const GprScanlines*> mCoverages;
};

} // namespace imagetestsupport
