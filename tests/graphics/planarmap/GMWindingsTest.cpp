/*
 * Tests two holders of winding counts: TPathWindings, indexed entries of a key and a delta, and
 * TWindingList, a linked list of object cells drawn from a record pool. Small tables fix how
 * counts merge, scale and cancel, and when a zero stays. Random tests run the same operations on a
 * holder and on a simpler reference, then compare contents and order. The list tests add elements,
 * call Objects.PrepareForSweep() and only then build lists, since cells are placed by the Order of
 * their objects.
 */
#include "graphics/planarmap/GMWindings.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMRecordPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;

namespace {

using TEntries = std::vector<std::pair<int, int64_t>>; // key index, delta

// Entries go in through Add, so a repeated key is merged into its first entry and may cancel out:
// {0, 1} followed by {0, -1} leaves nothing. The result can thus be shorter than the input.
TPathWindings Make(const TEntries& entries, const int* keys) {
    TPathWindings w;
    for (auto [k, d] : entries)
        w.Add({&keys[k], d}, 1);
    return w;
}

// Turns each key pointer back into an index by subtracting the array start, so the windings must
// have been built over this same array. Entry order is kept, which makes the comparisons sensitive
// to order as well as to values.
TEntries Read(const TPathWindings& w, const int* keys) {
    TEntries out;
    for (uint32_t i = 0; i < w.Size(); ++i)
        out.push_back({static_cast<int>(static_cast<const int*>(w[i].Key) - keys), w[i].Delta});
    return out;
}

// Follows Next from Head, so the pairs come out in list order and an empty list gives an empty
// vector. Zero-count cells are reported too, which the tests on complement rules depend on.
std::vector<std::pair<const TObject*, int32_t>> Cells(const TWindingList& list) {
    std::vector<std::pair<const TObject*, int32_t>> out;
    for (const TWindingCell* c = list.Head; c; c = c->Next)
        out.push_back({c->Object, c->Count});
    return out;
}

} // namespace

TEST(PathWindings, CombiningOperations) {
    // Keys are told apart by address, not by value, so equal array elements still serve as
    // distinct keys.
    const int keys[4] = {};
    enum Op { kAdd, kAddAll, kCombineMax, kAssign };
    // One row is start, then op with other and factor, then expected. In "add all merges and drops
    // zeros", key 1 becomes 2 + 2 * -1 = 0 and is dropped, key 2 is appended as 8, and key 0
    // becomes 1 + 2 * -1 = -1 in its old place.
    struct Case {
        const char* name;
        TEntries start;
        Op op;
        TEntries other;
        int64_t factor;
        TEntries expected;
    } cases[] = {
        {"add then cancel", {{0, 1}}, kAdd, {{0, -1}}, 1, {}},
        {"add zero to empty keeps it", {}, kAdd, {{0, 0}}, 1, {{0, 0}}},
        {"add scales", {{1, 2}}, kAdd, {{0, 3}}, -2, {{1, 2}, {0, -6}}},
        {"add removal keeps order", {{0, 1}, {1, 2}, {2, 3}}, kAdd, {{1, -2}}, 1, {{0, 1}, {2, 3}}},
        {"add all merges and drops zeros",
         {{0, 1}, {1, 2}},
         kAddAll,
         {{1, -1}, {2, 4}, {0, -1}},
         2,
         {{0, -1}, {2, 8}}},
        {"add all drops own zero entries",
         {{0, 0}, {1, 1}},
         kAddAll,
         {{2, 1}},
         1,
         {{1, 1}, {2, 1}}},
        {"max, same sign, larger wins", {{0, -2}}, kCombineMax, {{0, -3}}, 1, {{0, -3}}},
        {"max, same sign, smaller loses", {{0, -4}}, kCombineMax, {{0, -3}}, 1, {{0, -4}}},
        {"max, signs differ", {{0, -2}}, kCombineMax, {{0, 3}}, 1, {{0, -2}}},
        {"max, factor flips the sign", {{0, -2}}, kCombineMax, {{0, 3}}, -1, {{0, -3}}},
        {"max appends and drops zeros", {{0, 0}}, kCombineMax, {{1, 5}, {2, 0}}, 1, {{1, 5}}},
        {"assign scales", {{3, 9}}, kAssign, {{0, 1}, {1, -2}}, 3, {{0, 3}, {1, -6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPathWindings w = Make(c.start, keys);
        if (c.op == kAdd) {
            // Add takes a single entry, so only the first pair of other is used, and a kAdd row
            // must have at least one.
            w.Add({&keys[c.other[0].first], c.other[0].second}, c.factor);
        } else {
            TPathWindings other = Make(c.other, keys);
            if (c.op == kAddAll)
                w.AddAll(other, c.factor);
            else if (c.op == kCombineMax)
                w.CombineMax(other, c.factor);
            else
                w.Assign(other, c.factor);
        }
        EXPECT_EQ(Read(w, keys), c.expected);
    }
    TPathWindings one = Make({{0, 1}}, keys);
    EXPECT_TRUE(one.IsInline());
    // Source and target are the same object here: the old entries have to be read before they are
    // overwritten, or the 1 would be lost instead of becoming -1.
    one.Assign(one, -1);
    EXPECT_EQ(Read(one, keys), (TEntries{{0, -1}}));
}

// Each test gets its own objects and its own cell pool, so BytesInUse starts afresh and a cell
// left over in one test cannot upset another.
class WindingListTest : public ::testing::Test {
protected:
    TChainData Chains;
    TObjectData Objects;
    TTransparentElementAttribute Attr;
    TRecordPool CellPool{sizeof(TWindingCell), 64};

    // Gives every element a new path, so one AddPath on it touches one object. Order is read only
    // after a later PrepareForSweep, which is why the tests call that again whenever they have
    // added elements.
    TElement* AddElement(int32_t rule) {
        TPath* path = Objects.NewPath(&Chains);
        path->FillRule = rule;
        return Objects.Root()->AddElement(path, &Attr);
    }
};

// Adds 1 and -1 for the same object by way of Merge. Under rules 10, 11 and 99 the cell vanishes
// at zero; under 9, 100 and 101 it stays with count 0, so the rows probe both edges of the range
// 10 to 99.
TEST_F(WindingListTest, MergeRemovesZeroCountsOnlyForPlainRules) {
    struct Case {
        int32_t rule;
        std::vector<int32_t> expected;
    } cases[] = {{11, {}}, {10, {}}, {99, {}}, {101, {0}}, {100, {0}}, {9, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        TElement* x = AddElement(c.rule);
        Objects.PrepareForSweep();
        TWindingList a(&CellPool), b(&CellPool);
        a.AddPath(x->Path, 1);
        b.AddPath(x->Path, -1);
        a.Merge(b);
        std::vector<int32_t> counts;
        for (auto [object, count] : Cells(a))
            counts.push_back(count);
        EXPECT_EQ(counts, c.expected);
        // Merge reads b without taking its cells over, so both lists own cells afterwards and both
        // must be cleared for the pool to reach zero.
        EXPECT_EQ(b.CellCount(), 1u) << "the other list stays";
        a.Clear();
        b.Clear();
    }
    EXPECT_EQ(CellPool.BytesInUse(), 0);
}

TEST_F(WindingListTest, AddPathInsertsEveryUserByDecreasingOrder) {
    TElement* first = AddElement(11);
    // Two elements are built on this one path, so a single AddPath(shared, 1) must produce two
    // cells, one for each.
    TPath* shared = Objects.NewPath(&Chains);
    TElement* low = Objects.Root()->AddElement(shared, &Attr);
    // Puts another element between the two users of the shared path, so their cells are not those
    // of neighbours in the element sequence.
    AddElement(11);
    TElement* high = Objects.Root()->AddElement(shared, &Attr);
    Objects.PrepareForSweep();
    ASSERT_LT(low->Order, high->Order);
    TWindingList list(&CellPool);
    list.AddPath(first->Path, 2);
    list.AddPath(shared, 1);
    auto cells = Cells(list);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].first, high);
    EXPECT_EQ(cells[1].first, low);
    EXPECT_EQ(cells[2].first, first);
    EXPECT_EQ(cells[2].second, 2);
    // The test sets no FillRule on the shared path, so the 10 seen in the cell is the value the
    // path had from NewPath.
    EXPECT_EQ(list.Head->Rule, 10);
    // The same three cells count as short for 2 but not for 1, so the limit depends on the
    // argument and not on the list alone.
    EXPECT_TRUE(list.IsShortFor(2));
    EXPECT_FALSE(list.IsShortFor(1));
    list.Clear();
}

// With only rules 10 and 11 present the outer list is empty. Rules 100 and 103 each get a cell
// with count 0 from the start, again with the higher Order first.
TEST_F(WindingListTest, OuterListSeedsComplementRules) {
    AddElement(10);
    AddElement(11);
    Objects.PrepareForSweep();
    TRecordPool lists(sizeof(TWindingList), 16);
    TWindingList* plain = TWindingList::MakeOuter(lists, &CellPool, Objects);
    EXPECT_EQ(plain->Head, nullptr);

    TElement* outside = AddElement(103);
    TElement* even = AddElement(100);
    // The two new elements need their place in the order before InitOuter can seed cells for them.
    Objects.PrepareForSweep();
    TWindingList outer;
    outer.InitOuter(&CellPool, Objects);
    auto cells = Cells(outer);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].first, even);
    EXPECT_EQ(cells[1].first, outside);
    EXPECT_EQ(cells[0].second, 0);

    // Crossing into and back out of `outside` keeps its zero cell.
    ADT::TIntPoint pts[2] = {{0, 0}, {0, 1}};
    TChain fwd, rev;
    fwd.Init(1, outside->Path, 2, pts, true, nullptr, false, nullptr, nullptr);
    rev.Init(2, even->Path, 2, pts, false, nullptr, false, nullptr, nullptr);
    const TChain* edge[] = {&fwd, &rev};
    // Direction 1 adds 1 for the chain initialised with true and -1 for the one with false, hence
    // -1 for even and 1 for outside. The call with -1 undoes both, and the cells remain at 0.
    outer.AddEdgeChains(edge, 2, 1);
    cells = Cells(outer);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].second, -1);
    EXPECT_EQ(cells[1].second, 1);
    outer.AddEdgeChains(edge, 2, -1);
    cells = Cells(outer);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].second, 0);
    EXPECT_EQ(cells[1].second, 0);
    outer.Clear();
    plain->Clear();
}

TEST_F(WindingListTest, RandomSequencesMatchAReferenceMap) {
    const int32_t rules[] = {10, 11, 12, 13, 100, 101, 102, 103};
    // The fixed seed makes a failing round repeat on the next run, so the round number in the
    // trace is enough to find it again.
    std::mt19937 rng(7);
    std::vector<TElement*> elements;
    for (int i = 0; i < 12; ++i)
        elements.push_back(AddElement(rules[rng() % 8]));
    Objects.PrepareForSweep();

    using TRef = std::map<int32_t, std::pair<const TObject*, int32_t>>; // order -> object, count
    // Mirrors the list's rule for zeros: a missing object is stored even with count 0, and only an
    // existing cell that reaches 0 under rules 10 to 99 is erased. Adding 0 twice to a plain
    // object therefore creates a cell and then removes it.
    auto refAdd = [](TRef& ref, const TElement* e, int32_t count) {
        auto it = ref.find(e->Order);
        if (it == ref.end()) {
            ref[e->Order] = {e, count};
            return;
        }
        it->second.second += count;
        int32_t rule = e->Path->FillRule;
        if (it->second.second == 0 && rule >= 10 && rule <= 99)
            ref.erase(it);
    };
    // The map ascends by order while the list descends, so the map is read backwards. A failing
    // ASSERT_EQ leaves only this lambda; the test itself goes on.
    auto expectSame = [](const TWindingList& list, const TRef& ref) {
        std::vector<std::pair<const TObject*, int32_t>> want;
        for (auto it = ref.rbegin(); it != ref.rend(); ++it)
            want.push_back(it->second);
        ASSERT_EQ(Cells(list), want);
    };

    ADT::TIntPoint pts[2] = {{0, 0}, {0, 1}};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TWindingList a(&CellPool), b(&CellPool);
        TRef ra, rb;
        for (int step = 0; step < 30; ++step) {
            TElement* e = elements[rng() % elements.size()];
            // Gives counts from -2 to 2, so sums often come back to zero and the zero count itself
            // is tried.
            int32_t count = static_cast<int32_t>(rng() % 5) - 2;
            switch (rng() % 4) {
            case 0:
                a.AddPath(e->Path, count);
                refAdd(ra, e, count);
                break;
            case 1:
                b.AddPath(e->Path, count);
                refAdd(rb, e, count);
                break;
            case 2: {
                TChain chain;
                bool forward = rng() % 2 != 0;
                int32_t direction = rng() % 2 ? 1 : -1;
                chain.Init(1, e->Path, 2, pts, forward, nullptr, false, nullptr, nullptr);
                const TChain* edge[] = {&chain};
                a.AddEdgeChains(edge, 1, direction);
                refAdd(ra, e, forward ? direction : -direction);
                break;
            }
            // Merging must equal adding each cell of b to a, including its zero cells. Comparing b
            // with rb afterwards shows that b was left as it was.
            default:
                a.Merge(b);
                for (auto& [order, cell] : rb)
                    refAdd(ra, static_cast<const TElement*>(cell.first), cell.second);
                break;
            }
            expectSame(a, ra);
            expectSame(b, rb);
        }
        // The copy must match the reference and hold cells that can be released on their own: all
        // three lists are cleared before the pool is expected to be empty.
        TWindingList copy(&CellPool);
        copy.CopyFrom(a);
        expectSame(copy, ra);
        copy.Clear();
        a.Clear();
        b.Clear();
        EXPECT_EQ(CellPool.BytesInUse(), 0);
    }
}

// Many entries added at once find their keys through an index: the entries, their order and the
// removals at zero (a key coming back is appended anew) must be those of one Add after another,
// from lists that start empty or with entries of their own, short and long runs, zero deltas.
TEST(PathWindings, AddEachMatchesOneAddAfterAnother) {
    const int keys[40] = {};
    std::mt19937 rng(11);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // A small key count makes repeats and cancellations frequent, while a large one gives many
        // distinct keys.
        const int keyCount = 1 + int(rng() % 40);
        TEntries start;
        for (int i = 0, n = int(rng() % 6); i < n; ++i)
            start.push_back({int(rng() % keyCount), int64_t(rng() % 3) - 1});
        std::vector<TPathWindings::TEntry> run;
        // Only every seventh round draws zero deltas; the others use 1 and -1. A key getting 1,
        // -1, 1 is removed by the second and comes back at the end by the third. The run may also
        // be empty.
        for (int i = 0, n = int(rng() % 80); i < n; ++i)
            run.push_back({&keys[rng() % keyCount],
                           round % 7 == 0 ? int64_t(rng() % 3) - 1 : (rng() % 2 ? 1 : -1)});
        TPathWindings inTurn = Make(start, keys);
        for (const TPathWindings::TEntry& e : run)
            inTurn.Add(e, 1);
        TPathWindings together = Make(start, keys);
        together.AddEach(run.data(), run.size());
        ASSERT_EQ(Read(together, keys), Read(inTurn, keys));
    }
}

// Successive objects whose walks start at the place found for the one before (the chains of a
// bundle, topmost first) must leave the lists the reference says, whether the objects come in
// descending order or not, through single paths, a path of several objects and edge chains.
TEST_F(WindingListTest, WalksFromThePlaceBeforeMatchAReferenceMap) {
    const int32_t rules[] = {10, 11, 100, 103};
    std::mt19937 rng(5);
    std::vector<TElement*> elements;
    for (int i = 0; i < 30; ++i)
        elements.push_back(AddElement(rules[rng() % 4]));
    // The three elements on this path appear separately in elements, but picking any one of them
    // changes the cells of all three.
    TPath* shared = Objects.NewPath(&Chains);
    shared->FillRule = 11;
    for (int i = 0; i < 3; ++i)
        elements.push_back(Objects.Root()->AddElement(shared, &Attr));
    Objects.PrepareForSweep();
    std::map<int32_t, std::pair<const TObject*, int32_t>> reference;
    // Takes a path rather than an element, since one call must count for each object on that path.
    const auto refAdd = [&](const TPath* path, int32_t count) {
        for (uint32_t i = 0; i < path->Objects.Size(); ++i) {
            const TObject* o = path->Objects[i];
            auto it = reference.find(o->Order);
            if (it == reference.end()) {
                reference[o->Order] = {o, count};
                continue;
            }
            it->second.second += count;
            if (it->second.second == 0 && path->FillRule >= 10 && path->FillRule <= 99)
                reference.erase(it);
        }
    };
    ADT::TIntPoint pts[2] = {{0, 0}, {0, 1}};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TWindingList list(&CellPool);
        reference.clear();
        for (int run = 0; run < 4; ++run) {
            // A run of paths sorted by descending order as a bundle has them, or shuffled.
            std::vector<TElement*> picked;
            for (int i = 0, n = 1 + int(rng() % 20); i < n; ++i)
                picked.push_back(elements[rng() % elements.size()]);
            // About two runs in three are sorted. Picks may repeat, so a 1 and a -1 for the same
            // plain object can remove the very cell at which the last walk ended, and the next
            // walk must still work.
            if (rng() % 3 != 0)
                std::sort(picked.begin(), picked.end(),
                          [](const TElement* a, const TElement* b) { return a->Order > b->Order; });
            // One place serves a whole run and is passed to both AddPath and AddEdgeChains, so
            // each must leave it usable for the other. The next run begins with a fresh one.
            TWindingList::TPlace place;
            for (TElement* e : picked) {
                const int32_t count = rng() % 2 ? 1 : -1;
                if (rng() % 2) {
                    list.AddPath(e->Path, count, &place);
                    refAdd(e->Path, count);
                } else {
                    TChain chain;
                    const bool forward = rng() % 2 != 0;
                    chain.Init(1, e->Path, 2, pts, forward, nullptr, false, nullptr, nullptr);
                    const TChain* edge[] = {&chain};
                    list.AddEdgeChains(edge, 1, count, &place);
                    refAdd(e->Path, forward ? count : -count);
                }
            }
            std::vector<std::pair<const TObject*, int32_t>> want;
            for (auto it = reference.rbegin(); it != reference.rend(); ++it)
                want.push_back(it->second);
            ASSERT_EQ(Cells(list), want);
        }
        list.Clear();
    }
    EXPECT_EQ(CellPool.BytesInUse(), 0);
}

namespace {

// Restores the indexed windings however the test leaves.
struct TIndexedWindings {
    explicit TIndexedWindings(bool on) { SetIndexedWindings(on); }
    // Sets true rather than the value found on entry, so an inner guard would end an outer guard's
    // false setting early.
    ~TIndexedWindings() { SetIndexedWindings(true); }
};

} // namespace

// Windings of many keys combine through an index of their places and drop zero entries in one
// pass: the entries and their order must be those found one key after another from the start,
// with each zero erased in turn, small and large, empty, disjoint and overlapping, with deltas
// that cancel, negative ones, zero entries of their own, each with the other scaled by several
// factors and combined with itself.
TEST(PathWindings, AddAllAndCombineMaxMatchTheSearchFromTheStart) {
    // Must cover the highest key of any row: "large" uses keys up to 1000 + 2000 - 1 = 2999. A
    // bigger row has to stay below 4000.
    static const int keys[4000] = {};
    struct Case {
        const char* name;
        int ownCount;
        int otherCount;
        // Own keys run from 0 to ownCount - 1, so this sets the overlap: for "overlapping", keys
        // 150 to 299 are shared and 300 to 449 are new.
        int otherFirstKey;
        int64_t low, high; // deltas drawn from [low, high], zero left out unless inside
        bool cancel;       // the other's deltas of shared keys are plus or minus the own ones
    } cases[] = {
        {"both empty", 0, 0, 0, 1, 3, false},
        {"empty against many", 0, 500, 0, 1, 3, false},
        {"many against empty", 500, 0, 0, 1, 3, false},
        {"few overlapping", 3, 4, 1, -2, 2, false},
        {"disjoint", 300, 300, 300, 1, 4, false},
        {"overlapping", 300, 300, 150, 1, 4, false},
        {"zeros produced", 300, 300, 0, 1, 4, true},
        {"zeros produced, partly shared", 400, 300, 200, -3, 3, true},
        {"negative counts", 300, 300, 100, -6, -1, false},
        {"own zero entries", 300, 300, 100, -1, 1, false},
        {"many against few", 2000, 100, 1950, -2, 2, true},
        {"many against a handful", 1000, 10, 995, -2, 2, true},
        {"few against many", 100, 2000, 50, -2, 2, true},
        {"large", 2000, 2000, 1000, -3, 3, true},
    };
    enum Op { kAddAll, kCombineMax };
    std::mt19937 rng(3);
    for (const Case& c : cases) {
        const auto draw = [&]() {
            for (;;) {
                // For low -3 and high 3 the remainder by 7 runs from 0 to 6, giving deltas from -3
                // to 3.
                const int64_t d = c.low + int64_t(rng() % uint64_t(c.high - c.low + 1));
                if (d != 0 || (c.low <= 0 && c.high >= 0))
                    return d;
            }
        };
        std::vector<int> ownKeys(size_t(c.ownCount)), otherKeys(size_t(c.otherCount));
        for (int i = 0; i < c.ownCount; ++i)
            ownKeys[size_t(i)] = i;
        for (int i = 0; i < c.otherCount; ++i)
            otherKeys[size_t(i)] = c.otherFirstKey + i;
        // Shuffling separates entry order from key order, so a result that came out sorted by key
        // would be noticed.
        std::shuffle(ownKeys.begin(), ownKeys.end(), rng);
        std::shuffle(otherKeys.begin(), otherKeys.end(), rng);
        std::map<int, int64_t> ownDelta;
        TEntries own, other;
        for (int k : ownKeys) {
            own.push_back({k, draw()});
            ownDelta[k] = own.back().second;
        }
        for (int k : otherKeys) {
            const auto shared = ownDelta.find(k);
            // An own delta of 3 is met by 3 or -3, so AddAll with factor 1 or -1 brings about half
            // of the shared keys to zero, and these must be dropped.
            if (c.cancel && shared != ownDelta.end())
                other.push_back({k, rng() % 2 ? shared->second : -shared->second});
            else
                other.push_back({k, draw()});
        }
        for (Op op : {kAddAll, kCombineMax}) {
            for (int64_t factor : {1, -1, 2, -3}) {
                // Combined with itself, w is both read and changed by one call. AddAll with factor
                // -1 then cancels every entry.
                for (bool self : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << c.name << (op == kAddAll ? ", add all" : ", max") << ", factor "
                                 << factor << (self ? ", with itself" : ""));
                    TEntries results[2];
                    // The plain search fills results[0] and the indexed way results[1], both from
                    // the same input. The guard is made before the windings, so they are also
                    // built in the chosen mode.
                    for (bool indexed : {false, true}) {
                        TIndexedWindings mode(indexed);
                        TPathWindings w = Make(own, keys);
                        const TPathWindings o = Make(other, keys);
                        const TPathWindings& with = self ? w : o;
                        if (op == kAddAll)
                            w.AddAll(with, factor);
                        else
                            w.CombineMax(with, factor);
                        results[indexed] = Read(w, keys);
                    }
                    ASSERT_EQ(results[1], results[0]);
                }
            }
        }
    }
}
