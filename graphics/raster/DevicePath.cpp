/*
 * Builds a path of moves, lines, cubics and closes with a running bounding box, and cuts a path
 * that leaves the fixed-point range back to the safe box. ClipToSafeRange reads the bounds to
 * choose which sides to cut. Each cut rewrites the whole element list, so a later side works on
 * the result of an earlier one. For a cut, the list is split into subpaths, and one clipper takes
 * them in turn, remembering from point to point whether it is inside. The pixel rectangle test
 * only reads the elements, so that fills can skip the edge table.
 */
#include "graphics/raster/DevicePath.h"

#include <algorithm>
#include <cmath>

namespace GraphicsTools {

namespace {

using Private::RasterPoint;

// One side of the safe box: x >= -L, x <= L, y >= -L or y <= L.
struct SafeBoxSide {
    bool alongY; // the side limits y (else x)
    bool isLower;
    double limit;

    double Coordinate(const RasterPoint& p) const { return alongY ? p.y : p.x; }
    bool Inside(const RasterPoint& p) const {
        const double v = Coordinate(p);
        return isLower ? v >= limit : v <= limit;
    }
    // Where the segment from the inside point a to the outside point b meets the side's line.
    RasterPoint Crossing(const RasterPoint& a, const RasterPoint& b) const {
        // The two points lie on different sides of the limit, so the divisor is not zero. The
        // limited coordinate is set to the limit itself, so rounding cannot put it outside. With x
        // <= 524187, a = (524087, 0) and b = (524287, 100), y is 100 * 100 / 200 + 0 = 50.
        if (alongY)
            return {(b.x - a.x) * (limit - a.y) / (b.y - a.y) + a.x, limit};
        return {limit, (b.y - a.y) * (limit - a.x) / (b.x - a.x) + a.y};
    }
    // The side as a segment long enough to reach far past the box both ways, in the form
    // CubicLineCrossings takes.
    Private::RasterSegment Line() const {
        if (alongY)
            return {-100000000.0, limit, 100000000.0, limit};
        return {limit, -100000000.0, limit, 100000000.0};
    }
};

RasterPoint PointOfElement(const DevicePathElement& e) {
    return {e.x, e.y};
}

// Rewrites one subpath against one side into out.
class SafeSideClipper {
public:
    SafeSideClipper(const SafeBoxSide& side, bool openForm, std::vector<DevicePathElement>& out)
        : mSide(side), mOpenForm(openForm), mOut(out) {}

    // The element at start only gives the start point, whatever its op: it can be the close of the
    // subpath before. mEmitted is reset here because one clipper serves all subpaths of a list.
    void Subpath(const std::vector<DevicePathElement>& elements, size_t start, size_t end) {
        const RasterPoint s = PointOfElement(elements[start]);
        mEmitted = false;
        mInside = mSide.Inside(s);
        // Stays true only while the start and every point and curve so far lie inside. After one
        // exit a close would join the last piece to its own entry point instead of to s.
        bool closed =
            mOpenForm && end - start >= 2 && elements[end - 1].op == DevicePathElement::kClose;
        const bool endsWithClose = closed;
        if (mInside) {
            Emit(DevicePathElement::kMove, s);
        } else {
            closed = false;
        }
        RasterPoint previous = s;
        size_t k = start + 1;
        while (k < end) {
            const DevicePathElement& e = elements[k];
            if (e.op == DevicePathElement::kClose)
                break;
            // A curve point without two more behind it in the subpath is taken as a line end
            // below.
            if (e.op == DevicePathElement::kCurvePoint && k + 2 < end &&
                elements[k + 1].op == DevicePathElement::kCurvePoint &&
                elements[k + 2].op == DevicePathElement::kCurvePoint) {
                const Private::RasterCubic cubic{{previous, PointOfElement(e),
                                                  PointOfElement(elements[k + 1]),
                                                  PointOfElement(elements[k + 2])}};
                bool crossed = false;
                // A refused curve has emitted nothing and left mInside as it was, so its chord can
                // go through Segment like a line.
                if (!Curve(cubic, crossed))
                    Segment(previous, cubic.p[3], closed);
                else if (crossed)
                    closed = false; // a curve leaving the box ends the close as a line does
                previous = cubic.p[3];
                k += 3;
                continue;
            }
            const RasterPoint p = PointOfElement(e);
            Segment(previous, p, closed);
            previous = p;
            ++k;
        }
        if (mOpenForm) {
            if (closed) {
                Emit(DevicePathElement::kClose, s);
            } else if (endsWithClose) {
                // The visible part of the closing segment stays, as an open piece.
                bool ignored = false;
                Segment(previous, s, ignored);
            }
            return;
        }
        if (!mEmitted)
            return;
        // The closing line is implied by the fill, so its crossing is added here. Crossing wants
        // the inside point first, hence the two argument orders. The close then goes to mFirst,
        // which is s if s was inside and else the first entry point.
        if (mInside != mSide.Inside(s)) {
            Emit(DevicePathElement::kLine,
                 mInside ? mSide.Crossing(previous, s) : mSide.Crossing(s, previous));
        }
        Emit(DevicePathElement::kClose, mFirst);
    }

private:
    void Emit(int32_t op, const RasterPoint& p) {
        if (!mEmitted)
            mFirst = p;
        mEmitted = true;
        mOut.push_back({op, p.x, p.y});
    }

    // A re-entry: a move in the open form, and when nothing was emitted yet.
    void EmitEntry(const RasterPoint& p) {
        // In the closed form the line joins the last exit to this entry. Both lie on the side, so
        // the outline stays whole and runs along the box.
        Emit(mOpenForm || !mEmitted ? DevicePathElement::kMove : DevicePathElement::kLine, p);
    }

    // Two outside ends emit nothing, since a straight line between them cannot reach the inner
    // half plane. That holds for one side at a time, not for the whole box.
    void Segment(const RasterPoint& from, const RasterPoint& to, bool& closed) {
        const bool toInside = mSide.Inside(to);
        if (mInside && toInside) {
            Emit(DevicePathElement::kLine, to);
        } else if (mInside) {
            Emit(DevicePathElement::kLine, mSide.Crossing(from, to));
            closed = false;
        } else if (toInside) {
            EmitEntry(mSide.Crossing(to, from));
            Emit(DevicePathElement::kLine, to);
        }
        mInside = toInside;
    }

    // False when the crossings found do not agree with the ends' sides (the curve is then taken
    // as its chord); nothing is emitted in that case.
    bool Curve(const Private::RasterCubic& cubic, bool& crossed) {
        double found[4];
        const int32_t count = Private::CubicLineCrossings(cubic, mSide.Line(), found);
        double crossings[4];
        int32_t n = 0;
        for (int32_t i = 0; i < count; ++i) {
            // Crossings exactly at an end are dropped: the sides of the ends are already known,
            // and counting them would upset the parity test below.
            if (found[i] != 0 && found[i] != 1)
                crossings[n++] = found[i];
        }
        std::sort(crossings, crossings + n);
        crossed = n > 0;
        // An odd number of crossings must change the side and an even number must keep it. One
        // crossing with both ends inside, or none with the ends on different sides, is refused.
        if (((n % 2) == 1) == (mInside == mSide.Inside(cubic.p[3])))
            return false;
        // The curve is cut at the sorted crossings and mInside flips at each. Starting inside with
        // crossings at 0.25 and 0.75, the piece 0 to 0.25 is emitted, then an entry at 0.75, then
        // the piece 0.75 to 1.
        double a = 0;
        for (int32_t i = 0; i < n; ++i) {
            const double t = crossings[i];
            if (mInside) {
                EmitCurve(Private::SubCubic(cubic, a, t));
            } else {
                EmitEntry(Private::CubicPoint(cubic, t));
            }
            mInside = !mInside;
            a = t;
        }
        if (mInside)
            EmitCurve(Private::SubCubic(cubic, a, 1));
        return true;
    }

    void EmitCurve(const Private::RasterCubic& piece) {
        for (int i = 1; i < 4; ++i)
            Emit(DevicePathElement::kCurvePoint, piece.p[i]);
    }

    // Held by reference, like the output list: both must outlive the clipper.
    const SafeBoxSide& mSide;
    const bool mOpenForm;
    std::vector<DevicePathElement>& mOut;
    bool mEmitted = false;
    bool mInside = false;
    RasterPoint mFirst{0, 0};
};

void ClipElementsToSide(std::vector<DevicePathElement>& elements, const SafeBoxSide& side,
                        bool openForm) {
    std::vector<DevicePathElement> out;
    out.reserve(elements.size() + 8);
    SafeSideClipper clipper(side, openForm, out);
    const size_t n = elements.size();
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        size_t j = start + 1;
        bool closed = false;
        while (j < n) {
            if (elements[j].op == DevicePathElement::kMove)
                break;
            if (elements[j].op == DevicePathElement::kClose) {
                ++j;
                closed = true;
                break;
            }
            ++j;
        }
        clipper.Subpath(elements, start, j);
        size_t next = j;
        if (closed) {
            // A close followed by a drawing element starts the next subpath at its own point;
            // a close after a close adds nothing.
            while (next < n && elements[next].op == DevicePathElement::kClose)
                ++next;
            // Going back one element makes the close the start of the next subpath. For move,
            // line, line, close, line, j is 4 and next becomes 3, so the last line starts at the
            // point the close carries. The loop still advances, as a closed subpath has at least
            // two elements.
            if (next == j && next < n && elements[next].op != DevicePathElement::kMove)
                next = j - 1;
        }
        i = next;
    }
    elements.swap(out);
}

// Two lower edges with equal floors begin in the same pixel; two upper edges with equal ceilings
// end in the same one.
bool SameFloor(double a, double b) {
    return std::floor(a) == std::floor(b);
}
bool SameCeiling(double a, double b) {
    return -std::floor(-a) == -std::floor(-b);
}

} // namespace

// The zero box is only a filler: the first segment or dot overwrites it instead of widening it, or
// every path's bounds would take in the origin.
DevicePath::DevicePath() : mXMin(0), mYMin(0), mXMax(0), mYMax(0) {}

void DevicePath::Widen(double x, double y) {
    mXMin = std::min(mXMin, x);
    mYMin = std::min(mYMin, y);
    mXMax = std::max(mXMax, x);
    mYMax = std::max(mYMax, y);
}

// A move still waiting at the end of the list enters the bounds here, before the new point. The
// first move of the path sets the box, later ones widen it.
void DevicePath::AppendElement(int32_t op, Private::RasterPoint point) {
    if (mElements.empty()) {
        mXMin = mXMax = point.x;
        mYMin = mYMax = point.y;
    } else if (mElements.back().op == DevicePathElement::kMove) {
        const DevicePathElement& move = mElements.back();
        if (mElements.size() == 1) {
            mXMin = mXMax = move.x;
            mYMin = mYMax = move.y;
        } else {
            Widen(move.x, move.y);
        }
    }
    Widen(point.x, point.y);
    mElements.push_back({op, point.x, point.y});
}

void DevicePath::MoveTo(Private::RasterPoint point) {
    // Of several moves in a row only the last is kept. The bounds need no repair, because a
    // waiting move has not entered them yet.
    if (!mElements.empty() && mElements.back().op == DevicePathElement::kMove) {
        mElements.back().x = point.x;
        mElements.back().y = point.y;
        return;
    }
    mElements.push_back({DevicePathElement::kMove, point.x, point.y});
}

void DevicePath::ClosePath(Private::RasterPoint start) {
    if (mElements.empty() || mElements.back().op == DevicePathElement::kClose)
        return;
    // Only a dot has to touch the bounds: after a segment the start point is already in them. The
    // point passed must be the subpath's start, since elements that follow the close are drawn
    // from it.
    if (mElements.back().op == DevicePathElement::kMove) {
        if (mElements.size() == 1) {
            mXMin = mXMax = start.x;
            mYMin = mYMax = start.y;
        } else {
            Widen(start.x, start.y);
        }
        Widen(start.x + 0.1, start.y + 0.1);
    }
    mElements.push_back({DevicePathElement::kClose, start.x, start.y});
}

void DevicePath::Translate(double dx, double dy) {
    for (DevicePathElement& e : mElements) {
        e.x += dx;
        e.y += dy;
    }
    mXMin += dx;
    mXMax += dx;
    mYMin += dy;
    mYMax += dy;
}

bool DevicePath::ExceedsSafeRange() const {
    return mXMin < -kSafeLimit || mXMax > kSafeLimit || mYMin < -kSafeLimit || mYMax > kSafeLimit;
}

// Compares the size and not the position: a path from x = 600000 to 600100 exceeds the safe range,
// yet its extent of 100 fits.
bool DevicePath::FitsSafeExtent() const {
    return mXMax - mXMin < kSafeLimit && mYMax - mYMin < kSafeLimit;
}

void DevicePath::ClipToSafeRange(bool openForm) {
    if (!ExceedsSafeRange())
        return;
    // The bound is set to the limit and not measured again, so the box may be larger than what is
    // left of the path. The other sides are still judged by their own bounds.
    if (mXMin < -kSafeLimit) {
        ClipElementsToSide(mElements, {false, true, -kSafeLimit}, openForm);
        mXMin = -kSafeLimit;
    }
    if (mXMax > kSafeLimit) {
        ClipElementsToSide(mElements, {false, false, kSafeLimit}, openForm);
        mXMax = kSafeLimit;
    }
    if (mYMin < -kSafeLimit) {
        ClipElementsToSide(mElements, {true, true, -kSafeLimit}, openForm);
        mYMin = -kSafeLimit;
    }
    if (mYMax > kSafeLimit) {
        ClipElementsToSide(mElements, {true, false, kSafeLimit}, openForm);
        mYMax = kSafeLimit;
    }
}

bool DevicePath::IsPixelRectangle() const {
    const size_t n = mElements.size();
    // Four corners, then optionally the first corner again, a close, or both in that order.
    if (n < 4 || n > 6)
        return false;
    const auto& e = mElements;
    if (e[0].op != DevicePathElement::kMove || e[1].op != DevicePathElement::kLine ||
        e[2].op != DevicePathElement::kLine || e[3].op != DevicePathElement::kLine)
        return false;
    if (n == 5 && e[4].op != DevicePathElement::kLine && e[4].op != DevicePathElement::kClose)
        return false;
    if (n == 6 && (e[4].op != DevicePathElement::kLine || e[5].op != DevicePathElement::kClose))
        return false;
    const DevicePathElement &p0 = e[0], &p1 = e[1], &p2 = e[2], &p3 = e[3];
    bool fits = false;
    // The longer extent of the first edge tells which corners share a side. Corners (1.2, 1.1),
    // (5.3, 1.4), (5.6, 3.2), (1.7, 3.9) pass: the left x floors are both 1, the right x ceilings
    // both 6, the top y floors both 1 and the bottom y ceilings both 4. With 6.1 in place of 5.6
    // the ceilings are 7 and 6, and the test fails.
    if (std::fabs(p1.x - p0.x) > std::fabs(p1.y - p0.y)) {
        const bool xs = p1.x > p0.x ? SameFloor(p3.x, p0.x) && SameCeiling(p2.x, p1.x)
                                    : SameFloor(p2.x, p1.x) && SameCeiling(p3.x, p0.x);
        const bool ys = p1.y < p2.y ? SameFloor(p1.y, p0.y) && SameCeiling(p2.y, p3.y)
                                    : SameFloor(p3.y, p2.y) && SameCeiling(p1.y, p0.y);
        fits = xs && ys;
    } else {
        const bool ys = p1.y > p0.y ? SameFloor(p3.y, p0.y) && SameCeiling(p2.y, p1.y)
                                    : SameFloor(p2.y, p1.y) && SameCeiling(p3.y, p0.y);
        const bool xs = p1.x < p2.x ? SameFloor(p1.x, p0.x) && SameCeiling(p2.x, p3.x)
                                    : SameFloor(p3.x, p2.x) && SameCeiling(p1.x, p0.x);
        fits = xs && ys;
    }
    if (!fits)
        return false;
    // A repeated first corner must match exactly; a nearby point would add a fifth side.
    if (n >= 5 && e[4].op == DevicePathElement::kLine && (e[4].x != p0.x || e[4].y != p0.y))
        return false;
    return true;
}

} // namespace GraphicsTools
