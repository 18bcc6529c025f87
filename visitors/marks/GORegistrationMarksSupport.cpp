/*
 * Collects thin straight lines in mark colours from a page's paths and combines them into crosses
 * and then into sets of four, one per side of the trim box. CollectCandidates filters by paint,
 * ClassifySubPath by shape, and the survivors land in mHorizontal or mVertical. FindSideSets then
 * pairs those lines by search area and compares the crosses with each other. The search areas must
 * be filled before candidates are collected, since a line outside them is dropped at once. The
 * search stages share one counter that bounds the total work.
 */
#include "visitors/marks/GORegistrationMarksSupport.h"

#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/marks/GOMarkColors.h"
#include "visitors/marks/GOMarkSegments.h"

#include "core/geometry/GNumericFunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const double kRegistrationAxisTolerance = 0.002;
const double kRegistrationCentring = 0.002;
// A filled rectangle has to be thinner than this to be taken for a line.
const double kThickestFilledLine = 1.0;

} // namespace

GORegistrationMarksSupport::GORegistrationMarksSupport()
    : mDetectCMYK400(true), mDetectSeparationAll(true), mDetect100PercentBlack(true),
      mDetectExtraColor(false) {}

GORegistrationMarksSupport::GORegistrationMarksSupport(const GORegistrationMarksSupport& other) =
    default;

GORegistrationMarksSupport&
GORegistrationMarksSupport::operator=(const GORegistrationMarksSupport& other) = default;

GORegistrationMarksSupport::~GORegistrationMarksSupport() = default;

// Drops what belongs to one page; the colour settings stay. As the areas go too, they have to be
// set again before the next CollectCandidates.
void GORegistrationMarksSupport::Reset() {
    mHorizontal.clear();
    mVertical.clear();
    mAreas.clear();
    mCombinations = 0;
}

void GORegistrationMarksSupport::SetExtraColor(bool on, const GOColorSpec& color) {
    if (on && color.HasColorSpace()) {
        mDetectExtraColor = true;
        mExtraColor = color;
    } else {
        mDetectExtraColor = false;
        mExtraColor = GOColorSpec();
    }
}

bool GORegistrationMarksSupport::IsMarkColor(const GOColorSpec& color) const {
    GOMarkColors colors;
    colors.cmyk400 = mDetectCMYK400;
    colors.separationAll = mDetectSeparationAll;
    colors.black100 = mDetect100PercentBlack;
    colors.extra = mDetectExtraColor;
    return colors.IsMarkColor(color, mExtraColor);
}

// Edges count as inside. The index is not checked, so callers keep it below mAreas.size().
bool GORegistrationMarksSupport::InArea(double x, double y, size_t area) const {
    const GRectBase<double>& a = mAreas[area];
    return a.mX0 <= x && x <= a.mX1 && a.mY0 <= y && y <= a.mY1;
}

// Without areas this is false for every point, and no candidate can be collected.
bool GORegistrationMarksSupport::InAnyArea(double x, double y) const {
    for (size_t i = 0; i < mAreas.size(); ++i)
        if (InArea(x, y, i))
            return true;
    return false;
}

// Picks the paths whose paint could be a mark's and hands on each of their sub-paths. Only
// candidates are added here; lists from an earlier call are kept until Reset.
void GORegistrationMarksSupport::CollectCandidates(const GTable<GOVCollectedPath>& paths) {
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        GOPath* path = paths[i].path;
        if (path == nullptr)
            continue;
        bool stroked = false;
        // A solid stroke of fitting width and colour is tried first. A path that fails any of
        // these tests can still qualify by its fill, and then it is read as a filled rectangle
        // instead of a line.
        if (IsLineWidthInRange(path->GetTransformedLineWidth()) &&
            path->GetDashArray().GetCount() == 0 && path->GetDashPhase() == 0 &&
            path->IsStroked() && IsMarkColor(path->GetStrokeColor()))
            stroked = true;
        else if (!(path->IsFilled() && IsMarkColor(path->GetFillColor())))
            continue;
        // The path's own matrix comes first and the matrix of its content second; the other order
        // would put the points elsewhere whenever the two do not commute.
        GMatrix matrix = path->GetMatrix();
        matrix.Concat(paths[i].matrix);
        for (int32_t k = 0; k < path->GetSubPathCount(); ++k)
            ClassifySubPath(path, matrix, k, stroked);
    }
}

// Accepts two shapes: a single straight segment of a stroked path, or a closed rectangle of a
// filled one. The rectangle is reduced to its centre line, so that both kinds can be compared as
// lines later.
void GORegistrationMarksSupport::ClassifySubPath(GOPath* path, const GMatrix& matrix,
                                                 int32_t subPath, bool stroked) {
    GOSubPath* sub = path->GetSubPath(subPath);
    if (sub == nullptr)
        return;
    GOMarkSegmentList list;
    ListMarkSegments(sub->GetSegments(), list);
    const std::vector<GOMarkSegment>& s = list.segments;
    if (s.size() == 1 && stroked) {
        if (!IsStraightMarkSegment(s[0]))
            return;
        const GPointBase<double> a = MapMarkPoint(s[0].start, matrix);
        const GPointBase<double> b = MapMarkPoint(s[0].end, matrix);
        // Both ends must lie in an area, though not necessarily in the same one.
        if (!InAnyArea(a.mX, a.mY) || !InAnyArea(b.mX, b.mY))
            return;
        // Level lines are tested first, then upright ones; a slanted line fits neither branch and
        // is dropped.
        if (std::fabs(a.mY - b.mY) < kRegistrationAxisTolerance &&
            IsMarkSizeInRange(std::fabs(a.mX - b.mX)))
            AddCandidate(path, a.mX, a.mY, b.mX, b.mY, subPath, true);
        else if (std::fabs(a.mX - b.mX) < kRegistrationAxisTolerance &&
                 IsMarkSizeInRange(std::fabs(a.mY - b.mY)))
            AddCandidate(path, a.mX, a.mY, b.mX, b.mY, subPath, false);
        return;
    }
    // Three segments and a close are what ListMarkSegments yields for a rectangle, whether drawn
    // as one or as lines.
    if (s.size() != 3 || stroked || !list.closed)
        return;
    for (const GOMarkSegment& segment : s)
        if (segment.kind != GOMarkSegment::kLine)
            return;
    const GPointBase<double> a = MapMarkPoint(s[0].start, matrix);
    GPointBase<double> b = MapMarkPoint(s[0].end, matrix);
    const GPointBase<double> c = MapMarkPoint(s[1].end, matrix);
    GPointBase<double> d = MapMarkPoint(s[2].end, matrix);
    // The tests below expect the first side to be level. For (0, 10), (0, 0), (5, 0), (5, 10) the
    // first side runs down, so b and d change places: a-b is now the top side and a-d the left
    // one.
    if (a.mY > c.mY && d.mY > b.mY)
        std::swap(b, d);
    if (!(std::fabs(a.mY - b.mY) < kRegistrationAxisTolerance &&
          std::fabs(b.mX - c.mX) < kRegistrationAxisTolerance &&
          std::fabs(c.mY - d.mY) < kRegistrationAxisTolerance &&
          std::fabs(a.mX - d.mX) < kRegistrationAxisTolerance))
        return;
    const double w = std::fabs(a.mX - b.mX);
    const double h = std::fabs(a.mY - d.mY);
    // The longer side gives the direction. A box 20 wide and 0.5 high with its lower edge at y =
    // 100 becomes a horizontal line at y = 100.25, provided 20 is a length the style accepts.
    if (w > h) {
        if (h < kThickestFilledLine && IsMarkSizeInRange(w) && InAnyArea(a.mX, a.mY) &&
            InAnyArea(b.mX, b.mY)) {
            const double y = (a.mY + d.mY) / 2;
            AddCandidate(path, a.mX, y, b.mX, y, subPath, true);
        }
    } else if (w < kThickestFilledLine && IsMarkSizeInRange(h) && InAnyArea(a.mX, a.mY) &&
               InAnyArea(d.mX, d.mY)) {
        const double x = (a.mX + b.mX) / 2;
        AddCandidate(path, x, a.mY, x, d.mY, subPath, false);
    }
}

// Orders the ends so that lengths are never negative, whichever way the line was drawn. The
// sub-path index is kept with the path because one path can supply several candidates.
void GORegistrationMarksSupport::AddCandidate(GOPath* path, double ax, double ay, double bx,
                                              double by, int32_t subPath, bool horizontal) {
    GORegistrationMark mark;
    mark.path = path;
    mark.x0 = std::min(ax, bx);
    mark.x1 = std::max(ax, bx);
    mark.y0 = std::min(ay, by);
    mark.y1 = std::max(ay, by);
    mark.subPath = subPath;
    (horizontal ? mHorizontal : mVertical).push_back(mark);
}

// The crossing point takes x from the vertical and y from the horizontal line. It must lie
// strictly inside both, so lines that only touch at an end form no cross.
bool GORegistrationMarksSupport::IsCross(const GORegistrationMark& h, const GORegistrationMark& v,
                                         bool centred) {
    const double x = v.x0;
    const double y = h.y0;
    if (!(h.x0 < x && x < h.x1 && v.y0 < y && y < v.y1))
        return false;
    // With a horizontal line from 10 to 30 the middle is 20: a vertical at 20.001 is centred, one
    // at 20.003 is not.
    return !centred || (std::fabs(x - (h.x0 + h.x1) / 2) < kRegistrationCentring &&
                        std::fabs(y - (v.y0 + v.y1) / 2) < kRegistrationCentring);
}

bool GORegistrationMarksSupport::SamePairPaint(const GORegistrationCross& a,
                                               const GORegistrationCross& b, bool filled) {
    const GOPath* paths[4] = {a.h.path, a.v.path, b.h.path, b.v.path};
    for (const GOPath* path : paths) {
        if (path == nullptr)
            return false;
        if (filled ? !(path->IsFilled() && !path->IsStroked())
                   : !(path->IsStroked() && !path->IsFilled()))
            return false;
    }
    // Colours are compared crosswise, horizontal with vertical, so a cross whose two lines differ
    // in colour matches only a partner with the colours exchanged.
    if (filled)
        return a.h.path->GetFillColor() == b.v.path->GetFillColor() &&
               a.v.path->GetFillColor() == b.h.path->GetFillColor();
    return a.h.path->GetStrokeColor() == b.v.path->GetStrokeColor() &&
           a.v.path->GetStrokeColor() == b.h.path->GetStrokeColor();
}

bool GORegistrationMarksSupport::Try() {
    return ++mCombinations <= kMaxCombinations;
}

bool GORegistrationMarksSupport::ListCrossesByArea(
    bool centred, std::vector<std::vector<GORegistrationCross>>& out) {
    // Sorting fixes the order in which crosses, and later sets, are found, apart from candidates
    // with equal keys.
    std::sort(mHorizontal.begin(), mHorizontal.end(),
              [](const GORegistrationMark& a, const GORegistrationMark& b) { return a.y0 < b.y0; });
    std::sort(mVertical.begin(), mVertical.end(),
              [](const GORegistrationMark& a, const GORegistrationMark& b) { return a.x0 < b.x0; });
    out.assign(mAreas.size(), {});
    for (const GORegistrationMark& h : mHorizontal)
        for (const GORegistrationMark& v : mVertical) {
            if (!Try())
                return false;
            if (!IsCross(h, v, centred))
                continue;
            // The left end of the horizontal line decides, not the crossing point. Where areas
            // overlap, a cross is listed under each of them.
            for (size_t area = 0; area < mAreas.size(); ++area)
                if (InArea(h.x0, h.y0, area))
                    out[area].push_back(GORegistrationCross{h, v});
        }
    return true;
}

// The order top, left, bottom, right is the index order FindSideSets relies on. Each area starts 5
// inside the trim edge and ends 30 beyond the media edge: with the trim top at 800 and the media
// top at 820, the upper one spans y from 795 to 850.
void GORegistrationMarksSupport::SetSideAreas(const GRectBase<double>& t,
                                              const GRectBase<double>& m, double w) {
    const double cx = (t.mX0 + t.mX1) / 2;
    const double cy = (t.mY0 + t.mY1) / 2;
    mAreas.clear();
    mAreas.emplace_back(cx - w, t.mY1 - 5, cx + w, m.mY1 + 30);
    mAreas.emplace_back(m.mX0 - 30, cy - w, t.mX0 + 5, cy + w);
    mAreas.emplace_back(cx - w, m.mY0 - 30, cx + w, t.mY0 + 5);
    mAreas.emplace_back(t.mX1 - 5, cy - w, m.mX1 + 30, cy + w);
}

// Nested search that fixes top and bottom first and tests each pair before going deeper, so that a
// mismatch spares the inner loops.
void GORegistrationMarksSupport::FindSideSets(bool centred, double t, bool filled,
                                              std::vector<GORegistrationMarkSet>& out) {
    out.clear();
    mCombinations = 0;
    // Four crosses need four lines in each direction, and the indices 0 to 3 below need four
    // areas.
    if (mHorizontal.size() < 4 || mVertical.size() < 4 || mAreas.size() < 4)
        return;
    std::vector<std::vector<GORegistrationCross>> crosses;
    if (!ListCrossesByArea(centred, crosses))
        return;
    const auto eq = [t](double a, double b) { return IsNearlyEqual(a, b, t, false); };
    std::vector<GORegistrationMarkSet> found;
    for (const GORegistrationCross& top : crosses[0])
        for (const GORegistrationCross& bottom : crosses[2]) {
            // Running out of tries discards the sets found so far: they are in a local list, and
            // out was emptied at the start.
            if (!Try())
                return;
            // Top and bottom must have equal arms and share the same x.
            if (!eq(bottom.h.HorizontalLength(), top.h.HorizontalLength()) ||
                !eq(bottom.v.VerticalLength(), top.v.VerticalLength()) ||
                !eq(bottom.v.x0, top.v.x0) || !SamePairPaint(top, bottom, filled))
                continue;
            for (const GORegistrationCross& left : crosses[1]) {
                if (!Try())
                    return;
                // The side crosses are compared as if turned by a quarter: the left vertical with
                // the top horizontal and the reverse. Its height must be halfway between the two
                // within 2: if the bottom cross ends at y = 90 and the top one starts at 910, the
                // left line belongs near 500.
                if (!eq(left.v.VerticalLength(), top.h.HorizontalLength()) ||
                    !eq(left.h.HorizontalLength(), top.v.VerticalLength()) ||
                    !SamePairPaint(top, left, filled) ||
                    !IsNearlyEqual(left.h.y0 - bottom.v.y1, std::fabs(top.v.y0 - bottom.v.y1) / 2,
                                   2, false))
                    continue;
                for (const GORegistrationCross& right : crosses[3]) {
                    if (!Try())
                        return;
                    // The right cross is measured against the left one, which already matches the
                    // top, and must be level with it.
                    if (!eq(right.h.HorizontalLength(), left.h.HorizontalLength()) ||
                        !eq(right.v.VerticalLength(), left.v.VerticalLength()) ||
                        !eq(right.h.y0, left.h.y0) || !SamePairPaint(left, right, filled))
                        continue;
                    found.push_back(GORegistrationMarkSet{{bottom, right, left, top}});
                }
            }
        }
    out.swap(found);
}
