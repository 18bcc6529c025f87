#pragma once

#include <cstdint>
#include <memory>

// A table of at most 256 colours of one byte per component, used when an image is reduced to
// indexed colour.
class GOColorPalette {
public:
    static constexpr int32_t kMaxEntries = 256;

    GOColorPalette() = default;
    GOColorPalette(const GOColorPalette& other);
    // Copies the width, the count and all 256 entries.
    GOColorPalette& operator=(const GOColorPalette& other);
    virtual ~GOColorPalette();

    // Empties the palette and makes room for 256 entries of the given width.
    void Reset(int32_t bytesPerEntry);
    // Appends one entry of the palette's width. A full palette, or one never Reset, raises
    // GOSimpleException 1116021.
    void Add(const uint8_t* color);
    // The index of the first entry with the same bytes, or -1.
    int32_t Find(const uint8_t* color) const;
    // An index outside the entries raises GOSimpleException 1116021.
    const uint8_t* GetEntry(int32_t index) const;
    uint8_t GetEntryComponent(int32_t index, int32_t component) const;

    int32_t GetCount() const { return mCount; }
    int32_t GetBytesPerEntry() const { return mBytesPerEntry; }

private:
    int32_t mCount = 0;
    int32_t mBytesPerEntry = 0;
    std::unique_ptr<uint8_t[]> mEntries;
};
