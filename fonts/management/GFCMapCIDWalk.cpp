#include "fonts/management/GFCMapCIDWalk.h"

#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapCIDIterator.h"
#include "fonts/management/GFException.h"

#include <map>
#include <set>
#include <vector>

namespace {

// Shorter codes first, codes of one length by their bytes.
struct CodeOrder {
    bool operator()(const GShortString& a, const GShortString& b) const {
        if (a.Length() != b.Length())
            return a.Length() < b.Length();
        for (int i = 0; i < a.Length(); ++i) {
            if (a.Data()[i] != b.Data()[i])
                return a.Data()[i] < b.Data()[i];
        }
        return false;
    }
};

// The first CID met for a code wins. One- and two-byte codes, the bulk of every CMap, go into
// tables indexed by the code; the table order is already the sorted order.
class PairCollector {
public:
    PairCollector()
        : mOne(GFCMapCIDImp::kOneByteCodes, -1), mTwo(GFCMapCIDImp::kTwoByteCodes, -1) {}

    // Refuses a table before walking it when its codes alone would pass the limit.
    void Expect(int64_t codes) {
        if (mMet + codes > GFCMapCIDWalk::kMaxPairs)
            throw GFException(GFException::kCMapNotSupported);
    }

    void Walk(GFCMapCIDIteratorInterface& iterator) {
        while (iterator.Next()) {
            // Counting every code met, not only the new ones, bounds the time of ranges that
            // overlap as well as the memory of ranges that do not.
            if (++mMet > GFCMapCIDWalk::kMaxPairs)
                throw GFException(GFException::kCMapNotSupported);
            Enter(iterator.GetCode(), iterator.GetCID());
        }
    }

    void Enter(const GShortString& code, int32_t cid) {
        if (cid < 0)
            return;
        switch (code.Length()) {
        case 0:
            return;
        case 1:
            if (mOne[code.Data()[0]] < 0)
                mOne[code.Data()[0]] = cid;
            return;
        case 2: {
            int32_t& slot = mTwo[code.Value16()];
            if (slot < 0)
                slot = cid;
            return;
        }
        default:
            mLong.emplace(code, cid);
        }
    }

    // Descending, so that taking from the end gives ascending codes.
    void Fill(GTable<std::pair<GShortString, int32_t>>& pairs) const {
        int32_t count = static_cast<int32_t>(mLong.size());
        for (int32_t cid : mOne)
            count += cid >= 0 ? 1 : 0;
        for (int32_t cid : mTwo)
            count += cid >= 0 ? 1 : 0;
        pairs.Reserve(count);
        for (auto it = mLong.rbegin(); it != mLong.rend(); ++it)
            pairs.Append(*it);
        for (int32_t code = GFCMapCIDImp::kTwoByteCodes - 1; code >= 0; --code) {
            if (mTwo[code] >= 0)
                pairs.Append(std::make_pair(GShortString(code), mTwo[code]));
        }
        for (int32_t code = GFCMapCIDImp::kOneByteCodes - 1; code >= 0; --code) {
            if (mOne[code] >= 0)
                pairs.Append(
                    std::make_pair(GShortString(static_cast<unsigned char>(code)), mOne[code]));
        }
    }

private:
    std::vector<int32_t> mOne;
    std::vector<int32_t> mTwo;
    std::map<GShortString, int32_t, CodeOrder> mLong;
    int64_t mMet = 0;
};

int64_t CodeCount(const GTable<GCodeRange>& ranges) {
    int64_t count = 0;
    for (int32_t i = 0; i < ranges.GetCount(); ++i)
        count += ranges[i].Count();
    return count;
}

void CollectOwn(const GFCMapCID& cmap, int32_t mode, PairCollector& pairs) {
    const auto& imp = static_cast<const GFCMapCIDImp&>(*cmap.GetImp());
    if (mode != GFCMapCIDWalk::kOrdinary) {
        pairs.Expect(CodeCount(imp.GetNotdefRanges()));
        GFCMapCIDNotDefCharIterator chars(cmap);
        pairs.Walk(chars);
        GFCMapCIDNotDefRangeIterator ranges(cmap);
        pairs.Walk(ranges);
    }
    if (mode != GFCMapCIDWalk::kNotdefOnly) {
        GFCMapCIDSingleIterator singles(cmap);
        pairs.Walk(singles);
        GFCMapCIDDoubleIterator doubles(cmap);
        pairs.Walk(doubles);
        GFCMapCIDCharIterator chars(cmap);
        pairs.Walk(chars);
        pairs.Expect(CodeCount(imp.GetLongRanges()));
        GFCMapCIDRangeIterator ranges(cmap);
        pairs.Walk(ranges);
    }
}

} // namespace

GFCMapCIDWalk::GFCMapCIDWalk(const GFCMapCID& cmap, int32_t mode, bool /*sorted*/) : mCID(-1) {
    // The pairs always come out sorted: the collector's tables cost nothing extra to read in
    // order. A used CMap's pairs come after the CMap's own, which therefore win. The chain is
    // followed in a loop with a visited set: a chain that comes back to a CMap it passed would
    // otherwise never end.
    PairCollector pairs;
    std::set<const GFCMapImp*> visited;
    GFCMapCID current(cmap);
    while (visited.insert(current.GetImp()).second) {
        CollectOwn(current, mode, pairs);
        GFCMapImp* parent = current.GetImp()->GetUseCMap();
        if (!parent || parent->GetMapKind() != GFCMapImp::kToCID)
            break;
        current.SetImp(parent);
    }
    pairs.Fill(mPairs);
}

GFCMapCIDWalk::~GFCMapCIDWalk() = default;

bool GFCMapCIDWalk::Next() {
    if (mPairs.GetCount() == 0) {
        mCode.Clear();
        mCID = -1;
        return false;
    }
    const std::pair<GShortString, int32_t>& last = mPairs[mPairs.GetCount() - 1];
    mCode = last.first;
    mCID = last.second;
    mPairs.RemoveLast();
    return true;
}
