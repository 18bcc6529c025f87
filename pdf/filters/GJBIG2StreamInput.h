#pragma once

#include "core/text/GBuffer.h"
#include "pdf/filters/JBIG2StreamInput.h"

#include <cstdint>

class GInStream;

// The JBIG2 decoder's view of a stream: read in chunks, handed out byte by byte.
class GJBIG2StreamInput : public JBIG2StreamInput {
public:
    static constexpr int32_t kChunkSize = 4096;

    // Deletes the source with itself when ownsSource is set.
    GJBIG2StreamInput(GInStream* source, bool ownsSource);
    ~GJBIG2StreamInput() override;

    int NextByte() override {
        if (mPosition < mEnd)
            return static_cast<uint8_t>(mChunk.Data()[mPosition++]);
        return Refill() ? static_cast<uint8_t>(mChunk.Data()[mPosition++]) : -1;
    }
    void Restart() override;

private:
    bool Refill();

    GInStream* mSource;
    bool mOwnsSource;
    GBuffer mChunk;
    int32_t mPosition = 0;
    int32_t mEnd = 0;
};
