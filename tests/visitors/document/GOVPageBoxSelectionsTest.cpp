// The page-box selections run as actions of a list over pages pikepdf wrote: which pages (and
// objects on them) each selects, against a model of each rule applied to the boxes qpdf reports;
// their records and settings.
#include "visitors/document/GOVSelectByPageBoxLayout.h"
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectPageRotation.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxselectionstest {

using runlistfixture::Entries;

// Gives each test a folder of fixture PDFs and two ways to get a choice per page: ModelledAll asks
// the Python model, Selected runs the real selection. Both answer with one bool per page in page
// order, so a test can compare the two vectors directly.
class PageBoxSelectionsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before the base class is set up, and gtest then skips
        // the test body. The call is also where mFolder is handed over to be filled, so Fixture is
        // of use only after it.
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
    }
    void TearDown() override {
        // The unit rules are static state of GOVComparator and outlive a single test. Without this
        // reset, the tolerance of 50 set by one test below would also apply to tests that run
        // later in the same process.
        GOVComparator::ResetUnitRules();
        RunListTest::TearDown();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // Each rule's choice per page, from the model over qpdf's boxes: one list per rule.
    std::vector<std::vector<bool>> ModelledAll(const std::string& file,
                                               const std::vector<std::string>& rules) {
        // One process answers for all the rules of a file, with a line of output per rule in the
        // order given. The path is quoted but the rules are not, so a rule text must hold no
        // blanks or shell characters.
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR
                              "/tests/visitors/document/page_box_rules_model.py '" +
                              Fixture(file) + "'";
        for (const std::string& rule : rules)
            command += " " + rule;
        std::string output;
        // The script's error output is merged in, so that a failing run shows its own message in
        // the test's report.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
        std::vector<std::vector<bool>> choices;
        std::istringstream lines(output);
        std::string line;
        // A line "1 0 1" becomes {true, false, true}. A line that does not start with a number
        // still adds a list, an empty one, so list i keeps belonging to line i.
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            choices.emplace_back();
            int bit = 0;
            while (words >> bit)
                choices.back().push_back(bit != 0);
        }
        // An ASSERT cannot be used in a function that returns a value, so the test goes on after a
        // wrong count. The resize then pads with empty lists, which keeps indexing by rule within
        // bounds.
        EXPECT_EQ(choices.size(), rules.size());
        choices.resize(rules.size());
        return choices;
    }

    std::vector<bool> Modelled(const std::string& file, const std::string& rule) {
        // Index 0 exists even when the script printed nothing, because ModelledAll resizes its
        // answer to the number of rules.
        return ModelledAll(file, {rule})[0];
    }

    // Runs the selection as a list's only action and answers, per page, whether the page is
    // selected; every line on a page must be selected as the page is, or never when
    // objectsFollow is false.
    std::vector<bool> Selected(const std::string& file, const GOVisitorBase& select,
                               bool objectsFollow = true) {
        // The file is opened anew on every call, so no selection left by an earlier case can show
        // up in this one.
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const std::vector<selectionchain::Seen> seen = selectionchain::Collect(document, pages);
        std::vector<bool> selected;
        // Entries of kind 3 are the pages and supply the answer; those of kind 18 are the lines,
        // which are only checked against their page.
        for (const selectionchain::Seen& s : selectionchain::OfKind(seen, 3))
            selected.push_back(s.selected);
        int lines = 0;
        for (const selectionchain::Seen& s : selectionchain::OfKind(seen, 18)) {
            ++lines;
            // s.page counts from 1 and the vector from 0. With objectsFollow false the expected
            // value is false even for a line on a selected page.
            EXPECT_EQ(s.selected, objectsFollow && selected[size_t(s.page - 1)]) << s.page;
        }
        // The fixtures hold as many lines as pages. Without this count, a run that collected no
        // lines would pass, since the loop above would have nothing to check.
        EXPECT_EQ(lines, document.GetPageCount());
        return selected;
    }

    std::string mFolder;
};

// Each case states its numbers twice, as rule text for the model and as constructor arguments for
// the selection, and the two must be changed together. There are 35 cases per file, 175 over the
// five files.
TEST_F(PageBoxSelectionsTest, EachRuleSelectsThePagesTheModelChooses) {
    struct Case {
        std::string file;
        std::string rule;
        std::shared_ptr<GOVisitorBase> select;
        bool objectsFollow;
    };
    const GSizeBase<double> none(0, 0);
    std::vector<Case> cases;
    const char* files[] = {"boxes.pdf", "square_first.pdf", "tie.pdf", "all_landscape.pdf",
                           "a4_among_a3.pdf"};
    for (const char* file : files) {
        // Six actions on three boxes give 18 cases per file. The text "orientation:2:4" stands for
        // action 2 measured on box kind 4.
        for (int32_t action = 0; action <= 5; ++action)
            for (int32_t box : {1, 2, 4})
                cases.push_back(
                    {file, "orientation:" + std::to_string(action) + ":" + std::to_string(box),
                     std::make_shared<GOVSelectByPageOrientation>(action, box), true});
        // The rule text follows the constructor's order: column width and its spacing, row height
        // and its spacing, the width check, the height check, and the box, with flags written as 1
        // or 0. Here only the width is checked, on box kind 4.
        cases.push_back({file, "format:100:10:100:0:1:0:4",
                         std::make_shared<GOVSelectByPageFormat>(100, 10, 100, 0, true, false, 4),
                         true});
        cases.push_back({file, "format:100:0:50:5:0:1:1",
                         std::make_shared<GOVSelectByPageFormat>(100, 0, 50, 5, false, true, 1),
                         true});
        cases.push_back(
            {file, "format:595.28:0:841.89:0:1:1:1",
             std::make_shared<GOVSelectByPageFormat>(595.28, 0, 841.89, 0, true, true, 1), true});
        // A degenerate grid: 0 + 0 across and 1 + -1 down both come to 0, so neither direction has
        // a step to take a remainder by. The selection must still agree with the model.
        cases.push_back({file, "format:0:0:1:-1:1:1:1",
                         std::make_shared<GOVSelectByPageFormat>(0, 0, 1, -1, true, true, 1),
                         true});
        cases.push_back({file, "diff:1:4:12:12",
                         std::make_shared<GOVSelectDiffPageBoxes>(1, 4, GSizeBase<double>(12, 12)),
                         true});
        cases.push_back(
            {file, "diff:1:2:0:0", std::make_shared<GOVSelectDiffPageBoxes>(1, 2, none), true});
        // The first box has the higher kind number here, unlike in the two cases above, so the
        // order of the pair is exercised as well.
        cases.push_back({file, "diff:5:4:10:10",
                         std::make_shared<GOVSelectDiffPageBoxes>(5, 4, GSizeBase<double>(10, 10)),
                         true});
        // The only case with objectsFollow false: this selection picks pages but leaves the lines
        // on them unselected.
        cases.push_back({file, "origin", std::make_shared<GOVSelectMediaBoxOrigin>(), false});
        // 270 and -90 are the same turn, as are 450 and 90, and 45 is no multiple of 90, which a
        // PDF page rotation has to be. The model settles what each of these selects.
        for (int32_t angle : {0, 90, -90, 270, 450, 180, 45})
            cases.push_back({file, "rotation:" + std::to_string(angle),
                             std::make_shared<GOVSelectPageRotation>(angle), true});
        // The rule text carries the purpose alone; the offsets, crop choice and PDF/X version stay
        // at 0, 0, 7778 and 0 in both layout cases.
        cases.push_back({file, "layout:777",
                         std::make_shared<GOVSelectByPageBoxLayout>(777, 0, 0, 7778, 0), true});
        cases.push_back({file, "layout:776",
                         std::make_shared<GOVSelectByPageBoxLayout>(776, 0, 0, 7778, 0), true});
    }
    for (const char* file : files) {
        // The cases are regrouped by file so that the model script starts once per file and not
        // once per case. The pointers stay valid because the cases vector no longer grows.
        std::vector<const Case*> ofFile;
        std::vector<std::string> rules;
        for (const Case& c : cases)
            if (c.file == file) {
                // Both vectors are filled in step, which is what lets expected[i] below be the
                // answer for ofFile[i].
                ofFile.push_back(&c);
                rules.push_back(c.rule);
            }
        const std::vector<std::vector<bool>> expected = ModelledAll(file, rules);
        for (size_t i = 0; i < ofFile.size(); ++i) {
            SCOPED_TRACE(std::string(file) + " " + ofFile[i]->rule);
            // An empty list means that the model gave no choices for this rule; stopping here
            // reports that, not a misleading mismatch of selections.
            ASSERT_FALSE(expected[i].empty());
            EXPECT_EQ(Selected(file, *ofFile[i]->select, ofFile[i]->objectsFollow), expected[i]);
        }
    }
}

// An infinite box leaves the format test no remainder to compare, so it never selects; the
// orientation of such a box is square. The boxes are set on the model, as no file can hold them.
TEST_F(PageBoxSelectionsTest, InfiniteBoxesAreNeverSelectedByFormatOrOrientation) {
    // The selections are called directly on one page built in memory, without a list run, so the
    // test itself provides the DocumentScope around them.
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 300, 400));
    const GSharedObject<GOPage> page = document.GetPage(0);
    const double inf = std::numeric_limits<double>::infinity();
    page->SetBox(GOPage::kTrimBox, GRectBase<double>(-inf, 0, 100, inf), false);
    const selectionchain::DocumentScope scope(document);
    // First a finite box, to show that this format does select. With no spacing the step is 7: 300
    // is 1 short of 43 x 7 = 301 and 400 is 1 over 57 x 7 = 399, both beyond the format's own
    // tolerance of 0.25.
    GOVSelectByPageFormat format(7, 0, 7, 0, true, true, GOPage::kMediaBox);
    // The media box is 300 x 400: neither a multiple of 7.
    EXPECT_TRUE(format.SelectPage(page.Get()));
    // The trim box clipped to the media box is the media box; unclipped, an art box falling back
    // to the infinite trim box stays infinite.
    GOPageBoxFallbacks fallbacks;
    // The page has no art box set, so this fallback makes the art box take the infinite trim box
    // set above.
    fallbacks.mArt = GOPage::kTrimBox;
    page->SetBoxFallbacks(fallbacks);
    page->GetPageDict().Remove("MediaBox");
    // The media box has to become infinite as well, or clipping to it would make the art box
    // finite again and the checks below would test an ordinary 300 x 400 page.
    page->SetBox(GOPage::kMediaBox, GRectBase<double>(-inf, -inf, inf, inf), false);
    GOVSelectByPageFormat infinite(7, 0, 7, 0, true, true, GOPage::kArtBox);
    EXPECT_FALSE(infinite.SelectPage(page.Get()));
    GOVSelectByPageOrientation orientation(GOVSelectByPageOrientation::kPortraitAction,
                                           GOPage::kArtBox);
    // A square box is not portrait, so the portrait action refuses the page, and SelectObject has
    // to give the same answer as SelectPage.
    EXPECT_FALSE(orientation.SelectPage(page.Get()));
    EXPECT_FALSE(orientation.SelectObject(page.Get()));
}

// A coordinates rule replaces the format's own tolerance of 0.25: with a tolerance of 50 points
// no remainder of the fixture's pages (all at least 300 points wide) counts any more.
TEST_F(PageBoxSelectionsTest, TheCoordinatesRuleReplacesTheFormatTolerance) {
    // Only the width is checked, against multiples of 100, so the row height of 1 plays no part.
    GOVSelectByPageFormat format(100, 0, 1, 0, true, false, GOPage::kMediaBox);
    // The comparison under the built-in tolerance has to come before the rule is set, as the rule
    // applies to all later runs of this test.
    EXPECT_EQ(Selected("boxes.pdf", format), Modelled("boxes.pdf", "format:100:0:1:0:1:0:1"));
    // No width lies more than 50 points from the nearest multiple of 100; even 350, midway between
    // 300 and 400, is exactly 50 away and does not exceed the tolerance.
    GOVComparator::SetUnitRule(GOVComparator::kCoordinatesUnit, GOVComparator::kTolerance, 50);
    const std::vector<bool> loose = Selected("boxes.pdf", format);
    // The loop below would pass on an empty vector, so the page count is pinned first.
    ASSERT_EQ(loose.size(), 8u);
    for (size_t i = 0; i < loose.size(); ++i)
        EXPECT_FALSE(loose[i]) << i;
}

// Each block writes one selection to a fresh record, checks the raw tags, then reads them into an
// object built with other values, so that a match has to come from the record.
TEST_F(PageBoxSelectionsTest, RecordsHoldTheirTagsAndVersions) {
    GADoc doc(GAMakeInMemoryDocument());
    // Box layout: the version follows the PDF/X version; tag 5 is read only from version 2 on.
    const struct {
        // The rows sit on both sides of each step: below 1 gives version 1, 1 to 3 gives 2, 4 to 7
        // gives 3, and 8 upwards gives 4.
        int32_t pdfx;
        int32_t version;
    } layouts[] = {{0, 1}, {-3, 1}, {1, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {12, 4}};
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.pdfx);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectByPageBoxLayout written(778, 2.5, 3.5, 7777, c.pdfx);
        written.WriteSettings(record);
        int32_t version = 0;
        EXPECT_TRUE(record.ReadLong(GOTaggedRecord::kTagVersions, version));
        EXPECT_EQ(version, c.version);
        // 99 occurs in no row, so a read that left the variable untouched would be noticed.
        int32_t stored = 99;
        EXPECT_TRUE(record.ReadLong(5, stored));
        EXPECT_EQ(stored, c.pdfx);
        GOVSelectByPageBoxLayout read(777, 0, 0, 7778, 0);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), 778);
        EXPECT_EQ(read.GetMinMediaOffset(), 2.5);
        EXPECT_EQ(read.GetMinBleedOffset(), 3.5);
        EXPECT_EQ(read.GetCropChoice(), 7777);
        // Tag 5 is written for every version but ignored for version 1: with -3 the record holds
        // -3, yet the object read back has 0.
        EXPECT_EQ(read.GetPDFXVersion(), c.version >= 2 ? c.pdfx : 0);
    }
    // Orientation: a list of one version; the reference box only from version 2.
    const struct {
        // The version is the lowest that can hold the settings: actions 3 and 4 need version 3,
        // otherwise a box other than 1 needs version 2, and the rest stay at 1.
        int32_t action;
        int32_t box;
        int32_t version;
    } orientations[] = {{0, 1, 1}, {2, 1, 1}, {1, 4, 2}, {2, 2, 2}, {3, 1, 3}, {4, 5, 3}};
    for (const auto& c : orientations) {
        // Action and box make one number for the trace, so action 1 on box 4 shows as 14.
        SCOPED_TRACE(c.action * 10 + c.box);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectByPageOrientation(c.action, c.box).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(2), c.version >= 2);
        GOVSelectByPageOrientation read(9, 9);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAction(), c.action);
        // In the version 1 rows the record has no tag 2, and the box still has to come back as 1
        // and not as the reader's initial 9.
        EXPECT_EQ(read.GetReferenceBox(), c.box);
    }
    {
        // An unknown version reads nothing: action 0 on the media box.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectByPageOrientation(3, 4).WriteSettings(record);
        // This must follow WriteSettings, which stores its own version list. The result below, 0
        // and 1, matches neither the stored 3 and 4 nor the reader's earlier 2 and 4.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
        GOVSelectByPageOrientation read(2, 4);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAction(), 0);
        EXPECT_EQ(read.GetReferenceBox(), 1);
    }
    {
        // Format: tags 1 to 7, no version.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectByPageFormat(10, 2, 20, 3, false, true, 4).WriteSettings(record);
        EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
        double number = 0;
        const std::pair<int32_t, double> numbers[] = {{1, 10}, {2, 2}, {3, 20}, {4, 3}};
        for (const auto& n : numbers) {
            EXPECT_TRUE(record.ReadDouble(n.first, number));
            EXPECT_EQ(number, n.second);
        }
        bool flag = false;
        // Tags 5 and 6 run opposite to the constructor's order: tag 5 holds the height check, true
        // here, and tag 6 the width check, false. Swapping them would silently exchange the two
        // checks in stored records.
        EXPECT_TRUE(record.ReadBool(5, flag));
        EXPECT_TRUE(flag);
        EXPECT_TRUE(record.ReadBool(6, flag));
        EXPECT_FALSE(flag);
        int32_t box = 0;
        EXPECT_TRUE(record.ReadLong(7, box));
        EXPECT_EQ(box, 4);
        GOVSelectByPageFormat read(1, 0, 1, 0, true, true, 1);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetColumnWidth(), 10);
        EXPECT_EQ(read.GetRowSpacing(), 3);
        EXPECT_FALSE(read.GetCheckWidth());
        EXPECT_TRUE(read.GetCheckHeight());
        EXPECT_EQ(read.GetPageBox(), 4);
    }
    {
        // Differing boxes: the difference as a pair, the two kinds; no version.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // The kinds 5 and 4 and the sides 6 and 7 all differ, so an exchange of the two boxes or
        // of width and height would show.
        GOVSelectDiffPageBoxes(5, 4, GSizeBase<double>(6, 7)).WriteSettings(record);
        EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
        double w = 0, h = 0;
        EXPECT_TRUE(record.ReadDoublePair(1, w, h));
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 7);
        GOVSelectDiffPageBoxes read(1, 1, GSizeBase<double>());
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFirstBox(), 5);
        EXPECT_EQ(read.GetSecondBox(), 4);
        EXPECT_EQ(read.GetDifference(), GSizeBase<double>(6, 7));
    }
    {
        // Rotation: tag 1; the origin selection stores nothing.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectPageRotation(-90).WriteSettings(record);
        // Both selections write to the same record on purpose: the angle read from tag 1
        // afterwards shows that the origin selection did not overwrite it. The angle keeps its
        // sign and is not turned into 270.
        GOVSelectMediaBoxOrigin().WriteSettings(record);
        EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
        int32_t angle = 0;
        EXPECT_TRUE(record.ReadLong(1, angle));
        EXPECT_EQ(angle, -90);
        GOVSelectPageRotation read(0);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetRotation(), -90);
    }
}

// SetSetting supplies a value by name and LoadSettings takes it over into the object. A value of
// the wrong type is either ignored or resets the setting to 0, depending on the setting, and this
// test pins which.
TEST_F(PageBoxSelectionsTest, SettingsLoadOnlyFromValuesOfTheirType) {
    const auto longValue = [](int32_t v) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(v));
    };
    const auto doubleValue = [](double v) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<double>(v));
    };
    // A page-box value has a type of its own, distinct from a plain int32_t even when it holds the
    // same number.
    const auto boxValue = [](int32_t v) {
        return GSharedObject<GValueImp>(
            new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(v)));
    };
    // The layout's long settings become 0 under another type; its doubles stay.
    GOVSelectByPageBoxLayout layout(778, 1, 2, 7777, 3);
    // Starting from 778, 1, 2, 7777 and 3, the double 779 turns the purpose into 0, while the long
    // 5 leaves the media offset at 1. The version and the bleed offset get values of the right
    // type and become 9 and 4.
    layout.SetSetting(GBuffer("Purpose"), doubleValue(779));
    layout.SetSetting(GBuffer("WhatWithCropBox"), doubleValue(7778));
    layout.SetSetting(GBuffer("PDFXVersion"), longValue(9));
    layout.SetSetting(GBuffer("MinMediaOffset"), longValue(5));
    layout.SetSetting(GBuffer("MinBleedOffset"), doubleValue(4));
    layout.LoadSettings();
    EXPECT_EQ(layout.GetPurpose(), 0);
    EXPECT_EQ(layout.GetCropChoice(), 0);
    EXPECT_EQ(layout.GetPDFXVersion(), 9);
    EXPECT_EQ(layout.GetMinMediaOffset(), 1);
    EXPECT_EQ(layout.GetMinBleedOffset(), 4);
    // The orientation's action likewise; its box only from a page-box value.
    GOVSelectByPageOrientation orientation(3, 4);
    orientation.SetSetting(GBuffer("Action"), doubleValue(1));
    // A plain long 2 leaves the box at 4; the same 2 as a page-box value, set further down, is
    // accepted.
    orientation.SetSetting(GBuffer("ReferenceBox"), longValue(2));
    orientation.LoadSettings();
    EXPECT_EQ(orientation.GetAction(), 0);
    EXPECT_EQ(orientation.GetReferenceBox(), 4);
    orientation.SetSetting(GBuffer("ReferenceBox"), boxValue(2));
    orientation.LoadSettings();
    EXPECT_EQ(orientation.GetReferenceBox(), 2);
    // The format's settings stay under another type.
    GOVSelectByPageFormat format(10, 2, 20, 3, true, true, 4);
    format.SetSetting(GBuffer("ColumnWidth"), longValue(5));
    // The long 1 does not replace box 4, and the long 5 does not replace width 10; only the row
    // height, given as a double, changes from 20 to 30.
    format.SetSetting(GBuffer("PageBox"), longValue(1));
    format.SetSetting(GBuffer("RowHeight"), doubleValue(30));
    format.LoadSettings();
    EXPECT_EQ(format.GetColumnWidth(), 10);
    EXPECT_EQ(format.GetPageBox(), 4);
    EXPECT_EQ(format.GetRowHeight(), 30);
    // The difference only as a size.
    GOVSelectDiffPageBoxes diff(1, 2, GSizeBase<double>(1, 2));
    diff.SetSetting(GBuffer("Difference"), doubleValue(5));
    // Unlike the reference box and the format's page box, this box setting does accept a plain
    // long.
    diff.SetSetting(GBuffer("PageBoxType2"), longValue(4));
    diff.LoadSettings();
    EXPECT_EQ(diff.GetDifference(), GSizeBase<double>(1, 2));
    EXPECT_EQ(diff.GetSecondBox(), 4);
    diff.SetSetting(GBuffer("Difference"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GSizeBase<double>>({3, 4})));
    diff.LoadSettings();
    EXPECT_EQ(diff.GetDifference(), GSizeBase<double>(3, 4));
}

// The names are read through the base class, as a list would read them. The first three selections
// report "Unknown action" for both texts, and only the rotation puts a setting, its angle, into
// the description.
TEST_F(PageBoxSelectionsTest, NamesAndDescriptions) {
    const struct {
        std::shared_ptr<GOVisitorBase> visitor;
        const char* name;
        const char* description;
    } cases[] = {
        {std::make_shared<GOVSelectByPageBoxLayout>(777, 0, 0, 7778, 0), "Unknown action",
         "Unknown action"},
        {std::make_shared<GOVSelectByPageFormat>(1, 0, 1, 0, true, true, 1), "Unknown action",
         "Unknown action"},
        {std::make_shared<GOVSelectDiffPageBoxes>(1, 1, GSizeBase<double>()), "Unknown action",
         "Unknown action"},
        {std::make_shared<GOVSelectByPageOrientation>(2, 4), "Select by page orientation",
         "Select by page orientation"},
        {std::make_shared<GOVSelectMediaBoxOrigin>(), "Select by media box origin",
         "Select by media box origin"},
        {std::make_shared<GOVSelectPageRotation>(-90), "Select by page rotation angle",
         "Select pages with a rotation angle of -90 degrees"},
    };
    for (const auto& c : cases) {
        GString name, description;
        c.visitor->GetName(name);
        c.visitor->GetDescription(description);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.description);
    }
}

} // namespace govpageboxselectionstest
