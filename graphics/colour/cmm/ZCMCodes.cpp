/*
 * Answers both lookups from one table: a signature is searched for and yields its index as the
 * code, and a code indexes the table for its channels.
 */
#include "graphics/colour/cmm/ZCMCodes.h"

#include <iterator>

namespace {

// Takes exactly four characters and the closing zero; "GRAY" gives 0x47524159. The uint8_t casts
// prevent sign extension into higher bytes.
constexpr uint32_t Signature(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

struct SpaceEntry {
    uint32_t mSignature;
    int32_t mChannels;
};

// Indexed by colour-space code, up to the last code that has a signature.
constexpr SpaceEntry kSpaces[] = {
    {Signature("XYZ "), 3}, {Signature("Lab "), 3}, {Signature("RGB "), 3}, {Signature("GRAY"), 1},
    {Signature("CMYK"), 4}, {Signature("3CLR"), 3}, {Signature("5CLR"), 5}, {Signature("4CLR"), 4},
    {Signature("6CLR"), 6}, {Signature("7CLR"), 7}, {Signature("8CLR"), 8},
};

} // namespace

int32_t ZCMColorSpaceOf(uint32_t signature) {
    for (int32_t code = 0; code < int32_t(std::size(kSpaces)); ++code) {
        if (kSpaces[code].mSignature == signature)
            return code;
    }
    return kZCMSpaceOther;
}

int32_t ZCMChannelCountOf(int32_t colorSpace) {
    // kZCMSpaceOther is 11, the table's size, so it stops here.
    if (colorSpace < 0 || colorSpace >= int32_t(std::size(kSpaces)))
        return 0;
    return kSpaces[colorSpace].mChannels;
}
