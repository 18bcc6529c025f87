#pragma once

#include <cstdint>

namespace GOPDFXSupport {

// One byte flag shared by the visitors of one profile (the checks of a compliance item, the
// fixes around a version change): copies share the flag, and the last holder to go frees it.
// Without a block (the default) the flag reads false and cannot be set.
class GOPDFXSharedFlag {
public:
    GOPDFXSharedFlag() : mBlock(nullptr) {}
    GOPDFXSharedFlag(const GOPDFXSharedFlag& other);
    GOPDFXSharedFlag& operator=(const GOPDFXSharedFlag& other);
    ~GOPDFXSharedFlag();

    // Replaces the holder's block by a new one of its own, the flag cleared.
    void CreateBlock();
    // Drops the own block and shares the other's; nothing when both share one already.
    void ShareWith(const GOPDFXSharedFlag& other);

    bool HasBlock() const { return mBlock != nullptr; }
    // The flag's byte, or null without a block.
    uint8_t* GetByte() const;
    bool Get() const;
    // Nothing without a block.
    void Set(bool value);

private:
    struct Block {
        uint8_t* mFlag;
        int32_t mRefCount;
    };

    void Release();

    Block* mBlock;
};

} // namespace GOPDFXSupport
