#pragma once

#include "core/streams/GOutStream.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GANativeTempIndex;

// Writes a new version of an object's text into the temporary file. Readers keep seeing the old
// version until this stream is destroyed; then the new one takes its place and the old blocks
// are freed. The index must outlive the stream.
class GANativeTempOutStream : public GOutStream {
public:
    GANativeTempOutStream(const GAObjectId& id, GANativeTempIndex* index);
    ~GANativeTempOutStream() override;

    int32_t Write(const GBuffer& bytes) override;
    // The text only grows at its end: the position never moves.
    int64_t Skip(int64_t n) override;
    void Rewind() override {}
    void Flush() override {}

    int64_t GetTotal() const { return mTotal; }

private:
    GANativeTempIndex* mIndex;
    GAObjectId mId;
    uint32_t mBlock;
    int64_t mTotal;
    int32_t mOffset;
};
