// Offset paths run as an action list over files pikepdf wrote; the offset outlines are compared
// with Clipper's ClipperOffset of the same polygons, with the same join and miter limit (what
// only one of the two covers under 0.5% of the area), and the written files pass qpdf --check.
#include "visitors/bleed/GOVChangeOffsetPath.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/bleed/OutlineEngine.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace govchangeoffsetpathtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

// Compares the paths GOVChangeOffsetPath leaves in a document with offsets that Clipper computes
// from hand-written polygons. OffsetPathTest::Run takes a fixture through the action list, copies
// the resulting outlines into an Outcome, then commits, saves and checks the file. Polygons
// flattens path segments into Clipper's integer coordinates at kScale units per point, Region
// resolves overlaps under a fill rule, and Area and XorArea turn the result back into square
// points. Separate tests cover the OutlineEngine's segments, the stored settings and the number of
// logged changes.
constexpr double kScale = 1000;

// Clipper works on integers, so a point is rounded to a thousandth: 141.2215 becomes 141222 or
// 141221, a difference far below the limits used here.
ClipperLib::IntPoint At(double x, double y) {
    return ClipperLib::IntPoint(ClipperLib::cInt(std::llround(x * kScale)),
                                ClipperLib::cInt(std::llround(y * kScale)));
}

// The segments as polygons, mapped by the matrix: curves in 64 pieces, rectangles by corners.
ClipperLib::Paths Polygons(const GOPathSegments& segments, const GMatrix& m) {
    ClipperLib::Paths out;
    GPointBase<double> current;
    // Takes the point by value because Transform changes it in place. The variable current has to
    // stay in the path's own coordinates, since later curves are computed from it before mapping.
    auto add = [&](GPointBase<double> p) {
        p.Transform(m);
        // Segments that begin without a move still need a polygon to go into; calling back() on
        // the empty list would be undefined.
        if (out.empty())
            out.emplace_back();
        out.back().push_back(At(p.mX, p.mY));
    };
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        GPointBase<double> c1, c2, end;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            out.emplace_back();
            current = reader.GetPoint();
            add(current);
            break;
        case GOPathSegmentReader::kLineTo:
            current = reader.GetPoint();
            add(current);
            break;
        // The reader gives a corner and a size. The four corners are mapped one by one, so a
        // turning matrix gives a turned quadrilateral rather than an upright box. The current
        // point goes back to the first corner, as after PDF's rectangle operator.
        case GOPathSegmentReader::kRect: {
            const GPointBase<double> p = reader.GetPoint(), s = reader.GetRectSize();
            out.emplace_back();
            add(p);
            add({p.mX + s.mX, p.mY});
            add({p.mX + s.mX, p.mY + s.mY});
            add({p.mX, p.mY + s.mY});
            current = p;
            break;
        }
        case GOPathSegmentReader::kCurveTo:
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY:
            // The two short curve forms leave out one control point: V takes the current point as
            // its first, Y takes the end point as its second.
            if (reader.GetOpcode() == GOPathSegmentReader::kCurveTo) {
                reader.GetCurvePoints(c1, c2, end);
            } else if (reader.GetOpcode() == GOPathSegmentReader::kCurveToV) {
                c1 = current;
                reader.GetTwoPoints(c2, end);
            } else {
                reader.GetTwoPoints(c1, end);
                c2 = end;
            }
            // Starts at 1 because the point for t = 0 is already in the polygon. At i = 64, u is 0
            // and the sum is exactly the end point, so the next segment joins without a gap.
            for (int i = 1; i <= 64; ++i) {
                const double t = i / 64.0, u = 1 - t;
                add({u * u * u * current.mX + 3 * u * u * t * c1.mX + 3 * u * t * t * c2.mX +
                         t * t * t * end.mX,
                     u * u * u * current.mY + 3 * u * u * t * c1.mY + 3 * u * t * t * c2.mY +
                         t * t * t * end.mY});
            }
            current = end;
            break;
        // Closing adds no point, since Clipper is handed the polygons as closed ones.
        default:
            break;
        }
    }
    return out;
}

// The union leaves outlines that do not overlap, with holes running the other way round from outer
// contours, which Area relies on. The rule matters for the star: even-odd leaves its centre open,
// nonzero fills it.
ClipperLib::Paths Region(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, rule, rule);
    return out;
}

// Sums signed areas, so holes subtract themselves; the absolute value is taken of the total, not
// of each path. It needs resolved outlines such as Region returns, as overlaps would count twice.
// A square of 100 points is 1e10 square units, divided by 1e6 gives 10000.
double Area(const ClipperLib::Paths& region) {
    double area = 0;
    for (const ClipperLib::Path& path : region)
        area += ClipperLib::Area(path);
    return std::fabs(area) / (kScale * kScale);
}

// The area covered by just one of the two. Equal areas are not enough for a match: a shifted
// square has the right area but a large difference here.
double XorArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctXor, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return Area(out);
}

ClipperLib::Paths ClipperOffsetOf(const ClipperLib::Paths& region, double distance,
                                  ClipperLib::JoinType join, double limit) {
    // The miter limit is a ratio and is passed unscaled, while the arc tolerance is a length:
    // 0.005 points, or 5 units. A negative distance shrinks the region.
    ClipperLib::ClipperOffset offset(limit, 0.005 * kScale);
    offset.AddPaths(region, join, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, distance * kScale);
    return out;
}

ClipperLib::Path Star() {
    ClipperLib::Path star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 4π/5, or 144 degrees, skip every other corner of a pentagon, so the outline
        // crosses itself. It starts at (200, 300) and goes on to (141.2215, 119.0983), on a circle
        // of radius 100 about (200, 200).
        const double a = M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back(At(std::round((200 + 100 * std::cos(a)) * 1e4) / 1e4,
                          std::round((200 + 100 * std::sin(a)) * 1e4) / 1e4));
    }
    return star;
}

// Feeds contours to an OutlineEngine, spells the resulting segments as text and compares that with
// the expected text, so a wrong order or an extra segment shows in the failure message.
TEST(OutlineEngineTest, ContoursBecomeSegments) {
    using P = ADT::TDoublePoint;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*feed)(OutlineEngine&);
        const char* expected;
    } cases[] = {
        {"a triangle closed by its last line",
         [](OutlineEngine& e) {
             e.MoveTo(P{0, 0});
             e.LineTo(P{10, 0});
             e.LineTo(P{10, 10});
             // Ends 0.00001 from the start, which must still count as coming back: the line is
             // dropped and a close takes its place.
             e.LineTo(P{0.00001, 0});
         },
         "m 0 0 l 10 0 l 10 10 h"},
        {"an open contour",
         [](OutlineEngine& e) {
             // Stops away from its start, so no close may be added, not even when the engine goes
             // away.
             e.MoveTo(P{0, 0});
             e.LineTo(P{10, 0});
         },
         "m 0 0 l 10 0"},
        {"a curve back to the start",
         [](OutlineEngine& e) {
             e.MoveTo(P{0, 0});
             // Unlike a closing line, a curve back to the start is kept, because it has a shape of
             // its own; the close follows it.
             e.CurveTo(P{5, 5}, P{10, 5}, P{0, 0});
         },
         "m 0 0 c 5 5 10 5 0 0 h"},
        {"a line after the closing starts again at the start",
         [](OutlineEngine& e) {
             e.MoveTo(P{1, 1});
             e.LineTo(P{5, 1});
             e.LineTo(P{1, 1});
             // Arrives after the contour was closed at (1, 1), so a new move to that start has to
             // be written before the line.
             e.LineTo(P{1, 5});
         },
         "m 1 1 l 5 1 h m 1 1 l 1 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments segments;
        {
            // The block ends the engine's life before the segments are read, so anything it writes
            // at its end is included.
            OutlineEngine engine(segments);
            c.feed(engine);
        }
        std::string text;
        GOPathSegmentReader reader(segments);
        auto number = [&text](double v) {
            char buffer[32];
            // The %g format prints 10 without decimals, matching the expected texts, and would
            // print 0.00001 as 1e-05, so a closing line left in by mistake would be visible.
            std::snprintf(buffer, sizeof buffer, " %g", v);
            text += buffer;
        };
        while (reader.Next()) {
            GPointBase<double> c1, c2, p;
            text += text.empty() ? "" : " ";
            switch (reader.GetOpcode()) {
            case GOPathSegmentReader::kMoveTo:
            case GOPathSegmentReader::kLineTo:
                text += reader.GetOpcode() == GOPathSegmentReader::kMoveTo ? "m" : "l";
                number(reader.GetPoint().mX);
                number(reader.GetPoint().mY);
                break;
            case GOPathSegmentReader::kCurveTo:
                reader.GetCurvePoints(c1, c2, p);
                text += "c";
                for (double v : {c1.mX, c1.mY, c2.mX, c2.mY, p.mX, p.mY})
                    number(v);
                break;
            case GOPathSegmentReader::kClosePath:
                text += "h";
                break;
            default:
                // An unexpected segment type becomes a question mark and fails the comparison
                // instead of going unnoticed.
                text += "?";
            }
        }
        EXPECT_EQ(text, c.expected);
    }
}

TEST(GOVChangeOffsetPathRecordTest, SettingsAndJoinTexts) {
    const GADoc doc(GAMakeInMemoryDocument());
    GOVChangeOffsetPath offset;
    EXPECT_EQ(offset.GetID(), 4876);
    EXPECT_EQ(offset.GetFlags(), 0x4000u);
    // The limit appears for miter joins alone, without trailing zeros, and an unknown join such as
    // 7 gives an empty text.
    struct Case {
        int32_t join;
        double limit;
        const char* text;
    } cases[] = {{0, 10, "miter (limit: 10)"},
                 {0, 2.5, "miter (limit: 2.5)"},
                 {1, 10, "round"},
                 {2, 10, "bevel"},
                 {7, 10, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        offset.SetJoinType(c.join);
        offset.SetMiterLimit(c.limit);
        GString text;
        offset.JoinText(text);
        EXPECT_TRUE(text == GString(c.text));
    }
    // The distance and the copy flag differ from the defaults checked below (0 and true), so a
    // setting that was not written or not read back would show.
    offset.SetDistance(-2.5);
    offset.SetJoinType(1);
    offset.SetMiterLimit(4);
    offset.SetCreateCopy(false);
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    offset.WriteSettings(record);
    GOVChangeOffsetPath back;
    ASSERT_TRUE(back.ReadSettings(record));
    EXPECT_DOUBLE_EQ(back.GetDistance(), -2.5);
    EXPECT_EQ(back.GetJoinType(), 1);
    EXPECT_DOUBLE_EQ(back.GetMiterLimit(), 4);
    EXPECT_FALSE(back.GetCreateCopy());
    // Another version keeps the defaults.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    GOVChangeOffsetPath other;
    // Set to 9 first, so that reading 0 afterwards proves the reader puts the default back rather
    // than leaving the field as it was. Reading still reports success for the other version.
    other.SetDistance(9);
    ASSERT_TRUE(other.ReadSettings(record));
    EXPECT_DOUBLE_EQ(other.GetDistance(), 0);
    EXPECT_TRUE(other.GetCreateCopy());
}

// The fixtures are written once for the suite, by the first test that gets past the tool check,
// and shared through sFolder. Run writes its results next to them under an "out-" name, so the
// inputs stay as they are for later tests.
class OffsetPathTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_offset_fixtures.py", sFolder);
        // A folder that was not filled stops the test here, before Run would follow the empty
        // pointer.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // Entry i of a flags list belongs to entry i of the path list beside it. The polygons are
    // copies, so an Outcome stays valid after Run has let go of the document.
    struct Outcome {
        std::vector<ClipperLib::Paths> paths;
        std::vector<uint32_t> flags;
        std::vector<ClipperLib::Paths> formPaths;
        std::vector<uint32_t> formFlags;
    };

    // Appends the paths of one content in drawing order and skips other objects, so the indices
    // count paths alone. A null content adds nothing.
    static void Read(GOContent* content, std::vector<ClipperLib::Paths>& paths,
                     std::vector<uint32_t>& flags) {
        for (int32_t i = 0; content && i < content->GetCount(); ++i) {
            GOPath* path = dynamic_cast<GOPath*>(content->GetAt(i));
            if (!path)
                continue;
            ClipperLib::Paths polygons;
            // All subpaths of a path go into one polygon list, so that the fill rule later sees
            // holes together with their outer contour. Only the path's own matrix is applied; for
            // paths in a form the result is in the form's coordinates.
            for (int32_t j = 0; j < path->GetSubPathCount(); ++j)
                for (const ClipperLib::Path& p :
                     Polygons(path->GetSubPath(j)->GetSegments(), path->GetMatrix()))
                    polygons.push_back(p);
            paths.push_back(polygons);
            flags.push_back(path->GetUserFlags());
        }
    }

    Outcome Run(const GOVChangeOffsetPath& offset, const std::string& fixture) {
        const std::string input = sFolder->Path(fixture);
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&offset}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        Outcome outcome;
        GOContent* content = pages.at(0)->GetContent();
        Read(content, outcome.paths, outcome.flags);
        // Looks one level deep: paths directly in a form on the page are read, forms within that
        // form are not.
        for (int32_t i = 0; content && i < content->GetCount(); ++i)
            if (GOForm* form = dynamic_cast<GOForm*>(content->GetAt(i)))
                Read(form->GetContent(), outcome.formPaths, outcome.formFlags);
        // The edits have to be committed on each page before Save, so that the file qpdf checks
        // contains them.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output = sFolder->Path("out-" + fixture);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        std::string log;
        // An EXPECT rather than an ASSERT, because googletest's fatal assertions can be used only
        // in functions that return void.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 0) << log;
        return outcome;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> OffsetPathTest::sFolder;

TEST_F(OffsetPathTest, CopiesAgreeWithClipperOffset) {
    // The source polygons are typed in rather than read from the fixtures, so the expected offset
    // does not depend on the document code under test. They have to match what the fixture files
    // draw.
    const ClipperLib::Paths square = {{At(100, 100), At(200, 100), At(200, 200), At(100, 200)}};
    const ClipperLib::Paths ell = {
        {At(100, 100), At(250, 100), At(250, 160), At(160, 160), At(160, 300), At(100, 300)}};
    // Resolved under even-odd first, so Clipper sees the open centre as a hole. Growing the star
    // by 4 therefore has to narrow that hole while the arms widen.
    const ClipperLib::Paths star = Region({Star()}, ClipperLib::pftEvenOdd);
    struct Case {
        const char* name;
        const char* fixture;
        ClipperLib::Paths source;
        ClipperLib::PolyFillType rule;
        double distance;
        int32_t join;
        // Ratio of miter length to line width. A right angle needs about 1.41, so the ell's
        // corners stay sharp even at 2; a star tip of 36 degrees needs about 3.24 and stays
        // pointed at 10.
        double limit;
        ClipperLib::JoinType clipperJoin;
    } cases[] = {
        {"square grown, miter", "square.pdf", square, ClipperLib::pftNonZero, 5, 0, 10,
         ClipperLib::jtMiter},
        {"square grown, round", "square.pdf", square, ClipperLib::pftNonZero, 5, 1, 10,
         ClipperLib::jtRound},
        {"square shrunk", "square.pdf", square, ClipperLib::pftNonZero, -10, 0, 10,
         ClipperLib::jtMiter},
        {"ell grown, miter limit 2", "ell.pdf", ell, ClipperLib::pftNonZero, 6, 0, 2,
         ClipperLib::jtMiter},
        {"ell shrunk, round", "ell.pdf", ell, ClipperLib::pftNonZero, -5, 1, 10,
         ClipperLib::jtRound},
        {"even-odd star grown, miter", "star.pdf", star, ClipperLib::pftEvenOdd, 4, 0, 10,
         ClipperLib::jtMiter},
        {"even-odd star shrunk, round", "star.pdf", star, ClipperLib::pftEvenOdd, -3, 1, 10,
         ClipperLib::jtRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeOffsetPath offset;
        offset.SetDistance(c.distance);
        offset.SetJoinType(c.join);
        offset.SetMiterLimit(c.limit);
        const Outcome outcome = Run(offset, c.fixture);
        // The source, then its copy with user flag 2.
        ASSERT_EQ(outcome.paths.size(), 2u);
        EXPECT_EQ(outcome.flags[1] & 2u, 2u);
        const ClipperLib::Paths expected =
            ClipperOffsetOf(c.source, c.distance, c.clipperJoin, c.limit);
        // The copy's outline is resolved under the source's fill rule, so overlaps or holes in it
        // count as they would when filled.
        const ClipperLib::Paths ours = Region(outcome.paths[1], c.rule);
        const double area = Area(expected);
        // The limits below are shares of this area and mean nothing for an empty region. For the
        // square grown by 5 with miters it is 12100, which allows a difference of 60.5.
        ASSERT_GT(area, 0);
        EXPECT_NEAR(Area(ours), area, 0.005 * area);
        EXPECT_LT(XorArea(ours, expected), 0.005 * area);
    }
}

TEST_F(OffsetPathTest, BevelJoinsCutTheCorners) {
    GOVChangeOffsetPath offset;
    offset.SetDistance(5);
    // The expected value is worked out by hand, as Clipper's join types here have no bevel to
    // compare with: 12100 less 4 times 12.5 is 12050.
    offset.SetJoinType(GOVChangeOffsetPath::kBevelJoin);
    const Outcome outcome = Run(offset, "square.pdf");
    ASSERT_EQ(outcome.paths.size(), 2u);
    // The square grown by 5 less four corner triangles of 5 by 5.
    const double expected = 110.0 * 110.0 - 4 * 12.5;
    EXPECT_NEAR(Area(Region(outcome.paths[1], ClipperLib::pftNonZero)), expected, 0.005 * expected);
}

TEST_F(OffsetPathTest, ReplacingAndRefusing) {
    struct Case {
        const char* name;
        const char* fixture;
        double distance;
        // Number of paths left on the page. With copying off, a path is replaced, removed or left
        // alone, so it is at most the one the fixture began with.
        size_t paths;
    } cases[] = {
        // Shrinking by more than half its width leaves nothing: the path goes.
        {"thin rectangle shrunk away", "thin.pdf", -3, 0},
        // A single line cannot be offset: the path stays as it is.
        {"single line", "line.pdf", 5, 1},
        // Replaced in place: one path, grown.
        {"square replaced", "square.pdf", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeOffsetPath offset;
        offset.SetDistance(c.distance);
        offset.SetCreateCopy(false);
        const Outcome outcome = Run(offset, c.fixture);
        ASSERT_EQ(outcome.paths.size(), c.paths);
    }
    // A count of one cannot tell a replaced square from an untouched one, so the area is checked
    // as well: 12100 after growing by 5, against 10000 before.
    GOVChangeOffsetPath offset;
    offset.SetDistance(5);
    offset.SetCreateCopy(false);
    const Outcome replaced = Run(offset, "square.pdf");
    ASSERT_EQ(replaced.paths.size(), 1u);
    EXPECT_NEAR(Area(Region(replaced.paths[0], ClipperLib::pftNonZero)), 110.0 * 110.0, 60);
}

TEST_F(OffsetPathTest, ACopyInsideAFormStaysInTheForm) {
    GOVChangeOffsetPath offset;
    offset.SetDistance(5);
    const Outcome outcome = Run(offset, "form.pdf");
    // The page itself holds no path before or after, so a copy placed beside the form instead of
    // in it would fail here.
    EXPECT_TRUE(outcome.paths.empty());
    ASSERT_EQ(outcome.formPaths.size(), 2u);
    // The source comes first without user flag 2, and its copy follows with the flag set.
    EXPECT_EQ(outcome.formFlags[0] & 2u, 0u);
    EXPECT_EQ(outcome.formFlags[1] & 2u, 2u);
    EXPECT_NEAR(Area(Region(outcome.formPaths[1], ClipperLib::pftNonZero)), 110.0 * 110.0, 60);
}

// Counts the changed areas the fix hands the change logger: every log asks the fix for its
// descriptions.
class LoggedOffsetPath : public GOVChangeOffsetPath {
public:
    // Has to return the derived type: a clone made by the base class would lose the override
    // below, and a run working on clones would count nothing.
    GOVisitorBase* Clone() const override { return new LoggedOffsetPath(*this); }
    void CollectDescriptions(Descriptions& out) const override {
        ++sLogs;
        GOVChangeOffsetPath::CollectDescriptions(out);
    }
    // Static, so that calls on any clone add to the same count.
    static int32_t sLogs;
};

int32_t LoggedOffsetPath::sLogs = 0;

TEST_F(OffsetPathTest, EveryChangedPathIsLoggedWithItsArea) {
    struct Case {
        const char* name;
        const char* fixture;
        double distance;
        bool copy;
        // Expected number of logged areas. Replacing a path counts once, just like adding a copy,
        // not once for the old path and once for the new.
        int32_t logs;
    } cases[] = {
        {"copy of a square", "square.pdf", 5, true, 1},
        {"square replaced", "square.pdf", 5, false, 1},
        // A path that goes has no area after the change, and a line that cannot be offset
        // changes nothing.
        {"thin rectangle shrunk away", "thin.pdf", -3, false, 0},
        {"single line", "line.pdf", 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedOffsetPath offset;
        offset.SetDistance(c.distance);
        offset.SetCreateCopy(c.copy);
        // The count outlives the objects and carries over from the case before, so it is cleared
        // right before each run.
        LoggedOffsetPath::sLogs = 0;
        Run(offset, c.fixture);
        EXPECT_EQ(LoggedOffsetPath::sLogs, c.logs);
    }
}

} // namespace govchangeoffsetpathtest
