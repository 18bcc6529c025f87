/*
 * Finds crop marks among a page's paths and combines them into boxes of eight marks, two to a
 * corner. Detect runs the whole chain, and its order matters because each step reads members
 * filled by the one before. AddPaths records circles, then files straight marks in buckets by
 * length, so that BuildBoxes compares only marks of nearly equal length. GetBoxes picks the result
 * from the boxes sorted by area. SetDeviation fixes the tolerance for both filing and matching, so
 * it has to come before the paths are added.
 */
#include "visitors/marks/GOCropMarksSupport.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/marks/GOMarkColors.h"
#include "visitors/marks/GOMarkSegments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// ClassifySubPath uses this bare value to decide whether a line is level or upright; the deviation
// does not widen that test.
const double kAxisTolerance = 0.002;
const double kMinLength = 8;
const double kMaxLength = 40;
// The width limits are inclusive for strokes and six-sided outlines but exclusive for filled
// rectangles.
const double kMinWidth = 0.099;
const double kMaxWidth = 2;

bool InMarkLength(double length) {
    return length >= kMinLength && length <= kMaxLength;
}

// Segments are in the path's own coordinates; marks and circle boxes must go through this combined
// matrix before they can be compared with each other or with the search area.
GMatrix ItemMatrix(const GOVCollectedPath& item) {
    GMatrix matrix = item.path->GetMatrix();
    matrix.Concat(item.matrix);
    return matrix;
}

// No space gives 0, so in GetBoxes two colours that both lack a space count as alike.
int32_t SpaceTypeOf(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    return space ? int32_t(space->GetType()) : 0;
}

// de Casteljau at t = 0.5: the left half in a, the right half in b.
void HalveCubic(const GPointBase<double> (&p)[4], GPointBase<double> (&a)[4],
                GPointBase<double> (&b)[4]) {
    const auto mid = [](const GPointBase<double>& u, const GPointBase<double>& v) {
        return GPointBase<double>((u.mX + v.mX) / 2, (u.mY + v.mY) / 2);
    };
    const GPointBase<double> p01 = mid(p[0], p[1]);
    const GPointBase<double> p12 = mid(p[1], p[2]);
    const GPointBase<double> p23 = mid(p[2], p[3]);
    const GPointBase<double> p012 = mid(p01, p12);
    const GPointBase<double> p123 = mid(p12, p23);
    const GPointBase<double> centre = mid(p012, p123);
    a[0] = p[0];
    a[1] = p01;
    a[2] = p012;
    a[3] = centre;
    b[0] = centre;
    b[1] = p123;
    b[2] = p23;
    b[3] = p[3];
}

// The points at t = 0.25, 0.5, 0.75 and 1.
void SampleCubic(const GOMarkSegment& segment, GPointBase<double> (&out)[4]) {
    // Halving the curve and then each half yields the quarter points as end points of the pieces.
    // The point at t = 0 is left out because the caller already has it as the end of the previous
    // segment or the start of the sub-path.
    const GPointBase<double> curve[4] = {segment.start, segment.control1, segment.control2,
                                         segment.end};
    GPointBase<double> left[4], right[4], quarter[4], rest[4];
    HalveCubic(curve, left, right);
    HalveCubic(left, quarter, rest);
    out[0] = quarter[3];
    out[1] = left[3];
    HalveCubic(right, quarter, rest);
    out[2] = quarter[3];
    out[3] = segment.end;
}

void GrowBox(double& x0, double& y0, double& x1, double& y1, const GPointBase<double>& p) {
    x0 = std::min(x0, p.mX);
    y0 = std::min(y0, p.mY);
    x1 = std::max(x1, p.mX);
    y1 = std::max(y1, p.mY);
}

GOCropMark MarkOf(GOPath* path, const GPointBase<double>& a, const GPointBase<double>& b,
                  int32_t subPath, int32_t part) {
    // The ends are stored as given; AddMark puts them in ascending order. The part tells the two
    // lines of a two-line mark apart.
    GOCropMark mark;
    mark.path = path;
    mark.x0 = a.mX;
    mark.y0 = a.mY;
    mark.x1 = b.mX;
    mark.y1 = b.mY;
    mark.subPath = subPath;
    mark.part = part;
    return mark;
}

// For every mark of the sorted list, the first and the last index of the run of neighbours
// around it whose key lies within the tolerance of its own key.
template <class Key>
void RunsOf(const std::vector<GOCropMark>& sorted, double tolerance, Key key,
            std::vector<std::pair<size_t, size_t>>& out) {
    // Distance is measured from the mark's own key, not from neighbour to neighbour, so runs can
    // overlap without being equal. With tolerance 1, the keys 0, 0.8 and 1.6 give the runs 0 to 1,
    // 0 to 2 and 1 to 2. The list must be sorted by the same key, since each scan stops at the
    // first miss.
    out.resize(sorted.size());
    for (size_t index = 0; index < sorted.size(); ++index) {
        const double own = key(sorted[index]);
        size_t first = index;
        while (first > 0 && std::fabs(key(sorted[first - 1]) - own) < tolerance)
            --first;
        size_t last = index;
        while (last + 1 < sorted.size() && std::fabs(key(sorted[last + 1]) - own) < tolerance)
            ++last;
        out[index] = {first, last};
    }
}

// Largest first; boxes of one area keep their order.
void SortByArea(std::vector<GOCropMarkBox>& boxes) {
    // The areas are computed up front because the comparison gets const boxes and can only read
    // the stored field.
    for (GOCropMarkBox& box : boxes)
        box.GetArea();
    std::stable_sort(
        boxes.begin(), boxes.end(),
        [](const GOCropMarkBox& a, const GOCropMarkBox& b) { return a.area > b.area; });
}

// The search of a length class given up: no box from it.
bool Abandon(std::vector<GOCropMarkBox>& out) {
    out.clear();
    return false;
}

} // namespace

// The x values come from the vertical marks and the y values from the horizontal ones, since a
// vertical mark lies in line with a left or right edge and a horizontal one with a bottom or top
// edge. The bottom left and top right corners are enough to span the box.
GRectBase<double> GOCropMarkBox::GetRect() const {
    return GRectBase<double>(
        std::min(bottomLeftV.x0, topRightV.x0), std::min(bottomLeftH.y0, topRightH.y0),
        std::max(bottomLeftV.x0, topRightV.x0), std::max(bottomLeftH.y0, topRightH.y0));
}

double GOCropMarkBox::GetArea() {
    // Zero stands for not computed yet, so the marks must be in place before the first call; a
    // later change to them would not renew a stored area.
    if (area != 0)
        return area;
    const GRectBase<double> rect = GetRect();
    area = (rect.mX1 - rect.mX0) * (rect.mY1 - rect.mY0);
    return area;
}

// SameMarks and GetBoxes compare these arrays index by index, so this order is what matches each
// mark with the one in the same role.
void GOCropMarkBox::GetMarks(GOCropMark (&out)[8]) const {
    out[0] = bottomLeftH;
    out[1] = bottomLeftV;
    out[2] = bottomRightH;
    out[3] = bottomRightV;
    out[4] = topLeftH;
    out[5] = topLeftV;
    out[6] = topRightH;
    out[7] = topRightV;
}

bool GOCropMarkBox::SameMarks(const GOCropMarkBox& other) const {
    GOCropMark mine[8], theirs[8];
    GetMarks(mine);
    other.GetMarks(theirs);
    for (int32_t i = 0; i < 8; ++i)
        if (!mine[i].SameMark(theirs[i]))
            return false;
    return true;
}

// The tolerance and the gap are those SetDeviation(0) would give; keep the two places in step.
GOCropMarksSupport::GOCropMarksSupport()
    : mDeviation(0), mTolerance(kAxisTolerance), mMaximumGap(25), mDetectCMYK400(true),
      mDetectSeparationAll(true), mDetect100PercentBlack(false), mDetectExtraColor(false),
      mAllowCrossingMarks(true), mBuckets(5) {}

GOCropMarksSupport::GOCropMarksSupport(const GOCropMarksSupport& other) = default;

GOCropMarksSupport& GOCropMarksSupport::operator=(const GOCropMarksSupport& other) = default;

GOCropMarksSupport::~GOCropMarksSupport() = default;

// Clears findings only; colours, deviation and search area stay. The bucket map holds indexes into
// mBucketMarks, so both have to be emptied together.
void GOCropMarksSupport::Reset() {
    mBuckets.RemoveAll();
    mBucketMarks.clear();
    mCircles.clear();
    mBoxes.clear();
}

// A deviation of 0.5 gives a tolerance of 0.502 and a gap of 30. Bucket numbers are lengths
// divided by the tolerance, so a change after AddPaths would no longer fit the marks already
// filed.
void GOCropMarksSupport::SetDeviation(double deviation) {
    mDeviation = deviation;
    mTolerance = deviation + kAxisTolerance;
    mMaximumGap = 10 * deviation + 25;
}

// Switching off leaves the earlier colour in place, which is harmless because the flag is handed
// on beside it in IsMarkColor.
void GOCropMarksSupport::SetExtraColor(bool on, const GOColorSpec& color) {
    mDetectExtraColor = on;
    if (on)
        mExtraColor = color;
}

bool GOCropMarksSupport::IsMarkColor(const GOColorSpec& color) const {
    GOMarkColors colors;
    colors.cmyk400 = mDetectCMYK400;
    colors.separationAll = mDetectSeparationAll;
    colors.black100 = mDetect100PercentBlack;
    colors.extra = mDetectExtraColor;
    return colors.IsMarkColor(color, mExtraColor);
}

void GOCropMarksSupport::AddPaths(const GTable<GOVCollectedPath>& paths) {
    std::vector<GOVCollectedPath> kept;
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        GOPath* path = paths[i].path;
        if (path == nullptr)
            continue;
        // Either paint is enough to keep a path at this stage, as a circle may be drawn by stroke
        // or fill.
        if ((path->IsStroked() && IsMarkColor(path->GetStrokeColor())) ||
            (path->IsFilled() && IsMarkColor(path->GetFillColor())))
            kept.push_back(paths[i]);
    }
    // The circles of all paths must be known before the first mark is added, because AddMark drops
    // lines that run through one, whichever path came first.
    for (const GOVCollectedPath& item : kept)
        FindCircles(item);
    for (const GOVCollectedPath& item : kept) {
        GOPath* path = item.path;
        bool stroked = false;
        const GOColorSpec* color = nullptr;
        if (path->IsStroked()) {
            // A stroke of unsuitable width or with a dash rules the path out, even if it is filled
            // as well: the fill is looked at only when there is no stroke.
            const double width = path->GetTransformedLineWidth();
            if (!(width >= kMinWidth && width <= kMaxWidth) ||
                path->GetDashArray().GetCount() != 0 || path->GetDashPhase() != 0)
                continue;
            stroked = true;
            color = &path->GetStrokeColor();
        } else if (path->IsFilled()) {
            color = &path->GetFillColor();
        } else {
            continue;
        }
        // Tested again on the one paint that was chosen, since the path may have been kept for its
        // fill while its stroke has another colour.
        if (!IsMarkColor(*color))
            continue;
        for (int32_t k = 0; k < path->GetSubPathCount(); ++k)
            ClassifySubPath(item, k, stroked);
    }
}

int32_t GOCropMarksSupport::Detect(GOPage& page, GTable<GOVCollectedPath>& paths,
                                   GOCropMarkBox& inner, GOCropMarkBox& outer) {
    Reset();
    SetSearchArea(page.GetBox(GOPage::kMediaBox, false, 0));
    paths.RemoveAll();
    GOVCollectPaths collector(&paths);
    page.Process(collector);
    AddPaths(paths);
    BuildBoxes();
    return GetBoxes(inner, outer);
}

void GOCropMarksSupport::FindCircles(const GOVCollectedPath& item) {
    const GMatrix matrix = ItemMatrix(item);
    GOMarkSegmentList list;
    for (int32_t k = 0; k < item.path->GetSubPathCount(); ++k) {
        GOSubPath* subPath = item.path->GetSubPath(k);
        if (subPath == nullptr)
            continue;
        ListMarkSegments(subPath->GetSegments(), list);
        const std::vector<GOMarkSegment>& s = list.segments;
        if (s.size() <= 3)
            continue;
        // An unclosed sub-path still qualifies when its last point nearly meets its first.
        if (!list.closed && !s.back().end.IsNearlyEqual(s.front().start))
            continue;
        // Curves add four points each, lines their midpoint and end. The midpoint matters because
        // a chord lies deepest inside a circle there, so a polygon with long sides fails even with
        // its corners on the circle.
        std::vector<GPointBase<double>> samples{s.front().start};
        double x0 = s.front().start.mX, y0 = s.front().start.mY;
        double x1 = x0, y1 = y0;
        for (const GOMarkSegment& segment : s) {
            if (segment.kind == GOMarkSegment::kCurve) {
                GPointBase<double> points[4];
                SampleCubic(segment, points);
                for (const GPointBase<double>& p : points) {
                    samples.push_back(p);
                    GrowBox(x0, y0, x1, y1, p);
                }
            } else {
                samples.emplace_back((segment.start.mX + segment.end.mX) / 2,
                                     (segment.start.mY + segment.end.mY) / 2);
                samples.push_back(segment.end);
                GrowBox(x0, y0, x1, y1, segment.end);
            }
        }
        const double width = x1 - x0;
        const double height = y1 - y0;
        // Written as a negated test so that a NaN extent is rejected along with flat shapes.
        if (!(width > 0 && height > 0))
            continue;
        // The mean of half the width and half the height. A square of side 20 gives 10, but its
        // corners lie 14.14 from the centre, which is 4.14 off and beyond the allowed 1. That
        // limit is absolute, in path units before the matrix is applied.
        const double r = (width + height) / 4;
        const double cx = (x0 + x1) / 2;
        const double cy = (y0 + y1) / 2;
        bool round = true;
        for (const GPointBase<double>& p : samples)
            if (!(std::fabs(std::hypot(p.mX - cx, p.mY - cy) - r) <= 1)) {
                round = false;
                break;
            }
        if (!round)
            continue;
        // All four corners are mapped because a rotation can make any of them the extreme one; the
        // stored box is the upright rectangle around them.
        const GPointBase<double> corners[4] = {MapMarkPoint(GPointBase<double>(x0, y0), matrix),
                                               MapMarkPoint(GPointBase<double>(x1, y0), matrix),
                                               MapMarkPoint(GPointBase<double>(x1, y1), matrix),
                                               MapMarkPoint(GPointBase<double>(x0, y1), matrix)};
        double bx0 = corners[0].mX, by0 = corners[0].mY, bx1 = bx0, by1 = by0;
        for (const GPointBase<double>& corner : corners)
            GrowBox(bx0, by0, bx1, by1, corner);
        mCircles.emplace_back(bx0, by0, bx1, by1);
    }
}

bool GOCropMarksSupport::InSearchArea(double x, double y) const {
    return x >= mSearchArea.mX0 && x <= mSearchArea.mX1 && y >= mSearchArea.mY0 &&
           y <= mSearchArea.mY1;
}

// The number of segments and the kind of paint decide the shape: one stroked line, two stroked
// lines forming a corner, a filled bar of three listed sides, or a filled corner outline of six.
// Other sub-paths add nothing.
void GOCropMarksSupport::ClassifySubPath(const GOVCollectedPath& item, int32_t subPath,
                                         bool stroked) {
    GOSubPath* sub = item.path->GetSubPath(subPath);
    if (sub == nullptr)
        return;
    GOMarkSegmentList list;
    ListMarkSegments(sub->GetSegments(), list);
    const std::vector<GOMarkSegment>& s = list.segments;
    const GMatrix matrix = ItemMatrix(item);
    if (s.size() == 1 && stroked) {
        if (!IsStraightMarkSegment(s[0]))
            return;
        const GPointBase<double> a = MapMarkPoint(s[0].start, matrix);
        const GPointBase<double> b = MapMarkPoint(s[0].end, matrix);
        // One end inside the search area is enough.
        if (!InSearchArea(a.mX, a.mY) && !InSearchArea(b.mX, b.mY))
            return;
        const double dx = std::fabs(a.mX - b.mX);
        const double dy = std::fabs(a.mY - b.mY);
        if (dy < kAxisTolerance && InMarkLength(dx))
            AddMark(dx, MarkOf(item.path, a, b, subPath, 0));
        else if (dx < kAxisTolerance && InMarkLength(dy))
            AddMark(dy, MarkOf(item.path, a, b, subPath, 0));
        return;
    }
    if (s.size() == 2 && stroked) {
        AddTwoLineMark(item, matrix, subPath, s[0], s[1]);
        return;
    }
    // Three lines give four corners; the fill closes the fourth side by itself.
    if (s.size() == 3 && !stroked) {
        for (const GOMarkSegment& segment : s)
            if (segment.kind != GOMarkSegment::kLine)
                return;
        GPointBase<double> p0 = MapMarkPoint(s[0].start, matrix);
        GPointBase<double> p1 = MapMarkPoint(s[0].end, matrix);
        const GPointBase<double> p2 = MapMarkPoint(s[1].end, matrix);
        GPointBase<double> p3 = MapMarkPoint(s[2].end, matrix);
        // Makes p0 to p1 the level side whichever way the bar was drawn. For (0,0), (0,10),
        // (1,10), (1,0) the first side is upright, so p1 and p3 change places and p1 becomes
        // (1,0). The test after this confirms that the sides really are level and upright.
        if ((p0.mY > p2.mY && p3.mY > p1.mY) || (p3.mY < p1.mY && p0.mY < p2.mY))
            std::swap(p1, p3);
        if (!(std::fabs(p0.mY - p1.mY) < kAxisTolerance &&
              std::fabs(p1.mX - p2.mX) < kAxisTolerance &&
              std::fabs(p2.mY - p3.mY) < kAxisTolerance &&
              std::fabs(p0.mX - p3.mX) < kAxisTolerance))
            return;
        const double w = std::fabs(p0.mX - p1.mX);
        const double h = std::fabs(p0.mY - p3.mY);
        // A bar is reduced to its centre line: 20 wide and 0.5 high becomes a level line of length
        // 20 at half its height. The longer side gives the direction, the shorter one must pass as
        // a line width.
        if (w > h) {
            if (InMarkLength(w) && h > kMinWidth && h < kMaxWidth) {
                const double y = (p0.mY + p3.mY) / 2;
                AddMark(w, MarkOf(item.path, GPointBase<double>(std::min(p0.mX, p1.mX), y),
                                  GPointBase<double>(std::max(p0.mX, p1.mX), y), subPath, 0));
            }
        } else if (InMarkLength(h) && w > kMinWidth && w < kMaxWidth) {
            const double x = (p0.mX + p1.mX) / 2;
            AddMark(h, MarkOf(item.path, GPointBase<double>(x, p0.mY), GPointBase<double>(x, p3.mY),
                              subPath, 0));
        }
        return;
    }
    if (s.size() == 6 && !stroked) {
        if (!s[0].start.IsNearlyEqual(s[5].end))
            return;
        double dx[6], dy[6];
        for (int32_t i = 0; i < 6; ++i) {
            dx[i] = std::fabs(s[i].start.mX - s[i].end.mX);
            dy[i] = std::fabs(s[i].start.mY - s[i].end.mY);
        }
        // Neighbouring sides must alternate between level and upright, with no empty side. The
        // zeros are compared exactly, on coordinates before the matrix is applied.
        for (int32_t i = 0; i + 1 < 6; ++i) {
            const int32_t j = i + 1;
            if ((dx[i] == 0 && dx[j] == 0) || (dy[i] == 0 && dy[j] == 0) ||
                (dx[i] == 0 && dy[i] == 0) || (dx[j] == 0 && dy[j] == 0) ||
                (dx[i] != 0 && dy[i] != 0) || (dx[j] != 0 && dy[j] != 0))
                return;
        }
        // In a corner outline the smallest non-zero extents are the thicknesses of the arms and
        // the largest are its outer edges. Arms of 20 by 0.5 have widths of 20, 19.5 and 0.5, so
        // 0.5 is tested as the thickness and the side of 20 stands for the mark's line.
        double smallestDx = 0, smallestDy = 0;
        int32_t widest = 0, tallest = 0;
        for (int32_t i = 0; i < 6; ++i) {
            if (dx[i] != 0 && (smallestDx == 0 || dx[i] < smallestDx))
                smallestDx = dx[i];
            if (dy[i] != 0 && (smallestDy == 0 || dy[i] < smallestDy))
                smallestDy = dy[i];
            if (dx[i] > dx[widest])
                widest = i;
            if (dy[i] > dy[tallest])
                tallest = i;
        }
        const auto thin = [](double v) { return v == 0 || (v >= kMinWidth && v <= kMaxWidth); };
        if (!thin(smallestDx) || !thin(smallestDy))
            return;
        AddTwoLineMark(item, matrix, subPath, s[widest], s[tallest]);
    }
}

// Takes both lines or neither: one has to be level and the other upright, each of valid length and
// with an end in the search area. Adding a single line of a rejected pair would offer the box
// search half a corner.
void GOCropMarksSupport::AddTwoLineMark(const GOVCollectedPath& item, const GMatrix& matrix,
                                        int32_t subPath, const GOMarkSegment& s1,
                                        const GOMarkSegment& s2) {
    if (!IsStraightMarkSegment(s1) || !IsStraightMarkSegment(s2))
        return;
    const GPointBase<double> a1 = MapMarkPoint(s1.start, matrix);
    const GPointBase<double> b1 = MapMarkPoint(s1.end, matrix);
    const GPointBase<double> a2 = MapMarkPoint(s2.start, matrix);
    const GPointBase<double> b2 = MapMarkPoint(s2.end, matrix);
    if (!InSearchArea(a1.mX, a1.mY) && !InSearchArea(b1.mX, b1.mY))
        return;
    const bool secondInArea = InSearchArea(a2.mX, a2.mY) || InSearchArea(b2.mX, b2.mY);
    const double dx1 = std::fabs(a1.mX - b1.mX), dy1 = std::fabs(a1.mY - b1.mY);
    const double dx2 = std::fabs(a2.mX - b2.mX), dy2 = std::fabs(a2.mY - b2.mY);
    double length1 = 0, length2 = 0;
    if (dy1 < kAxisTolerance && InMarkLength(dx1)) {
        if (!(secondInArea && dx2 < kAxisTolerance && InMarkLength(dy2)))
            return;
        length1 = dx1;
        length2 = dy2;
    } else {
        if (!(dx1 < kAxisTolerance && InMarkLength(dy1)))
            return;
        if (!(dy2 < kAxisTolerance && InMarkLength(dx2) && secondInArea))
            return;
        length1 = dy1;
        length2 = dx2;
    }
    AddMark(length1, MarkOf(item.path, a1, b1, subPath, 0));
    AddMark(length2, MarkOf(item.path, a2, b2, subPath, 1));
}

void GOCropMarksSupport::AddMark(double length, GOCropMark mark) {
    // The box search relies on x0 <= x1 and y0 <= y1, for example when it asks whether one mark
    // ends before the next begins.
    if (mark.x0 > mark.x1)
        std::swap(mark.x0, mark.x1);
    if (mark.y0 > mark.y1)
        std::swap(mark.y0, mark.y1);
    const bool horizontal = std::fabs(mark.x0 - mark.x1) > std::fabs(mark.y0 - mark.y1);
    // Drops a line that passes through the box of a circle, as the lines of a cross inside a ring
    // do. The comparisons are strict, so a mark that merely touches the box stays.
    for (const GRectBase<double>& c : mCircles) {
        if (horizontal) {
            if (c.mY0 < mark.y0 && mark.y0 < c.mY1 && mark.x0 < c.mX1 && mark.x1 > c.mX0)
                return;
        } else if (c.mX0 < mark.x0 && mark.x0 < c.mX1 && mark.y0 < c.mY1 && mark.y1 > c.mY0) {
            return;
        }
    }
    // A deviation at or below -0.002 leaves no tolerance to divide by; no length class can hold
    // the mark then.
    if (!(mTolerance > 0))
        return;
    // Each mark is filed under two neighbouring numbers so that rounding cannot part near-equal
    // lengths. With tolerance 0.002, length 10 gives 5000.5 and goes to 5000 and 5001, while
    // 10.0015 gives 5001.25 and goes to 5001 and 5002; they meet in 5001.
    const double number = std::trunc((0.5 * mTolerance + length) / mTolerance);
    // Checked before the conversion, since casting a double outside the integer's range is
    // undefined; NaN fails here too.
    if (!(number >= 0 && number < double(std::numeric_limits<int32_t>::max())))
        return;
    AddToBucket(int64_t(number), mark);
    AddToBucket(int64_t(number) + 1, mark);
}

void GOCropMarksSupport::AddToBucket(int64_t number, const GOCropMark& mark) {
    if (int32_t* place = mBuckets.Find(number)) {
        mBucketMarks[size_t(*place)].push_back(mark);
        return;
    }
    // The size before the push is the index the new list is about to get, so these two lines must
    // keep their order.
    mBuckets.Set(number, int32_t(mBucketMarks.size()));
    mBucketMarks.push_back({mark});
}

const std::vector<GOCropMark>* GOCropMarksSupport::GetBucket(int32_t number) const {
    const int32_t* place = mBuckets.Find(number);
    return place ? &mBucketMarks[size_t(*place)] : nullptr;
}

// Compares how the paths are painted, not their colours. The order of arguments counts: a p that
// is only stroked accepts a q that is stroked and filled, but not the other way round.
bool GOCropMarksSupport::SamePaint(const GOPath* p, const GOPath* q) {
    if (p == nullptr || q == nullptr)
        return p == q;
    const bool ps = p->IsStroked(), pf = p->IsFilled();
    if (ps && pf)
        return q->IsStroked() && q->IsFilled();
    if (ps)
        return q->IsStroked();
    if (pf)
        return q->IsFilled();
    return true;
}

// Returns how far the two marks stand off from the corner where their lines would meet, or -1 if
// they form no corner. Distances are positive on the outer side of the box. For a bottom left
// corner at (50,50), a level mark from x 20 to 40 and an upright one from y 20 to 40 have near
// ends at 10 and far ends at 30, so the gap is 10.
double GOCropMarksSupport::CornerGap(const GOCropMark& h, const GOCropMark& v, int32_t orientation,
                                     bool& crossing) const {
    double h0 = 0, h1 = 0, v0 = 0, v1 = 0;
    const bool left = orientation == kBottomLeft || orientation == kTopLeft;
    const bool bottom = orientation == kBottomLeft || orientation == kBottomRight;
    if (left) {
        h0 = v.x0 - h.x0;
        h1 = v.x0 - h.x1;
    } else {
        h0 = h.x0 - v.x0;
        h1 = h.x1 - v.x0;
    }
    if (bottom) {
        v0 = h.y0 - v.y0;
        v1 = h.y0 - v.y1;
    } else {
        v0 = v.y0 - h.y0;
        v1 = v.y1 - h.y0;
    }
    const double nh = std::min(h0, h1), fh = std::max(h0, h1);
    const double nv = std::min(v0, v1), fv = std::max(v0, v1);
    const double w = -kAxisTolerance - mDeviation;
    crossing = false;
    // Both marks must stand off by about the same amount, with 0.5 plus the deviation to spare.
    if (!(std::fabs(std::fabs(nh) - std::fabs(nv)) < mDeviation + 0.5))
        return -1;
    // Both near ends lie beyond the corner, so the marks cross. Each must then reach clearly
    // further outward than inward: with 20 outside, 5 inside passes as 19 > 5.002, while 19.5
    // inside fails.
    if (nh < w && nv < w) {
        if (!(mAllowCrossingMarks && fh > kAxisTolerance && fv > kAxisTolerance &&
              0.95 * fh > kAxisTolerance - nh && 0.95 * fv > kAxisTolerance - nv))
            return -1;
        crossing = true;
    } else if (!(nh >= w && nv >= w && nh < mMaximumGap && nv < mMaximumGap)) {
        return -1;
    }
    // Crossing marks give a positive value as well, so only the flag tells an overshoot of 5 from
    // a gap of 5.
    return (std::fabs(nh) + std::fabs(nv)) / 2;
}

void GOCropMarksSupport::BuildBoxes() {
    for (int32_t slot = mBuckets.Next(0); slot >= 0; slot = mBuckets.Next(slot + 1)) {
        const std::vector<GOCropMark>& marks = mBucketMarks[size_t(mBuckets.ValueAt(slot))];
        // A box takes eight marks, so a smaller bucket cannot hold one.
        if (marks.size() < 8)
            continue;
        std::vector<GOCropMarkBox> found;
        if (!FindBoxesInBucket(marks, found))
            continue;
        if (found.size() > size_t(kMaxBoxesPerBucket)) {
            SortByArea(found);
            found.resize(size_t(kMaxBoxesPerBucket));
        }
        mBoxes.insert(mBoxes.end(), found.begin(), found.end());
    }
    SortByArea(mBoxes);
    // Because marks are filed in two buckets, the same box can turn up twice. Erasing works on
    // neighbours only, so the sort has to come first: copies have equal areas and land in the same
    // stretch.
    mBoxes.erase(
        std::unique(mBoxes.begin(), mBoxes.end(),
                    [](const GOCropMarkBox& a, const GOCropMarkBox& b) { return a.SameMarks(b); }),
        mBoxes.end());
}

// Builds a box corner by corner: bottom left from marks j and k, bottom right from a and mi, top
// left from t and n, top right from u and x. Every further corner must repeat the first one's gap,
// crossing state and kind of paint. A false TestCorner gives up the bucket and its boxes, which
// bounds the cost of the nested loops.
bool GOCropMarksSupport::FindBoxesInBucket(const std::vector<GOCropMark>& marks,
                                           std::vector<GOCropMarkBox>& out) {
    mCornerTests = 0;
    mHorizontal.clear();
    mVertical.clear();
    for (const GOCropMark& mark : marks)
        (std::fabs(mark.y0 - mark.y1) < mTolerance ? mHorizontal : mVertical).push_back(mark);
    // The runs and the early exits of the loops below depend on these two orders.
    std::sort(mHorizontal.begin(), mHorizontal.end(),
              [](const GOCropMark& a, const GOCropMark& b) { return a.y0 < b.y0; });
    std::sort(mVertical.begin(), mVertical.end(),
              [](const GOCropMark& a, const GOCropMark& b) { return a.x0 < b.x0; });
    const std::vector<GOCropMark>& hs = mHorizontal;
    const std::vector<GOCropMark>& vs = mVertical;
    const double tol = mTolerance;
    const double gap = mMaximumGap;
    const auto byY = [](const GOCropMark& m) { return m.y0; };
    const auto byX = [](const GOCropMark& m) { return m.x0; };
    // Refuses -1 first; with a tolerance above 1 that failure value could otherwise pass as close
    // to a gap of 0.
    const auto offsetNear = [tol](double offset, double o) {
        return offset >= 0 && std::fabs(offset - o) < tol;
    };
    std::vector<std::pair<size_t, size_t>> rows, columns;
    RunsOf(hs, tol, byY, rows);
    RunsOf(vs, tol, byX, columns);
    for (size_t j = 0; j < hs.size(); ++j) {
        const size_t rowFirst = rows[j].first, rowLast = rows[j].second;
        // A bottom edge needs a second level mark at the same height, so a run of one cannot start
        // a box.
        if (rowLast - rowFirst + 1 < 2)
            continue;
        for (size_t k = 0; k < vs.size(); ++k) {
            // The uprights ascend in x, so once one is too far to the right all later ones are
            // too.
            if (vs[k].x0 - hs[j].x1 > gap)
                break;
            if (!TestCorner())
                return Abandon(out);
            bool crossing = false;
            const double o = CornerGap(hs[j], vs[k], kBottomLeft, crossing);
            if (o < 0 || !SamePaint(hs[j].path, vs[k].path))
                continue;
            const size_t colFirst = columns[k].first, colLast = columns[k].second;
            if (colLast - colFirst + 1 < 2)
                continue;
            for (size_t a = rowFirst; a <= rowLast; ++a) {
                // The partner has to begin to the right of where the first mark ends.
                if (a == j || !(hs[j].x1 < hs[a].x0))
                    continue;
                // Runs from the rightmost upright down, so the search can stop once an upright is
                // too far left of the mark. The decrement inside the condition lets an unsigned
                // index pass through 0 safely.
                for (size_t mi = vs.size(); mi-- > 0;) {
                    if (mi == k)
                        continue;
                    if (hs[a].x0 - vs[mi].x0 > gap)
                        break;
                    if (!TestCorner())
                        return Abandon(out);
                    bool c2 = false;
                    const double o2 = CornerGap(hs[a], vs[mi], kBottomRight, c2);
                    // Uprights less than 0.2 apart would make a box with practically no width; the
                    // same limit applies to the height further down.
                    if (!offsetNear(o2, o) || std::fabs(vs[mi].x0 - vs[k].x0) < 0.2 ||
                        !SamePaint(hs[a].path, vs[mi].path) || !SamePaint(hs[a].path, hs[j].path) ||
                        c2 != crossing)
                        continue;
                    for (size_t n = colFirst; n <= colLast; ++n) {
                        if (n == k || !(vs[k].y1 < vs[n].y0))
                            continue;
                        // The same scan turned by a quarter: from the topmost level mark down,
                        // ending once one lies too far below the upright.
                        for (size_t t = hs.size(); t-- > 0;) {
                            if (t == j)
                                continue;
                            if (vs[n].y0 - hs[t].y0 > gap)
                                break;
                            if (!TestCorner())
                                return Abandon(out);
                            bool c3 = false;
                            const double o3 = CornerGap(hs[t], vs[n], kTopLeft, c3);
                            if (!offsetNear(o3, o) || std::fabs(hs[t].y0 - hs[j].y0) < 0.2 ||
                                !SamePaint(hs[t].path, vs[n].path) ||
                                !SamePaint(hs[t].path, hs[a].path) || c3 != crossing)
                                continue;
                            const size_t tFirst = rows[t].first, tLast = rows[t].second;
                            if (tLast - tFirst + 1 < 2)
                                continue;
                            const size_t mFirst = columns[mi].first, mLast = columns[mi].second;
                            for (size_t u = tFirst; u <= tLast; ++u) {
                                // The last level mark comes from the top row and must start at the
                                // same x as the one at bottom right, which keeps the right-hand
                                // corners in line.
                                if (!(std::fabs(hs[u].x0 - hs[a].x0) < tol))
                                    continue;
                                if (mLast - mFirst + 1 < 2)
                                    continue;
                                // The last upright comes from the column of the bottom right one,
                                // which is itself passed over.
                                for (size_t x = mFirst; x <= mLast; ++x) {
                                    if (x == mi)
                                        continue;
                                    if (!TestCorner())
                                        return Abandon(out);
                                    bool c4 = false;
                                    const double o4 = CornerGap(hs[u], vs[x], kTopRight, c4);
                                    if (!offsetNear(o4, o) || !SamePaint(hs[u].path, vs[x].path) ||
                                        !SamePaint(hs[u].path, hs[t].path) || c4 != crossing)
                                        continue;
                                    GOCropMarkBox box;
                                    box.crossing = crossing;
                                    box.bottomLeftH = hs[j];
                                    box.bottomLeftV = vs[k];
                                    box.bottomRightH = hs[a];
                                    box.bottomRightV = vs[mi];
                                    box.topLeftH = hs[t];
                                    box.topLeftV = vs[n];
                                    box.topRightH = hs[u];
                                    box.topRightV = vs[x];
                                    out.push_back(box);
                                    // Only the largest boxes are kept: trimming on the way
                                    // keeps the same ones and bounds the list.
                                    if (out.size() >= 2 * size_t(kMaxBoxesPerBucket)) {
                                        SortByArea(out);
                                        out.resize(size_t(kMaxBoxesPerBucket));
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    return true;
}

// Returns the number of boxes: 0 leaves both arguments untouched, 1 sets only inner, 2 sets both.
// The largest box is the sole candidate for outer, and the others are tried in descending area, so
// inner is the largest that fits.
int32_t GOCropMarksSupport::GetBoxes(GOCropMarkBox& inner, GOCropMarkBox& outer) const {
    if (mBoxes.empty())
        return 0;
    const GOCropMarkBox& a = mBoxes.front();
    const GRectBase<double> ar = a.GetRect();
    GOCropMark am[8];
    a.GetMarks(am);
    for (size_t i = 1; i < mBoxes.size(); ++i) {
        const GOCropMarkBox& b = mBoxes[i];
        const GRectBase<double> br = b.GetRect();
        // Shared edges are allowed, so a box equal in extent still counts as inside. Crossing
        // marks are accepted for the outer box only.
        if (!(br.mX0 >= ar.mX0 && br.mY0 >= ar.mY0 && br.mX1 <= ar.mX1 && br.mY1 <= ar.mY1) ||
            b.crossing)
            continue;
        GOCropMark bm[8];
        b.GetMarks(bm);
        bool shared = false;
        // Compares marks in the same role. A box that borrows even one mark from the outer box is
        // a mixture of two sets, not a set of its own.
        for (int32_t m = 0; m < 8 && !shared; ++m)
            shared = bm[m].SameMark(am[m]);
        if (shared)
            continue;
        // One mark stands for its whole box here; the types of its fill and stroke colour spaces
        // must agree with those of the outer box.
        const GOPath* bp = b.topRightV.path;
        const GOPath* ap = a.topRightV.path;
        if (bp == nullptr || ap == nullptr ||
            SpaceTypeOf(bp->GetFillColor()) != SpaceTypeOf(ap->GetFillColor()) ||
            SpaceTypeOf(bp->GetStrokeColor()) != SpaceTypeOf(ap->GetStrokeColor()))
            continue;
        inner = b;
        outer = a;
        return 2;
    }
    // Crossing marks count only around an inner box, so on their own they give no result.
    if (a.crossing)
        return 0;
    inner = a;
    return 1;
}
