/*
 * Steps through the mapping tables of a code-to-CID CMap, one iterator class per table form. Next
 * moves on and stores the current code and CID in the shared base, where GetCode and GetCID read
 * them, so call Next before either. The notdef iterators inherit Next and override only the
 * methods that supply the tables.
 */
#include "fonts/management/GFCMapCIDIterator.h"

#include "fonts/formats/GFCMapCIDImp.h"

#include <algorithm>

GFCMapCIDIteratorInterface::~GFCMapCIDIteratorInterface() = default;

// The raw pointer stays usable because mCMap holds the same CMap. The cast relies on the kind
// checks of GFCMapCID.
GFCMapCIDIteratorBase::GFCMapCIDIteratorBase(const GFCMapCID& cmap)
    : mCMap(cmap), mImp(static_cast<const GFCMapCIDImp*>(cmap.GetImp())) {}

bool GFCMapCIDSingleIterator::Next() {
    const int32_t* table = Imp().GetOneByteTable();
    while (++mIndex < GFCMapCIDImp::kOneByteCodes) {
        // A negative entry means the code has no CID; CID 0 is a real mapping and is returned.
        if (table[mIndex] >= 0) {
            mCode.SetByte(mIndex);
            mCID = table[mIndex];
            return true;
        }
    }
    // Put back to the end so that further calls return false again and the index doesn't keep
    // growing.
    mIndex = GFCMapCIDImp::kOneByteCodes;
    return false;
}

bool GFCMapCIDDoubleIterator::Next() {
    const int32_t* table = Imp().GetTwoByteTable();
    while (++mIndex < GFCMapCIDImp::kTwoByteCodes) {
        if (table[mIndex] >= 0) {
            mCode.SetValue16(mIndex);
            mCID = table[mIndex];
            return true;
        }
    }
    mIndex = GFCMapCIDImp::kTwoByteCodes;
    return false;
}

const GTable<GShortString>& GFCMapCIDCharIterator::Codes() const {
    return Imp().GetLongCodes();
}

const GTable<int32_t>& GFCMapCIDCharIterator::CIDs() const {
    return Imp().GetLongCodeCIDs();
}

bool GFCMapCIDCharIterator::Next() {
    const GTable<GShortString>& codes = Codes();
    const GTable<int32_t>& cids = CIDs();
    // Codes and CIDs are parallel tables, so the walk ends with the shorter one. The position
    // doesn't move at the end, and later calls return false too.
    if (mPosition + 1 >= codes.GetCount() || mPosition + 1 >= cids.GetCount())
        return false;
    ++mPosition;
    mCode = codes[mPosition];
    mCID = cids[mPosition];
    return true;
}

const GTable<GShortString>& GFCMapCIDNotDefCharIterator::Codes() const {
    return Imp().GetNotdefCodes();
}

const GTable<int32_t>& GFCMapCIDNotDefCharIterator::CIDs() const {
    return Imp().GetNotdefCodeCIDs();
}

const GTable<GCodeRange>& GFCMapCIDRangeIterator::Ranges() const {
    return Imp().GetLongRanges();
}

const GTable<int32_t>& GFCMapCIDRangeIterator::StartCIDs() const {
    return Imp().GetLongRangeCIDs();
}

bool GFCMapCIDRangeIterator::Next() {
    const GTable<GCodeRange>& ranges = Ranges();
    const GTable<int32_t>& starts = StartCIDs();
    const int32_t count = std::min(ranges.GetCount(), starts.GetCount());
    // The loop lets one call step over finished and empty ranges. A range of 3 codes starting at
    // CID 500 gives 500, 501 and 502; the next call reaches offset 3, moves to the following range
    // and starts there at offset 0.
    while (mRange < count) {
        const GCodeRange& range = ranges[mRange];
        ++mOffset;
        if (mOffset < range.Count()) {
            // Later codes are counted up from the previous one, so mCode must keep its value
            // between calls.
            if (mOffset == 0)
                mCode = range.GetLow();
            else
                mCode.Add(1);
            mCID = static_cast<int32_t>(starts[mRange] + mOffset);
            return true;
        }
        ++mRange;
        mOffset = -1;
    }
    return false;
}

const GTable<GCodeRange>& GFCMapCIDNotDefRangeIterator::Ranges() const {
    return Imp().GetNotdefRanges();
}

const GTable<int32_t>& GFCMapCIDNotDefRangeIterator::StartCIDs() const {
    return Imp().GetNotdefRangeCIDs();
}
