/*
 * Copies an object's text out of the temporary file by following its block chain in the index. The
 * block, the offset within it and the position in the text describe one place, and Read and Skip
 * move all three through Advance. The length taken at construction bounds both, so unused bytes
 * behind the text in its last block are not handed out.
 */
#include "pdf/native/GANativeTempInStream.h"

#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeTempIndex.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"

#include <algorithm>

GANativeTempInStream::GANativeTempInStream(const GAObjectId& id, GANativeTempIndex* index)
    : mIndex(index), mId(id), mBlock(index->GetFirstBlock(id)), mOffset(0), mPosition(0),
      mLength(index->GetLength(id)) {
    mScratch.Reserve(index->GetBlockSize());
}

GANativeTempInStream::GANativeTempInStream(const GANativeTempInStream& other)
    : GInStream(), mIndex(other.mIndex), mId(other.mId), mBlock(other.mBlock),
      mOffset(other.mOffset), mPosition(other.mPosition), mLength(other.mLength) {
    mScratch.Reserve(mIndex->GetBlockSize());
}

GANativeTempInStream::~GANativeTempInStream() = default;

GInStream* GANativeTempInStream::Clone() {
    return new GANativeTempInStream(*this);
}

// The count must not reach past the current block's end, since the offset restarts at 0 and
// carries nothing over.
void GANativeTempInStream::Advance(int32_t count) {
    mOffset += count;
    mPosition += count;
    if (mOffset >= mIndex->GetBlockSize()) {
        mOffset = 0;
        mBlock = mIndex->GetNextBlock(mBlock);
    }
}

int32_t GANativeTempInStream::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    int64_t wanted = std::min<int64_t>(n, mLength - mPosition);
    const int32_t blockSize = mIndex->GetBlockSize();
    while (wanted > 0 && mBlock != 0) {
        // With 100-byte blocks, offset 90 and n = 30, the loop takes 10 bytes here and 20 from the
        // next block.
        const int32_t count = int32_t(std::min<int64_t>(blockSize - mOffset, wanted));
        if (!mIndex->GetFile()->ReadPage(int32_t(mBlock), mScratch, mOffset, count) ||
            mScratch.Length() != count)
            throw GAExLowLevel(GAException::kLowLevel);
        out += mScratch;
        wanted -= count;
        Advance(count);
    }
    // An n of 0 answers -1 too, just like the end of the text.
    return out.Length() > 0 ? out.Length() : -1;
}

int64_t GANativeTempInStream::Skip(int64_t n) {
    int64_t wanted = std::min<int64_t>(n, mLength - mPosition);
    int64_t skipped = 0;
    const int32_t blockSize = mIndex->GetBlockSize();
    while (wanted > 0 && mBlock != 0) {
        const int32_t count = int32_t(std::min<int64_t>(blockSize - mOffset, wanted));
        wanted -= count;
        skipped += count;
        Advance(count);
    }
    return skipped;
}

void GANativeTempInStream::Rewind() {
    mOffset = 0;
    mPosition = 0;
    mBlock = mIndex->GetFirstBlock(mId);
}
