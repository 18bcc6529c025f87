/*
 * Patches stored text through one buffered block, which is written back when a write reaches its
 * end or when the stream is destroyed. Blocks covered completely go straight to the file. After a
 * failure no block is held, and Write answers 0.
 */
#include "pdf/native/GANativeTempPatchStream.h"

#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeTempIndex.h"

GANativeTempPatchStream::GANativeTempPatchStream(const GAObjectId& id, int64_t offset,
                                                 GANativeTempIndex* index)
    : mIndex(index), mId(id), mBlock(index->GetFirstBlock(id)), mFailed(false), mHoldsBlock(false),
      mOffset(0) {
    const int32_t blockSize = index->GetBlockSize();
    if (mBlock == 0 || offset < 0) {
        mFailed = true;
        return;
    }
    // With 100-byte blocks, offset 250 passes two blocks and lands at 50 in the third.
    while (offset >= blockSize) {
        mBlock = index->GetNextBlock(mBlock);
        offset -= blockSize;
        if (mBlock == 0) {
            mFailed = true;
            return;
        }
    }
    mOffset = int32_t(offset);
    if (!LoadBlock())
        mFailed = true;
}

GANativeTempPatchStream::~GANativeTempPatchStream() {
    if (!mHoldsBlock)
        return;
    try {
        mIndex->GetFile()->WritePage(int32_t(mBlock), mBuffer, 0);
    } catch (...) {
        // Nowhere to report it; the patch is lost as if the stream had failed.
    }
}

bool GANativeTempPatchStream::LoadBlock() {
    const int32_t blockSize = mIndex->GetBlockSize();
    // A short read does not count as held, or the destructor would write an incomplete block back.
    mHoldsBlock = mIndex->GetFile()->ReadPage(int32_t(mBlock), mBuffer, 0, blockSize) &&
                  mBuffer.Length() == blockSize;
    return mHoldsBlock;
}

int32_t GANativeTempPatchStream::Write(const GBuffer& bytes) {
    if (mFailed)
        return 0;
    const int32_t length = bytes.Length();
    const int32_t blockSize = mIndex->GetBlockSize();
    if (length == 0)
        return 0;
    // An earlier write may have ended exactly at the chain's end; that becomes a failure only when
    // more bytes arrive.
    if (!mHoldsBlock) {
        mFailed = true;
        return 0;
    }
    if (mOffset + length < blockSize) {
        mBuffer.ReplaceBytes(mOffset, length, bytes.Data(), length);
        mOffset += length;
        return length;
    }
    int32_t done = blockSize - mOffset;
    mBuffer.ReplaceBytes(mOffset, done, bytes.Data(), done);
    // Cleared before writing, so that the destructor does not write this buffer again if WritePage
    // throws.
    mHoldsBlock = false;
    mIndex->GetFile()->WritePage(int32_t(mBlock), mBuffer, 0);
    mBlock = mIndex->GetNextBlock(mBlock);
    mOffset = 0;
    while (length - done >= blockSize) {
        if (mBlock == 0) {
            mFailed = true;
            return done;
        }
        mIndex->GetFile()->WritePage(int32_t(mBlock), GBuffer(bytes.Data() + done, blockSize), 0);
        done += blockSize;
        mBlock = mIndex->GetNextBlock(mBlock);
    }
    const int32_t remaining = length - done;
    // The last block is loaded to keep the bytes behind the patch. With 100-byte blocks, 230 bytes
    // from offset 90 go as 10, 100, 100 and then 20 into this buffer.
    if (mBlock == 0 || !LoadBlock()) {
        if (remaining > 0)
            mFailed = true;
        return done;
    }
    mBuffer.ReplaceBytes(0, remaining, bytes.Data() + done, remaining);
    mOffset = remaining;
    return length;
}

int64_t GANativeTempPatchStream::Skip(int64_t) {
    return 0;
}
