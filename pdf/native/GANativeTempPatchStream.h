#pragma once

#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GANativeTempIndex;

// Overwrites bytes of an object's stored text in place, from an offset on: it never changes the
// text's length and never adds blocks. Writing past the end of the object's chain places what
// fits and fails from then on (Write answers the bytes placed). The index must outlive the
// stream, and the object's chain must not be replaced while the stream is used.
class GANativeTempPatchStream : public GOutStream {
public:
    GANativeTempPatchStream(const GAObjectId& id, int64_t offset, GANativeTempIndex* index);
    // Writes the block it holds back.
    ~GANativeTempPatchStream() override;

    int32_t Write(const GBuffer& bytes) override;
    int64_t Skip(int64_t n) override;
    void Rewind() override {}
    void Flush() override {}

    bool IsFailed() const { return mFailed; }

private:
    // Loads the current block into the buffer; false (and no block held) when it cannot.
    bool LoadBlock();

    GANativeTempIndex* mIndex;
    GAObjectId mId;
    uint32_t mBlock;
    bool mFailed;
    bool mHoldsBlock;
    GBuffer mBuffer;
    int32_t mOffset;
};
