#pragma once

#include "core/text/GBuffer.h"
#include "pdf/filters/GFilterStream.h"

#include <cstdint>

// Image sample data with one byte per sample below 8 bits: the samples of every row unpacked,
// the row's padding dropped. From 8 bits up the data passes through unchanged.
class GImageBitExpander : public GFilterStream {
public:
    // Borrows the source: it must outlive the expander.
    GImageBitExpander(GInStream& source, int32_t width, int32_t height, int32_t components,
                      int32_t bits);
    // Takes the source over.
    GImageBitExpander(GInStream* source, int32_t width, int32_t height, int32_t components,
                      int32_t bits);
    ~GImageBitExpander() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GImageBitExpander(GInStream* source, bool ownsSource, int32_t width, int32_t height,
                      int32_t components, int32_t bits);

    int32_t mWidth;
    int32_t mHeight;
    int32_t mComponents;
    int32_t mBits;
    int32_t mRowSamples;
    int32_t mPaddingSamples;
    // Samples of the last row read that the reader has not taken yet: those from mHeldFrom on.
    GBuffer mHeldBack;
    int32_t mHeldFrom = 0;
    GBuffer mRow;
};
