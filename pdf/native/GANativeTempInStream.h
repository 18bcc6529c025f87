#pragma once

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GANativeTempIndex;

// Reads an object's text from the temporary file, one block at a time. The index must outlive
// the stream, and the object's chain must not be released or replaced while the stream is used:
// its blocks may already hold another object's text.
class GANativeTempInStream : public GInStream {
public:
    GANativeTempInStream(const GAObjectId& id, GANativeTempIndex* index);
    ~GANativeTempInStream() override;

    GInStream* Clone() override;
    // Throws GAExLowLevel 1000002 when the temporary file lacks a block the text needs, rather
    // than hand out a shortened text as if it were whole.
    int32_t Read(GBuffer& out, int32_t n) override;
    int64_t Skip(int64_t n) override;
    // Starts again from the object's current chain (a commit since construction is seen); the
    // length stays the one read at construction.
    void Rewind() override;

    int64_t GetLength() const { return mLength; }
    int64_t GetPosition() const { return mPosition; }

private:
    GANativeTempInStream(const GANativeTempInStream& other);
    // Moves past count bytes of the current block.
    void Advance(int32_t count);

    GANativeTempIndex* mIndex;
    GAObjectId mId;
    uint32_t mBlock;
    int32_t mOffset;
    int64_t mPosition;
    int64_t mLength;
    GBuffer mScratch;
};
