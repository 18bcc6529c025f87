#include "graphics/planarmap/GMMapBuilder.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMFewRecords.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMHotPixel.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMProgress.h"
#include "graphics/planarmap/GMSmallRegions.h"
#include "graphics/planarmap/GMSweepEventInline.h"
#include "graphics/planarmap/GMWindings.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <new>

namespace GeoMapper {

TMapBuilder::TMapBuilder(const TMapOptions* options, std::shared_ptr<Input::TChainData> chains,
                         std::shared_ptr<Input::TObjectData> objects,
                         std::unique_ptr<TMultiFillPoolFactory> factory)
    : ChainData(std::move(chains)), ObjectData(std::move(objects)), Factory(std::move(factory)),
      SegmentPool(sizeof(TSegment), kSegmentsPerBlock),
      ActiveEntryPool(sizeof(TActiveInfo), kEntriesPerBlock),
      WindingListPool(sizeof(TWindingList), kWindingListsPerBlock),
      WindingCellPool(sizeof(TWindingCell), kWindingCellsPerBlock),
      HotPixelPool(sizeof(THotPixel), kHotPixelsPerBlock),
      SnapKeyPool(sizeof(TSegment2), kSnapKeysPerBlock) {
    if (options)
        Options = *options;
    // The input stays as it is while the map is computed.
    if (Factory)
        Factory->SetObjectsFixed(true);
}

TMapBuilder::TMapBuilder(TMap& map, std::shared_ptr<Input::TChainData> chains,
                         std::shared_ptr<Input::TObjectData> objects,
                         std::unique_ptr<TMultiFillPoolFactory> factory)
    : TMapBuilder(&map.Options, std::move(chains), std::move(objects), std::move(factory)) {
    Map = &map;
}

TMapBuilder::~TMapBuilder() {
    // The sweep's structures hold records of the pools; they go first, and a failure that left
    // the sweep early leaves them to be freed here.
    if (EventQueue)
        EventQueue->Clear();
    EventQueue.reset();
    ActiveList.reset();
    if (SnapQueue)
        SnapQueue->Clear();
    SnapQueue.reset();
    Active2List.reset();
    Nil2_ = nullptr;
    SegmentPool.ReleaseAll();
    ActiveEntryPool.ReleaseAll();
    WindingListPool.ReleaseAll();
    WindingCellPool.ReleaseAll();
    Result.reset();
    FreshPixels_ = 0;
    HotPixelPool.ReleaseAll();
    SnapKeyPool.ReleaseAll();
    Graph1.reset();
    FillPool.reset();
    Factory.reset();
    ObjectData.reset();
    ChainData.reset();
}

void TMapBuilder::Build(TMapInspector* inspector) {
    RunFirstPhase();
    FillPool = Factory->TakePool();
    Factory.reset();
    if (Graph1 && inspector) {
        TInspectionView view{Graph1.get(), FillPool.get(), Map};
        inspector->Inspect(&view);
    }
    RunSecondPhase();
    if (Options.Listener)
        Options.Listener->EndSweep();
    if (Options.Progress)
        Options.Progress->Finish();
}

TMapBuilder::TRunResult TMapBuilder::Run(TMapInspector* inspector) {
    Build(inspector);
    TRunResult result;
    result.FillPool = FillPool;
    result.VertexCount = VertexCount;
    VertexCount = 0;
    result.Graph = std::move(Result);
    return result;
}

TActiveInfo* TMapBuilder::NewEntry(TSegment* bundle) {
    auto* e = new (NewRecord(ActiveEntryPool)) TActiveInfo;
    e->Init(&WindingListPool, false);
    e->Bundle = bundle;
    e->Top = bundle ? &bundle->End() : nullptr;
    return e;
}

void TMapBuilder::SetUpFirstSweep() {
    ObjectData->PrepareForSweep();
    // The edges closed at one point, and with a distance those of every point until the regions
    // are settled: room for the usual counts, so the vectors do not grow step by step.
    Closed_.reserve(16);
    if (Options.Distance > 0)
        Finished_.reserve(64);
    TWindingList* listA = TWindingList::MakeOuter(WindingListPool, &WindingCellPool, *ObjectData);
    TWindingList* listB = TWindingList::MakeOuter(WindingListPool, &WindingCellPool, *ObjectData);
    OuterFill = Factory->ComputeFill(*listA);

    LeftFrameEntry = new (NewRecord(ActiveEntryPool)) TActiveInfo;
    LeftFrameEntry->Init(&WindingListPool, true);
    LeftFrameEntry->Windings = listA;
    LeftFrameEntry->Fill = OuterFill;
    RightFrameEntry = new (NewRecord(ActiveEntryPool)) TActiveInfo;
    RightFrameEntry->Init(&WindingListPool, true);
    RightFrameEntry->Windings = listB;
    RightFrameEntry->Fill = OuterFill;

    ActiveList.reset();
    Graph1 = std::make_unique<TGraph>(*ChainData, OuterFill, TGraph::TKind::FirstSweep);
    if (!Graph1->SweepPoint)
        Graph1->SweepPoint = std::make_unique<TSweepPoint>();
    ActiveList =
        std::make_unique<TActiveList>(Graph1.get(), Graph1->SweepPoint.get(), &WindingCellPool);
    LeftFrameEntry->Edge = &Graph1->LeftFrame;
    RightFrameEntry->Edge = &Graph1->RightFrame;

    LeftFrameKey = new (NewRecord(SegmentPool)) TSegment;
    LeftFrameKey->Chain = ChainData->FrameChain(0);
    LeftFrameKey->SetIndex(0);
    RightFrameKey = new (NewRecord(SegmentPool)) TSegment;
    RightFrameKey->Chain = ChainData->FrameChain(1);
    RightFrameKey->SetIndex(1);
    LeftFrameEntry->Bundle = LeftFrameKey;
    RightFrameEntry->Bundle = RightFrameKey;
    LeftFrameEntry->Node = ActiveList->Insert(LeftFrameKey, LeftFrameEntry);
    RightFrameEntry->Node = ActiveList->Insert(RightFrameKey, RightFrameEntry);

    int32_t n = ChainData->ChainCount();
    for (const Input::TChain* c = ChainData->LastChain(); c; c = c->PrevInStore)
        ++n;
    EventQueue = std::make_unique<TSweepEventQueue>();
    EventQueue->Setup(ActiveList.get(), n);
    for (const Input::TChain* c = ChainData->LastChain(); c; c = c->PrevInStore) {
        if (c->Count >= 2)
            EventQueue->AddStart(c);
    }
    VertexCount = 0;
}

void TMapBuilder::ReleaseFirstSweep() {
    if (EventQueue)
        EventQueue->Clear();
    EventQueue.reset();
    ActiveList.reset();
    if (LeftFrameKey)
        SegmentPool.Delete(LeftFrameKey);
    if (LeftFrameEntry)
        ReleaseEntry(LeftFrameEntry);
    if (RightFrameKey)
        SegmentPool.Delete(RightFrameKey);
    if (RightFrameEntry)
        ReleaseEntry(RightFrameEntry);
    LeftFrameKey = RightFrameKey = nullptr;
    LeftFrameEntry = RightFrameEntry = nullptr;
}

void TMapBuilder::RunFirstPhase() {
    SetUpFirstSweep();
    if (Options.Progress)
        Options.Progress->StartFirstPhase(ChainData->ChainCount(), 0.5);
    if (Options.Listener)
        Options.Listener->BeginSweep();
    FirstSweep();
    ReleaseFirstSweep();
    if (Options.Listener)
        Options.Listener->EndSweep();
}

void TMapBuilder::ReleaseEntry(TActiveInfo* entry) {
    entry->ReleaseWindings();
    entry->~TActiveInfo();
    ActiveEntryPool.Delete(entry);
}

void TMapBuilder::ReleaseSegment(TSegment* segment) {
    SegmentPool.Delete(segment);
}

void TMapBuilder::FinishedChain() {
    if (Options.Progress)
        Options.Progress->StepFirstPhase();
}

void TMapBuilder::CancelCrossing(TActiveInfo* entry) {
    if (!entry || !entry->PendingCrossing)
        return;
    EventQueue->Cancel(entry->PendingCrossing);
    entry->PendingCrossing = nullptr;
}

namespace {

bool sApartNeighboursInline = true;
bool sApartByKeptColumns = true;
// Both of the above, read as one at every neighbour pair the sweep tests.
bool sApartByKeptColumnsInline = true;
bool sLoneTopsPassedDirect = true;
bool sPlainPairsByKnownKeys = true;
bool sPlainPassPerSetting = true;
bool sPlainEdgesLeftOpen = true;
bool sChainEndsHandedOver = true;
bool sCrossingsSwapped = true;

// The column range a key keeps is that of its chain's points (checked in debug builds).
[[maybe_unused]] bool KeepsItsColumns(const TSegment& s) {
    const TGridPoint* p = s.Chain->Points + s.Index;
    return s.Left == std::min(p[0].x, p[1].x) && s.Right == std::max(p[0].x, p[1].x);
}

// An edge an active entry holds, as opening it and every plain pass along its chain leave it.
[[maybe_unused]] bool IsOpenAlongItsChain(const TEdge& h) {
    return !h.ExactEnd && h.HasEndVertex == 0 && h.Last == h.Chain->Count - 1 &&
           h.EndValueIndex == TEdge::kNoEndValue && h.EndValue == 0 && h.State() == TEdge::kOpen;
}

} // namespace

void TMapBuilder::SetSweepPoint(const TSweepEvent& point, int32_t side) {
    TSweepPoint& s = *Graph1->SweepPoint;
    if (!point.HasPoint()) {
        s.Point = nullptr;
        s.OnGrid = 1;
    } else if (point.IsExact()) {
        s.Point = point.Exact;
        s.OnGrid = 0;
    } else {
        s.Point = &point.Grid();
        s.OnGrid = 1;
    }
    s.Side = side;
}

[[gnu::always_inline]] inline void TMapBuilder::ScheduleCrossing(TNode* a) {
    TNode* b = a->Next;
    if (b == ActiveList->GetNil() || !a->Key_ || !b->Key_)
        return;
    TestNeighbours(a, *a->Key_, *b->Key_);
}

template <bool kDefaults>
[[gnu::always_inline]] inline void TMapBuilder::TestNeighbours(TNode* a, const TSegment& ka,
                                                               const TSegment& kb) {
    // The apart test further down, taken on the column ranges the keys keep before either
    // chain is read: keys whose ranges lie apart have different ends as well, so the end test
    // in between would not have returned first.
    assert(KeepsItsColumns(ka) && KeepsItsColumns(kb));
    assert(sApartByKeptColumnsInline == (sApartByKeptColumns && sApartNeighboursInline));
    if ((kDefaults || sApartByKeptColumnsInline) && ka.Right < kb.Left) {
        ++ColumnsApart;
        CountPredicate(TPredicateCounts::kCrossing, true);
        return;
    }
    // Two keys of every point the sweep passes: their points come straight from the chains, and
    // the crossing is made only once the test has found one (without testing it again).
    const TGridPoint* pa = ka.Chain->Points + ka.Index;
    const TGridPoint* pb = kb.Chain->Points + kb.Index;
    if (pa[1].x == pb[1].x && pa[1].y == pb[1].y)
        return;
    const int32_t adx = pa[1].x - pa[0].x, bdx = pb[1].x - pb[0].x;
    // Neighbours whose columns lie apart, nearly every pair the sweep passes: the first answer of
    // CrossingPoint, given here before its segments are made or it is called.
    if ((kDefaults || sApartNeighboursInline) &&
        int64_t(pa[0].x) + std::max(adx, 0) < int64_t(pb[0].x) + std::min(bdx, 0)) {
        CountPredicate(TPredicateCounts::kCrossing, true);
        return;
    }
    const TGridSegment ga{pa[0].x, pa[0].y, adx, pa[1].y - pa[0].y};
    const TGridSegment gb{pb[0].x, pb[0].y, bdx, pb[1].y - pb[0].y};
    if (!CrossingPoint(ga, gb, nullptr))
        return;
    QueueCrossing(a->Value_, ga, gb);
}

void TMapBuilder::SetApartNeighboursInline(bool on) {
    sApartNeighboursInline = on;
    sApartByKeptColumnsInline = sApartByKeptColumns && sApartNeighboursInline;
}

void TMapBuilder::SetApartByKeptColumns(bool on) {
    sApartByKeptColumns = on;
    sApartByKeptColumnsInline = sApartByKeptColumns && sApartNeighboursInline;
}

void TMapBuilder::SetLoneTopsPassedDirect(bool on) {
    sLoneTopsPassedDirect = on;
}

void TMapBuilder::SetPlainPairsByKnownKeys(bool on) {
    sPlainPairsByKnownKeys = on;
}

void TMapBuilder::SetPlainPassPerSetting(bool on) {
    sPlainPassPerSetting = on;
}

void TMapBuilder::SetPlainEdgesLeftOpen(bool on) {
    sPlainEdgesLeftOpen = on;
}

void TMapBuilder::SetChainEndsHandedOver(bool on) {
    sChainEndsHandedOver = on;
}

void TMapBuilder::SetCrossingsSwapped(bool on) {
    sCrossingsSwapped = on;
}

[[gnu::noinline]] void TMapBuilder::QueueCrossing(TActiveInfo* entry, const TGridSegment& a,
                                                  const TGridSegment& b) {
    // Apart from the tests above, which nearly every call ends at and which are taken inline at
    // every caller: the exact point is made only here.
    TExactPoint x;
    CrossingPointOf(a, b, x);
    entry->PendingCrossing = EventQueue->AddLater(EventQueue->NewEvent(x), entry);
}

namespace {

// Later in sweep order: greater y, or equal y and greater x.
bool IsLater(const TGridPoint& a, const TGridPoint& b) {
    return a.y > b.y || (a.y == b.y && a.x > b.x);
}

void InsertByPrecedence(TSegment*& bundle, TSegment* s) {
    TSegment** link = &bundle;
    while (*link && !Input::TChain::Precedes(s->Chain, (*link)->Chain))
        link = &(*link)->Next;
    s->Next = *link;
    *link = s;
}

} // namespace

void TMapBuilder::AddBundle(TActiveInfo* entry) {
    std::vector<TActiveInfo*>& bundles = NewBundles_;
    size_t lo = 0;
    size_t hi = bundles.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int32_t c = entry->Bundle->CompareDirection(*bundles[mid]->Bundle);
        if (c == 0) {
            TActiveInfo* f = bundles[mid];
            TSegment* merged = nullptr;
            TSegment** tail = &merged;
            TSegment* x = entry->Bundle;
            TSegment* y = f->Bundle;
            while (x || y) {
                TSegment** from =
                    (x && (!y || Input::TChain::Precedes(x->Chain, y->Chain))) ? &x : &y;
                TSegment* s = *from;
                *from = s->Next;
                s->Next = nullptr;
                *tail = s;
                tail = &s->Next;
            }
            f->Bundle = merged;
            if (IsLater(*entry->Top, *f->Top))
                f->Top = entry->Top;
            ReleaseEntry(entry);
            return;
        }
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    bundles.insert(bundles.begin() + static_cast<std::ptrdiff_t>(lo), entry);
}

void TMapBuilder::BundleSegment(TSegment* s) {
    std::vector<TActiveInfo*>& bundles = NewBundles_;
    size_t lo = 0;
    size_t hi = bundles.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int32_t c = s->CompareDirection(*bundles[mid]->Bundle);
        if (c == 0) {
            TActiveInfo* f = bundles[mid];
            if (JoinInBatch_)
                Joining_.push_back({f, s});
            else
                InsertByPrecedence(f->Bundle, s);
            if (IsLater(s->End(), *f->Top))
                f->Top = &s->End();
            return;
        }
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    bundles.insert(bundles.begin() + static_cast<std::ptrdiff_t>(lo), NewEntry(s));
}

void TMapBuilder::BundleSegments() {
    // A bundle is ordered by precedence, equal chains in the order they joined: placing each
    // segment by a walk from the head gives the stable order of the bundle followed by the
    // segments in the order they came. Many coincident chains starting at one point (they come
    // in the heap's order) would make those walks quadratic; there the segments joining each
    // bundle are sorted stably and merged in, the bundle's own segments first among equals.
    JoinInBatch_ = !PlaceEveryFromHead && NewSegments_.size() > kJoinBatchSize;
    Joining_.clear();
    for (TSegment* s : NewSegments_)
        BundleSegment(s);
    JoinInBatch_ = false;
    if (Joining_.empty())
        return;
    ++BatchedPoints;
    std::stable_sort(Joining_.begin(), Joining_.end(), [](const TJoining& a, const TJoining& b) {
        if (a.Entry != b.Entry)
            return std::less<TActiveInfo*>()(a.Entry, b.Entry);
        return Input::TChain::Precedes(a.Segment->Chain, b.Segment->Chain);
    });
    TSegment** link = nullptr;
    for (size_t i = 0; i < Joining_.size(); ++i) {
        const TJoining& j = Joining_[i];
        if (i == 0 || Joining_[i - 1].Entry != j.Entry)
            link = &j.Entry->Bundle;
        while (*link && !Input::TChain::Precedes(j.Segment->Chain, (*link)->Chain))
            link = &(*link)->Next;
        j.Segment->Next = *link;
        *link = j.Segment;
        link = &j.Segment->Next;
    }
    Joining_.clear();
}

void TMapBuilder::RetireAtPoint(const TSweepEvent& point, TNode* l, TNode* r) {
    std::vector<TSegment*>& segments = RetiredSegments_;
    // Entries passing through the point, right to left: the order they take above it.
    for (TNode* n = r->Prev; n != l; n = n->Prev) {
        TActiveInfo* e = n->Value_;
        if (!e || IsAtPoint(*e->Top, point))
            continue;
        e->Node = nullptr;
        e->ReleaseWindings();
        e->Fill = nullptr;
        n->Key_ = nullptr;
        n->Value_ = nullptr;
        segments.clear();
        if (UnlinkEachFromHead) {
            for (TSegment* s = e->Bundle; s; s = s->Next) {
                if (IsAtPoint(s->End(), point))
                    segments.push_back(s);
            }
            for (TSegment* s : segments)
                e->RemoveFromBundle(s);
        } else {
            // Unlinked in one pass: a removal from the head for each walks past the chains
            // going on, quadratic where many coincident chains end at the point and many don't.
            TSegment** link = &e->Bundle;
            while (TSegment* s = *link) {
                if (!IsAtPoint(s->End(), point)) {
                    link = &s->Next;
                    continue;
                }
                *link = s->Next;
                s->Next = nullptr;
                segments.push_back(s);
            }
        }
        for (TSegment* s : segments) {
            if (s->Index + 2 < s->Chain->Count) {
                s->SetIndex(s->Index + 1);
                NewSegments_.push_back(s);
            } else {
                FinishedChain();
                ReleaseSegment(s);
            }
        }
        NewBundles_.push_back(e);
    }
    // Entries ending at the point.
    for (TNode* n = l->Next; n != r; n = n->Next) {
        TActiveInfo* e = n->Value_;
        if (!e)
            continue;
        e->Node = nullptr;
        e->ReleaseWindings();
        e->Fill = nullptr;
        n->Key_ = nullptr;
        n->Value_ = nullptr;
        segments.clear();
        for (TSegment* s = e->Bundle; s; s = s->Next)
            segments.push_back(s);
        const TSegment* firstAdvanced = nullptr;
        // The bundle is relinked from the segments staying in it as they come (UnlinkEachFromHead:
        // the others are removed one by one by walks from its head).
        TSegment** kept = &e->Bundle;
        const auto leave = [&](TSegment* s) {
            if (UnlinkEachFromHead)
                e->RemoveFromBundle(s);
            else
                s->Next = nullptr;
        };
        for (TSegment* s : segments) {
            if (s->Index + 2 < s->Chain->Count) {
                s->SetIndex(s->Index + 1);
                if (!firstAdvanced) {
                    firstAdvanced = s;
                    e->Top = &s->End();
                } else if (s->IsParallel(*firstAdvanced)) {
                    if (IsLater(s->End(), *e->Top))
                        e->Top = &s->End();
                } else {
                    leave(s);
                    NewSegments_.push_back(s);
                    continue;
                }
                if (!UnlinkEachFromHead) {
                    *kept = s;
                    kept = &s->Next;
                }
            } else {
                FinishedChain();
                leave(s);
                ReleaseSegment(s);
            }
        }
        if (!UnlinkEachFromHead)
            *kept = nullptr;
        if (e->Bundle)
            AddBundle(e);
        else
            ReleaseEntry(e);
    }
}

void TMapBuilder::CountVertex(const TSweepEvent& point) {
    ++VertexCount;
    if (!Options.Listener)
        return;
    Options.Listener->BeginVertex(1);
    if (point.IsExact())
        Options.Listener->ExactVertex(point.Exact);
    else
        Options.Listener->GridVertex(point.HasPoint() ? &point.Grid() : nullptr);
}

void TMapBuilder::FirstSweep() {
    const bool boundariesOnly = !(Options.Distance != 0 && Options.Mode == 1);
    TSweepEvent current(&EventQueue->ExactPool());
    Touched_.reserve(16);
    NewSegments_.reserve(16);
    NewBundles_.reserve(16);
    RetiredSegments_.reserve(16);
    // Set for the whole sweep; with CloseEveryEdge no entry is ever held.
    const bool direct = sLoneTopsPassedDirect && !QueueEveryPoint && !CloseEveryEdge;
    for (;;) {
        if (direct && HeldEntry_) {
            if (TActiveInfo* e = PassPlainRun(current, boundariesOnly)) {
                if (!NextAfterHeld(current, e))
                    break;
            }
        } else if (!NextPoint(current)) {
            break;
        }
        HandlePoint(current, boundariesOnly);
        Touched_.clear();
        NewSegments_.clear();
        NewBundles_.clear();
        Closed_.clear();
    }
    SetSweepPoint(TSweepEvent(), 0);
    TGraph& graph = *Graph1;
    if (graph.Outer && (graph.Outer->Kind == 1 || graph.Outer->Kind == 2))
        graph.FinishFirstSweep();
    if (Options.Distance > 0)
        EliminateFinishedRegions();
    SimplifyEdges(graph);
    SimplifyEdges(graph);
}

[[gnu::noinline]] TActiveInfo* TMapBuilder::PassPlainRun(TSweepEvent& current,
                                                         bool boundariesOnly) {
    // The switches the run's steps read, tested once for the run: with all of them at their
    // defaults and no box tree (which nothing in the run makes), the copy that has them as
    // constants takes the run.
    if (sPlainPassPerSetting && sPlainEdgesLeftOpen && sPlainPairsByKnownKeys &&
        sApartByKeptColumnsInline && sApartNeighboursInline && !Graph1->Edges->BoxTree)
        return PassPlainRunAs<true>(current, boundariesOnly);
    return PassPlainRunAs<false>(current, boundariesOnly);
}

template <bool kDefaults>
[[gnu::always_inline]] inline TActiveInfo* TMapBuilder::PassPlainRunAs(TSweepEvent& current,
                                                                       bool boundariesOnly) {
    // NextPoint's first way for a held point, its entry handed on without the touched list; the
    // point's scratch lists are empty here, and a plain pass leaves them so. The point taken is
    // the chain point of a queued event, which PassPlainPoint's other tests would find. Out of
    // the sweep's loop, so that the loop does not carry both copies.
    TSweepEventQueue& queue = *EventQueue;
    const TSweepEventQueue::TLoneTopRun run = queue.BeginLoneTopRun();
    // The copy for the defaults holds the entry passed, and counts its passes, in its own
    // variables: the builder's are set once, at the run's end, as the passes would set them.
    TActiveInfo* e = HeldEntry_;
    HeldEntry_ = nullptr;
    int64_t passes = 0;
    for (;;) {
        const TSegment* s = e->Bundle;
        const TSweepEventQueue::TLoneTop top =
            queue.PopLoneTopInPlace(run, current, s->Chain, s->Index + 1, e);
        if (!top.Taken) {
            if (kDefaults)
                EndPlainRun(passes, 0);
            return e;
        }
        if (!kDefaults) {
            ++PointsInPlace;
            ++LoneTopsInPlace;
        }
        assert(!current.IsExact() && current.HasPoint());
        if (top.Touched && PassPlainEntryAsSet<kDefaults>(top.Touched, current, boundariesOnly)) {
            // The pass holds the entry's next point (HeldEntry_ where it is not this copy).
            assert(kDefaults ? !HeldEntry_ : HeldEntry_ == top.Touched);
            e = top.Touched;
            if (kDefaults)
                ++passes;
            else
                HeldEntry_ = nullptr;
            continue;
        }
        if (top.Touched)
            Touched_.push_back(top.Touched);
        if (kDefaults)
            EndPlainRun(passes, 1);
        return nullptr;
    }
}

void TMapBuilder::EndPlainRun(int64_t passes, int64_t taken) {
    PointsInPlace += passes + taken;
    LoneTopsInPlace += passes + taken;
    PlainPoints += passes;
    SetPlainRunPoint();
}

void TMapBuilder::SetPlainRunPoint() {
    const TGridPoint* at = PlainRunAt_;
    if (!at)
        return;
    PlainRunAt_ = nullptr;
    TSweepPoint& sweep = *Graph1->SweepPoint;
    sweep.Point = at;
    sweep.OnGrid = 1;
    sweep.Side = 1;
}

[[gnu::always_inline]] inline bool TMapBuilder::NextPoint(TSweepEvent& current) {
    if (TActiveInfo* e = HeldEntry_) {
        HeldEntry_ = nullptr;
        // The held point is the end of the entry's one segment. Before every queued event it is
        // the next point, alone there, and the entry the one it touches: what queueing and
        // popping it would give.
        const TSegment* s = e->Bundle;
        const int32_t index = s->Index + 1;
        // Strictly after the next point's first event, it takes that event's heap cell; where
        // that event is a chain point alone at its point, its record as well.
        if (!QueueEveryPoint &&
            EventQueue->PopLoneTopInPlace(current, Touched_, s->Chain, index, e)) {
            ++PointsInPlace;
            ++LoneTopsInPlace;
            return true;
        }
        return NextAfterHeld(current, e);
    }
    return EventQueue->PopPoint(current, SegmentPool, Touched_, NewSegments_);
}

[[gnu::always_inline]] inline bool TMapBuilder::NextAfterHeld(TSweepEvent& current,
                                                              TActiveInfo* e) {
    const TSegment* s = e->Bundle;
    const int32_t index = s->Index + 1;
    const TSweepEventQueue::TPlace place = EventQueue->PlaceOf(s->Chain, index);
    if (place == TSweepEventQueue::TPlace::kFirst && !QueueEveryPoint) {
        ++RunPoints;
        current.SetChainPoint(s->Chain, index);
        Touched_.push_back(e);
        return true;
    }
    if (place == TSweepEventQueue::TPlace::kAfterTop && !QueueEveryPoint) {
        ++PointsInPlace;
        TSweepEvent* held = EventQueue->NewEvent(s->Chain, index);
        return EventQueue->PopPoint(current, SegmentPool, Touched_, NewSegments_, held, e);
    }
    TSweepEvent* held = EventQueue->NewEvent(s->Chain, index);
    EventQueue->AddLater(held, e);
    return EventQueue->PopPoint(current, SegmentPool, Touched_, NewSegments_);
}

void TMapBuilder::EliminateClosedRegions() {
    // Remembered only: a re-fill merges with neighbours and removes edges, which is safe once
    // every ring is closed, not while regions beside the finished one are still open.
    if (Options.Distance <= 0)
        return;
    for (const TClosedEdge& c : Closed_)
        Finished_.push_back(c);
}

void TMapBuilder::EliminateFinishedRegions() {
    std::vector<TEdge*> removed;
    TFewRecords gone;
    // A region closes along several edges; one pass over it settles it.
    TFewRecords visited;
    TFailedBridges failed;
    for (const TClosedEdge& c : Finished_) {
        if (gone.Contains(c.Edge))
            continue;
        TGraphCell* cell = c.Edge->Sides[c.Side].Cell;
        if (!cell || cell->Kind != 3 || cell == Graph1->Outer || !visited.Insert(cell))
            continue;
        const size_t before = removed.size();
        EliminateSmallRegions(*Graph1, cell, Options, &removed, &failed, &SmallRegionWalk_);
        for (size_t i = before; i < removed.size(); ++i)
            gone.Insert(removed[i]);
    }
    Finished_.clear();
    EliminateSmallRegions(*Graph1, Graph1->Outer, Options, &removed, &failed, &SmallRegionWalk_);
    for (TEdge* e : removed)
        Graph1->Edges->DestroyEdge(e);
}

[[gnu::always_inline]] inline bool TMapBuilder::PassPlainPoint(const TSweepEvent& point,
                                                               bool boundariesOnly) {
    // A chain point where one boundary entry of one segment goes on along its chain and nothing
    // else happens: the general steps close its edge there, advance the segment, give the entry
    // back its fill and windings, find the same face on either side and let the closed edge go on
    // along the chain instead of a vertex of degree 2. Here the edge is never closed; what those
    // steps leave behind is set directly, and the crossings are cancelled and scheduled as they
    // do, so the event heaps hold the same events (the segment's next point held back for
    // NextPoint).
    if (CloseEveryEdge || Touched_.size() != 1 || !NewSegments_.empty() || point.IsExact() ||
        !point.HasPoint())
        return false;
    return PassPlainEntry(Touched_.front(), point, boundariesOnly);
}

template <bool kDefaults>
[[gnu::always_inline]] inline bool
TMapBuilder::PassPlainEntryAsSet(TActiveInfo* e, const TSweepEvent& point, bool boundariesOnly) {
    if (!kDefaults && !sPlainPassPerSetting)
        return PassPlainEntry<kDefaults>(e, point, boundariesOnly);
    // A copy of the pass for either setting: the fills' test, which the input's turns decide
    // from point to point, is then a branch only where its answer can end the pass.
    return boundariesOnly ? PassPlainEntry<kDefaults>(e, point, true)
                          : PassPlainEntry<kDefaults>(e, point, false);
}

template <bool kDefaults>
[[gnu::always_inline]] inline bool
TMapBuilder::PassPlainEntry(TActiveInfo* e, const TSweepEvent& point, bool boundariesOnly) {
    TSegment* s = e->Bundle;
    TEdge* h = e->Edge;
    TNode* n = e->Node;
    // The copy for the switches' defaults runs only where the edge list has no box tree, which
    // nothing in a plain run makes: the test is taken once for the run (PassPlainRun).
    assert(!kDefaults || !Graph1->Edges->BoxTree);
    if (!s || s->Next || !h || !n || n->Key_ != s || h->Chain != s->Chain || h->NoRun() ||
        s->Index + 2 >= s->Chain->Count || (!kDefaults && Graph1->Edges->BoxTree))
        return false;
    // Edges are filed only in a box tree.
    assert(!h->BoxEntry);
    if (!kDefaults && !sPlainEdgesLeftOpen && h->BoxEntry)
        return false;
    // The segment's end, its Top, is the point (the chain's own point or one equal to it).
    const TGridPoint* end = s->Chain->Points + s->Index + 1;
    const TGridPoint* at = point.Chain->Points + point.Index;
    if (e->Top != end || (end != at && (end->x != at->x || end->y != at->y)))
        return false;
    TNode* l = n->Prev;
    // Whether the fills differ follows the input's turns: the flag below is set without a branch.
    const bool differs = e->Fill != l->Value_->Fill;
    if (!differs && boundariesOnly)
        return false;
    if (kDefaults) {
        // Nothing in a plain run reads the sweep point (the pops, the cancellings and the
        // neighbour tests order events and segments by themselves): the run sets it once, at its
        // end, to the last point it passed, and counts the point there (PassPlainRunAs).
        PlainRunAt_ = at;
    } else {
        ++PlainPoints;
        TSweepPoint& sweep = *Graph1->SweepPoint;
        sweep.Point = at;
        sweep.OnGrid = 1;
        sweep.Side = 1;
    }
    CancelCrossing(l->Value_);
    CancelCrossing(e);
    ++s->Index;
    s->SetColumns(end);
    // Its next point is queued, or taken straight from the chain, by NextPoint (held by the run
    // itself in the copy for the defaults).
    if (!kDefaults)
        HeldEntry_ = e;
    e->Top = end + 1;
    e->Flags = (e->Flags & ~TActiveInfo::kBoundary) | (differs ? TActiveInfo::kBoundary : 0u);
    // Closing the edge at the point and letting it go on leave it open to the chain's end, as an
    // entry's edge already is (checked in debug builds): the general path writes that state again.
    assert(IsOpenAlongItsChain(*h));
    if (!kDefaults && !sPlainEdgesLeftOpen) {
        if (h->ExactEnd)
            h->ExactEnd.reset();
        h->HasEndVertex = 0;
        h->Last = static_cast<int16_t>(s->Chain->Count - 1);
        h->EndValueIndex = TEdge::kNoEndValue;
        h->EndValue = 0;
        h->SetState(TEdge::kOpen);
        ++Graph1->Edges->ModCount;
    }
    if (kDefaults || sPlainPairsByKnownKeys) {
        // The entry's node is l's right neighbour and holds s: of ScheduleCrossing's tests only
        // those of l's key and of the right neighbour's node and key are left to make.
        if (l->Key_)
            TestNeighbours<kDefaults>(l, *l->Key_, *s);
        TNode* r = n->Next;
        if (r != ActiveList->GetNil() && r->Key_)
            TestNeighbours<kDefaults>(n, *s, *r->Key_);
        return true;
    }
    ScheduleCrossing(l);
    ScheduleCrossing(n);
    return true;
}

[[gnu::always_inline]] inline bool
TMapBuilder::OpenEdgesAtPoint(const TSweepEvent& point, TNode* l, TNode* r, int32_t closedCount,
                              const TClosedEdge& firstClosed, int32_t boundaryCount,
                              bool boundariesOnly, TEdge*& firstOpened, TEdge*& lastOpened) {
    TActiveList& list = *ActiveList;
    if (closedCount == 1 && boundaryCount == 1) {
        TNode* g = r->Prev;
        if (boundariesOnly) {
            while (g != l && !g->Value_->IsBoundary())
                g = g->Prev;
        }
        TEdge* h = firstClosed.Edge;
        TPointRef end;
        if (g != l && h->LastPointRef(end) && end.IsGrid() &&
            (&end.Grid() == &g->Key_->Start() || &end.Grid() == &g->Key_->End())) {
            // One edge arrives and one boundary leaves along the same chain: the old edge goes on
            // instead of a vertex of degree 2.
            h->Unfile();
            ++Graph1->Edges->ModCount;
            h->ExactEnd.reset();
            h->Last = static_cast<int16_t>(g->Key_->Chain->Count - 1);
            h->EndValueIndex = TEdge::kNoEndValue;
            h->EndValue = 0;
            h->SetState(TEdge::kOpen);
            g->Value_->Edge = h;
            ScheduleCrossing(l);
            ScheduleCrossing(r->Prev);
            return true;
        }
    }
    // An edge closed here inside its segment holds a copy of the point the new ones can share.
    const TEdgeVertex* atPoint = nullptr;
    for (const TClosedEdge& c : Closed_) {
        if (c.Edge->ExactEnd) {
            atPoint = &c.Edge->ExactEnd;
            break;
        }
    }
    list.OpenEdgesAt(l, r, point, firstOpened, lastOpened, boundariesOnly, atPoint);
    ScheduleCrossing(l);
    ScheduleCrossing(r->Prev);
    return false;
}

[[gnu::always_inline]] inline void
TMapBuilder::LinkEdgesAtPoint(TNode* l, TNode* r, int32_t closedCount,
                              const TClosedEdge& firstClosed, const TClosedEdge& lastClosed,
                              int32_t boundaryCount, TEdge* firstOpened, TEdge* lastOpened) {
    TActiveList& list = *ActiveList;
    TNode* const nil = list.GetNil();
    TGraph& graph = *Graph1;
    if (closedCount > 0) {
        if (boundaryCount > 0) {
            TGraph::LinkSides(firstClosed.Edge, firstClosed.Side, firstOpened, 1, graph, 0,
                              nullptr);
            TGraph::LinkSides(lastOpened, 0, lastClosed.Edge, lastClosed.Side, graph, 0, nullptr);
            list.LinkOpenedEdges(l, r);
        } else {
            TGraph::LinkSides(firstClosed.Edge, firstClosed.Side, lastClosed.Edge, lastClosed.Side,
                              graph, -1, nullptr);
        }
        EliminateClosedRegions();
    } else if (boundaryCount > 0) {
        TNode* e0 = l;
        while (e0 != nil && !e0->Value_->Edge)
            e0 = e0->Prev;
        TEdge* j = lastOpened;
        TEdge* q = firstOpened;
        j->Sides[0].SetNext(q, 1);
        q->Sides[1].SetPrev(j, 0);
        TGraphCell* c = j->Sides[0].Cell;
        TGraphCell* d = q->Sides[1].Cell;
        if (c && d && c == d) {
            c->Kind = 4;
        } else if (c && d) {
            TGraph::AssignRing(q, 1, c);
            TGraph::MergeHoleCells(c, d);
            graph.FreeCell(d);
        } else if (c) {
            q->Sides[1].Cell = c;
        } else if (d) {
            j->Sides[0].Cell = d;
            d->Edge = j;
            d->Side = 0;
        } else {
            TGraphCell* around = e0 != nil ? e0->Value_->Edge->Sides[0].Cell : nullptr;
            TGraphCell* hole = graph.NewCell(j, 0, -1, around, nullptr);
            j->Sides[0].Cell = hole;
            q->Sides[1].Cell = hole;
        }
        list.LinkOpenedEdges(l, r);
    }
}

[[gnu::noinline]] bool TMapBuilder::HandOverAtChainEnd(const TSweepEvent& point,
                                                       bool boundariesOnly) {
    // The one entry touched ends with its chain at a chain point where one chain starts: the
    // general steps close its edge, retire its segment, give its record back and take it again
    // at once for the new segment (the pool hands out the record given back last), put it back
    // in the same node, queue the new segment's next point and find the entry's face unchanged.
    // Here the record stays where it is and takes the new segment; the pools, the event heaps
    // and the graph see the same steps in the same order.
    if (point.IsExact() || !point.HasPoint())
        return false;
    TActiveInfo* e = Touched_.front();
    TSegment* s = e->Bundle;
    TSegment* t = NewSegments_.front();
    const TGridPoint& at = point.Chain->Points[point.Index];
    if (!s || s->Next || s->Index + 2 < s->Chain->Count || e->IsSentinel())
        return false;
    const TGridPoint& end = s->End();
    const TGridPoint& start = t->Start();
    const TGridPoint& top = *e->Top;
    if (end.x != at.x || end.y != at.y || top.x != at.x || top.y != at.y || start.x != at.x ||
        start.y != at.y)
        return false;
    assert(!t->Next && e->Node && e->Node->Value_ == e && e->Node->Key_ == s);
    assert(!(e->Flags & TActiveInfo::kTouched));
    // The tests above are those of the point the general steps make (the entry's top, the new
    // segment's start and, where the entry has an edge to close, its segment's end), counted as
    // they count them.
    CountPredicate(TPredicateCounts::kPointAtEvent, true);
    CountPredicate(TPredicateCounts::kPointAtEvent, true);
    if (e->Edge)
        CountPredicate(TPredicateCounts::kPointAtEvent, true);
    ++ChainEndsHandedOver;
    TNode* const n = e->Node;
    TNode* const l = n->Prev;
    TNode* const r = n->Next;
    SetSweepPoint(point, 1);
    int32_t closedCount = 0;
    TClosedEdge firstClosed{nullptr, 1};
    TClosedEdge lastClosed{nullptr, 0};
    if (TEdge* d = e->Edge) {
        e->Edge = nullptr;
        d->SetEnd(nullptr, &end);
        firstClosed = TClosedEdge{d, 1};
        lastClosed = TClosedEdge{d, 0};
        Closed_.push_back(firstClosed);
        closedCount = 1;
    }
    CancelCrossing(l->Value_);
    CancelCrossing(e);
    FinishedChain();
    ReleaseSegment(s);
    // The record as NewEntry makes it for the new segment, with the face it had.
    e->Bundle = t;
    e->Top = &t->End();
    n->Key_ = t;
    EventQueue->AddLater(EventQueue->NewEvent(t->Chain, t->Index + 1), e);
    const bool differs = e->Fill != l->Value_->Fill;
    e->Flags = differs ? TActiveInfo::kBoundary : 0u;
    const int32_t boundaryCount = (differs || !boundariesOnly) ? 1 : 0;
    TEdge* firstOpened = nullptr;
    TEdge* lastOpened = nullptr;
    if (OpenEdgesAtPoint(point, l, r, closedCount, firstClosed, boundaryCount, boundariesOnly,
                         firstOpened, lastOpened))
        return true;
    LinkEdgesAtPoint(l, r, closedCount, firstClosed, lastClosed, boundaryCount, firstOpened,
                     lastOpened);
    return true;
}

[[gnu::noinline]] bool TMapBuilder::SwapAtCrossing(const TSweepEvent& point, bool boundariesOnly) {
    // Two neighbours of one segment each cross at an exact point inside both segments, and
    // nothing else is there: the general steps close both edges, retire both entries (each keeps
    // its segment, the right one's face goes to the left one's record, the left one's windings
    // are given back), find no segment to bundle or queue, count the vertex and put the entries
    // back into the two nodes in the opposite order. Here the nodes take them at once; the
    // closings, the faces, the openings and the links are the general steps.
    if (!point.IsExact() || !point.HasPoint())
        return false;
    TActiveInfo* a = Touched_[0];
    TActiveInfo* b = Touched_[1];
    if (!a->Node || !b->Node)
        return false;
    if (a->Node->Next != b->Node)
        std::swap(a, b);
    TNode* const na = a->Node;
    TNode* const nb = b->Node;
    if (na->Next != nb)
        return false;
    TSegment* sa = a->Bundle;
    TSegment* sb = b->Bundle;
    if (!sa || !sb || sa->Next || sb->Next || a->IsSentinel() || b->IsSentinel())
        return false;
    // The tests the general steps make: whether an entry's top is at the point, whether its
    // segment ends there and whether a segment starts there. An entry of one segment mostly tops
    // at its end, tested once then; builds that count the predicates make the second test, as
    // the general steps do.
    const auto endsAt = [&point](const TActiveInfo* e, const TSegment* s) {
        return IsAtPoint(*e->Top, point) ||
               ((kCountPredicates || e->Top != &s->End()) && IsAtPoint(s->End(), point));
    };
    if (endsAt(a, sa) || endsAt(b, sb) || IsAtPoint(sa->Start(), point) ||
        IsAtPoint(sb->Start(), point))
        return false;
    assert(na->Key_ == sa && nb->Key_ == sb && na->Value_ == a && nb->Value_ == b);
    assert(!(a->Flags & TActiveInfo::kTouched) && !(b->Flags & TActiveInfo::kTouched));
    ++CrossingsSwapped;
    TActiveList& list = *ActiveList;
    TNode* const l = na->Prev;
    TNode* const r = nb->Next;
    assert(!(l->Value_->Flags & TActiveInfo::kTouched) &&
           !(r->Value_->Flags & TActiveInfo::kTouched));
    SetSweepPoint(point, -1);
    TWindingList* keptWindings = b->Windings;
    b->Windings = nullptr;
    TFill* keptFill = b->Fill;
    TClosedEdge firstClosed{nullptr, 1};
    TClosedEdge lastClosed{nullptr, 0};
    const int32_t closedCount = list.CloseEdgesAt(l, r, point, firstClosed, lastClosed, Closed_);
    CancelCrossing(l->Value_);
    CancelCrossing(b);
    // RetireAtPoint's steps for entries passing through, right to left.
    b->Fill = nullptr;
    a->ReleaseWindings();
    a->Fill = nullptr;
    SetSweepPoint(point, 1);
    CountVertex(point);
    na->Key_ = sb;
    na->Value_ = b;
    b->Node = na;
    nb->Key_ = sa;
    nb->Value_ = a;
    a->Node = nb;
    a->Fill = keptFill;
    a->Windings = keptWindings;
    const int32_t boundaryCount = list.UpdateFaces(l, r, *Factory, boundariesOnly);
    TEdge* firstOpened = nullptr;
    TEdge* lastOpened = nullptr;
    if (OpenEdgesAtPoint(point, l, r, closedCount, firstClosed, boundaryCount, boundariesOnly,
                         firstOpened, lastOpened))
        return true;
    LinkEdgesAtPoint(l, r, closedCount, firstClosed, lastClosed, boundaryCount, firstOpened,
                     lastOpened);
    return true;
}

[[gnu::always_inline]] inline void TMapBuilder::HandlePoint(const TSweepEvent& point,
                                                            bool boundariesOnly) {
    if (PassPlainPoint(point, boundariesOnly))
        return;
    if (sChainEndsHandedOver && Touched_.size() == 1 && NewSegments_.size() == 1 &&
        HandOverAtChainEnd(point, boundariesOnly))
        return;
    if (sCrossingsSwapped && Touched_.size() == 2 && NewSegments_.empty() &&
        SwapAtCrossing(point, boundariesOnly))
        return;
    HandleMeetingPoint(point, boundariesOnly);
}

[[gnu::noinline]] void TMapBuilder::HandleMeetingPoint(const TSweepEvent& point,
                                                       bool boundariesOnly) {
    TActiveList& list = *ActiveList;
    TNode* const nil = list.GetNil();
    TNode* l;
    TNode* r;
    if (Touched_.empty()) {
        SetSweepPoint(point, 0);
        TSegment* probe = NewSegments_.front();
        l = list.FindBelow(probe);
        r = l->Next;
        while (r != nil && Graph1->SweepPoint->CompareSegments(probe->Grid(), r->Key_->Grid()) == 0)
            r = r->Next;
    } else {
        SetSweepPoint(point, -1);
        for (TActiveInfo* e : Touched_)
            e->Flags |= TActiveInfo::kTouched;
        TNode* b = Touched_.back()->Node;
        l = b->Prev;
        while (l->Value_->Flags & TActiveInfo::kTouched) {
            l->Value_->Flags &= ~TActiveInfo::kTouched;
            l = l->Prev;
        }
        r = b->Next;
        while (r->Value_->Flags & TActiveInfo::kTouched) {
            r->Value_->Flags &= ~TActiveInfo::kTouched;
            r = r->Next;
        }
        b->Value_->Flags &= ~TActiveInfo::kTouched;
    }

    // Entries that the start search took in pass through the point: each brings a direction
    // below it, as a touched entry does, so the point counts as the meeting it is.
    size_t touchedCount = Touched_.size();
    if (Touched_.empty())
        for (TNode* n = l->Next; n != r; n = n->Next)
            ++touchedCount;

    TWindingList* keptWindings = nullptr;
    TFill* keptFill = nullptr;
    int32_t closedCount = 0;
    TClosedEdge firstClosed{nullptr, 1};
    TClosedEdge lastClosed{nullptr, 0};
    if (l->Next == r) {
        keptFill = l->Value_->Fill;
        CancelCrossing(l->Value_);
    } else {
        TActiveInfo* m = r->Prev->Value_;
        keptWindings = m->Windings;
        m->Windings = nullptr;
        keptFill = m->Fill;
        closedCount = list.CloseEdgesAt(l, r, point, firstClosed, lastClosed, Closed_);
        CancelCrossing(l->Value_);
        CancelCrossing(m);
        RetireAtPoint(point, l, r);
    }

    SetSweepPoint(point, 1);
    BundleSegments();
    if (NewBundles_.size() + touchedCount > 2)
        CountVertex(point);
    list.ReplaceRange(l, r, NewBundles_.data(), NewBundles_.size());

    int32_t boundaryCount = 0;
    TEdge* firstOpened = nullptr;
    TEdge* lastOpened = nullptr;
    if (NewBundles_.empty()) {
        TActiveInfo* left = l->Value_;
        if (!left->Windings) {
            left->Windings = keptWindings;
        } else if (keptWindings) {
            keptWindings->Clear();
            keptWindings->~TWindingList();
            WindingListPool.Delete(keptWindings);
        }
        ScheduleCrossing(l);
    } else {
        for (TActiveInfo* e : NewBundles_) {
            for (TSegment* s = e->Bundle; s; s = s->Next) {
                if (IsAtPoint(s->Start(), point))
                    EventQueue->AddLater(EventQueue->NewEvent(s->Chain, s->Index + 1), e);
            }
        }
        TActiveInfo* rightmost = r->Prev->Value_;
        rightmost->Fill = keptFill;
        rightmost->Windings = keptWindings;
        boundaryCount = list.UpdateFaces(l, r, *Factory, boundariesOnly);
        if (OpenEdgesAtPoint(point, l, r, closedCount, firstClosed, boundaryCount, boundariesOnly,
                             firstOpened, lastOpened))
            return;
    }
    LinkEdgesAtPoint(l, r, closedCount, firstClosed, lastClosed, boundaryCount, firstOpened,
                     lastOpened);
}

void SimplifyEdges(TGraph& graph, bool join) {
    auto fillOf = [](const TEdgeSide& side) -> TFill* {
        return side.Cell ? side.Cell->RegionFill() : nullptr;
    };
    TGraphEdgeList& edges = *graph.Edges;
    for (TEdge* e = edges.FirstEdge; e;) {
        TEdge* next = e->NextInList;
        if (fillOf(e->Sides[0]) == fillOf(e->Sides[1])) {
            // No cell is held here: the merged cell may keep either record.
            TGraph::RemoveEdge(e, graph, nullptr, true);
            edges.DestroyEdge(e);
        }
        e = next;
    }
    if (!join)
        return;
    for (TEdge* e = edges.FirstEdge; e;) {
        TEdge* next = e->NextInList;
        TEdge* n = e->Sides[0].Next;
        const int b = e->Sides[0].NextSide();
        if (n && n != e && n == e->Sides[1].Prev && e->Sides[1].PrevSide() != b &&
            n->Chain == e->Chain && TEdge::CanJoin(e, 0, n, 1 - b)) {
            TEdge::JoinInto(e);
            edges.DestroyEdge(e);
        }
        e = next;
    }
}

} // namespace GeoMapper
