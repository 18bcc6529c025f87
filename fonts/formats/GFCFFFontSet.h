#pragma once

#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFIndex.h"

#include <cstdint>

// The root of a CFF program in memory: the header's version and the four top-level INDEXes.
// Everything else hangs from the Top DICTs.
class GFCFFFontSet {
public:
    GFCFFFontSet();
    GFCFFFontSet(const GFCFFFontSet&) = delete;
    GFCFFFontSet& operator=(const GFCFFFontSet&) = delete;
    ~GFCFFFontSet();

    uint8_t GetMajorVersion() const { return mMajor; }
    uint8_t GetMinorVersion() const { return mMinor; }
    void SetVersion(uint8_t major, uint8_t minor) {
        mMajor = major;
        mMinor = minor;
    }

    GFCFFIndex names;
    GFCFFDictIndex topDicts;
    GFCFFIndex strings;
    GFCFFIndex globalSubrs;

private:
    uint8_t mMajor;
    uint8_t mMinor;
};
