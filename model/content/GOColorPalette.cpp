/*
 * Stores fixed-width byte colours back to back in one block that Reset allocates for all 256
 * entries, so Add never reallocates and a pointer from GetEntry stays good until the palette is
 * reset, assigned or destroyed. A palette without a block refuses Add and GetEntry with an
 * exception.
 */
#include "model/content/GOColorPalette.h"

#include "model/GOException.h"

#include <cstring>

GOColorPalette::GOColorPalette(const GOColorPalette& other) {
    *this = other;
}

GOColorPalette& GOColorPalette::operator=(const GOColorPalette& other) {
    if (this == &other)
        return *this;
    std::unique_ptr<uint8_t[]> entries;
    if (other.mEntries) {
        // Sized by capacity, not by count: three bytes per entry give 256 * 3 = 768 bytes, and the
        // copy can go on adding.
        const size_t bytes = static_cast<size_t>(kMaxEntries) * other.mBytesPerEntry;
        entries = std::make_unique<uint8_t[]>(bytes);
        std::memcpy(entries.get(), other.mEntries.get(), bytes);
    }
    // Nothing of this palette changes before the allocation above has succeeded.
    mEntries = std::move(entries);
    mCount = other.mCount;
    mBytesPerEntry = other.mBytesPerEntry;
    return *this;
}

GOColorPalette::~GOColorPalette() = default;

void GOColorPalette::Reset(int32_t bytesPerEntry) {
    if (bytesPerEntry < 1)
        throw GOSimpleException(1116021);
    // Emptied before the allocation: if that fails, the palette has no entries and Add throws.
    mEntries.reset();
    mCount = 0;
    mBytesPerEntry = bytesPerEntry;
    mEntries = std::make_unique<uint8_t[]>(static_cast<size_t>(kMaxEntries) * bytesPerEntry);
}

void GOColorPalette::Add(const uint8_t* color) {
    if (!mEntries || mCount >= kMaxEntries)
        throw GOSimpleException(1116021);
    std::memcpy(mEntries.get() + static_cast<size_t>(mCount) * mBytesPerEntry, color,
                static_cast<size_t>(mBytesPerEntry));
    ++mCount;
}

int32_t GOColorPalette::Find(const uint8_t* color) const {
    for (int32_t i = 0; i < mCount; ++i) {
        if (std::memcmp(mEntries.get() + static_cast<size_t>(i) * mBytesPerEntry, color,
                        static_cast<size_t>(mBytesPerEntry)) == 0)
            return i;
    }
    return -1;
}

const uint8_t* GOColorPalette::GetEntry(int32_t index) const {
    if (index < 0 || index >= mCount)
        throw GOSimpleException(1116021);
    return mEntries.get() + static_cast<size_t>(index) * mBytesPerEntry;
}

uint8_t GOColorPalette::GetEntryComponent(int32_t index, int32_t component) const {
    if (component < 0 || component >= mBytesPerEntry)
        throw GOSimpleException(1116021);
    return GetEntry(index)[component];
}
