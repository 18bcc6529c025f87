#pragma once

#include "core/memory/GNonCopyable.h"
#include "graphics/objectcolour/GOShadingVertex.h"

#include <cstdint>
#include <memory>

class GBitReader;
class GInStream;
class GOShadingImp;

// Reads the records of a mesh shading's data stream (types 4 to 7 without "Function") one at a
// time, each starting on a byte boundary, through the stream's filters. The stream comes from
// outside: a missing or mistyped width or "Decode", or a width outside 1 to 32, raises
// GAExWrongObjectType; a "Decode" shorter than 4 + 2n numbers leaves the reader incomplete.
class GOShadingMeshReader : private GNonCopyable {
public:
    // withFlag: types 4, 6 and 7 read "BitsPerFlag"; type 5 has no flag.
    GOShadingMeshReader(GOShadingImp& shading, bool withFlag);
    ~GOShadingMeshReader();

    // False when "Decode" lacks a range for x, y or a colour component: no record is read.
    bool HasCompleteDecode() const { return mCompleteDecode; }
    // The next record, or null at the end of the data (a record the data ends in is dropped).
    template <typename Traits>
    std::unique_ptr<GOShadingVertex<Traits>> ReadVertex();

    const GOShadingVertexLayout& GetLayout() const { return mLayout; }
    const GTable<double>& GetXRange() const { return mXRange; }
    const GTable<double>& GetYRange() const { return mYRange; }

private:
    GOShadingVertexLayout mLayout;
    std::unique_ptr<GInStream> mData;
    std::unique_ptr<GBitReader> mBits;
    GTable<double> mXRange;
    GTable<double> mYRange;
    bool mCompleteDecode = false;
};

template <typename Traits>
std::unique_ptr<GOShadingVertex<Traits>> GOShadingMeshReader::ReadVertex() {
    if (!mCompleteDecode || !mBits)
        return nullptr;
    return GOShadingVertex<Traits>::Read(*mBits, mLayout);
}
