// Page view matrices over pages written by pikepdf, against the boxes and rotations pdfinfo
// reads, and the visible bounds of hand-made elements under their clips.
#include "model/content/GOPageGeometry.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTextClippingGroup.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/PdfinfoPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagegeometrytest {

using Box = GRectBase<double>;
using BoxedPath = WithStandInBox<GOPath>;
using BoxedClip = WithStandInBox<GOClipPath>;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares all six numbers with ==, without a tolerance, so a matrix passes only if its zeros and
// translations come out without rounding residue. A residue such as 6e-17 in place of 0 fails,
// while -0.0 still equals 0.
bool SameMatrix(const GMatrix& a, const GMatrix& b) {
    return a.mA == b.mA && a.mB == b.mB && a.mC == b.mC && a.mD == b.mD && a.mE == b.mE &&
           a.mF == b.mF;
}

testing::Message Show(const GMatrix& m) {
    return testing::Message() << m.mA << " " << m.mB << " " << m.mC << " " << m.mD << " " << m.mE
                              << " " << m.mF;
}

// Checks edge by edge with non-fatal expectations, so one run reports every edge that is off. A
// tolerance of 0 asks for equal numbers.
void ExpectBox(const Box& actual, const Box& expected, double tolerance) {
    EXPECT_NEAR(actual.mX0, expected.mX0, tolerance);
    EXPECT_NEAR(actual.mY0, expected.mY0, tolerance);
    EXPECT_NEAR(actual.mX1, expected.mX1, tolerance);
    EXPECT_NEAR(actual.mY1, expected.mY1, tolerance);
}

// Nothing here deletes the new clip. The caller has to pass the pointer straight on to whatever
// will hold it, as the tests do with AddClip and GSharedObject.
GOClipPath* ClipRect(const Box& rect) {
    GOPathSegments segments;
    segments.AddRect(rect);
    GOClipPath* clip = new GOClipPath(segments);
    clip->SetFillRule(1);
    return clip;
}

// Starts and stops the library around each test. Documents, pages and elements are locals of the
// test bodies, so they are destroyed before TearDown shuts the library down; keeping one as a
// fixture member would reverse that order.
class GOPageGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

class GOPageViewMatrixTest : public GOPageGeometryTest {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called by hand. It comes first so
        // that the shutdown in the inherited TearDown, which googletest runs even when SetUp ends
        // early, has a startup to match.
        GOPageGeometryTest::SetUp();
        QZV_NEED_TOOLS("pdfinfo", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_page_view_fixtures.py", mFolder));
    }

    // Filled by WriteFixtures before each test. As a fixture member it outlives the document that
    // a test body opens from it.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

// The rows of make_page_view_fixtures.py. The user unit scales what pdfinfo reports, which it
// does not apply itself.
TEST_F(GOPageViewMatrixTest, TheViewMatrixTurnsTheMediaBoxUprightAsPdfinfoSeesIt) {
    // The matrix in exact is compared only when exactKnown is set. The other rows leave it at its
    // default and are checked through the shape of the matrix and the box it produces.
    struct Case {
        int32_t page;
        double unit;
        bool exactKnown;
        GMatrix exact;
    };
    // A point (x, y) goes to (a*x + c*y + e, b*x + d*y + f). The first row therefore sends it to
    // (y, 600 - x): a box 600 wide and 800 high at the origin becomes 800 wide and 600 high, still
    // at the origin. The second row only doubles both coordinates.
    const Case cases[] = {
        {0, 1, true, GMatrix(0, -1, 1, 0, 0, 600)},
        {1, 2, true, GMatrix(2, 0, 0, 2, 0, 0)},
        {2, 1, false, GMatrix()},
        {3, 1, false, GMatrix()},
        {4, 1, false, GMatrix()},
        // 450 is a quarter turn as exact as 90.
        {5, 1, true, GMatrix(0, -1, 1, 0, 0, 600)},
        {6, 1.5, false, GMatrix()},
    };
    const std::string file = mFolder->Path("views.pdf");
    GODocument doc(pikepdffixtures::PathOf(file));
    std::vector<pdfinfopages::PdfinfoPage> info;
    ASSERT_TRUE(pdfinfopages::ReadPdfinfoPages(file, doc.GetPageCount(), info));
    // The rows below use pages 0 to 6 as indexes into both the document and info, so any other
    // count has to end the test before the loop.
    ASSERT_EQ(doc.GetPageCount(), 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const GSharedObject<GOPage> page = doc.GetPage(c.page);
        const GMatrix m = GetPageViewMatrix(*page);
        SCOPED_TRACE(Show(m));
        if (c.exactKnown) {
            EXPECT_TRUE(SameMatrix(m, c.exact)) << Show(c.exact);
        }
        // Quarter turns leave no sine residue: either the diagonal or the other pair is 0.
        EXPECT_TRUE((m.mA == 0 && m.mD == 0) || (m.mB == 0 && m.mC == 0));
        const pdfinfopages::PdfinfoPage& theirs = info[static_cast<size_t>(c.page)];
        const Box media = theirs.boxes[GOPage::kMediaBox];
        // An odd number of quarter turns leaves a remainder here and swaps width and height: 90,
        // 270 and 450 all leave 90, while 0 and 180 leave 0.
        const bool turned = theirs.rotation % 180 != 0;
        const double w = media.mX1 - media.mX0;
        const double h = media.mY1 - media.mY0;
        Box shown = page->GetBox(GOPage::kMediaBox, false, 0);
        shown.Transform(m);
        // The lower-left corner stays that of the media box, scaled by the unit, and only the
        // extents trade places. A box 0 0 600 800 on a turned page with unit 1.5 would give 0 0
        // 1200 900.
        const Box expected(media.mX0 * c.unit, media.mY0 * c.unit,
                           (media.mX0 + (turned ? h : w)) * c.unit,
                           (media.mY0 + (turned ? w : h)) * c.unit);
        ExpectBox(shown, expected, 1e-9);
        // The page's own matrix is this one.
        GMatrix pageMatrix;
        page->GetPageMatrix(pageMatrix);
        EXPECT_TRUE(SameMatrix(pageMatrix, m));
    }
}

// The rotation and scale passed in replace the page's own. Each expected translation puts the
// turned box back at the origin: the half turn sends (x, y) to (600 - x, 800 - y), and the scaled
// quarter turn sends it to (2y, 1200 - 2x), so 600 by 800 becomes 1600 by 1200.
TEST_F(GOPageViewMatrixTest, ARotationAndScaleTheCallerGives) {
    struct Case {
        const char* name;
        int32_t rotation;
        double scale;
        GMatrix expected;
    };
    // Page 1: MediaBox 0 0 600 800, no rotation, user unit 2 (not used here).
    const Case cases[] = {
        {"no turn, unit scale", 0, 1, GMatrix()},
        {"a whole turn", 360, 1, GMatrix()},
        {"a whole turn backwards", -720, 1, GMatrix()},
        {"a scale alone has no translation", 0, 3, GMatrix(3, 0, 0, 3, 0, 0)},
        {"a quarter turn scaled", 90, 2, GMatrix(0, -2, 2, 0, 0, 1200)},
        {"a half turn", 180, 1, GMatrix(-1, 0, 0, -1, 600, 800)},
        {"three quarters", 270, 1, GMatrix(0, 1, -1, 0, 800, 0)},
    };
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("views.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GMatrix m = GetPageViewMatrix(*page, c.rotation, c.scale);
        EXPECT_TRUE(SameMatrix(m, c.expected)) << Show(m);
    }
    // A turn by 45 degrees still brings the turned box's lower-left corner onto the media box's.
    Box turned(0, 0, 600, 800);
    turned.Transform(GetPageViewMatrix(*page, 45, 1));
    EXPECT_NEAR(turned.mX0, 0, 1e-9);
    EXPECT_NEAR(turned.mY0, 0, 1e-9);
    // The box around a rectangle turned by 45 degrees is (600 + 800) / sqrt(2) wide, about 989.95.
    // The sine and cosine are not exact here, hence the tolerance.
    EXPECT_NEAR(turned.mX1, 1400 / std::sqrt(2.0), 1e-9);
}

// Elements with set boxes under real clip paths and groups, in their own space.
TEST_F(GOPageGeometryTest, VisibleBoundsOfElementsUnderTheirClips) {
    struct Element {
        Box box;
        std::vector<Box> clips; // one clip path, or a plain group of several
        bool emptyTextGroupClip;
    };
    struct Case {
        const char* name;
        std::vector<Element> elements;
        Box expected;
    };
    // Box() is the expected answer whenever nothing visible remains. A clip moves only the edges
    // it is tighter on: 0 0 100 100 under 10 20 200 50 keeps its right edge at 100. The cut comes
    // before the test for infinity, so an infinite box under a finite clip still counts, while an
    // unclipped one is dropped without spoiling the union of the others.
    const Case cases[] = {
        {"one element without clip", {{Box(1, 2, 3, 4), {}, false}}, Box(1, 2, 3, 4)},
        {"two elements unite",
         {{Box(0, 0, 10, 10), {}, false}, {Box(20, -5, 30, 5), {}, false}},
         Box(0, -5, 30, 10)},
        {"a clip cuts the box",
         {{Box(0, 0, 100, 100), {Box(10, 20, 200, 50)}, false}},
         Box(10, 20, 100, 50)},
        {"a clip wholly outside the box leaves nothing",
         {{Box(0, 0, 10, 10), {Box(20, 20, 30, 30)}, false}},
         Box()},
        {"an element clipped away does not count among others",
         {{Box(0, 0, 10, 10), {Box(20, 20, 30, 30)}, false}, {Box(50, 50, 60, 60), {}, false}},
         Box(50, 50, 60, 60)},
        {"a group whose members meet nowhere cuts to their union",
         {{Box(0, 0, 100, 100), {Box(10, 10, 20, 20), Box(50, 50, 60, 60)}, false}},
         Box(10, 10, 60, 60)},
        {"a group of members that meet cuts to where they meet",
         {{Box(0, 0, 100, 100), {Box(10, 10, 60, 60), Box(50, 50, 70, 70)}, false}},
         Box(50, 50, 60, 60)},
        {"a clip without any bounds leaves the box",
         {{Box(5, 5, 8, 8), {}, true}},
         Box(5, 5, 8, 8)},
        {"an infinite box is left out",
         {{Box(-kInf, 0, 10, 10), {}, false}, {Box(1, 1, 2, 2), {}, false}},
         Box(1, 1, 2, 2)},
        {"a clip bounds an infinite box before it is judged",
         {{Box(0, 0, kInf, 10), {Box(0, 0, 50, 5)}, false}},
         Box(0, 0, 50, 5)},
        {"an all-zero box is left out",
         {{Box(), {}, false}, {Box(3, 3, 4, 4), {}, false}},
         Box(3, 3, 4, 4)},
        {"nothing", {}, Box()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The content takes over the paths; objects and paths only borrow their addresses. It is
        // declared first, so it is destroyed last and the borrowed pointers hold for the whole
        // iteration.
        PlainContent content;
        GTable<GOContentObject*> objects;
        std::vector<BoxedPath*> paths;
        for (const Element& e : c.elements) {
            auto path = std::make_unique<BoxedPath>();
            path->mBox = e.box;
            // The group gets no members, which makes it the clip without bounds. No row combines
            // this flag with clip boxes.
            if (e.emptyTextGroupClip)
                path->SetClipState(new GOTextClippingGroup);
            for (const Box& clip : e.clips)
                path->AddClip(ClipRect(clip));
            // The raw pointers have to be taken before path is moved into the content below.
            paths.push_back(path.get());
            objects.Append(path.get());
            content.Append(std::move(path));
        }
        // The same paths go in once as a plain list and once as a content, and both overloads must
        // give the same box.
        ExpectBox(GetVisibleBounds(objects), c.expected, 1e-9);
        ExpectBox(GetVisibleBounds(content), c.expected, 1e-9);
        for (const BoxedPath* path : paths)
            EXPECT_EQ(path->mLastSpace, 0);
    }
}

// Clips, and content objects that paint nothing, are not elements: they are passed over.
TEST_F(GOPageGeometryTest, ObjectsOtherThanElementsAreIgnored) {
    // The clip is far larger than the element, so counting it by mistake would stretch the result
    // to 0 0 500 500.
    GSharedObject<GOClippingObject> clip(ClipRect(Box(0, 0, 500, 500)));
    LoggingObject other(1, nullptr);
    BoxedPath element;
    element.mBox = Box(7, 8, 9, 10);
    GTable<GOContentObject*> objects;
    // Two of the entries are the addresses of stack objects, so the table must do no more than
    // borrow what it lists. The null entry has to be passed over as well.
    objects.Append(clip.Get());
    objects.Append(&other);
    objects.Append(nullptr);
    // With no element in the list yet the result is the all-zero box. Adding one element must then
    // give exactly its box, not a union with that zero box, which would start at 0 0.
    ExpectBox(GetVisibleBounds(objects), Box(), 0);
    objects.Append(&element);
    ExpectBox(GetVisibleBounds(objects), Box(7, 8, 9, 10), 0);
}

} // namespace gopagegeometrytest
