/*
 * Maps character codes to CIDs and back. One- and two-byte codes sit in flat tables indexed by the
 * code, longer ones in a sorted list and a list of ranges, and a table indexed by CID holds one
 * code for the way back. Notdef mappings have lists of their own, consulted after the regular
 * ones. What a map cannot answer passes to the one set by SetUseCMap, provided it maps to CIDs
 * too. Codes found there for a CID count only if this map still leads them to that CID.
 */
#include "fonts/formats/GFCMapCIDImp.h"

#include "core/text/GBuffer.h"
#include "fonts/management/GFKinds.h"

#include <algorithm>
#include <cstdint>

namespace {

// The lowest starts at the top and the highest below zero, so std::min and std::max take the first
// real CID without a special case. A map without CIDs has its lowest above its highest.
constexpr int32_t kNoLowest = INT32_MAX;
constexpr int32_t kNoHighest = -1;

// Index of the first code not below code (so before an equal one).
int32_t SortedPosition(const GTable<GShortString>& codes, const GShortString& code) {
    const GShortString* begin = codes.GetElements();
    const GShortString* end = begin + codes.GetCount();
    return static_cast<int32_t>(std::lower_bound(begin, end, code) - begin);
}

// Position of an equal code, or -1. Among equal codes it is the first.
int32_t FindSorted(const GTable<GShortString>& codes, const GShortString& code) {
    const int32_t at = SortedPosition(codes, code);
    return at < codes.GetCount() && codes[at] == code ? at : -1;
}

// The two tables are parallel, so both insertions use the same position. A code added again goes
// in front of its equal, so FindSorted meets the newest mapping.
void InsertSorted(GTable<GShortString>& codes, GTable<int32_t>& cids, const GShortString& code,
                  int32_t cid) {
    const int32_t at = SortedPosition(codes, code);
    codes.InsertAt(at, code);
    cids.InsertAt(at, cid);
}

// A CID past what an int holds (a start CID near the top plus an offset) maps nothing.
bool ToCID(int64_t value, int32_t& cid) {
    if (value < 0 || value > INT32_MAX)
        return false;
    cid = static_cast<int32_t>(value);
    return true;
}

// The CID of a code in a range of consecutive CIDs from start: the numeric distance from the
// range's low code.
bool CIDInRanges(const GTable<GCodeRange>& ranges, const GTable<int32_t>& starts,
                 const GShortString& code, int32_t& cid) {
    // Goes from the last range to the first, so where ranges overlap the one added last wins. A
    // range from <8EA1A1A1> starting at CID 500 gives 504 for <8EA1A1A5>.
    for (int32_t i = ranges.GetCount() - 1; i >= 0; --i) {
        if (ranges[i].Compare(code) != 0)
            continue;
        const int64_t offset = int64_t(code.Value()) - int64_t(ranges[i].GetLow().Value());
        // The newest matching range decides alone: if its CID does not fit an int, older ranges
        // are not tried.
        return ToCID(int64_t(starts[i]) + offset, cid);
    }
    return false;
}

// Order counts: the same entries in another sequence are not equal.
template <typename T>
bool SameEntries(const GTable<T>& a, const GTable<T>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool HasText(const GBuffer& text, const char* part) {
    return text.Find(GBuffer(part)) >= 0;
}

} // namespace

GFCMapCIDImp::GFCMapCIDImp(const GString& name) : GFCMapImp(name, 1) {
    InitTables();
}

// Takes over only the GFCMapImp part. The code tables start empty even if base is itself a map to
// CIDs.
GFCMapCIDImp::GFCMapCIDImp(const GFCMapImp& base) : GFCMapImp(base) {
    InitTables();
}

GFCMapCIDImp::~GFCMapCIDImp() = default;

// Both constructors need this before any mapping is added, because the Add methods index the
// tables without checking their size.
void GFCMapCIDImp::InitTables() {
    mOneByte.assign(kOneByteCodes, kUnmapped);
    mTwoByte.assign(kTwoByteCodes, kUnmapped);
    mReverse.resize(kReverseCIDs);
    mLowestOwnCID = kNoLowest;
    mHighestOwnCID = kNoHighest;
    mLowestCID = kNoLowest;
    mHighestCID = kNoHighest;
    const GBuffer name = NameBytes();
    // Goes by the name alone, and the hyphens on both sides are part of the match: UniJIS-UCS2-H
    // and UniJIS-UTF16-H qualify.
    mUnicodeCoded = HasText(name, "-UCS2-") || HasText(name, "-UTF16-");
}

GName GFCMapCIDImp::GetKind() const {
    return GFKinds::CMapCID();
}

bool GFCMapCIDImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::CMapCID() || GFCMapImp::IsKindOf(kind);
}

// Works out the combined range from this map's own each time, so a former parent leaves no trace:
// own CIDs 100 to 200 with a parent of 1 to 8000 give 1 to 8000, and a null parent brings back 100
// to 200. CIDs the parent gains later are not taken in.
void GFCMapCIDImp::SetUseCMap(GFCMapImp* parent) {
    GFCMapImp::SetUseCMap(parent);
    mLowestCID = mLowestOwnCID;
    mHighestCID = mHighestOwnCID;
    // The kind is what makes the cast below valid.
    if (parent && parent->GetMapKind() == kToCID) {
        const GFCMapCIDImp* cidParent = static_cast<const GFCMapCIDImp*>(parent);
        mLowestCID = std::min(mLowestOwnCID, cidParent->mLowestCID);
        mHighestCID = std::max(mHighestOwnCID, cidParent->mHighestCID);
    }
}

// Widens the map's own range and the combined one together. The arguments are 64 bits wide since
// the end of a range can lie past what an int holds.
void GFCMapCIDImp::TakeIntoCIDRange(int64_t low, int64_t high) {
    const int32_t lowest = static_cast<int32_t>(std::clamp<int64_t>(low, INT32_MIN, INT32_MAX));
    const int32_t highest = static_cast<int32_t>(std::clamp<int64_t>(high, INT32_MIN, INT32_MAX));
    mLowestOwnCID = std::min(mLowestOwnCID, lowest);
    mLowestCID = std::min(mLowestCID, lowest);
    mHighestOwnCID = std::max(mHighestOwnCID, highest);
    mHighestCID = std::max(mHighestCID, highest);
}

// There is one entry per CID, so of several codes with the same CID the last one set is the one
// found on the way back.
void GFCMapCIDImp::SetReverse(int64_t cid, const unsigned char* code, int length) {
    // CIDs beyond the table keep their mapping but have no way back.
    if (cid >= 0 && cid < kReverseCIDs)
        mReverse[static_cast<size_t>(cid)].Assign(code, length);
}

// Adding a one- or two-byte code again overwrites its table entry.
void GFCMapCIDImp::AddCIDChar(const GShortString& code, int32_t cid) {
    TakeIntoCIDRange(cid, cid);
    if (code.IsEmpty())
        return;
    SetReverse(cid, code.Data(), code.Length());
    if (code.Length() == 1)
        mOneByte[code.Data()[0]] = cid;
    else if (code.Length() == 2)
        mTwoByte[code.Value16()] = cid;
    else
        InsertSorted(mLongCodes, mLongCodeCIDs, code, cid);
}

void GFCMapCIDImp::AddCIDRange(const GCodeRange& range, int32_t cid) {
    // Long ranges with too many codes are dropped before anything is recorded, the CID range
    // included. Shorter codes need no such limit, as their tables cover every code.
    const int length = range.Length();
    if (length >= 3 && range.Count() > GCodeRange::kMaxEnumeratedCodes)
        return;
    TakeIntoCIDRange(cid, int64_t(cid) + range.Count() - 1);
    const unsigned char* low = range.LowBytes();
    const unsigned char* high = range.HighBytes();
    int64_t next = cid;
    if (length == 1) {
        // The counter is an int because an unsigned char would wrap at 255 and never end a range
        // reaching <FF>.
        for (int c = low[0]; c <= high[0]; ++c, ++next) {
            const unsigned char byte = static_cast<unsigned char>(c);
            int32_t stored;
            if (ToCID(next, stored))
                mOneByte[byte] = stored;
            SetReverse(next, &byte, 1);
        }
    } else if (length == 2) {
        // Each byte runs between its own bounds, so CIDs go only to codes inside the rectangle. In
        // <8140> to <827E> the first row has 63 codes, and <8240> gets the start CID plus 63.
        for (int first = low[0]; first <= high[0]; ++first) {
            for (int second = low[1]; second <= high[1]; ++second, ++next) {
                const unsigned char bytes[2] = {static_cast<unsigned char>(first),
                                                static_cast<unsigned char>(second)};
                int32_t stored;
                if (ToCID(next, stored))
                    mTwoByte[size_t(first) * 256 + size_t(second)] = stored;
                SetReverse(next, bytes, 2);
            }
        }
    } else if (length >= 3) {
        // Longer codes have no flat table, so the range is stored whole and searched by
        // CIDInRanges.
        ReverseLongRange(range, cid);
        mLongRanges.Append(range);
        mLongRangeCIDs.Append(cid);
    }
}

// Gives the codes of the range, in the order GCodeRange::Enumerate lists them, to the reverse
// entries of their CIDs; only the codes whose CIDs have an entry are visited, so a wide range
// costs no more than the table.
void GFCMapCIDImp::ReverseLongRange(const GCodeRange& range, int64_t cid) {
    const int length = range.Length();
    const int64_t count = range.Count();
    // A negative start CID skips that many codes, and the upper limit stops at the last CID with
    // an entry. With cid -5 the first code visited is number 5, which belongs to CID 0.
    const int64_t first = std::max<int64_t>(0, -cid);
    const int64_t last = std::min<int64_t>(count - 1, kReverseCIDs - 1 - cid);
    if (count <= 0 || first > last)
        return;
    const unsigned char* low = range.LowBytes();
    const unsigned char* high = range.HighBytes();
    unsigned char current[GCodeRange::kMaxCodeLength];
    // Writes the index of the first code as digits, the last byte fastest. From <8EA1A1> to
    // <8EA2FE> the last byte has 94 values, so index 100 leaves 6 there and carries 1, giving
    // <8EA2A7>.
    int64_t rest = first;
    for (int i = length - 1; i >= 0; --i) {
        const int span = high[i] - low[i] + 1;
        current[i] = static_cast<unsigned char>(low[i] + rest % span);
        rest /= span;
    }
    for (int64_t k = first; k <= last; ++k) {
        SetReverse(cid + k, current, length);
        // Steps to the next code like an odometer: a byte at its high bound falls back to its low
        // one and carries to the byte before it.
        for (int i = length - 1; i >= 0; --i) {
            if (current[i] < high[i]) {
                ++current[i];
                break;
            }
            current[i] = low[i];
        }
    }
}

// Codes of every length go into this list, not into the flat tables, so OwnCID does not see them.
// The CID range and the way back are left alone as well.
void GFCMapCIDImp::AddNotdefChar(const GShortString& code, int32_t cid) {
    InsertSorted(mNotdefCodes, mNotdefCodeCIDs, code, cid);
}

void GFCMapCIDImp::AddNotdefRange(const GCodeRange& range, int32_t cid) {
    mNotdefRanges.Append(range);
    mNotdefRangeCIDs.Append(cid);
}

// Looks at the regular mappings of this map only, without notdef entries or a parent. A single
// long code takes precedence over a range containing it.
bool GFCMapCIDImp::OwnCID(const GShortString& code, int32_t& cid) const {
    if (code.IsEmpty())
        return false;
    if (code.Length() == 1)
        cid = mOneByte[code.Data()[0]];
    else if (code.Length() == 2)
        cid = mTwoByte[code.Value16()];
    else {
        const int32_t at = FindSorted(mLongCodes, code);
        if (at >= 0)
            cid = mLongCodeCIDs[at];
        else if (!CIDInRanges(mLongRanges, mLongRangeCIDs, code, cid))
            cid = kUnmapped;
    }
    return cid != kUnmapped;
}

bool GFCMapCIDImp::GetCID(const GShortString& code, int32_t& cid) const {
    // Each map is asked completely, notdef entries included, before its parent. A notdef entry
    // here therefore hides a regular mapping of the same code in the parent. The walk ends at the
    // first map of another kind.
    for (const GFCMapImp* cmap = this; cmap; cmap = cmap->GetUseCMap()) {
        if (cmap->GetMapKind() != kToCID)
            break;
        const GFCMapCIDImp& current = static_cast<const GFCMapCIDImp&>(*cmap);
        cid = kUnmapped;
        if (current.OwnCID(code, cid))
            return true;
        const int32_t at = FindSorted(current.mNotdefCodes, code);
        if (at >= 0) {
            cid = current.mNotdefCodeCIDs[at];
            return true;
        }
        if (CIDInRanges(current.mNotdefRanges, current.mNotdefRangeCIDs, code, cid))
            return true;
        cid = kUnmapped;
    }
    return false;
}

// Codes without a CID are left out, so on false cids can be shorter than the list of codes and its
// positions need not match them.
bool GFCMapCIDImp::GetCIDs(const GBuffer& bytes, GTable<int32_t>& cids) const {
    cids.RemoveAll();
    GTable<GShortString> codes;
    const bool split = SplitCodes(bytes, codes);
    bool all = split;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        int32_t cid;
        if (GetCID(codes[i], cid))
            cids.Append(cid);
        else
            all = false;
    }
    return all;
}

bool GFCMapCIDImp::GetCode(int32_t cid, GShortString& code) const {
    code.Clear();
    if (cid < 0)
        return false;
    if (cid < kReverseCIDs)
        code = mReverse[static_cast<size_t>(cid)];
    if (code.IsEmpty()) {
        const GFCMapImp* parent = GetUseCMap();
        if (parent && parent->GetMapKind() == kToCID) {
            // This map may have given the parent's code another CID. If the parent has <41> at 34
            // and this map puts it at 500, asking for 34 finds <41>, GetCID answers 500, and the
            // code is discarded.
            static_cast<const GFCMapCIDImp*>(parent)->GetCode(cid, code);
            int32_t mine;
            if (!code.IsEmpty() && !(GetCID(code, mine) && mine == cid))
                code.Clear();
        }
    }
    return !code.IsEmpty();
}

void GFCMapCIDImp::GetCodes(int32_t cid, GTable<GShortString>& codes) const {
    codes.RemoveAll();
    if (cid < 0)
        return;
    // A code of this map's own ends the search; the parent's codes for the same CID are not added
    // to it.
    if (cid < kReverseCIDs && !mReverse[static_cast<size_t>(cid)].IsEmpty()) {
        codes.Append(mReverse[static_cast<size_t>(cid)]);
        return;
    }
    const GFCMapImp* parent = GetUseCMap();
    if (!parent || parent->GetMapKind() != kToCID)
        return;
    GTable<GShortString> theirs;
    static_cast<const GFCMapCIDImp*>(parent)->GetCodes(cid, theirs);
    for (int32_t i = 0; i < theirs.GetCount(); ++i) {
        int32_t mine;
        // The same test as in GetCode: a code from the parent counts only if this map still leads
        // it to the CID.
        if (GetCID(theirs[i], mine) && mine == cid)
            codes.Append(theirs[i]);
    }
}

bool GFCMapCIDImp::IsEqual(const GFParsedStreamImp& other) const {
    // Asks for the exact kind, which the cast below depends on.
    if (other.GetKind() != GFKinds::CMapCID())
        return false;
    const GFCMapCIDImp& theirs = static_cast<const GFCMapCIDImp&>(other);
    // The reverse table and the CID limits are not compared. Ranges added in a different order
    // make two maps unequal even when they map alike. The flat tables come last, so a difference
    // in the lists spares walking through them.
    return ContentEquals(theirs) && SameEntries(mLongRangeCIDs, theirs.mLongRangeCIDs) &&
           SameEntries(mLongCodeCIDs, theirs.mLongCodeCIDs) &&
           SameEntries(mNotdefRangeCIDs, theirs.mNotdefRangeCIDs) &&
           SameEntries(mNotdefCodeCIDs, theirs.mNotdefCodeCIDs) &&
           SameEntries(mLongRanges, theirs.mLongRanges) &&
           SameEntries(mNotdefRanges, theirs.mNotdefRanges) &&
           SameEntries(mLongCodes, theirs.mLongCodes) &&
           SameEntries(mNotdefCodes, theirs.mNotdefCodes) && mOneByte == theirs.mOneByte &&
           mTwoByte == theirs.mTwoByte;
}
