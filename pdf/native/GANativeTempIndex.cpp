/*
 * Keeps the chains and the free list as links in one array, so handing out or freeing a block
 * rewrites numbers and moves no data. A writer takes blocks through StartChain and AppendBlock,
 * then SetLength and Commit make its text the current one. Commit frees the replaced chain through
 * Release, which gives the blocks back for later allocations.
 */
#include "pdf/native/GANativeTempIndex.h"

#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"

GANativeTempIndex::GANativeTempIndex(GANativePDFTempFile* file)
    : mFile(file), mBlockSize(GANativePDFTempFile::kPageSize) {
    // The free list starts with block 1 alone and is never empty afterwards: AllocateBlock adds a
    // new block when it takes the last one.
    mNext.Append(1);
    mNext.Append(0);
}

uint32_t GANativeTempIndex::AllocateBlock() {
    // From {1, 0} the first call answers 1 and leaves {2, 0, 0}: block 1 ends its chain and block
    // 2 is free.
    const uint32_t block = mNext[0];
    const uint32_t following = mNext[int32_t(block)];
    mNext[int32_t(block)] = 0;
    if (following != 0) {
        mNext[0] = following;
    } else {
        // The temporary file addresses pages with 32-bit signed numbers.
        if (mNext.GetCount() == INT32_MAX)
            throw GAExLowLevel(GAException::kLowLevel);
        mNext[0] = static_cast<uint32_t>(mNext.GetCount());
        mNext.Append(0);
    }
    return block;
}

uint32_t GANativeTempIndex::StartChain(const GAObjectId& id) {
    const uint32_t block = AllocateBlock();
    // A first chain is current at once, so a later Commit finds nothing pending and changes
    // nothing.
    if (mChains.Find(id))
        mPendingChains.Set(id, block);
    else
        mChains.Set(id, block);
    return block;
}

uint32_t GANativeTempIndex::AppendBlock(uint32_t block) {
    const uint32_t added = AllocateBlock();
    if (block != 0 && block < GetNextUnusedBlock())
        mNext[int32_t(block)] = added;
    return added;
}

uint32_t GANativeTempIndex::GetNextBlock(uint32_t block) const {
    if (block == 0 || block >= GetNextUnusedBlock())
        return 0;
    return mNext[int32_t(block)];
}

uint32_t GANativeTempIndex::GetFirstBlock(const GAObjectId& id) const {
    const uint32_t* first = mChains.Find(id);
    return first ? *first : 0;
}

int64_t GANativeTempIndex::GetLength(const GAObjectId& id) const {
    const int64_t* length = mLengths.Find(id);
    return length ? *length : 0;
}

void GANativeTempIndex::SetLength(const GAObjectId& id, int64_t length) {
    mLengths.Set(id, length);
}

void GANativeTempIndex::Commit(const GAObjectId& id) {
    const uint32_t* pending = mPendingChains.Find(id);
    if (!pending)
        return;
    // The number is copied first because the pointer refers to the entry removed next.
    const uint32_t first = *pending;
    mPendingChains.Remove(id);
    Release(id);
    mChains.Set(id, first);
}

void GANativeTempIndex::Release(const GAObjectId& id) {
    const uint32_t* first = mChains.Find(id);
    if (!first)
        return;
    const uint32_t block = *first;
    mChains.Remove(id);
    ReleaseChain(block);
}

void GANativeTempIndex::ReleaseChain(uint32_t first) {
    // Freed blocks must not come back from a cache, nor be written out later over data that a
    // new owner put there.
    for (uint32_t block = first; block != 0; block = mNext[int32_t(block)])
        mFile->DropPage(int32_t(block));

    // The pages had to be dropped before this merge, which rewrites the links that walk follows.
    // Freeing 2, 5, 7 into the free list 4, 9 puts 2 before 4, then 5 and 7 between 4 and 9.
    uint32_t rest = first;
    uint32_t cursor = 0;
    while (rest != 0) {
        const uint32_t after = mNext[int32_t(cursor)];
        if (after == 0) {
            mNext[int32_t(cursor)] = rest;
            return;
        }
        // A block that is already free cannot be freed again; stop rather than make a loop.
        if (rest == after)
            return;
        if (rest < after) {
            mNext[int32_t(cursor)] = rest;
            uint32_t last = rest;
            while (mNext[int32_t(last)] != 0 && mNext[int32_t(last)] < after)
                last = mNext[int32_t(last)];
            // The rest of the chain must be saved before the next line overwrites the link to it.
            rest = mNext[int32_t(last)];
            mNext[int32_t(last)] = after;
            cursor = after;
            if (rest == 0)
                return;
        }
        while (mNext[int32_t(cursor)] != 0 && mNext[int32_t(cursor)] < rest)
            cursor = mNext[int32_t(cursor)];
    }
}
