#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOImageChainingFilter.h"

#include <climits>
#include <cstdint>
#include <memory>

// Keeps a rectangle of an image's pixels: the pixels of columns left to right and rows top to
// bottom (inclusive bounds in the upstream image), row by row. INT_MIN for left or top and
// INT_MAX for right or bottom stand for an unbounded side.
class GOImageCropFilter : public GOImageChainingFilter {
public:
    struct Rect {
        int32_t mLeft = INT_MIN;
        int32_t mTop = INT_MIN;
        int32_t mRight = INT_MAX;
        int32_t mBottom = INT_MAX;
    };

    GOImageCropFilter(std::unique_ptr<GOImageFilter> upstream, const Rect& rect);
    GOImageCropFilter(const GOImageCropFilter& other);
    ~GOImageCropFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    // The rectangle's width and height; both INT_MIN when a side is unbounded.
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override;
    bool LeavesSamplesUnchanged() override { return false; }
    void SetUpstream(std::unique_ptr<GOImageFilter> upstream) override;
    bool CanFilterPalette() override { return false; }

private:
    bool IsUnbounded() const;
    // Brings the upstream to the next pixel inside the rectangle; false when there is none.
    bool SkipToWindow();
    bool Discard(int64_t pixels);

    Rect mRect;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // Wide, so that the unbounded sides never overflow.
    int64_t mColumn = 0;
    int64_t mRow = 0;
    // Upstream pixels between the last pixel of one cropped row and the first of the next.
    int64_t mRowSkip = 0;
    GTable<double> mScratch;
};
