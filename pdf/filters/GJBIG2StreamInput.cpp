#include "pdf/filters/GJBIG2StreamInput.h"

#include "core/streams/GInStream.h"

GJBIG2StreamInput::GJBIG2StreamInput(GInStream* source, bool ownsSource)
    : mSource(source), mOwnsSource(ownsSource && source != nullptr) {}

GJBIG2StreamInput::~GJBIG2StreamInput() {
    if (mOwnsSource)
        delete mSource;
}

bool GJBIG2StreamInput::Refill() {
    mPosition = 0;
    mEnd = 0;
    if (mSource == nullptr)
        return false;
    const int32_t n = mSource->Read(mChunk, kChunkSize);
    if (n <= 0)
        return false;
    mEnd = n;
    return true;
}

void GJBIG2StreamInput::Restart() {
    if (mSource != nullptr)
        mSource->Rewind();
    mPosition = 0;
    mEnd = 0;
}
