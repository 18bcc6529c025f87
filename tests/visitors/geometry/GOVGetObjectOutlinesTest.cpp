// The object outlines over pages pikepdf wrote, collected as the overlap selections collect them:
// after the selection steps of a list, over one page at a time. Fill areas are measured against
// Clipper's polygons of the flattened paths under their fill rule, stroke outlines against
// Clipper's offsetter with the same join, cap and width; display space follows the page's
// /Rotate as PDF defines it.
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOClipPath.h"
#include "tests/TestRegex.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace govgetobjectoutlinestest {

using runlistfixture::Entries;

// Clipper works on integers: thousandths of a point.
constexpr double kScale = 1000;
// Length of the control handles, as a share of the radius, that lets one cubic follow a quarter
// circle closely. With radius 60 the handles in Circle are about 33.14 long.
constexpr double kKappa = 0.5522847498307936;

// Rounds to the nearest thousandth of a point, so 100.0004 becomes 100000. Shapes built by
// different routes then meet on the same integer grid before Clipper compares them.
ClipperLib::IntPoint At(double x, double y) {
    return ClipperLib::IntPoint(ClipperLib::cInt(std::llround(x * kScale)),
                                ClipperLib::cInt(std::llround(y * kScale)));
}

using Map = std::function<void(double&, double&)>;

// The outline's sub-paths as polygons: curves flattened to 64 pieces, rectangles by corners.
ClipperLib::Paths Polygons(const GOPathSegments& segments, const Map& map = nullptr) {
    // Sub-paths are not closed by hand: Region hands them to Clipper as closed polygons, which
    // joins the last point to the first. That is why a close opcode can fall to the default
    // branch.
    ClipperLib::Paths out;
    GPointBase<double> current;
    // Appends to the last contour, so a contour has to exist before the call. The map changes the
    // lambda's own copies of x and y; the caller's point stays in the outline's coordinates.
    auto add = [&](double x, double y) {
        if (map)
            map(x, y);
        out.back().push_back(At(x, y));
    };
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        const GPointBase<double>& p = reader.GetPoint();
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            out.emplace_back();
            add(p.mX, p.mY);
            // The current point is kept unmapped. A following curve is evaluated in the outline's
            // own coordinates, and add maps each resulting point once.
            current = p;
            break;
        case GOPathSegmentReader::kLineTo:
            // A line with no move before it opens its own contour; without this, add would call
            // back() on an empty vector.
            if (out.empty())
                out.emplace_back();
            add(p.mX, p.mY);
            current = p;
            break;
        case GOPathSegmentReader::kRect: {
            const GPointBase<double>& s = reader.GetRectSize();
            // The four corners are mapped one by one, so a rectangle stays right under a map that
            // swaps the axes. Mapping origin and size would not give that.
            out.emplace_back();
            add(p.mX, p.mY);
            add(p.mX + s.mX, p.mY);
            add(p.mX + s.mX, p.mY + s.mY);
            add(p.mX, p.mY + s.mY);
            current = p;
            break;
        }
        case GOPathSegmentReader::kCurveTo:
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c1, c2, end;
            if (reader.GetOpcode() == GOPathSegmentReader::kCurveTo) {
                reader.GetCurvePoints(c1, c2, end);
            } else if (reader.GetOpcode() == GOPathSegmentReader::kCurveToV) {
                // This form carries two points only: the first control point is the current point.
                // It has to be read before current moves on to the end of the curve.
                c1 = current;
                reader.GetTwoPoints(c2, end);
            } else {
                reader.GetTwoPoints(c1, end);
                // Here the second control point coincides with the end point, so again only two
                // points are stored.
                c2 = end;
            }
            // Starts at 1 because t = 0 is the current point, which the contour already holds. At
            // i = 64, u is 0 and the sum gives exactly the end point.
            for (int i = 1; i <= 64; ++i) {
                const double t = i / 64.0;
                const double u = 1 - t;
                add(u * u * u * current.mX + 3 * u * u * t * c1.mX + 3 * u * t * t * c2.mX +
                        t * t * t * end.mX,
                    u * u * u * current.mY + 3 * u * u * t * c1.mY + 3 * u * t * t * c2.mY +
                        t * t * t * end.mY);
            }
            current = end;
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// The area the polygons cover under the rule, as non-overlapping polygons.
ClipperLib::Paths Region(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule) {
    // The union resolves self-crossings and overlaps under the rule. In the result, holes run
    // opposite to outer contours, and Area relies on that when it sums signed areas.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, rule, rule);
    return out;
}

double Area(const ClipperLib::Paths& region) {
    // Signed areas are summed first and the sign dropped once at the end, so holes are subtracted;
    // taking fabs per path would add them. Expects paths that don't overlap. A 100 by 80 box gives
    // 8e9 integer units, divided by 1e6 to 8000 square points.
    double area = 0;
    for (const ClipperLib::Path& path : region)
        area += ClipperLib::Area(path);
    return std::fabs(area) / (kScale * kScale);
}

double XorArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    // What only one of the two regions covers. It catches a shape of the right size in the wrong
    // place, which comparing areas alone would let through.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctXor, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return Area(out);
}

// The outline covers the expected region: areas within 0.5%, and what only one of the two
// covers under 0.5% of it.
void ExpectSameRegion(const GOPathSegments* outline, ClipperLib::PolyFillType rule,
                      const ClipperLib::Paths& expected) {
    // A failed ASSERT returns from this helper only; the calling test goes on with its next check.
    ASSERT_NE(outline, nullptr);
    const ClipperLib::Paths got = Region(Polygons(*outline), rule);
    const double area = Area(expected);
    // Both tolerances are shares of this area, so an empty expected region would leave nothing to
    // measure against. For the 100 by 80 box the limit is 40 square points.
    ASSERT_GT(area, 0);
    EXPECT_NEAR(Area(got), area, 0.005 * area);
    EXPECT_LT(XorArea(got, expected), 0.005 * area);
}

// Goes through an outline and Polygons, so that the optional map is applied to the corners in the
// same way as for outlines under test.
ClipperLib::Paths Box(double x0, double y0, double x1, double y1, const Map& map = nullptr) {
    GOPathSegments box;
    box.AddRect(GRectBase<double>(x0, y0, x1, y1));
    return Polygons(box, map);
}

ClipperLib::Paths Circle(double cx, double cy, double r) {
    // Four cubics, starting at the rightmost point and going round towards growing y, each ending
    // where the next one starts.
    const double k = kKappa * r;
    GOPathSegments circle;
    circle.MoveTo({cx + r, cy});
    circle.CurveTo({cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r});
    circle.CurveTo({cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy});
    circle.CurveTo({cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r});
    circle.CurveTo({cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy});
    return Region(Polygons(circle), ClipperLib::pftNonZero);
}

// Display space of a page of width 612 turned by 90 degrees: the left edge on top.
void Turned(double& x, double& y) {
    // The old x is saved because the next line overwrites it. The point (300, 100) becomes (100,
    // 312), and a box from 100 to 300 both ways covers x 100 to 300 and y 312 to 512.
    const double px = x;
    x = y;
    y = 612 - px;
}

GRectBase<double> Bounds(const GOPathSegments& segments) {
    return GOPathSegments::GetBounds(segments, GMatrix());
}

void ExpectBox(const GRectBase<double>& got, const GRectBase<double>& expected) {
    EXPECT_NEAR(got.mX0, expected.mX0, 0.01);
    EXPECT_NEAR(got.mY0, expected.mY0, 0.01);
    EXPECT_NEAR(got.mX1, expected.mX1, 0.01);
    EXPECT_NEAR(got.mY1, expected.mY1, 0.01);
}

// Loads the document and walks its pages afresh for each test, while the folder of written PDFs is
// shared by the whole suite. Tests collect records through Collect and compare them with regions
// built by the helpers above.
class ObjectOutlinesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The folder is static, so the script runs for the first test and later tests find it
        // filled. TearDownTestSuite drops it.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_outline_fixtures.py",
                                           sFolder);
        // The folder is dereferenced just below, so a fixture that could not be written has to
        // stop the set-up here.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
        mDocument =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(sFolder->Path("outlines.pdf")));
        // An empty list selects everything.
        Entries entries;
        runlistfixture::Expand({}, entries);
        Run(entries, *mDocument, mPages);
    }
    void TearDown() override {
        // Undone in reverse order of building: the records point at elements of the pages, and the
        // pages come from the document, so each goes before what it refers to.
        mTable.RemoveAll();
        mPages.clear();
        mDocument.reset();
        RunListTest::TearDown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // The records of one page (from 1), collected with the options.
    const GTable<ObjectOutline>& Collect(int32_t page, bool normalise, bool separate,
                                         bool formBounds, bool nonzero) {
        // There is one table for all calls. The next Collect empties it, so references and
        // pointers taken from an earlier result must not be used after that.
        mTable.RemoveAll();
        GOVGetObjectOutlines outlines(normalise, separate, formBounds, nonzero, &mTable);
        // The scope has to be alive while the page is processed, so it is declared before the call
        // and ends with the function.
        const selectionchain::DocumentScope scope(*mDocument);
        mPages[size_t(page - 1)]->Process(outlines);
        return mTable;
    }

    GMatrix MapMatrix(int32_t page, bool& mappable) {
        const selectionchain::DocumentScope scope(*mDocument);
        // Page numbers count from 1 as in the fixture PDF, the vector from 0. Whether the page can
        // be mapped comes back through the reference.
        return GetOverlapMapMatrix(*mPages[size_t(page - 1)], &mappable);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    GTable<ObjectOutline> mTable;
};

std::unique_ptr<scratch::ScratchFolder> ObjectOutlinesTest::sFolder;

// A star drawn in one stroke, its edges crossing each other. The inner pentagon is wound twice, so
// it is filled as nonzero and a hole as even-odd; callers must pass the points through Region with
// the rule they mean.
ClipperLib::Paths Star() {
    const double star[][2] = {{300, 100}, {359, 281}, {205, 169}, {395, 169}, {241, 281}};
    ClipperLib::Paths paths(1);
    for (const auto& p : star)
        paths[0].push_back(At(p[0], p[1]));
    return paths;
}

ClipperLib::Paths Stroke() {
    ClipperLib::ClipperOffset offset(10);
    offset.AddPath({At(100, 400), At(200, 450), At(300, 400)}, ClipperLib::jtMiter,
                   ClipperLib::etOpenSquare);
    ClipperLib::Paths out;
    offset.Execute(out, 5 * kScale);
    return out;
}

TEST_F(ObjectOutlinesTest, FillAndStrokeOutlinesCoverWhatEachObjectPaints) {
    const GTable<ObjectOutline>& records = Collect(1, true, true, false, false);
    ASSERT_EQ(records.GetCount(), 7);
    // An empty fill or stroke in a case means that the record must have no such outline at all.
    // The rule is 0 for no fill, 1 for nonzero and 2 for even-odd.
    struct Case {
        const char* what;
        ClipperLib::Paths fill;
        int32_t rule;
        ClipperLib::Paths stroke;
    };
    const ClipperLib::Paths none;
    const Case cases[] = {
        {"rectangle", Box(50, 50, 150, 130), 1, none},
        {"even-odd star", Region(Star(), ClipperLib::pftEvenOdd), 2, none},
        {"stroked polyline", none, 0, Stroke()},
        {"circle of curves", Circle(450, 450, 60), 1, none},
        {"image", Box(400, 600, 440, 630), 2, none},
        {"scaled rectangle", Box(20, 600, 80, 660), 1, none},
        {"shading without a box", Box(0, 0, 612, 792), 2, none},
    };
    for (int32_t i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ObjectOutline& record = records[i];
        EXPECT_NE(record.element, nullptr);
        EXPECT_EQ(record.fillRule, c.rule);
        EXPECT_EQ(record.GetClipOutline(), nullptr);
        // Read as nonzero even where the record's rule is 2: the outline is already the boundary
        // of the filled region, so the star's hole is part of its contours.
        if (c.fill.empty())
            EXPECT_EQ(record.GetFillOutline(), nullptr);
        else
            ExpectSameRegion(record.GetFillOutline(), ClipperLib::pftNonZero, c.fill);
        if (c.stroke.empty())
            EXPECT_EQ(record.GetStrokeOutline(), nullptr);
        else
            ExpectSameRegion(record.GetStrokeOutline(), ClipperLib::pftNonZero, c.stroke);
    }
}

TEST_F(ObjectOutlinesTest, OutlinesFedToTheMapHoldOnlyMovesLinesAndRectangles) {
    for (bool separate : {false, true}) {
        // Checks two opposite settings: single outlines with the nonzero option on, then separate
        // strokes with it off.
        const GTable<ObjectOutline>& records = Collect(1, true, separate, false, !separate);
        for (int32_t i = 0; i < records.GetCount(); ++i)
            for (const GOPathSegments* outline :
                 {records[i].GetFillOutline(), records[i].GetStrokeOutline()}) {
                if (outline == nullptr)
                    continue;
                GOPathSegmentReader reader(*outline);
                while (reader.Next()) {
                    const uint8_t op = reader.GetOpcode();
                    EXPECT_TRUE(
                        op == GOPathSegmentReader::kMoveTo || op == GOPathSegmentReader::kLineTo ||
                        op == GOPathSegmentReader::kRect || op == GOPathSegmentReader::kClosePath)
                        << i << " " << int(op);
                }
            }
    }
}

TEST_F(ObjectOutlinesTest, WithoutSeparateStrokesEveryPathGetsOneFillOutline) {
    for (bool nonzero : {true, false}) {
        SCOPED_TRACE(nonzero);
        const GTable<ObjectOutline>& records = Collect(1, true, false, false, nonzero);
        ASSERT_EQ(records.GetCount(), 7);
        for (int32_t i = 0; i < records.GetCount(); ++i)
            EXPECT_EQ(records[i].GetStrokeOutline(), nullptr) << i;
        // The third object has only a stroke, so its rule is 0, yet in this mode it still gets a
        // fill outline. Closing (100, 400), (200, 450), (300, 400) gives base 200 and height 50,
        // hence the area of 5000.
        const GOPathSegments* polyline = records[2].GetFillOutline();
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(records[2].fillRule, 0);
        // The unfilled polyline, closed: a triangle either way.
        EXPECT_NEAR(Area(Region(Polygons(*polyline), ClipperLib::pftNonZero)), 5000, 25);
        // As nonzero, the star's pentagon is filled too.
        const double star =
            Area(Region(Star(), nonzero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd));
        EXPECT_NEAR(Area(Region(Polygons(*records[1].GetFillOutline()), ClipperLib::pftNonZero)),
                    star, 0.005 * star);
    }
}

TEST_F(ObjectOutlinesTest, ClipTreesOnATurnedPageShareNodesAndTakeFormBounds) {
    // Without form bounds: the clip path's own node, shared by the two rectangles it clips,
    // and inside the form the form's clip path.
    const GTable<ObjectOutline>& plain = Collect(2, true, true, false, false);
    // Two rectangles under one clip path, then the form itself, then the rectangle drawn inside
    // the form.
    ASSERT_EQ(plain.GetCount(), 4);
    const ClipOutline* shared = plain[0].GetClipOutline();
    ASSERT_NE(shared, nullptr);
    // Compares the pointers, not the shapes: objects under the same clip must refer to the same
    // node.
    EXPECT_EQ(plain[1].GetClipOutline(), shared);
    ASSERT_NE(shared->GetOutline(), nullptr);
    EXPECT_EQ(shared->GetChildren(), nullptr);
    EXPECT_NE(dynamic_cast<GOClipPath*>(shared->GetClip()), nullptr);
    ExpectSameRegion(shared->GetOutline(), ClipperLib::pftNonZero, Box(100, 100, 300, 300, Turned));
    // The fill is expected at its full size, up to 450, although the clip ends at 300. Fill and
    // clip are recorded apart, and the fill is not cut.
    ExpectSameRegion(plain[0].GetFillOutline(), ClipperLib::pftNonZero,
                     Box(150, 150, 450, 450, Turned));
    // The form: its box through /Matrix and the placing matrix.
    EXPECT_EQ(plain[2].fillRule, 2);
    EXPECT_EQ(plain[2].GetClipOutline(), nullptr);
    ExpectSameRegion(plain[2].GetFillOutline(), ClipperLib::pftNonZero,
                     Box(305, 405, 405, 505, Turned));
    const ClipOutline* inner = plain[3].GetClipOutline();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->GetOutline(), nullptr);
    ExpectSameRegion(inner->GetOutline(), ClipperLib::pftNonZero, Box(305, 405, 355, 455, Turned));

    // With form bounds: the intersection of the clip path's node and the form's bounds.
    const GTable<ObjectOutline>& bounded = Collect(2, true, true, true, false);
    // This call refilled the table that plain also refers to, so shared and inner from the first
    // half must not be read from here on.
    ASSERT_EQ(bounded.GetCount(), 4);
    EXPECT_EQ(bounded[0].GetClipOutline()->GetChildren(), nullptr);
    const ClipOutline* both = bounded[3].GetClipOutline();
    ASSERT_NE(both, nullptr);
    // A node is either a leaf with an outline or, as here, a combination with children and no
    // outline of its own.
    EXPECT_EQ(both->GetOutline(), nullptr);
    const GTable<ClipOutline::Handle>* children = both->GetChildren();
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->GetCount(), 2);
    ASSERT_NE((*children)[0], nullptr);
    ExpectSameRegion((*children)[0]->GetOutline(), ClipperLib::pftNonZero,
                     Box(305, 405, 355, 455, Turned));
    // The form's stack node holds the bounds node below it.
    const GTable<ClipOutline::Handle>* form = (*children)[1]->GetChildren();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetCount(), 1);
    ExpectSameRegion((*form)[0]->GetOutline(), ClipperLib::pftNonZero,
                     Box(305, 405, 405, 505, Turned));
    ExpectSameRegion(bounded[3].GetFillOutline(), ClipperLib::pftNonZero,
                     Box(315, 415, 395, 495, Turned));
}

TEST_F(ObjectOutlinesTest, TheMapMatrixScalesAndHalvesWithTheExtent) {
    struct Case {
        int32_t page;
        double scale;
    };
    // Up to 792 units: no halving; 20000 units: halved twice (20000, 10000; 5000 stays).
    for (const Case& c : {Case{1, 65536}, Case{3, 16384}}) {
        SCOPED_TRACE(c.page);
        bool mappable = false;
        // At 65536 units per point, 792 points map to 51,904,512. Halving the scale twice for the
        // 20000 unit page gives 16384 and an extent of 327,680,000.
        const GMatrix m = MapMatrix(c.page, mappable);
        EXPECT_TRUE(mappable);
        EXPECT_DOUBLE_EQ(m.mA, c.scale);
        EXPECT_DOUBLE_EQ(m.mD, c.scale);
        EXPECT_DOUBLE_EQ(m.mB, 0);
        EXPECT_DOUBLE_EQ(m.mC, 0);
        EXPECT_DOUBLE_EQ(m.mE, 0);
        EXPECT_DOUBLE_EQ(m.mF, 0);
    }
    // The turned page: display space back to page space, times 65536.
    bool mappable = false;
    // The check goes round in a circle: page point (300, 100) is turned to (100, 312) in display
    // space, and the matrix must bring it back to (300, 100) times 65536.
    const GMatrix m = MapMatrix(2, mappable);
    EXPECT_TRUE(mappable);
    double x = 300;
    double y = 100;
    Turned(x, y);
    EXPECT_NEAR(x * m.mA + y * m.mC + m.mE, 300 * 65536.0, 1e-3);
    EXPECT_NEAR(x * m.mB + y * m.mD + m.mF, 100 * 65536.0, 1e-3);
}

TEST_F(ObjectOutlinesTest, APageWhoseExtentIsNotFiniteIsNotMapped) {
    // Starts as true so that the test passes only if the call itself writes false; the tests of
    // mappable pages start from false for the same reason.
    bool mappable = true;
    MapMatrix(4, mappable);
    EXPECT_FALSE(mappable);
}

// The word boxes pdftotext reads from page 5, in page space (its y runs down from the top).
std::vector<GRectBase<double>> WordBoxes(const std::string& file) {
    std::string output;
    // ASSERT cannot be used in a function that returns a value. If the command fails, the caller's
    // check for three words stops the test.
    EXPECT_EQ(shellcommand::RunCommand("pdftotext -bbox -f 5 -l 5 '" + file + "' -", &output), 0);
    std::vector<GRectBase<double>> boxes;
    const testregex::Regex word("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                                "yMax=\"([-0-9.]+)\"");
    // The y axis is flipped over the page height of 792, so yMax, the fourth group, gives the
    // lower edge: a yMax of 100 becomes y0 = 692.
    for (const testregex::Match& matched : word.FindAll(output))
        boxes.emplace_back(std::stod(matched[1]), 792 - std::stod(matched[4]),
                           std::stod(matched[3]), 792 - std::stod(matched[2]));
    return boxes;
}

// The outline lies in the word's box (grown by the margin) and spans most of its width.
void ExpectInWord(const GOPathSegments* outline, const GRectBase<double>& word, double margin) {
    ASSERT_NE(outline, nullptr);
    const GRectBase<double> b = Bounds(*outline);
    // One extra point is allowed on every side, on top of the margin given for the stroke.
    EXPECT_GE(b.mX0, word.mX0 - margin - 1);
    EXPECT_LE(b.mX1, word.mX1 + margin + 1);
    EXPECT_GE(b.mY0, word.mY0 - margin - 1);
    EXPECT_LE(b.mY1, word.mY1 + margin + 1);
    // Lower limits, so that an outline of a single letter or a speck inside the box fails. Height
    // is held to half only, as a word's box can be taller than its letters.
    EXPECT_GT(b.mX1 - b.mX0, 0.8 * (word.mX1 - word.mX0));
    EXPECT_GT(b.mY1 - b.mY0, 0.5 * (word.mY1 - word.mY0));
}

TEST_F(ObjectOutlinesTest, TextOutlinesLieInTheWordsPdftotextReads) {
    QZV_NEED_TOOLS("pdftotext");
    const std::vector<GRectBase<double>> words = WordBoxes(sFolder->Path("outlines.pdf"));
    ASSERT_EQ(words.size(), 3u);
    // Separate strokes: the filled word has a fill outline only, the stroked one (width 2) a
    // stroke outline only; the clipping word clips the rectangle.
    const GTable<ObjectOutline>& separate = Collect(5, true, true, false, false);
    ASSERT_EQ(separate.GetCount(), 3);
    EXPECT_EQ(separate[0].fillRule, 1);
    EXPECT_EQ(separate[0].GetStrokeOutline(), nullptr);
    ExpectInWord(separate[0].GetFillOutline(), words[0], 0);
    EXPECT_EQ(separate[1].fillRule, 0);
    EXPECT_EQ(separate[1].GetFillOutline(), nullptr);
    // The margin of 1 is half the line width of 2, the distance by which a stroke extends beyond
    // the glyph's edge.
    ExpectInWord(separate[1].GetStrokeOutline(), words[1], 1);
    const ClipOutline* clip = separate[2].GetClipOutline();
    ASSERT_NE(clip, nullptr);
    ExpectInWord(clip->GetOutline(), words[2], 0);
    // One outline per text: the glyphs.
    const GTable<ObjectOutline>& single = Collect(5, true, false, false, true);
    ASSERT_EQ(single.GetCount(), 3);
    // Stops before the third record, which is the rectangle clipped by the last word and not a
    // text.
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(single[i].GetStrokeOutline(), nullptr);
        // The margin is 0 for the stroked word too, since this mode records its glyphs and not the
        // widened stroke.
        ExpectInWord(single[i].GetFillOutline(), words[size_t(i)], 0);
    }
}

TEST(ObjectOutlinesMapPath, MovesLinesAndRectanglesAreMappedAndTheRestSkipped) {
    GOPathSegments outline;
    outline.MoveTo({1, 2});
    outline.LineTo({3, 2});
    // The curve is skipped together with its end point (6, 6), so the expected contour goes
    // straight from (3, 2) to (3, 5).
    outline.CurveTo({4, 4}, {5, 5}, {6, 6});
    outline.LineTo({3, 5});
    outline.ClosePath();
    outline.AddRect(GPointBase<double>(10, 20), GPointBase<double>(5, 3));
    // A contour starting at no number drops its lines; a line to one is left out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    outline.MoveTo({nan, 0});
    outline.LineTo({7, 7});
    outline.MoveTo({0, 0});
    outline.LineTo({std::numeric_limits<double>::infinity(), 1});
    outline.LineTo({1, 1});
    using Points = std::vector<std::vector<std::pair<int64_t, int64_t>>>;
    struct Case {
        bool direct;
        Points contours;
    };
    // Doubles both axes, flips y and shifts by (100, 200). The point (1, 2) becomes (2 + 100, -4 +
    // 200) = (102, 196).
    const GMatrix matrix(2, 0, 0, -2, 100, 200);
    const Case cases[] = {
        {true,
         {{{1, 2}, {3, 2}, {3, 5}}, {{10, 20}, {15, 20}, {15, 23}, {10, 23}}, {{0, 0}, {1, 1}}}},
        {false,
         {{{102, 196}, {106, 196}, {106, 190}},
          {{120, 160}, {130, 160}, {130, 154}, {120, 154}},
          {{100, 200}, {102, 198}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direct);
        // A new engine for each case, so that contours recorded by one variant don't count towards
        // the other.
        GeoMapperTest::TRecordingEngine engine;
        if (c.direct)
            AddOutlineToMapPathDirect(outline, engine);
        else
            AddOutlineToMapPath(outline, matrix, engine);
        EXPECT_EQ(engine.Contours(), c.contours);
        // The record has to end in 'E' in both variants, although the outline calls ClosePath just
        // once, after its first contour.
        EXPECT_EQ(engine.Shape().back(), 'E');
    }
}

} // namespace govgetobjectoutlinestest
