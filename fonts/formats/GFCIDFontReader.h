#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// The Private dictionary values that a CFF Private DICT carries over, in the units the Type 1
// rasteriser keeps: BlueScale is 16.16 fixed times 1000, ExpansionFactor 16.16 fixed.
struct GFType1PrivateValues {
    GTable<int16_t> blueValues;
    GTable<int16_t> otherBlues;
    GTable<int16_t> familyBlues;
    GTable<int16_t> familyOtherBlues;
    GTable<int16_t> stemSnapH;
    GTable<int16_t> stemSnapV;
    int32_t blueScale = 2596 * 1000;
    int32_t blueShift = 7;
    int32_t blueFuzz = 1;
    uint16_t stdHW = 0;
    uint16_t stdVW = 0;
    bool forceBold = false;
    int32_t languageGroup = 0;
    int32_t expansionFactor = 3932;
    int32_t lenIV = 4;
    // RunInt, when the dictionary names one ("SAVE" for example); empty otherwise.
    std::string runInt;
};

// One font dictionary of a CIDFont's FDArray.
struct GFCIDFontDict {
    GFType1PrivateValues privateValues;
    int32_t paintType = 0;
    // FontMatrix as given.
    double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    int64_t subrMapOffset = 0;
    int32_t sdBytes = 0;
    int32_t subrCount = 0;
    // Each subroutine decrypted when lenIV is 0 or more, its lenIV leading bytes still there.
    GTable<GBuffer> subrs;
};

// What a CIDFont program of CIDFontType 0 declares, read by the CIDFont file format: the
// top-level dictionary, the FDArray with the Private values and subroutines of each font
// dictionary, and the binary data section after StartData (hexadecimal data is decoded).
struct GFCIDFontProgram {
    std::string fontName;
    int32_t version = 0; // 16.16
    int32_t cidFontType = 0;
    std::string registry;
    std::string ordering;
    int32_t supplement = 0;
    int32_t fontBBox[4] = {0, 0, 0, 0}; // 16.16
    GTable<int32_t> xuid;
    int64_t cidMapOffset = 0;
    int32_t fdBytes = 0;
    int32_t gdBytes = 0;
    int32_t cidCount = 0;
    std::vector<GFCIDFontDict> fdArray;
    // Where the data section starts in the program, and its bytes (a view into the program, or
    // a decoded copy for hexadecimal data).
    int64_t dataStart = 0;
    GBuffer data;
};

// Reads a CIDFont program. The program's bytes must outlive the result when the data section is
// binary. Every count, offset and size is checked against the data: a CIDMap that does not fit
// the data for the CIDCount, a subroutine map outside it, or an entry ending before its start
// fails with a reason instead of reading out of bounds.
class GFCIDFontReader {
public:
    // Font dictionaries beyond this count cannot be told apart by a one-byte FDSelect.
    static constexpr int32_t kMaxFontDicts = 256;
    static constexpr int32_t kMaxCIDCount = 65536;

    static bool Read(const uint8_t* bytes, int64_t length, GFCIDFontProgram& out,
                     std::string& reason);
    // The glyph data of a CID within the data section: its FD and byte range. False when the
    // CIDMap entry lies outside the data or ends before it starts.
    static bool GetGlyphRange(const GFCIDFontProgram& font, int32_t cid, int32_t& fd,
                              int64_t& start, int64_t& end);
};
