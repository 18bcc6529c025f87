#pragma once

#include "core/containers/GTable.h"
#include "core/encodings/GCodeRange.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapImp.h"

#include <cstdint>
#include <vector>

// A CMap from character codes to CIDs. One- and two-byte codes, the common case, are looked up
// by direct indexing; longer codes by binary search among their own mappings and a backward
// scan of their ranges. Every CID of 0 to 65535 keeps the last code mapped to it, so that
// finding a code for a CID is one indexing step.
//
// Font management walks the mappings (for widths and glyph lists) through the tables below;
// their layout is part of the interface.
class GFCMapCIDImp : public GFCMapImp {
public:
    static constexpr int32_t kUnmapped = -1;
    static constexpr int32_t kOneByteCodes = 256;
    static constexpr int32_t kTwoByteCodes = 65536;
    // CIDs 0 to 65535 have a code in the reverse table.
    static constexpr int32_t kReverseCIDs = 65536;

    // A CMap of no mappings and CMap type 1.
    explicit GFCMapCIDImp(const GString& name);
    // Takes over what the base holds so far (a program being read turns out to map to CIDs).
    explicit GFCMapCIDImp(const GFCMapImp& base);
    ~GFCMapCIDImp() override;

    // Another code-to-CID CMap of equal content and equal mappings.
    bool IsEqual(const GFParsedStreamImp& other) const override;
    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    int32_t GetMapKind() const override { return kToCID; }
    // Also takes the parent's CIDs into the lowest and highest CID.
    void SetUseCMap(GFCMapImp* parent) override;

    // A later mapping of a one- or two-byte code replaces the earlier one.
    void AddCIDChar(const GShortString& code, int32_t cid);
    // Consecutive CIDs from cid, last byte fastest. A range of three or more bytes with more
    // codes than GCodeRange enumerates is left out.
    void AddCIDRange(const GCodeRange& range, int32_t cid);
    void AddNotdefChar(const GShortString& code, int32_t cid);
    void AddNotdefRange(const GCodeRange& range, int32_t cid);

    // The CID of the code: own mappings, then notdef mappings, then the parent; -1 and false
    // when none maps it.
    bool GetCID(const GShortString& code, int32_t& cid) const;
    // True when the bytes split into codes and every code has a CID; the CIDs found are listed.
    bool GetCIDs(const GBuffer& bytes, GTable<int32_t>& cids) const;
    // The code last mapped to the CID, else the parent's code when this CMap maps it back to
    // the same CID; empty and false when there is none.
    bool GetCode(int32_t cid, GShortString& code) const;
    void GetCodes(int32_t cid, GTable<GShortString>& codes) const;

    // The name holds "-UCS2-" or "-UTF16-": the codes are UTF-16 units, big-endian.
    bool IsUnicodeCoded() const { return mUnicodeCoded; }
    // Over this CMap and its parents; 2147483647 and -1 when nothing is mapped.
    int32_t GetLowestCID() const { return mLowestCID; }
    int32_t GetHighestCID() const { return mHighestCID; }

    // CID of each one-byte code, -1 when unmapped (256 entries).
    const int32_t* GetOneByteTable() const { return mOneByte.data(); }
    // CID of each two-byte code by its big-endian value, -1 when unmapped (65536 entries).
    const int32_t* GetTwoByteTable() const { return mTwoByte.data(); }
    // cidchar mappings of three or more bytes, sorted, with their CIDs at the same index.
    const GTable<GShortString>& GetLongCodes() const { return mLongCodes; }
    const GTable<int32_t>& GetLongCodeCIDs() const { return mLongCodeCIDs; }
    // cidrange mappings of three or more bytes with their start CIDs, in the order added.
    const GTable<GCodeRange>& GetLongRanges() const { return mLongRanges; }
    const GTable<int32_t>& GetLongRangeCIDs() const { return mLongRangeCIDs; }
    const GTable<GCodeRange>& GetNotdefRanges() const { return mNotdefRanges; }
    const GTable<int32_t>& GetNotdefRangeCIDs() const { return mNotdefRangeCIDs; }
    const GTable<GShortString>& GetNotdefCodes() const { return mNotdefCodes; }
    const GTable<int32_t>& GetNotdefCodeCIDs() const { return mNotdefCodeCIDs; }

private:
    void InitTables();
    void TakeIntoCIDRange(int64_t low, int64_t high);
    void SetReverse(int64_t cid, const unsigned char* code, int length);
    void ReverseLongRange(const GCodeRange& range, int64_t cid);
    bool OwnCID(const GShortString& code, int32_t& cid) const;

    std::vector<int32_t> mOneByte;
    std::vector<int32_t> mTwoByte;
    GTable<GShortString> mLongCodes;
    GTable<int32_t> mLongCodeCIDs;
    GTable<GCodeRange> mLongRanges;
    GTable<int32_t> mLongRangeCIDs;
    std::vector<GShortString> mReverse;
    int32_t mLowestOwnCID;
    int32_t mHighestOwnCID;
    int32_t mLowestCID;
    int32_t mHighestCID;
    GTable<GCodeRange> mNotdefRanges;
    GTable<int32_t> mNotdefRangeCIDs;
    GTable<GShortString> mNotdefCodes;
    GTable<int32_t> mNotdefCodeCIDs;
    bool mUnicodeCoded;
};
