// The page selects by non-black ink coverage and by gray surface over pikepdf pages, through an
// action list's run list with a selection-logging check after them: the non-black answer
// against a model over Ghostscript's tiffsep plates, the coloured share against Little CMS's
// chroma of Ghostscript's RGB rendering, the answer kept for the page's objects, the settings in
// percent and fractions and the stored records.
#include "visitors/ink/GOVSelectPageByGraySurface.h"
#include "visitors/ink/GOVSelectPageByNonBlackInkCoverage.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageinkselectstest {

// Full cases run a select inside a run list with a logging check behind it; cases about state and
// settings call the select's methods by hand. The model helpers return what the scripts compute
// for the same fixture file, so an expectation can be held against a second calculation.
class GOVPageInkSelectsTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVPageInkSelectsTest> {
protected:
    void SetUp() override {
        // Ghostscript and Little CMS's transicc stand behind the models, and kPython runs the
        // model scripts.
        QZV_NEED_TOOLS("gs", "qpdf", "transicc", pikepdffixtures::kPython);
        // A fatal assertion inside a called function only returns from that function. The wrapper
        // makes SetUp stop as well, so the library isn't started without its fixtures.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/colour/make_ink_coverage_fixtures.py"));
        // Before the library starts, which registers the families installed so far.
        GOVInstallInkVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        // Reached only when the assertion above passes. GoogleTest calls TearDown even after a
        // fatal failure in SetUp, and this flag then keeps it from shutting down a library that
        // never started.
        mStarted = true;
    }
    // Undoes SetUp in reverse: the library ends first, then the creators it was started with are
    // removed, and the base fixture goes last.
    void TearDown() override {
        if (mStarted) {
            GOVLibraryShutdown();
            // The library's end also ends the ICC space map the environment started; the suites
            // after this one need it again.
            if (GOICC2GCICCSpaceMap::Instance() == nullptr)
                GOICC2GCICCSpaceMap::Startup();
            GOVRemoveInkVisitors();
        }
        PikepdfRunListTest::TearDown();
    }

    // Per page the objects the select left selected, as a logging check after it counts them.
    std::vector<int> SelectedObjects(const GOVisitorBase& select, const std::string& file) {
        // The check selects nothing itself; its logged instances are the objects still selected
        // when its turn comes, so it has to follow the select in the list.
        const GOVCheckLogSelection log(GString::FromStdString("selected", GUtf8EncodingGet()));
        std::vector<int> pages;
        RunAndSave(file, {&select, &log}, "select" + std::to_string(select.GetID()),
                   [&](runlistfixture::Entries& entries, GODocument& document) {
                       auto* entry = runlistfixture::EntryOf<GOVCheckLogSelection>(entries);
                       // ASSERT macros need a function returning void, which this lambda is and
                       // SelectedObjects is not. On failure only the lambda returns: pages stays
                       // empty, and the callers' check for exactly one page then stops the case
                       // before objects[0] is read.
                       ASSERT_NE(entry, nullptr);
                       pages = PageInstances(document, entry->GetObjectsConfiguration());
                   });
        return pages;
    }

    // Whether the model finds a window of a non-black ink at or over the percentage.
    bool ModelFindsInk(const std::string& file, int32_t percent, int side) {
        // The paths stand in single quotes so that a folder with spaces stays one shell argument.
        // The closing "trim" matches the kTrimBox that the compared select is built with.
        const std::string out =
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/colour/ink_coverage_model.py '" +
                  Folder()->Path() + "' '" + Fixture(file) + "' 1 5 " + std::to_string(percent) +
                  " " + std::to_string(side) + " nonblack 0 trim");
        // The search starts at the first line break, so a 1 in the first line doesn't count: "5 1"
        // followed by a line "0 0" gives false, while a second line "0 1" gives true. Output
        // without a line break also gives false, since a search from npos finds nothing.
        return out.find('1', out.find('\n')) != std::string::npos;
    }

    // The tolerance is a fraction here, 0.03 for 3 %, as in the select's constructor. The script's
    // output is read with atof, so text that doesn't begin with a number counts as a share of 0.
    double ModelColouredShare(const std::string& file, double resolution, double tolerance) {
        std::ostringstream command;
        command << pikepdffixtures::kPython << " " QZV_SOURCE_DIR
                << "/tests/visitors/ink/gray_surface_model.py '" << Folder()->Path() << "' '"
                << Fixture(file) << "' 1 " << resolution << " " << tolerance << " trim";
        return std::atof(Shell(command.str()).c_str());
    }

    bool mStarted = false;
};

TEST_F(GOVPageInkSelectsTest, PagesOfBlackOnlyInPracticeAreSelected) {
    // A page is selected when no window reaches the reference, and reaching it exactly is enough
    // to reject: 4 % passes at 5, 5 % does not. 4.6 % is expected to be rejected at 5 too. In the
    // dot page a single pixel can hold full ink, so it fails, while windows of side 10 average the
    // dot with the bare paper around it.
    const struct {
        const char* name;
        const char* file;
        int32_t reference;
        double side;
        bool selected;
        // Ghostscript's eight-bit plates hold 4.6 % as 11 / 255, 4.3 %: no model for that page.
        bool model;
    } cases[] = {
        {"black with 4 % cyan", "cyan4.pdf", 5, 0, true, true},
        {"black with 5 % cyan", "cyan5.pdf", 5, 0, false, true},
        {"black with 4.6 % cyan", "cyan46.pdf", 5, 0, false, false},
        {"black with 3 % cyan at 3 %", "blackcyan.pdf", 3, 0, false, true},
        {"a spot colour at 10 %", "spot.pdf", 5, 0, false, true},
        {"a 5 % dot in single pixels", "dot.pdf", 5, 0, false, true},
        {"a 5 % dot in 9 x 9 windows", "dot.pdf", 5, 10, true, true},
        {"400 % outside the trim box", "boxes.pdf", 60, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVSelectPageByNonBlackInkCoverage select(c.reference, c.side, GOPage::kTrimBox);
        const std::vector<int> objects = SelectedObjects(select, c.file);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0] > 0, c.selected);
        if (c.model) {
            // The model takes whole pixels, so the side goes through the select's own conversion
            // and both measure the same window: side 10 becomes 9.
            const int side = GOVSelectPageByNonBlackInkCoverage::WindowPixels(c.side);
            // The two answers are opposites: the model reports ink found, the select keeps pages
            // where none is found.
            EXPECT_EQ(!ModelFindsInk(c.file, c.reference, side), c.selected);
        }
    }
}

TEST_F(GOVPageInkSelectsTest, TheAnswerHoldsForThePageAndItsObjectsUntilThePageIsLeft) {
    // One select serves all pages and both documents, so an answer left over from an earlier page
    // would show up in a later check.
    GOVSelectPageByNonBlackInkCoverage select;
    GODocument document(pikepdffixtures::PathOf(Fixture("pages.pdf")));
    // Declared after the document, so it is destroyed first and the context is left while the
    // document still exists. The second pair below keeps the same order.
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    // Page 1 is 400 % of every ink, page 3 a 5 % cyan tint: neither is black only; page 2 is
    // 100/90/90/0.
    const bool expected[] = {false, false, false};
    // p counts from 0, so page 1 of the comment above is index 0. The expected table has three
    // entries; a longer pages.pdf would need more.
    for (int32_t p = 0; p < document.GetPageCount(); ++p) {
        SCOPED_TRACE(p);
        const GSharedObject<GOPage> page = document.GetPage(p);
        EXPECT_EQ(select.SelectPage(page.Get()), expected[p]);
        // No object is passed: the answer comes from what SelectPage kept for the page, not from
        // the object.
        EXPECT_EQ(select.SelectObject(nullptr), expected[p]);
        EXPECT_FALSE(select.SelectOnLeavePage(page.Get()));
        EXPECT_FALSE(select.SelectObject(nullptr));
    }
    // Black with a 4 % cyan patch is black only.
    GODocument black(pikepdffixtures::PathOf(Fixture("cyan4.pdf")));
    finding::ContextScope blackScope;
    blackScope.Add(GOContextStack::SetCurrentDocument(&black));
    const GSharedObject<GOPage> page = black.GetPage(0);
    EXPECT_TRUE(select.SelectPage(page.Get()));
    EXPECT_TRUE(select.SelectObject(nullptr));
    // Here the kept answer was true, so the false results after leaving prove that it is dropped.
    // On the pages above it was false already.
    EXPECT_FALSE(select.SelectOnLeavePage(page.Get()));
    EXPECT_FALSE(select.GetAnswer());
}

TEST_F(GOVPageInkSelectsTest, PagesAreSelectedByTheirColouredShare) {
    // References and tolerances are fractions. With a share near 0.3, "at least 0.2" holds and "at
    // least 0.4" does not. A share can't fall below 0, so "less than 0" selects nothing even on a
    // gray page, while "at least 0" selects it. With a tolerance of 1.0 no pixel counts as
    // coloured, which makes the share exactly 0.
    const struct {
        const char* name;
        const char* file;
        int32_t compare;
        double reference;
        double tolerance;
        bool selected;
    } cases[] = {
        {"30 % cyan at least 20 %", "colourpage.pdf", GComparatorBase::kGreaterThanOrEqual, 0.2,
         0.03, true},
        {"30 % cyan at least 40 %", "colourpage.pdf", GComparatorBase::kGreaterThanOrEqual, 0.4,
         0.03, false},
        {"less than nothing", "colourpage.pdf", GComparatorBase::kLessThan, 0, 0.03, false},
        {"less than nothing on gray", "graypage.pdf", GComparatorBase::kLessThan, 0, 0.03, false},
        {"at least nothing", "graypage.pdf", GComparatorBase::kGreaterThanOrEqual, 0, 0.03, true},
        {"neutral grays", "graypage.pdf", GComparatorBase::kLessThan, 0.01, 0.03, true},
        {"sepia is coloured", "sepia.pdf", GComparatorBase::kGreaterThan, 0.4, 0.03, true},
        {"a tolerance of 100 % makes it gray", "sepia.pdf", GComparatorBase::kEqual, 0, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVSelectPageByGraySurface select(c.compare, c.reference, c.tolerance,
                                                GOPage::kTrimBox);
        const std::vector<int> objects = SelectedObjects(select, c.file);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0] > 0, c.selected);
    }
    // The whole count, against the share of Little CMS's chroma over Ghostscript's pixels.
    const double resolution = GOVSelectPageByGraySurface::Resolution(100, 100);
    EXPECT_NEAR(resolution, 161.0, 0.1);
    for (const char* file : {"colourpage.pdf", "graypage.pdf", "sepia.pdf"}) {
        SCOPED_TRACE(file);
        GOVSelectPageByGraySurface select(GComparatorBase::kLessThan, 1.0, 0.03, GOPage::kTrimBox);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        const GSharedObject<GOPage> page = document.GetPage(0);
        // Called for the measurement it makes; the answer is ignored and the share is read back
        // below. The allowed difference of 0.02 is two percentage points of the page.
        select.SelectPage(page.Get());
        EXPECT_NEAR(select.GetLastColouredShare(), ModelColouredShare(file, resolution, 0.03),
                    0.02);
    }
    // Sides that give no usable area yield 0 instead of an infinite or undefined resolution. The
    // product of 1e308 and 1e308 overflows a double.
    EXPECT_EQ(GOVSelectPageByGraySurface::Resolution(0, 100), 0.0);
    EXPECT_EQ(GOVSelectPageByGraySurface::Resolution(1e308, 1e308), 0.0);
}

TEST_F(GOVPageInkSelectsTest, SettingsAndStoredRecords) {
    const std::unique_ptr<GOVisitorBase> registeredBlack(CreateVisitor(4837));
    // The cast gives null both for a missing visitor and for one of another class, so the one
    // assertion below covers both.
    const auto* black5 = dynamic_cast<GOVSelectPageByNonBlackInkCoverage*>(registeredBlack.get());
    ASSERT_NE(black5, nullptr);
    EXPECT_EQ(black5->GetReferenceCoverage(), 5);
    EXPECT_EQ(black5->GetPageBoxType(), GOPage::kTrimBox);
    const std::unique_ptr<GOVisitorBase> registeredGray(CreateVisitor(4838));
    ASSERT_NE(dynamic_cast<GOVSelectPageByGraySurface*>(registeredGray.get()), nullptr);
    GString name;
    registeredGray->GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Select page by gray surface");

    GOVSelectPageByGraySurface gray;
    EXPECT_EQ(gray.GetID(), 4838);
    EXPECT_EQ(gray.GetFlags(), 0xC01F080u);
    EXPECT_EQ(gray.GetSubID(), 3);
    // The setting is in percent, 3.0, while the getter further down returns the fraction 0.03.
    const auto* tolerance = GetValueAs<double>(gray.GetSetting(GBuffer("GrayTolerance")).Get());
    ASSERT_NE(tolerance, nullptr);
    EXPECT_DOUBLE_EQ(*tolerance, 3.0);
    gray.SetSetting(GBuffer("ReferenceSurface"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(25.0)));
    // The tolerance is held as a double, and this value is an int32_t. It is not taken over: after
    // loading, the tolerance is still 0.03, not 0.07.
    gray.SetSetting(GBuffer("GrayTolerance"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    gray.SetSetting(GBuffer("CompareOperator"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
                        GComparatorBase::kGreaterThan)));
    gray.SetSetting(GBuffer("PageBoxType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    // SetSetting fills the named settings and LoadSettings carries them into the fields the
    // getters read, turning percent into fractions: 25.0 becomes 0.25.
    gray.LoadSettings();
    EXPECT_DOUBLE_EQ(gray.GetReferenceSurface(), 0.25);
    EXPECT_DOUBLE_EQ(gray.GetGrayTolerance(), 0.03);
    EXPECT_EQ(gray.GetCompareOperator(), GComparatorBase::kGreaterThan);
    EXPECT_EQ(gray.GetPageBoxType(), GOPage::kTrimBox);

    GOVSelectPageByNonBlackInkCoverage black(7, 12.5, GOPage::kBleedBox);
    EXPECT_EQ(black.GetID(), 4837);
    EXPECT_EQ(black.GetSubID(), 3);
    // Records hold the fields, not the settings: the gray surface is stored as 0.25, not 25, and
    // the window side as the given 12.5, not as whole pixels.
    const struct {
        const char* name;
        const GOVisitorBase* visitor;
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"non-black", &black, {{"/1", "7"}, {"/2", "12.5"}, {"/3", "5"}}},
        {"gray", &gray, {{"/1", "0.25"}, {"/2", "6"}, {"/3", "0.03"}, {"/4", "4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument document;
        c.visitor->WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        document.SaveAndReopen(path);
        // The saved file is read back through qpdf, apart from the code that wrote it. Whole maps
        // are compared, so an extra tag fails as surely as a missing or changed one.
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.entries);
    }
    // Absent tags: the non-black select measures the MediaBox, the gray one reads zeros.
    recordfile::RecordDocument empty;
    // Reading replaces every value checked here, even when its tag is absent: the gray tolerance
    // goes from its default 0.03 to 0 and does not keep the default. ReadSettings still reports
    // success.
    GOVSelectPageByNonBlackInkCoverage readBlack;
    ASSERT_TRUE(readBlack.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(readBlack.GetPageBoxType(), 0);
    EXPECT_EQ(readBlack.GetReferenceCoverage(), 0);
    GOVSelectPageByGraySurface readGray;
    ASSERT_TRUE(readGray.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(readGray.GetCompareOperator(), 0);
    EXPECT_DOUBLE_EQ(readGray.GetGrayTolerance(), 0.0);
    // The window is rounded down, 10.9 giving 9 and not 10, and is at least one pixel, even for a
    // side of 0.
    EXPECT_EQ(GOVSelectPageByNonBlackInkCoverage::WindowPixels(10.9), 9);
    EXPECT_EQ(GOVSelectPageByNonBlackInkCoverage::WindowPixels(1.5), 1);
    EXPECT_EQ(GOVSelectPageByNonBlackInkCoverage::WindowPixels(0), 1);
}

} // namespace govpageinkselectstest
