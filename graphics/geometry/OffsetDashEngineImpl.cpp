/*
 * Cuts subpaths into dashes by comparing the length travelled with Boundary_, the distance of the
 * next dash edge, and toggling the pen at each edge. Recompute turns array, phase and tolerance
 * into a start state, which MoveTo loads for every subpath. A dash that begins at the subpath's
 * start is recorded in Buffer_ and replayed when the subpath is closed or ended, so that a closed
 * one can join its last dash to its first. In bypass the calls go straight to the next engine.
 */
#include "graphics/geometry/OffsetDashEngineImpl.h"

#include "graphics/geometry/ADTSegmentFlattener.h"

#include <cmath>
#include <stdexcept>

namespace Offset {

using ADT::TDoublePoint;

namespace {

bool DashSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

TDashEngineImpl::TDashEngineImpl(ADT::TContourEngine& next) : Next_(next), Out_(&next) {
    Recompute();
}

void TDashEngineImpl::SetDashArray(const std::vector<double>& array) {
    Array_ = array;
    Recompute();
}

void TDashEngineImpl::SetDashPhase(double phase) {
    Phase_ = phase;
    Recompute();
}

void TDashEngineImpl::SetDashTolerance(double tolerance) {
    if (!(tolerance >= 0) || !std::isfinite(tolerance))
        throw std::invalid_argument("dash tolerance must be a non-negative finite number");
    Tolerance_ = tolerance;
    Recompute();
}

// Index_ and Boundary_ are loaded from the start state in MoveTo, so settings should change
// between subpaths, not within one.
void TDashEngineImpl::Recompute() {
    Pattern_ = Array_;
    // Even entries are dashes and odd ones gaps, so an odd array is doubled to keep them
    // alternating: {3, 1, 2} becomes {3, 1, 2, 3, 1, 2}.
    if (Pattern_.size() % 2 == 1)
        Pattern_.insert(Pattern_.end(), Array_.begin(), Array_.end());
    Length_ = 0;
    bool positive = false, sound = std::isfinite(Phase_);
    for (double e : Pattern_) {
        sound = sound && std::isfinite(e) && e >= 0;
        positive = positive || e > 0;
        Length_ += e;
    }
    // A pattern that cannot advance along the path, or one that cannot be measured, is not
    // applied.
    Bypass_ = !sound || !positive || !std::isfinite(Length_) || Tolerance_ >= Length_;
    StartIndex_ = 0;
    StartRemainder_ = Pattern_.empty() ? 0 : Pattern_[0];
    StartPen_ = true;
    if (Bypass_)
        return;
    double phase = std::fmod(Phase_, Length_);
    if (phase < 0)
        phase += Length_;
    // Adding Length_ to a tiny negative phase can round to Length_ itself.
    if (!(phase < Length_))
        phase = 0;
    const size_t n = Pattern_.size();
    size_t i = 0;
    // Uses up the phase entry by entry. With {4, 2} and phase 5, 1 is left after the dash and -1
    // after the gap, so the path starts in the gap with 1 to go; phase -1 wraps to the same 5. A
    // zero entry met with no phase left stops the walk, which keeps a zero-length dash at the
    // start.
    for (size_t walked = 0; walked < 2 * n; ++walked, i = (i + 1) % n) {
        const double e = Pattern_[i];
        if (e != 0) {
            phase -= e;
            if (phase < 0)
                break;
        } else if (phase <= 0) {
            break;
        }
    }
    if (phase >= 0 && Pattern_[i] != 0) {
        // Rounding left the phase at the end of the pattern: it starts anew.
        i = 0;
        phase = -Pattern_[0];
    }
    StartIndex_ = i;
    StartRemainder_ = -phase;
    StartPen_ = i % 2 == 0;
}

void TDashEngineImpl::StopRecording() {
    Recording_ = false;
    Out_ = &Next_;
}

// The cut point must be emitted first, because a new dash starts at Last_. A dash without extent
// is given a tangent, as its points show no direction. EndContour is sent before recording stops
// so that it lands in the buffer with its dash.
void TDashEngineImpl::Toggle(const TDoublePoint& x, const TDoublePoint& v) {
    if (++Toggles_ > MaxDashesPerPath)
        throw std::length_error("dash pattern cuts a path into too many dashes");
    if (Pen_) {
        if (ZeroLength_)
            Out_->SetTangent(v.x, v.y);
        Out_->EndContour();
        if (Recording_)
            StopRecording();
        Pen_ = false;
    } else {
        Out_->MoveTo(Last_.x, Last_.y);
        Pen_ = true;
    }
    (void)x;
    ZeroLength_ = true;
    Index_ = (Index_ + 1) % Pattern_.size();
    Boundary_ += Pattern_[Index_];
}

void TDashEngineImpl::EmitLine(const TDoublePoint& q) {
    if (Pen_) {
        Out_->LineTo(q.x, q.y);
        if (!DashSame(q, Last_))
            ZeroLength_ = false;
    }
    Last_ = q;
}

void TDashEngineImpl::EmitSubCurve(const ADT::TBezierSegment& curve, double a, double b) {
    if (!Pen_) {
        Last_ = curve.Evaluate(b);
        return;
    }
    if (a < b) {
        // An uncut curve is passed on with its own control points, free of subdivision rounding.
        const ADT::TBezierSegment piece = a == 0 && b == 1 ? curve : curve.SubSegment(a, b);
        const TDoublePoint* c = piece.ControlPoints;
        Out_->CurveTo(c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        ZeroLength_ = false;
        Last_ = c[3];
    } else {
        EmitLine(curve.Evaluate(b));
    }
}

void TDashEngineImpl::MoveTo(const TDoublePoint& p) {
    if (Bypass_) {
        Next_.MoveTo(p.x, p.y);
        return;
    }
    Buffer_.Clear();
    HasContent_ = false;
    StopRecording();
    Pen_ = StartPen_;
    ZeroLength_ = true;
    Last_ = p;
    if (Pen_) {
        Recording_ = true;
        Out_ = &Buffer_;
        HasContent_ = true;
        // Kept apart because no MoveTo is recorded; whoever replays the buffer must bring the
        // output to this point first.
        BufferStart_ = p;
    }
    Index_ = StartIndex_;
    Boundary_ = StartRemainder_;
    Travelled_ = 0;
    Current_ = p;
    Start_ = p;
}

void TDashEngineImpl::LineTo(const TDoublePoint& q) {
    if (Bypass_) {
        Next_.LineTo(q.x, q.y);
        return;
    }
    const TDoublePoint a = Current_;
    const TDoublePoint v{q.x - a.x, q.y - a.y};
    const double c = std::hypot(v.x, v.y);
    // Handles edges at the starting point, such as a zero-length first dash. Later segments find
    // none here, since the closing loop has moved Boundary_ past the travelled length.
    while (Boundary_ <= Travelled_ + Tolerance_) {
        EmitLine(a);
        Toggle(a, v);
    }
    const double end = Travelled_ + c;
    // With {4, 2}, tolerance 0.1 and a line of length 10, this cuts at 4 and 6. The edge at 10 is
    // not below 9.9, so the loop after it ends that dash exactly on q. Entering the loop implies c
    // > 0, which makes the division valid.
    while (Boundary_ < end - Tolerance_) {
        const double f = (Boundary_ - Travelled_) / c;
        const TDoublePoint x{a.x + f * v.x, a.y + f * v.y};
        EmitLine(x);
        Toggle(x, v);
    }
    for (;;) {
        EmitLine(q);
        if (Boundary_ > end + Tolerance_ || !(Boundary_ <= end + Tolerance_))
            break;
        Toggle(q, v);
    }
    Travelled_ = end;
    Current_ = q;
}

void TDashEngineImpl::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                              const TDoublePoint& q) {
    if (Bypass_) {
        Next_.CurveTo(c1.x, c1.y, c2.x, c2.y, q.x, q.y);
        return;
    }
    ADT::TBezierSegment curve;
    curve.Degree = 3;
    curve.Tolerance = Tolerance_;
    curve.ControlPoints[0] = Current_;
    curve.ControlPoints[1] = c1;
    curve.ControlPoints[2] = c2;
    curve.ControlPoints[3] = q;
    const TDoublePoint a = Current_;
    const TDoublePoint t0 = curve.StartTangent();
    while (Boundary_ <= Travelled_ + Tolerance_) {
        EmitLine(a);
        Toggle(a, t0);
    }
    ADT::TSegmentFlattener flattener;
    flattener.Init(curve, Tolerance_);
    if (flattener.Steps() > MaxChordsPerCurve)
        throw std::length_error("a curve needs too many chords at the dash tolerance");
    TDoublePoint previous = a, point;
    double previousT = 0, t = 0, cut = 0;
    const int32_t steps = flattener.Steps();
    int32_t k = 0;
    while (flattener.Next(&point, &t)) {
        ++k;
        const double m = std::hypot(point.x - previous.x, point.y - previous.y);
        const double end = Travelled_ + m;
        // Only the last chord stops short by the tolerance, leaving edges near the curve's end to
        // be placed exactly on it below.
        const double limit = k >= steps ? end - Tolerance_ : end;
        while (Boundary_ < limit) {
            // Chords only measure length; the output stays curved. An edge 2 into a chord of
            // length 8 spanning t from 0.25 to 0.5 is cut at 0.25 + 2/8 * 0.25 = 0.3125.
            const double w = previousT + ((Boundary_ - Travelled_) / m) * (t - previousT);
            EmitSubCurve(curve, cut, w);
            Toggle(curve.Evaluate(w), curve.UnitTangent(w, true));
            cut = w;
        }
        Travelled_ = end;
        previous = point;
        previousT = t;
    }
    const TDoublePoint t1 = curve.EndTangent();
    for (;;) {
        EmitSubCurve(curve, cut, 1);
        if (Boundary_ > Travelled_ + Tolerance_ || !(Boundary_ <= Travelled_ + Tolerance_))
            break;
        Toggle(q, t1);
        cut = 1;
    }
    Current_ = q;
}

void TDashEngineImpl::ReplayFirstDash() {
    // The forwarder writes to Out_, so recording must have stopped, or the replay would feed the
    // buffer it reads from.
    TDashOutputForwarder forwarder(*this);
    Buffer_.Replay(forwarder);
}

void TDashEngineImpl::CloseContour() {
    if (Bypass_) {
        Next_.CloseContour();
        return;
    }
    // The closing line may itself end the recording or toggle the pen, so it has to come before
    // the cases below.
    if (!DashSame(Current_, Start_))
        LineTo(Start_);
    // Still recording means that no edge was met, and the whole subpath is replayed as one closed
    // contour. Otherwise a dash still open here runs on into the first one: {4, 2} on a perimeter
    // of 14 joins 12 to 14 with 0 to 4. With the pen up, the first dash is sent on its own.
    if (Recording_) {
        Out_->CloseContour();
        StopRecording();
        Out_->MoveTo(BufferStart_.x, BufferStart_.y);
        Pen_ = true;
        ReplayFirstDash();
    } else if (Pen_) {
        if (HasContent_) {
            ReplayFirstDash();
        } else {
            Out_->EndContour();
            Pen_ = false;
        }
    } else if (HasContent_) {
        Out_->MoveTo(BufferStart_.x, BufferStart_.y);
        Pen_ = true;
        ReplayFirstDash();
    }
    Buffer_.Clear();
    HasContent_ = false;
}

// An open subpath never joins its ends: the last dash is finished before the first is replayed, so
// the first dash reaches the output last.
void TDashEngineImpl::EndOpenContour() {
    if (Bypass_) {
        Next_.EndContour();
        return;
    }
    if (Recording_) {
        Out_->EndContour();
        StopRecording();
        Out_->MoveTo(BufferStart_.x, BufferStart_.y);
        Pen_ = true;
        ReplayFirstDash();
    } else {
        if (Pen_) {
            Out_->EndContour();
            Pen_ = false;
        }
        if (HasContent_) {
            Out_->MoveTo(BufferStart_.x, BufferStart_.y);
            Pen_ = true;
            ReplayFirstDash();
        }
    }
    Buffer_.Clear();
    HasContent_ = false;
}

// Sends nothing while the pen is down, so replayed pieces continue the dash already open. Ending
// or closing lifts the pen, and calls other than MoveTo are then dropped.
void TDashEngineImpl::TDashOutputForwarder::MoveTo(const TDoublePoint& p) {
    if (!State_.Pen_) {
        State_.Out_->MoveTo(p.x, p.y);
        State_.Pen_ = true;
    }
}

void TDashEngineImpl::TDashOutputForwarder::LineTo(const TDoublePoint& p) {
    if (State_.Pen_)
        State_.Out_->LineTo(p.x, p.y);
}

void TDashEngineImpl::TDashOutputForwarder::SetTangent(const TDoublePoint& v) {
    if (State_.Pen_)
        State_.Out_->SetTangent(v.x, v.y);
}

void TDashEngineImpl::TDashOutputForwarder::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                                    const TDoublePoint& end) {
    if (State_.Pen_)
        State_.Out_->CurveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void TDashEngineImpl::TDashOutputForwarder::CloseContour() {
    if (State_.Pen_) {
        State_.Out_->CloseContour();
        State_.Pen_ = false;
    }
}

void TDashEngineImpl::TDashOutputForwarder::EndContour() {
    if (State_.Pen_) {
        State_.Out_->EndContour();
        State_.Pen_ = false;
    }
}

} // namespace Offset
