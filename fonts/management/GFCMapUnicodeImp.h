#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GCodeRange.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapImp.h"

#include <cstdint>

class GBuffer;

// A CMap from character codes to Unicode text (a ToUnicode CMap, or a CID-to-Unicode one whose
// codes are CIDs). Values are UTF-16, big-endian: one unit as a rule, more for ligatures,
// surrogate pairs and strings.
//
// Ranges of one- and two-byte codes are expanded into the code tables when they are added;
// longer ranges are kept as ranges. The way back, from a value to its codes, is searched on the
// first request for that value and remembered, so mappings must all be added before it is
// asked; one object is not used by two threads at once.
class GFCMapUnicodeImp : public GFCMapImp {
public:
    explicit GFCMapUnicodeImp(const GFCMapImp& base);
    ~GFCMapUnicodeImp() override;

    // Another code-to-Unicode CMap of equal content and equal mappings.
    bool IsEqual(const GFParsedStreamImp& other) const override;
    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    int32_t GetMapKind() const override { return kToUnicode; }

    // The last mapping added for a code wins. An empty code is ignored.
    void AddMapping(const GShortString& code, const GShortString& value);
    // The codes of the range, walked as a box (last byte fastest), take consecutive values from
    // start, the carry running into the value's higher bytes.
    void AddRangeMapping(const GCodeRange& range, const GShortString& start);

    // Own mapping first, then the ranges (the last added first), then the used CMap.
    bool CodeToUnicode(const GShortString& code, GShortString& value) const;
    // The value as UTF-16 in machine order.
    bool CodeToUnicodeText(const GShortString& code, GBuffer& text) const;
    // Every code whose value it is, shorter codes first, then by their bytes.
    bool UnicodeToCodes(const GShortString& value, GTable<GShortString>& codes) const;
    // The first code of the unit, else of the first equivalent character that has one.
    bool UnicodeToCode(uint16_t unit, GBuffer& code) const;

    // The tables, for walks over every mapping.
    const GDict<uint8_t, GShortString>& GetOneByteTable() const { return mOneByte; }
    const GDict<uint16_t, GShortString>& GetTwoByteTable() const { return mTwoByte; }
    const GDict<GShortString, GShortString>& GetLongCodeTable() const { return mLongCodes; }
    const GTable<GCodeRange>& GetLongRanges() const { return mLongRanges; }
    const GTable<GShortString>& GetRangeStarts() const { return mRangeStarts; }

private:
    void GatherCodes(const GShortString& value, GTable<GShortString>& codes) const;

    GDict<uint8_t, GShortString> mOneByte;
    GDict<uint16_t, GShortString> mTwoByte;
    GDict<GShortString, GShortString> mLongCodes;
    GTable<GCodeRange> mLongRanges;
    GTable<GShortString> mRangeStarts;
    mutable GDict<GShortString, GTable<GShortString>> mReverseCache;
};
