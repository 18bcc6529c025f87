/*
 * Cuts the written bytes into block-sized pieces and extends the object's chain as blocks fill up.
 * Nothing is recorded about the length until the destructor, which stores it and then commits the
 * chain.
 */
#include "pdf/native/GANativeTempOutStream.h"

#include "core/text/GBuffer.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeTempIndex.h"

#include <algorithm>

GANativeTempOutStream::GANativeTempOutStream(const GAObjectId& id, GANativeTempIndex* index)
    : mIndex(index), mId(id), mBlock(index->StartChain(id)), mTotal(0), mOffset(0) {}

GANativeTempOutStream::~GANativeTempOutStream() {
    try {
        mIndex->SetLength(mId, mTotal);
        mIndex->Commit(mId);
    } catch (...) {
        // Only memory can run out here; the old text then stays the object's text.
    }
}

int32_t GANativeTempOutStream::Write(const GBuffer& bytes) {
    const int32_t length = bytes.Length();
    const int32_t blockSize = mIndex->GetBlockSize();
    int32_t done = 0;
    while (done < length) {
        const int32_t count = std::min(blockSize - mOffset, length - done);
        mIndex->GetFile()->WritePage(int32_t(mBlock), GBuffer(bytes.Data() + done, count), mOffset);
        done += count;
        mTotal += count;
        mOffset += count;
        // The next block is taken as soon as one is full, so the write offset stays below the
        // block size; a text that exactly fills its blocks keeps one empty block at the end.
        if (mOffset == blockSize) {
            mOffset = 0;
            mBlock = mIndex->AppendBlock(mBlock);
        }
    }
    return length;
}

int64_t GANativeTempOutStream::Skip(int64_t) {
    return 0;
}
