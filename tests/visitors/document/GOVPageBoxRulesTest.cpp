// The page-box defaults and the rounding rules run as actions of a list: which box a page takes
// for a box it does not hold (the boxes as pdfinfo reads them), and how the comparisons of a unit
// decide after the rules changed.
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVChangeRoundingRules.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace govpageboxrulestest {

using runlistfixture::Entries;

class PageBoxRulesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
    }
    void TearDown() override {
        GOVComparator::ResetUnitRules();
        RunListTest::TearDown();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    std::string mFolder;
};

GOPageBoxFallbacks PageBoxRulesRecord(int32_t crop, int32_t art, int32_t trim, int32_t bleed) {
    GOPageBoxFallbacks record;
    record.SetDefault(GOPage::kCropBox, crop);
    record.SetDefault(GOPage::kArtBox, art);
    record.SetDefault(GOPage::kTrimBox, trim);
    record.SetDefault(GOPage::kBleedBox, bleed);
    return record;
}

void ExpectSameBox(const GRectBase<double>& got, const GRectBase<double>& expected) {
    EXPECT_NEAR(got.mX0, expected.mX0, 0.005);
    EXPECT_NEAR(got.mY0, expected.mY0, 0.005);
    EXPECT_NEAR(got.mX1, expected.mX1, 0.005);
    EXPECT_NEAR(got.mY1, expected.mY1, 0.005);
}

// Pages 1 (a crop box only), 2 (a media box only) and 5 (trim and bleed boxes, no crop or art
// box) of boxes.pdf. Each
// expected box is the pdfinfo box that the record's chain ends at: pdfinfo itself fills a missing
// box with the crop box, which is what the initial record does.
TEST_F(PageBoxRulesTest, MissingBoxesTakeTheBoxTheRecordNames) {
    const std::vector<geometryfixtures::PdfinfoPage> info =
        geometryfixtures::PdfinfoPages(Fixture("boxes.pdf"));
    ASSERT_GE(info.size(), 5u);
    const int32_t kinds[] = {GOPage::kCropBox, GOPage::kArtBox, GOPage::kTrimBox,
                             GOPage::kBleedBox};
    struct Case {
        const char* what;
        GOPageBoxFallbacks record;
        // Per page, the pdfinfo box each of crop, art, trim and bleed box comes out as.
        std::vector<const char*> page1;
        std::vector<const char*> page5;
    };
    const Case cases[] = {
        {"initial record",
         GOPageBoxFallbacks(),
         {"CropBox", "CropBox", "CropBox", "CropBox"},
         {"MediaBox", "MediaBox", "TrimBox", "BleedBox"}},
        {"trim box from the media box, art box from the bleed box",
         PageBoxRulesRecord(1, 5, 1, 2),
         {"CropBox", "CropBox", "MediaBox", "CropBox"},
         {"MediaBox", "BleedBox", "TrimBox", "BleedBox"}},
        {"art box from the trim box",
         PageBoxRulesRecord(1, 4, 2, 2),
         {"CropBox", "CropBox", "CropBox", "CropBox"},
         {"MediaBox", "TrimBox", "TrimBox", "BleedBox"}},
        // Cycles end at the media box.
        {"crop and trim box from each other",
         PageBoxRulesRecord(4, 2, 2, 2),
         {"CropBox", "CropBox", "CropBox", "CropBox"},
         {"TrimBox", "TrimBox", "TrimBox", "BleedBox"}},
        {"art and bleed box from each other",
         PageBoxRulesRecord(1, 5, 2, 3),
         {"CropBox", "MediaBox", "CropBox", "MediaBox"},
         {"MediaBox", "BleedBox", "TrimBox", "BleedBox"}},
        {"four boxes in a ring",
         PageBoxRulesRecord(3, 5, 2, 4),
         {"CropBox", "CropBox", "CropBox", "CropBox"},
         {"BleedBox", "BleedBox", "TrimBox", "BleedBox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
        GOVChangePageBoxDefaults defaults;
        defaults.SetDefaults(c.record);
        Entries entries;
        runlistfixture::Expand({&defaults}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        // The document's record as the run holds it once the entry has left the document.
        int32_t trim = -1;
        Run(entries, document, pages, [&](GOVisitorBase& entry) {
            if (dynamic_cast<GOVChangePageBoxDefaults*>(&entry))
                trim = document.GetPageBoxFallbacks().GetDefault(GOPage::kTrimBox);
        });
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(kinds[i]);
            ExpectSameBox(pages[0]->GetBox(kinds[i], false, 0),
                          info[0].boxes.at(c.page1[size_t(i)]));
            ExpectSameBox(pages[4]->GetBox(kinds[i], false, 0),
                          info[4].boxes.at(c.page5[size_t(i)]));
            // Page 2 holds a media box only: every chain, also one going round, ends there.
            ExpectSameBox(pages[1]->GetBox(kinds[i], false, 0), info[1].boxes.at("MediaBox"));
        }
        // The document took the record too: a page that drops its own copy follows it while the
        // run lasts; its end gives the document the initial record back.
        EXPECT_EQ(trim, c.record.GetDefault(GOPage::kTrimBox));
        EXPECT_EQ(document.GetPageBoxFallbacks().GetDefault(GOPage::kTrimBox),
                  GOPageBoxFallbacks().GetDefault(GOPage::kTrimBox));
    }
}

TEST_F(PageBoxRulesTest, APageKeepsItsOwnCopyWhenTheDocumentsRecordChanges) {
    const std::vector<geometryfixtures::PdfinfoPage> info =
        geometryfixtures::PdfinfoPages(Fixture("boxes.pdf"));
    ASSERT_GE(info.size(), 1u);
    GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
    GOVChangePageBoxDefaults defaults;
    defaults.SetDefaults(PageBoxRulesRecord(1, 2, 1, 2));
    Entries entries;
    runlistfixture::Expand({&defaults}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    document.SetPageBoxFallbacks(GOPageBoxFallbacks());
    ExpectSameBox(pages[0]->GetBox(GOPage::kTrimBox, false, 0), info[0].boxes.at("MediaBox"));
    pages[0]->ClearBoxFallbacks();
    ExpectSameBox(pages[0]->GetBox(GOPage::kTrimBox, false, 0), info[0].boxes.at("CropBox"));

    // The run's start gives the current document its initial record back.
    document.SetPageBoxFallbacks(PageBoxRulesRecord(1, 2, 1, 2));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    defaults.PrepareRun();
    GOContextStack::Pop(token);
    EXPECT_EQ(document.GetPageBoxFallbacks().GetDefault(GOPage::kTrimBox), GOPage::kCropBox);
}

TEST_F(PageBoxRulesTest, PageBoxDefaultsRecordHoldsFourTagsWithoutVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangePageBoxDefaults written;
    written.SetDefaults(PageBoxRulesRecord(4, 5, 1, 3));
    written.WriteSettings(record);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    const int32_t expected[][2] = {{2, 4}, {3, 5}, {4, 1}, {5, 3}};
    for (const auto& tag : expected) {
        int32_t value = -1;
        EXPECT_TRUE(record.ReadLong(tag[0], value));
        EXPECT_EQ(value, tag[1]) << tag[0];
    }
    GOVChangePageBoxDefaults read;
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetDefaults().GetDefault(GOPage::kCropBox), 4);
    EXPECT_EQ(read.GetDefaults().GetDefault(GOPage::kArtBox), 5);
    EXPECT_EQ(read.GetDefaults().GetDefault(GOPage::kTrimBox), 1);
    EXPECT_EQ(read.GetDefaults().GetDefault(GOPage::kBleedBox), 3);
    EXPECT_EQ(read.GetVersion(), 1);
    EXPECT_EQ(read.GetSettings().Count(), 0);

    // An absent tag reads as 0, which stands for the media box.
    record.Remove(3);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetDefaults().GetDefault(GOPage::kArtBox), 0);
}

struct RoundingRulesStep {
    int32_t mode;
    double parameter;
};

TEST_F(PageBoxRulesTest, CoordinateComparisonsFollowTheRulesOfTheList) {
    struct Case {
        const char* what;
        std::vector<RoundingRulesStep> steps;
        double a;
        double b;
        bool equal;
    };
    const Case cases[] = {
        {"no rule: the comparator's tolerance 0.001", {}, 10.004, 10.001, false},
        {"two decimals", {{0, 2}}, 10.004, 10.001, true},
        {"two decimals, rounded apart", {{0, 2}}, 10.006, 10.004, false},
        {"no decimals, half up", {{0, 0}}, 2.5, 3, true},
        {"no decimals, below the half", {{0, 0}}, 2.49, 3, false},
        {"tolerance 0.01", {{1, 0.01}}, 10.004, 10.001, true},
        {"-2 keeps the earlier rule", {{0, 2}, {-2, 5}}, 10.004, 10.001, true},
        {"-1 removes it", {{0, 2}, {-1, 0}}, 10.004, 10.001, false},
        {"a later rule replaces it", {{0, 2}, {0, 3}}, 10.004, 10.001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVComparator::ResetUnitRules();
        std::vector<GOVChangeRoundingRules> rules(c.steps.size());
        std::vector<const GOVisitorBase*> actions;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            rules[i].SetRule(GOVComparator::kCoordinatesUnit, c.steps[i].mode,
                             c.steps[i].parameter);
            actions.push_back(&rules[i]);
        }
        GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        Run(entries, document);
        const GOVComparator coordinates(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                                        GOVComparator::kTolerance, 0.001);
        EXPECT_EQ(coordinates.Compare(c.a, c.b), c.equal);
        // The other units keep their comparators' own rules.
        const GOVComparator sizes(GComparatorBase::kEqual, GOVComparator::kTextSizeUnit,
                                  GOVComparator::kTolerance, 0.001);
        EXPECT_EQ(sizes.Compare(c.a, c.b), std::fabs(c.a - c.b) <= 0.001);
    }
}

// Rounding a number for a report by unit (a flag, then the caller's own decimals): the unit's
// decimals when its rule rounds, else with the flag clear the caller's decimals.
TEST_F(PageBoxRulesTest, ReportedNumbersRoundByTheUnitsRule) {
    struct Case {
        int32_t ruleMode;
        double ruleParameter;
        bool flag;
        double expected;
    };
    const Case cases[] = {
        {-1, 0, false, 12.35}, {-1, 0, true, 12.3456},   {0, 1, false, 12.3},
        {0, 1, true, 12.3},    {1, 0.5, false, 12.3456}, {0, 0, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruleMode);
        SCOPED_TRACE(c.flag);
        GOVComparator::ResetUnitRules();
        GOVChangeRoundingRules rules;
        rules.SetRule(GOVComparator::kLineWidthUnit, c.ruleMode, c.ruleParameter);
        GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
        Entries entries;
        runlistfixture::Expand({&rules}, entries);
        Run(entries, document);
        EXPECT_DOUBLE_EQ(
            GOVComparator::RoundValue(GOVComparator::kLineWidthUnit, 12.3456,
                                      c.flag ? GOVComparator::kNoRule : GOVComparator::kRound, 2),
            c.expected);
    }
}

TEST_F(PageBoxRulesTest, RoundingRulesRecordAndSettings) {
    GOVChangeRoundingRules written;
    // Six settings, every mode "don't change".
    EXPECT_EQ(written.GetSettings().Count(), 6);
    for (int32_t unit = 0; unit < 3; ++unit)
        EXPECT_EQ(written.GetMode(unit), -2);
    written.SetRule(0, 0, 2);
    written.SetRule(1, -1, 0);
    written.SetRule(2, 1, 0.25);
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written.WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 1);
    const struct {
        int32_t tag;
        double value;
    } tags[] = {{1, 0}, {2, 2}, {6, -1}, {7, 0}, {11, 1}, {12, 0.25}};
    for (const auto& tag : tags) {
        double value = -99;
        EXPECT_TRUE(record.ReadDouble(tag.tag, value));
        EXPECT_EQ(value, tag.value) << tag.tag;
    }
    GOVChangeRoundingRules read;
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetMode(0), 0);
    EXPECT_EQ(read.GetParameter(0), 2);
    EXPECT_EQ(read.GetMode(1), -1);
    EXPECT_EQ(read.GetMode(2), 1);
    EXPECT_EQ(read.GetParameter(2), 0.25);
    // Published and loaded back; a value of another type leaves the member alone.
    const GSharedObject<GValueImp> mode = read.GetSetting(GBuffer("Coordinates_Rule"));
    ASSERT_FALSE(mode.IsNull());
    EXPECT_EQ(*GetValueAs<int32_t>(mode.Get()), 1);
    read.SetSetting(GBuffer("Coordinates_Rule"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(0)));
    read.SetSetting(GBuffer("TextSize_Param1"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    read.SetSetting(GBuffer("LineWidth_Rule"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    read.LoadSettings();
    EXPECT_EQ(read.GetMode(2), 1);
    EXPECT_EQ(read.GetParameter(0), 3);
    EXPECT_EQ(read.GetMode(1), 0);
}

} // namespace govpageboxrulestest
