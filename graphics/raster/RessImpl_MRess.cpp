/*
 * Holds a region as bands of rows over one shared span array, and answers set operations, row
 * look-ups, area and gap closing from those arrays. Set operations pass through CombineRegions,
 * which settles operands without pixels and gives rectangles a banded form, then Combine and a
 * BandWalk. The walk steps down both band lists together, combines the spans of paired bands and
 * drops a band that repeats the one above. The code relies on bands sorted by y, spans sorted
 * within a band, and a terminator whose firstSpan is the span count.
 */
#include "graphics/raster/RessImpl_MRess.h"

#include "graphics/raster/RessImpl_Rect.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace GraphicsTools {
namespace Private {

namespace ressbandwalk {

using SpanList = std::vector<RessSpan>;
using BandList = std::vector<RessBand>;
using Operation = RessImpl_MRess::BandOperation;

// The no-previous-position value of the exclusive-or sweep.
constexpr int32_t kNoPosition = -2147483647;

bool SpanRangesEqual(const RessSpan* a, size_t na, const RessSpan* b, size_t nb) {
    return na == nb && std::equal(a, a + na, b);
}

// Two cursors move along the sorted lists and drop whichever span ends first, since later spans of
// the other list start beyond it. Ends are exclusive, so {0,5} and {5,8} share nothing.
bool SpanListsOverlap(const RessSpan* a, size_t na, const RessSpan* b, size_t nb) {
    size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (a[i].x0 < b[j].x1 && b[j].x0 < a[i].x1)
            return true;
        if (a[i].x1 <= b[j].x1)
            ++i;
        else
            ++j;
    }
    return false;
}

// The span that ends first is left behind while the longer one stays for the next partner: {0,10}
// against {2,4},{6,12} gives {2,4}, then {6,10}.
void IntersectSpans(const RessSpan* a, size_t na, const RessSpan* b, size_t nb, SpanList& out) {
    size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (a[i].x0 < b[j].x1 && b[j].x0 < a[i].x1)
            out.push_back({std::max(a[i].x0, b[j].x0), std::min(a[i].x1, b[j].x1)});
        if (a[i].x1 <= b[j].x1)
            ++i;
        else
            ++j;
    }
}

// Spans of one list are merged with spans of the other that overlap or touch them, repeatedly;
// touching spans of one list alone stay apart.
void UniteSpans(const RessSpan* a, size_t na, const RessSpan* b, size_t nb, SpanList& out) {
    size_t i = 0, j = 0;
    while (i < na && j < nb) {
        RessSpan current;
        // These flags tell which list the current right end comes from; both are set when the ends
        // are equal. With a = {0,5},{5,8} and b = {3,5}, the b span also ends at 5, so {5,8} joins
        // and the result is {0,8}. With b = {20,30} the two a spans stay apart.
        bool endFromA = false, endFromB = false;
        if (a[i].x0 <= b[j].x0) {
            current = a[i++];
            endFromA = true;
        } else {
            current = b[j++];
            endFromB = true;
        }
        bool grew = true;
        // Growing by a span of one list can bring a span of the other within reach, so both lists
        // are tried again until neither adds anything.
        while (grew) {
            grew = false;
            while (i < na && (a[i].x0 < current.x1 || (a[i].x0 == current.x1 && endFromB))) {
                if (a[i].x1 > current.x1) {
                    current.x1 = a[i].x1;
                    endFromA = true;
                    endFromB = false;
                } else if (a[i].x1 == current.x1) {
                    endFromA = true;
                }
                ++i;
                grew = true;
            }
            while (j < nb && (b[j].x0 < current.x1 || (b[j].x0 == current.x1 && endFromA))) {
                if (b[j].x1 > current.x1) {
                    current.x1 = b[j].x1;
                    endFromB = true;
                    endFromA = false;
                } else if (b[j].x1 == current.x1) {
                    endFromB = true;
                }
                ++j;
                grew = true;
            }
        }
        out.push_back(current);
    }
    // The loop has used up at least one list, so at most one of these two copies adds spans.
    out.insert(out.end(), a + i, a + na);
    out.insert(out.end(), b + j, b + nb);
}

void SubtractSpans(const RessSpan* a, size_t na, const RessSpan* b, size_t nb, SpanList& out) {
    size_t j = 0;
    for (size_t i = 0; i < na; ++i) {
        int32_t start = a[i].x0;
        const int32_t end = a[i].x1;
        // Spans of b that end at or before this start cannot cut later spans of a either, so j
        // moves on for good. The scan below uses its own k because one b span may cut two a spans:
        // {0,10},{12,20} less {8,15} gives {0,8} and {15,20}.
        while (j < nb && b[j].x1 <= start)
            ++j;
        size_t k = j;
        while (k < nb && b[k].x0 < end) {
            if (b[k].x0 > start)
                out.push_back({start, b[k].x0});
            start = std::max(start, b[k].x1);
            if (start >= end)
                break;
            ++k;
        }
        if (start < end)
            out.push_back({start, end});
    }
}

void XorSpans(const RessSpan* a, size_t na, const RessSpan* b, size_t nb, SpanList& out) {
    size_t i = 0, j = 0;
    bool insideA = false, insideB = false;
    int32_t last = kNoPosition;
    const size_t firstOut = out.size();
    // Joins a piece to the one before it when they touch, but only within this call's output:
    // spans before firstOut belong to earlier bands.
    auto emit = [&](int32_t from, int32_t to) {
        if (to <= from)
            return;
        if (out.size() > firstOut && out.back().x1 == from)
            out.back().x1 = to;
        else
            out.push_back({from, to});
    };
    // Each step goes to the nearest edge of either list and emits the stretch just passed if it
    // lay inside exactly one of them. For a = {0,10} and b = {4,6}, the stretch 0 to 4 is emitted,
    // 4 to 6 is in both and skipped, b runs out at 6, and the tail below emits 6 to 10.
    while (i < na && j < nb) {
        const int32_t nextA = insideA ? a[i].x1 : a[i].x0;
        const int32_t nextB = insideB ? b[j].x1 : b[j].x0;
        const int32_t position = std::min(nextA, nextB);
        if (last != kNoPosition && insideA != insideB)
            emit(last, position);
        if (nextA == position) {
            if (insideA)
                ++i;
            insideA = !insideA;
        }
        if (nextB == position) {
            if (insideB)
                ++j;
            insideB = !insideB;
        }
        last = position;
    }
    // One list is used up: the open span of the other ends the sweep, its rest is copied.
    if (i < na) {
        if (insideA) {
            emit(last, a[i].x1);
            ++i;
        }
        for (; i < na; ++i)
            emit(a[i].x0, a[i].x1);
    }
    if (j < nb) {
        if (insideB) {
            emit(last, b[j].x1);
            ++j;
        }
        for (; j < nb; ++j)
            emit(b[j].x0, b[j].x1);
    }
}

// One pass down two banded regions, building the output in mBands and mSpans. It keeps references,
// so both operands must outlive it, and each needs at least one band entry because the end indexes
// are size minus one. Result moves the output away, so a walk can be run only once.
class BandWalk {
public:
    BandWalk(const RessImpl_MRess& a, const RessImpl_MRess& b)
        : mA(a), mB(b), mBandsA(a.Bands()), mBandsB(b.Bands()), mSpansA(a.Spans()),
          mSpansB(b.Spans()), mEndA(mBandsA.size() - 1), mEndB(mBandsB.size() - 1) {}

    // Moves the cursor of the region that starts higher to its last entry not below the other
    // region's top.
    void AlignOnTop(size_t& ca, size_t& cb) const {
        if (mA.Y0() < mB.Y0())
            ca = LastEntryNotBelow(mBandsA, ca, mB.Y0());
        else if (mB.Y0() < mA.Y0())
            cb = LastEntryNotBelow(mBandsB, cb, mA.Y0());
    }

    // Marks "nothing found" in FindFirstOverlapRow. A shared row lies above both bottom edges, so
    // it can never equal the lower of them.
    int32_t NoSharedRow() const { return std::max(mA.Y1(), mB.Y1()); }

    // Brings the higher cursor level with the other, then steps down until two bands have
    // overlapping spans. The cursors are left on that pair and the return value is its first
    // common row, the larger of the two band tops.
    int32_t FindFirstOverlapRow(size_t& ca, size_t& cb) const {
        if (mBandsA[ca].y < mBandsB[cb].y)
            ca = LastEntryNotBelow(mBandsA, ca, mBandsB[cb].y);
        else
            cb = LastEntryNotBelow(mBandsB, cb, mBandsA[ca].y);
        while (ca != mEndA && cb != mEndB) {
            const size_t na = CountOf(mBandsA, ca), nb = CountOf(mBandsB, cb);
            if (na != 0 && nb != 0 &&
                SpanListsOverlap(SpansOf(mBandsA, mSpansA, ca), na, SpansOf(mBandsB, mSpansB, cb),
                                 nb))
                return std::max(mBandsA[ca].y, mBandsB[cb].y);
            Advance(ca, cb);
        }
        return NoSharedRow();
    }

    RessImpl* Run(Operation op, bool dropLeadingRows) {
        size_t ca = 0, cb = 0;
        mBands.reserve(mBandsA.size());
        mSpans.reserve(mSpansA.size());
        if (op == Operation::Intersect || op == Operation::Subtract) {
            if (op == Operation::Subtract && dropLeadingRows) {
                AlignOnTop(ca, cb);
                // The search runs on copies so that ca and cb stay at the common top, where the
                // walk must begin. Rows of a above that top are not copied to the output; if no
                // pixel is shared, a is returned whole instead.
                size_t fa = ca, fb = cb;
                if (FindFirstOverlapRow(fa, fb) == NoSharedRow())
                    return Operand();
            } else {
                // Here the search moves the real cursors, so the walk skips the rows before the
                // first shared pixel. An intersection has nothing there, and a subtraction takes
                // those rows of a unchanged through CopyLeadingRows.
                const int32_t row = FindFirstOverlapRow(ca, cb);
                if (row == NoSharedRow())
                    return op == Operation::Intersect ? nullptr : Operand();
                if (op == Operation::Subtract)
                    CopyLeadingRows(mBandsA, mSpansA, ca, row);
            }
        } else {
            const int32_t top = std::max(mA.Y0(), mB.Y0());
            if (top == std::max(mA.Y1(), mB.Y1()))
                return nullptr;
            // Only the region that starts higher has rows above the common top, so at most one of
            // the two copies below takes place.
            AlignOnTop(ca, cb);
            if (mA.Y0() < top)
                CopyLeadingRows(mBandsA, mSpansA, ca, top);
            if (mB.Y0() < top)
                CopyLeadingRows(mBandsB, mSpansB, cb, top);
        }

        // Both cursors stand on bands that have rows in common, so the output band starts at the
        // lower of the two tops and ends where the next one starts. The span count is stored as
        // firstSpan before the spans are appended.
        while (ca != mEndA && cb != mEndB) {
            const size_t first = mSpans.size();
            mBands.push_back({std::max(mBandsA[ca].y, mBandsB[cb].y), first});
            // These point into the operands' arrays, not into mSpans, so they stay valid while the
            // output grows.
            const RessSpan* sa = SpansOf(mBandsA, mSpansA, ca);
            const RessSpan* sb = SpansOf(mBandsB, mSpansB, cb);
            const size_t na = CountOf(mBandsA, ca), nb = CountOf(mBandsB, cb);
            switch (op) {
            case Operation::Intersect:
                IntersectSpans(sa, na, sb, nb, mSpans);
                break;
            case Operation::Unite:
                UniteSpans(sa, na, sb, nb, mSpans);
                break;
            case Operation::Subtract:
                SubtractSpans(sa, na, sb, nb, mSpans);
                break;
            case Operation::Xor:
                XorSpans(sa, na, sb, nb, mSpans);
                break;
            }
            CoalesceLastBand(first);
            Advance(ca, cb);
        }

        // The walk stops at the bottom of the region that ends first. Rows of a below b survive
        // all operations but the intersection; rows of b below a survive only a union or an
        // exclusive-or.
        const bool endA = ca == mEndA, endB = cb == mEndB;
        if (endB && !endA) {
            if (op == Operation::Intersect)
                EndOutput(mB.Y1());
            else
                AppendRemainingRows(mA, mBandsA, mSpansA, ca, mB.Y1());
        } else if (endA && !endB) {
            if (op == Operation::Unite || op == Operation::Xor)
                AppendRemainingRows(mB, mBandsB, mSpansB, cb, mA.Y1());
            else
                EndOutput(mA.Y1());
        } else {
            EndOutput(mB.Y1());
        }
        return Result();
    }

private:
    // Index of the last entry whose y is at most the given row, or from when that entry already
    // starts lower. With entries at 0, 10 and 20, row 12 gives 1, and row 25 gives 2, the
    // terminator, so callers must expect a cursor at the end.
    static size_t LastEntryNotBelow(const BandList& bands, size_t from, int32_t y) {
        auto it = std::upper_bound(bands.begin() + from, bands.end(), y,
                                   [](int32_t value, const RessBand& b) { return value < b.y; });
        const size_t index = size_t(it - bands.begin());
        return index == from ? from : index - 1;
    }
    static size_t CountOf(const BandList& bands, size_t k) {
        return size_t(bands[k + 1].firstSpan - bands[k].firstSpan);
    }
    static const RessSpan* SpansOf(const BandList& bands, const SpanList& spans, size_t k) {
        return spans.data() + bands[k].firstSpan;
    }

    // Leaves the band that ends first, or both when they end on the same row, so no empty-height
    // pair is formed. It reads the entry after each cursor, so neither may stand on its
    // terminator.
    void Advance(size_t& ca, size_t& cb) const {
        const int32_t nextA = mBandsA[ca + 1].y, nextB = mBandsB[cb + 1].y;
        const bool moveA = nextA <= nextB, moveB = nextB <= nextA;
        if (moveA)
            ++ca;
        if (moveB)
            ++cb;
    }

    RessImpl* Operand() const {
        RessImpl* a = const_cast<RessImpl_MRess*>(&mA);
        a->AddReference();
        return a;
    }

    void PushBandWithSpans(int32_t y, const BandList& bands, const SpanList& spans, size_t k) {
        mBands.push_back({y, mSpans.size()});
        const RessSpan* s = SpansOf(bands, spans, k);
        mSpans.insert(mSpans.end(), s, s + CountOf(bands, k));
    }

    // Rows of a region above row: the bands before the cursor's band, and that band too when it
    // begins above row (the walk's first entry cuts it). A region lying wholly above row leaves
    // an empty entry at its bottom edge for the gap.
    void CopyLeadingRows(const BandList& bands, const SpanList& spans, size_t cursor, int32_t row) {
        for (size_t k = 0; k < cursor; ++k)
            PushBandWithSpans(bands[k].y, bands, spans, k);
        if (bands[cursor].y < row) {
            if (cursor + 1 < bands.size())
                PushBandWithSpans(bands[cursor].y, bands, spans, cursor);
            else
                mBands.push_back({bands[cursor].y, mSpans.size()});
        }
    }

    void LastOutputSpans(const RessSpan*& spans, size_t& count) const {
        spans = nullptr;
        count = 0;
        if (mBands.empty())
            return;
        spans = mSpans.data() + mBands.back().firstSpan;
        count = mSpans.size() - size_t(mBands.back().firstSpan);
    }

    // Drops the newest band when its spans equal those of the band above, which then simply
    // reaches further down. As first output band, an empty one is dropped as well, so the walk
    // does not open with blank rows.
    void CoalesceLastBand(size_t first) {
        const RessSpan* appended = mSpans.data() + first;
        const size_t count = mSpans.size() - first;
        bool same = false;
        if (mBands.size() >= 2) {
            const RessBand& previous = mBands[mBands.size() - 2];
            same = SpanRangesEqual(mSpans.data() + previous.firstSpan,
                                   first - size_t(previous.firstSpan), appended, count);
        } else {
            same = count == 0;
        }
        if (same) {
            mBands.pop_back();
            mSpans.resize(first);
        }
    }

    // Closes the output with a terminator at y. If the last entry has no spans, its own y is
    // already the bottom of the pixels, so it serves as the terminator; output without bands is
    // left empty.
    void EndOutput(int32_t y) {
        if (mBands.empty())
            return;
        if (mBands.back().firstSpan == mSpans.size())
            return;
        mBands.push_back({y, mSpans.size()});
    }

    // Copies what is left of one region from row y down. The band at the cursor may have been
    // partly walked, so it restarts at y, unless its spans equal the last output band, which then
    // just continues. Subtracting {3,6} on rows 0 to 10 from {0,9} on rows 0 to 20 leaves the
    // cursor on band 0 and adds {0,9} from row 10.
    void AppendRemainingRows(const RessImpl_MRess& region, const BandList& bands,
                             const SpanList& spans, size_t cursor, int32_t y) {
        const size_t end = bands.size() - 1;
        if (!(y < region.Y1()) || cursor >= end) {
            EndOutput(y);
            return;
        }
        const RessSpan* last = nullptr;
        size_t lastCount = 0;
        LastOutputSpans(last, lastCount);
        const RessSpan* current = SpansOf(bands, spans, cursor);
        const size_t currentCount = CountOf(bands, cursor);
        size_t k = cursor;
        if (SpanRangesEqual(last, lastCount, current, currentCount)) {
            ++k;
        } else {
            PushBandWithSpans(std::max(bands[cursor].y, y), bands, spans, cursor);
            ++k;
        }
        for (; k < end; ++k)
            PushBandWithSpans(bands[k].y, bands, spans, k);
        EndOutput(region.Y1());
    }

    // A single span means a single band with pixels, so the first and last entries give its top
    // and bottom. This relies on operands that have no empty band at their top, as CopyLeadingRows
    // copies bands unchecked.
    RessImpl* Result() {
        if (mSpans.empty())
            return nullptr;
        if (mSpans.size() == 1) {
            return new RessImpl_Rect(mSpans[0].x0, mBands.front().y, mSpans[0].x1, mBands.back().y);
        }
        return new RessImpl_MRess(std::move(mBands), std::move(mSpans));
    }

    const RessImpl_MRess& mA;
    const RessImpl_MRess& mB;
    const BandList& mBandsA;
    const BandList& mBandsB;
    const SpanList& mSpansA;
    const SpanList& mSpansB;
    const size_t mEndA;
    const size_t mEndB;
    BandList mBands;
    SpanList mSpans;
};

const RessImpl_Rect* AsRect(const RessImpl* region) {
    return dynamic_cast<const RessImpl_Rect*>(region);
}

const RessImpl_MRess* AsBanded(const RessImpl* region) {
    return dynamic_cast<const RessImpl_MRess*>(region);
}

} // namespace ressbandwalk

RessImpl_MRess::RessImpl_MRess(std::vector<RessBand> bands, std::vector<RessSpan> spans)
    : mBands(std::move(bands)), mSpans(std::move(spans)) {
    UpdateBounds();
}

// A box with x 2 to 10 and y 3 to 8 becomes entries {3,0} and {8,1} over the one span {2,10}.
RessImpl_MRess::RessImpl_MRess(const RessImpl& region)
    : RessImpl(region.X0(), region.Y0(), region.X1(), region.Y1()),
      mBands{{region.Y0(), 0}, {region.Y1(), 1}}, mSpans{{region.X0(), region.X1()}} {}

RessImpl_MRess::~RessImpl_MRess() = default;

void RessImpl_MRess::UpdateBounds() {
    if (mBands.empty()) {
        SetBox(0, 0, 0, 0);
        return;
    }
    // Bands are sorted, so the first and last entries give the y range. Spans are sorted only
    // within a band, so every one has to be looked at for the x range.
    int32_t x0 = 0, x1 = 0;
    if (!mSpans.empty()) {
        x0 = mSpans.front().x0;
        x1 = mSpans.front().x1;
        for (const RessSpan& s : mSpans) {
            x0 = std::min(x0, s.x0);
            x1 = std::max(x1, s.x1);
        }
    }
    SetBox(x0, mBands.front().y, x1, mBands.back().y);
}

// Box, spans and all entries, terminator included, must move together, because row look-ups test
// the box before they search the bands. Span indexes do not change, so the remembered band stays
// usable. The moved coordinates must fit in 32 bits.
void RessImpl_MRess::Translate(int32_t dx, int32_t dy) {
    MoveBox(dx, dy);
    for (RessSpan& s : mSpans) {
        s.x0 += dx;
        s.x1 += dx;
    }
    for (RessBand& b : mBands)
        b.y += dy;
}

// Compares the stored form, not the pixels: {0,5},{5,8} differs from {0,8}, and a region that is
// not banded compares unequal. The box is checked first as the cheap way out.
bool RessImpl_MRess::Equals(const RessImpl* other) const {
    const RessImpl_MRess* banded = ressbandwalk::AsBanded(other);
    return banded && X0() == other->X0() && Y0() == other->Y0() && X1() == other->X1() &&
           Y1() == other->Y1() && mBands == banded->mBands && mSpans == banded->mSpans;
}

// Whole hundreds of spans: 99 give 0 and 250 give 2.
int32_t RessImpl_MRess::Complexity() const {
    return int32_t(mSpans.size() / 100);
}

namespace {

// A plain flag shared by all regions, so it should be switched only while no other thread is
// looking up rows.
bool gBandCursor = true;

} // namespace

void RessImpl_MRess::SetBandCursor(bool on) {
    gBandCursor = on;
}

// Callers must have checked that there are two entries or more and that y lies inside the box;
// above the first entry the search below would step back from index 0.
size_t RessImpl_MRess::BandOfRow(int32_t y) const {
    if (gBandCursor) {
        // Relaxed order is enough because the index publishes no other data and is tested against
        // the bands and their count before use. A value left by another thread costs at most a
        // search.
        const size_t last = mBandCursor.load(std::memory_order_relaxed);
        for (size_t k = last; k < last + 2 && k + 1 < mBands.size(); ++k) {
            if (mBands[k].y <= y && y < mBands[k + 1].y) {
                if (k != last)
                    mBandCursor.store(k, std::memory_order_relaxed);
                return k;
            }
        }
    }
    // Finds the first entry starting below y and steps back one. With entries at 0, 10 and 20, row
    // 10 finds the entry at 20 and returns band 1.
    auto it = std::upper_bound(mBands.begin(), mBands.end(), y,
                               [](int32_t value, const RessBand& b) { return value < b.y; });
    const size_t k = size_t(it - mBands.begin()) - 1;
    if (gBandCursor)
        mBandCursor.store(k, std::memory_order_relaxed);
    return k;
}

const RessSpan* RessImpl_MRess::RowSpans(int32_t y, size_t& count) const {
    count = 0;
    if (mBands.size() < 2 || y < Y0() || y >= Y1())
        return nullptr;
    const size_t k = BandOfRow(y);
    count = size_t(mBands[k + 1].firstSpan - mBands[k].firstSpan);
    return mSpans.data() + mBands[k].firstSpan;
}

void RessImpl_MRess::AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const {
    size_t count = 0;
    const RessSpan* spans = RowSpans(y, count);
    runs.insert(runs.end(), spans, spans + count);
}

bool RessImpl_MRess::Contains(int32_t x, int32_t y) const {
    if (mBands.size() < 2 || y < Y0() || y >= Y1())
        return false;
    const size_t k = BandOfRow(y);
    auto first = mSpans.begin() + ptrdiff_t(mBands[k].firstSpan);
    auto last = mSpans.begin() + ptrdiff_t(mBands[k + 1].firstSpan);
    // The only span that can hold x is the last one starting at or before it. With {0,5},{8,12}, x
    // = 5 leads back to {0,5} and fails, as the end is exclusive.
    auto it = std::upper_bound(first, last, x,
                               [](int32_t value, const RessSpan& s) { return value < s.x0; });
    return it != first && x < (it - 1)->x1;
}

int64_t RessImpl_MRess::Area() const {
    int64_t area = 0;
    for (size_t k = 0; k + 1 < mBands.size(); ++k) {
        int64_t width = 0;
        // Values are widened before subtracting, so neither a wide span nor a tall band overflows
        // 32 bits.
        for (uint64_t s = mBands[k].firstSpan; s < mBands[k + 1].firstSpan; ++s)
            width += int64_t(mSpans[s].x1) - mSpans[s].x0;
        area += (int64_t(mBands[k + 1].y) - mBands[k].y) * width;
    }
    return area;
}

bool gCracksFoundFirst = true;

void RessImpl_MRess::SetCracksFoundFirst(bool on) {
    gCracksFoundFirst = on;
}

// Must use the same distance test as the joining pass in CloseCracks; otherwise skipping that pass
// would change the result. An empty band is passed over because its index starts beyond its end.
bool RessImpl_MRess::HasSpansToJoin() const {
    for (size_t k = 0; k + 1 < mBands.size(); ++k) {
        for (uint64_t s = mBands[k].firstSpan + 1; s < mBands[k + 1].firstSpan; ++s) {
            if (mSpans[s].x0 - mSpans[s - 1].x1 <= 1)
                return true;
        }
    }
    return false;
}

bool RessImpl_MRess::HasCrackCandidates() const {
    // Starts at 1 and stops before the last band, since only a band with a neighbour on both sides
    // qualifies. The bounds and conditions must match the candidate test in CloseCracks.
    for (size_t k = 1; k + 2 < mBands.size(); ++k) {
        if (mBands[k + 1].y - mBands[k].y == 1 &&
            mBands[k + 1].firstSpan - mBands[k].firstSpan >= 2)
            return true;
    }
    return false;
}

void RessImpl_MRess::CloseCracks() {
    if (mBands.size() < 2)
        return;
    // Within each band, spans at most one pixel apart become one; a region without such spans
    // keeps its arrays, as does one without a one-row band of gaps between two others below.
    if (!gCracksFoundFirst || HasSpansToJoin()) {
        std::vector<RessSpan> merged;
        merged.reserve(mSpans.size());
        for (size_t k = 0; k + 1 < mBands.size(); ++k) {
            // The old range is read before this entry is overwritten; the next entry still holds
            // its old index at this point.
            const uint64_t from = mBands[k].firstSpan, to = mBands[k + 1].firstSpan;
            mBands[k].firstSpan = merged.size();
            const size_t bandStart = merged.size();
            for (uint64_t s = from; s < to; ++s) {
                // The bandStart check keeps a span from joining the last one of the band above.
                // Spans {0,5},{6,9} lie one pixel apart and become {0,9}, while {0,5},{7,9} stay
                // as they are.
                if (merged.size() > bandStart && mSpans[s].x0 - merged.back().x1 <= 1)
                    merged.back().x1 = std::max(merged.back().x1, mSpans[s].x1);
                else
                    merged.push_back(mSpans[s]);
            }
        }
        mBands.back().firstSpan = merged.size();
        mSpans.swap(merged);
    }
    if (mBands.size() < 4 || (gCracksFoundFirst && !HasCrackCandidates()))
        return;
    // One-row bands between two others: gaps closed unless a neighbour has a gap across them.
    const std::vector<RessBand> bands = mBands;
    // Neighbours are judged by these copies, so closing a gap in one band cannot affect the
    // decision for the next, and mBands can be rewritten during the loop.
    const std::vector<RessSpan> spans = mSpans;
    // True when a gap between two of the neighbour's spans meets the gap from s to t by more than
    // its outermost column. For a gap from 10 to 15, a neighbour gap from 11 to 14 conflicts, but
    // one from 14 to 18 does not, as 14 < 14 fails. A neighbour with one span or none has no such
    // gap and never conflicts.
    auto conflicts = [&](size_t neighbour, const RessSpan& s, const RessSpan& t) {
        for (uint64_t i = bands[neighbour].firstSpan; i + 1 < bands[neighbour + 1].firstSpan; ++i) {
            if (spans[i].x1 < t.x0 - 1 && spans[i + 1].x0 > s.x1 + 1)
                return true;
        }
        return false;
    };
    std::vector<RessSpan> result;
    result.reserve(spans.size());
    const size_t last = bands.size() - 2;
    for (size_t k = 0; k + 1 < bands.size(); ++k) {
        const uint64_t from = bands[k].firstSpan, to = bands[k + 1].firstSpan;
        mBands[k].firstSpan = result.size();
        const bool candidate =
            k > 0 && k < last && bands[k + 1].y - bands[k].y == 1 && to - from >= 2;
        if (!candidate) {
            result.insert(result.end(), spans.begin() + ptrdiff_t(from),
                          spans.begin() + ptrdiff_t(to));
            continue;
        }
        result.push_back(spans[from]);
        for (uint64_t i = from + 1; i < to; ++i) {
            const RessSpan& s = spans[i - 1];
            const RessSpan& t = spans[i];
            if (conflicts(k - 1, s, t) || conflicts(k + 1, s, t))
                result.push_back(t);
            else
                result.back().x1 = t.x1;
        }
    }
    mBands.back().firstSpan = result.size();
    mSpans.swap(result);
}

bool RessImpl_MRess::BandsShareAPixel(const RessImpl_MRess& a, const RessImpl_MRess& b) {
    if (a.mBands.size() < 2 || b.mBands.size() < 2)
        return false;
    // The walk is used only for its search here; nothing is built and no reference is taken.
    ressbandwalk::BandWalk walk(a, b);
    size_t ca = 0, cb = 0;
    return walk.FindFirstOverlapRow(ca, cb) != walk.NoSharedRow();
}

RessImpl* RessImpl_MRess::Combine(const RessImpl_MRess& a, const RessImpl_MRess& b,
                                  BandOperation op, bool dropLeadingRows) {
    // Tested before the walk is made, because its end indexes would wrap around for an empty band
    // list.
    const bool emptyA = a.mBands.size() < 2 || a.mSpans.empty();
    const bool emptyB = b.mBands.size() < 2 || b.mSpans.empty();
    if (emptyA || emptyB) {
        // An operand without pixels: the result is the other one, or nothing.
        const RessImpl_MRess* kept = nullptr;
        if (op == BandOperation::Subtract)
            kept = emptyA ? nullptr : &a;
        else if (op != BandOperation::Intersect)
            kept = emptyA ? (emptyB ? nullptr : &b) : &a;
        if (!kept)
            return nullptr;
        RessImpl* result = const_cast<RessImpl_MRess*>(kept);
        result->AddReference();
        return result;
    }
    ressbandwalk::BandWalk walk(a, b);
    return walk.Run(op, dropLeadingRows);
}

RessImpl* RessImpl_MRess::CombineRegions(const RessImpl* a, const RessImpl* b, BandOperation op,
                                         bool dropLeadingRows) {
    // A banded region is judged by its arrays, since bands without spans can still have a box with
    // height; other regions are judged by their box.
    auto hasNoPixels = [](const RessImpl* region) {
        if (const RessImpl_MRess* banded = ressbandwalk::AsBanded(region))
            return banded->mBands.size() < 2 || banded->mSpans.empty();
        return region->X0() >= region->X1() || region->Y0() >= region->Y1();
    };
    auto share = [](const RessImpl* region) {
        RessImpl* result = const_cast<RessImpl*>(region);
        result->AddReference();
        return result;
    };
    const bool emptyA = hasNoPixels(a), emptyB = hasNoPixels(b);
    if (emptyA || emptyB) {
        if (op == BandOperation::Intersect || (op == BandOperation::Subtract && emptyA))
            return nullptr;
        if (op == BandOperation::Subtract)
            return share(a);
        if (emptyA && emptyB)
            return nullptr;
        return share(emptyA ? b : a);
    }
    const RessImpl_MRess* bandedA = ressbandwalk::AsBanded(a);
    const RessImpl_MRess* bandedB = ressbandwalk::AsBanded(b);
    std::unique_ptr<RessImpl_MRess> standInA, standInB;
    if (!bandedA) {
        standInA.reset(new RessImpl_MRess(*a));
        bandedA = standInA.get();
    }
    if (!bandedB) {
        standInB.reset(new RessImpl_MRess(*b));
        bandedB = standInB.get();
    }
    RessImpl* result = Combine(*bandedA, *bandedB, op, dropLeadingRows);
    if (standInA && result == standInA.get()) {
        result->Release();
        result = share(a);
    } else if (standInB && result == standInB.get()) {
        result->Release();
        result = share(b);
    }
    return result;
}

bool RessImpl_MRess::Intersects(const RessImpl* other) const {
    if (!ressbandwalk::AsRect(other) && !ressbandwalk::AsBanded(other))
        return false;
    if (!BoxOverlaps(other))
        return false;
    if (const RessImpl_MRess* banded = ressbandwalk::AsBanded(other))
        return BandsShareAPixel(*this, *banded);
    // A local object will do, as the test below only reads it and hands out no reference.
    const RessImpl_MRess rect(*other);
    return BandsShareAPixel(*this, rect);
}

RessImpl* RessImpl_MRess::Intersect(const RessImpl* other) const {
    if (ressbandwalk::AsRect(other)) {
        if (!BoxOverlaps(other))
            return nullptr;
        const int32_t x0 = std::max(X0(), other->X0()), y0 = std::max(Y0(), other->Y0());
        const int32_t x1 = std::min(X1(), other->X1()), y1 = std::min(Y1(), other->Y1());
        // The clipped box equals this region's own box, so the rectangle covers the region and
        // cutting would change nothing.
        if (x0 == X0() && y0 == Y0() && x1 == X1() && y1 == Y1())
            return Shared();
        return CombineRegions(this, other, BandOperation::Intersect, false);
    }
    if (const RessImpl_MRess* banded = ressbandwalk::AsBanded(other)) {
        if (!BoxOverlaps(other))
            return nullptr;
        return CombineRegions(this, banded, BandOperation::Intersect, false);
    }
    return nullptr;
}

RessImpl* RessImpl_MRess::Unite(const RessImpl* other) const {
    if (ressbandwalk::AsRect(other)) {
        // A rectangle that covers this region's box is itself the union, so it is shared rather
        // than rebuilt.
        if (other->X0() <= X0() && other->Y0() <= Y0() && X1() <= other->X1() &&
            Y1() <= other->Y1()) {
            RessImpl* rect = const_cast<RessImpl*>(other);
            rect->AddReference();
            return rect;
        }
        return CombineRegions(this, other, BandOperation::Unite, false);
    }
    if (const RessImpl_MRess* banded = ressbandwalk::AsBanded(other))
        return CombineRegions(this, banded, BandOperation::Unite, false);
    return nullptr;
}

RessImpl* RessImpl_MRess::Subtract(const RessImpl* other, bool dropLeadingRows) const {
    if (!ressbandwalk::AsRect(other) && !ressbandwalk::AsBanded(other))
        return nullptr;
    // Without box overlap the whole region is returned, leading rows included, even when
    // dropLeadingRows is set.
    if (!BoxOverlaps(other))
        return Shared();
    return CombineRegions(this, other, BandOperation::Subtract, dropLeadingRows);
}

RessImpl* RessImpl_MRess::Xor(const RessImpl* other) const {
    if (!ressbandwalk::AsRect(other) && !ressbandwalk::AsBanded(other))
        return nullptr;
    return CombineRegions(this, other, BandOperation::Xor, false);
}

} // namespace Private
} // namespace GraphicsTools
