#pragma once

// One edge end as a curve-fitting intersection engine sees it: a window of input segment values
// around the end, the end's position within its own segment, and the engine's answer. Records of
// one vertex are linked into a list and handed to the engine together.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>
#include <memory>

namespace GeoMapper {

struct TChainSample {
    static constexpr int32_t kSize = 5;
    static constexpr int32_t kCurrentIndex = 2;
    static constexpr int32_t kHighIndex = 4;

    int32_t Size = kSize;
    // Size entries each: segment values around the end (0 = no value) and their direction flags.
    int32_t* Values = nullptr;
    uint8_t* Sides = nullptr;
    int32_t PrevValue = 0;
    uint8_t NoPrevValue = 1;
    int32_t LowIndex = 0;
    int32_t CurrentIndex = kCurrentIndex;
    int32_t HighIndex = kHighIndex;
    double LowParam = 0.0;
    double CurrentParam = 1.0;
    double HighParam = 1.0;
    // Written by the engine.
    int32_t AnswerCount = 0;
    int32_t AnswerIndex = 0;
    uint8_t Keep = 0;
    // The source segments arriving at the end point from before and from after, when known.
    TGridSegment* InSegment = nullptr;
    TGridSegment* OutSegment = nullptr;
    TChainSample* Next = nullptr;
};

// The records of one export, linked in order, with their arrays and segments. A vertex of up to
// four edge ends, nearly every one, keeps them in the list itself; a larger one takes them from
// four allocations, a fixed number for the whole vertex.
class TChainSampleList {
public:
    static constexpr int32_t kInlineRecords = 4;

    explicit TChainSampleList(int32_t count);
    TChainSampleList(const TChainSampleList&) = delete;
    TChainSampleList& operator=(const TChainSampleList&) = delete;

    int32_t Count() const { return Count_; }
    // Null when the list is empty.
    TChainSample* First() { return Count_ > 0 ? &Records_[0] : nullptr; }
    TChainSample& At(int32_t i) { return Records_[size_t(i)]; }
    // The two segments reserved for record i (before and after its end point).
    TGridSegment* SegmentsOf(int32_t i) { return &Segments_[size_t(i) * 2]; }

private:
    int32_t Count_ = 0;
    TChainSample* Records_ = nullptr;
    TGridSegment* Segments_ = nullptr;
    TChainSample InlineRecords_[kInlineRecords];
    int32_t InlineValues_[kInlineRecords * TChainSample::kSize] = {};
    uint8_t InlineSides_[kInlineRecords * TChainSample::kSize] = {};
    TGridSegment InlineSegments_[kInlineRecords * 2];
    std::unique_ptr<TChainSample[]> HeapRecords_;
    std::unique_ptr<int32_t[]> HeapValues_;
    std::unique_ptr<uint8_t[]> HeapSides_;
    std::unique_ptr<TGridSegment[]> HeapSegments_;
};

} // namespace GeoMapper
