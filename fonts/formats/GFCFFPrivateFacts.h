#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

// What the font implementations need of a CFF program's dictionaries: the stems and boldness of
// the top font's Private DICT and of the first font dictionary's Private DICT (CID-keyed fonts),
// and the CID system info. FreeType keeps these only in internal records, so the program reads
// them itself; every offset and count is checked against the data.
struct GFCFFPrivateFacts {
    double mStdHW = 0;
    double mStdVW = 0;
    bool mForceBold = false;
    // The first font dictionary's Private DICT of a CID-keyed font.
    bool mHasSubFonts = false;
    double mSubStdHW = 0;
    double mSubStdVW = 0;
    // ROS: registry, ordering, supplement.
    bool mIsCIDKeyed = false;
    GBuffer mRegistry;
    GBuffer mOrdering;
    int32_t mSupplement = 0;
};

// False, with the facts left at their defaults where the data ends, for a program that is cut
// short or damaged.
bool ReadCFFPrivateFacts(const uint8_t* data, int64_t length, GFCFFPrivateFacts& facts);
