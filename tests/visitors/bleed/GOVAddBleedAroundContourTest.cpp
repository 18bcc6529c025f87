// The add visitor of bleed around a contour: its record and settings, its validation and run
// list, the band around the trim box (areas against the shoelace areas of the rectangles the
// pieces are cut from), and runs as an action list over pages pikepdf wrote, with the built-in
// hooks and with test hooks that say they are there.
#include "visitors/bleed/GOVAddBleedAroundContour.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace govaddbleedaroundcontourtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using C = GOVAddBleedAroundContour;

// One millimetre in points, 72 / 25.4, so that the 3 mm band of the tests is about 8.504 points
// wide.
const double kMM = 2.834645669291339;

// Each call makes a new indirect dictionary in doc, so that a record starts without the tags an
// earlier one was given.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

// Nearly every value written differs from its default, so that a tag that is written or read
// wrongly shows up as the default in the second visitor. The compression quality and the line art
// switch are left alone and must come back as 75 and true.
TEST(GOVAddBleedAroundContourRecordTest, AllSeventeenTagsRoundTrip) {
    const GADoc doc(GAMakeInMemoryDocument());
    C written;
    written.SetUseTrimBox(true);
    written.SetUseInnerOuter(true);
    C::Sides sides;
    sides.left = false;
    sides.corners = false;
    written.SetSides(sides);
    written.SetOffset(5);
    written.SetMargin(0.5);
    written.SetResolution(150);
    written.SetColorSpace(1);
    written.SetExtendLastPixel(false);
    // The setters change the members only. Publishing first brings the settings table level with
    // them, so that the LoadSettings below changes nothing but the tolerance set in between.
    written.PublishValues();
    // 25 in a pane is the fraction 0.25.
    written.SetSetting(GBuffer("WhiteTolerance"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(25)));
    // Loading divides the percent by 100: the 25 in the table becomes 0.25 in the member, and that
    // fraction is what the record stores.
    written.LoadSettings();
    const GOTaggedRecord record = NewRecord(doc);
    written.WriteSettings(record);
    // Tags 0 to 16 are the seventeen of the test's name, and each must be present, also where its
    // value is a default.
    for (int32_t tag = 0; tag <= 16; ++tag) {
        GAObject value;
        EXPECT_TRUE(record.Get(tag, value)) << tag;
    }
    // Read straight from the record, past ReadSettings, so that a wrong scale on writing cannot be
    // cancelled out by the same wrong scale on reading.
    double tolerance = 0;
    ASSERT_TRUE(record.ReadDouble(C::kWhiteToleranceTag, tolerance));
    EXPECT_DOUBLE_EQ(tolerance, 0.25);

    C read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetUseTrimBox());
    EXPECT_TRUE(read.GetUseInnerOuter());
    EXPECT_FALSE(read.GetSides().left);
    EXPECT_TRUE(read.GetSides().right);
    EXPECT_FALSE(read.GetSides().corners);
    EXPECT_DOUBLE_EQ(read.GetOffset(), 5);
    EXPECT_DOUBLE_EQ(read.GetMargin(), 0.5);
    EXPECT_DOUBLE_EQ(read.GetWhiteTolerance(), 0.25);
    EXPECT_EQ(read.GetResolution(), 150);
    EXPECT_EQ(read.GetColorSpace(), 1);
    EXPECT_EQ(read.GetCompressionQuality(), 75);
    EXPECT_TRUE(read.GetExtendLineArt());
    EXPECT_FALSE(read.GetExtendLastPixel());
    // Published back in percent; the enumerations under their own value types.
    const double* published = GetValueAs<double>(read.GetSetting(GBuffer("WhiteTolerance")).Get());
    // GetValueAs gives null when the value has another type, so this must hold before the pointer
    // is followed.
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 25);
    EXPECT_EQ(read.GetSetting(GBuffer("ColorSpace"))->GetType(), 1068);
    EXPECT_EQ(read.GetSetting(GBuffer("CompressionType"))->GetType(), 1043);

    // Another version leaves every default.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // The visitor still holds the values of the first read, such as an offset of 5. Finding 3 mm
    // afterwards shows that ReadSettings resets the members before it looks at the version, and
    // that it answers true for a version it takes nothing from.
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetUseTrimBox());
    EXPECT_TRUE(read.GetSides().left);
    EXPECT_DOUBLE_EQ(read.GetOffset(), 3 * kMM);
    EXPECT_DOUBLE_EQ(read.GetMargin(), 0.01 * kMM);
    EXPECT_EQ(read.GetResolution(), 300);
    EXPECT_EQ(read.GetColorSpace(), 3);
    EXPECT_DOUBLE_EQ(read.GetWhiteTolerance(), 0.1);

    // A colour model of another type leaves the member.
    read.SetSetting(GBuffer("ColorSpace"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // The table now holds the number 1, but as a plain int32_t and not under the value type 1068
    // checked above. Loading passes over it and the member stays 3.
    read.LoadSettings();
    EXPECT_EQ(read.GetColorSpace(), 3);
}

// Two rules are tried out: with the trim box in use a side must be on, and one of the two
// extension methods must be on. A setting bound to a variable counts as filled in, whatever its
// member holds.
TEST(GOVAddBleedAroundContourRecordTest, ValidationAndRunList) {
    struct Case {
        const char* name;
        bool trimBox;
        bool anySide;
        bool lineArt;
        bool lastPixel;
        const char* bound;
        const char* why; // null: valid
    } cases[] = {
        {"the defaults", false, true, true, true, nullptr, nullptr},
        {"trim box without sides", true, false, true, true, nullptr,
         "Line %1: No page sides selected"},
        {"no sides but the trim box not used", false, false, true, true, nullptr, nullptr},
        {"no sides, one bound", true, false, true, true, "BleedTop", nullptr},
        {"no method", false, true, false, false, nullptr, "Line %1: No method selected"},
        {"no method, line art bound", false, true, false, false, "ExtendLineArt", nullptr},
        {"no method, last pixel bound", false, true, false, false, "ExtendLastPixel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C add;
        add.SetUseTrimBox(c.trimBox);
        C::Sides sides;
        // The corners switch keeps its default of true. The case without sides is rejected all the
        // same, so corners alone do not count as a side.
        sides.left = sides.right = sides.top = sides.bottom = c.anySide;
        add.SetSides(sides);
        add.SetExtendLineArt(c.lineArt);
        add.SetExtendLastPixel(c.lastPixel);
        const GString variable("Var");
        if (c.bound)
            add.GetVariableBindings().Rebind(GName(c.bound), &variable);
        GString why;
        // The reason is compared only for rejected cases. It is the raw text, with its %1 still in
        // place.
        EXPECT_EQ(add.Validate(why), c.why == nullptr);
        if (c.why) {
            EXPECT_TRUE(why == GString(c.why));
        }
    }

    C add;
    EXPECT_EQ(add.GetID(), 4925);
    EXPECT_EQ(add.GetFlags(), 0xC01F080u);
    GString name;
    add.GetName(name);
    EXPECT_TRUE(name == GString("Add bleed around contour"));
    GTable<GOVisitorBase*> list;
    add.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 8);
    // A 0 marks the places where something other than a select operator stands. The loop passes
    // over them, and three of them are checked by type after it.
    const int32_t codes[8] = {GOVSelectOperator::kSelectAll,
                              0,
                              GOVSelectOperator::kRemoveTop,
                              GOVSelectOperator::kDuplicateTop,
                              0,
                              GOVSelectOperator::kOr,
                              0,
                              GOVSelectOperator::kRemoveTop};
    for (int32_t i = 0; i < 8; ++i) {
        if (codes[i] == 0)
            continue;
        auto* op = dynamic_cast<GOVSelectOperator*>(list[i]);
        ASSERT_NE(op, nullptr) << i;
        EXPECT_EQ(op->GetCode(), codes[i]) << i;
    }
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<GOVSelectPageIfObjSel*>(list[4]), nullptr);
    EXPECT_NE(dynamic_cast<C*>(list[6]), nullptr);
    // The table holds plain pointers, which the caller has to delete. The visitor at index 6 is
    // therefore a copy of add, which itself lives on the stack.
    list.DeleteAll();
}

// The shoelace area of a sub-path, positive when it runs counter-clockwise.
double SignedArea(const GOPathSegments& segments) {
    std::vector<GPointBase<double>> points;
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        const GPointBase<double>& p = reader.GetPoint();
        // A rectangle comes as one opcode with a corner and a size, so its four corners are
        // spelled out here. The order keeps the direction: with both sizes positive it runs
        // counter-clockwise, and one negative size turns it round.
        if (reader.GetOpcode() == GOPathSegmentReader::kRect) {
            const GPointBase<double>& s = reader.GetRectSize();
            points = {p, {p.mX + s.mX, p.mY}, {p.mX + s.mX, p.mY + s.mY}, {p.mX, p.mY + s.mY}};
        } else if (reader.GetOpcode() != GOPathSegmentReader::kClosePath) {
            // Closing a path adds no point, since the area sum below joins the last point to the
            // first by itself.
            points.push_back(p);
        }
    }
    double a = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        const GPointBase<double>& p = points[k];
        // The remainder leads from the last point back to the first. Without that edge the sum
        // would depend on where the ring starts.
        const GPointBase<double>& q = points[(k + 1) % points.size()];
        a += p.mX * q.mY - q.mX * p.mY;
    }
    // Each cross product is twice the area of a triangle with the origin, hence the half. The sign
    // is kept for the callers that ask about direction.
    return a / 2;
}

// The area a list of sub-paths covers, for rings that do not cross: with a hole, the first
// ring's shoelace area less the others', else the sum of all.
double AreaOf(const GTable<GOPathSegments>& band, bool hole, int32_t& rings) {
    double total = 0;
    // The count goes back to the caller, so that one call serves both the check of the pieces and
    // that of the area.
    rings = band.GetCount();
    for (int32_t i = 0; i < band.GetCount(); ++i) {
        std::vector<GPointBase<double>> points;
        GOPathSegmentReader reader(band[i]);
        while (reader.Next()) {
            const GPointBase<double>& p = reader.GetPoint();
            if (reader.GetOpcode() == GOPathSegmentReader::kRect) {
                const GPointBase<double>& s = reader.GetRectSize();
                points = {p, {p.mX + s.mX, p.mY}, {p.mX + s.mX, p.mY + s.mY}, {p.mX, p.mY + s.mY}};
            } else if (reader.GetOpcode() != GOPathSegmentReader::kClosePath) {
                points.push_back(p);
            }
        }
        double a = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const GPointBase<double>& p = points[k];
            const GPointBase<double>& q = points[(k + 1) % points.size()];
            a += p.mX * q.mY - q.mX * p.mY;
        }
        // The absolute value drops the direction, so that the hole is subtracted by its place in
        // the list and not by its winding. For the full band that is 318 * 418 - 298 * 398 =
        // 132924 - 118604 = 14320.
        total += (i == 0 || !hole ? 1 : -1) * std::fabs(a) / 2;
    }
    return total;
}

GRectBase<double> Box(const GOPathSegments& segments) {
    return GOPathSegments::GetBounds(segments, GMatrix());
}

TEST(GOVAddBleedAroundContourRecordTest, TheTrimBoxBandHasThePiecesAsked) {
    // The trim box is 300 wide and 400 high. With an offset of 9 and a margin of 1 a strip is 10
    // wide, from 1 inside the box to 9 outside it.
    const GRectBase<double> t(50, 50, 350, 450);
    const double o = 9;
    const double m = 1;
    const double w = t.mX1 - t.mX0;
    const double h = t.mY1 - t.mY0;
    // The strips along the sides (between the margin and the offset lines) and a corner square.
    const double side = (o + m);
    const double cornerPiece = (o + m) * (o + m);
    // A strip stops at the margin line at both ends and leaves the corner squares to the corner
    // pieces. This gives 10 * 398 = 3980 for an upright strip and 10 * 298 = 2980 for a level one.
    const double vertical = side * (h - 2 * m);
    const double horizontal = side * (w - 2 * m);
    struct Case {
        const char* name;
        C::Sides sides;
        int32_t rings;
        double area;
    };
    C::Sides all;
    C::Sides noCorners;
    noCorners.corners = false;
    C::Sides onlyTop;
    // The corners switch stays on here, yet the expected area is the strip's 2980 alone: a corner
    // piece needs both of its neighbouring sides.
    onlyTop.left = onlyTop.right = onlyTop.bottom = false;
    C::Sides leftAndTop;
    leftAndTop.right = leftAndTop.bottom = false;
    // The ring count tells how pieces are joined. All sides with corners give an outer and an
    // inner rectangle, four sides without corners stay four separate strips (13920 in all), and
    // left and top merge through their corner into one L of 3980 + 2980 + 100 = 7060.
    const Case cases[] = {
        {"every side and corner", all, 2, (w + 2 * o) * (h + 2 * o) - (w - 2 * m) * (h - 2 * m)},
        {"without corners", noCorners, 4, 2 * vertical + 2 * horizontal},
        {"only the top", onlyTop, 1, horizontal},
        {"left and top with their corner", leftAndTop, 1, vertical + horizontal + cornerPiece},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<GOPathSegments> band;
        C::BuildTrimBoxBleedBand(t, o, m, c.sides, false, band);
        int32_t rings = 0;
        // Two rings are taken to mean a rectangle with a hole, which holds for these cases. A new
        // case with two separate strips, such as left and right alone, would need a flag of its
        // own.
        const double area = AreaOf(band, c.rings == 2, rings);
        EXPECT_EQ(rings, c.rings);
        EXPECT_NEAR(area, c.area, 1e-6);
    }
    // The two rectangles run opposite ways round, so that a clip of them under the nonzero
    // rule is the ring as well.
    GTable<GOPathSegments> ring;
    C::BuildTrimBoxBleedBand(t, o, m, all, false, ring);
    ASSERT_EQ(ring.GetCount(), 2);
    // Opposite directions make the signed areas cancel down to 14320. Were both rectangles to run
    // the same way, the sum would be 251528 and a nonzero clip would cover the inside too.
    EXPECT_NEAR(std::fabs(SignedArea(ring[0]) + SignedArea(ring[1])),
                (w + 2 * o) * (h + 2 * o) - (w - 2 * m) * (h - 2 * m), 1e-6);

    // The top strip alone runs from x0 + M to x1 - M between y1 - M and y1 + O.
    GTable<GOPathSegments> top;
    C::BuildTrimBoxBleedBand(t, o, m, onlyTop, false, top);
    ASSERT_EQ(top.GetCount(), 1);
    // With the numbers above the strip is the box from (51, 449) to (349, 459).
    const GRectBase<double> box = Box(top[0]);
    EXPECT_DOUBLE_EQ(box.mX0, t.mX0 + m);
    EXPECT_DOUBLE_EQ(box.mX1, t.mX1 - m);
    EXPECT_DOUBLE_EQ(box.mY0, t.mY1 - m);
    EXPECT_DOUBLE_EQ(box.mY1, t.mY1 + o);

    // Only the left edge asked: on a swapped page it is the right one that gets the strip.
    C::Sides onlyLeft;
    // Turning off the other three leaves the left edge, which for the swapped page must come out
    // as the strip from x = 349 to x = 359.
    onlyLeft.right = onlyLeft.top = onlyLeft.bottom = false;
    GTable<GOPathSegments> swapped;
    C::BuildTrimBoxBleedBand(t, o, m, onlyLeft, true, swapped);
    ASSERT_EQ(swapped.GetCount(), 1);
    EXPECT_DOUBLE_EQ(Box(swapped[0]).mX1, t.mX1 + o);
    EXPECT_DOUBLE_EQ(Box(swapped[0]).mX0, t.mX1 - m);

    // The index counts from 0. Left to right, the odd indexes are swapped; right to left, the even
    // ones are.
    struct Parity {
        int32_t index;
        bool rightToLeft;
        bool swapped;
    } parities[] = {{0, false, false}, {1, false, true}, {0, true, true}, {1, true, false}};
    for (const Parity& p : parities)
        EXPECT_EQ(C::IsSwapped(p.index, p.rightToLeft), p.swapped)
            << p.index << (p.rightToLeft ? " right to left" : " left to right");
}

// Hooks that say they are there and extend nothing.
class Raster : public GOVComputerVisionAddBleedAroundContourSupport {
public:
    bool IsAvailable() const override { return true; }
};

// Stands in for contour finding with an empty contour set, so that a run gets past the
// availability check without any image work.
class Contours : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    // Hands out a real but empty set in place of null. The second argument has no influence on it
    // and is left unnamed.
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
};

// Extends every object to the whole outer contour, so that the new path is the bleed area.
class OuterContours : public Contours {
public:
    // Ignores the object's own contours and copies the bleed contours into result, so that the
    // outcome is known beforehand: the new path has the shape of the band's outer contour.
    bool ComputeExtension(GOVComputerVisionHandle, const CVContourSet*, const CVContourSet* bleed,
                          const CVContourSet*, CVContourSet* result) override {
        if (bleed == nullptr || result == nullptr)
            return false;
        // Each contour starts with a move, goes on with lines and is ended on its own, so that
        // several contours do not run together into one.
        for (int32_t k = 0; k < bleed->GetContourCount(); ++k) {
            const std::vector<GPointBase<double>>& points = bleed->GetContour(k);
            for (size_t i = 0; i < points.size(); ++i) {
                if (i == 0)
                    result->MoveTo(points[i].mX, points[i].mY);
                else
                    result->LineTo(points[i].mX, points[i].mY);
            }
            result->EndContour();
        }
        return true;
    }
};

// The contour and its sub-paths, as a selection of the whole path holds them.
bool IsContour(const GOObject& object) {
    const GOContentObject* content = dynamic_cast<const GOContentObject*>(&object);
    // A sub-path is judged by the path that owns it, so that a path and its sub-paths pass or fail
    // together.
    if (const auto* subPath = dynamic_cast<const GOSubPath*>(&object))
        content = dynamic_cast<const GOPath*>(subPath->GetOwnerPath());
    const auto* path = dynamic_cast<const GOPath*>(content);
    // Any object that is not a path leaves the pointer null and fails here first. Whether the path
    // is also filled plays no part.
    return path && path->IsStroked() && path->GetSubPathCount() == 1 &&
           path->GetSubPath(0)->IsClosed();
}

class AddBleedAroundContourTest : public runlistfixture::RunListTest {
protected:
    // The fixture script runs once for the suite: the first test to get here fills the static
    // folder and the later ones find it set. The library is started before the base class sets up,
    // and TearDown goes through the two in the opposite order.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    // The folder is static and would otherwise live until the program ends, so it is let go after
    // the suite's last test.
    static void TearDownTestSuite() { sFolder.reset(); }

    // Everything selected (or, with onlyContours, the closed stroked paths), then the add
    // visitor, page by page; the content counts before and after.
    C* Run(GODocument& document, std::vector<int32_t>& before, std::vector<int32_t>& after,
           bool onlyContours = false) {
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            pages.push_back(document.GetPage(i));
            GOContent* content = pages.back()->GetContent();
            // A page without content is noted as -1, which keeps it apart from a page whose
            // content is empty.
            before.push_back(content ? content->GetCount() : -1);
        }
        C action;
        action.SetSeverity(GrDefaultLogging::kWarning);
        // Leaves the line art method as the only one, which is still enough for the settings to be
        // valid.
        action.SetExtendLastPixel(false);
        // Drops the visitors of an earlier run, and with them the one that run returned.
        mEntries.clear();
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        if (onlyContours)
            GOVSelectObjects(IsContour).ExpandInto(list);
        // Puts a copy of action into the list. Findings and counts gather in that copy, so action
        // itself must not be asked about them afterwards.
        action.ExpandInto(list);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            mEntries.emplace_back(list[i]);
        mPageByPage = true;
        RunListTest::Run(mEntries, document, pages);
        // The pages are the same objects as before the run and are still held here, so the counts
        // show the changed content without any saving.
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            after.push_back(content ? content->GetCount() : -1);
        }
        // The pointer leads into mEntries and is good until the next call of Run clears them.
        return runlistfixture::EntryOf<C>(mEntries);
    }

    // A member and not a local of Run, because the tests read the findings from the returned
    // visitor after Run has ended.
    Entries mEntries;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddBleedAroundContourTest::sFolder;

TEST_F(AddBleedAroundContourTest, WithoutTheHooksOnlyTheDocumentIsReported) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(document, before, after);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsComputerVisionAvailable());
    // Goes through every kind of finding, so that an unexpected one fails too. The expected count
    // is one for the document, not one for each page.
    for (int32_t kind = 0; kind < C::kFindingCount; ++kind)
        EXPECT_EQ(Instances(document, add->GetConfiguration(kind)),
                  kind == C::kNoComputerVision ? 1 : 0)
            << kind;
    EXPECT_EQ(Messages(document, add->GetConfiguration(C::kNoComputerVision)),
              std::vector<int32_t>{4312551});
    EXPECT_EQ(after, before);
    EXPECT_EQ(add->GetAddedObjectCount(), 0u);
}

TEST_F(AddBleedAroundContourTest, ARejectedOrCrossingContourIsReportedAndAddsNothing) {
    // Both hooks say they are available, which takes the run past the finding of the test before
    // and on to the checks of the contours themselves.
    GOVComputerVisionAddBleedAroundContourSupport::SetInstance(new Raster);
    GOVComputerVisionContourSupport::SetInstance(new Contours);
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(document, before, after);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->IsComputerVisionAvailable());
    EXPECT_EQ(Instances(document, add->GetConfiguration(C::kNoComputerVision)), 0);
    // Pages as make_contour_bleed_fixtures.py draws them.
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kCrossing)),
              (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kSelfCrossing)),
              (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kFilled)),
              (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kNotClosed)),
              (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kTooFewNodes)),
              (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(PageInstances(document, add->GetConfiguration(C::kNoLineArt)),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Messages(document, add->GetConfiguration(C::kCrossing)),
              std::vector<int32_t>{4312557});
    // None of the nine pages gains an object, including the first and the eighth, which show none
    // of the findings above.
    EXPECT_EQ(after, before);
}

TEST_F(AddBleedAroundContourTest, PathsAreContinuedIntoTheBandBeneathTheirSource) {
    QZV_NEED_TOOLS("qpdf", "pdftoppm");
    GOVComputerVisionAddBleedAroundContourSupport::SetInstance(new Raster);
    GOVComputerVisionContourSupport::SetInstance(new OuterContours);
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("extend.pdf")));
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    // Only the closed stroked paths are selected. The artwork that gets extended is not part of
    // the selection; the visitor finds it by itself.
    C* add = Run(document, before, after, true);
    ASSERT_NE(add, nullptr);
    // Starts at 1 to leave out kAddedBleed, the one kind that is expected here and is checked page
    // by page below.
    for (int32_t kind = 1; kind < C::kFindingCount; ++kind)
        EXPECT_EQ(Instances(document, add->GetConfiguration(kind)), 0) << kind;
    const std::vector<int> reported =
        PageInstances(document, add->GetConfiguration(C::kAddedBleed));
    ASSERT_EQ(reported.size(), 3u);
    std::vector<GSharedObject<GOPage>> pages{document.GetPage(0), document.GetPage(1),
                                             document.GetPage(2)};
    // Page 3: the square's clip is widened into the band (the outer ring edge 3 mm out).
    {
        GOContent* content = pages[2]->GetContent();
        ASSERT_NE(content, nullptr);
        GOElement* square = nullptr;
        // Keeps the last match, that is the topmost filled path. Paths the run added carry the
        // last-added flag and are passed over, so the source is found and not its continuation.
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* path = dynamic_cast<GOPath*>(content->GetAt(i)))
                if (path->IsFilled() &&
                    (path->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) == 0)
                    square = path;
        ASSERT_NE(square, nullptr);
        auto* clip = dynamic_cast<GOClipPath*>(square->GetClipState());
        ASSERT_NE(clip, nullptr);
        // The flag on the clip shows that the run made it and that the square no longer uses the
        // clip it came with.
        EXPECT_NE(clip->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        GRectBase<double> box;
        clip->GetBBox(box, 0);
        // The contour spans 100 to 200, so the widened clip must reach from about 91.496 to
        // 208.504.
        EXPECT_NEAR(box.mX0, 100 - 3 * kMM, 0.05);
        EXPECT_NEAR(box.mX1, 200 + 3 * kMM, 0.05);
        EXPECT_NEAR(box.mY1, 200 + 3 * kMM, 0.05);
        EXPECT_GE(reported[2], 1);
        // Changes live in the page model until they are committed, so each page has to be
        // committed before the document is saved below.
        pages[2]->CommitContent(true);
    }
    for (size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_GE(reported[p], 1);
        // One new path, directly beneath its source, filled, marked as added, clipped.
        ASSERT_EQ(after[p], before[p] + 1);
        // Content is held in painting order. With the new path at index 1 and its source at index
        // 2, the source paints over the bleed and looks as it did inside the contour.
        GOContent* content = pages[p]->GetContent();
        auto* added = dynamic_cast<GOPath*>(content->GetAt(1));
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(added->IsFilled());
        EXPECT_FALSE(added->IsStroked());
        EXPECT_NE(added->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        auto* source = dynamic_cast<GOPath*>(content->GetAt(2));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        pages[p]->CommitContent(true);
    }
    const std::string output = sFolder->Path("out-extend.pdf");
    document.SetSavePath(pikepdffixtures::PathOf(output));
    document.Save(nullptr);
    std::string log;
    // The error output is folded into the log, so that qpdf's own words appear when the check
    // fails.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 0) << log;
    // The band (contour 100..200 grown by 3 mm) now carries the source's colour; beyond it the
    // page stays white. pdftoppm's grey of 0.5 gray and of red.
    struct Probe {
        int page;
        double x, y;
        int low, high;
    } probes[] = {
        {1, 207, 150, 100, 150}, {1, 150, 92, 100, 150},  {1, 212, 150, 250, 255},
        {2, 207, 150, 60, 100},  {2, 150, 207, 60, 100},  {2, 150, 212, 250, 255},
        {3, 207, 150, 100, 150}, {3, 150, 212, 250, 255},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.page) + " at " + std::to_string(probe.x) + ", " +
                     std::to_string(probe.y));
        bleedstepfixtures::GreyPage grey;
        ASSERT_TRUE(bleedstepfixtures::RenderGrey(output, probe.page, 72, grey));
        // At 72 dpi one pixel is one point. Rows count from the top of the 400 point page while y
        // counts from the bottom, so the probe at (207, 150) reads column 207 in row 250.
        const int column = int(probe.x);
        const int row = int(400 - probe.y);
        const int value = grey.pixels.at(size_t(row * grey.width + column));
        EXPECT_GE(value, probe.low);
        EXPECT_LE(value, probe.high);
    }
}

// All three pages hold a square under a clip made of several parts. Whether the run may widen it
// depends on the parts: paths can be merged into one clip path, while text among them makes it
// leave the clip alone.
TEST_F(AddBleedAroundContourTest, AClipOfSuccessiveClipsIsWidenedAndATextClipIsNot) {
    QZV_NEED_TOOLS("qpdf");
    GOVComputerVisionAddBleedAroundContourSupport::SetInstance(new Raster);
    GOVComputerVisionContourSupport::SetInstance(new OuterContours);
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("clipgroup.pdf")));
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    C* add = Run(document, before, after, true);
    ASSERT_NE(add, nullptr);
    // The grey square of each page: the clipped filled path that the run did not make.
    auto square = [&](int32_t index) -> GOPath* {
        GOContent* content = document.GetPage(index)->GetContent();
        GOPath* found = nullptr;
        // A page without content ends the loop at once and gives null, which the callers assert
        // on.
        for (int32_t i = 0; content && i < content->GetCount(); ++i)
            if (auto* path = dynamic_cast<GOPath*>(content->GetAt(i)))
                if (path->IsFilled() && path->GetClipState() != nullptr &&
                    (path->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) == 0)
                    found = path;
        return found;
    };
    // Pages 1 and 3: the two clips (together 150 100 100 150) become one clip widened by the
    // band, which reaches 3 mm beyond the contour 100 100 100 100.
    for (int32_t index : {0, 2}) {
        SCOPED_TRACE(index + 1);
        GOPath* path = square(index);
        ASSERT_NE(path, nullptr);
        // The clip of two paths must now be one plain clip path. Were it still a group, the cast
        // would give null.
        auto* clip = dynamic_cast<GOClipPath*>(path->GetClipState());
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
        GRectBase<double> box;
        clip->GetBBox(box, 0);
        EXPECT_NEAR(box.mX0, 100 - 3 * kMM, 0.05);
        EXPECT_NEAR(box.mY0, 100 - 3 * kMM, 0.05);
        // The old clips reach to 250 in x and y, beyond the band's edge at 208.504, so these two
        // edges stay where they were. The lower edges come from the band, at 91.496.
        EXPECT_NEAR(box.mX1, 250, 0.05);
        EXPECT_NEAR(box.mY1, 250, 0.05);
    }
    // Page 2: a clipping text leaves the clip as it was.
    {
        GOPath* path = square(1);
        ASSERT_NE(path, nullptr);
        GOClippingObject* clip = path->GetClipState();
        ASSERT_NE(clip, nullptr);
        // A plain clip path here would mean that the text clip had been replaced, and the text
        // lost from it.
        EXPECT_EQ(dynamic_cast<GOClipPath*>(clip), nullptr);
        EXPECT_TRUE(clip->ContainsText());
    }
    // The page with the text clip is committed as well, so that qpdf also checks how an untouched
    // clip of this kind is written.
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        document.GetPage(i)->CommitContent(true);
    const std::string output = sFolder->Path("out-clipgroup.pdf");
    document.SetSavePath(pikepdffixtures::PathOf(output));
    document.Save(nullptr);
    std::string log;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 0) << log;
}

} // namespace govaddbleedaroundcontourtest
