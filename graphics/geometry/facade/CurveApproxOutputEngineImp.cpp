/*
 * Turns tagged edges into pieces and holds one piece back, because where a piece ends depends on
 * where its successor starts. An edge that takes the next step of the pending cubic extends that
 * piece directly; others go through ProcessEdge, which unfolds splits and lists, and then Accept,
 * which extends the pending piece or emits it. For closed contours the first piece is also kept
 * until CloseContour, where it may merge with the last. Pieces point to source points they don't
 * own, so those must stay valid until the contour is finished.
 */
#include "graphics/geometry/facade/CurveApproxOutputEngineImp.h"

#include "graphics/geometry/ADTBezierSegment.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace CurveApprox {

using ADT::TDoublePoint;

namespace {

bool OutputSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}

// Copies the bits unchanged, so tag -1 becomes id 4294967295.
uint32_t OutputTagId(int32_t tag) {
    uint32_t id = 0;
    std::memcpy(&id, &tag, sizeof id);
    return id;
}

// Null for other kinds and for a step without an item, so callers need to test just the pointer.
const TCurveStep* OutputStep(const TTagReference& r) {
    return r.Kind == TagCurveStep ? static_cast<const TCurveStep*>(r.Item) : nullptr;
}

// The source cubic of a step as a segment tagged with the given tolerance.
ADT::TBezierSegment OutputCubic(const TCurveHeader& header, double tolerance) {
    ADT::TBezierSegment cubic;
    cubic.Degree = 3;
    cubic.Tolerance = tolerance;
    // Reads four points, so callers test header.Points first.
    for (int32_t i = 0; i < 4; ++i)
        cubic.ControlPoints[i] = header.Points[i];
    return cubic;
}

// These switches are shared by all engines, including ones already built.
bool sStepsExtendedInPlace = true;
bool sTaggedLinesInPlace = true;
bool sRunStepsFromNeighbours = true;

} // namespace

void TOutputEngineImp::SetStepsExtendedInPlace(bool on) {
    sStepsExtendedInPlace = on;
}

void TOutputEngineImp::SetTaggedLinesInPlace(bool on) {
    sTaggedLinesInPlace = on;
}

void TOutputEngineImp::SetRunStepsFromNeighbours(bool on) {
    sRunStepsFromNeighbours = on;
}

bool TOutputEngineImp::TaggedLinesInPlace() {
    return sTaggedLinesInPlace;
}

TOutputEngineImp::TOutputEngineImp(ADT::TContourEngine& downstream,
                                   std::shared_ptr<TCurveStore> store)
    : ADT::TDoublePointVectorContourEngine(1.0), Store_(std::move(store)), Downstream_(downstream) {
}

// Divides by the store's scale, which must not be zero, and negates y when flipped: with scale 100
// and flip, grid (250, 400) becomes (2.5, -4).
TDoublePoint TOutputEngineImp::UserPoint(const TDoublePoint& grid) const {
    const double s = Store_->Scale();
    return TDoublePoint{grid.x / s, (Store_->Flip() ? -grid.y : grid.y) / s};
}

// The resolved tag serves one edge: LineTo, the tagged calls and MoveTo reset it.
void TOutputEngineImp::SetSegmentTag(int32_t tag, bool flag) {
    Current_ = Store_->ResolveTag(OutputTagId(tag), flag ? 1 : 0);
}

void TOutputEngineImp::SetTangent(const TDoublePoint&) {}

// Starts afresh: a pending piece that was not ended or closed is dropped without being drawn.
void TOutputEngineImp::MoveTo(const TDoublePoint& point) {
    MovePoint_ = UserPoint(point);
    Current_ = TTagReference();
    Started_ = false;
    HasPending_ = false;
    HasKeptEnd_ = false;
}

void TOutputEngineImp::LineTo(const TDoublePoint& point) {
    const TDoublePoint end = UserPoint(point);
    // The short way is tried first; when it returns false it has changed nothing, so ProcessEdge
    // starts from the same state.
    if (!sStepsExtendedInPlace || !ExtendWithStep(Current_, end))
        ProcessEdge(Current_, nullptr, 0, nullptr, 1, &end, true, 0);
    Current_ = TTagReference();
}

void TOutputEngineImp::TaggedLineToGrid(int32_t tag, bool flag, const TDoublePoint& grid) {
    const TTagReference t = Store_->ResolveTag(OutputTagId(tag), flag ? 1 : 0);
    if (sStepsExtendedInPlace && IsNextStep(t)) {
        // As ExtendWithStep, the end kept on the grid: only the last of a run is ever read.
        ExtendPendingTo(t);
        KeptEnd_ = grid;
        HasKeptEnd_ = true;
    } else {
        const TDoublePoint end = UserPoint(grid);
        ProcessEdge(t, nullptr, 0, nullptr, 1, &end, true, 0);
    }
    // A tag set earlier through SetSegmentTag is dropped too, as LineTo would have used it up.
    Current_ = TTagReference();
}

void TOutputEngineImp::TaggedRowToGrid(const ADT::TTaggedIntPoint* row, size_t count,
                                       const ADT::TVectorContourEngine& grid) {
    const auto resolve = [this](const ADT::TTaggedIntPoint& edge) {
        return Store_->ResolveTag(OutputTagId(edge.Tag), edge.Flag ? 1 : 0);
    };
    // No edges: nothing happens, the tag set before stays for the next edge.
    if (count == 0)
        return;
    TTagReference t = resolve(row[0]);
    size_t i = 0;
    // At the top of each pass t is the resolved tag of row[i]. With step 3 pending and a row of
    // steps 4, 5, 6 and then a line, the run stops at k = 3, the pending piece ends at step 6 with
    // the point of row[2], and t already holds the line for the next pass.
    while (i < count) {
        if (sStepsExtendedInPlace && IsNextStep(t)) {
            // The run's steps each follow the one before; the pending piece takes the last, with
            // its grid end kept, as the run's single calls would leave it.
            TTagReference last = t;
            uint32_t lastId = OutputTagId(row[i].Tag);
            size_t k = i + 1;
            for (; k < count; ++k) {
                if (sRunStepsFromNeighbours && TakeNeighbourSteps(row, count, k, last, lastId, t))
                    break;
                // The neighbour walk may have moved k to the end of the row, so this test must
                // come before row[k] is read.
                if (k == count)
                    break;
                t = resolve(row[k]);
                // Leaves t as the tag of row[k], which the outer loop goes on with.
                if (!FollowsStep(last, t))
                    break;
                last = t;
                lastId = OutputTagId(row[k].Tag);
            }
            ExtendPendingTo(last);
            KeptEnd_ = grid.ToDouble(row[k - 1].Point);
            HasKeptEnd_ = true;
            i = k;
        } else {
            const TDoublePoint end = UserPoint(grid.ToDouble(row[i].Point));
            ProcessEdge(t, nullptr, 0, nullptr, 1, &end, true, 0);
            if (++i < count)
                t = resolve(row[i]);
        }
    }
    Current_ = TTagReference();
}

// Moves last, lastId and k over the edges whose tags lead to adjacent step slots. Returns true
// when the next slot does not continue the cubic; t is then the reference for row[k]. On false the
// caller must resolve row[k] itself, if there is one. Example: last is step 7 with id 40, forward,
// and the tags are 41, 42, 60. With enough room, two edges are taken, last becomes step 9 with id
// 42, and 60 is left to the caller.
bool TOutputEngineImp::TakeNeighbourSteps(const ADT::TTaggedIntPoint* row, size_t count, size_t& k,
                                          TTagReference& last, uint32_t& lastId,
                                          TTagReference& t) const {
    const bool forward = last.Direction != 0;
    // Bounds the walk by the store's count for this id and direction and by the edges left in the
    // row, so that neither array is overrun.
    const size_t room = std::min<size_t>(Store_->NeighbourSteps(lastId, forward), count - k);
    const auto* a = static_cast<const TCurveStep*>(last.Item);
    const TCurveHeader* header = a->Header;
    // Tags that go on from the last's id in its direction, with its direction, name the slots
    // next to the last's: the references resolve gives, each the next step when it is one of
    // the same cubic with the next step number (FollowsStep).
    const int32_t d = forward ? 1 : -1;
    uint32_t id = lastId, step = a->Step;
    const TCurveStep* b = a;
    size_t n = 0;
    bool stopped = false;
    for (; n < room; ++n) {
        const ADT::TTaggedIntPoint& edge = row[k + n];
        // For a backward run uint32_t(d) is 4294967295, and adding it wraps around to subtract
        // one.
        if (edge.Flag != forward || OutputTagId(edge.Tag) != id + uint32_t(d))
            break;
        b += d;
        // Debug builds check each neighbour against the store's resolution of its tag.
        assert(Store_->LookupStep(OutputTagId(edge.Tag)) == b);
        step += uint32_t(d);
        // The tag matches but the slot belongs to another cubic or is not the next step. b already
        // points at this edge's slot, so it can be handed back without a lookup.
        if (b->Header != header || b->Step != step) {
            stopped = true;
            break;
        }
        id += uint32_t(d);
    }
    if (n > 0) {
        // Kind and direction stay as they are, since each edge taken shares them.
        last.Item = a + d * int64_t(n);
        lastId = id;
        k += n;
    }
    if (stopped) {
        t.Kind = TagCurveStep;
        t.Direction = last.Direction;
        t.Item = b;
    }
    return stopped;
}

// While a kept end exists, Pending_.ExplicitEnd is out of date, so this must run before the
// pending piece is emitted or replaced.
void TOutputEngineImp::SettleKeptEnd() {
    if (!HasKeptEnd_)
        return;
    Pending_.ExplicitEnd = UserPoint(KeptEnd_);
    HasKeptEnd_ = false;
}

bool TOutputEngineImp::IsNextStep(const TTagReference& t) const {
    // HasPending_ is tested first because Pending_ keeps its old references after a contour ends.
    return HasPending_ && FollowsStep(Pending_.EndReference, t);
}

// Tells whether t continues the same cubic in the same direction: forward, step 4 follows step 3;
// backward, step 3 follows step 4.
bool TOutputEngineImp::FollowsStep(const TTagReference& before, const TTagReference& t) {
    if (t.Kind != TagCurveStep || !t.Item)
        return false;
    const TCurveStep* a = OutputStep(before);
    const auto* b = static_cast<const TCurveStep*>(t.Item);
    return a && a->Header == b->Header && before.Direction == t.Direction &&
           (t.Direction ? b->Step == a->Step + 1 : b->Step + 1 == a->Step);
}

// Grows the pending piece at its end and leaves its start alone. The caller must also supply the
// new end, either in ExplicitEnd or as the kept grid end.
void TOutputEngineImp::ExtendPendingTo(const TTagReference& t) {
    Pending_.EndReference = t;
    Pending_.EndPoint = nullptr;
    Pending_.EndParameter = 1;
    Pending_.HasExplicitEnd = true;
}

bool TOutputEngineImp::ExtendWithStep(const TTagReference& t, const TDoublePoint& end) {
    // Most edges of a boundary are steps of a cubic following the step before: ProcessEdge
    // makes such an edge the piece of t from parameter 0 to 1 with no points of its own and the
    // explicit end, and Accept extends the pending piece with it (see CanExtend).
    if (!IsNextStep(t))
        return false;
    ExtendPendingTo(t);
    Pending_.ExplicitEnd = end;
    // Otherwise SettleKeptEnd would later overwrite this end with an older one.
    HasKeptEnd_ = false;
    return true;
}

// Recurses until t is neither split nor list, then passes one piece to Accept. The start and end
// points are cuts found on the way down, with parameters measured along the direction of travel;
// explicitEnd is the edge's own end, and exact tells whether the source's shape may be used.
void TOutputEngineImp::ProcessEdge(const TTagReference& t, const TDoublePoint* startPoint,
                                   double startParameter, const TDoublePoint* endPoint,
                                   double endParameter, const TDoublePoint* explicitEnd, bool exact,
                                   int32_t depth) {
    // Splits and lists the engines make nest a few levels; a deeper chain is cut off as a line.
    const bool tooDeep = depth > 64;
    if (t.Kind == TagSplit && t.Item && !tooDeep) {
        const auto* split = static_cast<const TSplit*>(t.Item);
        const TDoublePoint* s = split->Start;
        const TDoublePoint* e = split->End;
        double sp = split->StartParameter, ep = split->EndParameter;
        // Travelled backward, the ends swap and the parameters are mirrored: a split from 0.2 to
        // 0.7 is entered at 0.3 and left at 0.8.
        if (!t.Direction) {
            std::swap(s, e);
            std::swap(sp, ep);
            sp = 1 - sp;
            ep = 1 - ep;
        }
        // A point handed down by an outer split takes precedence; this split fills just the ends
        // that are still open.
        if (!startPoint && s) {
            startPoint = s;
            startParameter = sp;
        }
        if (!endPoint && e) {
            endPoint = e;
            endParameter = ep;
        }
        const TTagReference base =
            split->Base ? split->Base->Copy(t.Direction != 0) : TTagReference();
        ProcessEdge(base, startPoint, startParameter, endPoint, endParameter, explicitEnd,
                    exact && split->Flag != 0, depth + 1);
        return;
    }
    if (t.Kind == TagList && t.Item && !tooDeep) {
        const auto* list = static_cast<const TTagList*>(t.Item);
        // A list without references counts as empty, and the edge then yields no piece.
        const uint32_t n = list->References ? list->Count : 0;
        for (uint32_t k = 0; k < n; ++k) {
            // Travelled backward, the members are also visited in reverse: 2, 1, 0 for three of
            // them.
            const TTagReference& r = list->References[t.Direction ? k : n - 1 - k];
            const bool first = k == 0, last = k + 1 == n;
            // Inner members are uncut and so stay exact even when the list as a whole is not. The
            // first and last lose exactness only if a cut point falls on their outer end.
            bool flag = true;
            if (n == 1)
                flag = exact;
            else if (first)
                flag = exact || !startPoint;
            else if (last)
                flag = exact || !endPoint;
            ProcessEdge(r.Copy(t.Direction != 0), first ? startPoint : nullptr,
                        first ? startParameter : 0, last ? endPoint : nullptr,
                        last ? endParameter : 1, last ? explicitEnd : nullptr, flag, depth + 1);
        }
        return;
    }
    if (t.Kind == TagReserved)
        return;
    OutputPiece piece;
    piece.StartPoint = startPoint;
    piece.StartParameter = startParameter;
    piece.EndPoint = endPoint;
    piece.EndParameter = endParameter;
    if (explicitEnd) {
        piece.HasExplicitEnd = true;
        // Copied, because the callers pass the address of a local variable that is gone by the
        // time the piece is drawn.
        piece.ExplicitEnd = *explicitEnd;
    }
    if (exact && !tooDeep) {
        // A new piece starts and ends on the same reference; extending it later moves the end one
        // alone.
        piece.StartReference = t;
        piece.EndReference = t;
    } else {
        // Drawn as a straight line between the exact ends.
        if (!piece.StartPoint)
            piece.StartPoint = Store_->SourceEnd(t, 0);
        if (!piece.EndPoint)
            piece.EndPoint = Store_->SourceEnd(t, 1);
        // The piece carries no source reference here, so the cut parameters have nothing to refer
        // to.
        piece.StartParameter = 0;
        piece.EndParameter = 1;
    }
    Accept(piece);
}

bool TOutputEngineImp::CanExtend(const OutputPiece& pending, const OutputPiece& next) const {
    // Merging overwrites the pending end, so an untagged piece with an explicit end must stay
    // separate or its corner would be lost.
    if (pending.EndReference.Kind == TagUntagged && next.StartReference.Kind == TagUntagged)
        return !pending.HasExplicitEnd;
    const TCurveStep* a = OutputStep(pending.EndReference);
    const TCurveStep* b = OutputStep(next.StartReference);
    // A start point on the next piece marks a cut, and the join there has to be kept.
    if (next.StartPoint || !a || !b || a->Header != b->Header ||
        pending.EndReference.Direction != next.StartReference.Direction)
        return false;
    return pending.EndReference.Direction ? b->Step == a->Step + 1 : b->Step + 1 == a->Step;
}

void TOutputEngineImp::Extend(OutputPiece& pending, const OutputPiece& next) {
    pending.EndReference = next.EndReference;
    pending.EndPoint = next.EndPoint;
    pending.EndParameter = next.EndParameter;
    pending.HasExplicitEnd = next.HasExplicitEnd;
    pending.ExplicitEnd = next.ExplicitEnd;
}

// Emits the previous piece now that its successor is known. For closed pieces A, B, C: B's arrival
// moves downstream to the end of A and saves A, C's arrival draws B, and CloseContour draws C and
// then A.
void TOutputEngineImp::Accept(const OutputPiece& piece) {
    SettleKeptEnd();
    if (HasPending_) {
        if (CanExtend(Pending_, piece)) {
            Extend(Pending_, piece);
            return;
        }
        if (!Started_) {
            // Closed contours start at the end of their first piece, which is drawn last.
            const TEmitted end = Emit(Pending_, &piece);
            Downstream_.SetContourFlag(false);
            const TDoublePoint at = end.Empty() ? MovePoint_ : end.Back();
            Downstream_.MoveTo(at.x, at.y);
            First_ = Pending_;
            // A copy is enough: later extensions of this piece change its end, while the join with
            // the first piece needs its start.
            FirstSuccessor_ = piece;
            Started_ = true;
        } else {
            Draw(Emit(Pending_, &piece));
        }
    } else if (GetContourFlag()) {
        // An open contour starts at once. An empty lead piece that ends at the move point lets
        // Emit choose the start: the source start of the first piece if known, else the move
        // point.
        OutputPiece lead;
        lead.HasExplicitEnd = true;
        lead.ExplicitEnd = MovePoint_;
        const TEmitted start = Emit(lead, &piece);
        const TDoublePoint at = start.Empty() ? MovePoint_ : start.Back();
        Downstream_.SetContourFlag(true);
        Downstream_.MoveTo(at.x, at.y);
        Started_ = true;
    }
    Pending_ = piece;
    HasPending_ = true;
}

// Finds the exact point where a piece begins: its cut point, its line's start or its step's start
// on the cubic. Returns false when the source gives none, for example for an untagged edge, and
// the piece before then keeps its own end.
bool TOutputEngineImp::SuccessorStart(const OutputPiece& successor, TDoublePoint& start) const {
    if (successor.StartPoint) {
        start = *successor.StartPoint;
        return true;
    }
    const TTagReference& r = successor.StartReference;
    if (r.Kind == TagLine) {
        const TDoublePoint* p = Store_->SourceEnd(r, 0);
        if (p)
            start = *p;
        return p != nullptr;
    }
    const TCurveStep* step = OutputStep(r);
    if (!step || !step->Header || !step->Header->Points || step->Header->Steps == 0)
        return false;
    const TCurveHeader& h = *step->Header;
    // A double, so that the divisions below keep their fractions.
    const double n = h.Steps;
    if (r.Direction) {
        // Steps count from 1, and step k covers (k - 1) / n to k / n. With n = 4, step 3 starts at
        // 0.5 forward and at 0.75 backward. At the cubic's own ends the stored control points are
        // taken, free of rounding.
        start = step->Step <= 1
                    ? h.Points[0]
                    : OutputCubic(h, Store_->SubCurveTolerance()).Evaluate((step->Step - 1) / n);
    } else {
        start = step->Step >= h.Steps
                    ? h.Points[3]
                    : OutputCubic(h, Store_->SubCurveTolerance()).Evaluate(step->Step / n);
    }
    return true;
}

// Returns no point, one point for a line, or three for a cubic: two control points and the end.
// The start is left out, since downstream already stands at the end of the piece before.
TOutputEngineImp::TEmitted TOutputEngineImp::Emit(const OutputPiece& piece,
                                                  const OutputPiece* successor) const {
    TEmitted result;
    const TTagReference& end = piece.EndReference;
    if (end.Kind == TagLine) {
        if (const TDoublePoint* p = Store_->SourceEnd(end, 1))
            result.PushBack(*p);
    } else if (const TCurveStep* last = OutputStep(end)) {
        const TCurveStep* first = OutputStep(piece.StartReference);
        const TCurveHeader* h = last->Header;
        if (first && h && h->Points && first->Header == h && h->Steps > 0) {
            const double n = h->Steps;
            const ADT::TBezierSegment cubic = OutputCubic(*h, Store_->SubCurveTolerance());
            // A cut at parameter 0 on the start, or 1 on the end, removes nothing, so the piece
            // still counts as whole there.
            const bool wholeStart = !(piece.StartPoint && piece.StartParameter != 0);
            const bool wholeEnd = !(piece.EndPoint && piece.EndParameter != 1);
            const double x = piece.StartParameter, b = piece.EndParameter;
            if (end.Direction) {
                // A run over all steps gives back the source's control points unchanged instead of
                // a computed sub-curve.
                if (first->Step == 1 && last->Step == h->Steps && wholeStart && wholeEnd) {
                    result.Assign(h->Points[1], h->Points[2], h->Points[3]);
                } else {
                    const double s0 = (first->Step - 1) / n, e0 = first->Step / n;
                    const double s1 = (last->Step - 1) / n, e1 = last->Step / n;
                    // The cut parameter lies within its step and is mapped to the whole cubic.
                    // With n = 4, steps 2 to 3 and a start cut at 0.5, u is 0.375 and v is 0.75.
                    const double u = piece.StartPoint ? s0 * (1 - x) + e0 * x : s0;
                    const double v = piece.EndPoint ? s1 * (1 - b) + e1 * b : e1;
                    const ADT::TBezierSegment sub = cubic.SubSegment(u, v);
                    result.Assign(sub.ControlPoints[1], sub.ControlPoints[2], sub.ControlPoints[3]);
                }
            } else {
                if (first->Step == h->Steps && last->Step == 1 && wholeStart && wholeEnd) {
                    result.Assign(h->Points[2], h->Points[1], h->Points[0]);
                } else {
                    const double s0 = (first->Step - 1) / n, e0 = first->Step / n;
                    const double s1 = (last->Step - 1) / n, e1 = last->Step / n;
                    // Backward, a step runs from its upper bound down. With n = 4, first step 3
                    // and a start cut at 0.25, u is 0.6875. SubSegment gets the smaller parameter
                    // first, and its points are then output in reverse.
                    const double u = piece.StartPoint ? e0 * (1 - x) + s0 * x : e0;
                    const double v = piece.EndPoint ? e1 * (1 - b) + s1 * b : s1;
                    const ADT::TBezierSegment sub = cubic.SubSegment(v, u);
                    result.Assign(sub.ControlPoints[2], sub.ControlPoints[1], sub.ControlPoints[0]);
                }
            }
        }
    }
    // The resolved point replaces the computed end, so the curve ends exactly on the cut.
    if (piece.EndPoint) {
        if (result.Empty())
            result.PushBack(*piece.EndPoint);
        else
            result.Back() = *piece.EndPoint;
    }
    TDoublePoint next;
    if (!successor || !SuccessorStart(*successor, next)) {
        // The edge's explicit end is a last resort, used when neither the source nor a cut nor the
        // successor gives a point.
        if (result.Empty() && piece.HasExplicitEnd)
            result.PushBack(piece.ExplicitEnd);
        return result;
    }
    // Two known ends that differ meet halfway: ends at (1, 2) and (3, 2) join at (2, 2). This
    // closes the gap between neighbouring sources.
    if (result.Empty())
        result.PushBack(next);
    else if (!OutputSame(result.Back(), next))
        result.Back() =
            TDoublePoint{(result.Back().x + next.x) / 2, (result.Back().y + next.y) / 2};
    return result;
}

// An empty result draws nothing, and the downstream position stays where it was.
void TOutputEngineImp::Draw(const TEmitted& points) {
    if (points.Size() == 3)
        Downstream_.CurveTo(points[0], points[1], points[2]);
    else if (points.Size() == 1)
        Downstream_.LineTo(points[0]);
}

void TOutputEngineImp::EndContour() {
    SettleKeptEnd();
    if (!HasPending_)
        return;
    // Nothing has gone downstream yet, so the contour is opened here, at the move point.
    if (!Started_) {
        Downstream_.SetContourFlag(GetContourFlag());
        Downstream_.MoveTo(MovePoint_.x, MovePoint_.y);
    }
    // Without a successor the piece keeps its own end.
    Draw(Emit(Pending_, nullptr));
    Downstream_.EndContour();
    HasPending_ = false;
    Started_ = false;
}

void TOutputEngineImp::CloseContour() {
    SettleKeptEnd();
    if (!HasPending_)
        return;
    // A contour may begin in the middle of a cubic. If the first piece holds steps 3 to 4 of 4 and
    // the last holds steps 1 to 2, the merged piece covers 1 to 4 and comes out as the source
    // cubic.
    if (Started_ && CanExtend(Pending_, First_)) {
        OutputPiece merged = Pending_;
        Extend(merged, First_);
        Draw(Emit(merged, &FirstSuccessor_));
    } else if (Started_) {
        // The first piece is drawn last and ends at the point the contour was opened with.
        Draw(Emit(Pending_, &First_));
        Draw(Emit(First_, &FirstSuccessor_));
    } else {
        // A contour of one piece: it follows itself.
        const TEmitted points = Emit(Pending_, &Pending_);
        const TDoublePoint at = points.Empty() ? MovePoint_ : points.Back();
        Downstream_.SetContourFlag(false);
        Downstream_.MoveTo(at.x, at.y);
        Draw(points);
    }
    Downstream_.CloseContour();
    // Clearing this makes a further close or end do nothing until new edges arrive.
    HasPending_ = false;
    Started_ = false;
}

} // namespace CurveApprox
