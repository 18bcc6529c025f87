#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

// One interned text: made once per distinct byte sequence and kept until the process ends.
struct GNameEntry {
    GBuffer mText;
    uint32_t mHash;
};

// An interned key: copied as a pointer, compared by identity and hashed without looking at its
// bytes. A name that was never assigned is the null name, which differs from the name of the
// empty text although both hash to 0.
class GName {
public:
    constexpr GName() noexcept : mEntry(nullptr) {}
    // Made for literals; the table keeps a copy of a text it has not seen, so a text made at
    // run time is safe here too (Assign takes a text of any length).
    GName(const char* literal);

    // Points this name at the entry of text, making the entry on first use. An owned text is
    // copied, a borrowed one keeps being borrowed.
    void Assign(const GBuffer& text);

    bool operator==(const GName& other) const { return mEntry == other.mEntry; }
    bool operator!=(const GName& other) const { return mEntry != other.mEntry; }
    uint32_t Hash() const { return mEntry ? mEntry->mHash : 0; }
    const GBuffer& Text() const;

private:
    const GNameEntry* mEntry;
};
