/*
 * Builds the outline of a stroke one subpath at a time. MoveTo resets the state; lines, tangents
 * and curves then go through OffsetSegmentStart, which joins each new direction to the previous
 * normal and adds offset lines to the left and right side lists. CloseContour or EndOpenContour
 * adds the closing join or the caps, has inner loops removed and only then emits the lists, so a
 * subpath reaches the output at its end. Pieces are counted along the way, and an outline that
 * needs too many ends in an exception.
 */
#include "graphics/geometry/OffsetOffsetEngineImpl.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/OffsetCurve.h"

#include <cmath>
#include <stdexcept>

namespace Offset {

using ADT::TDoublePoint;

namespace {

bool OffsetImplSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}
TDoublePoint OffsetImplNeg(const TDoublePoint& a) {
    return TDoublePoint{-a.x, -a.y};
}

// The end chords of a flattened curve are halved at most this often.
constexpr int32_t OffsetImplMaxHalvings = 30;

// Whether the control points of a cubic lie within the rounding of its coordinates, so that it
// has no shape of its own (a dash cut from a curve far from the origin, say).
bool OffsetImplShapeless(const TDoublePoint (&c)[4]) {
    double magnitude = 0, extent = 0;
    for (const TDoublePoint& q : c) {
        magnitude = std::fmax(magnitude, std::fmax(std::fabs(q.x), std::fabs(q.y)));
        extent = std::fmax(extent, std::fmax(std::fabs(q.x - c[0].x), std::fabs(q.y - c[0].y)));
    }
    // The limit is relative: with a largest coordinate of 1024 it is 2^10 · 2^-36 = 2^-26, about
    // 1.5e-8. Four equal points have extent 0 and pass at any magnitude, the origin included.
    return extent <= std::ldexp(magnitude, -36);
}

} // namespace

TOffsetEngineImpl::TOffsetEngineImpl(ADT::TVectorContourEngine& output, bool orientation)
    : Output_(output), CurveOutput_(dynamic_cast<ADT::TContourEngine*>(&output)),
      Orientation_(orientation), Left_(new SideList), Right_(new SideList) {
    // The settings point into this same object, so a memberwise copy of it would keep using the
    // pen of the original.
    Settings_.Pen = &Pen_;
}

// The result tells what the output can take, not what was set: with a flag of 0 and an output that
// takes curves, curves are off and true is returned.
bool TOffsetEngineImpl::AllowCurves(int32_t flag) {
    Settings_.CurvesAllowed = CurveOutput_ != nullptr && flag != 0;
    return CurveOutput_ != nullptr;
}

void TOffsetEngineImpl::SetTolerance(double tolerance) {
    if (!std::isfinite(tolerance) || tolerance <= 0)
        throw std::invalid_argument("offset tolerance must be a positive finite number");
    Settings_.Tolerance = tolerance;
}

void TOffsetEngineImpl::SetDistance(double distance) {
    if (!std::isfinite(distance) || distance < 0)
        throw std::invalid_argument("offset distance must be a non-negative finite number");
    Pen_.SetDistance(distance);
}

void TOffsetEngineImpl::SetSides(int32_t mode) {
    if (mode != SidesBoth && mode != SidesLeft && mode != SidesRight)
        throw std::invalid_argument("offset side mode must be 0, 3 or 4");
    SideMode_ = mode;
    if (mode == SidesRight)
        Left_.reset();
    else if (!Left_)
        Left_.reset(new SideList);
    if (mode == SidesLeft)
        Right_.reset();
    else if (!Right_)
        Right_.reset(new SideList);
    // Dropping or creating a list changes the sum of the added counts. Without taking the new sum
    // as the baseline, the unsigned difference in ChargePieces could wrap round to a huge number.
    PiecesSeen_ = (Left_ ? Left_->Added() : 0) + (Right_ ? Right_->Added() : 0);
}

void TOffsetEngineImpl::BeginOutline() {
    Pieces_ = 0;
}

// Charges just what was added since the last call: if the lists' sum goes from 10 to 14, Pieces_
// grows by 4. The baseline outlives BeginOutline, so pieces of an earlier outline are not charged
// again.
void TOffsetEngineImpl::ChargePieces() {
    const uint64_t added = (Left_ ? Left_->Added() : 0) + (Right_ ? Right_->Added() : 0);
    Pieces_ += added - PiecesSeen_;
    PiecesSeen_ = added;
    if (Pieces_ > MaxPiecesPerOutline)
        throw std::length_error("a stroke outline needs too many pieces");
}

void TOffsetEngineImpl::SetLoopCleanup(int32_t value) {
    Settings_.LoopCleanup = value;
}

void TOffsetEngineImpl::SetCap(int32_t kind) {
    StartCap_ = kind;
    EndCap_ = kind;
}

double TOffsetEngineImpl::SetJoin(int32_t kind, double limit) {
    JoinKind_ = kind;
    if (limit > 0) {
        Settings_.MiterLimit = std::fmax(limit, 1.0);
        return Settings_.MiterLimit;
    }
    return 0;
}

void TOffsetEngineImpl::SetPenMatrix(const TPenMatrixRecord& record) {
    Pen_.SetPenMatrix(record);
}

// One turn of the path is a join on both sides. The right side sees it with both normals negated,
// which lets the same corner code serve either side.
void TOffsetEngineImpl::BuildJoins(const TDoublePoint& p, const TDoublePoint& q,
                                   const TDoublePoint& r, int32_t kind) {
    const TCorners corners(Settings_);
    const double w = Pen_.Distance();
    if (Left_)
        corners.BuildJoin(*Left_, p, q, r, kind, w, 0);
    if (Right_)
        corners.BuildJoin(*Right_, p, OffsetImplNeg(q), OffsetImplNeg(r), kind, w, 1);
}

// The step shared by all segment kinds: turn at Current_ to direction d, then run straight to p.
// With p equal to Current_ it makes the turn alone, which is how tangents are applied. The join
// built here uses the kind left by the previous call; nextJoin is kept for the turn after this
// one.
void TOffsetEngineImpl::OffsetSegmentStart(const TDoublePoint& p, const TDoublePoint& d,
                                           int32_t nextJoin) {
    TDoublePoint n;
    // A direction without a normal leaves the state untouched, Current_ included.
    if (!Pen_.NormalOf(d, n))
        return;
    // The first direction has nothing to join to yet. Its normal is kept for the closing join or
    // the start cap.
    if (NoDirection_) {
        FirstNormal_ = n;
        FirstDirection_ = d;
        NoDirection_ = false;
    } else {
        BuildJoins(Current_, PreviousNormal_, n, NextJoin_);
    }
    if (!OffsetImplSame(p, Current_)) {
        const TDoublePoint m = Pen_.MapNormal(n);
        const double tol = Settings_.Tolerance;
        if (Left_)
            Left_->AddLine({Current_.x + m.x, Current_.y + m.y}, {p.x + m.x, p.y + m.y}, LinkSmooth,
                           LinkSmooth, true, tol);
        if (Right_)
            Right_->AddLine({Current_.x - m.x, Current_.y - m.y}, {p.x - m.x, p.y - m.y},
                            LinkSmooth, LinkSmooth, true, tol);
    }
    PreviousNormal_ = n;
    CurrentDirection_ = d;
    Current_ = p;
    NextJoin_ = nextJoin;
}

void TOffsetEngineImpl::MoveTo(const TDoublePoint& p) {
    if (!OutlineHeld_)
        BeginOutline();
    // Pieces left behind by a subpath that ended in an exception do not reach this one.
    if (Left_)
        Left_->Clear();
    if (Right_)
        Right_->Clear();
    ContourStarted_ = false;
    Current_ = p;
    Start_ = p;
    NoSegment_ = true;
    NoDirection_ = true;
    NextJoin_ = JoinKind_;
}

void TOffsetEngineImpl::LineTo(const TDoublePoint& p) {
    // Cleared even when the point does not move, so that a subpath of zero length still counts as
    // drawn and ends as a dot.
    NoSegment_ = false;
    if (OffsetImplSame(p, Current_))
        return;
    OffsetSegmentStart(p, {p.x - Current_.x, p.y - Current_.y}, JoinKind_);
    ChargePieces();
}

void TOffsetEngineImpl::SetDirection(const TDoublePoint& v) {
    OffsetSegmentStart(Current_, v, JoinKind_);
    ChargePieces();
}

void TOffsetEngineImpl::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                const TDoublePoint& p) {
    const TDoublePoint controls[4] = {Current_, c1, c2, p};
    if (OffsetImplShapeless(controls)) {
        // Its tangents and curvature are rounding noise: the chord stands for it.
        LineTo(p);
        return;
    }
    NoSegment_ = false;
    ADT::TBezierSegment cubic;
    cubic.Degree = 3;
    cubic.Tolerance = Settings_.Tolerance;
    cubic.ControlPoints[0] = Current_;
    cubic.ControlPoints[1] = c1;
    cubic.ControlPoints[2] = c2;
    cubic.ControlPoints[3] = p;
    const TDoublePoint t0 = cubic.StartTangent();
    const TDoublePoint t1 = cubic.EndTangent();
    if (Settings_.CurvesAllowed && Pen_.PenMode() == TPen::Elliptic) {
        // The turn into the curve is joined first, with the kind chosen for ordinary corners; the
        // curve's own offset pieces follow it.
        OffsetSegmentStart(Current_, t0, JoinKind_);
        const TCorners corners(Settings_);
        TCurveOffset offset(Pen_, corners, Settings_.Tolerance);
        TDoublePoint endNormal;
        if (!offset.OffsetCurve(Current_, c1, c2, p, Left_.get(), Right_.get(), endNormal))
            return;
        PreviousNormal_ = endNormal;
        CurrentDirection_ = t1;
        // The position moves to p before the next call, so that call adds no line and only joins
        // the offset's end normal to the end tangent.
        Current_ = p;
        OffsetSegmentStart(p, t1, JoinKind_);
        NextJoin_ = JoinKind_;
        ChargePieces();
        return;
    }
    // The join into the curve still has the kind left in NextJoin_. The joins between the chords
    // are round, as they stand for a smooth curve and not for corners of the path.
    OffsetSegmentStart(Current_, t0, JoinRound);
    ADT::TSegmentFlattener flattener;
    flattener.Init(cubic, Settings_.Tolerance);
    if (flattener.Steps() > MaxChordsPerCurve)
        throw std::length_error("a curve needs too many chords at the offset tolerance");
    // The caps stand across the curve's end tangents, but the offsets of the first and last
    // chords start across the chords: their corners would stand out of a butt or square cap by
    // w·sin of the chord's turn. Those chords are halved towards the end until the turn is
    // within the tolerance.
    const double w = Pen_.Distance();
    const double slack = Settings_.Tolerance / 2;
    const auto turned = [&](const TDoublePoint& d, const TDoublePoint& tangent) {
        const double cross = std::fabs(d.x * tangent.y - d.y * tangent.x);
        // Cross product and lengths are compared without a division, so a zero chord gives 0 > 0
        // and counts as not turned. With w = 10 and a tolerance of 0.1 the slack is 0.05, and a
        // chord is halved while the sine of its turn exceeds 0.005.
        return w * cross > slack * std::hypot(d.x, d.y) * std::hypot(tangent.x, tangent.y);
    };
    const auto chordTo = [&](const TDoublePoint& q) {
        if (OffsetImplSame(q, Current_))
            return;
        OffsetSegmentStart(q, {q.x - Current_.x, q.y - Current_.y}, JoinRound);
        ChargePieces();
    };
    TDoublePoint q;
    double t = 0, previousT = 0;
    bool first = true;
    while (flattener.Next(&q, &t)) {
        if (first) {
            first = false;
            int32_t halvings = 0;
            while (halvings < OffsetImplMaxHalvings) {
                const TDoublePoint x = cubic.Evaluate(std::ldexp(t, -halvings));
                if (!turned({x.x - Current_.x, x.y - Current_.y}, t0))
                    break;
                ++halvings;
            }
            // The shortest chord comes first: with t = 0.25 and two halvings the points are at
            // 0.0625 and 0.125, and the flattener's own point at 0.25 follows below.
            for (int32_t k = halvings; k > 0; --k)
                chordTo(cubic.Evaluate(std::ldexp(t, -k)));
        }
        if (t >= 1) {
            // Mirrors the start, with chords shrinking towards p: from previousT = 0.75 two
            // halvings give 0.875 and 0.9375, then 1. If one chord spans the whole curve, both
            // halvings can produce the point at 0.5, and chordTo drops the repeat.
            const double rest = 1 - previousT;
            int32_t halvings = 0;
            while (halvings < OffsetImplMaxHalvings) {
                const TDoublePoint x = cubic.Evaluate(1 - std::ldexp(rest, -halvings));
                if (!turned({p.x - x.x, p.y - x.y}, t1))
                    break;
                ++halvings;
            }
            for (int32_t k = 1; k <= halvings; ++k)
                chordTo(cubic.Evaluate(1 - std::ldexp(rest, -k)));
        }
        chordTo(q);
        previousT = t;
    }
    if (!OffsetImplSame(Current_, p))
        OffsetSegmentStart(p, {p.x - Current_.x, p.y - Current_.y}, JoinRound);
    OffsetSegmentStart(p, t1, JoinRound);
    // The turn after the curve is a corner of the path again, so the chosen join kind replaces the
    // round one.
    NextJoin_ = JoinKind_;
    ChargePieces();
}

void TOffsetEngineImpl::EmitSide(const SideList& list, bool forwards) {
    if (list.Empty())
        return;
    // Only the first side emitted starts a contour. When the second follows without a close in
    // between, its pieces carry on from the current point, which makes one outline of both sides.
    if (!ContourStarted_) {
        Output_.MoveTo(forwards ? list.Items().front().First() : list.Items().back().Last());
        ContourStarted_ = true;
    }
    auto emit = [&](const OffsetPiece& piece) {
        const TDoublePoint* c = piece.Segment.ControlPoints;
        if (piece.IsStraight()) {
            Output_.LineTo(forwards ? c[1] : c[0]);
        } else if (Settings_.CurvesAllowed && CurveOutput_) {
            // Going backwards, each piece ends at its first point and a curve swaps its inner
            // control points, so the shape stays the same while the direction turns.
            if (forwards)
                CurveOutput_->CurveTo(c[1], c[2], c[3]);
            else
                CurveOutput_->CurveTo(c[2], c[1], c[0]);
        }
    };
    if (forwards)
        for (const OffsetPiece& piece : list.Items())
            emit(piece);
    else
        for (auto it = list.Items().rbegin(); it != list.Items().rend(); ++it)
            emit(*it);
}

void TOffsetEngineImpl::EmitClosed(SideList& list, bool forwards) {
    list.ClosingMerge();
    EmitSide(list, forwards);
    if (ContourStarted_) {
        Output_.CloseContour();
        ContourStarted_ = false;
    }
    list.Clear();
}

// A subpath without any direction becomes a closed shape made from the start cap alone. Its list
// is local and unseen by ChargePieces, so its pieces are charged here, before anything is output.
void TOffsetEngineImpl::EmitDot() {
    const TCorners corners(Settings_);
    SideList dot;
    const bool built = corners.BuildDot(dot, Start_, StartCap_, Pen_.Distance());
    Pieces_ += dot.Added();
    if (Pieces_ > MaxPiecesPerOutline)
        throw std::length_error("a stroke outline needs too many pieces");
    if (built)
        EmitClosed(dot, Orientation_);
}

void TOffsetEngineImpl::CloseContour() {
    if (NoDirection_) {
        EmitDot();
        return;
    }
    // A subpath that stops short of its start gets the missing line first, so that the closing
    // join turns from the real last segment into the first.
    if (!OffsetImplSame(Current_, Start_))
        LineTo(Start_);
    BuildJoins(Start_, PreviousNormal_, FirstNormal_, NextJoin_);
    const TCorners corners(Settings_);
    if (Left_)
        corners.RemoveInnerLoops(*Left_, 0);
    if (Right_)
        corners.RemoveInnerLoops(*Right_, 1);
    // The limit is checked before the first output call, so a refused subpath leaves no partial
    // contour behind.
    ChargePieces();
    // The sides become two separate closed contours running in opposite directions, the right one
    // following Orientation_.
    if (Right_)
        EmitClosed(*Right_, Orientation_);
    if (Left_)
        EmitClosed(*Left_, !Orientation_);
}

void TOffsetEngineImpl::EndOpenContour() {
    // A lone MoveTo draws nothing, whereas a LineTo to the same point gets past this test and
    // yields a dot.
    if (NoSegment_)
        return;
    if (NoDirection_) {
        EmitDot();
        return;
    }
    const TCorners corners(Settings_);
    // At the end of the path the cap faces the other way from the one at the start, hence the
    // negated normal.
    const TDoublePoint endNormal = OffsetImplNeg(PreviousNormal_);
    if (Right_) {
        corners.BuildCap(*Right_, Current_, endNormal, EndCap_, 1, true);
        corners.BuildCap(*Right_, Start_, FirstNormal_, StartCap_, 2, false);
    }
    if (Left_) {
        corners.BuildCap(*Left_, Start_, FirstNormal_, StartCap_, 1, false);
        corners.BuildCap(*Left_, Current_, endNormal, EndCap_, 2, true);
    }
    if (Left_)
        corners.RemoveInnerLoops(*Left_, 0);
    if (Right_)
        corners.RemoveInnerLoops(*Right_, 1);
    ChargePieces();
    if (SideMode_ == SidesBoth) {
        // Both lists exist in this mode, as SetSides sees to it. The right side is emitted one way
        // and the left side the other, so the outline runs along one side and back along the other
        // before it is closed.
        SideList::ButtMerge(*Right_, *Left_);
        EmitSide(*Right_, Orientation_);
        EmitSide(*Left_, !Orientation_);
        if (ContourStarted_)
            Output_.CloseContour();
    } else if (SideMode_ == SidesLeft) {
        EmitSide(*Left_, !Orientation_);
        // A single side is an open line, so it is ended and not closed.
        if (ContourStarted_)
            Output_.EndContour();
    } else {
        EmitSide(*Right_, Orientation_);
        if (ContourStarted_)
            Output_.EndContour();
    }
    ContourStarted_ = false;
    if (Left_)
        Left_->Clear();
    if (Right_)
        Right_->Clear();
}

} // namespace Offset
