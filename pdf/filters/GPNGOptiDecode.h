#pragma once

#include "core/text/GBuffer.h"
#include "pdf/filters/GFilterStream.h"

#include <cstdint>

// Undoes PNG prediction (predictors 10 to 15): every row starts with a tag byte naming the PNG
// filter type used for it, whatever the predictor said; a tag above 4 leaves its row as it is,
// as the common readers do. The row buffers grow with the data that arrives, never to more than
// twice what one row of it holds, so parameters that promise huge rows cost nothing until the
// data is there. Data that ends inside a row (after its tag) delivers the bytes of that row that
// came and marks the decoder damaged (IsDamaged).
class GPNGOptiDecode : public GFilterStream {
public:
    // The parameters come from a file and are checked (GFilterStream::CheckedRowLength) before
    // anything is allocated. Borrows the source: it must outlive the decoder.
    GPNGOptiDecode(GInStream& source, int32_t columns, int32_t colors, int32_t bitsPerComponent);
    // Takes the source over (also when the parameters are refused).
    GPNGOptiDecode(GInStream* source, int32_t columns, int32_t colors, int32_t bitsPerComponent);

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    GPNGOptiDecode(GInStream* source, bool ownsSource, int32_t columns, int32_t colors,
                   int32_t bitsPerComponent);
    GPNGOptiDecode(GInStream* source, const GPNGOptiDecode& other);
    // Decodes the next bytes of the source into out, row by row, a row possibly left unfinished.
    void DecodeInput(GBuffer& out);
    // Undoes the row's filter for its bytes [from, to), read from in.
    void DecodeSpan(const uint8_t* in, int32_t from, int32_t to);
    // The source has no more data: a row left unfinished makes the data damaged.
    void EndOfData();
    // Makes room in mRow for its first length bytes, keeping those decoded so far.
    void GrowRow(int32_t length);

    int32_t mRowLength;
    int32_t mPixelLength;
    // The tag of the row being decoded, or -1 while its tag byte is still to come.
    int32_t mTag;
    // Bytes of the row decoded so far.
    int32_t mFill;
    // False until a whole row is there to be the row above.
    bool mHasAbove;
    GBuffer mPending;
    GBuffer mPreviousRow;
    GBuffer mRow;
    GBuffer mInput;
};
