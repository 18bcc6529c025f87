/*
 * Maps a kind from 0 to 4 to a predefined encoding or charset table and its entry count; the two
 * switches must stay in step, and other kinds give null and 0.
 */
#include "fonts/formats/GFCFFPredefinedTables.h"

int32_t GFCFFPredefinedTableSize(int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
        return 256;
    case 2:
        return 229;
    case 3:
        return 166;
    case 4:
        return 87;
    default:
        return 0;
    }
}

const uint16_t* GFCFFPredefinedTable(int32_t kind) {
    switch (kind) {
    case 0:
        return kCFFStandardEncoding;
    case 1:
        return kCFFExpertEncoding;
    case 2:
        return kCFFISOAdobeCharset;
    case 3:
        return kCFFExpertCharset;
    case 4:
        return kCFFExpertSubsetCharset;
    default:
        return nullptr;
    }
}
