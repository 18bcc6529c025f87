/*
 * Base for what a decoded segment leaves behind: an object is looked up by its number, and GetKind
 * tells which concrete type it may be cast to.
 */
#pragma once

#include <cstdint>

// A decoded segment kept for later reference by segment number.
class JBIG2Segment {
public:
    enum Kind { kBitmap = 0, kSymbolDict = 1, kPatternDict = 2, kCodeTable = 3 };

    explicit JBIG2Segment(uint32_t segmentNumber) : mSegmentNumber(segmentNumber) {}
    JBIG2Segment(const JBIG2Segment&) = delete;
    JBIG2Segment& operator=(const JBIG2Segment&) = delete;
    // Virtual because the segment lists own their objects through pointers to this base.
    virtual ~JBIG2Segment();
    virtual Kind GetKind() const = 0;

    uint32_t GetSegmentNumber() const { return mSegmentNumber; }
    void SetSegmentNumber(uint32_t segmentNumber) { mSegmentNumber = segmentNumber; }

private:
    uint32_t mSegmentNumber;
};
