#include "graphics/planarmap/GMMapBuilder.h"

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMHotPixel.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMProgress.h"
#include "graphics/planarmap/GMSegment2Grid.h"
#include "graphics/planarmap/GMSnapEventQueueInline.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <type_traits>

namespace GeoMapper {

namespace {
constexpr int32_t kMergeLevel = 3;
bool sQuietExitsKept = true;
bool sQuietTopExitsInIntegers = true;
bool sQuietExitsTestedOnce = true;
bool sQuietExitsTakenNow = true;
bool sQuietPassesChecked = true;
bool sQuietExitPointsDeferred = true;
bool sQuietClosesRescheduledOnce = true;
bool sQuietExitsFromTheStep = true;
bool sQuietClosesRefusedByTheRow = true;
bool sPixelClosesWithoutTests = true;
bool sSideTestsScreened = true;
bool sQuietStepsFromTheOpening = true;
bool sSideCrossingsFromTheSteps = true;
bool sKeyRunPointsKept = true;
bool sRunPointsMarkedWhenFound = true;
bool sLeftwardCellsUnset = true;
bool sLoneKeyClosesDirect = true;
bool sQuietPixelsRecycled = true;

#ifndef NDEBUG
// Whether the record holds what THotPixel(p, kCellUnset) makes, its leftward cell aside.
bool GMSecondSweepIsFreshPixel(const THotPixel& pixel, const TGridPoint& p) {
    const auto freshSide = [&pixel](const TSegment2& s, bool left, int32_t x) {
        return s.SideKind == 1 && s.IsLeftSide == left && s.X == x && s.Y == pixel.Point.y &&
               s.RunEnd == 0 && !s.Edge && s.Index == 0 && s.RunIndex == TSegment2::kNoRunIndex &&
               !s.PendingCrossing && !s.Node && !s.Piece && s.Pixel == &pixel && !s.QuietPixel &&
               s.QuietSides == TSegment2::kSidesAround && !s.LeavesThroughTop;
    };
    const auto freshEdgeSide = [](const TEdgeSide& s) {
        return !s.Cell && !s.Next && !s.Prev && s.SideFlags == 0 && s.SideValue == 0;
    };
    const TEdge& ph = pixel.Placeholder;
    return pixel.Point.x == p.x && pixel.Point.y == p.y && freshSide(pixel.LeftSide, true, p.x) &&
           freshSide(pixel.RightSide, false, p.x + 1) && !pixel.KeepsPiece &&
           !pixel.LeftwardCellDeferred && !pixel.RightCellDeferred && !ph.Holder &&
           !ph.PrevInList && !ph.NextInList && !ph.BoxEntry && freshEdgeSide(ph.Sides[0]) &&
           freshEdgeSide(ph.Sides[1]) && !ph.Chain && ph.First == 1 && ph.Last == 0 &&
           ph.StartValueIndex == TEdge::kNoStartValue && ph.EndValueIndex == TEdge::kNoEndValue &&
           ph.StartValue == 0 && ph.EndValue == 0 && ph.Windings.Size() == 0 &&
           ph.Windings.IsInline() && ph.EdgeFlags == 0 && !ph.ExactStart && !ph.ExactEnd &&
           ph.HasStartVertex == 0 && ph.HasEndVertex == 0 && ph.StartVertex.x == 0 &&
           ph.StartVertex.y == 0 && ph.EndVertex.x == 0 && ph.EndVertex.y == 0;
}
#endif

// TSegment2::TestGridPixelCrossing for a key running from p0 to p1, between run points of its
// edge inside its run (so with no exact end), and the right side of a pixel: the same steps and
// the same `crossing`, kind kExitRight and key where it returns true.
[[gnu::always_inline]] inline bool GMSecondSweepStepCrossesRight(const TGridPoint& p0,
                                                                 const TGridPoint& p1,
                                                                 const TSegment2& right,
                                                                 int32_t& key, int64_t* crossing) {
    const int32_t xs = right.X;
    const int32_t yp = right.Y;
    const int64_t x0 = p0.x;
    const int64_t y0 = p0.y;
    const int64_t x1 = p1.x;
    const int64_t y1 = p1.y;
    if (!(x0 < xs && x1 >= xs))
        return false;
    const int64_t dx = x1 - x0;
    const int64_t diff = (y1 - y0) * (xs - x0) - dx * (yp - y0);
    if (diff < 0 || diff >= dx || (diff == 0 && y1 != y0))
        return false;
    crossing[0] = int64_t(xs) * dx;
    crossing[1] = int64_t(yp) * dx + diff;
    crossing[2] = dx;
    crossing[3] = y0 - y1;
    key = 2 * yp + (diff != 0 ? 1 : 0);
    return true;
}

// TSegment2::TestPixelCrossing's first steps for a segment between grid points and the right side
// of a pixel at the grid point (x, y), the segment coming from the left: true where they find no
// crossing (the segment passes through the top or the corner above the side).
bool GMSecondSweepMissesRightSide(const TSegment2& key, const TSegment2& right) {
    TGridPoint p0;
    TGridPoint p1;
    if (key.IsSide() || !right.IsSide() || !key.GridForm(p0, p1))
        return false;
    int32_t eventKey = 0;
    int64_t crossing[4];
    return !GMSecondSweepStepCrossesRight(p0, p1, right, eventKey, crossing);
}

} // namespace

void TMapBuilder::SetQuietExitsKept(bool on) {
    sQuietExitsKept = on;
}

void TMapBuilder::SetQuietTopExitsInIntegers(bool on) {
    sQuietTopExitsInIntegers = on;
}

void TMapBuilder::SetQuietExitsTestedOnce(bool on) {
    sQuietExitsTestedOnce = on;
}

void TMapBuilder::SetQuietExitsTakenNow(bool on) {
    sQuietExitsTakenNow = on;
}

void TMapBuilder::SetQuietExitPointsDeferred(bool on) {
    sQuietExitPointsDeferred = on;
}

void TMapBuilder::SetQuietClosesRescheduledOnce(bool on) {
    sQuietClosesRescheduledOnce = on;
}

void TMapBuilder::SetQuietExitsFromTheStep(bool on) {
    sQuietExitsFromTheStep = on;
}

void TMapBuilder::SetQuietClosesRefusedByTheRow(bool on) {
    sQuietClosesRefusedByTheRow = on;
}

void TMapBuilder::SetPixelClosesWithoutTests(bool on) {
    sPixelClosesWithoutTests = on;
}

void TMapBuilder::SetSideTestsScreened(bool on) {
    sSideTestsScreened = on;
}

void TMapBuilder::SetSideCrossingsFromTheSteps(bool on) {
    sSideCrossingsFromTheSteps = on;
}

void TMapBuilder::SetQuietStepsFromTheOpening(bool on) {
    sQuietStepsFromTheOpening = on;
}

void TMapBuilder::SetKeyRunPointsKept(bool on) {
    sKeyRunPointsKept = on;
}

void TMapBuilder::SetRunPointsMarkedWhenFound(bool on) {
    sRunPointsMarkedWhenFound = on;
}

void TMapBuilder::SetLoneKeyClosesDirect(bool on) {
    sLoneKeyClosesDirect = on;
}

void TMapBuilder::SetQuietPassesChecked(bool on) {
    sQuietPassesChecked = on;
}

void TMapBuilder::SetLeftwardCellsUnset(bool on) {
    sLeftwardCellsUnset = on;
}

void TMapBuilder::SetQuietPixelsRecycled(bool on) {
    sQuietPixelsRecycled = on;
}

[[gnu::always_inline]] inline THotPixel* TMapBuilder::NewHotPixel(const TGridPoint& p) {
    void* storage = HotPixelPool.New();
    if (!storage)
        throw std::bad_alloc();
    const bool fresh = FreshPixels_ > 0;
    if (fresh)
        --FreshPixels_;
    if (fresh && sLeftwardCellsUnset) {
        // Given back as a fresh record (ReleaseQuietPixel): the pool's link has overwritten its
        // point alone.
        ++RecycledPixels;
        THotPixel* pixel = static_cast<THotPixel*>(storage);
        pixel->Point = p;
        pixel->LeftSide.X = p.x;
        pixel->LeftSide.Y = p.y;
        pixel->RightSide.X = p.x + 1;
        pixel->RightSide.Y = p.y;
        assert(GMSecondSweepIsFreshPixel(*pixel, p));
#ifndef NDEBUG
        std::memset(static_cast<void*>(&pixel->LeftwardCell), 0xA5, sizeof(pixel->LeftwardCell));
#endif
        return pixel;
    }
    if (!sLeftwardCellsUnset)
        return new (storage) THotPixel(p);
    THotPixel* pixel = new (storage) THotPixel(p, THotPixel::kCellUnset);
#ifndef NDEBUG
    // A read before the pass makes the cell finds a kind no cell has and pointers to nowhere.
    std::memset(static_cast<void*>(&pixel->LeftwardCell), 0xA5, sizeof(pixel->LeftwardCell));
#endif
    return pixel;
}

void TMapBuilder::ReleaseHotPixel(THotPixel* pixel) {
    pixel->~THotPixel();
    HotPixelPool.Delete(pixel);
    FreshPixels_ = 0;
}

[[gnu::always_inline]] inline void TMapBuilder::ReleaseQuietPixel(THotPixel* pixel) {
    // A quiet pixel's sides stay out of the list and are only read; of its placeholder the
    // pieces' steps set only the sides, which a closing leaves on no ring. Where nothing else is
    // set (a record with its cell made in full is made so again), the record is a fresh one but
    // for its point and its placeholder's side values, and its destructor would do nothing.
    TEdge& ph = pixel->Placeholder;
    if (!sQuietPixelsRecycled || !sLeftwardCellsUnset || pixel->KeepsPiece ||
        pixel->LeftwardCellDeferred || pixel->RightCellDeferred || ph.EdgeFlags != 0) {
        ReleaseHotPixel(pixel);
        return;
    }
    // Both sides at once: zero is every field's fresh value.
    static_assert(std::is_trivially_copyable_v<TEdgeSide>);
    std::memset(static_cast<void*>(ph.Sides), 0, sizeof(ph.Sides));
    assert(GMSecondSweepIsFreshPixel(*pixel, pixel->Point));
    HotPixelPool.Delete(pixel);
    ++FreshPixels_;
}

TSegment2* TMapBuilder::NewSnapKey(TEdge* edge, int32_t index) {
    void* storage = SnapKeyPool.New();
    if (!storage)
        throw std::bad_alloc();
    return new (storage) TSegment2(TSegment2::Segment(edge, index));
}

void TMapBuilder::ReleaseSnapKey(TSegment2* key) {
    // A key leaving the sweep must not leave an event behind that names it.
    CancelPending(key);
    key->~TSegment2();
    SnapKeyPool.Delete(key);
}

void TMapBuilder::CancelPending(TSegment2* key) {
    if (key && key->PendingCrossing) {
        SnapQueue->Cancel(key->PendingCrossing);
        key->PendingCrossing = nullptr;
    }
}

void TMapBuilder::CancelPending(TNode2* node) {
    if (node && node != Nil2_)
        CancelPending(node->Key_);
}

TMapBuilder::TNode2* TMapBuilder::LeftNode(TNode2* n) const {
    if (!n || n == Nil2_ || n->Prev == Nil2_)
        return nullptr;
    return n->Prev;
}

TMapBuilder::TNode2* TMapBuilder::RightNode(TNode2* n) const {
    if (!n || n == Nil2_ || n->Next == Nil2_)
        return nullptr;
    return n->Next;
}

[[gnu::always_inline]] inline TMapBuilder::TNode2* TMapBuilder::LeftOfListed(TNode2* n) const {
    assert(n && n != Nil2_);
    return n->Prev == Nil2_ ? nullptr : n->Prev;
}

[[gnu::always_inline]] inline TMapBuilder::TNode2* TMapBuilder::RightOfListed(TNode2* n) const {
    assert(n && n != Nil2_);
    return n->Next == Nil2_ ? nullptr : n->Next;
}

[[gnu::always_inline]] inline void TMapBuilder::ScheduleSideCrossing(TNode2* a, bool testPair) {
    if (TNode2* b = RightNode(a))
        ScheduleSideCrossingBeside(a, b, testPair);
}

[[gnu::always_inline]] inline void TMapBuilder::ScheduleSideCrossingBeside(TNode2* a, TNode2* b,
                                                                           bool testPair) {
    assert(b && b == RightNode(a));
    TSegment2* key = a->Key_;
    // A key inside a pixel whose sides stay out of the list has that pixel's right side as its
    // right neighbour.
    if (key->QuietPixel && key->QuietSides == TSegment2::kSidesAround) {
        // While the key is inside, its one pending crossing is that exit: a cancelled one is
        // tested again.
        if (!sQuietExitsKept || (!key->PendingCrossing && !key->LeavesThroughTop)) {
            ScheduleQuietExit(key);
        } else {
            ++QuietExitsKept;
            if (key->LeavesThroughTop)
                ++QuietTopExitsKept;
        }
        return;
    }
    // One pending crossing per key: a new neighbour replaces the old test.
    if (key->PendingCrossing)
        CancelPending(key);
    // Only a segment and a pixel side cross (TSegment2::TestPixelCrossing): two segments or two
    // sides side by side, the most common neighbours, are passed by here.
    if (key->IsSide() == b->Key_->IsSide())
        return;
    if (!testPair) {
        ++CloseTestsLeftOut;
#ifndef NDEBUG
        TExactPoint* point = nullptr;
        TExactPoint* direction = nullptr;
        int32_t kind = 0;
        int32_t eventKey = 0;
        int64_t grid[3] = {0, 0, 0};
        const bool crosses = key->TestPixelCrossing(*b->Key_, SnapQueue->ExactPool(), point,
                                                    direction, kind, eventKey, grid);
        assert(!crosses);
        (void)crosses;
#endif
        return;
    }
    ScheduleSegmentSideCrossing(key, b->Key_);
}

[[gnu::noinline]] void TMapBuilder::ScheduleSegmentSideCrossing(TSegment2* key,
                                                                const TSegment2* right) {
    // Apart from the checks above, which most calls end at and which stay small enough to be
    // taken inline at every caller.
    assert(key->IsSide() != right->IsSide());
    if (sSideTestsScreened) {
        const bool movingLeft = key->IsSide();
        const TSegment2& side = movingLeft ? *key : *right;
        TGridPoint p0;
        TGridPoint p1;
        if (GMSegment2GridForm(movingLeft ? *right : *key, p0, p1)) {
            int64_t dx = 0;
            int64_t diff = 0;
            if (!GMSegment2GridSteps(movingLeft, side.X, side.Y, p0, p1, dx, diff)) {
                ++SideTestsScreened;
                return;
            }
            if (sSideCrossingsFromTheSteps) {
                ScheduleCrossingFromSteps(key, right, p0, p1, dx, diff);
                return;
            }
        }
    }
    TExactPoint* point = nullptr;
    TExactPoint* direction = nullptr;
    int32_t kind = 0;
    int32_t eventKey = 0;
    int64_t grid[3] = {0, 0, 0};
    if (key->TestPixelCrossing(*right, SnapQueue->ExactPool(), point, direction, kind, eventKey,
                               grid)) {
        key->PendingCrossing = SnapQueue->PushCrossing(kind, point, direction, eventKey, key, grid);
        ++SideCrossingsQueued;
    }
}

void TMapBuilder::ScheduleCrossingFromSteps(TSegment2* key, const TSegment2* right,
                                            const TGridPoint& p0, const TGridPoint& p1, int64_t dx,
                                            int64_t diff) {
    int32_t kind = 0;
    int32_t eventKey = 0;
    int64_t crossing[4] = {0, 0, 0, 0};
    const int32_t found =
        key->FinishGridPixelCrossing(*right, p0, p1, dx, diff, kind, eventKey, crossing);
#ifndef NDEBUG
    {
        int32_t generalKind = 0;
        int32_t generalKey = 0;
        int64_t general[4] = {0, 0, 0, 0};
        const int32_t generalFound =
            key->TestGridPixelCrossing(*right, generalKind, generalKey, general);
        assert(generalFound == found);
        assert(found == 0 || (generalKind == kind && generalKey == eventKey &&
                              std::equal(general, general + 4, crossing)));
    }
#endif
    if (found <= 0)
        return;
    TExactPoint* point = nullptr;
    TExactPoint* direction = nullptr;
    TSegment2::MakePixelCrossingPoints(SnapQueue->ExactPool(), key->IsSide(), crossing, point,
                                       direction);
    // What TestPixelCrossing gives its caller from the same crossing.
    const int64_t grid[3] = {crossing[0], crossing[1], int32_t(crossing[2])};
    key->PendingCrossing = SnapQueue->PushCrossing(kind, point, direction, eventKey, key, grid);
    ++SideCrossingsQueued;
}

void TMapBuilder::ScheduleQuietExit(TSegment2* key) {
    CancelPending(key);
    if (TSnapEvent* exit = TestQuietExit(key))
        key->PendingCrossing = SnapQueue->QueueCrossing(exit, key);
}

TSnapEvent* TMapBuilder::TestQuietExit(TSegment2* key) {
    // The key is a segment and the right side a side: TestPixelCrossing takes the key as the
    // segment coming from the left, and for a segment between grid points its first steps are
    // GMSecondSweepMissesRightSide's, returning no crossing wherever that finds none. The test
    // below then adds nothing but a second look at the grid points of every key that crosses.
    if (!sQuietExitsTestedOnce && sQuietTopExitsInIntegers &&
        GMSecondSweepMissesRightSide(*key, key->QuietPixel->RightSide)) {
        key->LeavesThroughTop = true;
        return nullptr;
    }
    TExactPoint* point = nullptr;
    TExactPoint* direction = nullptr;
    int32_t kind = 0;
    int32_t eventKey = 0;
    int64_t grid[3] = {0, 0, 0};
    key->LeavesThroughTop = !key->TestPixelCrossing(
        key->QuietPixel->RightSide, SnapQueue->ExactPool(), point, direction, kind, eventKey, grid);
    if (key->LeavesThroughTop)
        return nullptr;
    TSnapEvent* exit = SnapQueue->NewCrossing(kind, point, direction, eventKey, grid);
    exit->Quiet = true;
    return exit;
}

TSnapEvent* TMapBuilder::TestQuietExitInIntegers(TSegment2* key, int64_t* crossing) {
    if (!sQuietExitsTestedOnce)
        return TestQuietExit(key);
    int32_t kind = 0;
    int32_t eventKey = 0;
    const int32_t found =
        key->TestGridPixelCrossing(key->QuietPixel->RightSide, kind, eventKey, crossing);
    if (found < 0)
        return TestQuietExit(key);
    key->LeavesThroughTop = found == 0;
    if (key->LeavesThroughTop)
        return nullptr;
    const int64_t grid[3] = {crossing[0], crossing[1], int32_t(crossing[2])};
    TSnapEvent* exit = SnapQueue->NewCrossing(kind, nullptr, nullptr, eventKey, grid);
    exit->Quiet = true;
    return exit;
}

[[gnu::always_inline]] inline TSnapEvent*
TMapBuilder::TestQuietExitFromStep(TSegment2* key, const TGridPoint* step, int64_t* crossing) {
    int32_t eventKey = 0;
    key->LeavesThroughTop = !GMSecondSweepStepCrossesRight(
        step[0], step[1], key->QuietPixel->RightSide, eventKey, crossing);
    if (key->LeavesThroughTop)
        return nullptr;
    const int64_t grid[3] = {crossing[0], crossing[1], int32_t(crossing[2])};
    TSnapEvent* exit =
        SnapQueue->NewCrossing(TSegment2::kExitRight, nullptr, nullptr, eventKey, grid);
    exit->Quiet = true;
    return exit;
}

void TMapBuilder::SetGridPosition(const TGridPoint& p, int32_t kind, int32_t side) {
    Position2.OnGrid = true;
    Position2.X = p.x;
    Position2.Y = p.y;
    Position2.Point = nullptr;
    Position2.Crossing = nullptr;
    Position2.Kind = kind;
    Position2.Side = side;
}

[[gnu::always_inline]] inline void TMapBuilder::RecordPosition(int32_t side) {
    const TSnapEvent& e = *SnapQueue->Current();
    if (e.Kind == TSnapEvent::kPixelOpen) {
        SetGridPosition(e.Point, TSweepPosition::kVertex, side);
        return;
    }
    const TExactPoint* exact = nullptr;
    if (e.Vertex >= 0)
        exact = e.Edge->ExactPointAt(e.Vertex);
    else
        exact = e.Exact;
    if (exact) {
        Position2.OnGrid = false;
        Position2.Point = exact;
        Position2.Kind = e.Kind;
        Position2.Side = side;
        Position2.Crossing = e.Vertex < 0 ? e.Direction : nullptr;
        return;
    }
    const TGridPoint* p = e.Edge ? e.Edge->RunPoint(e.Vertex) : nullptr;
    assert(p);
    SetGridPosition(p ? *p : TGridPoint{Position2.X, Position2.Y}, e.Kind, side);
}

void TMapBuilder::SetUpSecondSweep() {
    Result.reset();
    Result = std::make_unique<TGraph>(*ChainData, OuterFill, TGraph::TKind::Result);
    const TGridPoint corner{TGraph::kFrame, TGraph::kFrame};
    SetGridPosition(corner, TSweepPosition::kVertex, 1);
    Active2List = std::make_unique<TActive2List>(&Position2, Result.get());
    Nil2_ = Active2List->GetNil();
    FreshPixels_ = 0;

    auto frameIndex = [](const TEdge& edge, int32_t index) {
        return index >= 0 ? index : edge.FirstIndex();
    };
    LeftFrameKey2 =
        NewSnapKey(&Graph1->LeftFrame, frameIndex(Graph1->LeftFrame, Graph1->LeftFrameSegment));
    RightFrameKey2 =
        NewSnapKey(&Graph1->RightFrame, frameIndex(Graph1->RightFrame, Graph1->RightFrameSegment));
    Active2List->Add(LeftFrameKey2);
    Active2List->Add(RightFrameKey2);
    LeftFrameKey2->Piece = &Result->LeftFrame;
    RightFrameKey2->Piece = &Result->RightFrame;

    int32_t m = 0;
    if (Graph1)
        for (TEdge* e = Graph1->Edges->FirstEdge; e; e = e->NextInList)
            ++m;
    SnapQueue = std::make_unique<TSnapEventQueue>();
    SnapQueue->Setup(m, Active2List.get());
    HasLastOpen_ = false;
    if (Graph1)
        for (TEdge* e = Graph1->Edges->FirstEdge; e; e = e->NextInList)
            SnapQueue->SeedEdge(e);
    if (Options.Progress)
        Options.Progress->StartSecondPhase(m);
    if (Options.Listener)
        Options.Listener->BeginSweep();
    NewKeys_.reserve(16);
}

void TMapBuilder::ReleaseSecondSweep() {
    if (SnapQueue)
        SnapQueue->Clear();
    SnapQueue.reset();
    Active2List.reset();
    Nil2_ = nullptr;
    Graph1.reset();
    for (TSegment2** key : {&LeftFrameKey2, &RightFrameKey2}) {
        if (!*key)
            continue;
        (*key)->Piece = nullptr;
        (*key)->PendingCrossing = nullptr;
        (*key)->~TSegment2();
        SnapKeyPool.Delete(*key);
        *key = nullptr;
    }
}

void TMapBuilder::RunSecondPhase() {
    SetUpSecondSweep();
    SecondSweep();
    ReleaseSecondSweep();
}

void TMapBuilder::SecondSweep() {
    while (SnapQueue->Pop()) {
        const TSnapEvent& e = *SnapQueue->Current();
        switch (e.Kind) {
        case TSnapEvent::kExitRight:
        case TSnapEvent::kExitLeft:
        case TSnapEvent::kEnterLeft:
        case TSnapEvent::kEnterRight:
            if (e.Quiet)
                HandleQuietExit();
            else
                HandleSideCrossing(e);
            break;
        case TSnapEvent::kPixelClose:
            if (e.Quiet)
                HandleQuietClose();
            else
                HandlePixelClose();
            break;
        case TSnapEvent::kPixelOpen:
        case TSnapEvent::kVertex:
            HandleVertex(e);
            break;
        default:
            break;
        }
    }
    Result->CloseFrame();
    // Coincident pieces whose windings cancel were kept while rings were open.
    SimplifyEdges(*Result, false);
}

void TMapBuilder::HandleSideCrossing(const TSnapEvent& e) {
    const TSnapKeyList& a = SnapQueue->ListA();
    if (a.size() < 2 || !a[0] || !a[1])
        return;
    RecordPosition(-1);
    const bool segmentFirst = e.Kind == TSnapEvent::kExitRight || e.Kind == TSnapEvent::kEnterLeft;
    TSegment2* s = segmentFirst ? a[0] : a[1];
    TSegment2* p = segmentFirst ? a[1] : a[0];
    TNode2* leftNode = a[0]->Node;
    TNode2* rightNode = a[1]->Node;
    TNode2* o = LeftOfListed(leftNode);
    CancelPending(a[1]);
    CancelPending(o);
    THotPixel& pixel = *p->Pixel;
    const bool exit = e.Kind == TSnapEvent::kExitRight || e.Kind == TSnapEvent::kExitLeft;
    if (exit) {
        Active2List->StartPiece(s, pixel);
        if (e.Kind == TSnapEvent::kExitRight)
            Active2List->AttachStartRight(s, pixel);
        else
            Active2List->AttachStartLeft(s, pixel);
    }
    // The segment and the side pass each other: the nodes keep their places, the keys swap.
    leftNode->Key_ = a[1];
    leftNode->Value_ = a[1];
    rightNode->Key_ = a[0];
    rightNode->Value_ = a[0];
    a[1]->Node = leftNode;
    a[0]->Node = rightNode;
    RecordPosition(1);
    if (!exit) {
        if (e.Kind == TSnapEvent::kEnterLeft)
            Active2List->EnterFromLeft(s, pixel, kMergeLevel);
        else
            Active2List->EnterFromRight(s, pixel, kMergeLevel);
    }
    ScheduleSideCrossing(o);
    ScheduleSideCrossing(rightNode);
}

void TMapBuilder::HandlePixelClose() {
    const TSnapKeyList& a = SnapQueue->ListA();
    if (a.empty() || !a[0] || !a[0]->Pixel)
        return;
    THotPixel* pixel = a[0]->Pixel;
    SetGridPosition(TGridPoint{pixel->Point.x, pixel->Point.y + 1}, TSweepPosition::kPixelClose,
                    -1);
    // ClosePixel's steps for one key between the sides are StartPiece, AttachStartLeft and
    // FinishPixel, which CloseAloneThroughTop takes where the fan has no other form than that of
    // the key's cut piece ending at the pixel. It reads only the pixel and the key's edge, as
    // those steps do; an opened pixel keeps no piece uncut and defers no cell.
    TNode2* inside = pixel->LeftSide.Node ? pixel->LeftSide.Node->Next : nullptr;
    if (sLoneKeyClosesDirect && inside && inside != Nil2_ && inside != pixel->RightSide.Node &&
        inside->Next == pixel->RightSide.Node && !inside->Key_->IsSide()) {
        assert(!pixel->KeepsPiece && !pixel->LeftwardCellDeferred && !pixel->RightCellDeferred);
        if (Active2List->CloseAloneThroughTop(inside->Key_, *pixel))
            ++PlainTopCloses;
    } else {
        Active2List->ClosePixel(*pixel);
    }
    // At the closing of a pixel of the band from row y to y + 1, the band's last event, every key
    // in the list reaches row y + 1 (those ending there are taken at the row's events, later),
    // where the list holds them in their order (segments cross only at vertices, sides not at
    // all), and every pixel in the list is one of the band's. A segment and a side next to each
    // other there would cross in the band (below y + 1) only where the segment, coming from the
    // left, ran past the side's column, and so stood right of it at y + 1. The test of a new
    // neighbour pair finds no crossing, and is left out: what ScheduleSideCrossing does is cancel
    // the key's pending crossing. A key inside a quiet pixel tests its own exit, whose answer it
    // keeps, as ever.
    for (TSegment2* side : {&pixel->LeftSide, &pixel->RightSide}) {
        TNode2* f = LeftNode(side->Node);
        CancelPending(side);
        Active2List->Drop(side);
        ScheduleSideCrossing(f, !sPixelClosesWithoutTests);
    }
    ReleaseHotPixel(pixel);
}

namespace {

// (x(Y) - x0) * (q.y - p.y) for the segment p-q (p.y < q.y) at height Y: its sign is that of the
// segment's x at Y minus x0.
int64_t GMSecondSweepOffsetAt(const TGridPoint& p, const TGridPoint& q, int64_t x0, int64_t y) {
    return (int64_t(p.x) - x0) * (int64_t(q.y) - p.y) + (int64_t(q.x) - p.x) * (y - p.y);
}

// The chain points from the start of the key's segment on, when the key is a segment between
// run points of its edge and the edge runs on for `ahead` more run points from that start;
// nullptr otherwise.
[[gnu::always_inline]] inline const TGridPoint*
GMSecondSweepRunPointsThroughEdge(const TSegment2* key, int32_t ahead) {
    if (!key || key->IsSide() || !key->Edge)
        return nullptr;
    const TEdge& e = *key->Edge;
    const int32_t j = key->Index;
    if (!e.Chain || e.NoRun() || j < 1 || j + ahead > e.RunLength())
        return nullptr;
    const int32_t index = e.First + j - 1;
    if (index < 0 || index + ahead >= e.Chain->Count)
        return nullptr;
    return &e.Chain->Points[index];
}

// The same, for one run point ahead straight from the chain where a quiet pixel's pass has marked
// the key's segment as one between run points and the key has not moved on since
// (TMapBuilder::SetKeyRunPointsKept). A segment found through its edge to run between run points
// in the chain, one or two ahead (two ahead hold one ahead), is marked so here, for the next look
// at it while the key stays on it (TMapBuilder::SetRunPointsMarkedWhenFound).
[[gnu::always_inline]] inline const TGridPoint* GMSecondSweepRunPoints(TSegment2* key,
                                                                       int32_t ahead) {
    if (ahead == 1 && key && key->RunIndex == key->Index) {
        const TEdge& e = *key->Edge;
        const TGridPoint* points = &e.Chain->Points[e.First + key->Index - 1];
        assert(points == GMSecondSweepRunPointsThroughEdge(key, 1));
        return points;
    }
    const TGridPoint* points = GMSecondSweepRunPointsThroughEdge(key, ahead);
    if (points && sRunPointsMarkedWhenFound && sKeyRunPointsKept)
        key->RunIndex = key->Index;
    return points;
}

// The key's segment runs between two run points of its edge (so it has no exact end) across
// rows y to y + 1; p and q are those points.
[[gnu::always_inline]] inline bool GMSecondSweepAcrossBand(TSegment2* key, int32_t y, TGridPoint& p,
                                                           TGridPoint& q) {
    const TGridPoint* points = GMSecondSweepRunPoints(key, 1);
    if (!points)
        return false;
    p = points[0];
    q = points[1];
    return p.y <= y && q.y >= y + 1;
}

// The key's segment runs from a run point below row y to the inner run point q on row y, and
// its edge goes on from q to the run point r at or above row y + 1.
[[gnu::always_inline]] inline bool GMSecondSweepTurnsOnRow(TSegment2* key, int32_t y, TGridPoint& q,
                                                           TGridPoint& r) {
    const TGridPoint* points = GMSecondSweepRunPoints(key, 2);
    if (!points)
        return false;
    const TGridPoint& p = points[0];
    q = points[1];
    r = points[2];
    return p.y < y && q.y == y && int64_t(r.y) >= int64_t(y) + 1;
}

// Both ends of the band, at rows y and y + 1, lie on the given side of x0 (side < 0: left).
bool GMSecondSweepKeepsSide(const TGridPoint& p, const TGridPoint& q, int32_t y, int64_t x0,
                            int side) {
    // A row higher, the offset (scaled by the segment's rise) grows by the segment's run q.x - p.x.
    const int64_t atRow = GMSecondSweepOffsetAt(p, q, x0, y);
    const int64_t atNextRow = atRow + (int64_t(q.x) - p.x);
    return side < 0 ? atRow < 0 && atNextRow < 0 : atRow > 0 && atNextRow > 0;
}

// The chain points of the opening's vertex and the run point after it, where the vertex is a
// grid point inside the edge of the one key taken, the next vertex of its segment, at the pixel's
// grid point and with the run point after it on a higher row; nullptr otherwise.
[[gnu::always_inline]] inline const TGridPoint* GMSecondSweepStepUp(const TSnapEvent& e,
                                                                    const TSnapKeyList& a) {
    if (a.size() != 1 || !a[0] || a[0]->IsSide() || !a[0]->Edge)
        return nullptr;
    const TSegment2* k = a[0];
    const TEdge& edge = *k->Edge;
    const int32_t b = k->Index + 1;
    if (e.Vertex != b || !edge.Chain || edge.NoRun() || b < 1 || b + 1 > edge.RunLength())
        return nullptr;
    const int32_t at = edge.First + b - 1;
    if (at < 0 || at + 1 >= edge.Chain->Count)
        return nullptr;
    const TGridPoint& v = edge.Chain->Points[at];
    const TGridPoint& next = edge.Chain->Points[at + 1];
    if (v.x != e.Point.x || v.y != e.Point.y || next.y <= v.y)
        return nullptr;
    return &v;
}

} // namespace

// Taken inline into HandleVertex, its one caller: the call's saving and restoring of registers
// cost more than the test's own steps on the many openings that are quiet.
[[gnu::always_inline]] inline bool TMapBuilder::IsQuietOpening(const TSnapEvent& e, bool sameRow,
                                                               TQuietOpening& found) const {
    // A pixel whose sides can stay out of the active list: the vertex (x, y) is a grid point
    // inside one edge, reached from an earlier row or along its own row from the left (from a
    // pixel opened earlier in the row, still open: closing first, it joins only the start of the
    // kept piece), no other event shares the pixel, and over the row band [y, y+1] nothing but
    // the vertex's own edge can come between the key's two neighbours, which keep out of the
    // pixel:
    // - the right neighbour B is a segment between two run points across the whole band (no
    //   vertex of it in the band) keeping right of x + 1, and the next pixel of the row opens
    //   right of B, so that no vertex of the band lies between the key and B (a vertex right of
    //   x + 1 opens its pixel later in the row, one inside the pixel would share it, one left of
    //   x has opened an earlier one); or B ends on the row at q, an inner run point of its
    //   edge right of x + 1, and the edge goes on from q to a run point at or above y + 1,
    //   keeping right of x + 1 over the band, no pixel of the row opens left of q, and where
    //   that segment leans right the key's own keeps left of q.x (see the turning neighbour
    //   below);
    // - on the left, either the edge goes on rightward or straight up (through the top or the
    //   right side) and the left neighbour A is such a segment keeping left of x and either
    //   right of every pixel opened earlier in the row or with all those pixels ending left of
    //   x (see the pixel A enters below), or the edge leaves leftward through the left side and
    //   itself keeps right of those pixels.
    // Keys cannot pass each other in the band but at a vertex, and sides of pixels opened in the
    // row lie left of A (or of the leaving edge) or right of B: no segment other than the key's
    // meets the pixel in the band, and no side would have had a crossing but the key's own exit
    // through the right side, which is scheduled against the pixel's right side as before. See
    // PassQuietVertex for what is kept.
    // A pixel A enters: where A runs into a pixel P opened earlier in the row, P's right side
    // comes to stand next to the key, in the general steps next to the pixel's left side. What
    // leaves P rightward stays left of A (keys pass each other only at vertices), and P's right
    // side lies left of x over the whole band, where the key (going right or straight up from x)
    // never is: the side and the key get no crossing, as the two sides get no test.
    // A turning neighbour: over the band, B's part (the point q) and the segment q-r after it
    // form one path that nothing crosses (q is an inner point of B's edge: no other edge meets
    // it, and edges cross only at vertices). Every vertex of the band opens a pixel of row y;
    // those left of x opened earlier, ours is alone in its pixel, and the next opening of the row
    // is at or right of q, so every later vertex lies at or right of q.x. On row y the path is
    // the point q, so the grid vertices of those lie right of it; the others lie above the row,
    // where the grid has no points: each is a crossing of two segments (no segment between grid
    // points runs level between rows) and has a segment going down from it, which cannot cross the
    // path. Left of the
    // path, that segment would come to row y between the key and B, where nothing is, or end at
    // a vertex of the band between them, or cross the key there, which keeps left of q.x (by
    // the path where q-r leans left, by the test where it leans right): a vertex in the key's
    // pixel or in a pixel opening before q, both ruled out. So between the key and the path
    // only q's pixel opens, right of x + 1 and right of the key, and its keys stay right of the
    // path or are q-r itself; nothing but the key's edge meets the pixel, as with a B across
    // the band.
    if (OpenEveryPixel || SnapQueue->TakenTogether() != 1 || !SnapQueue->ListB().empty())
        return false;
    const TSnapKeyList& a = SnapQueue->ListA();
    // An opening marked StepsUp was scheduled by its one key, a segment between run points whose
    // index the opening's vertex follows (only taking that vertex moves the index on), from the
    // chain points of the vertex and the run point after it, which lies on a higher row; taken
    // alone, its key is all ListA holds.
    const TGridPoint* step = nullptr;
    if (e.StepsUp && a.size() == 1) {
        const TEdge& edge = *a[0]->Edge;
        step = &edge.Chain->Points[edge.First + a[0]->Index];
        assert(step == GMSecondSweepStepUp(e, a));
    } else {
        step = GMSecondSweepStepUp(e, a);
        if (!step)
            return false;
    }
    const TSegment2* k = a[0];
    const TGridPoint& v = step[0];
    const TGridPoint& next = step[1];
    found.Step = step;
    const int64_t x = v.x;
    const int32_t y = v.y;
    const int64_t dx = int64_t(next.x) - x;
    const int64_t dy = int64_t(next.y) - y;
    const bool leftward = dx < 0;
    found.Leftward = leftward;
    TNode2* node = k->Node;
    TNode2* right = RightOfListed(node);
    if (!right)
        return false;
    found.Right = right;
    TGridPoint p, q;
    bool turning = false;
    if (!GMSecondSweepAcrossBand(right->Key_, y, p, q)) {
        if (!GMSecondSweepTurnsOnRow(right->Key_, y, p, q) || int64_t(p.x) <= x + 1)
            return false;
        if (q.x > p.x && !GMSecondSweepKeepsSide(v, next, y, p.x, -1))
            return false;
        turning = true;
        found.Turning = true;
    }
    if (!GMSecondSweepKeepsSide(p, q, y, x + 1, 1))
        return false;
    // The next pixel to open, from the openings and the seeds still waiting.
    const TSnapEventHeap* seeds = SnapQueue->SeedHeap();
    const TSnapHeapEntry* seed = seeds ? seeds->Top() : nullptr;
    // Whether the pixel `top` opens, on the row, lies left of the right neighbour.
    const auto opensBeforeRight = [&](const TSnapEvent& top) {
        return turning ? top.Point.x < p.x : !GMSecondSweepKeepsSide(p, q, y, top.Point.x, -1);
    };
    const TSnapHeapEntry* nextOpening = SnapQueue->NextOpening();
    found.RowOpens = nextOpening && nextOpening->Event->Point.y == y;
    if (found.RowOpens && opensBeforeRight(*nextOpening->Event))
        return false;
    if (seed && seed->Event->Point.y == y && opensBeforeRight(*seed->Event))
        return false;
    // Every pixel opened earlier in the row ends at or left of this (the vertex is the pixel's
    // grid point, so its row is the opening's).
    const bool earlier = sameRow;
    assert(y == e.Point.y && earlier == (HasLastOpen_ && LastOpenRow_ == y));
    const int64_t bound = earlier ? int64_t(LastOpenX_) + 1 : 0;
    if (leftward)
        return !earlier || (bound - x) * dy < dx;
    // An edge leaving through the right side stays left of B: it meets no vertex of the band
    // (those lie right of B or left of x), so it cannot pass B.
    TNode2* left = LeftOfListed(node);
    TGridPoint lp, lq;
    if (!left || !GMSecondSweepAcrossBand(left->Key_, y, lp, lq) ||
        !GMSecondSweepKeepsSide(lp, lq, y, x, -1))
        return false;
    found.Left = left;
    if (!earlier || GMSecondSweepKeepsSide(lp, lq, y, bound, 1))
        return true;
    found.PastEarlier = bound < x;
    return found.PastEarlier;
}

[[gnu::always_inline]] inline void TMapBuilder::PassQuietVertex(const TSnapEvent& e,
                                                                const TQuietOpening& found) {
    const bool leftward = found.Leftward;
    // The pixel is kept for the result graph alone: its placeholder, the piece cut there and the
    // piece started there, at the moments an open pixel has them, while its sides stay out of the
    // active list. The sides would have had no crossing but the key's own exit through the right
    // side (IsQuietOpening), which is tested against the pixel's right side all the same
    // (ScheduleQuietExit); every key that would have had a side as neighbour has the vertex's key
    // instead and gets no crossing with it either; and the walk for an enclosing cell, the one
    // reader of the sides' places, is answered by the key in their stead
    // (TActive2List::EnclosingCell).
    TSegment2* k = SnapQueue->ListA().front();
    THotPixel* d = NewHotPixel(e.Point);
    ++QuietPixels;
    // The sweep position is read by the list's comparisons alone. None is made in the pixel's
    // steps, which move no node of the list, nor before the next event records its own position
    // (each handler records it before any step that compares keys; an exit taken at once compares
    // none): the two positions the general steps record here are never read. IsQuietOpening has
    // found the key's right neighbour and, for a key going on rightward or straight up, its left
    // one.
    const bool known = sQuietStepsFromTheOpening;
    if (!known)
        RecordPosition(-1);
#ifndef NDEBUG
    else
        Position2.Kind = TSweepPosition::kUnrecorded;
#endif
    TNode2* left = known && !leftward ? found.Left : LeftOfListed(k->Node);
    assert(!known ||
           (found.Right == RightNode(k->Node) && (leftward || left == LeftNode(k->Node))));
    CancelPending(k);
    // Where the key's piece reaches the pixel plainly it runs on uncut, and the graph steps of
    // the pixel are done in their effect only (TActive2List::PassAloneFromBelow,
    // PassAloneLeftward, ExitAloneRight, CloseAloneThroughTop, CloseAloneLeftward,
    // CloseAloneRight).
    // The pixel is fresh, and IsQuietOpening has found the run point after the key's segment,
    // the vertex, inside its edge's run, in the chain and at the pixel's grid point.
    bool alongRow = false;
    const bool checked = sQuietPassesChecked;
    const bool keptLeftward = leftward && Active2List->PassAloneLeftward(k, *d, alongRow, checked);
    const bool kept =
        keptLeftward || (!leftward && Active2List->PassAloneFromBelow(k, *d, alongRow, checked));
    if (kept) {
        ++QuietKeptPieces;
        if (alongRow)
            ++QuietRowKeys;
    } else {
        Active2List->EnterFromRight(k, *d, kMergeLevel);
    }
    ++k->Index;
    // The key's segment is now the step IsQuietOpening has read, between two run points in the
    // chain.
    if (sKeyRunPointsKept)
        k->RunIndex = k->Index;
    if (!known)
        SetGridPosition(d->Point, TSweepPosition::kExitLeft, 1);
    k->QuietPixel = d;
    k->QuietSides = leftward ? TSegment2::kSidesRight : TSegment2::kSidesAround;
    k->LeavesThroughTop = false;
    if (leftward && !keptLeftward) {
        // It leaves through the left side at once.
        Active2List->StartPiece(k, *d);
        Active2List->AttachStartLeft(k, *d);
    }
    // The left neighbour's right one is the key.
    if (known && left)
        ScheduleSideCrossingBeside(left, k->Node);
    else
        ScheduleSideCrossing(left);
    if (sQuietExitsTakenNow && !leftward && (known || RightNode(k->Node))) {
        // ScheduleSideCrossing(k->Node) would test the exit through the right side and queue it
        // (ScheduleQuietExit: the key's pending crossing was cancelled above, its exit is not yet
        // tested); it is made here and held back to the end of the pixel's steps, where the next
        // Pop would take it when nothing is queued on the row or in a band. Holding it back
        // changes no order: until then only openings of later rows and the closing are queued,
        // in heaps of their own, and the heap it goes to (the odd one, or the even one for an exit
        // keyed on a row) sees nothing else; nothing reads the key's pending crossing before then.
        // The key's segment is the step from the vertex IsQuietOpening has read to the run point
        // after it, both inside the edge's run, so the exit test needs nothing else.
        int64_t crossing[4] = {0, 0, 0, 0};
        TSnapEvent* exit = nullptr;
        if (sQuietExitsFromTheStep && sQuietExitPointsDeferred && sQuietExitsTestedOnce)
            exit = TestQuietExitFromStep(k, found.Step, crossing);
        else if (sQuietExitPointsDeferred)
            exit = TestQuietExitInIntegers(k, crossing);
        else
            exit = TestQuietExit(k);
        if (exit) {
            bool taken = false;
            try {
                SnapQueue->ScheduleNextQuietVertexInline(k, found.Step);
                // The exit queued in the band, TakeCloseNow would refuse the closing.
                SnapQueue->PushQuietClose(d->Point, k);
                taken = SnapQueue->TakeCrossingNow(exit, k);
                // Queued, it is ordered and placed by its point.
                if (!taken && !exit->Exact)
                    TSegment2::MakePixelCrossingPoints(SnapQueue->ExactPool(), false, crossing,
                                                       exit->Exact, exit->Direction);
            } catch (...) {
                // Not yet the current event, nor queued.
                SnapQueue->FreeEvent(exit);
                throw;
            }
            if (taken) {
                ++QuietExitsTakenNow;
                HandleQuietExit();
                return;
            }
            k->PendingCrossing = SnapQueue->QueueCrossing(exit, k);
            return;
        }
    } else if (known) {
        ScheduleSideCrossingBeside(k->Node, found.Right);
    } else {
        ScheduleSideCrossing(k->Node);
    }
    // The closing goes to a heap of its own: queued after the next vertex, it keeps its place.
    // Nothing below reads the pixel's opening, which the next opening takes over. The key's
    // segment is the step IsQuietOpening has read.
    SnapQueue->ScheduleNextQuietVertexInline(k, found.Step);
    // The opening of the row IsQuietOpening found is still queued: nothing since has taken an
    // opening, and the next vertex's opening lies in a later row. It comes before the closing,
    // and TakeCloseNow, finding it or one before it next, would refuse the closing as it stands:
    // the seeds move only where no opening is queued.
    if (sQuietClosesRefusedByTheRow && found.RowOpens) {
        ++ClosesRefusedByTheRow;
    } else if (!QueueEveryClose && SnapQueue->TakeCloseNowInline(d->Point, k)) {
        ++ClosesTakenNow;
        HandleQuietClose();
        return;
    }
    SnapQueue->PushQuietClose(d->Point, k);
}

void TMapBuilder::HandleQuietExit() {
    // The key leaves its pixel through the right side, as HandleSideCrossing has it: the new
    // piece starts there, and the sides, which the key passes, would stand left of it.
    const TSnapKeyList& a = SnapQueue->ListA();
    if (a.empty() || !a[0] || !a[0]->QuietPixel)
        return;
    TSegment2* k = a[0];
    ++QuietRightExits;
    // An exit taken at once may come without its point (SetQuietExitPointsDeferred): its steps
    // compare no keys, and the next event records its own position before any does.
    const bool placed = SnapQueue->Current()->Exact != nullptr;
    if (placed)
        RecordPosition(-1);
    else
        ++QuietExitsUnplaced;
    if (!Active2List->ExitAloneRight(k, *k->QuietPixel)) {
        Active2List->StartPiece(k, *k->QuietPixel);
        Active2List->AttachStartRight(k, *k->QuietPixel);
    }
    if (placed)
        RecordPosition(1);
    k->QuietSides = TSegment2::kSidesLeft;
    ScheduleSideCrossing(k->Node);
}

[[gnu::always_inline]] inline void TMapBuilder::HandleQuietClose() {
    const TSnapKeyList& a = SnapQueue->ListA();
    if (a.empty() || !a[0] || !a[0]->QuietPixel)
        return;
    TSegment2* k = a[0];
    THotPixel* pixel = k->QuietPixel;
    // As in the pass, no key is compared in the closing's steps (see PassQuietVertex).
    const bool known = sQuietStepsFromTheOpening;
    if (!known)
        SetGridPosition(TGridPoint{pixel->Point.x, pixel->Point.y + 1}, TSweepPosition::kPixelClose,
                        -1);
#ifndef NDEBUG
    else
        Position2.Kind = TSweepPosition::kUnrecorded;
#endif
    const uint8_t sides = k->QuietSides;
    if (pixel->LeftwardCellDeferred && !(pixel->KeepsPiece && sides == TSegment2::kSidesRight))
        Active2List->MakeLeftwardCell(k, *pixel);
    // A right exit keeps its piece to the closing (only its own closing and a failed exit cut
    // it), which folds the cell kept in the pixel in.
    assert(!pixel->RightCellDeferred || (pixel->KeepsPiece && sides == TSegment2::kSidesLeft));
    if (sides == TSegment2::kSidesAround) {
        // The key leaves through the pixel's top, as in ClosePixel.
        if (Active2List->CloseAloneThroughTop(k, *pixel))
            ++QuietTopExits;
    } else if (pixel->KeepsPiece && sides == TSegment2::kSidesRight) {
        Active2List->CloseAloneLeftward(k, *pixel);
    } else if (pixel->KeepsPiece) {
        Active2List->CloseAloneRight(k, *pixel);
    } else {
        Active2List->FinishPixel(*pixel);
    }
    k->QuietPixel = nullptr;
    k->QuietSides = TSegment2::kSidesAround;
    // The sides' removal: each reschedules its left neighbour, the key or the one left of it.
    TNode2* left = LeftOfListed(k->Node);
    if (known && sQuietClosesRescheduledOnce) {
        // The steps below, told apart by where the sides stood.
        TNode2* node = k->Node;
        if (sides == TSegment2::kSidesLeft) {
            if (left) {
                ScheduleSideCrossingBeside(left, node);
                if (left->Key_->PendingCrossing)
                    ScheduleSideCrossingBeside(left, node);
            }
        } else {
            if (sides == TSegment2::kSidesAround && left)
                ScheduleSideCrossingBeside(left, node);
            TNode2* right = RightOfListed(node);
            if (right)
                ScheduleSideCrossingBeside(node, right);
            if (right && sides == TSegment2::kSidesRight && k->PendingCrossing)
                ScheduleSideCrossingBeside(node, right);
        }
        ReleaseQuietPixel(pixel);
        return;
    }
    TNode2* first = sides == TSegment2::kSidesRight ? k->Node : left;
    TNode2* second = sides == TSegment2::kSidesLeft ? left : k->Node;
    // The right neighbour of the node left of the key is the key.
    if (known && first && first == left)
        ScheduleSideCrossingBeside(first, k->Node);
    else
        ScheduleSideCrossing(first);
    // With both sides on one side of the key the same node comes twice, nothing changed between:
    // the second test finds what the first found, and where that queued no crossing it leaves
    // everything as it is. A crossing queued is cancelled and queued again, as before.
    if (!sQuietClosesRescheduledOnce || second != first ||
        (second && second->Key_->PendingCrossing)) {
        if (known && second && second == left)
            ScheduleSideCrossingBeside(second, k->Node);
        else
            ScheduleSideCrossing(second);
    }
    ReleaseQuietPixel(pixel);
}

[[gnu::always_inline]] inline void TMapBuilder::HandleVertex(const TSnapEvent& e) {
    if (e.Kind == TSnapEvent::kPixelOpen) {
        TQuietOpening found;
        // Whether a pixel of the row has opened before: the test reads it, then the row's last
        // opening moves on.
        const bool sameRow = HasLastOpen_ && LastOpenRow_ == e.Point.y;
        const bool quiet = IsQuietOpening(e, sameRow, found);
        LastOpenX_ = sameRow ? std::max(LastOpenX_, e.Point.x) : e.Point.x;
        LastOpenRow_ = e.Point.y;
        HasLastOpen_ = true;
        if (quiet) {
            if (found.Turning)
                ++QuietTurningNeighbours;
            if (found.PastEarlier)
                ++QuietPastEarlierPixels;
            PassQuietVertex(e, found);
            return;
        }
    }
    HandleOpenVertex(e);
}

[[gnu::noinline]] void TMapBuilder::HandleOpenVertex(const TSnapEvent& e) {
    const TSnapKeyList& a = SnapQueue->ListA();
    const std::vector<TEdge*>& b = SnapQueue->ListB();
    THotPixel* d = e.Kind == TSnapEvent::kPixelOpen ? NewHotPixel(e.Point) : nullptr;
    TNode2* nil = Active2List->GetNil();

    const bool innerVertex =
        a.size() == 1 && a[0] && !a[0]->IsSide() && a[0]->Index < a[0]->Edge->LastIndex() - 1;
    if (innerVertex && !d) {
        // An inner vertex inside a pixel that is already open: the edge only turns there.
        TSegment2* k = a[0];
        RecordPosition(-1);
        TNode2* left = LeftOfListed(k->Node);
        CancelPending(left);
        CancelPending(k);
        ++k->Index;
        RecordPosition(1);
        SnapQueue->ScheduleNextVertex(k);
        ScheduleSideCrossing(left);
        ScheduleSideCrossing(k->Node);
        return;
    }

    if (innerVertex) {
        // Case I: the edge goes on through the new pixel's grid point.
        TSegment2* k = a[0];
        RecordPosition(-1);
        TNode2* g = k->Node;
        CancelPending(k);
        TNode2* n = Active2List->InsertFrom(g, &d->RightSide, &d->RightSide);
        d->RightSide.Node = n;
        for (TNode2* x = g; x != n && x != nil; x = x->Next)
            Active2List->EnterFromRight(x->Key_, *d, kMergeLevel);
        ++k->Index;
        SetGridPosition(d->Point, TSweepPosition::kExitLeft, 1);
        if (k->IsLeftward()) {
            TNode2* l = Active2List->InsertBefore(g->Next, &d->LeftSide, &d->LeftSide);
            d->LeftSide.Node = l;
            Active2List->StartPiece(k, *d);
            Active2List->AttachStartLeft(k, *d);
            ScheduleSideCrossing(LeftOfListed(g));
            ScheduleSideCrossing(g);
            if (l != n->Prev) {
                ScheduleSideCrossing(l);
                ScheduleSideCrossing(n->Prev);
            }
        } else {
            TNode2* l = Active2List->InsertBefore(g, &d->LeftSide, &d->LeftSide);
            d->LeftSide.Node = l;
            ScheduleSideCrossing(LeftOfListed(l));
            ScheduleSideCrossing(n->Prev);
        }
        ScheduleSideCrossing(n);
        SnapQueue->PushPixelClose(d->Point, &d->LeftSide);
        // Measured and left: where the key's segment runs on between run points, taking the
        // opening over for the next one (TSnapEventQueue::ScheduleNextQuietVertex) saves 0.04 %
        // of a unite pass of the compound-operation benchmark.
        SnapQueue->ScheduleNextVertex(k);
        return;
    }

    if (d && a.empty() && b.empty()) {
        // Case II: a pixel where nothing starts or ends.
        // Measured and left: placing the left side from a nearby node (the key whose vertex made
        // the opening) instead of from the root. The root search of the compound-operation
        // benchmark compares 1.75 keys on average, and a search from a node compares two at
        // least (the node and the one beyond the place); Link gives the same tree either way.
        RecordPosition(-1);
        TNode2* l = Active2List->Add(&d->LeftSide);
        TNode2* r = Active2List->InsertFrom(l, &d->RightSide, &d->RightSide);
        d->RightSide.Node = r;
        TNode2* g = LeftOfListed(l);
        ScheduleSideCrossing(g);
        if (l != r->Prev) {
            ScheduleSideCrossing(l);
            ScheduleSideCrossing(r->Prev);
        }
        ScheduleSideCrossing(r);
        Active2List->EnterAllBetween(*d, kMergeLevel);
        SnapQueue->PushPixelClose(d->Point, &d->LeftSide);
        return;
    }

    // Case III: edges end and start here.
    TNode2* g = nullptr;
    TNode2* c = nullptr;
    TNode2* rs = nullptr;
    if (a.empty()) {
        if (b.empty()) {
            assert(!d);
            return;
        }
        RecordPosition(1);
        TSegment2 probe = TSegment2::Segment(b.front(), b.front()->FirstIndex());
        g = Active2List->FindBelow(&probe);
        CancelPending(g);
        if (d) {
            rs = Active2List->InsertFrom(g, &d->RightSide, &d->RightSide);
            d->RightSide.Node = rs;
        }
        c = g ? g->Next : Active2List->First();
    } else {
        RecordPosition(-1);
        if (d) {
            rs = Active2List->InsertFrom(a.back()->Node, &d->RightSide, &d->RightSide);
            d->RightSide.Node = rs;
        }
        g = LeftNode(a.front()->Node);
        c = a.back()->Node->Next;
        RecordPosition(1);
    }
    CancelPending(g);
    if (d)
        for (TNode2* x = g ? g->Next : Active2List->First(); x != rs && x != nil; x = x->Next)
            Active2List->EnterFromRight(x->Key_, *d, kMergeLevel);

    NewKeys_.clear();
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        NewKeys_.push_back(NewSnapKey(*it, (*it)->FirstIndex()));
    if (d) {
        size_t at = 0;
        while (at < NewKeys_.size() && NewKeys_[at]->IsLeftward())
            ++at;
        NewKeys_.insert(NewKeys_.begin() + std::ptrdiff_t(at), &d->LeftSide);
        SetGridPosition(d->Point, TSweepPosition::kExitLeft, 1);
    }
    for (TSegment2* k : a)
        CancelPending(k);
    Active2List->ReplaceRange(g, c == nil ? nullptr : c, NewKeys_.data(), NewKeys_.size());
    for (TSegment2* k : a) {
        if (!k)
            continue;
        if (Options.Progress)
            Options.Progress->StepSecondPhase();
        k->Node = nullptr;
        ReleaseSnapKey(k);
    }
    for (TSegment2* k : NewKeys_)
        if (!k->IsSide())
            SnapQueue->ScheduleNextVertex(k);

    if (!d) {
        ScheduleSideCrossing(g);
        if (!NewKeys_.empty())
            ScheduleSideCrossing(c == nil ? Active2List->Last() : c->Prev);
        return;
    }
    TNode2* leftSide = d->LeftSide.Node;
    for (TNode2* x = g ? g->Next : Active2List->First(); x != leftSide && x != nil; x = x->Next) {
        Active2List->StartPiece(x->Key_, *d);
        Active2List->AttachStartLeft(x->Key_, *d);
    }
    ScheduleSideCrossing(g);
    TNode2* beforeC = c == nil ? Active2List->Last() : c->Prev;
    if (beforeC != leftSide) {
        ScheduleSideCrossing(rs->Prev);
    } else if (leftSide != rs->Prev) {
        ScheduleSideCrossing(leftSide);
        ScheduleSideCrossing(rs->Prev);
    }
    ScheduleSideCrossing(rs);
    SnapQueue->PushPixelClose(d->Point, &d->LeftSide);
}

} // namespace GeoMapper
