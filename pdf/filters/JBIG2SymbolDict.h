#pragma once

#include "pdf/filters/JBIG2Bitmap.h"
#include "pdf/filters/JBIG2Segment.h"

#include <cstdint>
#include <memory>
#include <vector>

// The exported symbols of a symbol dictionary, with the context tables it was asked to keep.
class JBIG2SymbolDict : public JBIG2Segment {
public:
    explicit JBIG2SymbolDict(uint32_t segmentNumber) : JBIG2Segment(segmentNumber) {}
    ~JBIG2SymbolDict() override;
    Kind GetKind() const override { return kSymbolDict; }

    int32_t GetSize() const { return static_cast<int32_t>(mSymbols.size()); }
    const JBIG2Bitmap* GetBitmap(int32_t i) const { return mSymbols[static_cast<size_t>(i)].get(); }
    void Add(std::unique_ptr<JBIG2Bitmap> symbol) { mSymbols.push_back(std::move(symbol)); }

    // Empty when none was kept.
    const std::vector<uint8_t>& GetGenericContext() const { return mGenericContext; }
    const std::vector<uint8_t>& GetRefinementContext() const { return mRefinementContext; }
    void SetGenericContext(const std::vector<uint8_t>& states) { mGenericContext = states; }
    void SetRefinementContext(const std::vector<uint8_t>& states) { mRefinementContext = states; }

private:
    std::vector<std::unique_ptr<JBIG2Bitmap>> mSymbols;
    std::vector<uint8_t> mGenericContext;
    std::vector<uint8_t> mRefinementContext;
};
