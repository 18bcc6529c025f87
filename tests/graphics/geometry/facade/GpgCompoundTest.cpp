/*
 * Checks GpgCompound, which keeps outlines in compound units of a thousandth of a user unit beside
 * a graphics state that holds the matrix, so the point (10, 0) is stored with x 10000. The tests
 * build GOPathSegments buffers, hand them with a state from StateWith to a creator, then look at
 * the compound, the matrix and what is written back. Stored coordinates stay unmapped until
 * ApplyMatrix or NormalizeScale works on them, while GetBounds, Accept and WriteToSegments give
 * mapped results. Comparing compound pointers tells whether a call kept the shared compound or put
 * another in its place.
 */
#include "graphics/geometry/facade/GpgCompound.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "tests/graphics/geometry/facade/GpgBoundsTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpgcompoundtest {

using P = GPointBase<double>;
using Calls = std::vector<std::string>;

// Turns each callback into one short string, so a whole visit is compared with an expected list in
// a single EXPECT_EQ, order included. BC and EC bracket the compound, BS and ES a subpath; the
// other letters are the path operators.
class RecordingVisitor : public GpgCompound::Visitor {
public:
    Calls calls;

    void BeginCompound() override { calls.push_back("BC"); }
    void EndCompound() override { calls.push_back("EC"); }
    void BeginSubpath() override { calls.push_back("BS"); }
    void EndSubpath() override { calls.push_back("ES"); }
    void MoveTo(double x, double y) override { calls.push_back("m " + Num({x, y})); }
    void LineTo(double x, double y) override { calls.push_back("l " + Num({x, y})); }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
        calls.push_back("c " + Num({x1, y1, x2, y2, x3, y3}));
    }
    void CurveToV(double x2, double y2, double x3, double y3) override {
        calls.push_back("v " + Num({x2, y2, x3, y3}));
    }
    void CurveToY(double x1, double y1, double x3, double y3) override {
        calls.push_back("y " + Num({x1, y1, x3, y3}));
    }
    void ClosePath() override { calls.push_back("h"); }

    // Joins the numbers with single spaces: out is still empty at the first value, so only later
    // ones get a separator, and {12, 22} gives "12 22". %g keeps six significant digits and drops
    // trailing zeros, so expected strings must be written that way, and tiny rounding differences
    // do not show.
    static std::string Num(std::initializer_list<double> values) {
        std::string out;
        char text[32];
        for (double v : values) {
            std::snprintf(text, sizeof text, "%s%g", out.empty() ? "" : " ", v);
            out += text;
        }
        return out;
    }
};

// Sets only the fill mode and the matrix; a test that needs a line width or dashes adds them to
// the returned state, as make does in NormalizeScale.
GOGraphicsState StateWith(int32_t fillMode, const GMatrix& matrix) {
    GOGraphicsState state;
    state.SetFillMode(fillMode);
    state.SetMatrix(matrix);
    return state;
}

// Its second point, (10, 0), is the one several tests follow: index 1 of the stored points, at x
// 10000 before a matrix is applied.
GOPathSegments Triangle() {
    GOPathSegments s;
    s.MoveTo(P(0, 0));
    s.LineTo(P(10, 0));
    s.LineTo(P(10, 5));
    s.ClosePath();
    return s;
}

TEST(GpgCompoundTest, CreatorsSkipEmptyBuffersAndFollowTheFillMode) {
    struct Case {
        int32_t fillMode;
        int32_t rule;
    };
    // Not filled shares rule 0 with even-odd; only the non-zero mode gives 1.
    const Case cases[] = {
        {GOLineState::kNotFilled, 0}, {GOLineState::kEvenOdd, 0}, {GOLineState::kNonZero, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill mode " << c.fillMode);
        const GOGraphicsState state = StateWith(c.fillMode, GMatrix(2, 0, 0, 2, 1, 1));
        // The table has entries but nothing to draw. The creator must skip both and still hand
        // back an owned, empty compound with its fill rule set, not a null pointer.
        GTable<GOPathSegments> empties;
        empties.Append(GOPathSegments());
        empties.Append(GOPathSegments());
        GAutoPtr<GpgCompound> none = GpgCompound::CreateFromSegmentTable(empties, state);
        ASSERT_TRUE(none.IsOwner());
        EXPECT_TRUE(none->IsEmpty());
        EXPECT_EQ(none->GetCompound()->fillRule, c.rule);
        // The matrix stays in the state.
        EXPECT_EQ(none->GetMatrix().mA, 2.0);

        // The empty buffer sits between two triangles, so skipping it must not end the walk: three
        // entries give two subpaths.
        GTable<GOPathSegments> mixed;
        mixed.Append(Triangle());
        mixed.Append(GOPathSegments());
        mixed.Append(Triangle());
        GAutoPtr<GpgCompound> two = GpgCompound::CreateFromSegmentTable(mixed, state);
        EXPECT_EQ(two->GetSubpathCount(), 2);
        EXPECT_EQ(two->GetCompound()->fillRule, c.rule);
        // The state's matrix scales by 2, yet x is 10 * 1000 and not 20000, because creating a
        // compound only converts units.
        EXPECT_EQ(two->GetCompound()->subpaths[0]->points[1].x, 10000.0);
    }

    const GOGraphicsState state = StateWith(GOLineState::kNonZero, GMatrix());
    GOSubPath first(Triangle());
    GOSubPath empty;
    // The table holds plain pointers to the locals above, which are declared before it and so
    // outlive it. The same subpath listed twice counts twice.
    GTable<GOSubPath*> subPaths;
    subPaths.Append(&first);
    subPaths.Append(&empty);
    subPaths.Append(&first);
    EXPECT_EQ(GpgCompound::CreateFromSubPaths(subPaths, state)->GetSubpathCount(), 2);
    EXPECT_EQ(GpgCompound::CreateFromSegments(Triangle(), state)->GetSubpathCount(), 1);
    EXPECT_EQ(GpgCompound::CreateFromSegments(GOPathSegments(), state)->GetSubpathCount(), 0);

    GOPath path;
    path.AddSubPath(new GOSubPath(Triangle()));
    path.AddSubPath(new GOSubPath());
    path.AddSubPath(new GOSubPath(Triangle()));
    GAutoPtr<GpgCompound> fromPath = GpgCompound::CreateFromPathGeometry(path, state);
    EXPECT_EQ(fromPath->GetSubpathCount(), 2);
    EXPECT_EQ(fromPath->GetCompound()->fillRule, 1);
}

// A copy starts out with the same compound pointer, so a change has to go into a new compound.
// Writing in place would move the original along with its copy.
TEST(GpgCompoundTest, CopiesShareTheCompoundAndStateParts) {
    GAutoPtr<GpgCompound> a =
        GpgCompound::CreateFromSegments(Triangle(), StateWith(1, GMatrix(3, 0, 0, 3, 0, 0)));
    GpgCompound b(*a);
    EXPECT_EQ(b.GetCompound(), a->GetCompound());
    b.ApplyMatrix();
    // The copy's compound is replaced, the original untouched.
    EXPECT_NE(b.GetCompound(), a->GetCompound());
    EXPECT_EQ(a->GetCompound()->subpaths[0]->points[1].x, 10000.0);
    // The matrix scales by 3, so x becomes 10 * 3 * 1000. The copy's matrix then has to be the
    // identity, or the scale would count twice.
    EXPECT_EQ(b.GetCompound()->subpaths[0]->points[1].x, 30000.0);
    EXPECT_EQ(a->GetMatrix().mA, 3.0);
    EXPECT_EQ(b.GetMatrix().mA, 1.0);
    GOGraphicsState out;
    b.GetGraphicsState(out);
    EXPECT_EQ(out.GetMatrix().mA, 1.0);
    b.SetGraphicsState(StateWith(2, GMatrix(7, 0, 0, 7, 0, 0)));
    EXPECT_EQ(b.GetMatrix().mA, 7.0);
}

TEST(GpgCompoundTest, ApplyMatrixMovesTheMatrixIntoTheCoordinates) {
    struct Case {
        const char* name;
        GMatrix matrix;
        bool changes;
        double x1, y1; // the triangle's second point (10, 0) afterwards, in compound units
    };
    // In the third case 10000 + 2 * 1000 gives 12000, as the matrix translation is in user units.
    // The rotation turns x 10 into y 10, hence 10000. A matrix that differs from the identity by
    // only 1e-7 counts as the identity: compound and matrix both stay exactly as they were, small
    // offsets included.
    const Case cases[] = {
        {"identity", GMatrix(), false, 10000, 0},
        {"within the comparison tolerance", GMatrix(1 + 1e-7, 0, 0, 1, 1e-7, 0), false, 10000, 0},
        {"translation in user units", GMatrix(1, 0, 0, 1, 2, 3), true, 12000, 3000},
        {"rotation", GMatrix(0, 1, -1, 0, 0, 0), true, 0, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAutoPtr<GpgCompound> g =
            GpgCompound::CreateFromSegments(Triangle(), StateWith(1, c.matrix));
        const YAGL::CompoundPtr before = g->GetCompound();
        g->ApplyMatrix();
        EXPECT_EQ(g->GetCompound() != before, c.changes);
        EXPECT_EQ(g->GetMatrix().mA, c.changes ? 1.0 : c.matrix.mA);
        EXPECT_EQ(g->GetMatrix().mE, c.changes ? 0.0 : c.matrix.mE);
        EXPECT_NEAR(g->GetCompound()->subpaths[0]->points[1].x, c.x1, 1e-9);
        EXPECT_NEAR(g->GetCompound()->subpaths[0]->points[1].y, c.y1, 1e-9);
    }
}

// Unmapped, the boxes 1..4 by 2..6 and -2..0 by 5..9 join with the point (7, 1) to -2..7 by 1..9.
// The second matrix takes x to 2x + 10, giving 6..24, and negates y, so the old upper edge 9
// becomes the lower edge -9. The edges must therefore be put in order after mapping.
TEST(GpgCompoundTest, BoundsAreTheUnionThroughTheMatrix) {
    GTable<GOPathSegments> table;
    GOPathSegments a;
    a.AddRect(P(1, 2), P(3, 4)); // 1..4, 2..6
    GOPathSegments b;
    b.MoveTo(P(-2, 5));
    b.LineTo(P(0, 9)); // -2..0, 5..9
    GOPathSegments dot;
    dot.MoveTo(P(7, 1)); // a point widens the box too
    table.Append(a);
    table.Append(b);
    table.Append(dot);
    struct Case {
        const char* name;
        GMatrix matrix;
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"identity", GMatrix(), -2, 1, 7, 9},
        {"scaled and moved", GMatrix(2, 0, 0, -1, 10, 0), 6, -9, 24, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAutoPtr<GpgCompound> g =
            GpgCompound::CreateFromSegmentTable(table, StateWith(1, c.matrix));
        const GRectBase<double> box = g->GetBounds();
        EXPECT_DOUBLE_EQ(box.mX0, c.x0);
        EXPECT_DOUBLE_EQ(box.mY0, c.y0);
        EXPECT_DOUBLE_EQ(box.mX1, c.x1);
        EXPECT_DOUBLE_EQ(box.mY1, c.y1);
    }
    GAutoPtr<GpgCompound> empty =
        GpgCompound::CreateFromSegmentTable(GTable<GOPathSegments>(), StateWith(1, GMatrix()));
    // With no subpaths there is nothing to join, and the edge must read 0 rather than some
    // starting extreme of the union.
    EXPECT_EQ(empty->GetBounds().mX1, 0.0);
}

// Never smaller than the sampled outline, larger by at most one compound unit (0.001 user
// units) through the matrix.
TEST(GpgCompoundTest, BoundsOfCurvesAgainstDenseSampling) {
    int index = 0;
    for (const GpgBoundsCase& c : kGpgBoundsTable) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        GOPathSegments s;
        s.MoveTo(P(c.points[0][0], c.points[0][1]));
        // Ten points make one moveto and three joined curves. Curve k takes points 3k+1 to 3k+3
        // and starts where the last one ended: k = 1 uses points 4, 5 and 6 and begins at point 3.
        for (int k = 0; k < 3; ++k)
            s.CurveTo(P(c.points[3 * k + 1][0], c.points[3 * k + 1][1]),
                      P(c.points[3 * k + 2][0], c.points[3 * k + 2][1]),
                      P(c.points[3 * k + 3][0], c.points[3 * k + 3][1]));
        const GMatrix m(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4],
                        c.matrix[5]);
        GAutoPtr<GpgCompound> g = GpgCompound::CreateFromSegments(s, StateWith(1, m));
        const GRectBase<double> box = g->GetBounds();
        // One compound unit carried into the target space: with mA = 20 the x allowance is 0.02.
        // Only the diagonal terms count towards it.
        const double unitX = 0.001 * std::fabs(m.mA);
        const double unitY = 0.001 * std::fabs(m.mD);
        // Grows with the size of the sampled box, because rounding error grows with the
        // coordinates and a fixed margin would be too tight for large ones.
        const double slack = 1e-9 * (1 + std::fabs(c.box[0]) + std::fabs(c.box[2]) +
                                     std::fabs(c.box[1]) + std::fabs(c.box[3]));
        // These four checks make sure that the box contains the sampled outline; the four after
        // them limit how far it may reach beyond it.
        EXPECT_LE(box.mX0, c.box[0] + slack);
        EXPECT_LE(box.mY0, c.box[1] + slack);
        EXPECT_GE(box.mX1, c.box[2] - slack);
        EXPECT_GE(box.mY1, c.box[3] - slack);
        EXPECT_GE(box.mX0, c.box[0] - unitX - slack);
        EXPECT_GE(box.mY0, c.box[1] - unitY - slack);
        EXPECT_LE(box.mX1, c.box[2] + unitX + slack);
        EXPECT_LE(box.mY1, c.box[3] + unitY + slack);
    }
}

TEST(GpgCompoundTest, NormalizeScale) {
    GTable<double> dashes{2.0, 3.0};
    // Builds a rectangle 4 wide and 2 high with line width 0.5, dashes 2 and 3 and phase 1. Only
    // the matrix and the corner vary between the blocks below.
    auto make = [&](const GMatrix& matrix, const P& corner) {
        GOGraphicsState state = StateWith(2, matrix);
        state.SetLineWidth(0.5);
        state.SetDashPattern(dashes, 1.0);
        GOPathSegments s;
        s.AddRect(corner, P(4, 2));
        return GpgCompound::CreateFromSegments(s, state);
    };
    {
        SCOPED_TRACE("scale 5: nothing");
        GAutoPtr<GpgCompound> g = make(GMatrix(5, 0, 0, 5, 0, 0), P(100, 100));
        const YAGL::CompoundPtr before = g->GetCompound();
        g->NormalizeScale();
        EXPECT_EQ(g->GetCompound(), before);
        EXPECT_EQ(g->GetMatrix().mA, 5.0);
        GOGraphicsState state;
        g->GetGraphicsState(state);
        EXPECT_EQ(state.GetLineWidth(), 0.5);
    }
    {
        SCOPED_TRACE("scale 20 at the origin");
        GAutoPtr<GpgCompound> g = make(GMatrix(20, 0, 0, 20, 0, 0), P(0, 0));
        g->NormalizeScale();
        const YAGL::Subpath& s = *g->GetCompound()->subpaths[0];
        // Point 2 is the corner opposite the start, (4, 2), so x is 4 * 20 * 1000 and y is 2 * 20
        // * 1000.
        EXPECT_DOUBLE_EQ(s.points[2].x, 80000.0);
        EXPECT_DOUBLE_EQ(s.points[2].y, 40000.0);
        const GMatrix m = g->GetMatrix();
        EXPECT_DOUBLE_EQ(m.mA, 1.0);
        EXPECT_EQ(m.mB, 0.0);
        EXPECT_EQ(m.mC, 0.0);
        EXPECT_DOUBLE_EQ(m.mD, 1.0);
        EXPECT_EQ(m.mE, 0.0);
        EXPECT_EQ(m.mF, 0.0);
        GOGraphicsState state;
        g->GetGraphicsState(state);
        // Stroke values must follow the outline. Once the factor 20 has left the matrix, the width
        // 0.5 has to become 10, the dashes 40 and 60 and the phase 20, or the stroke would be
        // painted twenty times too thin.
        EXPECT_DOUBLE_EQ(state.GetLineWidth(), 10.0);
        ASSERT_EQ(state.GetDashArray().GetCount(), 2);
        EXPECT_DOUBLE_EQ(state.GetDashArray()[0], 40.0);
        EXPECT_DOUBLE_EQ(state.GetDashArray()[1], 60.0);
        EXPECT_DOUBLE_EQ(state.GetDashPhase(), 20.0);
    }
    {
        SCOPED_TRACE("far from the origin: shifted, painted the same");
        // The scale is 1 here, so it is the distance that calls for a change. The first corner
        // moves to (0, 0) and the matrix must take over the offset, which comparing the written
        // output before and after confirms.
        GAutoPtr<GpgCompound> g = make(GMatrix(1, 0, 0, 1, 3, 4), P(20000, -30000));
        GTable<GOPathSegments> before;
        g->WriteToSegments(before);
        g->NormalizeScale();
        EXPECT_DOUBLE_EQ(g->GetCompound()->subpaths[0]->points[0].x, 0.0);
        EXPECT_DOUBLE_EQ(g->GetCompound()->subpaths[0]->points[0].y, 0.0);
        GTable<GOPathSegments> after;
        g->WriteToSegments(after);
        GOPathSegmentReader a(before[0]), b(after[0]);
        ASSERT_TRUE(a.Next() && b.Next());
        EXPECT_EQ(a.GetOpcode(), b.GetOpcode());
        EXPECT_NEAR(a.GetPoint().mX, b.GetPoint().mX, 1e-9);
        EXPECT_NEAR(a.GetPoint().mY, b.GetPoint().mY, 1e-9);
        EXPECT_NEAR(a.GetRectSize().mX, b.GetRectSize().mX, 1e-9);
    }
    {
        SCOPED_TRACE("degenerate matrix: the identity stands in for the inverse");
        // A zero matrix has no inverse. The matrix stays zero and the stored points collapse: the
        // opposite corner (5, 3) ends with x 0 instead of 5000.
        GAutoPtr<GpgCompound> g = make(GMatrix(0, 0, 0, 0, 0, 0), P(1, 1));
        g->NormalizeScale();
        EXPECT_EQ(g->GetMatrix().mA, 0.0);
        EXPECT_EQ(g->GetCompound()->subpaths[0]->points[2].x, 0.0);
    }
}

// A curve whose first control point is the current point arrives as v, one whose second control
// point is its end point as y, and v wins when both hold. From (5, 0), the curve (5, 0) (6, 0) (6,
// 0) is therefore reported as "v 6 0 6 0".
TEST(GpgCompoundTest, AcceptReportsTheShortCurveForms) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing and convert
        // to it.
        void (*build)(GOPathSegments&);
        GMatrix matrix;
        Calls expected;
    };
    const Case cases[] = {
        {"closed: the closing line skipped, then ClosePath",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.LineTo(P(10, 0));
             s.LineTo(P(10, 5));
             s.ClosePath();
         },
         GMatrix(),
         {"BC", "BS", "m 0 0", "l 10 0", "l 10 5", "h", "ES", "EC"}},
        {"open: no ClosePath",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.LineTo(P(10, 0));
         },
         GMatrix(),
         {"BC", "BS", "m 0 0", "l 10 0", "ES", "EC"}},
        {"v, y, both (v) and general curves",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.CurveTo(P(0, 0), P(1, 2), P(3, 0));
             s.CurveTo(P(4, 1), P(5, 0), P(5, 0));
             s.CurveTo(P(5, 0), P(6, 0), P(6, 0));
             s.CurveTo(P(7, 1), P(8, 1), P(9, 0));
         },
         GMatrix(),
         {"BC", "BS", "m 0 0", "v 1 2 3 0", "y 4 1 5 0", "v 6 0 6 0", "c 7 1 8 1 9 0", "ES", "EC"}},
        {"through the matrix, translation in user units",
         [](GOPathSegments& s) {
             s.MoveTo(P(1, 1));
             s.LineTo(P(2, 1));
         },
         GMatrix(2, 0, 0, 2, 10, 20),
         {"BC", "BS", "m 12 22", "l 14 22", "ES", "EC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments s;
        c.build(s);
        GAutoPtr<GpgCompound> g = GpgCompound::CreateFromSegments(s, StateWith(1, c.matrix));
        const YAGL::CompoundPtr before = g->GetCompound();
        RecordingVisitor visitor;
        g->Accept(visitor);
        EXPECT_EQ(visitor.calls, c.expected);
        // Points are mapped on their way to the visitor only; the stored compound and its matrix
        // must come out of the visit unchanged.
        EXPECT_EQ(g->GetCompound(), before);
        EXPECT_EQ(g->GetMatrix().mA, c.matrix.mA);
    }
    RecordingVisitor none;
    GpgCompound::CreateFromSegments(GOPathSegments(), StateWith(1, GMatrix()))->Accept(none);
    // The outer pair is sent even without subpaths, so a visitor can count on its begin and end
    // calls matching.
    EXPECT_EQ(none.calls, (Calls{"BC", "EC"}));
}

TEST(GpgCompoundTest, WritingBackToPathsAndBuffers) {
    GOPathSegments rect;
    rect.AddRect(P(10, 20), P(30, 40));
    GAutoPtr<GpgCompound> g =
        GpgCompound::CreateFromSegments(rect, StateWith(1, GMatrix(1, 0, 0, 1, 5, 6)));

    // Holds an unrelated triangle beforehand, so a count of 1 afterwards shows that writing
    // replaces the old entries instead of adding to them.
    GTable<GOPathSegments> table;
    table.Append(Triangle());
    g->WriteToSegments(table);
    ASSERT_EQ(table.GetCount(), 1);
    // The buffer is in the target space: the mapped rectangle's corners.
    GOPathSegmentReader reader(table[0]);
    // The offset (5, 6) takes (10, 20) to (15, 26), and the size 30 by 40 puts the far edges at 45
    // and 66. Each corner is read from a record of its own, not from one rectangle record.
    const double corners[][2] = {{15, 26}, {45, 26}, {45, 66}, {15, 66}};
    for (const auto& corner : corners) {
        ASSERT_TRUE(reader.Next());
        EXPECT_DOUBLE_EQ(reader.GetPoint().mX, corner[0]);
        EXPECT_DOUBLE_EQ(reader.GetPoint().mY, corner[1]);
    }

    // A path has a matrix of its own, unlike a buffer. The points therefore stay at (10, 20),
    // still one rectangle record, and the offset 5 goes into the path's matrix; mapping the points
    // as well would apply it twice.
    GOPath path;
    path.AddSubPath(new GOSubPath(Triangle()));
    path.AddSubPath(new GOSubPath(Triangle()));
    g->WriteToPath(path);
    ASSERT_EQ(path.GetSubPathCount(), 1);
    EXPECT_EQ(path.GetMatrix().mE, 5.0);
    GOPathSegmentReader back(path.GetSubPath(0)->GetSegments());
    ASSERT_TRUE(back.Next());
    EXPECT_EQ(back.GetOpcode(), GOPathSegmentReader::kRect);
    EXPECT_DOUBLE_EQ(back.GetPoint().mX, 10.0);
    EXPECT_DOUBLE_EQ(back.GetRectSize().mY, 40.0);
}

// Here the translation is in compound units, so 500 takes 10000 to 10500, whereas a state's matrix
// translates in user units. Null gives null, and the identity returns the very same pointer, so a
// caller can tell by comparing whether anything was transformed.
TEST(GpgCompoundTest, TransformCompoundKeepsRuleAndIdentity) {
    EXPECT_FALSE(TransformCompound(nullptr, GMatrix(2, 0, 0, 2, 0, 0)));
    GAutoPtr<GpgCompound> g =
        GpgCompound::CreateFromSegments(Triangle(), StateWith(GOLineState::kNonZero, GMatrix()));
    const YAGL::CompoundPtr c = g->GetCompound();
    EXPECT_EQ(TransformCompound(c, GMatrix()), c);
    const YAGL::CompoundPtr moved = TransformCompound(c, GMatrix(1, 0, 0, 1, 500, 0));
    ASSERT_NE(moved, c);
    EXPECT_EQ(moved->fillRule, 1);
    EXPECT_EQ(moved->subpaths[0]->points[1].x, 10500.0);
}

} // namespace gpgcompoundtest
