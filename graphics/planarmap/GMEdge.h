#pragma once

// The edge record of both map graphs and the edge reference (one segment of an edge, walked in one
// direction). An edge is a run of consecutive points of one input chain, optionally preceded by a
// start vertex and followed by an end vertex that are not chain points: exact crossings in the
// first graph, grid vertices in the result graph.
//
// Point numbering: with L the run length (0 without chain or with the no-run flag), index 0 is the
// start vertex, 1..L the run (chain point First + k - 1) and L + 1 the end vertex. Segment i joins
// points i and i + 1.

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMWindings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace GeoMapper {

class TEdge;
class TGraph;
class TGraphCell;
class TGraphEdgeList;

namespace Input {
struct TChain;
}

// One side of an edge: the cell it faces and its neighbours on that cell's ring.
struct TEdgeSide {
    TGraphCell* Cell = nullptr;
    TEdge* Next = nullptr;
    TEdge* Prev = nullptr;
    // bit 0: the side of Next that follows; bit 1: the side of Prev that precedes.
    uint8_t SideFlags = 0;
    // The width bound with which the region on this side was last re-filled; 0 when never.
    uint16_t SideValue = 0;

    int NextSide() const { return SideFlags & 1; }
    int PrevSide() const { return (SideFlags >> 1) & 1; }
    void SetNext(TEdge* e, int side) {
        Next = e;
        SideFlags = uint8_t((SideFlags & ~1) | (side & 1));
    }
    void SetPrev(TEdge* e, int side) {
        Prev = e;
        SideFlags = uint8_t((SideFlags & ~2) | ((side & 1) << 1));
    }
};

class TRecordPool;

// An exact vertex of an edge. Its record comes from the edge list's pool (the heap for an edge
// without a list), so a graph with many crossings costs no allocation per vertex, and the edges
// that meet at one crossing may share one record: the point is read-only, and setting another
// point never changes a record that another edge still uses. Reads like an owning pointer.
class TEdgeVertex {
public:
    // A pool record: the point first, so that the point's address is the record's.
    struct TRecord {
        TExactPoint Point;
        int64_t Users = 1;
    };

    TEdgeVertex() = default;
    // Most edges end at grid points: an empty vertex is passed by inline.
    ~TEdgeVertex() {
        if (Record_)
            reset();
    }
    TEdgeVertex(const TEdgeVertex&) = delete;
    TEdgeVertex& operator=(const TEdgeVertex&) = delete;

    const TExactPoint* get() const { return Record_ ? &Record_->Point : nullptr; }
    const TExactPoint& operator*() const { return Record_->Point; }
    const TExactPoint* operator->() const { return &Record_->Point; }
    explicit operator bool() const { return Record_ != nullptr; }
    // A copy of p, or none when p is null; a record used by this edge alone is reused. Most
    // edges start and end at grid points: an empty vertex set to none returns at once, inline.
    void Assign(const TExactPoint* p, TRecordPool* pool) {
        if (p || Record_)
            AssignHeld(p, pool);
    }
    // The other vertex's record when it comes from the same pool, else a copy of its point.
    void Share(const TEdgeVertex& other, TRecordPool* pool);
    void reset() {
        if (Record_)
            Release();
    }

    friend bool operator==(const TEdgeVertex& v, std::nullptr_t) { return !v.Record_; }
    friend bool operator!=(const TEdgeVertex& v, std::nullptr_t) { return v.Record_ != nullptr; }
    friend bool operator==(std::nullptr_t, const TEdgeVertex& v) { return !v.Record_; }
    friend bool operator!=(std::nullptr_t, const TEdgeVertex& v) { return v.Record_ != nullptr; }

private:
    // Assign where p or the held record is there.
    void AssignHeld(const TExactPoint* p, TRecordPool* pool);
    // Gives up the held record.
    void Release();

    TRecord* Record_ = nullptr;
    TRecordPool* Pool_ = nullptr;
};

class TEdge {
public:
    // EdgeFlags fields.
    static constexpr uint32_t kStateMask = 0xE;
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kOpen = 2;
    static constexpr uint32_t kComplete = 4;
    static constexpr uint32_t kRepresentativeMask = 0x60;
    static constexpr uint32_t kRepresentativeYes = 0x20;
    static constexpr uint32_t kRepresentativeNo = 0x40;
    static constexpr uint32_t kClassShift = 7;
    static constexpr uint32_t kClassMask = 0x180;
    static constexpr int32_t kOrdinary = 0;
    static constexpr int32_t kBridge = 2;
    static constexpr uint32_t kNoRun = 0x200;
    // An open piece kept uncut through a hot pixel it leaves leftward: on its side-1 ring the new
    // piece the pixel would have started there follows it (see TActive2List::PassAloneLeftward).
    static constexpr uint32_t kRunsOn = 0x400;
    // The same through a pixel it has left through the right side: on its side-0 ring the new
    // piece comes before it (see TActive2List::ExitAloneRight).
    static constexpr uint32_t kRunsOnRight = 0x800;
    static constexpr int16_t kNoStartValue = -1;
    static constexpr int16_t kNoEndValue = 32767;

    TGraphEdgeList* Holder = nullptr;
    TEdge* PrevInList = nullptr;
    TEdge* NextInList = nullptr;
    ADT::TBoxTree::TNode* BoxEntry = nullptr;
    TEdgeSide Sides[2];
    const Input::TChain* Chain = nullptr;
    int16_t First = 1;
    int16_t Last = 0;
    int16_t StartValueIndex = kNoStartValue;
    int16_t EndValueIndex = kNoEndValue;
    int32_t StartValue = 0;
    int32_t EndValue = 0;
    TPathWindings Windings;
    uint32_t EdgeFlags = 0;
    // First graph: exact vertices owned by the edge.
    TEdgeVertex ExactStart;
    TEdgeVertex ExactEnd;
    // Result graph: grid vertices.
    uint8_t HasStartVertex = 0;
    uint8_t HasEndVertex = 0;
    TGridPoint StartVertex;
    TGridPoint EndVertex;

    // An empty record with no holder (the frame edges, and records before CloneFrom).
    TEdge() = default;
    // Open edge starting at the given exact point (or none) at chain point `first`; put at the head
    // of the holder's list when a holder is given.
    TEdge(TGraphEdgeList* holder, const TExactPoint* start, const Input::TChain* chain,
          int32_t first, int32_t edgeClass);
    // Most records go filed in no box tree and held by no list (every hot pixel's placeholder
    // in the second sweep, one a pixel): those are passed by inline, with Leave's last steps.
    ~TEdge() {
        if (BoxEntry || Holder)
            Leave();
        PrevInList = NextInList = nullptr;
        Holder = nullptr;
    }
    TEdge(const TEdge&) = delete;
    TEdge& operator=(const TEdge&) = delete;

    // Flags.
    uint32_t State() const { return EdgeFlags & kStateMask; }
    void SetState(uint32_t s) { EdgeFlags = (EdgeFlags & ~kStateMask) | (s & kStateMask); }
    bool IsComplete() const { return State() == kComplete; }
    bool IsEmpty() const { return State() == kEmpty; }
    int32_t EdgeClass() const { return int32_t((EdgeFlags & kClassMask) >> kClassShift); }
    void SetEdgeClass(int32_t c) {
        EdgeFlags = (EdgeFlags & ~kClassMask) | ((uint32_t(c) << kClassShift) & kClassMask);
    }
    bool NoRun() const { return (EdgeFlags & kNoRun) != 0; }
    void SetNoRun(bool on) { EdgeFlags = on ? (EdgeFlags | kNoRun) : (EdgeFlags & ~kNoRun); }
    bool RunsOn() const { return (EdgeFlags & kRunsOn) != 0; }
    void SetRunsOn(bool on) { EdgeFlags = on ? (EdgeFlags | kRunsOn) : (EdgeFlags & ~kRunsOn); }
    bool RunsOnRight() const { return (EdgeFlags & kRunsOnRight) != 0; }
    void SetRunsOnRight(bool on) {
        EdgeFlags = on ? (EdgeFlags | kRunsOnRight) : (EdgeFlags & ~kRunsOnRight);
    }

    // Point numbering.
    bool HasSeparateStart() const { return ExactStart != nullptr || HasStartVertex != 0; }
    bool HasSeparateEnd() const { return ExactEnd != nullptr || HasEndVertex != 0; }
    int32_t RunLength() const;
    int32_t FirstIndex() const { return HasSeparateStart() ? 0 : 1; }
    int32_t LastIndex() const;

    // Point access; null or false where there is no such point.
    const TGridPoint* RunPoint(int32_t k) const;
    const TGridPoint* SupportPoint(int32_t k) const;
    const TGridPoint* PointBeforeRun() const;
    const TExactPoint* ExactPointAt(int32_t k) const;
    bool PointRefAt(int32_t k, TPointRef& out) const;
    bool FirstPointRef(TPointRef& out) const;
    bool LastPointRef(TPointRef& out) const;
    // The point after the first one (index first + 1); false when there is none.
    bool SecondPointRef(TPointRef& out) const;

    // False unless complete: {least x, greatest x, y of the first point, y of the last point}.
    // Exact vertices widen the box to the integers around them (saturated to 32 bits).
    bool BoundingBox(ADT::TIntBoxBounds& box) const;

    // Whether n can continue e through the vertex at e's end a (1 end, 0 start) and n's end b.
    static bool CanJoin(const TEdge* e, int a, const TEdge* n, int b);
    // The edge that follows e's side 0 takes over e's end; the caller then destroys e.
    static void JoinInto(TEdge* e);
    // The windings of every edge around the ring of side s, signed by the side passed.
    static void SumRingWindings(const TEdge* e, int s, TPathWindings& out);
    // Order by first points (sweep order), then by direction: +1 when a's direction lies
    // counter-clockwise of b's.
    static int32_t Compare(const TEdge* a, const TEdge* b);

    // End maintenance. A complete filed edge leaves the holder's box tree before its ends change
    // and is filed again afterwards; an empty edge becomes open, SetEnd makes it complete.
    void TakeOverStart(const TEdge& source);
    void TakeOverEnd(const TEdge& source);
    // Exact vertex (or none) and the chain point where the run starts / ends.
    void SetStart(const TExactPoint* vertex, const TGridPoint* chainPoint);
    void SetEnd(const TExactPoint* vertex, const TGridPoint* chainPoint);
    // SetStart / SetEnd with another edge's exact vertex, shared where both edges have one list.
    void SetStart(const TEdgeVertex& vertex, const TGridPoint* chainPoint);
    void SetEnd(const TEdgeVertex& vertex, const TGridPoint* chainPoint);
    // Result-graph forms: a grid vertex (or none).
    void SetStartVertex(const TGridPoint* vertex, const TGridPoint* chainPoint);
    void SetEndVertex(const TGridPoint* vertex, const TGridPoint* chainPoint);
    void MoveStart(const TExactPoint* vertex, const TGridPoint* chainPoint) {
        SetStart(vertex, chainPoint);
    }
    void MoveEnd(const TExactPoint* vertex, const TGridPoint* chainPoint) {
        SetEnd(vertex, chainPoint);
    }
    void ReplaceEnd(const TExactPoint* vertex, const TGridPoint* chainPoint) {
        SetEnd(vertex, chainPoint);
    }

    // Copies chain, run, extent, flags (class, no-run, state) and vertices of the source into this
    // cleared record and puts it at the head of the holder's list; windings start empty.
    void CloneFrom(TGraphEdgeList* holder, const TEdge& source);
    // A record from the holder's pool, cloned from the source.
    static TEdge* CloneForSplit(TGraphEdgeList* holder, const TEdge& source);
    // Leaves the box tree and the holder's list and frees the windings' storage.
    static void Release(TEdge* edge);

    // Splits at point i, or at the exact point x inside segment i; the new edge is the first
    // part (this edge's start to the split point) and is returned.
    TEdge* SplitAt(int32_t i, const TExactPoint* x);
    // The side after which a bridge is linked at point i (or at x inside segment i); true when
    // the edge had to be split.
    bool PrepareBridgeEnd(bool forward, int32_t i, const TExactPoint* x, TEdge*& edge, int& side);
    // The first point of the edge, or for an empty edge the point where its ring continues.
    bool FirstPoint(TPointRef& out) const;

    // Whether this edge stands for its chain (the edges joined through vertices where only two
    // edge ends meet), so that readers meet every chain once. The answer is cached in the flags
    // of every edge of the chain.
    bool IsRepresentative();

    // Box tree bookkeeping through the holder (no-ops without holder or tree).
    void Unfile();
    void File();

private:
    // The destructor's steps for a record filed in the box tree or held by its holder's list:
    // out of the tree, then out of the list.
    void Leave();
    // Where this edge's exact vertices live: its holder's pool, or null for the heap.
    TRecordPool* VertexPool() const;
    void SetRunStart(const TGridPoint* chainPoint);
    void SetRunEnd(const TGridPoint* chainPoint);
    void FinishStart(const TGridPoint* chainPoint);
    void FinishEnd(const TGridPoint* chainPoint);
};

// The point accessors of the sweeps, inline: both sweeps and every walk call them per point. The
// run's length and the last index are always taken inline: the second sweep asks for them at every
// quiet pixel and every event it takes, where the compiler left them calls.
[[gnu::always_inline]] inline int32_t TEdge::RunLength() const {
    if (!Chain || NoRun())
        return 0;
    return std::max(0, int32_t(Last) - int32_t(First) + 1);
}

[[gnu::always_inline]] inline int32_t TEdge::LastIndex() const {
    return RunLength() + (HasSeparateEnd() ? 1 : 0);
}

inline const TGridPoint* TEdge::RunPoint(int32_t k) const {
    int32_t n = RunLength();
    if (k < 1 || k > n)
        return nullptr;
    int32_t index = First + k - 1;
    if (index < 0 || index >= Chain->Count)
        return nullptr;
    return Chain->Points + index;
}

inline const TGridPoint* TEdge::SupportPoint(int32_t k) const {
    if (!Chain || NoRun())
        return nullptr;
    int32_t n = RunLength();
    int32_t index;
    if (k >= 1 && k <= n)
        index = First + k - 1;
    else if (k == 0 && HasSeparateStart())
        index = First - 1;
    else if (k == n + 1 && HasSeparateEnd())
        index = First + n;
    else
        return nullptr;
    if (index < 0 || index >= Chain->Count)
        return nullptr;
    return Chain->Points + index;
}

inline bool TEdge::PointRefAt(int32_t k, TPointRef& out) const {
    if (k == 0) {
        if (ExactStart)
            out = TPointRef(*ExactStart);
        else if (HasStartVertex)
            out = TPointRef(StartVertex);
        else
            return false;
        return true;
    }
    const int32_t n = RunLength();
    if (k == n + 1 && HasSeparateEnd()) {
        if (!IsComplete())
            return false;
        if (ExactEnd)
            out = TPointRef(*ExactEnd);
        else
            out = TPointRef(EndVertex);
        return true;
    }
    // A run point, by RunPoint's rule with the run length taken once (every walk and the snap
    // sweep's vertex scheduling ask per point).
    if (k < 1 || k > n)
        return false;
    const int32_t index = First + k - 1;
    if (index < 0 || index >= Chain->Count)
        return false;
    out = TPointRef(Chain->Points[index]);
    return true;
}

// One segment of an edge, walked from point Index to Index + 1 (Forward, along side 1) or back.
struct TEdgeRef {
    TEdge* Edge = nullptr;
    int32_t Index = 0;
    uint8_t Forward = 0;

    TEdgeRef() = default;
    TEdgeRef(TEdge* e, int32_t i, bool forward) : Edge(e), Index(i), Forward(forward ? 1 : 0) {}

    bool IsValid() const;
    bool operator==(const TEdgeRef& o) const {
        return Edge == o.Edge && Index == o.Index && Forward == o.Forward;
    }
    bool operator!=(const TEdgeRef& o) const { return !(*this == o); }

    int32_t TailSlot() const { return Forward ? Index : Index + 1; }
    int32_t HeadSlot() const { return Forward ? Index + 1 : Index; }
    TEdgeRef Reversed() const { return TEdgeRef(Edge, Index, !Forward); }

    // Exact vertex at an exact slot, else the supporting grid point.
    bool Tail(TPointRef& out) const;
    bool Head(TPointRef& out) const;
    bool Ends(TPointRef& tail, TPointRef& head) const;
    bool Next(TPointRef& tail, TPointRef& head, TEdgeRef& next) const;
    bool Prev(TPointRef& tail, TPointRef& head, TEdgeRef& prev) const;
    // The grid segment between the run or supporting points, with the exact ends where exact.
    bool Geometry(TGridSegment& segment, const TExactPoint*& exactTail,
                  const TExactPoint*& exactHead) const;
    bool ExactSegment(TExactSegment& out) const;
    TExactPoint PointAt(const TRational& t) const;
    // The segment's true end points (vertices included) in walking direction.
    bool SegmentEnds(TPointRef& start, TPointRef& end) const;
    bool SegmentContains(const TExactPoint& p) const;

    // Predicates with a 64-bit path on grid forms and an exact path otherwise.
    static int32_t CompareDirection(const TEdgeRef& a, const TEdgeRef& b);
    bool Direction(TBigInt& dx, TBigInt& dy) const;
    int32_t IntersectRay(const TGridSegment& ray, TRational& t) const;
    int32_t IntersectExactRay(const TExactSegment& ray, TRational& t) const;
    bool ContainsPoint(const TExactPoint& p) const;

private:
    bool GridForm(TGridSegment& s) const;
    bool BothEndsOnRun() const;
};

} // namespace GeoMapper
