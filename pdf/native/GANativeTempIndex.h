#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GANativePDFTempFile;

// Where each object's text lies in the temporary file of a document opened for update: a chain
// of fixed-size blocks per object, the text's length, and one free list of blocks shared by all.
// Released blocks are merged into the free list in ascending order and the lowest free block is
// always taken first, so the file stays as short as the live data allows. Block 0 never holds
// data: the number 0 ends a chain or means "no chain".
class GANativeTempIndex : private GNonCopyable {
public:
    // The file is borrowed and must outlive the index.
    explicit GANativeTempIndex(GANativePDFTempFile* file);

    // The first block of a new chain for the object: its current chain when it has none yet,
    // otherwise a pending one that replaces the current chain on Commit.
    uint32_t StartChain(const GAObjectId& id);
    // A new block linked after block.
    uint32_t AppendBlock(uint32_t block);
    // 0 at the end of a chain and for blocks the index never handed out.
    uint32_t GetNextBlock(uint32_t block) const;
    uint32_t GetFirstBlock(const GAObjectId& id) const;
    int64_t GetLength(const GAObjectId& id) const;
    void SetLength(const GAObjectId& id, int64_t length);
    // Makes the pending chain current and frees the old one; nothing without a pending chain.
    void Commit(const GAObjectId& id);
    // Frees the current chain; the stored length and a pending chain stay.
    void Release(const GAObjectId& id);

    GANativePDFTempFile* GetFile() const { return mFile; }
    int32_t GetBlockSize() const { return mBlockSize; }
    // The number of the next block never handed out so far.
    uint32_t GetNextUnusedBlock() const { return static_cast<uint32_t>(mNext.GetCount()); }

private:
    uint32_t AllocateBlock();
    void ReleaseChain(uint32_t first);

    GANativePDFTempFile* mFile;
    int32_t mBlockSize;
    GDict<GAObjectId, uint32_t> mChains;
    GDict<GAObjectId, int64_t> mLengths;
    GDict<GAObjectId, uint32_t> mPendingChains;
    // Entry 0: head of the free list; entry n: the block after block n in its chain or the free
    // list.
    GTable<uint32_t> mNext;
};
