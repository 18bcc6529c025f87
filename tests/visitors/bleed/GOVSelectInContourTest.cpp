// The contour selection runs as an action list over a file pikepdf wrote, behind a selection of
// the contour; what each hit type selects is compared with GEOS on the same polygons
// (GEOSWithin, GEOSDisjoint, GEOSCovers).
#include "visitors/bleed/GOVSelectInContour.h"

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectObjects.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govselectincontourtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Ring = std::vector<GPointBase<double>>;

// Each call creates a new indirect dictionary in the document, so the cases share one document
// without seeing each other's settings.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

// Settings are written by one visitor and read back by another. The version list depends on the
// setting: 2 is added only when gaps are ignored, so a record that does not ignore them lists
// version 1 alone.
TEST(GOVSelectInContourRecordTest, IgnoringGapsIsReadOnlyFromTheSecondVersion) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        bool ignoreGaps;
        bool writeVersions;
        std::vector<int32_t> versions;
    } cases[] = {
        {"ignoring gaps", true, true, {1, 2}},
        {"not ignoring gaps", false, true, {1}},
        {"an old record", true, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectInContour written(GOVSelectInContour::kPartlyOutside, c.ignoreGaps, 7.5);
        const GOTaggedRecord record = NewRecord(doc);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), int32_t(c.versions.size()));
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            EXPECT_EQ(versions[i], c.versions[size_t(i)]);
        // Dropping the version list turns a freshly written record into one that looks old, while
        // the gap setting itself stays in it.
        if (!c.writeVersions)
            record.Remove(GOTaggedRecord::kTagVersions);
        // The reader starts with another hit type and another gap size than the writer, and with
        // gaps ignored, so the expected values can only come from the record.
        GOVSelectInContour read(GOVSelectInContour::kInside, true, 10);
        ASSERT_TRUE(read.ReadSettings(record));
        // In the third case true was written, yet false is expected: without a version list the
        // setting is not taken over, and the reader's own initial true does not survive either.
        EXPECT_EQ(read.GetIgnoreGaps(), c.ignoreGaps && c.writeVersions);
        EXPECT_EQ(read.GetHitType(), GOVSelectInContour::kPartlyOutside);
        EXPECT_DOUBLE_EQ(read.GetMaxGapSize(), 7.5);
    }
}

TEST(GOVSelectInContourRecordTest, IdentityAndDescriptions) {
    GOVSelectInContour fix(1, false, 10);
    EXPECT_EQ(fix.GetID(), 4844);
    EXPECT_EQ(fix.GetFlags(), 0x4000u);
    EXPECT_EQ(fix.GetVersion(), 2);
    EXPECT_EQ(fix.OperandCount(), 1);
    const char* descriptions[] = {"Select inside contour",           "Select inside contour",
                                  "Select outside contour",          "Select outside contour",
                                  "Select objects covering contour", ""};
    // Hit types 0 and 1 share a text, as do 2 and 3. The value 5 lies past the last hit type and
    // gives an empty description.
    for (int32_t hit = 0; hit < 6; ++hit) {
        SCOPED_TRACE(hit);
        fix.SetHitType(hit);
        GString text;
        fix.GetDescription(text);
        EXPECT_TRUE(text == GString(descriptions[hit]));
    }
    GString name;
    fix.GetName(name);
    EXPECT_TRUE(name == GString("Select inside or outside contour"));
    // The result takes the contour selection's place: the visitor, a roll, a remove-top.
    GTable<GOVisitorBase*> list;
    fix.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[0]->GetID(), 4844);
    EXPECT_EQ(list[1]->GetID(), 4824);
    // The list holds plain pointers, so the visitors that were put into it are deleted explicitly.
    list.DeleteAll();
}

// Gives the expected answers independently of the code under test. It owns one GEOS context, which
// the destructor finishes; copying is ruled out because two copies would finish the same handle
// twice.
class Geos {
public:
    Geos() : H(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(H); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // Hit types 0 to 4 of the object against the contour.
    std::vector<bool> Hits(const Ring& object, const Ring& contour) const {
        GEOSGeometry* o = Area(object);
        GEOSGeometry* c = Area(contour);
        // The GEOS predicates return 1 for true, 0 for false and 2 for an error, so comparing with
        // 1 keeps an error from counting as true.
        const bool within = GEOSWithin_r(H, o, c) == 1;
        const bool disjoint = GEOSDisjoint_r(H, o, c) == 1;
        const bool covers = GEOSCovers_r(H, o, c) == 1;
        GEOSGeom_destroy_r(H, o);
        GEOSGeom_destroy_r(H, c);
        // The position is the hit type. Type 1 is the opposite of 2, and type 3 the opposite of 0.
        // The shape across an edge is neither within, disjoint nor covering, so it gives false,
        // true, false, true, false.
        return {within, !disjoint, disjoint, !within, covers};
    }

private:
    GEOSGeometry* Area(const Ring& r) const {
        // A GEOS ring must end on its first point, which Ring leaves out. One extra coordinate is
        // reserved and the modulo wraps round to it: four corners give five coordinates, the last
        // equal to r[0].
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        // The ring takes over the coordinate sequence and the polygon takes over the ring, so
        // destroying the polygon in Hits frees all three.
        return GEOSGeom_createPolygon_r(H, GEOSGeom_createLinearRing_r(H, s), nullptr, 0);
    }

    GEOSContextHandle_t H;
};

// Corners run counter-clockwise from the lower left; the closing point is left to Area.
Ring Rect(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// The points with |x - 200| + |y - 200| up to 100, within a box from 100 to 300 both ways. A
// slanted outline tells a true contour test from a box test: the shape at (110, 110) lies in that
// box, but its nearest corner (130, 130) gives 70 + 70 = 140 and is outside.
const Ring kDiamond = {{200, 100}, {300, 200}, {200, 300}, {100, 200}};

struct Shape {
    const char* name;
    Ring ring;
};

// Content objects 1 to 7 of the fixtures, as make_in_contour_fixtures.py draws them; a clipped
// away object is judged by its own area.
const Shape kShapes[] = {
    {"inside", Rect(190, 190, 20, 20)},       {"across an edge", Rect(240, 150, 40, 20)},
    {"far outside", Rect(10, 10, 20, 20)},    {"in a corner of the box", Rect(110, 110, 20, 20)},
    {"covering", Rect(90, 90, 220, 220)},     {"zero-width line", Rect(199.995, 180, 0.01, 40)},
    {"clipped away", Rect(150, 190, 20, 20)},
};
// Given in page coordinates, so they compare directly with the diamond. Both lie near its centre,
// well inside.
const Shape kFormShapes[] = {
    {"form square 1", Rect(195, 195, 5, 5)},
    {"form square 2", Rect(200, 200, 5, 5)},
};

// The fixture folder is static and shared by the tests of the suite, so the Python script runs
// once rather than for each test.
class SelectInContourTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_in_contour_fixtures.py",
                                           sFolder);
        // Checked here because a failure while writing the fixtures would leave the pointer null,
        // and Run dereferences it.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // Holds plain values rather than pointers to elements, because the document they are read from
    // lives only inside Run.
    struct Result {
        std::vector<bool> objects;
        std::vector<bool> formObjects;
        bool contourOpen = false;
        GPointBase<double> contourEnd;
        int32_t count = 0;
    };

    // The contour (the first path) selected, then the selection in the contour.
    Result Run(const std::string& fixture, int32_t hitType, bool ignoreGaps) {
        GODocument document(pikepdffixtures::PathOf(sFolder->Path(fixture)));
        std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
        GOContent* content = pages[0]->GetContent();
        Result result;
        // Nine is the least the code below needs: the contour at 0, seven shapes at 1 to 7 and the
        // form at 8. Run returns a value, so a fatal assertion cannot be used; the failure is
        // added and an empty result returned.
        if (!content || content->GetCount() < 9) {
            ADD_FAILURE() << "the fixture's content reads as "
                          << (content ? content->GetCount() : -1) << " objects";
            return result;
        }
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        // Order matters: the contour selection takes one operand, so the entries that select the
        // contour must come before its own.
        GOVSelectObjects(GTable<GOObject*>{content->GetAt(0)}).ExpandInto(list);
        GOVSelectInContour(hitType, ignoreGaps, 10).ExpandInto(list);
        Entries entries;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            entries.emplace_back(list[i]);
        RunListTest::Run(entries, document, pages);
        for (int32_t i = 0; i < content->GetCount(); ++i)
            result.objects.push_back(content->GetAt(i)->IsSelected());
        // If object 8 is not a form or has no content, formObjects stays empty, and the size check
        // in the hit type test reports it.
        if (GOForm* form = dynamic_cast<GOForm*>(content->GetAt(8)))
            if (GOContent* inner = form->GetContent())
                for (int32_t i = 0; i < inner->GetCount(); ++i)
                    result.formObjects.push_back(inner->GetAt(i)->IsSelected());
        result.count = content->GetCount();
        if (GOPath* contour = dynamic_cast<GOPath*>(content->GetAt(0))) {
            // With any other number of sub-paths contourOpen keeps its false, so a true value also
            // proves that the contour is a single sub-path.
            if (contour->GetSubPathCount() == 1) {
                result.contourOpen = !contour->GetSubPath(0)->IsClosed();
                contour->GetSubPath(0)->GetLastPoint(result.contourEnd);
            }
        }
        return result;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> SelectInContourTest::sFolder;

// Three fixture settings times five hit types make fifteen runs. The contour with a gap is held to
// the same full diamond as the closed one, since ignoring the gap should make no difference to
// what is selected.
TEST_F(SelectInContourTest, EachHitTypeSelectsWhatGeosFinds) {
    const Geos geos;
    struct Case {
        const char* fixture;
        bool ignoreGaps;
    } runs[] = {{"closed.pdf", false}, {"closed.pdf", true}, {"gap.pdf", true}};
    for (const Case& run : runs) {
        for (int32_t hit = 0; hit <= 4; ++hit) {
            SCOPED_TRACE(std::string(run.fixture) + (run.ignoreGaps ? " ignoring gaps" : "") +
                         " hit type " + std::to_string(hit));
            // Run loads the document anew, so no selection is left over from the previous hit
            // type.
            const Result r = Run(run.fixture, hit, run.ignoreGaps);
            ASSERT_EQ(r.objects.size(), 9u);
            EXPECT_FALSE(r.objects[0]) << "the contour is never selected";
            // Object 0 is the contour, so shape i is content object i + 1.
            for (size_t i = 0; i < sizeof kShapes / sizeof kShapes[0]; ++i)
                EXPECT_EQ(r.objects[i + 1], geos.Hits(kShapes[i].ring, kDiamond)[size_t(hit)])
                    << kShapes[i].name;
            ASSERT_EQ(r.formObjects.size(), 2u);
            bool all = true;
            for (size_t i = 0; i < 2; ++i) {
                const bool expected = geos.Hits(kFormShapes[i].ring, kDiamond)[size_t(hit)];
                EXPECT_EQ(r.formObjects[i], expected) << kFormShapes[i].name;
                all = all && expected;
            }
            // Both squares lie within the diamond, so the form is expected to be selected for hit
            // types 0 and 1 and not for 2, 3 and 4.
            EXPECT_EQ(r.objects[8], all) << "the form is selected when all it holds is";
        }
    }
}

TEST_F(SelectInContourTest, AClosedGapIsPutBackAfterTheTest) {
    const Result r = Run("gap.pdf", GOVSelectInContour::kInside, true);
    EXPECT_EQ(r.count, 9);
    EXPECT_TRUE(r.contourOpen);
    // (196, 104) lies on the diamond's edge towards (200, 100), about 5.66 points short of that
    // corner and so under the maximum gap of 10 that Run passes. An end point moved to the corner
    // would show that the closing had stayed in the document.
    EXPECT_DOUBLE_EQ(r.contourEnd.mX, 196);
    EXPECT_DOUBLE_EQ(r.contourEnd.mY, 104);
}

// A page whose extent overflows to infinity is not mapped: nothing on it is selected, whatever
// the hit type, rather than a halving of the map scale that never ends.
TEST_F(SelectInContourTest, APageWhoseExtentIsNotFiniteSelectsNothing) {
    // Types 2 and 3 are the telling ones: they ask for objects outside or not within, so a contour
    // treated as merely empty would select things here.
    for (int32_t hit = 0; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        const Result r = Run("huge.pdf", hit, false);
        ASSERT_EQ(r.objects.size(), 10u);
        // Starts at 0, so the contour, selected by the earlier entries of the list, must have lost
        // its selection too.
        for (size_t i = 0; i < r.objects.size(); ++i)
            EXPECT_FALSE(r.objects[i]) << i;
    }
}

} // namespace govselectincontourtest
