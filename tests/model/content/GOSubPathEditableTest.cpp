#include "model/content/GOSubPathEditable.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosubpatheditabletest {

using Point = GPointBase<double>;

struct Row {
    int32_t kind;
    double x;
    double y;
    bool closing;
    bool operator==(const Row& o) const {
        return kind == o.kind && x == o.x && y == o.y && closing == o.closing;
    }
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.kind << ", " << r.x << ", " << r.y << (r.closing ? ", closing}" : "}");
}

using Rows = std::vector<Row>;

constexpr int32_t M = GOPathNode::kMove;
constexpr int32_t L = GOPathNode::kLine;
constexpr int32_t C = GOPathNode::kCurve;
constexpr int32_t Y = GOPathNode::kCurveY;
constexpr int32_t V = GOPathNode::kCurveV;
constexpr int32_t K = GOPathNode::kControl;

Rows TableOf(const GOSubPathEditable& e) {
    Rows rows;
    for (int32_t i = 0; i < e.GetNodeCount(); ++i) {
        const GOPathNode& n = e.GetNode(i);
        rows.push_back({n.GetKind(), n.Point().mX, n.Point().mY, n.IsClosing()});
    }
    return rows;
}

// A sub-path whose segments are the nodes' records, made through the plain sub-path.
GOSubPathEditable EditableOf(const Rows& rows) {
    GOPathSegments s;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Point p(r.x, r.y);
        switch (r.kind) {
        case M:
            s.MoveTo(p);
            break;
        case L:
            s.LineTo(p);
            break;
        case C:
            s.CurveTo(Point(rows[i - 1].x, rows[i - 1].y), Point(rows[i + 1].x, rows[i + 1].y), p);
            break;
        case Y:
            s.CurveToY(Point(rows[i - 1].x, rows[i - 1].y), p);
            break;
        case V:
            s.CurveToV(Point(rows[i + 1].x, rows[i + 1].y), p);
            break;
        default:
            continue;
        }
        if (r.closing)
            s.ClosePath();
    }
    return GOSubPathEditable(GOSubPath(s));
}

GTable<int32_t> List(std::initializer_list<int32_t> values) {
    return GTable<int32_t>(values);
}

std::vector<uint32_t> AddedFlags(const GOSubPathEditable& e) {
    std::vector<uint32_t> flags;
    for (int32_t i = 0; i < e.GetNodeCount(); ++i)
        flags.push_back(e.GetNode(i).GetUserFlags() & GOSubPathEditable::kAddedFlag ? 1u : 0u);
    return flags;
}

// The segments as opcodes and coordinates, as the reader gives them.
std::vector<double> Records(const GBuffer& segments) {
    std::vector<double> out;
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        out.push_back(reader.GetOpcode());
        Point a, b, c;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
        case GOPathSegmentReader::kLineTo:
            out.insert(out.end(), {reader.GetPoint().mX, reader.GetPoint().mY});
            break;
        case GOPathSegmentReader::kRect:
            out.insert(out.end(), {reader.GetPoint().mX, reader.GetPoint().mY,
                                   reader.GetRectSize().mX, reader.GetRectSize().mY});
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(a, b, c);
            out.insert(out.end(), {a.mX, a.mY, b.mX, b.mY, c.mX, c.mY});
            break;
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(a, b);
            out.insert(out.end(), {a.mX, a.mY, b.mX, b.mY});
            break;
        default:
            break;
        }
    }
    return out;
}

class GOSubPathEditableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOSubPathEditableTest, AnswersItsKinds) {
    GOSubPathEditable e{GOSubPath()};
    for (int32_t kind : {1, 12, 17, 75})
        EXPECT_TRUE(e.GetKindSet().Intersects(GOObjectKindSet(kind))) << kind;
    EXPECT_FALSE(e.GetKindSet().Intersects(GOObjectKindSet(18)));
}

TEST_F(GOSubPathEditableTest, ReadsEveryRecordIntoNodes) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        Rows expected;
        std::vector<uint32_t> added;
    };
    const Case cases[] = {
        {"rectangle",
         [](GOPathSegments& s) { s.AddRect(Point(0, 0), Point(10, 20)); },
         {{M, 0, 0, false}, {L, 10, 0, false}, {L, 10, 20, false}, {L, 0, 20, true}},
         {1, 1, 1, 1}},
        {"curve",
         [](GOPathSegments& s) {
             s.MoveTo(Point(0, 0));
             s.CurveTo(Point(1, 2), Point(3, 4), Point(5, 6));
         },
         {{M, 0, 0, false}, {K, 1, 2, false}, {C, 5, 6, false}, {K, 3, 4, false}},
         {0, 1, 1, 1}},
        {"v and y then close",
         [](GOPathSegments& s) {
             s.MoveTo(Point(0, 0));
             s.CurveToV(Point(1, 1), Point(2, 0));
             s.CurveToY(Point(3, 1), Point(4, 0));
             s.ClosePath();
         },
         {{M, 0, 0, false}, {V, 2, 0, false}, {K, 1, 1, false}, {K, 3, 1, false}, {Y, 4, 0, true}},
         {0, 0, 0, 1, 1}},
        {"close without anchor", [](GOPathSegments& s) { s.ClosePath(); }, {}, {}},
        {"segments before any move",
         [](GOPathSegments& s) {
             s.CurveToV(Point(1, 1), Point(2, 0));
             s.LineTo(Point(3, 4));
         },
         {{M, 2, 0, false}, {L, 3, 4, false}},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments s;
        c.build(s);
        GOSubPathEditable e{GOSubPath(s)};
        EXPECT_EQ(TableOf(e), c.expected);
        EXPECT_EQ(AddedFlags(e), c.added);
        GOSubPathEditable reread{GOSubPath(e.GetSegments())};
        EXPECT_EQ(TableOf(reread), c.expected);
    }
}

TEST_F(GOSubPathEditableTest, RectangleWrittenBackGivesTheSameClosedOutline) {
    GOPathSegments s;
    s.AddRect(Point(0, 0), Point(10, 20));
    GOSubPathEditable e{GOSubPath(s)};
    e.Update();
    // A move, three lines and a close.
    EXPECT_EQ(Records(e.GetSegments()),
              (std::vector<double>{1, 0, 0, 3, 10, 0, 3, 10, 20, 3, 0, 20, 7}));
    GOSubPathEditable again{GOSubPath(e.GetSegments())};
    EXPECT_EQ(TableOf(again), TableOf(e));
    EXPECT_TRUE(again.IsClosed());
}

TEST_F(GOSubPathEditableTest, HostileBytesEndTheTableAndTheSegments) {
    struct Case {
        const char* name;
        std::string tail;
        bool followed; // by a line that lies beyond the stray bytes
    };
    const Case cases[] = {
        {"opcode 0", std::string(1, '\0') + std::string(16, '\x01'), true},
        {"opcode 8", std::string(1, '\x08'), true},
        {"opcode 255", std::string(1, '\xff'), true},
        {"a line cut short", std::string("\x03\x00\x00", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments s;
        s.MoveTo(Point(1, 2));
        s.LineTo(Point(3, 4));
        static_cast<GBuffer&>(s).Append(c.tail.data(), int32_t(c.tail.size()));
        if (c.followed)
            s.LineTo(Point(5, 6));
        GOSubPathEditable e{GOSubPath(s)};
        EXPECT_EQ(TableOf(e), (Rows{{M, 1, 2, false}, {L, 3, 4, false}}));
        EXPECT_EQ(Records(e.GetSegments()), (std::vector<double>{1, 1, 2, 3, 3, 4}));
    }
}

TEST_F(GOSubPathEditableTest, AppendingKeepsTableAndSegmentsTogether) {
    GOSubPathEditable e{GOSubPath()};
    e.ClosePath(); // no anchor: nothing at all
    EXPECT_EQ(e.GetNodeCount(), 0);
    EXPECT_EQ(e.GetSegments().Length(), 0);

    e.SetMoveTo(Point(0, 0));
    e.LineTo(Point(1, 0));
    e.CurveTo(Point(2, 0), Point(3, 1), Point(3, 2));
    EXPECT_EQ(AddedFlags(e), (std::vector<uint32_t>{0, 0, 1, 1, 1}));
    e.CurveToV(Point(3, 3), Point(2, 4));
    e.CurveToY(Point(1, 4), Point(0, 3));
    EXPECT_EQ(AddedFlags(e), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
    e.ClosePath();
    EXPECT_TRUE(e.IsClosed());
    EXPECT_EQ(e.CountAnchors(), 5);
    const Rows built = TableOf(e);
    EXPECT_EQ(built, (Rows{{M, 0, 0, false},
                           {L, 1, 0, false},
                           {K, 2, 0, false},
                           {C, 3, 2, false},
                           {K, 3, 1, false},
                           {V, 2, 4, false},
                           {K, 3, 3, false},
                           {K, 1, 4, false},
                           {Y, 0, 3, true}}));
    GOSubPathEditable reread{GOSubPath(e.GetSegments())};
    EXPECT_EQ(TableOf(reread), built);

    GTable<Point> anchors;
    anchors.Append(Point(-1, -1));
    e.GetAnchorPoints(anchors);
    ASSERT_EQ(anchors.GetCount(), 6);
    EXPECT_EQ(anchors[5].mX, 0);
    EXPECT_EQ(anchors[5].mY, 3);

    e.SetMoveTo(Point(7, 8));
    EXPECT_EQ(TableOf(e), (Rows{{M, 7, 8, false}}));
    e.SetRect(Point(1, 1), Point(2, 3));
    EXPECT_EQ(TableOf(e),
              (Rows{{M, 1, 1, false}, {L, 3, 1, false}, {L, 3, 4, false}, {L, 1, 4, true}}));
    EXPECT_EQ(AddedFlags(e), (std::vector<uint32_t>{1, 1, 1, 1}));
    // Corners whose size does not come back exactly from the far corner.
    GOSubPathEditable inexact{GOSubPath()};
    inexact.SetRect(GRectBase<double>(0.1, 0.2, 0.3, 0.7));
    GOSubPathEditable inexactReread{GOSubPath(inexact.GetSegments())};
    EXPECT_EQ(TableOf(inexactReread), TableOf(inexact));
    EXPECT_EQ(inexact.GetNodeCount(), 4);

    e.Open();
    EXPECT_FALSE(e.IsClosed());
    EXPECT_EQ(Records(e.GetSegments()), (std::vector<double>{1, 1, 1, 3, 3, 1, 3, 3, 4, 3, 1, 4}));
}

TEST_F(GOSubPathEditableTest, ReverseRunsTheTableBackwards) {
    struct Case {
        const char* name;
        Rows before;
        Rows after;
    };
    const Case cases[] = {
        {"closed lines",
         {{M, 0, 0, false}, {L, 1, 0, false}, {L, 1, 1, true}},
         {{M, 1, 1, false}, {L, 1, 0, false}, {L, 0, 0, true}}},
        {"full curve",
         {{M, 0, 0, false}, {K, 1, 2, false}, {C, 5, 6, false}, {K, 3, 4, false}},
         {{M, 5, 6, false}, {K, 3, 4, false}, {C, 0, 0, false}, {K, 1, 2, false}}},
        {"y becomes v",
         {{M, 0, 0, false}, {K, 1, 1, false}, {Y, 2, 0, false}},
         {{M, 2, 0, false}, {V, 0, 0, false}, {K, 1, 1, false}}},
        {"v becomes y",
         {{M, 0, 0, false}, {V, 2, 0, false}, {K, 1, 1, false}},
         {{M, 2, 0, false}, {K, 1, 1, false}, {Y, 0, 0, false}}},
        {"curves after each other, closed",
         {{M, 0, 0, false},
          {K, 1, 0, false},
          {C, 2, 1, false},
          {K, 3, 1, false},
          {K, 4, 2, false},
          {C, 5, 3, false},
          {K, 6, 3, false},
          {L, 7, 0, true}},
         {{M, 7, 0, false},
          {L, 5, 3, false},
          {K, 6, 3, false},
          {C, 2, 1, false},
          {K, 4, 2, false},
          {K, 3, 1, false},
          {C, 0, 0, true},
          {K, 1, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSubPathEditable e = EditableOf(c.before);
        ASSERT_EQ(TableOf(e), c.before);
        e.Reverse();
        EXPECT_EQ(TableOf(e), c.after);
        GOSubPathEditable reread{GOSubPath(e.GetSegments())};
        EXPECT_EQ(TableOf(reread), c.after);
        e.Reverse();
        EXPECT_EQ(TableOf(e), c.before);
    }
}

TEST_F(GOSubPathEditableTest, LinesAndCurvesConvertBothWays) {
    GOSubPathEditable e = EditableOf({{M, 0, 0, false}, {L, 3, 6, false}, {L, 3, 9, false}});
    e.GetNode(1).SetUserFlags(0x10);
    EXPECT_TRUE(e.ConvertToCurves(List({1, 1, 0, 99, -4})));
    EXPECT_EQ(TableOf(e), (Rows{{M, 0, 0, false},
                                {K, 1, 2, false},
                                {C, 3, 6, false},
                                {K, 2, 4, false},
                                {L, 3, 9, false}}));
    EXPECT_EQ(AddedFlags(e), (std::vector<uint32_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(e.GetNode(3).GetUserFlags(), 0x12u); // the anchor's flags and flag 2
    EXPECT_EQ(Records(e.GetSegments()),
              (std::vector<double>{1, 0, 0, 4, 1, 2, 2, 4, 3, 6, 3, 3, 9}));
    EXPECT_FALSE(e.ConvertToCurves(List({0, 1, 3})));

    EXPECT_TRUE(e.ConvertToLines(List({2, 2, 0})));
    EXPECT_EQ(TableOf(e), (Rows{{M, 0, 0, false}, {L, 3, 6, false}, {L, 3, 9, false}}));
    EXPECT_FALSE(e.ConvertToLines(List({0, 1, 2})));

    GOSubPathEditable shorts = EditableOf(
        {{M, 0, 0, false}, {V, 2, 0, false}, {K, 1, 1, false}, {K, 3, 1, false}, {Y, 4, 0, false}});
    EXPECT_TRUE(shorts.ConvertToLines(List({4, 1})));
    EXPECT_EQ(TableOf(shorts), (Rows{{M, 0, 0, false}, {L, 2, 0, false}, {L, 4, 0, false}}));
}

TEST_F(GOSubPathEditableTest, SplitSegmentCases) {
    struct Case {
        const char* name;
        Rows before;
        int32_t index;
        double t;
        Rows after;
        std::vector<uint32_t> added;
    };
    const Case cases[] = {
        {"curve at a half",
         {{M, 0, 0, false}, {K, 0, 1, false}, {C, 1, 0, false}, {K, 1, 1, false}},
         2,
         0.5,
         {{M, 0, 0, false},
          {K, 0, 0.5, false},
          {C, 0.5, 0.75, false},
          {K, 0.25, 0.75, false},
          {K, 0.75, 0.75, false},
          {C, 1, 0, false},
          {K, 1, 0.5, false}},
         {0, 0, 1, 1, 1, 0, 0}},
        {"line",
         {{M, 0, 0, false}, {L, 4, 8, false}},
         1,
         0.25,
         {{M, 0, 0, false}, {L, 1, 2, false}, {L, 4, 8, false}},
         {0, 1, 0}},
        {"move of an open sub-path",
         {{M, 0, 0, false}, {L, 4, 0, false}, {L, 4, 4, false}},
         0,
         0.5,
         {{M, 0, 0, false}, {L, 4, 0, false}, {L, 4, 4, false}},
         {0, 0, 1}},
        {"move of a closed sub-path",
         {{M, 0, 0, false}, {L, 4, 0, false}, {L, 4, 4, true}},
         0,
         0.5,
         {{M, 0, 0, false}, {L, 4, 0, false}, {L, 4, 4, false}, {L, 2, 2, true}},
         {0, 0, 0, 1}},
        {"move of a sub-path closed after a curve",
         {{M, 0, 0, false}, {L, 4, 0, false}, {V, 4, 4, true}, {K, 5, 5, false}},
         0,
         0.25,
         {{M, 0, 0, false}, {L, 4, 0, false}, {V, 4, 4, false}, {K, 5, 5, false}, {L, 3, 3, true}},
         {0, 0, 0, 0, 1}},
        {"move of an open sub-path before a closed one",
         {{M, 0, 0, false}, {L, 4, 0, false}, {M, 10, 10, false}, {L, 14, 10, true}},
         0,
         0.5,
         {{M, 0, 0, false}, {L, 4, 0, false}, {M, 10, 10, false}, {L, 14, 10, true}},
         {0, 0, 0, 1}},
        {"v curve",
         {{M, 0, 0, false}, {V, 4, 0, false}, {K, 4, 4, false}},
         1,
         0.5,
         {{M, 0, 0, false},
          {V, 2, 1.5, false},
          {K, 1, 1, false},
          {K, 3, 2, false},
          {C, 4, 0, false},
          {K, 4, 2, false}},
         {0, 1, 1, 1, 0, 0}},
        {"control point",
         {{M, 0, 0, false}, {V, 4, 0, false}, {K, 4, 4, false}},
         2,
         0.5,
         {{M, 0, 0, false}, {V, 4, 0, false}, {K, 4, 4, false}},
         {0, 1, 1}},
        {"outside the table",
         {{M, 0, 0, false}, {L, 4, 0, false}},
         7,
         0.5,
         {{M, 0, 0, false}, {L, 4, 0, false}},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSubPathEditable e = EditableOf(c.before);
        EXPECT_EQ(e.SplitSegment(c.index, c.t), c.index);
        EXPECT_EQ(TableOf(e), c.after);
        EXPECT_EQ(AddedFlags(e), c.added);
        GOSubPathEditable reread{GOSubPath(e.GetSegments())};
        EXPECT_EQ(TableOf(reread), c.after);
    }
}

TEST_F(GOSubPathEditableTest, DeleteNodesCases) {
    struct Case {
        const char* name;
        Rows before;
        std::vector<int32_t> listed;
        Rows after;
    };
    const Case cases[] = {
        {"move anchor before a curve",
         {{M, 0, 0, false}, {K, 1, 0, false}, {C, 2, 2, false}, {K, 3, 3, false}, {L, 4, 0, false}},
         {0},
         {{M, 2, 2, false}, {L, 4, 0, false}}},
        {"curve anchor between curves",
         {{M, 0, 0, false},
          {K, 1, 0, false},
          {C, 2, 2, false},
          {K, 3, 3, false},
          {K, 4, 4, false},
          {C, 5, 0, false},
          {K, 6, 1, false}},
         {2},
         {{M, 0, 0, false}, {K, 1, 0, false}, {C, 5, 0, false}, {K, 6, 1, false}}},
        {"closing anchor, listed twice and out of range",
         {{M, 0, 0, false}, {L, 1, 0, false}, {L, 1, 1, true}},
         {2, 2, -1, 3},
         {{M, 0, 0, false}, {L, 1, 0, true}}},
        {"a curve's control points",
         {{M, 0, 0, false}, {K, 1, 0, false}, {C, 2, 2, false}, {K, 3, 3, false}},
         {3, 1},
         {{M, 0, 0, false}, {L, 2, 2, false}}},
        {"line anchor before a y curve",
         {{M, 0, 0, false}, {L, 1, 0, false}, {K, 2, 1, false}, {Y, 3, 0, false}},
         {1},
         {{M, 0, 0, false}, {L, 3, 0, false}}},
        {"curve anchor before a line",
         {{M, 0, 0, false}, {K, 1, 0, false}, {C, 2, 2, false}, {K, 3, 3, false}, {L, 4, 0, false}},
         {2},
         {{M, 0, 0, false}, {K, 1, 0, false}, {Y, 4, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSubPathEditable e = EditableOf(c.before);
        GTable<int32_t> listed;
        for (int32_t i : c.listed)
            listed.Append(i);
        e.DeleteNodes(listed);
        EXPECT_EQ(TableOf(e), c.after);
        GOSubPathEditable reread{GOSubPath(e.GetSegments())};
        EXPECT_EQ(TableOf(reread), c.after);
    }
}

TEST_F(GOSubPathEditableTest, SmoothNodesAlignsTheNextControlPoint) {
    struct Case {
        const char* name;
        Rows before;
        std::vector<int32_t> listed;
        bool changed;
        Rows after;
    };
    const Case cases[] = {
        {"line into a curve",
         {{M, 0, 0, false},
          {L, 10, 0, false},
          {K, 10, 5, false},
          {C, 20, 0, false},
          {K, 20, 5, false}},
         {1},
         true,
         {{M, 0, 0, false},
          {L, 10, 0, false},
          {K, 15, 0, false},
          {C, 20, 0, false},
          {K, 20, 5, false}}},
        {"curve into a v curve: a control point is added",
         {{M, 0, 0, false},
          {K, 0, 1, false},
          {C, 4, 4, false},
          {K, 4, 0, false},
          {V, 8, 0, false},
          {K, 8, 3, false}},
         {2},
         true,
         {{M, 0, 0, false},
          {K, 0, 1, false},
          {C, 4, 4, false},
          {K, 4, 0, false},
          {K, 4, 7, false},
          {C, 8, 0, false},
          {K, 8, 3, false}}},
        {"closed move anchor takes the closing line",
         {{M, 0, 0, false}, {K, 0, 2, false}, {C, 4, 4, false}, {K, 4, 4, false}, {L, -4, 0, true}},
         {0},
         true,
         {{M, 0, 0, false},
          {K, 2, 0, false},
          {C, 4, 4, false},
          {K, 4, 4, false},
          {L, -4, 0, true}}},
        {"move anchor on the last one takes its tangent",
         {{M, 0, 0, false},
          {K, 3, 4, false},
          {C, 0, 10, false},
          {K, 0, 8, false},
          {L, 0, 0, false}},
         {0},
         true,
         {{M, 0, 0, false},
          {K, 0, -5, false},
          {C, 0, 10, false},
          {K, 0, 8, false},
          {L, 0, 0, false}}},
        {"zero tangent after a y curve",
         {{M, 0, 0, false},
          {K, 1, 1, false},
          {Y, 2, 0, false},
          {K, 3, 3, false},
          {C, 4, 0, false},
          {K, 4, 1, false}},
         {2},
         false,
         {{M, 0, 0, false},
          {K, 1, 1, false},
          {Y, 2, 0, false},
          {K, 3, 3, false},
          {C, 4, 0, false},
          {K, 4, 1, false}}},
        {"zero tangent of coincident points",
         {{M, 1, 1, false}, {L, 1, 1, false}, {K, 3, 3, false}, {C, 4, 0, false}, {K, 4, 1, false}},
         {1},
         false,
         {{M, 1, 1, false},
          {L, 1, 1, false},
          {K, 3, 3, false},
          {C, 4, 0, false},
          {K, 4, 1, false}}},
        {"open move anchor and control points",
         {{M, 0, 0, false}, {K, 1, 1, false}, {C, 4, 0, false}, {K, 4, 1, false}},
         {0, 1, 3},
         false,
         {{M, 0, 0, false}, {K, 1, 1, false}, {C, 4, 0, false}, {K, 4, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSubPathEditable e = EditableOf(c.before);
        GTable<int32_t> listed;
        for (int32_t i : c.listed)
            listed.Append(i);
        EXPECT_EQ(e.SmoothNodes(listed), c.changed);
        EXPECT_EQ(TableOf(e), c.after);
        for (const Row& r : TableOf(e))
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    }
}

TEST_F(GOSubPathEditableTest, FindNodesInQuadTakesControlPointsAndTheEdgeRule) {
    GOSubPathEditable e = EditableOf({{M, 0, 0, false},
                                      {K, 1, 0, false},
                                      {C, 2, 0, false},
                                      {K, 3, 1, false},
                                      {L, 0.5, 0.5, false}});
    // A square turned by 45 degrees round (1, 0): corners (1,-1), (2,0), (1,1), (0,0).
    const GQuad counterClockwise(Point(1, -1), Point(2, 0), Point(1, 1), Point(0, 0));
    const GQuad clockwise(Point(0, 0), Point(1, 1), Point(2, 0), Point(1, -1));
    GTable<int32_t> found;
    found.Append(42);
    e.FindNodesInQuad(counterClockwise, found);
    std::vector<int32_t> got(found.GetElements(), found.GetElements() + found.GetCount());
    // (0, 0) and (2, 0) are corners, (0.5, 0.5) on an edge: inside a counter-clockwise quad.
    EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 4}));
    e.FindNodesInQuad(clockwise, found);
    got.assign(found.GetElements(), found.GetElements() + found.GetCount());
    EXPECT_EQ(got, (std::vector<int32_t>{1}));
}

TEST_F(GOSubPathEditableTest, SelectionAndUserFlagsFollowTheLists) {
    GOSubPathEditable e = EditableOf({{M, 0, 0, false}, {L, 1, 0, false}, {L, 2, 0, false}});
    GTable<int32_t> out;
    e.PushNodeSelection(List({2, 0, 9}));
    e.PushNodeSelection(List({1}));
    e.GetSelectedNodes(out);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out[0], 1);
    e.PopSelectedNodes(out);
    EXPECT_EQ(out.GetCount(), 1);
    e.GetSelectedNodes(out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 2);

    e.SetNodeUserFlags(List({0, 2, -1}), 0x30);
    e.ClearNodeUserFlags(List({2, 5}), 0x10);
    EXPECT_EQ(e.GetNode(0).GetUserFlags() & 0x30, 0x30u);
    EXPECT_EQ(e.GetNode(1).GetUserFlags() & 0x30, 0u);
    EXPECT_EQ(e.GetNode(2).GetUserFlags() & 0x30, 0x20u);

    GOCloneStrategyShallow strategy;
    std::unique_ptr<GOObject> clone = e.Clone(strategy);
    auto* copy = dynamic_cast<GOSubPathEditable*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TableOf(*copy), TableOf(e));
    EXPECT_EQ(copy->GetNode(2).GetUserFlags(), e.GetNode(2).GetUserFlags());
    EXPECT_EQ(copy->GetNode(0).GetSelectionStack(), e.GetNode(0).GetSelectionStack());
    EXPECT_THROW(e.GetNode(3), GOSimpleException);
    EXPECT_THROW(e.GetNode(-1), GOSimpleException);
}

TEST_F(GOSubPathEditableTest, TransformMapsEveryNodeOrTheListedOnes) {
    // Expected points: the matrix (2, 0.5, -1, 3, 10, -4) applied in Python.
    const GMatrix m(2, 0.5, -1, 3, 10, -4);
    GOSubPathEditable e = EditableOf(
        {{M, 1, 2, false}, {L, 3, -1, false}, {K, 0, 0, false}, {C, 2, 0, true}, {K, 1, 1, false}});
    e.Transform(m);
    EXPECT_EQ(Records(e.GetSegments()),
              (std::vector<double>{1, 10, 2.5, 3, 17, -5.5, 4, 10, -4, 11, -0.5, 14, -3, 7}));
    GOSubPathEditable some = EditableOf({{M, 1, 2, false}, {L, 0.25, -7.5, false}});
    some.TransformNodes(List({1, 1, 5}), m);
    EXPECT_EQ(TableOf(some), (Rows{{M, 1, 2, false}, {L, 18, -26.375, false}}));
}

// Points of a segment, as the record describes it.
struct Cubic {
    Point p[4];
    Point At(double u) const {
        const double s = 1 - u;
        return Point(s * s * s * p[0].mX + 3 * s * s * u * p[1].mX + 3 * s * u * u * p[2].mX +
                         u * u * u * p[3].mX,
                     s * s * s * p[0].mY + 3 * s * s * u * p[1].mY + 3 * s * u * u * p[2].mY +
                         u * u * u * p[3].mY);
    }
};

// The drawing segments of a buffer, closing lines left out, every kind as a cubic (a line with
// its control points on its ends, which draws the same points though at other parameters).
std::vector<Cubic> Drawn(const GBuffer& segments, std::vector<bool>* lines = nullptr) {
    std::vector<Cubic> out;
    GOPathSegmentReader reader(segments);
    Point current, start;
    while (reader.Next()) {
        Point a, b, c;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            current = start = reader.GetPoint();
            continue;
        case GOPathSegmentReader::kLineTo:
            a = reader.GetPoint();
            out.push_back({{current, current, a, a}});
            current = a;
            break;
        case GOPathSegmentReader::kClosePath:
            // The closing line covers the same points either way round; IsClosed tells.
            current = start;
            continue;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(a, b, c);
            out.push_back({{current, a, b, c}});
            current = c;
            break;
        case GOPathSegmentReader::kCurveToV:
            reader.GetTwoPoints(b, c);
            out.push_back({{current, current, b, c}});
            current = c;
            break;
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(a, c);
            out.push_back({{current, a, c, c}});
            current = c;
            break;
        default:
            continue;
        }
        if (lines != nullptr) {
            const uint8_t op = reader.GetOpcode();
            lines->push_back(op == GOPathSegmentReader::kLineTo);
        }
    }
    return out;
}

void ExpectNear(const Point& a, const Point& b, const std::string& where) {
    EXPECT_NEAR(a.mX, b.mX, 1e-9) << where;
    EXPECT_NEAR(a.mY, b.mY, 1e-9) << where;
}

TEST_F(GOSubPathEditableTest, SplitKeepsEveryPointOfRandomCurves) {
    std::mt19937 random(115);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> parameter(0.05, 0.95);
    auto point = [&] { return Point(coordinate(random), coordinate(random)); };
    for (int round = 0; round < 30; ++round) {
        GOPathSegments s;
        s.MoveTo(point());
        const int form = round % 3;
        if (form == 0)
            s.CurveTo(point(), point(), point());
        else if (form == 1)
            s.CurveToV(point(), point());
        else
            s.CurveToY(point(), point());
        const std::vector<Cubic> original = Drawn(s);
        GOSubPathEditable e{GOSubPath(s)};
        const double t = parameter(random);
        const int32_t anchor = form == 1 ? 1 : 2;
        e.SplitSegment(anchor, t);
        const std::vector<Cubic> halves = Drawn(e.GetSegments());
        ASSERT_EQ(halves.size(), 2u) << round;
        for (int k = 0; k <= 64; ++k) {
            const double u = k / 64.0;
            const std::string where = "round " + std::to_string(round) + " u " + std::to_string(u);
            ExpectNear(halves[0].At(u), original[0].At(t * u), where);
            ExpectNear(halves[1].At(u), original[0].At(t + (1 - t) * u), where);
        }
    }
}

TEST_F(GOSubPathEditableTest, ReverseKeepsEveryPointOfRandomPaths) {
    std::mt19937 random(1150);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    auto point = [&] { return Point(coordinate(random), coordinate(random)); };
    for (int round = 0; round < 20; ++round) {
        GOPathSegments s;
        s.MoveTo(point());
        for (int k = 0; k < 6; ++k) {
            switch (random() % 4) {
            case 0:
                s.LineTo(point());
                break;
            case 1:
                s.CurveTo(point(), point(), point());
                break;
            case 2:
                s.CurveToV(point(), point());
                break;
            default:
                s.CurveToY(point(), point());
                break;
            }
        }
        if (round % 2 == 0)
            s.ClosePath();
        std::vector<bool> lines;
        const std::vector<Cubic> original = Drawn(s, &lines);
        GOSubPath plain(s);
        plain.Reverse();
        std::vector<bool> reversedLines;
        const std::vector<Cubic> reversed = Drawn(plain.GetSegments(), &reversedLines);
        ASSERT_EQ(reversed.size(), original.size()) << round;
        EXPECT_EQ(plain.IsClosed(), round % 2 == 0);
        const size_t n = original.size();
        for (size_t j = 0; j < n; ++j) {
            ASSERT_EQ(reversedLines[j], lines[n - 1 - j]) << round << " segment " << j;
            for (int k = 0; k <= 64; ++k) {
                const double u = k / 64.0;
                const std::string where = "round " + std::to_string(round) + " segment " +
                                          std::to_string(j) + " u " + std::to_string(u);
                if (lines[n - 1 - j]) {
                    // A straight segment: its end points, swapped.
                    ExpectNear(reversed[j].p[0], original[n - 1 - j].p[3], where);
                    ExpectNear(reversed[j].p[3], original[n - 1 - j].p[0], where);
                } else {
                    ExpectNear(reversed[j].At(u), original[n - 1 - j].At(1 - u), where);
                }
            }
        }
    }
}

class CountingPath : public GOPath {
public:
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

TEST_F(GOSubPathEditableTest, PlainSubPathSimplifiesAndReversesThroughAnEditableCopy) {
    GOPathSegments s;
    s.MoveTo(Point(0, 0));
    s.LineTo(Point(4, 0));
    s.CurveTo(Point(5, 0), Point(6, 1), Point(6, 2));
    s.ClosePath();
    const char stray[] = {'\x09', '\x01'};
    static_cast<GBuffer&>(s).Append(stray, 2);
    CountingPath path;
    auto* subPath = new GOSubPath(s);
    path.AddSubPath(subPath);

    GRectBase<double> box;
    subPath->GetBBox(box, 0);
    const int32_t before = path.mNotified;
    subPath->Simplify();
    EXPECT_GT(path.mNotified, before);
    EXPECT_EQ(Records(subPath->GetSegments()),
              (std::vector<double>{1, 0, 0, 3, 4, 0, 4, 5, 0, 6, 1, 6, 2, 7}));

    subPath->Reverse();
    EXPECT_GT(path.mNotified, before + 1);
    EXPECT_EQ(Records(subPath->GetSegments()),
              (std::vector<double>{1, 6, 2, 4, 6, 1, 5, 0, 4, 0, 3, 0, 0, 7}));
    subPath->GetBBox(box, 0);
    EXPECT_EQ(box.mX0, 0);
    EXPECT_EQ(box.mY1, 2);

    auto* editable = new GOSubPathEditable(*subPath);
    path.AddSubPath(editable);
    const int32_t beforeEdit = path.mNotified;
    editable->Reverse();
    EXPECT_GT(path.mNotified, beforeEdit);
}

} // namespace gosubpatheditabletest
