// The check of the contours and their bleed outlines runs as an action list over pages pikepdf
// wrote; which pages report crossing contours, or crossing outlines at 2 and 3 mm, is what GEOS
// says of the same rings (GEOSisSimple, GEOSIntersects) and of their bevel-joined buffers, and
// the boxes of the findings are the envelopes of GEOS's intersections.
#include "visitors/bleed/GOVCheckBleedContours.h"

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrContentObjectID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govcheckbleedcontourstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Ring = std::vector<GPointBase<double>>;
using C = GOVCheckBleedContours;

// Checks the contour check from three directions: its settings record, its published settings and
// expansion, and full runs over fixture pages. The record tests write into a fresh dictionary,
// alter it and read it back. The page tests share one scratch folder of PDFs, run an expanded
// action over contours.pdf and then look up, per finding kind and page, the ids stored under that
// kind's configuration. GEOS supplies the expected crossings from rings typed in here, so those
// rings have to match what the fixture script draws. The pointers a run yields stay good only
// until the next run clears the entries.
const double kMM = 2.834645669291339;

// A new indirect dictionary on each call, so tags written for one case can't be seen by the next.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

// Each case writes a record with the check itself, alters it and reads it into a second check. A
// list naming only version 2 gives the default offset, while an accepted version whose offset tag
// is gone gives 0, so the default does not stand in for a missing tag.
TEST(GOVCheckBleedContoursRecordTest, OffsetIsKeptFromTheFirstVersion) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        double offset;
        std::vector<int32_t> versions; // empty: no list
        bool dropTag;
        double expected;
    } cases[] = {
        {"version 1", 5.5, {1}, false, 5.5},
        {"no version list", 4.25, {}, false, 4.25},
        {"a newer version", 5.5, {2}, false, C::kDefaultOffset},
        {"tag missing", 5.5, {1}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C written;
        written.SetOffset(c.offset);
        const GOTaggedRecord record = NewRecord(doc);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        // Confirms what was written before it is altered: a list holding version 1 and nothing
        // else.
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        // The written list has to go first, so that an empty case list really means a record
        // without one.
        record.Remove(GOTaggedRecord::kTagVersions);
        if (!c.versions.empty()) {
            GTable<int32_t> list;
            for (int32_t v : c.versions)
                list.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, list);
        }
        if (c.dropTag)
            record.Remove(C::kOffsetTag);
        C read;
        // 1 is none of the expected offsets, so a read that left the old value in place would fail
        // in every case, the newer version included.
        read.SetOffset(1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_DOUBLE_EQ(read.GetOffset(), c.expected);
        // The value read is the one published.
        read.SetOffset(-1);
        // The -1 just set is not published, so loading has to replace it with the value that
        // reading the record put among the settings.
        read.LoadSettings();
        EXPECT_DOUBLE_EQ(read.GetOffset(), c.expected);
    }
}

// Follows one check object through its defaults, its settings and its expansion; the offset of 7
// loaded midway is what the expanded clone is later expected to carry.
TEST(GOVCheckBleedContoursRecordTest, IdentitySettingsAndExpansion) {
    C check;
    EXPECT_EQ(check.GetID(), 4924);
    EXPECT_EQ(check.GetFlags(), 0xC01F080u);
    EXPECT_EQ(check.GetVersion(), 1);
    EXPECT_DOUBLE_EQ(check.GetOffset(), 3 * kMM);
    GString name;
    check.GetName(name);
    EXPECT_TRUE(name == GString("Check bleed contours"));
    GString description;
    check.GetDescription(description);
    EXPECT_TRUE(description == name);
    EXPECT_TRUE(check.IsComputerVisionAvailable());

    // A value of another type leaves the offset.
    check.SetSetting(GBuffer("Offset"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_DOUBLE_EQ(check.GetOffset(), 3 * kMM);
    check.SetSetting(GBuffer("Offset"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(7)));
    check.LoadSettings();
    EXPECT_DOUBLE_EQ(check.GetOffset(), 7);

    GTable<GOVisitorBase*> list;
    // Expansion gives five visitors in a fixed order: duplicate, page selection, or, the check
    // itself, remove. The run depends on that order, so positions as well as types are tested.
    check.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 5);
    // The zeros only fill positions 1 and 3, which hold no operator; the loop below visits 0, 2
    // and 4.
    const int32_t codes[] = {GOVSelectOperator::kDuplicateTop, 0, GOVSelectOperator::kOr, 0,
                             GOVSelectOperator::kRemoveTop};
    for (int32_t i : {0, 2, 4}) {
        auto* op = dynamic_cast<GOVSelectOperator*>(list[i]);
        ASSERT_NE(op, nullptr) << i;
        EXPECT_EQ(op->GetCode(), codes[i]) << i;
    }
    auto* pages = dynamic_cast<GOVSelectPageIfObjSel*>(list[1]);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->GetPageObjectOnly());
    // The list holds a separate check that must have taken over the current offset of 7, not the
    // default of 3 mm.
    auto* clone = dynamic_cast<C*>(list[3]);
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(clone->GetOffset(), 7);
    // The list holds plain pointers, so the visitors made by the expansion are deleted explicitly.
    list.DeleteAll();
}

// Wraps one GEOS context and uses it for every call. The public methods destroy each geometry they
// build before returning, so callers handle only rings and boxes.
class Geos {
public:
    Geos() : H(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(H); }
    // A copy would hold the same handle, and the context would then be finished twice.
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    bool IsSimple(const Ring& r) const {
        GEOSGeometry* line = Line(r);
        // GEOS answers 1 for true, 0 for false and 2 for an exception, so comparing with 1 keeps
        // an error from passing as true.
        const bool simple = GEOSisSimple_r(H, line) == 1;
        GEOSGeom_destroy_r(H, line);
        return simple;
    }
    // The envelope of where the two areas, each grown by the distance with bevel joins (or as
    // they are at 0), meet; false when they do not.
    bool Meet(const Ring& a, const Ring& b, double grow, GRectBase<double>& box) const {
        GEOSGeometry* ga = Grown(a, grow);
        GEOSGeometry* gb = Grown(b, grow);
        // Areas that merely touch also intersect for GEOS. The box is written only when they meet,
        // so callers must look at the result first.
        const bool meets = GEOSIntersects_r(H, ga, gb) == 1;
        if (meets) {
            GEOSGeometry* both = GEOSIntersection_r(H, ga, gb);
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            GEOSGeom_getXMin_r(H, both, &x0);
            GEOSGeom_getYMin_r(H, both, &y0);
            GEOSGeom_getXMax_r(H, both, &x1);
            GEOSGeom_getYMax_r(H, both, &y1);
            // For squares over 100 to 200 and 150 to 250 on both axes this is (150, 150, 200,
            // 200).
            box = GRectBase<double>(x0, y0, x1, y1);
            GEOSGeom_destroy_r(H, both);
        }
        GEOSGeom_destroy_r(H, ga);
        GEOSGeom_destroy_r(H, gb);
        return meets;
    }

private:
    // Repeats the first point at the end, as GEOS wants of a ring: the index runs up to the size
    // itself and wraps to 0, so four corners give five points. The ring must not be empty, since
    // its size is the divisor. The geometry built from the sequence takes ownership of it.
    GEOSCoordSequence* Closed(const Ring& r) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        return s;
    }
    GEOSGeometry* Line(const Ring& r) const { return GEOSGeom_createLineString_r(H, Closed(r)); }
    GEOSGeometry* Grown(const Ring& r, double grow) const {
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(H, GEOSGeom_createLinearRing_r(H, Closed(r)), nullptr, 0);
        // A figure-eight is not a valid polygon; repairing it first gives GEOS areas it can
        // intersect and buffer. The repair returns a new geometry, so the original is destroyed
        // separately.
        GEOSGeometry* valid = GEOSMakeValid_r(H, polygon);
        GEOSGeom_destroy_r(H, polygon);
        if (grow == 0)
            return valid;
        // With bevel joins on a polygon, the cap style and the mitre limit passed here have no
        // effect on the outline.
        GEOSGeometry* grown =
            GEOSBufferWithStyle_r(H, valid, grow, 8, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_BEVEL, 10);
        GEOSGeom_destroy_r(H, valid);
        return grown;
    }

    GEOSContextHandle_t H;
};

// Four corners anticlockwise from the lower left, without repeating the first, because Closed adds
// the closing point.
Ring Square(double x, double y, double w) {
    return {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}};
}

// 5 mm is about 14.17 points, chosen between the two offsets' reach: at 2 mm the outlines take up
// 4 mm and stay 1 mm apart, at 3 mm they need 6 mm and overlap. In points, the second square
// starts at 214.17, so at 3 mm the outlines share 205.67 to 208.50.
const double kApart = 5 * 72 / 25.4;
// The first and third edges are the diagonals of a square and cross at (150, 150), which makes the
// ring cross itself.
const Ring kEight = {{100, 100}, {200, 200}, {200, 100}, {100, 200}};

// The rings of the pages of contours.pdf that hold only valid closed line art, as
// make_contour_bleed_fixtures.py draws them (page index from 0).
struct GeometryPage {
    const char* name;
    int32_t index;
    std::vector<Ring> rings;
};
// A page whose contours don't cross must list at least two rings, because the outline comparison
// reads the first two without checking. With more than two, the further rings would not be
// compared.
const GeometryPage kGeometryPages[] = {
    {"5 mm apart", 0, {Square(100, 100, 100), Square(200 + kApart, 100, 100)}},
    {"overlapping", 1, {Square(100, 100, 100), Square(150, 150, 100)}},
    {"figure-eight", 2, {kEight}},
    {"5 mm apart, turned", 7, {Square(100, 100, 100), Square(200 + kApart, 100, 100)}},
    {"figure-eight and an overlapping pair",
     8,
     {kEight, Square(250, 250, 50), Square(280, 280, 50)}},
};

class CheckBleedContoursTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The folder is static, so the fixture script runs for the first test that needs it and
        // the later tests reuse its files until the suite ends.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // Per finding kind, the instances of each page.
    struct Outcome {
        std::vector<std::vector<int>> counts;
        std::vector<std::vector<const GrObjectID*>> ids; // of page index kIdsPage
    };

    // Everything selected, then the check, page by page as a run takes it.
    // Page by page, a runner commits each page's findings as the page finishes; otherwise the
    // findings stay attached to the objects they are about.
    void Run(double offset, GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
             C*& check, bool pageByPage = true) {
        // This local check only carries the settings into the expansion. The one handed back is
        // looked up among the expanded entries, since its configurations are the ones the findings
        // are filed under.
        C action;
        action.SetOffset(offset);
        action.SetSeverity(GrDefaultLogging::kWarning);
        // Entries of an earlier run are dropped here, and a check pointer obtained from that run
        // must not be used afterwards.
        mEntries.clear();
        runlistfixture::Expand({&action}, mEntries);
        mPageByPage = pageByPage;
        RunListTest::Run(mEntries, document, pages);
        check = runlistfixture::EntryOf<C>(mEntries);
    }

    // Goes from the document's slice to the page's slice to the record of one configuration. Where
    // one of the slices or the configuration is absent, the page counts as having no findings.
    std::vector<const GrObjectID*> IDs(GODocument& document, GrRecordConfiguration* where,
                                       int32_t page) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !where)
            return {};
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(page).Get());
        if (pageSlice.IsNull())
            return {};
        // The ids are returned as plain pointers into the slice's data, so the slice is held by
        // the fixture for as long as the test may look at them.
        mHeldSlices.push_back(pageSlice);
        return finding::IDsUnder(pageSlice->GetRecord(where), "Instances");
    }

    // Requires an area id with exactly one rectangle, then compares each edge to within 0.02
    // points. A failed assertion leaves only this helper, and the calling test goes on.
    static void ExpectBox(const GrObjectID* id, const GRectBase<double>& box) {
        const auto* area = dynamic_cast<const GrAreaID*>(id);
        ASSERT_NE(area, nullptr) << "an area id";
        ASSERT_EQ(area->GetRects().GetCount(), 1);
        const GRectBase<double>& r = area->GetRects()[0];
        EXPECT_NEAR(r.mX0, box.mX0, 0.02);
        EXPECT_NEAR(r.mY0, box.mY0, 0.02);
        EXPECT_NEAR(r.mX1, box.mX1, 0.02);
        EXPECT_NEAR(r.mY1, box.mY1, 0.02);
    }

    Entries mEntries;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CheckBleedContoursTest::sFolder;

TEST_F(CheckBleedContoursTest, CrossingsAreThoseGeosFinds) {
    const Geos geos;
    // Two distances on either side of half the 5 mm gap, so the same pages show both results for
    // the outlines.
    for (double mm : {2.0, 3.0}) {
        GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
        std::vector<GSharedObject<GOPage>> pages;
        C* check = nullptr;
        Run(mm * kMM, document, pages, check);
        ASSERT_NE(check, nullptr);
        for (const GeometryPage& page : kGeometryPages) {
            SCOPED_TRACE(std::string(page.name) + " at " + std::to_string(mm) + " mm");
            bool self = false;
            for (const Ring& ring : page.rings)
                self = self || !geos.IsSimple(ring);
            bool mutual = false;
            GTable<GRectBase<double>> boxes;
            // Starting k after i takes each pair of rings once; otherwise one overlap would add
            // two boxes and the comparison of a single box below would be skipped.
            for (size_t i = 0; i < page.rings.size(); ++i)
                for (size_t k = i + 1; k < page.rings.size(); ++k) {
                    GRectBase<double> box;
                    if (geos.Meet(page.rings[i], page.rings[k], 0, box)) {
                        mutual = true;
                        boxes.Append(box);
                    }
                }
            const bool contoursCross = self || mutual;
            bool outlinesCross = false;
            GRectBase<double> outlineBox;
            // Outlines are expected only where the contours themselves are clean of crossings,
            // because a crossing contour ends the page's check before its outlines are compared.
            if (!contoursCross)
                outlinesCross = geos.Meet(page.rings[0], page.rings[1], mm * kMM, outlineBox);

            auto count = [&](int32_t kind) {
                return int(IDs(document, check->GetConfiguration(kind), page.index).size());
            };
            // Findings are counted per kind, not per crossing. The last page has both a
            // figure-eight and an overlapping pair, so it must show one finding of each of the two
            // kinds.
            EXPECT_EQ(count(C::kSelfCrossing), self ? 1 : 0);
            EXPECT_EQ(count(C::kCrossing), mutual ? 1 : 0);
            EXPECT_EQ(count(C::kBleedSelfCrossing), 0);
            EXPECT_EQ(count(C::kBleedCrossing), outlinesCross ? 1 : 0);
            for (int32_t kind :
                 {C::kNotLineArt, C::kNotClosed, C::kTooFewNodes, C::kFilled, C::kNoLineArt})
                EXPECT_EQ(count(kind), 0) << kind;
            // The box is compared only when a single pair overlaps, as on the last page, where
            // squares at 250 and 280 with sides of 50 share (280, 280, 300, 300).
            if (mutual && boxes.GetCount() == 1) {
                const auto ids = IDs(document, check->GetConfiguration(C::kCrossing), page.index);
                ASSERT_EQ(ids.size(), 1u);
                ExpectBox(ids[0], boxes[0]);
            }
            if (outlinesCross) {
                const auto ids =
                    IDs(document, check->GetConfiguration(C::kBleedCrossing), page.index);
                ASSERT_EQ(ids.size(), 1u);
                // The turned page's box is mapped back into the page's own space, where the
                // rings are.
                ExpectBox(ids[0], outlineBox);
            }
        }
    }
}

// Each page must show exactly one finding of its own kind and none of the others. That finding is
// filed under the offending path, or under the page when there is no path to name.
TEST_F(CheckBleedContoursTest, AnInvalidContourIsReportedUnderItsPathAndStopsThePage) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("contours.pdf")));
    std::vector<GSharedObject<GOPage>> pages;
    C* check = nullptr;
    Run(3 * kMM, document, pages, check);
    ASSERT_NE(check, nullptr);
    struct Case {
        const char* name;
        int32_t page;
        int32_t kind;
        int32_t object; // content index of the path it is filed under, -1 the page's own id
    } cases[] = {
        {"filled", 3, C::kFilled, 0},
        {"open beside closed", 4, C::kNotClosed, 0},
        {"two nodes", 5, C::kTooFewNodes, 0},
        {"nothing", 6, C::kNoLineArt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going through all kinds also proves that the page stopped at its first failure, without
        // crossing or outline findings beside it.
        for (int32_t kind = 0; kind < C::kFindingCount; ++kind) {
            const auto ids = IDs(document, check->GetConfiguration(kind), c.page);
            EXPECT_EQ(ids.size(), kind == c.kind ? 1u : 0u) << kind;
            if (kind != c.kind || ids.size() != 1)
                continue;
            // Null when the id is not about a content object, which is the expected answer for the
            // page without line art.
            const auto* object = dynamic_cast<const GrContentObjectID*>(ids[0]);
            if (c.object < 0) {
                EXPECT_EQ(object, nullptr);
                EXPECT_EQ(dynamic_cast<const GrAreaID*>(ids[0]), nullptr);
                continue;
            }
            ASSERT_NE(object, nullptr);
            // Known by its place in the page's signature once the page's findings are stored.
            GOPageSignature signature;
            // Signature positions come from the page's current content, so the signature is
            // generated here from the same page object the run used.
            pages.at(size_t(c.page))->GenerateSignature(signature);
            const int32_t expected =
                signature.IndexOf(pages.at(size_t(c.page))->GetContent()->GetAt(c.object));
            // Without this, a path missing from the signature could compare equal to an id whose
            // own lookup had failed too.
            EXPECT_GE(expected, 0);
            // The id may still point to its object or hold only the stored position; both forms
            // are brought to a signature position before comparing.
            EXPECT_EQ(object->GetObject() ? signature.IndexOf(object->GetObject())
                                          : object->GetPosition(),
                      expected);
        }
    }
    // The failures go to the category of checks that could not be made, the outline findings
    // to the check's own.
    EXPECT_EQ(Messages(document, check->GetConfiguration(C::kFilled)),
              std::vector<int32_t>{4312508});
}

} // namespace govcheckbleedcontourstest
