#pragma once

#include "core/streams/GBufferedInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// Reads its source in chunks and keeps the chunk before the current one, so that push-back
// reaches across one chunk boundary, and always over the whole of the last read.
class GBufferedInStreamDecorator : public GBufferedInStream {
public:
    // Borrows the source.
    GBufferedInStreamDecorator(GInStream& source, int32_t chunkSize);
    // Takes the source over.
    GBufferedInStreamDecorator(GInStream* source, int32_t chunkSize);
    ~GBufferedInStreamDecorator() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;
    int32_t PushBack(int32_t n) override;
    void SetMark() override;
    int32_t ResetToMark() override;

private:
    // Makes the next chunk current; false at the end of the data.
    bool NextChunk();

    int32_t mChunkSize;
    GInStream* mSource;
    bool mOwnsSource;
    GBuffer mCurrent;
    GBuffer mPrevious;
    GBuffer mSpare;
    // Set while reading in the previous chunk after a push-back across the boundary; the later
    // chunk then waits in mPrevious.
    bool mInPrevious;
    int32_t mCursor; // index into mCurrent
    // Bytes delivered since the mark, -1 without one.
    int32_t mMarkCount;
};
