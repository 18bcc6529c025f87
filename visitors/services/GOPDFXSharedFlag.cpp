/*
 * Implements a byte flag shared through a hand-kept reference count: the holders point to one
 * block, so a write through one is seen by the others. The count changes without locking, so
 * holders of one block must not be copied or destroyed on several threads at once.
 */
#include "visitors/services/GOPDFXSharedFlag.h"

#include <memory>

namespace GOPDFXSupport {

GOPDFXSharedFlag::GOPDFXSharedFlag(const GOPDFXSharedFlag& other) : mBlock(other.mBlock) {
    if (mBlock)
        ++mBlock->mRefCount;
}

GOPDFXSharedFlag& GOPDFXSharedFlag::operator=(const GOPDFXSharedFlag& other) {
    ShareWith(other);
    return *this;
}

GOPDFXSharedFlag::~GOPDFXSharedFlag() {
    Release();
}

void GOPDFXSharedFlag::CreateBlock() {
    // Both allocations finish before the old block is released, so if one throws, the holder keeps
    // its former flag.
    auto flag = std::make_unique<uint8_t>(uint8_t(0));
    auto block = std::make_unique<Block>(Block{flag.get(), 1});
    flag.release();
    Release();
    mBlock = block.release();
}

void GOPDFXSharedFlag::ShareWith(const GOPDFXSharedFlag& other) {
    if (mBlock == other.mBlock)
        return;
    Block* shared = other.mBlock;
    if (shared)
        ++shared->mRefCount;
    Release();
    mBlock = shared;
}

uint8_t* GOPDFXSharedFlag::GetByte() const {
    return mBlock ? mBlock->mFlag : nullptr;
}

bool GOPDFXSharedFlag::Get() const {
    return mBlock && *mBlock->mFlag != 0;
}

void GOPDFXSharedFlag::Set(bool value) {
    if (mBlock)
        *mBlock->mFlag = value ? 1 : 0;
}

void GOPDFXSharedFlag::Release() {
    Block* block = mBlock;
    mBlock = nullptr;
    if (block && --block->mRefCount == 0) {
        delete block->mFlag;
        delete block;
    }
}

} // namespace GOPDFXSupport
