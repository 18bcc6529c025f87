#include "graphics/geometry/OffsetSimpleStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Offset {

using ADT::TDoublePoint;

namespace {

bool SimpleStrokeSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}
TDoublePoint SimpleStrokeSub(const TDoublePoint& a, const TDoublePoint& b) {
    return TDoublePoint{a.x - b.x, a.y - b.y};
}
double SimpleStrokeDot(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.x + a.y * b.y;
}
double SimpleStrokeCross(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.y - a.y * b.x;
}

// Whether the vector (x, y) is at least the clearance long, as std::hypot(x, y) >= clearance
// answers: the square of its length settles it without hypot when it lies that far above the
// clearance's square that no rounding of either can turn the answer (a millionth against
// rounding errors of a few units in the last place). Squares that are not finite, or so small
// that underflow could blur them, and lengths nearer the clearance are left to hypot.
bool SimpleStrokeAtLeast(double x, double y, double clearance) {
    const double square = x * x + y * y;
    const double least = clearance * clearance;
    if (least >= 1e-200 && square <= std::numeric_limits<double>::max() &&
        square >= least * (1 + 1e-6))
        return true;
    return std::hypot(x, y) >= clearance;
}

// Whether p is at least the clearance away from the segment a b.
bool SimpleStrokeClearOfSegment(const TDoublePoint& p, const TDoublePoint& a, const TDoublePoint& b,
                                double clearance) {
    const TDoublePoint d = SimpleStrokeSub(b, a), v = SimpleStrokeSub(p, a);
    const double l2 = SimpleStrokeDot(d, d);
    double t = l2 > 0 ? SimpleStrokeDot(v, d) / l2 : 0;
    t = std::min(1.0, std::max(0.0, t));
    return SimpleStrokeAtLeast(v.x - t * d.x, v.y - t * d.y, clearance);
}

double SimpleStrokeArea(const std::vector<TDoublePoint>& c) {
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i)
        a += SimpleStrokeCross(c[i], c[(i + 1) % c.size()]);
    return a / 2;
}

// Whether p lies inside the closed contour (crossings of a ray to the right).
bool SimpleStrokeInside(const TDoublePoint& p, const std::vector<TDoublePoint>& c) {
    bool inside = false;
    for (size_t i = 0; i < c.size(); ++i) {
        const TDoublePoint& a = c[i];
        const TDoublePoint& b = c[(i + 1) % c.size()];
        if ((a.y <= p.y) != (b.y <= p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x)
            inside = !inside;
    }
    return inside;
}

// Whether the closed contours keep the clearance: every edge at least that long, every vertex
// at least that far from every edge it is not an end of, and no two edges crossing.
bool SimpleStrokeClear(const std::vector<std::vector<TDoublePoint>>& contours, double clearance) {
    struct TEdge {
        TDoublePoint A, B;
        size_t Contour, Index;
    };
    size_t count = 0;
    for (const std::vector<TDoublePoint>& k : contours)
        count += k.size();
    std::vector<TEdge> edges;
    edges.reserve(count);
    for (size_t c = 0; c < contours.size(); ++c) {
        const std::vector<TDoublePoint>& k = contours[c];
        if (k.size() < 3)
            return false;
        for (size_t i = 0; i < k.size(); ++i) {
            const TEdge e{k[i], k[(i + 1) % k.size()], c, i};
            if (!SimpleStrokeAtLeast(e.B.x - e.A.x, e.B.y - e.A.y, clearance))
                return false;
            edges.push_back(e);
        }
    }
    for (size_t c = 0; c < contours.size(); ++c) {
        const std::vector<TDoublePoint>& k = contours[c];
        for (size_t i = 0; i < k.size(); ++i)
            for (const TEdge& e : edges) {
                // The edges that start or end at the vertex.
                if (e.Contour == c && (e.Index == i || (e.Index + 1) % k.size() == i))
                    continue;
                if (!SimpleStrokeClearOfSegment(k[i], e.A, e.B, clearance))
                    return false;
            }
    }
    // With every vertex clear of the other edges, two edges that meet cross properly.
    const auto side = [](const TDoublePoint& a, const TDoublePoint& b, const TDoublePoint& p) {
        const double v = SimpleStrokeCross(SimpleStrokeSub(b, a), SimpleStrokeSub(p, a));
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const TEdge &e = edges[i], &f = edges[j];
            if (e.Contour == f.Contour) {
                const size_t n = contours[e.Contour].size();
                if ((e.Index + 1) % n == f.Index || (f.Index + 1) % n == e.Index)
                    continue;
            }
            if (side(e.A, e.B, f.A) * side(e.A, e.B, f.B) <= 0 &&
                side(f.A, f.B, e.A) * side(f.A, f.B, e.B) <= 0)
                return false;
        }
    return true;
}

// Cuts the loop the offset engine leaves at a closed polygon's closing corner: the vertices
// a, p, b (p the polygon's start, where the two offsets turn back through the corner) become
// the crossing of the offset line before a and the one after b. False when the crossing is not
// inside both.
bool SimpleStrokeCutClosingLoop(std::vector<TDoublePoint>& c, size_t at,
                                std::vector<TDoublePoint>& removed) {
    const size_t n = c.size();
    if (n < 5)
        return false;
    const size_t ia = (at + n - 1) % n, ib = (at + 1) % n;
    const TDoublePoint& a0 = c[(at + n - 2) % n];
    const TDoublePoint& a1 = c[ia];
    const TDoublePoint& b0 = c[ib];
    const TDoublePoint& b1 = c[(at + 2) % n];
    // a0 + s (a1 - a0) = b0 + t (b1 - b0), in extended precision for the nearly parallel.
    using Wide = long double;
    const Wide dax = Wide(a1.x) - a0.x, day = Wide(a1.y) - a0.y;
    const Wide dbx = Wide(b1.x) - b0.x, dby = Wide(b1.y) - b0.y;
    const Wide ex = Wide(b0.x) - a0.x, ey = Wide(b0.y) - a0.y;
    const Wide den = dax * dby - day * dbx;
    if (!(den != 0))
        return false;
    const Wide s = (ex * dby - ey * dbx) / den;
    const Wide t = (ex * day - ey * dax) / den;
    if (!(s > 0 && s < 1 && t > 0 && t < 1))
        return false;
    const TDoublePoint x{double(Wide(a0.x) + s * dax), double(Wide(a0.y) + s * day)};
    removed = {a1, b0};
    std::vector<TDoublePoint> cut;
    cut.reserve(n - 2);
    for (size_t k = 0; k < n; ++k) {
        if (k == ia || k == ib)
            continue;
        cut.push_back(k == at ? x : c[k]);
    }
    c.swap(cut);
    return true;
}

} // namespace

bool ConvexAndClear(const std::vector<TDoublePoint>& c, double clearance) {
    const size_t n = c.size();
    if (n < 3)
        return false;
    const double area = SimpleStrokeArea(c);
    if (!(area != 0) || !std::isfinite(area))
        return false;
    const double turn = area > 0 ? 1 : -1;
    // Every edge's vector (from vertex k to the next), its squared length and length, computed
    // once for the two vertices and every distance that use them.
    constexpr size_t kOnStack = 32;
    TDoublePoint edgeOnStack[kOnStack];
    double squareOnStack[kOnStack], lengthOnStack[kOnStack];
    std::vector<TDoublePoint> edgeOnHeap;
    std::vector<double> squareOnHeap, lengthOnHeap;
    TDoublePoint* edge = edgeOnStack;
    double* square = squareOnStack;
    double* length = lengthOnStack;
    if (n > kOnStack) {
        edgeOnHeap.resize(n);
        squareOnHeap.resize(n);
        lengthOnHeap.resize(n);
        edge = edgeOnHeap.data();
        square = squareOnHeap.data();
        length = lengthOnHeap.data();
    }
    for (size_t k = 0; k < n; ++k) {
        edge[k] = SimpleStrokeSub(c[k + 1 < n ? k + 1 : 0], c[k]);
        square[k] = SimpleStrokeDot(edge[k], edge[k]);
        length[k] = std::sqrt(square[k]);
    }
    // Control points on a line's extension turn by nothing; rounding may turn them a hair the
    // other way.
    constexpr double kStraight = 1e-9;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t before = i > 0 ? i - 1 : n - 1;
        const TDoublePoint& e1 = edge[before];
        const TDoublePoint& e2 = edge[i];
        const double cross = turn * SimpleStrokeCross(e1, e2), dot = SimpleStrokeDot(e1, e2);
        const double l1 = length[before], l2 = length[i];
        if (!(l1 >= clearance) || !(l2 >= clearance) || cross < -kStraight * l1 * l2 ||
            (cross <= kStraight * l1 * l2 && !(dot > 0)))
            return false;
        turning += std::atan2(cross, dot);
    }
    constexpr double kFullTurn = 6.283185307179586;
    if (!(std::fabs(turning - kFullTurn) < 1e-6))
        return false;
    const double clearance2 = clearance * clearance;
    // Whether vertex p keeps the clearance from the edges [from, to). Every edge of the run is
    // tested, without a branch, so that the compiler can test several at once.
    const auto clearOfEdges = [&](const TDoublePoint& p, size_t from, size_t to) {
        bool clear = true;
        for (size_t k = from; k < to; ++k) {
            const TDoublePoint& a = c[k];
            const TDoublePoint& d = edge[k];
            const TDoublePoint v = SimpleStrokeSub(p, a);
            const double t = std::min(1.0, std::max(0.0, SimpleStrokeDot(v, d) / square[k]));
            const double x = v.x - t * d.x, y = v.y - t * d.y;
            clear &= x * x + y * y >= clearance2;
        }
        return clear;
    };
    // The edges ending and starting at vertex i (i - 1 and i, around the polygon) are passed
    // over.
    if (!clearOfEdges(c[0], 1, n - 1))
        return false;
    for (size_t i = 1; i < n; ++i)
        if (!clearOfEdges(c[i], 0, i - 1) || !clearOfEdges(c[i], i + 1, n))
            return false;
    return true;
}

namespace {

// Equal but for rounding: within a billionth of the coordinates' size.
bool SimpleStrokeNear(const TDoublePoint& a, const TDoublePoint& b) {
    const double size = std::max(std::max(std::fabs(a.x), std::fabs(a.y)),
                                 std::max(std::fabs(b.x), std::fabs(b.y)));
    return std::fabs(a.x - b.x) <= 1e-9 * size && std::fabs(a.y - b.y) <= 1e-9 * size;
}

// The subdivision of each cubic for the ring's containment test.
constexpr int32_t kRingPieces = 16;

TDoublePoint SimpleStrokeCubicAt(const TDoublePoint& p0, const TDoublePoint& c1,
                                 const TDoublePoint& c2, const TDoublePoint& p1, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return TDoublePoint{a * p0.x + b * c1.x + c * c2.x + d * p1.x,
                        a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

} // namespace

namespace {

template <typename Piece>
bool SimpleStrokeFinite(const Piece& piece) {
    return std::isfinite(piece.C1.x) && std::isfinite(piece.C1.y) && std::isfinite(piece.C2.x) &&
           std::isfinite(piece.C2.y) && std::isfinite(piece.End.x) && std::isfinite(piece.End.y);
}

// The control polygon of a contour's pieces from its start, passing over points that `same`
// takes for the last one and a closing run back onto the start. False for no pieces or a piece
// that is not finite.
template <typename Piece>
bool SimpleStrokeControlPolygon(const TDoublePoint& start, const std::vector<Piece>& pieces,
                                bool (*same)(const TDoublePoint&, const TDoublePoint&),
                                std::vector<TDoublePoint>& polygon) {
    if (pieces.empty())
        return false;
    polygon.assign(1, start);
    const auto add = [&polygon, same](const TDoublePoint& p) {
        if (!same(p, polygon.back()))
            polygon.push_back(p);
    };
    for (const Piece& piece : pieces) {
        if (!SimpleStrokeFinite(piece))
            return false;
        if (piece.Curve) {
            add(piece.C1);
            add(piece.C2);
        }
        add(piece.End);
    }
    while (polygon.size() > 1 && same(polygon.back(), start))
        polygon.pop_back();
    return true;
}

} // namespace

// Gathers contours of straight lines; open outlines where closed ones are asked for, or more
// subpaths or points than the bounds refuse, and curves unless allowed (then kept as pieces).
class TSimpleStroke::TGatherer : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;

    TGatherer(TGathered& into, size_t maxContours, size_t maxPoints, bool openAllowed,
              bool curvesAllowed)
        : Into_(into), MaxContours_(maxContours), MaxPoints_(maxPoints), OpenAllowed_(openAllowed),
          CurvesAllowed_(curvesAllowed) {
        Into_.Contours.reserve(kSubpathRoom);
        Into_.Closed.reserve(kSubpathRoom);
        if (CurvesAllowed_)
            Into_.Pieces.reserve(kSubpathRoom);
    }

    void MoveTo(double x, double y) override {
        if (Into_.Refused)
            return;
        if (Into_.Open || Into_.Contours.size() >= MaxContours_) {
            Into_.Refused = true;
            return;
        }
        // Room for the outline of a segment with round caps, or a short polyline, at once.
        const size_t room = std::min(MaxPoints_, kContourRoom);
        Into_.Contours.emplace_back();
        Into_.Contours.back().reserve(room);
        Into_.Contours.back().push_back(TDoublePoint{x, y});
        if (CurvesAllowed_) {
            Into_.Pieces.emplace_back();
            Into_.Pieces.back().reserve(room);
        }
        Into_.Open = true;
    }
    void LineTo(double x, double y) override {
        if (Into_.Refused)
            return;
        if (!Into_.Open) {
            Into_.Refused = true;
            return;
        }
        TContour& c = Into_.Contours.back();
        // The offset engine passes over a line to where it already is.
        if (SimpleStrokeSame(c.back(), TDoublePoint{x, y}))
            return;
        if (c.size() >= MaxPoints_) {
            Into_.Refused = true;
            return;
        }
        c.push_back(TDoublePoint{x, y});
        if (CurvesAllowed_)
            Into_.Pieces.back().push_back(
                TPiece{TDoublePoint{x, y}, TDoublePoint{x, y}, TDoublePoint{x, y}, false});
    }
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        if (Into_.Refused)
            return;
        if (!CurvesAllowed_ || !Into_.Open || Into_.Pieces.back().size() >= MaxPoints_) {
            Into_.Refused = true;
            return;
        }
        // The lines' contour goes on to the end, for a closing point the same as the start.
        Into_.Curved = true;
        Into_.Contours.back().push_back(TDoublePoint{x, y});
        Into_.Pieces.back().push_back(
            TPiece{TDoublePoint{c1x, c1y}, TDoublePoint{c2x, c2y}, TDoublePoint{x, y}, true});
    }
    void EndContour() override {
        if (!OpenAllowed_)
            Into_.Refused = true;
        End(false);
    }
    void CloseContour() override { End(true); }

private:
    // Most strokes are one or two subpaths of few points.
    static constexpr size_t kSubpathRoom = 2;
    static constexpr size_t kContourRoom = 16;

    void End(bool closed) {
        if (Into_.Refused)
            return;
        if (!Into_.Open) {
            Into_.Refused = true;
            return;
        }
        Into_.Open = false;
        TContour& c = Into_.Contours.back();
        if (closed)
            while (c.size() > 1 && SimpleStrokeSame(c.back(), c.front()))
                c.pop_back();
        Into_.Closed.push_back(closed);
    }

    TGathered& Into_;
    size_t MaxContours_;
    size_t MaxPoints_;
    bool OpenAllowed_;
    bool CurvesAllowed_;
};

TSimpleStroke::TSimpleStroke(double clearance)
    : Clearance_(clearance), Input_(new TGatherer(Lines_, kMaxSubpaths, kMaxPoints, true, true)),
      Offsets_(new TGatherer(Outlines_, 2 * kMaxSubpaths, 4 * kMaxPoints, false, true)) {}

TSimpleStroke::~TSimpleStroke() = default;

ADT::TContourEngine& TSimpleStroke::Input() {
    return *Input_;
}

ADT::TContourEngine& TSimpleStroke::Offsets() {
    return *Offsets_;
}

bool TSimpleStroke::Straight() const {
    if (Lines_.Refused || Lines_.Open || Lines_.Contours.empty() || Lines_.Curved)
        return false;
    for (const TContour& c : Lines_.Contours)
        for (const TDoublePoint& p : c)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

bool TSimpleStroke::SingleSegment() const {
    return Straight() && Lines_.Contours.size() == 1 && !Lines_.Closed[0] &&
           Lines_.Contours[0].size() == 2;
}

bool TSimpleStroke::ClosedCurve() const {
    if (Lines_.Refused || Lines_.Open || !Lines_.Curved || Lines_.Contours.size() != 1 ||
        !Lines_.Closed[0] || Lines_.Pieces.size() != 1)
        return false;
    for (const TPiece& piece : Lines_.Pieces[0])
        if (!SimpleStrokeFinite(piece))
            return false;
    const TDoublePoint& start = Lines_.Contours[0].front();
    return std::isfinite(start.x) && std::isfinite(start.y);
}

bool TSimpleStroke::Outline(ADT::TContourEngine& target) const {
    if (Outlines_.Refused || Outlines_.Open || !(Clearance_ > 0))
        return false;
    if (ClosedCurve())
        return RingOutline(target);
    if (!Straight())
        return false;
    if (Outlines_.Curved)
        return SingleSegment() && ConvexOutline(target);
    // The engine gives two contours for each closed subpath and one for each open one.
    std::vector<std::vector<TContour>> outlines;
    outlines.reserve(Lines_.Contours.size());
    size_t next = 0;
    for (size_t i = 0; i < Lines_.Contours.size(); ++i) {
        const bool closed = Lines_.Closed[i];
        const size_t count = closed ? 2 : 1;
        if (next + count > Outlines_.Contours.size())
            return false;
        std::vector<TContour> contours(Outlines_.Contours.begin() + std::ptrdiff_t(next),
                                       Outlines_.Contours.begin() + std::ptrdiff_t(next + count));
        next += count;
        if (!OutlineOf(Lines_.Contours[i], closed, contours))
            return false;
        outlines.push_back(std::move(contours));
    }
    if (next != Outlines_.Contours.size())
        return false;
    // Outlines of different subpaths are taken only when they are surely apart.
    struct TBox {
        double X0, X1, Y0, Y1;
    };
    std::vector<TBox> boxes;
    boxes.reserve(outlines.size());
    for (const std::vector<TContour>& outline : outlines) {
        TBox box{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
        for (const TContour& c : outline)
            for (const TDoublePoint& p : c) {
                box.X0 = std::min(box.X0, p.x);
                box.X1 = std::max(box.X1, p.x);
                box.Y0 = std::min(box.Y0, p.y);
                box.Y1 = std::max(box.Y1, p.y);
            }
        for (const TBox& other : boxes)
            if (!(box.X0 - other.X1 >= Clearance_ || other.X0 - box.X1 >= Clearance_ ||
                  box.Y0 - other.Y1 >= Clearance_ || other.Y0 - box.Y1 >= Clearance_))
                return false;
        boxes.push_back(box);
    }
    for (const std::vector<TContour>& outline : outlines)
        for (const TContour& c : outline) {
            target.MoveTo(c.front());
            for (size_t i = 1; i < c.size(); ++i)
                target.LineTo(c[i]);
            target.LineTo(c.front());
            target.CloseContour();
        }
    return true;
}

bool TSimpleStroke::OutlineOf(const TContour& line, bool closed,
                              std::vector<TContour>& contours) const {
    if (!closed) {
        if (contours.size() != 1 || !SimpleStrokeClear(contours, Clearance_))
            return false;
        const double area = SimpleStrokeArea(contours[0]);
        if (area == 0 || !std::isfinite(area))
            return false;
        if (area < 0)
            std::reverse(contours[0].begin(), contours[0].end());
        return true;
    }
    if (contours.size() != 2 || line.size() < 3)
        return false;
    // The closing corner's loop runs through the polygon's start, on the side it turns to.
    const TDoublePoint& start = line.front();
    int32_t looped = -1;
    size_t at = 0;
    for (size_t c = 0; c < 2; ++c)
        for (size_t k = 0; k < contours[c].size(); ++k)
            if (SimpleStrokeSame(contours[c][k], start)) {
                if (looped >= 0)
                    return false;
                looped = int32_t(c);
                at = k;
            }
    std::vector<TDoublePoint> removed;
    if (looped >= 0 && !SimpleStrokeCutClosingLoop(contours[size_t(looped)], at, removed))
        return false;
    if (!SimpleStrokeClear(contours, Clearance_))
        return false;
    // The inner contour inside the outer one and turning the other way.
    double area[2] = {SimpleStrokeArea(contours[0]), SimpleStrokeArea(contours[1])};
    const size_t outer = std::fabs(area[0]) > std::fabs(area[1]) ? 0 : 1;
    const size_t inner = 1 - outer;
    if (!std::isfinite(area[0]) || !std::isfinite(area[1]) || area[inner] == 0 ||
        (area[0] > 0) == (area[1] > 0) ||
        !SimpleStrokeInside(contours[inner].front(), contours[outer]))
        return false;
    // The corners of the cut loop are the ends of the pieces' offsets there: they must lie
    // inside the stroke, clear of its boundary (at sharp corners they stand out of it).
    for (const TDoublePoint& r : removed) {
        if (!SimpleStrokeInside(r, contours[outer]) || SimpleStrokeInside(r, contours[inner]))
            return false;
        for (const TContour& c : contours)
            for (size_t k = 0; k < c.size(); ++k)
                if (!SimpleStrokeClearOfSegment(r, c[k], c[(k + 1) % c.size()], Clearance_))
                    return false;
    }
    if (area[outer] < 0)
        for (TContour& c : contours)
            std::reverse(c.begin(), c.end());
    if (outer != 0)
        std::swap(contours[0], contours[1]);
    return true;
}

bool TSimpleStroke::ConvexOutline(ADT::TContourEngine& target) const {
    if (Outlines_.Contours.size() != 1 || Outlines_.Pieces.size() != 1)
        return false;
    const TDoublePoint start = Outlines_.Contours[0].front();
    const std::vector<TPiece>& pieces = Outlines_.Pieces[0];
    std::vector<TDoublePoint> polygon;
    if (!SimpleStrokeControlPolygon(start, pieces, SimpleStrokeSame, polygon) ||
        !ConvexAndClear(polygon, Clearance_))
        return false;
    // The offset engine runs along the right side first, which turns a segment's outline
    // counter-clockwise; should it ever turn the other way, the map decides.
    if (SimpleStrokeArea(polygon) < 0)
        return false;
    target.MoveTo(start);
    for (const TPiece& piece : pieces)
        if (piece.Curve)
            target.CurveTo(piece.C1, piece.C2, piece.End);
        else
            target.LineTo(piece.End);
    if (!SimpleStrokeSame(pieces.back().End, start))
        target.LineTo(start);
    target.CloseContour();
    return true;
}

bool TSimpleStroke::RingOutline(ADT::TContourEngine& target) const {
    if (Outlines_.Contours.size() != 2 || Outlines_.Pieces.size() != 2)
        return false;
    // A smooth closure may still leave the closing corner's spike: a line out to the subpath's
    // start and the closing line straight back. It paints nothing and is dropped.
    const TDoublePoint centre = Lines_.Contours[0].front();
    std::vector<TPiece> contours[2];
    for (size_t c = 0; c < 2; ++c) {
        contours[c] = Outlines_.Pieces[c];
        std::vector<TPiece>& pieces = contours[c];
        const TDoublePoint start = Outlines_.Contours[c].front();
        if (pieces.size() > 1 && !pieces.back().Curve &&
            SimpleStrokeSame(pieces.back().End, centre) &&
            SimpleStrokeNear(pieces[pieces.size() - 2].End, start))
            pieces.pop_back();
    }
    std::vector<TDoublePoint> polygons[2];
    for (size_t c = 0; c < 2; ++c) {
        // The joins between the pieces may leave lines of rounding size, and so may the
        // closing line.
        if (!SimpleStrokeControlPolygon(Outlines_.Contours[c].front(), contours[c],
                                        SimpleStrokeNear, polygons[c]) ||
            !ConvexAndClear(polygons[c], Clearance_))
            return false;
    }
    // The engine turns the outer contour counter-clockwise and the inner one clockwise, for
    // subpaths drawn either way; anything else is left to the map.
    const double area[2] = {SimpleStrokeArea(polygons[0]), SimpleStrokeArea(polygons[1])};
    const size_t outer = std::fabs(area[0]) > std::fabs(area[1]) ? 0 : 1;
    const size_t inner = 1 - outer;
    if (!(area[outer] > 0) || !(area[inner] < 0))
        return false;
    // The inner contour inside the outer one, the clearance apart: the chords of the outer
    // curves (a convex polygon inside it) keep the control points of the inner curves' pieces
    // (whose hulls hold them) at least the clearance inside.
    std::vector<TDoublePoint> chords{Outlines_.Contours[outer].front()};
    for (const TPiece& piece : contours[outer]) {
        const TDoublePoint from = chords.back();
        if (piece.Curve)
            for (int32_t k = 1; k < kRingPieces; ++k)
                chords.push_back(SimpleStrokeCubicAt(from, piece.C1, piece.C2, piece.End,
                                                     double(k) / kRingPieces));
        chords.push_back(piece.End);
    }
    chords.push_back(chords.front());
    std::vector<TDoublePoint> hull;
    TDoublePoint from = Outlines_.Contours[inner].front();
    for (const TPiece& piece : contours[inner]) {
        if (!piece.Curve) {
            hull.push_back(piece.End);
            from = piece.End;
            continue;
        }
        // The control points of the piece [t0, t1]: its ends and the ends pushed along the
        // derivative by a third of the interval.
        const auto derivative = [&](double t) {
            const double u = 1 - t;
            return TDoublePoint{
                3 * (u * u * (piece.C1.x - from.x) + 2 * u * t * (piece.C2.x - piece.C1.x) +
                     t * t * (piece.End.x - piece.C2.x)),
                3 * (u * u * (piece.C1.y - from.y) + 2 * u * t * (piece.C2.y - piece.C1.y) +
                     t * t * (piece.End.y - piece.C2.y))};
        };
        const double h = 1.0 / kRingPieces;
        for (int32_t k = 0; k < kRingPieces; ++k) {
            const double t0 = k * h, t1 = (k + 1) * h;
            const TDoublePoint a = SimpleStrokeCubicAt(from, piece.C1, piece.C2, piece.End, t0);
            const TDoublePoint b = SimpleStrokeCubicAt(from, piece.C1, piece.C2, piece.End, t1);
            const TDoublePoint da = derivative(t0), db = derivative(t1);
            hull.push_back(a);
            hull.push_back(TDoublePoint{a.x + da.x * h / 3, a.y + da.y * h / 3});
            hull.push_back(TDoublePoint{b.x - db.x * h / 3, b.y - db.y * h / 3});
        }
        from = piece.End;
    }
    // Runs of neighbouring hull points with their boxes: a run whose box lies beyond a chord's
    // threshold by far more than the test's rounding passes for every point of it, so only the
    // runs near the chord are tested point by point, giving the answer the test of every point
    // gives.
    struct TRun {
        double X0, Y0, X1, Y1;
        // The largest coordinate in the box, for the rounding of the test.
        double Size;
        size_t From, To;
    };
    constexpr size_t kRunPoints = 12;
    std::vector<TRun> runs;
    runs.reserve(hull.size() / kRunPoints + 1);
    for (size_t from = 0; from < hull.size(); from += kRunPoints) {
        TRun run{hull[from].x,
                 hull[from].y,
                 hull[from].x,
                 hull[from].y,
                 0,
                 from,
                 std::min(hull.size(), from + kRunPoints)};
        for (size_t q = from + 1; q < run.To; ++q) {
            run.X0 = std::min(run.X0, hull[q].x);
            run.Y0 = std::min(run.Y0, hull[q].y);
            run.X1 = std::max(run.X1, hull[q].x);
            run.Y1 = std::max(run.Y1, hull[q].y);
        }
        run.Size = std::max(std::max(std::fabs(run.X0), std::fabs(run.X1)),
                            std::max(std::fabs(run.Y0), std::fabs(run.Y1)));
        runs.push_back(run);
    }
    for (size_t k = 0; k + 1 < chords.size(); ++k) {
        const TDoublePoint& a = chords[k];
        const TDoublePoint& b = chords[k + 1];
        const TDoublePoint d = SimpleStrokeSub(b, a);
        const double length = std::sqrt(SimpleStrokeDot(d, d));
        if (!(length > 0))
            continue;
        const double threshold = Clearance_ * length;
        const double reach = std::fabs(d.x) + std::fabs(d.y);
        const double around = std::max(std::fabs(a.x), std::fabs(a.y));
        for (const TRun& run : runs) {
            // The cross product is linear in the point: its least over the box is at this
            // corner. Its rounding, at any point of the box, stays below a millionth of the
            // margin; anything not finite fails the comparison and is tested point by point.
            const TDoublePoint corner{d.y > 0 ? run.X1 : run.X0, d.x > 0 ? run.Y0 : run.Y1};
            const double least = SimpleStrokeCross(d, SimpleStrokeSub(corner, a));
            const double margin = 1e-9 * reach * (run.Size + around);
            if (least - margin >= threshold)
                continue;
            for (size_t q = run.From; q < run.To; ++q)
                if (!(SimpleStrokeCross(d, SimpleStrokeSub(hull[q], a)) >= threshold))
                    return false;
        }
    }
    for (size_t c : {outer, inner}) {
        const TDoublePoint start = Outlines_.Contours[c].front();
        const std::vector<TPiece>& pieces = contours[c];
        const TDoublePoint last = pieces.back().End;
        target.MoveTo(start);
        for (const TPiece& piece : pieces)
            if (piece.Curve)
                target.CurveTo(piece.C1, piece.C2, piece.End);
            else
                target.LineTo(piece.End);
        if (!SimpleStrokeSame(last, start))
            target.LineTo(start);
        target.CloseContour();
    }
    return true;
}

} // namespace Offset
