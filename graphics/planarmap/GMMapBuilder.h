#pragma once

// One map computation's first phase: the exact arrangement of every input chain with the fill of
// every region, built by a sweep over the chains.

#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMActiveList.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMSnapEventQueue.h"
#include "graphics/planarmap/GMSweepEvent.h"
#include "graphics/planarmap/GMSweepPosition.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GeoMapper {

class TFill;
class TFillPool;
class TGraph;
class TMapInspector;
class TMultiFillPoolFactory;
struct TMap;

namespace Input {
class TChainData;
class TObjectData;
} // namespace Input

class TMapBuilder {
public:
    static constexpr uint64_t kSegmentsPerBlock = 1024;
    static constexpr uint64_t kEntriesPerBlock = 1024;
    static constexpr uint64_t kWindingListsPerBlock = 512;
    static constexpr uint64_t kWindingCellsPerBlock = 2048;
    static constexpr uint64_t kHotPixelsPerBlock = 128;
    static constexpr uint64_t kSnapKeysPerBlock = 1024;

    // What one computation hands out: the builder keeps nothing of it but its own reference to
    // the fill pool.
    struct TRunResult {
        std::shared_ptr<const TFillPool> FillPool;
        int32_t VertexCount = 0;
        std::unique_ptr<TGraph> Graph;
    };

    // Takes over the factory; options may be null (as if cleared).
    TMapBuilder(const TMapOptions* options, std::shared_ptr<Input::TChainData> chains,
                std::shared_ptr<Input::TObjectData> objects,
                std::unique_ptr<TMultiFillPoolFactory> factory);
    // For the map record being computed: its options hold for the whole computation.
    TMapBuilder(TMap& map, std::shared_ptr<Input::TChainData> chains,
                std::shared_ptr<Input::TObjectData> objects,
                std::unique_ptr<TMultiFillPoolFactory> factory);
    ~TMapBuilder();
    TMapBuilder(const TMapBuilder&) = delete;
    TMapBuilder& operator=(const TMapBuilder&) = delete;

    void SetUpFirstSweep();
    void FirstSweep();
    void ReleaseFirstSweep();

    // The first phase as a whole: set-up, sweep, release of the sweep's structures.
    void RunFirstPhase();

    // The second phase: the result graph, with every vertex of Graph1 moved to the grid.
    void SetUpSecondSweep();
    void SecondSweep();
    void ReleaseSecondSweep();
    // Set-up, sweep and release; Graph1 is gone afterwards.
    void RunSecondPhase();
    // Both phases with the hand-over between them; the inspector (may be null) sees the first
    // graph once the fills are final.
    void Build(TMapInspector* inspector);
    // Build, then hands out the results; a builder runs once.
    TRunResult Run(TMapInspector* inspector);

    // The sweep position from the queue's current event, just below (-1) or above (+1) it.
    void RecordPosition(int32_t side);

    // A key inside a pixel whose sides stay out of the list meets its pixel's right side alone,
    // whatever its neighbours: its exit, once tested, stands (queued, or found to go through the
    // top) while its neighbours change. Off: every new neighbour tests the exit again, cancelling
    // the one queued (the general path checked against).
    static void SetQuietExitsKept(bool on);
    // A key whose segment runs between grid points is told to leave its quiet pixel through the
    // top by the integer test of TSegment2::TestPixelCrossing that finds no crossing with the
    // right side, without the rest of that call. Off: TestPixelCrossing tells it every time (the
    // general path checked against).
    static void SetQuietTopExitsInIntegers(bool on);
    // A quiet key's exit is told by TestPixelCrossing alone, whose first steps, for a segment
    // between grid points, are the integer test above: where that test finds no crossing,
    // TestPixelCrossing finds none either, so the top exits are the same, and a key that crosses
    // the right side is not tested twice. Off: the integer test (when on) comes first.
    static void SetQuietExitsTestedOnce(bool on);
    // A quiet key's exit through the right side that would be the next event once the pixel's
    // steps are done is taken at once, without queueing it (TSnapEventQueue::TakeCrossingNow).
    // Off: every such exit is queued and popped (the general path checked against).
    // QuietExitsTakenNow counts the exits taken so.
    static void SetQuietExitsTakenNow(bool on);
    // An exit of those taken at once gets no exact point or direction, which nothing in its steps
    // reads (no key is compared there, so the sweep position is not recorded); an exit that is
    // queued after all gets them before it is queued, made from the integers of the same test
    // (TSegment2::TestGridPixelCrossing, MakePixelCrossingPoints). Off: every exit is made with
    // them (the general path checked against).
    static void SetQuietExitPointsDeferred(bool on);
    // The closing of a quiet pixel whose sides both stood on one side of the key (left of a key
    // that came leftward, right of one that left through the right side) tests that neighbour
    // pair once where the test queues no crossing. Off: it tests the pair twice, once for each
    // side's removal (the general path checked against).
    static void SetQuietClosesRescheduledOnce(bool on);
    // With SetQuietExitsTakenNow, SetQuietExitPointsDeferred and SetQuietExitsTestedOnce on, the
    // exit of a key that has just passed its quiet pixel is tested on the step IsQuietOpening has
    // read, the vertex and the run point after it, inside the edge's run: TestGridPixelCrossing's
    // steps without its look for the key's points and exact ends. Off: through
    // TestGridPixelCrossing (the general path checked against).
    static void SetQuietExitsFromTheStep(bool on);
    // The closing of a quiet pixel is not offered to TSnapEventQueue::TakeCloseNow where
    // IsQuietOpening has found another opening of the pixel's row queued: it stays queued until
    // that opening is taken, and TakeCloseNow, which would look for the same opening (or one
    // before it), would refuse the closing without a change to the queue. Off: every closing
    // that comes to it is offered (the general path checked against). ClosesRefusedByTheRow
    // counts the closings not offered.
    static void SetQuietClosesRefusedByTheRow(bool on);
    // The closing of an opened pixel, the last event of its row band, tests none of the neighbour
    // pairs its sides' removal makes: no segment and side next to each other at the band's top
    // row cross in the band (TMapBuilder::HandlePixelClose). Keys inside a quiet pixel still
    // test their exit. Off: each pair is tested (the general path checked against).
    // CloseTestsLeftOut counts the segment and side pairs not tested.
    static void SetPixelClosesWithoutTests(bool on);
    // A segment with a grid form (TSegment2::GridForm) and a side next to each other are told
    // not to cross, without TSegment2::TestPixelCrossing, where the integer steps on the
    // segment's supporting points find no crossing: TestPixelCrossing takes those steps first
    // (GMSegment2GridSteps) and returns no crossing there, before it looks at the segment's exact
    // ends. Off: every such pair goes through TestPixelCrossing (the general path checked
    // against). SideTestsScreened counts the pairs told so, SideCrossingsQueued the crossings of
    // a segment and a side that neighbours queue.
    static void SetSideTestsScreened(bool on);
    // Where the screen's integer steps (SetSideTestsScreened) find a crossing of a segment and a
    // side, the crossing is made from those steps (TSegment2::FinishGridPixelCrossing and
    // MakePixelCrossingPoints) without TSegment2::TestPixelCrossing, which would take the
    // segment's grid form and the same steps again; debug builds check each answer against
    // TSegment2::TestGridPixelCrossing. Off: such pairs go through TestPixelCrossing (the general
    // path checked against).
    static void SetSideCrossingsFromTheSteps(bool on);
    // The steps of a quiet pixel's pass record no sweep position (no key is compared in them,
    // nor before the next event records its own; debug builds assert that none is) and take the
    // key's neighbour nodes as IsQuietOpening found them; its closing records none either and
    // takes the key as the right neighbour of the node left of it. Off: the pass and the closing
    // record the positions of the general steps, and the steps read the list again (the general
    // path checked against).
    static void SetQuietStepsFromTheOpening(bool on);
    // Off: the pass of a quiet pixel's key looks again at the facts IsQuietOpening has found, the
    // vertex's run point in the chain at the pixel, and at the fresh pixel's placeholder
    // (TActive2List::PassAloneFromBelow's `checked`; the general path this is checked against).
    static void SetQuietPassesChecked(bool on);
    // A quiet pixel's pass marks its key's next segment as one between two run points in the
    // chain (TSegment2::RunIndex), and the quiet pixels' test reads a marked neighbour's segment
    // straight from the chain while that key has not moved on. Off: every neighbour's segment is
    // found through its edge's run (the general path checked against).
    static void SetKeyRunPointsKept(bool on);
    // On: a segment the quiet pixels' test finds through its edge's run to lie between run points
    // in the chain is marked so as a quiet pass marks its key's (SetKeyRunPointsKept, which it
    // needs), and the test's next look at it reads it from the chain. Off: only quiet passes mark
    // (the general path the marks made where found are checked against).
    static void SetRunPointsMarkedWhenFound(bool on);
    // A hot pixel's record leaves its leftward cell unset, which only a pass leaving leftward
    // reads, after making it in full (THotPixel::kCellUnset; Debug builds fill it with a pattern
    // that no read survives). Off: every record's cell is made empty (the general path).
    static void SetLeftwardCellsUnset(bool on);
    // A quiet pixel's record whose closing leaves nothing set in it but its placeholder's sides
    // goes back to the pool as it stands, those sides set back to a fresh record's values; a pixel
    // taken from the pool that gets such a record only takes its point and its sides' places.
    // Off: every record is destroyed when given back and made afresh when taken (the general
    // path). Both give the same records at the same places.
    static void SetQuietPixelsRecycled(bool on);
    // The closing of an opened pixel with one key between its sides, which leaves through the top,
    // takes TActive2List::CloseAloneThroughTop's steps: the graph of StartPiece, AttachStartLeft
    // and FinishPixel, set down directly where the pixel's fan is the one piece that ends there
    // (the general steps run otherwise). PlainTopCloses counts the closings set down directly.
    // Off: TActive2List::ClosePixel (the general path checked against).
    static void SetLoneKeyClosesDirect(bool on);
    // Neighbours in the first sweep's list whose column ranges lie apart are told not to cross
    // without making their segments or calling CrossingPoint. Off: every pair goes through
    // CrossingPoint (the general path checked against).
    static void SetApartNeighboursInline(bool on);
    // With the above on, neighbours are told apart by the column ranges their keys keep
    // (TSegment::Left, Right) before their chains' points are read. Off: by those points (the
    // general path checked against).
    static void SetApartByKeptColumns(bool on);
    // A chain point that takes over the record of the lone top in place (TSweepEventQueue::
    // PopLoneTopInPlace) hands its one entry straight to the plain pass, without the touched
    // list, its emptiness and size tests and the clearing of the point's scratch lists, which
    // such a pass leaves empty. Off: it goes through the touched list and HandlePoint (the
    // general path checked against).
    static void SetLoneTopsPassedDirect(bool on);
    // A plain pass tests its entry's two neighbour pairs with the keys it holds: the entry's
    // own (its one segment) and the left neighbour's node, which has the entry's node next. Off:
    // each pair through ScheduleCrossing, which reads both from the list again (the general path
    // checked against).
    static void SetPlainPairsByKnownKeys(bool on);
    // The first sweep's loop holds a plain pass for each setting of whether bundles between
    // equal fills make edges, the one taken chosen once per point by that setting: in each copy
    // the setting is a constant, so the test of the entry's fills is a branch only where its
    // answer ends the pass. Off: one pass reads the setting at the fills' test (the general path
    // checked against).
    static void SetPlainPassPerSetting(bool on);
    // A plain pass leaves the entry's edge as it finds it: an edge an entry holds is open along
    // its chain to the chain's end (its end unset, no end values), which is what the pass would
    // write, and without a box tree no edge is filed and the edge list's count of changes is not
    // read before the tree's making resets it. Off: the pass writes the edge's open state, counts
    // the change and tests the edge's box entry (the general path checked against).
    static void SetPlainEdgesLeftOpen(bool on);
    // A chain point where the one entry touched ends with its chain and one chain starts hands
    // the entry's record and node straight to the new segment (TMapBuilder::HandOverAtChainEnd):
    // the general steps give the record back and take it again at once, the last one given back
    // being the next one taken. Off: through HandleMeetingPoint (the general path checked
    // against). ChainEndsHandedOver counts the points handed over so.
    static void SetChainEndsHandedOver(bool on);
    // An exact crossing of two neighbours of one segment each, inside both segments and with
    // nothing else there, puts the two entries into each other's nodes at once
    // (TMapBuilder::SwapAtCrossing), without the general retiring, bundling and replacing of the
    // range, which find nothing to retire, bundle or queue there. Off: through
    // HandleMeetingPoint (the general path checked against). CrossingsSwapped counts the
    // crossings taken so.
    static void SetCrossingsSwapped(bool on);

    std::unique_ptr<TSweepEventQueue> EventQueue;
    std::unique_ptr<TActiveList> ActiveList;
    TFill* OuterFill = nullptr;
    TSegment* LeftFrameKey = nullptr;
    TSegment* RightFrameKey = nullptr;
    TActiveInfo* LeftFrameEntry = nullptr;
    TActiveInfo* RightFrameEntry = nullptr;
    TMapOptions Options;
    // The record being computed, when the builder was made for one.
    TMap* Map = nullptr;
    std::shared_ptr<Input::TChainData> ChainData;
    std::shared_ptr<Input::TObjectData> ObjectData;
    std::unique_ptr<TMultiFillPoolFactory> Factory;
    // Empty until the first phase is over; from then on no fill is made or changed.
    std::shared_ptr<const TFillPool> FillPool;
    std::unique_ptr<TGraph> Graph1;
    int32_t VertexCount = 0;

    TRecordPool SegmentPool;
    TRecordPool ActiveEntryPool;
    TRecordPool WindingListPool;
    TRecordPool WindingCellPool;
    TRecordPool HotPixelPool;
    TRecordPool SnapKeyPool;

    std::unique_ptr<TSnapEventQueue> SnapQueue;
    std::unique_ptr<TActive2List> Active2List;
    TSegment2* LeftFrameKey2 = nullptr;
    TSegment2* RightFrameKey2 = nullptr;
    // The order of Active2List's keys is taken at this position.
    TSweepPosition Position2;
    std::unique_ptr<TGraph> Result;
    // Set: every pixel of the second sweep has its sides in the active list, also where
    // IsQuietOpening would leave them out (the general path the quiet pixels are checked
    // against). QuietPixels counts the pixels that were left out, QuietTopExits those of them
    // left through the top whose close went the direct way (TActive2List::CloseAloneThroughTop),
    // QuietKeptPieces those whose key's piece ran on uncut (TActive2List::PassAloneFromBelow,
    // PassAloneLeftward), QuietRowKeys those of them whose piece came along the pixel's row,
    // QuietTurningNeighbours those whose right neighbour turned at a vertex on the pixel's row,
    // QuietPastEarlierPixels those whose left neighbour may run into a pixel opened earlier in
    // the row.
    bool OpenEveryPixel = false;
    // Set: the closing of every quiet pixel is queued and popped, also where it would be the next
    // event and is taken at once (TSnapEventQueue::TakeCloseNow; the general path checked
    // against). ClosesTakenNow counts the closings taken so.
    bool QueueEveryClose = false;
    int64_t ClosesTakenNow = 0;
    int64_t ClosesRefusedByTheRow = 0;
    int64_t CloseTestsLeftOut = 0;
    int64_t SideTestsScreened = 0;
    int64_t SideCrossingsQueued = 0;
    int64_t PlainTopCloses = 0;
    int64_t QuietExitsTakenNow = 0;
    // The exits through the right side handled without their point (SetQuietExitPointsDeferred):
    // those taken at once alone; a queued exit without one would be ordered wrongly.
    int64_t QuietExitsUnplaced = 0;
    // The neighbours of the first sweep told apart by their keys' columns (SetApartByKeptColumns).
    int64_t ColumnsApart = 0;
    // Set: every edge of the first sweep closes at each of its chain points, also where
    // PassPlainPoint would let it run on (the general path it is checked against). PlainPoints
    // counts the points it passed.
    bool CloseEveryEdge = false;
    int64_t PlainPoints = 0;
    int64_t ChainEndsHandedOver = 0;
    int64_t CrossingsSwapped = 0;
    // Set: the next point of a chain passed plainly is always queued and popped again, also where
    // it comes before every queued event and the sweep takes it straight from the chain (the
    // general path that is checked against), and it is queued before the pop instead of in the
    // cell of the next point's first event. RunPoints counts the points taken from the chain,
    // PointsInPlace those queued in such a cell, LoneTopsInPlace those of them that took over
    // the record of a chain point alone at the next point (TSweepEventQueue::PopLoneTopInPlace).
    bool QueueEveryPoint = false;
    int64_t RunPoints = 0;
    int64_t PointsInPlace = 0;
    int64_t LoneTopsInPlace = 0;
    // Set: a segment joining a bundle at a point is always placed by a walk from the bundle's
    // head, also where more than kJoinBatchSize segments start at the point and those joining
    // each bundle are sorted and merged in (the general path checked against). BatchedPoints
    // counts the points whose segments were merged so.
    static constexpr size_t kJoinBatchSize = 16;
    bool PlaceEveryFromHead = false;
    int64_t BatchedPoints = 0;
    // Set: a segment leaving a bundle at a point is removed by a walk from the bundle's head (the
    // general path the one-pass relinking is checked against).
    bool UnlinkEachFromHead = false;
    int64_t QuietPixels = 0;
    // The pixels whose records came back fresh from a quiet pixel's closing and were taken as
    // they stood (SetQuietPixelsRecycled).
    int64_t RecycledPixels = 0;
    int64_t QuietTopExits = 0;
    // The quiet pixels left through the right side, and the tests of such an exit that a new
    // neighbour did not repeat (SetQuietExitsKept); QuietTopExitsKept counts those of them whose
    // test had found the key leaving through the top.
    int64_t QuietRightExits = 0;
    int64_t QuietExitsKept = 0;
    int64_t QuietTopExitsKept = 0;
    int64_t QuietKeptPieces = 0;
    int64_t QuietRowKeys = 0;
    int64_t QuietTurningNeighbours = 0;
    int64_t QuietPastEarlierPixels = 0;

private:
    using TNode = TActiveList::TNode;
    using TNode2 = TActive2List::TNode;

    std::vector<TSegment2*> NewKeys_;
    // Active2List's nil node while the second sweep runs, read at every neighbour's look.
    TNode2* Nil2_ = nullptr;
    // The row of the last pixel opened in the second sweep, and the greatest x of the pixels
    // opened in that row.
    int32_t LastOpenRow_ = 0;
    int32_t LastOpenX_ = 0;
    bool HasLastOpen_ = false;
    // How many of the records at the head of HotPixelPool's free list quiet pixels' closings gave
    // back in a fresh record's state (ReleaseQuietPixel): the pool hands out the record given back
    // last, and any other record given back ends the count.
    size_t FreshPixels_ = 0;

    THotPixel* NewHotPixel(const TGridPoint& p);
    void ReleaseHotPixel(THotPixel* pixel);
    void ReleaseQuietPixel(THotPixel* pixel);
    TSegment2* NewSnapKey(TEdge* edge, int32_t index);
    // What IsQuietOpening finds of a quiet pixel's opening. `Turning`: the right neighbour ends
    // on the pixel's row and turns there; `PastEarlier`: the left neighbour may run into a pixel
    // opened earlier in the row; `Step`: the vertex's run point, the one after it following;
    // `RowOpens`: the next opening to be taken lies on the pixel's row.
    struct TQuietOpening {
        const TGridPoint* Step = nullptr;
        bool Leftward = false;
        bool Turning = false;
        bool PastEarlier = false;
        bool RowOpens = false;
        // The key's right neighbour, and its left one where the edge goes on rightward or
        // straight up (null for a leftward edge).
        TNode2* Right = nullptr;
        TNode2* Left = nullptr;
    };
    // `sameRow`: a pixel of the opening's row has opened before (LastOpenRow_).
    bool IsQuietOpening(const TSnapEvent& e, bool sameRow, TQuietOpening& found) const;
    void PassQuietVertex(const TSnapEvent& e, const TQuietOpening& found);
    void ScheduleQuietExit(TSegment2* key);
    // ScheduleQuietExit's test, the crossing made but not queued: null where the key leaves
    // through the top (LeavesThroughTop then set).
    TSnapEvent* TestQuietExit(TSegment2* key);
    // TestQuietExit without the crossing's point and direction where the key runs between grid
    // points: `crossing` keeps what MakePixelCrossingPoints needs to make them.
    TSnapEvent* TestQuietExitInIntegers(TSegment2* key, int64_t* crossing);
    // The same for the key of a pixel just passed, whose segment is the step from its vertex to
    // the next run point, `step` (IsQuietOpening).
    TSnapEvent* TestQuietExitFromStep(TSegment2* key, const TGridPoint* step, int64_t* crossing);
    void HandleQuietExit();
    void HandleQuietClose();
    void ReleaseSnapKey(TSegment2* key);
    void CancelPending(TSegment2* key);
    void CancelPending(TNode2* node);
    // `testPair` false: a segment and a pixel side next to each other there are known not to
    // cross, and are counted in CloseTestsLeftOut rather than tested (HandlePixelClose).
    void ScheduleSideCrossing(TNode2* a, bool testPair = true);
    // ScheduleSideCrossing where b, a's right neighbour in the list, is known.
    void ScheduleSideCrossingBeside(TNode2* a, TNode2* b, bool testPair = true);
    // ScheduleSideCrossing's test of a segment key against the pixel side on its right.
    void ScheduleSegmentSideCrossing(TSegment2* key, const TSegment2* right);
    // The crossing of a segment and a side whose integer steps have found one (dx and diff),
    // queued as ScheduleSegmentSideCrossing queues it where the exact ends let it stand.
    void ScheduleCrossingFromSteps(TSegment2* key, const TSegment2* right, const TGridPoint& p0,
                                   const TGridPoint& p1, int64_t dx, int64_t diff);
    TNode2* LeftNode(TNode2* n) const;
    TNode2* RightNode(TNode2* n) const;
    // The same for the node of a key in the list, which is neither null nor the nil node: only
    // the neighbour is looked at.
    TNode2* LeftOfListed(TNode2* n) const;
    TNode2* RightOfListed(TNode2* n) const;
    void SetGridPosition(const TGridPoint& p, int32_t kind, int32_t side);
    void HandleSideCrossing(const TSnapEvent& e);
    void HandlePixelClose();
    void HandleVertex(const TSnapEvent& e);
    // HandleVertex's steps where the vertex's pixel is opened in the active list, or its vertex
    // falls in one open already.
    void HandleOpenVertex(const TSnapEvent& e);

    // Per-point scratch of the sweep, kept across points for its storage.
    std::vector<TActiveInfo*> Touched_;
    std::vector<TSegment*> NewSegments_;
    std::vector<TActiveInfo*> NewBundles_;
    std::vector<TClosedEdge> Closed_;
    // RetireAtPoint's scratch: the segments of one entry that end at the point.
    std::vector<TSegment*> RetiredSegments_;
    // The sides of the regions the sweep finished, for the removal of small ones.
    std::vector<TClosedEdge> Finished_;
    // The boundary steps the small-region removal walked over the whole build, held in a bound.
    size_t SmallRegionWalk_ = 0;
    // The entry PassPlainPoint let run on: the next point of its segment is not queued yet.
    TActiveInfo* HeldEntry_ = nullptr;
    // BundleSegments' scratch: the segments joining bundles at the point, in the order they came,
    // while JoinInBatch_ holds them back from their bundles.
    struct TJoining {
        TActiveInfo* Entry;
        TSegment* Segment;
    };
    std::vector<TJoining> Joining_;
    bool JoinInBatch_ = false;

    void RetireAtPoint(const TSweepEvent& point, TNode* l, TNode* r);
    void AddBundle(TActiveInfo* entry);
    void BundleSegment(TSegment* segment);
    void BundleSegments();
    void ScheduleCrossing(TNode* a);
    // ScheduleCrossing's steps once the keys of `a` and its right neighbour are known.
    // kDefaults: the apart tests' switches are at their defaults (on), as in the copies below.
    template <bool kDefaults = false>
    void TestNeighbours(TNode* a, const TSegment& ka, const TSegment& kb);
    // ScheduleCrossing's queueing of the crossing its test found.
    void QueueCrossing(TActiveInfo* entry, const TGridSegment& a, const TGridSegment& b);
    void CancelCrossing(TActiveInfo* entry);
    void ReleaseEntry(TActiveInfo* entry);
    void ReleaseSegment(TSegment* segment);
    void FinishedChain();
    void SetSweepPoint(const TSweepEvent& point, int32_t side);
    bool PassPlainPoint(const TSweepEvent& point, bool boundariesOnly);
    // PassPlainPoint's steps once the point is known to be a chain point touching `e` alone.
    // kDefaults: the plain pass's switches are at their defaults and the edge list has no box
    // tree (PassPlainRun), whose run then holds the entry, counts the pass and sets the sweep
    // point itself.
    template <bool kDefaults = false>
    bool PassPlainEntry(TActiveInfo* e, const TSweepEvent& point, bool boundariesOnly);
    // PassPlainEntry through its copy for the setting (SetPlainPassPerSetting).
    template <bool kDefaults = false>
    bool PassPlainEntryAsSet(TActiveInfo* e, const TSweepEvent& point, bool boundariesOnly);
    void HandlePoint(const TSweepEvent& point, bool boundariesOnly);
    // HandlePoint's steps at a point that is not plain: entries meet, start or end there.
    void HandleMeetingPoint(const TSweepEvent& point, bool boundariesOnly);
    // HandleMeetingPoint's steps where one chain ends and one starts at the point with nothing
    // else there (SetChainEndsHandedOver); false, with nothing changed, elsewhere.
    bool HandOverAtChainEnd(const TSweepEvent& point, bool boundariesOnly);
    // HandleMeetingPoint's steps where two neighbours cross inside their segments with nothing
    // else there (SetCrossingsSwapped); false, with nothing changed, elsewhere.
    bool SwapAtCrossing(const TSweepEvent& point, bool boundariesOnly);
    // HandleMeetingPoint's last steps once the faces between l and r are known: the closed edge
    // goes on along its chain (true, the point is done), or the new entries open edges; then
    // the pairs beside the range are tested.
    bool OpenEdgesAtPoint(const TSweepEvent& point, TNode* l, TNode* r, int32_t closedCount,
                          const TClosedEdge& firstClosed, int32_t boundaryCount,
                          bool boundariesOnly, TEdge*& firstOpened, TEdge*& lastOpened);
    // The closed and opened edges linked around the point.
    void LinkEdgesAtPoint(TNode* l, TNode* r, int32_t closedCount, const TClosedEdge& firstClosed,
                          const TClosedEdge& lastClosed, int32_t boundaryCount, TEdge* firstOpened,
                          TEdge* lastOpened);
    bool NextPoint(TSweepEvent& current);
    // The held entry's next points while each is a lone top taken in place and passed plainly:
    // null once a point is taken that is not (its entry, if any, in Touched_), else the held
    // entry whose next point took no record in place (HeldEntry_ then cleared).
    TActiveInfo* PassPlainRun(TSweepEvent& current, bool boundariesOnly);
    template <bool kDefaults>
    TActiveInfo* PassPlainRunAs(TSweepEvent& current, bool boundariesOnly);
    // The sweep point of the last point the run's copy for the defaults passed, set once at the
    // run's end; null where none was passed since.
    const TGridPoint* PlainRunAt_ = nullptr;
    void SetPlainRunPoint();
    // The run's counts and its sweep point once the copy for the defaults ends: `passes` plain
    // passes, and `taken` lone tops taken after them that were not passed.
    void EndPlainRun(int64_t passes, int64_t taken);
    // NextPoint's steps for the held entry `e` where its next point took no record in place.
    bool NextAfterHeld(TSweepEvent& current, TActiveInfo* e);
    void CountVertex(const TSweepEvent& point);
    void EliminateClosedRegions();
    void EliminateFinishedRegions();
    TActiveInfo* NewEntry(TSegment* bundle);
};

// Removes the edges between equal fills, then joins edges that continue each other along one
// chain through a vertex where nothing else meets.
// join: also joins pieces of one chain meeting at a vertex of degree two (first graph only: the
// second graph's pieces end at pixel vertices the join does not carry over).
void SimplifyEdges(TGraph& graph, bool join = true);

} // namespace GeoMapper
