/*
 * Checks how a sub-path answers for its shape and how it works with the path that owns it. Most
 * tests build a small outline, hand it to a path on the stack and compare boxes, hit tests or
 * marked content read through the sub-path with what the path's matrix, stroke or state makes of
 * them. Edits go to the sub-path and are then looked for in the path, so both must stay in step.
 * The filled-area hit tests take their expected answers from a Python script run through the
 * shell.
 */
#include "model/elements/GOSubPath.h"

#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "tests/TestTools.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosubpathtest {

using Point = GPointBase<double>;
constexpr int32_t kStaged = 1121015;

// Counts the change notices instead of passing them on to GOPath. Since the base version is not
// called, a path box that is fresh after an edit cannot owe that to GOPath::NotifyChanged.
class CountingPath : public GOPath {
public:
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

class GOSubPathTest : public ::testing::Test {
protected:
    // A failed startup ends the test here, before its body runs. The objects of a test are locals
    // of its body, so they are gone before TearDown shuts the library down.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOSubPathTest, AnswersItsKinds) {
    GOSubPath subPath;
    std::vector<int32_t> kinds;
    // The whole list is compared, in order, so an additional kind fails the test just as a missing
    // one does.
    subPath.GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 17}));
}

TEST_F(GOSubPathTest, ARectangleCountsFourAndIsClosedUntilOpened) {
    GOSubPath subPath;
    subPath.SetRect(GRectBase<double>(0, 0, 4, 3));
    EXPECT_EQ(subPath.CountSegments(), 4);
    EXPECT_TRUE(subPath.IsClosed());
    subPath.Open();
    EXPECT_FALSE(subPath.IsClosed());
    subPath.ClosePath();
    EXPECT_TRUE(subPath.IsClosed());
}

TEST_F(GOSubPathTest, EveryEditClearsTheBoxesAndTellsTheOwningPath) {
    struct Case {
        const char* name;
        std::function<void(GOSubPath&)> edit;
        GRectBase<double> box;
    };
    // Each edit starts from the line (0, 0) to (2, 2). The v-curve uses the current point as its
    // first control point, so y runs 2, 2, 8, 2 and peaks at t = 2/3, where the third control
    // weighs 3 * 1/3 * 4/9 = 4/9: the box follows the curve up to 4.67, not the control point at
    // 8. A new moveto drops the old line, leaving a box of one point. The second argument of the
    // corner form is a size and may be negative: 5 - 2 gives the left edge 3. Closepath must
    // notify although its box stays the same.
    const std::vector<Case> cases = {
        {"lineto", [](GOSubPath& s) { s.LineTo(Point(20, -5)); }, {0, -5, 20, 2}},
        {"curveto",
         [](GOSubPath& s) { s.CurveTo(Point(2, 2), Point(2, 2), Point(2, 2)); },
         {0, 0, 2, 2}},
        {"v-curve",
         [](GOSubPath& s) { s.CurveToV(Point(2, 8), Point(2, 2)); },
         {0, 0, 2, 2 + 6 * 4.0 / 9}},
        {"y-curve", [](GOSubPath& s) { s.CurveToY(Point(2, 3), Point(2, 3)); }, {0, 0, 2, 3}},
        {"moveto", [](GOSubPath& s) { s.SetMoveTo(Point(7, 7)); }, {7, 7, 7, 7}},
        {"rectangle", [](GOSubPath& s) { s.SetRect(GRectBase<double>(1, 1, 3, 9)); }, {1, 1, 3, 9}},
        {"rectangle from a corner",
         [](GOSubPath& s) { s.SetRect(Point(5, 5), Point(-2, 1)); },
         {3, 5, 5, 6}},
        {"transform",
         [](GOSubPath& s) { s.Transform(GMatrix(1, 0, 0, 1, 10, 0)); },
         {10, 0, 12, 2}},
        {"closepath", [](GOSubPath& s) { s.ClosePath(); }, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingPath path;
        auto* subPath = new GOSubPath;
        subPath->SetMoveTo(Point(0, 0));
        subPath->LineTo(Point(2, 2));
        path.AddSubPath(subPath);
        // Asking for the box before the edit gets it worked out once, so a box wrongly kept would
        // show up in the comparisons below.
        GRectBase<double> box;
        path.GetBBox(box, 0);
        ASSERT_EQ(box.mX1, 2);
        // Taken after AddSubPath, so that only the edit is measured. The edit must notify exactly
        // once, even where it sets several points, as a rectangle does.
        const int32_t notified = path.mNotified;
        c.edit(*subPath);
        EXPECT_EQ(path.mNotified, notified + 1);
        subPath->GetBBox(box, 0);
        EXPECT_NEAR(box.mX0, c.box.mX0, 1e-7);
        EXPECT_NEAR(box.mY0, c.box.mY0, 1e-7);
        EXPECT_NEAR(box.mX1, c.box.mX1, 1e-7);
        EXPECT_NEAR(box.mY1, c.box.mY1, 1e-7);
        GRectBase<double> pathBox;
        path.GetBBox(pathBox, 0);
        EXPECT_TRUE(pathBox.IsNearlyEqual(box));
    }
}

TEST_F(GOSubPathTest, ASubPathWithoutOwnerIsEditedQuietly) {
    GOSubPath subPath;
    subPath.SetMoveTo(Point(1, 1));
    subPath.LineTo(Point(3, 4));
    // There is no owner to tell, and the call has to return quietly.
    subPath.NotifyChanged();
    GRectBase<double> box;
    subPath.GetBBox(box, 1);
    EXPECT_EQ(box.mX0, 1);
    EXPECT_EQ(box.mY1, 4);
    Point last;
    EXPECT_TRUE(subPath.GetLastPoint(last));
    EXPECT_EQ(last.mX, 3);
    // An empty sub-path has no last point and answers false.
    EXPECT_FALSE(GOSubPath().GetLastPoint(last));
}

TEST_F(GOSubPathTest, BoxesFollowTheOwnersMatrix) {
    GOPath path;
    path.SetMatrix(GMatrix(2, 0, 0, -1, 5, 0));
    auto* subPath = new GOSubPath;
    subPath->SetRect(GRectBase<double>(0, 0, 1, 1));
    path.AddSubPath(subPath);
    GRectBase<double> box;
    // The matrix maps x to 2x + 5 and y to -y, so the unit square becomes 5 to 7 by -1 to 0, with
    // the flipped edges put back in order.
    subPath->GetBBox(box, 0);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(5, -1, 7, 0)));
    // The sub-path itself is not touched here; a new matrix on the owner alone must make its
    // earlier box invalid.
    path.SetMatrix(GMatrix());
    subPath->GetBBox(box, 0);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(0, 0, 1, 1)));
}

TEST_F(GOSubPathTest, HitTestDecidesByTheBoxWhereItCanAndOtherwiseAsksTheExactTest) {
    GOPath path;
    auto* subPath = new GOSubPath;
    subPath->SetRect(GRectBase<double>(10, 10, 20, 20));
    path.AddSubPath(subPath);
    // The area holds the whole box from 10 to 20; the next one starts at x = 21, past its right
    // edge. The boxes settle both.
    EXPECT_TRUE(subPath->HitTest(GRectBase<double>(0, 0, 30, 30), 0, false));
    EXPECT_FALSE(subPath->HitTest(GRectBase<double>(21, 0, 30, 30), 0, false));
    // Overlapping boxes: the exact test finds the hairline of the unpainted path's sub-path
    // crossing the area, and no hairline inside the square.
    EXPECT_TRUE(subPath->HitTest(GRectBase<double>(15, 15, 30, 30), 0, false));
    EXPECT_FALSE(subPath->HitTest(GRectBase<double>(12, 12, 18, 18), 0, false));
}

// A clip's sub-path asked with the fill flag answers for the area the clip's rule fills, and
// without it for the hairline outline; the expected answers are GEOS's over the same polygon
// (its faces kept by their winding numbers) and rectangle.
TEST_F(GOSubPathTest, HitTestOfAClipsSubPathTestsTheFilledAreaWhenAsked) {
    std::string output;
    // Tries the import with the same interpreter that works out the expected answers below.
    QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import shapely' 2>&1", &output) == 0,
             "python3-shapely");
    struct Case {
        const char* name;
        int32_t rule;
        bool star;
        GRectBase<double> rect;
    };
    // Rule 1 is nonzero winding and rule 2 even-odd. The outline runs twice around the star's
    // centre, so the centre is filled under rule 1 and empty under rule 2, while the top point,
    // wound once, is filled under both. The small rectangles there touch no edge, so only the fill
    // answer can be true.
    const std::vector<Case> cases = {
        {"square, a rectangle inside", 1, false, {12, 12, 18, 18}},
        {"square, a rectangle across the edge", 2, false, {15, 15, 30, 30}},
        {"square, a rectangle beside it", 1, false, {25, 0, 30, 30}},
        {"star, the centre under nonzero winding", 1, true, {48, 48, 52, 52}},
        {"star, the centre under even-odd", 2, true, {48, 48, 52, 52}},
        {"star, inside the top point", 2, true, {49, 72, 51, 74}},
        {"star, a rectangle across a point", 1, true, {45, 70, 55, 85}},
    };
    // The square from 10 to 20; the five-pointed star of radius 30 around (50, 50), drawn as one
    // self-crossing outline.
    const auto corners = [](bool star) {
        std::vector<Point> points;
        if (!star)
            return std::vector<Point>{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
        // Steps of 144 degrees from the top corner (50, 80) skip a corner each time, which makes
        // the edges cross.
        for (int32_t k = 0; k < 5; ++k) {
            const double a = (90 + 144.0 * k) * std::acos(-1.0) / 180;
            points.emplace_back(50 + 30 * std::cos(a), 50 + 30 * std::sin(a));
        }
        return points;
    };
    std::ostringstream input;
    // Seventeen digits bring a double back exactly, so the script judges the same polygon as the
    // code under test.
    input << std::setprecision(17);
    for (const Case& c : cases) {
        // One line for each case: the rule, the corners and the rectangle, separated by
        // semicolons. The text becomes printf's format inside single quotes, so it must hold no
        // percent sign and no single quote; printf turns the escaped \n into the line break.
        input << c.rule << " ;";
        for (const Point& p : corners(c.star))
            input << " " << p.mX << " " << p.mY;
        input << " ; " << c.rect.mX0 << " " << c.rect.mY0 << " " << c.rect.mX1 << " "
              << c.rect.mY1 << "\\n";
    }
    ASSERT_EQ(shellcommand::RunCommand("printf '" + input.str() + "' | /usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/elements/clip_area_hit_cases.py 2>&1",
                                       &output),
              0)
        << output;
    std::istringstream answers(output);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t fill = -1;
        int32_t outline = -1;
        // The script's answers are read as two integers a case, in the order the cases were
        // written.
        ASSERT_TRUE(answers >> fill >> outline) << output;
        GOPathSegments segments;
        const std::vector<Point> points = corners(c.star);
        segments.MoveTo(points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            segments.LineTo(points[i]);
        segments.ClosePath();
        const GSharedObject<GOClipPath> clip(new GOClipPath(segments));
        clip->SetFillRule(c.rule);
        // The whole outline, crossings included, has to stay one sub-path, or the test below would
        // see only part of it.
        ASSERT_EQ(clip->GetSubPathCount(), 1);
        GOSubPath* subPath = clip->GetSubPath(0);
        EXPECT_EQ(subPath->HitTest(c.rect, 0, true), fill != 0);
        EXPECT_EQ(subPath->HitTest(c.rect, 0, false), outline != 0);
    }
}

TEST_F(GOSubPathTest, TheBoxOfAStrokedPathsSubPathHoldsTheStroke) {
    GOPath path;
    path.SetPaintStroke(true);
    auto* subPath = new GOSubPath;
    subPath->SetRect(GRectBase<double>(10, 10, 20, 20));
    path.AddSubPath(subPath);
    path.SetLineWidth(3);
    GRectBase<double> box;
    // Half the line width of 3 lies on each side of the edge: 10 - 1.5 = 8.5 and 20 + 1.5 = 21.5.
    subPath->GetBBox(box, 0);
    EXPECT_EQ(box.mX0, 8.5);
    EXPECT_EQ(box.mY0, 8.5);
    EXPECT_EQ(box.mX1, 21.5);
    EXPECT_EQ(box.mY1, 21.5);
}

TEST_F(GOSubPathTest, MarkedContentIsThePathsWhileTheSubPathIsInOne) {
    GOPath path;
    auto* subPath = new GOSubPath;
    GOSubPath loose;
    // Holding the first state keeps it alive, so the replacement cannot be given its address and
    // the last comparison means something.
    const GSharedObject<GOMarkedContentState> ownState = loose.GetMarkedContentState();
    path.AddSubPath(subPath);
    EXPECT_EQ(subPath->GetMarkedContentState(), path.GetMarkedContentState());
    const GSharedObject<GOMarkedContentState> replacement(new GOMarkedContentState);
    // Set through the sub-path, the state lands in the owning path; the loose sub-path below keeps
    // its own.
    subPath->SetMarkedContentState(replacement);
    EXPECT_EQ(path.GetMarkedContentState(), replacement);
    loose.SetMarkedContentState(replacement);
    EXPECT_EQ(loose.GetMarkedContentState(), replacement);
    EXPECT_NE(ownState, replacement);
}

class ThrowingSubPathVisitor : public GORecordingVisitor {
public:
    // Records the call before throwing, so the log shows the visit even though it failed.
    void VisitSubPath(GOSubPath* subPath) override {
        GORecordingVisitor::VisitSubPath(subPath);
        throw GOSimpleException(kStaged);
    }
};

TEST_F(GOSubPathTest, CloneAndProcess) {
    GOPath path;
    auto* subPath = new GOSubPath;
    subPath->SetMoveTo(Point(1, 2));
    subPath->LineTo(Point(3, 4));
    // Selected before cloning, because the copy is expected to take over the selection and the
    // segments, but not the owner.
    subPath->PushSelection(true);
    path.AddSubPath(subPath);
    GOCloneStrategyShallow strategy;
    const std::unique_ptr<GOObject> object = subPath->Clone(strategy);
    auto* copy = dynamic_cast<GOSubPath*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOwnerPath(), nullptr);
    EXPECT_EQ(copy->GetSegments(), subPath->GetSegments());
    EXPECT_TRUE(copy->IsSelected());
    ThrowingSubPathVisitor visitor;
    // The exception must not leave Process: it goes to the visitor's handler, which counts it and
    // here lets the walk go on.
    subPath->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitSubPath"});
    EXPECT_EQ(visitor.mHandled, 1);
}

} // namespace gosubpathtest
