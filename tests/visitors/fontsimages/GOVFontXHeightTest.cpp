// The x-height select and check run as action lists over files pikepdf wrote; the x-heights
// they should measure are worked out by the fixture script from the descriptor's XHeight or
// from the glyph box of "x" that fontTools reads.
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontxheighttest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Each run opens its own GODocument and expands its own entries, so no selection or finding
// carries over from one call to the next. File names are passed without ".pdf", which lets the
// keys of expected.txt serve directly as file names.
class GOVFontXHeightTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontXHeightTest> {
protected:
    void SetUp() override {
        // The Python check comes first because the fixture script needs the interpreter. A fatal
        // assertion inside a helper only leaves that helper, so the wrapper below is what makes
        // SetUp itself stop when the fixtures can't be built.
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_xheight_fixtures.py"));
    }

    // The script's x-heights; negative for "none".
    static std::map<std::string, double> Expected() {
        // The value is read as text first because "none" would end a numeric extraction and drop
        // the lines after it. A file that can't be opened gives an empty map and no error here, so
        // callers have to check the size.
        std::map<std::string, double> values;
        std::ifstream in(Fixture("expected.txt"));
        std::string name;
        std::string value;
        while (in >> name >> value)
            values[name] = value == "none" ? -1 : std::stod(value);
        return values;
    }

    // The comparison count covers texts that were measured and missed the wanted relation, the
    // unknown count those without an x-height. The record pointer stays null when the run held no
    // check, so tests assert it before use.
    struct Findings {
        int comparison = 0;
        int unknown = 0;
        std::vector<double> actual;
        GrRecordConfiguration* record = nullptr;
    };

    // The prototype is const, so a clone takes the severity. The counts are then read through the
    // check found among the entries, and only after the run has filled the document. If no check
    // is found, the expectation fails and the result holds zero counts.
    Findings Check(const std::string& name, const GOVCheckFontXHeight& prototype) {
        Findings findings;
        GODocument document(pikepdffixtures::PathOf(Fixture(name + ".pdf")));
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        auto* check = EntryOf<GOVCheckFontXHeight>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return findings;
        Run(entries, document);
        findings.comparison = Instances(document, check->GetComparisonRecord());
        findings.unknown = Instances(document, check->GetUnknownRecord());
        for (const GrValueRef& value :
             Values(document, check->GetComparisonRecord(), "ActualXHeight")) {
            // The reported length is a number wrapped in a unit, so two casts are needed to reach
            // it. A value of another shape is skipped, which can leave fewer numbers than
            // findings; the tests therefore compare the size of the list separately.
            const auto* length = dynamic_cast<const GrValueWithUnit*>(value.Get());
            const auto* number =
                length ? dynamic_cast<const GrValueNumber*>(length->GetInner()) : nullptr;
            if (number)
                findings.actual.push_back(number->GetValue());
        }
        findings.record = check->GetComparisonRecord();
        return findings;
    }

    int Selected(const std::string& name, const GOVSelectFontXHeight& prototype) {
        GODocument document(pikepdffixtures::PathOf(Fixture(name + ".pdf")));
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int selected = 0;
        // Kinds 25 and 26 are the texts and clipping texts; other selected objects are not
        // counted. The pages filled by the run are handed on here because the selection is read
        // from them afterwards.
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(25) || seen.Is(26)) && seen.selected)
                ++selected;
        return selected;
    }
};

// The check reports texts that miss the wanted relation, so asking for an x-height of 0 turns it
// into a measuring tool: a text of 3.2 pt is not 0 and is reported with 3.2 as its actual value.
TEST_F(GOVFontXHeightTest, MeasuredXHeightsAgreeWithTheFontsOwnData) {
    const std::map<std::string, double> expected = Expected();
    // Without this guard an empty map would let the loop below pass with nothing compared. The
    // number has to follow the fixture script when files are added or dropped.
    ASSERT_EQ(expected.size(), 8u);
    // "Equal to 0": every text with an x-height is reported with it.
    const GOVCheckFontXHeight everything(3, 0.0);
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        const Findings findings = Check(name, everything);
        if (value < 0) {
            // A flat text matrix and a font without data have no x-height.
            EXPECT_EQ(findings.unknown, 1);
            EXPECT_EQ(findings.comparison, 0);
            continue;
        }
        EXPECT_EQ(findings.unknown, 0);
        EXPECT_EQ(findings.comparison, 1);
        // This has to be fatal, since the next line reads the first element.
        ASSERT_EQ(findings.actual.size(), 1u);
        EXPECT_NEAR(findings.actual[0], value, 0.005);
    }
}

TEST_F(GOVFontXHeightTest, SelectComparesRoundedToTwoDecimals) {
    struct Case {
        const char* file;
        int32_t comparison;
        double xHeight;
        bool selectIfUnknown;
        int selected;
    };
    // Codes seen here: 1 is less than, 2 at most, 3 equal, 5 at least and 6 more than. The row
    // that finds 4.006 equal to 4.01 holds only if the measured value is rounded before comparing.
    // The "flat" rows ask for less than 100 pt, which a height taken as 0 would meet, so the
    // unselected one shows that an unknown height is not treated as zero.
    const Case kCases[] = {
        // 4.0 is not more than 4.0; 4.006 rounds to 4.01, which is.
        {"desc-8", 6, 4.0, false, 0},
        {"desc-8012", 6, 4.0, false, 1},
        {"desc-8012", 3, 4.01, false, 1},
        {"desc-64", 1, 4.0, false, 1},
        {"desc-64", 5, 4.0, false, 0},
        // Turned text keeps its x-height.
        {"glyph-rot", 3, 13.13, false, 1},
        {"glyph", 2, 13.0, false, 0},
        // No x-height: the select-if-unknown setting answers.
        {"flat", 1, 100.0, false, 0},
        {"flat", 1, 100.0, true, 1},
        {"type3", 6, 0.0, true, 1},
        {"type3", 6, 0.0, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.comparison));
        EXPECT_EQ(
            Selected(c.file, GOVSelectFontXHeight(c.comparison, c.xHeight, c.selectIfUnknown)),
            c.selected);
    }
}

TEST_F(GOVFontXHeightTest, CheckNamesTheRelationFound) {
    // Wanted at least 4 pt; 3.2 pt is reported as "less than".
    Findings findings = Check("desc-64", GOVCheckFontXHeight(5, 4.0));
    EXPECT_EQ(findings.comparison, 1);
    ASSERT_EQ(findings.actual.size(), 1u);
    EXPECT_NEAR(findings.actual[0], 3.2, 1e-9);
    ASSERT_NE(findings.record, nullptr);
    EXPECT_EQ(findings.record->GetContext()->GetMessageID(), 4311150);
    // The constant holds code 1, the relation in which the text was found, and not 5, the relation
    // the check was made with.
    const GrValue* comparator = findings.record->GetConstants()->GetValue(GName("Comparator"));
    EXPECT_TRUE(comparator && comparator->Equals(GrValueComparator(1)));
    const auto* reference = dynamic_cast<const GrValueWithUnit*>(
        findings.record->GetConstants()->GetValue(GName("ReferenceXHeight")));
    ASSERT_NE(reference, nullptr);
    const auto* number = dynamic_cast<const GrValueNumber*>(reference->GetInner());
    ASSERT_NE(number, nullptr);
    // Exact equality is fine here because 4.0 has an exact binary form and is the limit given to
    // the check, not a measured value.
    EXPECT_EQ(number->GetValue(), 4.0);
    // 4 pt passes.
    findings = Check("desc-8", GOVCheckFontXHeight(5, 4.0));
    // Both counts matter: zero comparison findings alone would also fit a text that could not be
    // measured.
    EXPECT_EQ(findings.comparison, 0);
    EXPECT_EQ(findings.unknown, 0);
}

TEST(GOVFontXHeightRecordTest, TagsTextsAndSettings) {
    GOVSelectFontXHeight select(6, 2.5, true);
    EXPECT_EQ(select.GetID(), 4801);
    GString description;
    select.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Select text if x-height is more than 2.500 pt");
    GOVCheckFontXHeight check(2, 4.0);
    EXPECT_EQ(check.GetID(), 4802);
    // The same string is reused, so this also requires GetDescription to replace the earlier text
    // and not append to it.
    check.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Check if text x-height is less than or equal to 4.000 pt");

    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    int32_t comparison = 0;
    double xHeight = 0;
    bool unknown = false;
    // The tags are read directly before any visitor reads them: 1 is the operator, 2 the x-height,
    // 3 the select-if-unknown flag. A tag mix-up shared by writer and reader would otherwise
    // cancel out.
    EXPECT_TRUE(record.ReadLong(1, comparison));
    EXPECT_TRUE(record.ReadDouble(2, xHeight));
    EXPECT_TRUE(record.ReadBool(3, unknown));
    EXPECT_EQ(comparison, 6);
    EXPECT_EQ(xHeight, 2.5);
    EXPECT_TRUE(unknown);
    // The starting values all differ from the stored 6, 2.5 and true, so a setting that was not
    // read would show.
    GOVSelectFontXHeight readSelect(1, 4.0, false);
    EXPECT_TRUE(readSelect.ReadSettings(record));
    EXPECT_EQ(readSelect.GetOperator(), 6);
    EXPECT_EQ(readSelect.GetXHeight(), 2.5);
    EXPECT_TRUE(readSelect.GetSelectIfUnknown());
    // An empty action-list record reads as 0, 0 and false.
    recordfile::RecordDocument empty;
    // Starting from 5 and 4.0 shows that absent tags overwrite the settings with zeros instead of
    // leaving them as they were, and that reading still succeeds.
    GOVCheckFontXHeight readCheck(5, 4.0);
    EXPECT_TRUE(readCheck.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(readCheck.GetOperator(), 0);
    EXPECT_EQ(readCheck.GetXHeight(), 0.0);
    // Loading: an operator of another kind becomes 0, an x-height of another kind stays.
    readCheck.SetSetting(GBuffer("Operator"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(3.0)));
    readCheck.SetSetting(GBuffer("XHeight"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    // Neither value is converted: the double 3.0 does not become operator 3, and the integer 7
    // does not become an x-height of 7.
    readCheck.LoadSettings();
    EXPECT_EQ(readCheck.GetOperator(), 0);
    EXPECT_EQ(readCheck.GetXHeight(), 0.0);
    readCheck.SetSetting(GBuffer("Operator"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    readCheck.SetSetting(GBuffer("XHeight"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.5)));
    // With the expected kinds, an int32_t operator and a double x-height, both values are taken
    // over.
    readCheck.LoadSettings();
    EXPECT_EQ(readCheck.GetOperator(), 4);
    EXPECT_EQ(readCheck.GetXHeight(), 1.5);
}

} // namespace govfontxheighttest
