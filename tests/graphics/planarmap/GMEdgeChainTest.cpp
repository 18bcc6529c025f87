#include "graphics/planarmap/GMEdgeChain.h"

#include "graphics/planarmap/GMChainExport.h"
#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMIntersectionEngine.h"
#include "graphics/planarmap/GMMap.h"
#include "tests/graphics/geometry/RecordingContourEngine.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GeoMapper::TEdge;
using GeoMapper::TGraphEdgeChain;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TGraphBuilder;
using GeoMapperTest::TScene;
using GeoMapperTest::TVertex;
using TCalls = std::vector<std::string>;

// One closed outline: its corners in order and the tags of the sides leaving them, all with one
// tag flag.
struct TTaggedContour {
    std::vector<ADT::TIntPoint> Points;
    std::vector<int32_t> Tags;
    bool TagFlag = true;
};

void AddOpaque(TScene& scene, const TTaggedContour& c) {
    std::vector<GeoMapperTest::TTag> tags;
    for (int32_t t : c.Tags)
        tags.push_back({t, c.TagFlag});
    scene.Add(11, true, {c.Points}, {tags});
}

// Two vertices P (0, 0) and Q (10, 10) joined by three paths: through (10, -5) (edges a, b),
// through (0, 10) (edges c, d) and directly (edge e); beside it a square ring s1..s4 of degree-2
// vertices. Edges run from their lower point to their upper one (y, then x).
struct TThetaAndRing {
    TGraphBuilder B;
    std::map<std::string, TEdge*> Edges;

    TThetaAndRing() {
        Edges["a"] = B.AddEdge({0, 0}, {10, -5});
        Edges["b"] = B.AddEdge({10, -5}, {10, 10});
        Edges["c"] = B.AddEdge({0, 0}, {0, 10});
        Edges["d"] = B.AddEdge({0, 10}, {10, 10});
        Edges["e"] = B.AddEdge({0, 0}, {10, 10});
        Edges["s1"] = B.AddEdge({20, 0}, {30, 0});
        Edges["s2"] = B.AddEdge({30, 0}, {30, 10});
        Edges["s3"] = B.AddEdge({30, 10}, {20, 10});
        Edges["s4"] = B.AddEdge({20, 10}, {20, 0});
        B.Finish();
    }

    std::string NameOf(const TEdge* e) const {
        for (const auto& [name, edge] : Edges)
            if (edge == e)
                return name;
        return e ? "?" : "-";
    }

    // "first/side last/side open|closed", or "" for an empty chain.
    std::string Describe(const TGraphEdgeChain& c) const {
        if (c.IsEmpty())
            return "";
        std::ostringstream out;
        out << NameOf(c.First) << "/" << int(c.FirstSide) << " " << NameOf(c.Last) << "/"
            << int(c.LastSide) << (c.Closed ? " closed" : " open");
        return out.str();
    }
};

TEST(EdgeChain, OnlyTheRepresentativeFindsItsChain) {
    // Open chains: the representative is the end edge whose outer end point comes first in sweep
    // order. Chain a-b runs Q -> (10, -5) -> P walked from a along its side 1, so it starts on b's
    // side 0; P (0, 0) precedes Q, so a (the end at P) represents it. In the ring every first
    // point ties at (20, 0) between s1 and s4; s1's second point (30, 0) comes before (20, 10).
    const struct {
        const char* edge;
        const char* chain;
    } cases[] = {
        {"a", "b/0 a/1 open"},
        {"b", ""},
        {"c", "c/1 d/1 open"},
        {"d", ""},
        {"e", "e/1 e/1 open"},
        {"s1", "s1/1 s4/0 closed"},
        {"s2", ""},
        {"s3", ""},
        {"s4", ""},
    };
    TThetaAndRing g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(g.Describe(TGraphEdgeChain::Find(g.Edges.at(c.edge))), c.chain);
        EXPECT_EQ(g.Edges.at(c.edge)->IsRepresentative(), *c.chain != '\0');
    }
    // The answers are cached: asked again from another edge first, the choice stays.
    TThetaAndRing h;
    EXPECT_FALSE(h.Edges.at("s3")->IsRepresentative());
    EXPECT_TRUE(h.Edges.at("s1")->IsRepresentative());
    EXPECT_EQ(h.Edges.at("s3")->EdgeFlags & TEdge::kRepresentativeMask, TEdge::kRepresentativeNo);
    EXPECT_EQ(h.Edges.at("s1")->EdgeFlags & TEdge::kRepresentativeMask, TEdge::kRepresentativeYes);
}

TEST(EdgeChain, EmitsTheChainInEitherDirection) {
    // Edges without input chains carry value 0 in direction 1 on every segment.
    const struct {
        const char* name;
        const char* edge;
        bool forward, begin, end, values;
        TCalls calls;
    } cases[] = {
        {"open forward with values",
         "a",
         true,
         true,
         true,
         true,
         {"F 1", "M 10 10", "T 0 1", "L 10 -5", "T 0 1", "L 0 0", "E"}},
        {"open backward with values",
         "a",
         false,
         true,
         true,
         true,
         {"F 1", "M 0 0", "T 0 1", "L 10 -5", "T 0 1", "L 10 10", "E"}},
        {"open forward without values",
         "a",
         true,
         true,
         true,
         false,
         {"F 1", "M 10 10", "L 10 -5", "L 0 0", "E"}},
        {"open backward without values",
         "a",
         false,
         true,
         true,
         false,
         {"F 1", "M 0 0", "L 10 -5", "L 10 10", "E"}},
        {"one edge", "e", true, true, true, false, {"F 1", "M 0 0", "L 10 10", "E"}},
        {"ring forward with values",
         "s1",
         true,
         true,
         true,
         true,
         {"F 0", "M 20 0", "T 0 1", "L 30 0", "T 0 1", "L 30 10", "T 0 1", "L 20 10", "T 0 1",
          "L 20 0", "C"}},
        {"ring backward without values",
         "s1",
         false,
         true,
         true,
         false,
         {"F 0", "M 20 0", "L 20 10", "L 30 10", "L 30 0", "L 20 0", "C"}},
        {"ring without opening or closing",
         "s1",
         true,
         false,
         false,
         true,
         {"T 0 1", "L 30 0", "T 0 1", "L 30 10", "T 0 1", "L 20 10", "T 0 1", "L 20 0"}},
        {"open chain closing only", "c", true, false, true, false, {"L 0 10", "L 10 10", "E"}},
        {"not a representative", "b", true, true, true, true, {}},
        {"not a representative without values", "s2", true, true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TThetaAndRing g;
        TGraphEdgeChain chain = TGraphEdgeChain::Find(g.Edges.at(c.edge));
        RecordingContourEngine engine;
        chain.Emit(engine, c.forward, c.begin, c.end, c.values);
        EXPECT_EQ(engine.Calls, c.calls);
    }
}

TEST(EdgeChain, MarksAtEdgeEndsGiveTheSegmentValues) {
    // a and b are one segment each (exact start and end, no run: segment 0). The walk forward
    // runs along b's side 0 and a's side 1.
    const struct {
        const char* name;
        int16_t aStart, aEnd, bStart, bEnd;
        int32_t aStartValue, aEndValue;
        TCalls forward;
    } cases[] = {
        {"end mark: its value along the walk", -1, 0, -1, 32767, 0, 77, {"T 0 1", "T 77 1"}},
        {"start mark: its value against the walk", 0, 32767, -1, 32767, 55, 0, {"T 0 1", "T 55 0"}},
        {"both on one segment: the end mark wins", 0, 0, -1, 32767, 55, 77, {"T 0 1", "T 77 1"}},
        {"absorbed edge: value 1", -1, 32767, 32767, -1, 0, 0, {"T 1 1", "T 0 1"}},
        {"segment beyond the end mark: value 1", -1, -1, -1, 32767, 0, 0, {"T 0 1", "T 1 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TThetaAndRing g;
        TEdge* a = g.Edges.at("a");
        TEdge* b = g.Edges.at("b");
        a->StartValueIndex = c.aStart;
        a->EndValueIndex = c.aEnd;
        a->StartValue = c.aStartValue;
        a->EndValue = c.aEndValue;
        b->StartValueIndex = c.bStart;
        b->EndValueIndex = c.bEnd;
        TGraphEdgeChain chain = TGraphEdgeChain::Find(a);
        ASSERT_FALSE(chain.IsEmpty());
        RecordingContourEngine engine;
        chain.Emit(engine, true, false, false, true);
        TCalls tags;
        for (const std::string& call : engine.Calls)
            if (call[0] == 'T')
                tags.push_back(call);
        EXPECT_EQ(tags, c.forward);
        // Backwards each value keeps its segment, with the direction turned.
        engine.Calls.clear();
        chain.Emit(engine, false, false, false, true);
        TCalls back;
        for (const std::string& call : engine.Calls)
            if (call[0] == 'T')
                back.push_back(call);
        ASSERT_EQ(back.size(), tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            const std::string& f = tags[tags.size() - 1 - i];
            const bool marked = f != "T 0 1" && f != "T 1 1";
            std::string expected = f;
            if (marked)
                expected.back() = f.back() == '1' ? '0' : '1';
            EXPECT_EQ(back[i], expected) << i;
        }
    }
}

// The chains of a computed map, each emitted forward with values.
std::vector<TCalls> EmitAllChains(GeoMapper::TMap& map, bool withValues) {
    std::vector<TCalls> out;
    for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
        TGraphEdgeChain chain = TGraphEdgeChain::Find(e);
        if (chain.IsEmpty())
            continue;
        RecordingContourEngine engine;
        chain.Emit(engine, true, true, true, withValues);
        out.push_back(engine.Calls);
    }
    return out;
}

TEST(EdgeChainOnMap, TagsOfALoneOutlineComeBackWithTheirSegments) {
    // A lone square is one ring of degree-2 vertices. Its representative starts at (0, 0) and
    // leaves along the bottom side ((10, 0) precedes (0, 10)), so the ring is walked
    // counter-clockwise; a tag's flag comes back as given where the walk follows the input's
    // direction and inverted where it runs against it.
    const struct {
        const char* name;
        TTaggedContour square;
        TCalls calls;
    } cases[] = {
        {"counter-clockwise, flag set",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {11, 12, 13, 14}, true},
         {"F 0", "M 0 0", "T 11 1", "L 10 0", "T 12 1", "L 10 10", "T 13 1", "L 0 10", "T 14 1",
          "L 0 0", "C"}},
        {"clockwise, flag clear",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {21, 22, 23, 24}, false},
         {"F 0", "M 0 0", "T 24 1", "L 10 0", "T 23 1", "L 10 10", "T 22 1", "L 0 10", "T 21 1",
          "L 0 0", "C"}},
        {"counter-clockwise, flag clear",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {31, 32, 33, 34}, false},
         {"F 0", "M 0 0", "T 31 0", "L 10 0", "T 32 0", "L 10 10", "T 33 0", "L 0 10", "T 34 0",
          "L 0 0", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScene input;
        AddOpaque(input, c.square);
        GeoMapper::TMap map;
        GeoMapper::ComputeMap(map, *input.Stack, nullptr);
        ASSERT_TRUE(map.Graph);
        const std::vector<TCalls> chains = EmitAllChains(map, true);
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0], c.calls);
        // Without values the same points, and no tags.
        TCalls points;
        for (const std::string& call : c.calls)
            if (call[0] != 'T')
                points.push_back(call);
        EXPECT_EQ(EmitAllChains(map, false).at(0), points);
        GeoMapper::ReleaseMap(map);
    }
}

// Answers like the base engine and logs every record it is handed, field by field (the segments
// unless told not to), counting the records that come with segments.
struct TLoggingEngine : GeoMapper::TIntersectionEngine {
    TLoggingEngine() : TIntersectionEngine(0, 0) {}
    std::vector<std::string> Log;
    bool Reads = true;
    bool LogSegments = true;
    int WithSegments = 0;

    bool ReadsSegments() const override { return Reads; }

    bool ProcessChainAt(GeoMapper::TChainSample* list, const GeoMapper::TGridPoint* p) override {
        std::ostringstream out;
        if (p)
            out << "at " << p->x << " " << p->y << ":";
        else
            out << "link:";
        for (const GeoMapper::TChainSample* r = list; r; r = r->Next) {
            out << " [";
            for (int32_t i = 0; i < r->Size; ++i)
                out << r->Values[i] << "/" << int(r->Sides[i]) << " ";
            out << r->PrevValue << " " << int(r->NoPrevValue) << " " << r->LowIndex << " "
                << r->LowParam << " " << r->CurrentParam;
            WithSegments += r->InSegment || r->OutSegment ? 1 : 0;
            for (const GeoMapper::TGridSegment* s : {r->InSegment, r->OutSegment})
                if (s && LogSegments)
                    out << " (" << s->x0 << " " << s->y0 << " " << s->dx << " " << s->dy << ")";
            out << "]";
        }
        Log.push_back(out.str());
        return TIntersectionEngine::ProcessChainAt(list, p);
    }
};

TTaggedContour TaggedBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t tag) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {tag, tag + 1, tag + 2, tag + 3}, true};
}

// Overlapping outlines with tags: crossings of degree 4, a shared stretch and a lone triangle.
void AddOverlaps(TScene& input) {
    AddOpaque(input, TaggedBox(0, 0, 10, 10, 100));
    AddOpaque(input, TaggedBox(5, 5, 15, 15, 200));
    AddOpaque(input, TaggedBox(10, -5, 20, 5, 300));
    AddOpaque(input, {{{30, 0}, {40, 3}, {33, 9}}, {401, 402, 403}, false});
}

TEST(ExportChainsOnMap, TheBaseAnswerMarksEveryExportedEndAtItsOwnSegment) {
    TScene input;
    AddOverlaps(input);
    GeoMapper::TMap map;
    GeoMapper::ComputeMap(map, *input.Stack, nullptr);
    ASSERT_TRUE(map.Graph);
    // Edge ends at vertices where other than two edges meet, found from the geometry alone.
    std::map<TVertex, int> degree;
    for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
        const std::vector<TVertex> p = PointsOf(e);
        ++degree[p.front()];
        ++degree[p.back()];
    }
    TLoggingEngine engine;
    map.ExportChains(engine);
    EXPECT_FALSE(engine.Log.empty());
    int marked = 0;
    for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
        const std::vector<TVertex> p = PointsOf(e);
        SCOPED_TRACE(testing::Message() << p.front().first << "," << p.front().second << " - "
                                        << p.back().first << "," << p.back().second);
        if (e->StartValueIndex == TEdge::kNoEndValue && e->EndValueIndex == TEdge::kNoStartValue)
            continue; // absorbed into a link
        // A one-segment edge keeps a single mark: when both ends are answered, the second
        // answer resets the first end's number (start to 32767, end to -1).
        const bool oneSegment = e->LastIndex() - e->FirstIndex() == 1;
        const struct {
            int16_t mark, unset, reset, position;
            int32_t value;
            int degree;
        } ends[] = {
            {e->StartValueIndex, TEdge::kNoStartValue, TEdge::kNoEndValue, int16_t(e->FirstIndex()),
             e->StartValue, degree[p.front()]},
            {e->EndValueIndex, TEdge::kNoEndValue, TEdge::kNoStartValue,
             int16_t(e->LastIndex() - 1), e->EndValue, degree[p.back()]},
        };
        for (int k = 0; k < 2; ++k) {
            const auto& end = ends[k];
            if (end.mark == end.unset) {
                EXPECT_EQ(end.value, 0);
                // Only ends where the outline simply runs on through two edges stay unmarked.
                EXPECT_EQ(end.degree, 2);
                continue;
            }
            ++marked;
            if (oneSegment && end.mark == end.reset) {
                EXPECT_EQ(ends[1 - k].mark, ends[1 - k].position);
                continue;
            }
            EXPECT_EQ(end.mark, end.position);
            EXPECT_EQ(end.value, 0);
        }
    }
    EXPECT_GT(marked, 8);
    GeoMapper::ReleaseMap(map);
}

TEST(ExportChainsOnMap, TwoComputationsOfOneInputHandOverIdenticalRecords) {
    std::vector<std::string> logs[2];
    for (std::vector<std::string>& log : logs) {
        TScene input;
        AddOverlaps(input);
        GeoMapper::TMap map;
        GeoMapper::ComputeMap(map, *input.Stack, nullptr);
        ASSERT_TRUE(map.Graph);
        TLoggingEngine engine;
        map.ExportChains(engine);
        log = engine.Log;
        GeoMapper::ReleaseMap(map);
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
    // The tags reach the engine, or equal logs would prove little.
    bool tagged = false;
    for (const std::string& line : logs[0])
        for (const char* tag : {"101/", "102/", "201/", "202/", "301/", "401/", "402/"})
            tagged = tagged || line.find(tag) != std::string::npos;
    EXPECT_TRUE(tagged);
}

TEST(ExportChainsOnMap, AnEngineNotReadingSegmentsGetsTheSameRecordsWithoutThem) {
    // Every record field but the segments, and the marks the answers leave on the edges, for an
    // engine reading the segments or not, with the segments made only where read or always.
    struct Run {
        std::vector<std::string> log, logWithSegments;
        std::vector<int32_t> marks;
        int withSegments = 0;
    };
    const auto run = [](bool reads, bool onlyWhereRead) {
        GeoMapper::SetSegmentsOnlyWhereRead(onlyWhereRead);
        Run out;
        for (bool logSegments : {false, true}) {
            TScene input;
            AddOverlaps(input);
            GeoMapper::TMap map;
            GeoMapper::ComputeMap(map, *input.Stack, nullptr);
            EXPECT_TRUE(map.Graph);
            TLoggingEngine engine;
            engine.Reads = reads;
            engine.LogSegments = logSegments;
            if (map.Graph)
                map.ExportChains(engine);
            (logSegments ? out.logWithSegments : out.log) = engine.Log;
            out.withSegments = engine.WithSegments;
            out.marks.clear();
            for (TEdge* e = map.Graph ? map.Graph->Edges->FirstEdge : nullptr; e; e = e->NextInList)
                out.marks.insert(out.marks.end(), {e->StartValueIndex, e->EndValueIndex,
                                                   e->StartValue, e->EndValue});
            GeoMapper::ReleaseMap(map);
        }
        GeoMapper::SetSegmentsOnlyWhereRead(true);
        return out;
    };
    const Run reading = run(true, true);
    EXPECT_FALSE(reading.log.empty());
    EXPECT_GT(reading.withSegments, 0);
    EXPECT_NE(reading.log, reading.logWithSegments);
    for (bool reads : {true, false}) {
        for (bool onlyWhereRead : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "reads " << reads << ", only where read " << onlyWhereRead);
            const Run r = run(reads, onlyWhereRead);
            EXPECT_EQ(r.log, reading.log);
            EXPECT_EQ(r.marks, reading.marks);
            if (reads || !onlyWhereRead) {
                EXPECT_EQ(r.logWithSegments, reading.logWithSegments);
                EXPECT_EQ(r.withSegments, reading.withSegments);
            } else {
                EXPECT_EQ(r.logWithSegments, reading.log);
                EXPECT_EQ(r.withSegments, 0);
            }
        }
    }
}

TEST(ExportChainsOnMap, AMapWithoutGraphExportsNothing) {
    TLoggingEngine engine;
    GeoMapper::TMap empty;
    empty.ExportChains(engine);
    TScene input;
    AddOverlaps(input);
    GeoMapper::TMap released;
    GeoMapper::ComputeMap(released, *input.Stack, nullptr);
    GeoMapper::ReleaseMap(released);
    released.ExportChains(engine);
    EXPECT_TRUE(engine.Log.empty());
}

TEST(ExportChainsOnMap, BridgesWithoutInputGoToTheEngineUpToTwiceTheDistance) {
    // A bar one unit wide across a box is removed as a narrow passage when the map's distance is
    // 1; its place in the box's top and bottom sides is closed by bridges of length 1 that carry
    // no input. Each bridge's ends meet one other edge only, so it goes to the engine as a link
    // exactly when it is no longer than twice the distance.
    const struct {
        const char* name;
        bool mapsOwnDistance;
        double distance;
        int links;
    } cases[] = {
        {"the map's own distance 1", true, 1.0, 2},
        {"half a unit: length exactly twice", false, 0.5, 2},
        {"just under half a unit", false, 0.49, 0},
        {"no distance", false, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScene input;
        AddOpaque(input, {{{0, 3}, {20, 3}, {20, 12}, {0, 12}}, {}, true});
        AddOpaque(input, {{{10, -5}, {11, -5}, {11, 20}, {10, 20}}, {}, true});
        GeoMapper::TMapOptions options;
        options.Distance = 1.0;
        GeoMapper::TMap map;
        GeoMapper::ComputeMap(map, *input.Stack, &options);
        ASSERT_TRUE(map.Graph);
        std::map<TVertex, int> degree;
        std::vector<TEdge*> bridges;
        for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
            const std::vector<TVertex> p = PointsOf(e);
            ++degree[p.front()];
            ++degree[p.back()];
            if (!e->Chain)
                bridges.push_back(e);
        }
        ASSERT_EQ(bridges.size(), 2u);
        for (TEdge* b : bridges) {
            const std::vector<TVertex> p = PointsOf(b);
            ASSERT_EQ(p.size(), 2u);
            ASSERT_EQ(p.back().first - p.front().first, 1);
            ASSERT_EQ(p.back().second, p.front().second);
            ASSERT_EQ(degree[p.front()], 2);
            ASSERT_EQ(degree[p.back()], 2);
        }
        TLoggingEngine engine;
        if (c.mapsOwnDistance)
            map.ExportChains(engine);
        else
            GeoMapper::ExportChains(*map.Graph->Edges, c.distance, engine);
        int links = 0;
        for (const std::string& line : engine.Log)
            if (line.rfind("link:", 0) == 0) {
                ++links;
                // One record for the other edge at each end.
                EXPECT_EQ(std::count(line.begin(), line.end(), '['), 2) << line;
            }
        EXPECT_EQ(links, c.links);
        // The base engine accepts a link: the bridge is absorbed whole.
        for (TEdge* b : bridges) {
            const bool absorbed = b->StartValueIndex == TEdge::kNoEndValue &&
                                  b->EndValueIndex == TEdge::kNoStartValue;
            EXPECT_EQ(absorbed, c.links > 0);
        }
        GeoMapper::ReleaseMap(map);
    }
}

} // namespace
