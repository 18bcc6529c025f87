/*
 * Owns a list of pattern bitmaps and lends them out by index, in the order in which they were
 * added.
 */
#pragma once

#include "pdf/filters/JBIG2Bitmap.h"
#include "pdf/filters/JBIG2Segment.h"

#include <cstdint>
#include <memory>
#include <vector>

// The patterns of a pattern dictionary, all of one size.
class JBIG2PatternDict : public JBIG2Segment {
public:
    explicit JBIG2PatternDict(uint32_t segmentNumber) : JBIG2Segment(segmentNumber) {}
    ~JBIG2PatternDict() override;
    Kind GetKind() const override { return kPatternDict; }

    int32_t GetSize() const { return static_cast<int32_t>(mPatterns.size()); }
    // i must be from 0 to GetSize() - 1. The dictionary keeps ownership, so the pointer lasts only
    // as long as it does.
    const JBIG2Bitmap* GetBitmap(int32_t i) const {
        return mPatterns[static_cast<size_t>(i)].get();
    }
    void Add(std::unique_ptr<JBIG2Bitmap> pattern) { mPatterns.push_back(std::move(pattern)); }

private:
    std::vector<std::unique_ptr<JBIG2Bitmap>> mPatterns;
};
