/*
 * Measures a run of text items in a frame turned back by the line's angle, so that the line runs
 * along x. The constructor takes the mean angle of the items and sorts them; most getters then
 * rely on that order or frame and keep their results in members, where 1e37 or 1e-37 marks a value
 * not yet measured. GetExtent prefers drawn glyphs, found by ExtendByGlyphs, and falls back on the
 * items' ends. A new reference angle clears positions and sorts again.
 */
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOTextIteratorImp.h"
#include "visitors/textedit/GtxTextInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

// In radians, like mAngle. SortItems sets it and puts the former value back.
double GtxTextRecognitionLine::sCurrentSortAngle = 0;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Type 3 glyphs are drawn by content streams, not by font outlines, so they are not measured glyph
// by glyph.
constexpr int32_t kType3Font = 2;

// The matrix takes degrees while items and lines hold radians: pi / 2 becomes 90.
GMatrix RotationBy(double radians) {
    return GMatrix(GMatrix::kRotation, radians * kDegreesPerRadian);
}

GPointBase<double> RotateBack(const GPointBase<double>& point, double angle) {
    GPointBase<double> p = point;
    p.Transform(RotationBy(-angle));
    return p;
}

bool NearlyEqual(double a, double b) {
    return GComparisonTolerance::IsNearlyEqual(a, b);
}

bool StartsEarlier(const GtxTextInfo* a, const GtxTextInfo* b) {
    const double angle = GtxTextRecognitionLine::GetCurrentSortAngle();
    return RotateBack(a->GetStart(), angle).mX < RotateBack(b->GetStart(), angle).mX;
}

} // namespace

// The angle has to be set before the sort reads it. The alignment stays -1 until SetAlignment is
// called.
GtxTextRecognitionLine::GtxTextRecognitionLine(const GTable<GtxTextInfo*>& items, int32_t mode)
    : mItems(items), mMode(mode), mAngle(MeanItemAngle(items)), mDominantSize(kSizeNotComputed),
      mMaxSize(0), mFirstWordWidth(kPositionNotComputed), mParagraphState(kContinues),
      mAlignment(-1), mRotatedStart(kPositionNotComputed, kPositionNotComputed),
      mRotatedEnd(kPositionNotComputed, kPositionNotComputed), mLeft(kPositionNotComputed),
      mRight(kPositionNotComputed), mMinCapHeight(kSizeNotComputed) {
    for (int32_t i = 0; i < mItems.GetCount(); ++i)
        mMaxSize = std::max(mMaxSize, mItems[i]->GetFontSize());
    SortItems();
}

GtxTextRecognitionLine::~GtxTextRecognitionLine() = default;

// A plain average in which items count alike whatever their length: 0.01 and 0.03 give 0.02. An
// empty table gives 0.
double GtxTextRecognitionLine::MeanItemAngle(const GTable<GtxTextInfo*>& items) {
    if (items.GetCount() == 0)
        return 0;
    double sum = 0;
    for (int32_t i = 0; i < items.GetCount(); ++i)
        sum += items[i]->GetAngle();
    return sum / items.GetCount();
}

void GtxTextRecognitionLine::SortItems() {
    // The comparison takes only the two items, so the angle is handed over process-wide for
    // the sort's length; the comparison does not throw. A merge sort stays within the table
    // whatever the positions, NaN included.
    const double previous = sCurrentSortAngle;
    sCurrentSortAngle = mAngle;
    GtxTextInfo** first = mItems.GetElements();
    // Items with equal starts keep the order they came in.
    if (first)
        std::stable_sort(first, first + mItems.GetCount(), StartsEarlier);
    sCurrentSortAngle = previous;
}

GPointBase<double> GtxTextRecognitionLine::Rotated(const GPointBase<double>& point) const {
    return RotateBack(point, mAngle);
}

void GtxTextRecognitionLine::SetReferenceAngle(double angle) {
    if (NearlyEqual(angle, mAngle))
        return;
    mAngle = angle;
    // Start, end and extent were measured in the old direction, so they return to the marker and
    // are measured again on demand. The sort comes last because it reads the new angle.
    mRotatedStart = GPointBase<double>(kPositionNotComputed, kPositionNotComputed);
    mRotatedEnd = mRotatedStart;
    mLeft = kPositionNotComputed;
    mRight = kPositionNotComputed;
    SortItems();
}

void GtxTextRecognitionLine::GetRotatedStartEnd(GPointBase<double>& start,
                                                GPointBase<double>& end) {
    // Relies on the sorted order for the first and last item. A line without items hands out the
    // marker itself, 1e-37 in each coordinate.
    if (mRotatedStart.mX == kPositionNotComputed && mRotatedStart.mY == kPositionNotComputed &&
        mItems.GetCount() > 0) {
        mRotatedStart = Rotated(mItems[0]->GetStart());
        mRotatedEnd = Rotated(mItems[mItems.GetCount() - 1]->GetEnd());
    }
    start = mRotatedStart;
    end = mRotatedEnd;
}

// Widens the extent by the glyphs of one item that have an outline; blanks are skipped and add no
// width. The caller starts with left equal to right, and only in that state is left set, so the
// first drawn glyph fixes it. A line at 0 with a blank 5 wide and then a glyph 10 wide gets 5 to
// 15.
bool GtxTextRecognitionLine::ExtendByGlyphs(GtxTextInfo& item, double& left, double& right) const {
    GOTextBase* text = item.GetText();
    if (mMode != 0 || !text)
        return false;
    GOFontResource* font = text->GetFontResource();
    if (!font || font->GetFontType() == kType3Font || !font->HasFontProgram())
        return false;
    const bool vertical = text->IsVertical();
    // The usual 1/1000 scale is the starting value handed to the font.
    double fontMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    font->GetFontMatrix(fontMatrix);
    const GMatrix font2(fontMatrix[0], fontMatrix[1], fontMatrix[2], fontMatrix[3], fontMatrix[4],
                        fontMatrix[5]);
    // Glyph space is mapped by the glyph's matrix first, then the text's, then the item's.
    GMatrix carrier = text->GetMatrix();
    carrier.Concat(item.GetMatrix());
    GOTextIterator it = text->CreateTextIterator();
    while (it.Next()) {
        const GOPathSegments* outline = it.GetGlyphOutline();
        if (!outline || outline->CountSegments() < 1)
            continue;
        GMatrix toPage = it.GetGlyphMatrix();
        toPage.Concat(carrier);
        GPointBase<double> reference;
        GPointBase<double> far;
        // In vertical writing left comes from the top of the glyph box, and right from the glyph
        // origin, since far stays (0, 0). In horizontal writing they come from the origin and the
        // advance width.
        if (vertical) {
            GPointBase<double> top(0, it.GetGlyphBox().mY1);
            top.Transform(font2);
            reference = GPointBase<double>(0, top.mY);
        } else {
            far = GPointBase<double>(it.GetGlyphWidth(), 0);
        }
        reference.Transform(toPage);
        far.Transform(toPage);
        if (NearlyEqual(left, right))
            left = Rotated(reference).mX;
        right = std::max(right, Rotated(far).mX);
    }
    // Left and right may have changed even when this gives false; the caller then widens them by
    // the item's own start and end.
    return !it.GetImp().HasInvalidCodes();
}

void GtxTextRecognitionLine::GetExtent(double& left, double& right) {
    if (mLeft == kPositionNotComputed && mRight == kPositionNotComputed) {
        GPointBase<double> start;
        GPointBase<double> end;
        GetRotatedStartEnd(start, end);
        double l = start.mX;
        double r = start.mX;
        for (int32_t i = 0; i < mItems.GetCount(); ++i) {
            GtxTextInfo& item = *mItems[i];
            if (ExtendByGlyphs(item, l, r))
                continue;
            // Same rule as for glyphs: left is taken only while the extent is still empty.
            if (NearlyEqual(l, r))
                l = Rotated(item.GetStart()).mX;
            r = std::max(r, Rotated(item.GetEnd()).mX);
        }
        mLeft = l;
        mRight = r;
    }
    left = mLeft;
    right = mRight;
}

// Also true for a line without items, whose two ends are the same marker.
bool GtxTextRecognitionLine::IsZeroWidth() {
    double left = 0;
    double right = 0;
    GetExtent(left, right);
    return NearlyEqual(left, right);
}

// Reaches from the first item's baseline up by the largest font size, so nothing below the
// baseline is included: baseline 100 and size 12 give 100 to 112.
void GtxTextRecognitionLine::GetBox(GRectBase<double>& box) {
    double left = 0;
    double right = 0;
    GetExtent(left, right);
    GPointBase<double> start;
    GPointBase<double> end;
    GetRotatedStartEnd(start, end);
    box = GRectBase<double>(left, start.mY, right, start.mY + mMaxSize);
}

// Has the same height as GetBox, but takes x from the first item's start and the last item's end
// without walking glyphs.
void GtxTextRecognitionLine::GetStartEndBox(GRectBase<double>& box) {
    GPointBase<double> start;
    GPointBase<double> end;
    GetRotatedStartEnd(start, end);
    box = GRectBase<double>(start.mX, start.mY, end.mX, start.mY + mMaxSize);
}

// The name with the most characters over its items wins: A with 5 and 4 beats B with 8. On a tie
// the name met first stays. If no item has a font, the name stays empty and the search runs again
// at the next call.
void GtxTextRecognitionLine::GetFontName(GBuffer& out) {
    if (mFontName.Length() == 0) {
        std::vector<std::pair<GBuffer, int64_t>> counts;
        for (int32_t i = 0; i < mItems.GetCount(); ++i) {
            GOTextBase* text = mItems[i]->GetText();
            GOFontResource* font = text ? text->GetFontResource() : nullptr;
            if (!font)
                continue;
            GBuffer name;
            font->GetFontNameBytes(name, false);
            const int64_t chars = text->GetCharCount();
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const auto& entry) { return entry.first == name; });
            if (it == counts.end())
                counts.emplace_back(name, chars);
            else
                it->second += chars;
        }
        // Starting below zero lets a font whose texts have no characters still be chosen.
        int64_t best = -1;
        for (const auto& entry : counts) {
            if (entry.second > best) {
                best = entry.second;
                mFontName = entry.first;
            }
        }
    }
    out = mFontName;
}

// Groups nearly equal sizes and returns that of the group with most characters, as its first item
// has it. Size 12 with 10 characters and 12.005 with 10 more beat size 9 with 15, and the result
// is 12. A line without items returns 1e37.
double GtxTextRecognitionLine::GetDominantFontSize() {
    if (mDominantSize != kSizeNotComputed)
        return mDominantSize;
    std::vector<std::pair<double, int64_t>> groups;
    for (int32_t i = 0; i < mItems.GetCount(); ++i) {
        GtxTextInfo& item = *mItems[i];
        GOTextBase* text = item.GetText();
        const int64_t chars = text ? text->GetCharCount() : 0;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
            return IsNearlyEqual(group.first, item.GetFontSize(), 0.01,
                                 GComparisonTolerance::GetRelative());
        });
        if (it == groups.end())
            groups.emplace_back(item.GetFontSize(), chars);
        else
            it->second += chars;
    }
    if (groups.empty())
        return mDominantSize;
    auto best = groups.begin();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->second > best->second)
            best = it;
    }
    mDominantSize = best->first;
    return mDominantSize;
}

double GtxTextRecognitionLine::GetMinCapHeight() {
    if (mMinCapHeight == kSizeNotComputed) {
        // The marker is larger than real heights, so it also serves as the start of the minimum;
        // an empty line returns it.
        for (int32_t i = 0; i < mItems.GetCount(); ++i)
            mMinCapHeight = std::min(mMinCapHeight, mItems[i]->GetCapHeight());
    }
    return mMinCapHeight;
}

// Follows the first word across items. Item one runs from 0 to 20 with its first space at 20, so
// the word may go on; item two starts at 21, within half its cap height of 8, and has a space at
// 35 before its end at 60. The width is 35. An empty line returns the marker.
double GtxTextRecognitionLine::GetFirstWordWidth() {
    if (mFirstWordWidth != kPositionNotComputed || mItems.GetCount() == 0)
        return mFirstWordWidth;
    const double e = Rotated(mItems[0]->GetStart()).mX;
    double l = e;
    for (int32_t i = 0; i < mItems.GetCount(); ++i) {
        const GtxTextInfo& item = *mItems[i];
        // A gap of more than half a cap height ends the word even without a space.
        if (Rotated(item.GetStart()).mX > l + 0.5 * item.GetCapHeight())
            break;
        l = Rotated(item.GetFirstSpace()).mX;
        // A first space clearly before the item's end closes the word inside this item; at the
        // end, the next item is tried.
        if (l + 0.0001 < Rotated(item.GetEnd()).mX)
            break;
    }
    mFirstWordWidth = l - e;
    return mFirstWordWidth;
}
