// The flatness selection, check and fix over a file pikepdf wrote: the operator table with its
// tolerance, the check's candidates and report, the fix's result read back by pikepdf, checked
// by qpdf and rendered by pdftoppm against the input, and the stored records.
#include "visitors/output/GOVChangeFlatness.h"
#include "visitors/output/GOVCheckFlatness.h"
#include "visitors/output/GOVSelectFlatness.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govflatnesstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Picks = std::vector<bool>;
using outputtestsupport::Slurp;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

class FlatnessTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_press_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // In content order: squares of flatness 1.0005, 0.9995, 1.002, 0.998, 50.5, 50.0005, text
    // of flatness 3, a square of the default flatness 1.
    static Picks PicksOf(GOVSelect& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture("flatness.pdf")));
        const GSharedObject<GOPage> page = document.GetPage(0);
        GOContent* content = page->GetContent();
        Picks picks;
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        for (int32_t i = 0; content && i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            object->PushSelection(false);
            object->Process(select);
            picks.push_back(object->IsSelected());
            object->Pop();
            object->Pop();
        }
        GOContextStack::Pop(pageToken);
        return picks;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> FlatnessTest::sFolder;

TEST_F(FlatnessTest, TheSelectAppliesItsOperatorTableWithinTheTolerance) {
    struct Case {
        int32_t code;
        double reference;
        Picks expected;
    };
    const Case cases[] = {
        {GOVSelectFlatness::kLess, 1.0, {false, false, false, true, false, false, false, false}},
        {GOVSelectFlatness::kMore, 1.0, {false, false, true, false, true, true, true, false}},
        {GOVSelectFlatness::kLessOrEqual,
         1.0,
         {true, true, false, true, false, false, false, true}},
        {GOVSelectFlatness::kEqual, 1.0, {true, true, false, false, false, false, false, true}},
        {GOVSelectFlatness::kNotEqual, 1.0, {false, false, true, true, true, true, true, false}},
        {GOVSelectFlatness::kMoreOrEqual, 1.0, {true, true, true, false, true, true, true, true}},
        {GOVSelectFlatness::kMore, 50.0, {false, false, false, false, true, false, false, false}},
        {7, 1.0, {false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GOVSelectFlatness select(c.reference, c.code);
        EXPECT_EQ(PicksOf(select), c.expected);
    }
}

TEST_F(FlatnessTest, TheCheckReportsWhatItsSelectFindsBeyondTheLimit) {
    GODocument document(pikepdffixtures::PathOf(Fixture("flatness.pdf")));
    GOVCheckFlatness check(50.0, GOVCheckFlatness::kMaximum);
    ASSERT_NE(check.GetSelectVisitor(), nullptr);
    EXPECT_EQ(check.GetSelectVisitor()->GetID(), GOVSelectFlatness::kVisitorID);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    RunListTest::Run(entries, document);
    GOVCheckFlatness* run = EntryOf<GOVCheckFlatness>(entries);
    ASSERT_NE(run, nullptr);
    // 50.5 is reported, 50.0005 is within the tolerance.
    EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{1}));
    EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308437);
}

TEST_F(FlatnessTest, TheFixSetsTheFlatnessAndRendersTheSame) {
    const std::string input = Fixture("flatness.pdf");
    const std::string output = Fixture("flatness-fixed.pdf");
    GOVChangeFlatness fix(1.0);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    std::vector<GSharedObject<GOPage>> pages;
    {
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand({&fix}, entries);
        RunListTest::Run(entries, document, pages);
        GOVChangeFlatness* run = EntryOf<GOVChangeFlatness>(entries);
        ASSERT_NE(run, nullptr);
        // 1.0005, 0.9995 and the default stay; 1.002, 0.998, 50.5, 50.0005 and the text change.
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{5}));
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308136);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    Run("qpdf --check '" + output + "'");
    // Every flatness in force on the page is now within the tolerance of 1.
    std::istringstream values(Run(std::string(pikepdffixtures::kPython) +
                                  " " QZV_SOURCE_DIR "/tests/visitors/output/flatness_probe.py '" +
                                  output + "'"));
    int count = 0;
    for (double value = 0; values >> value; ++count) {
        SCOPED_TRACE(count);
        EXPECT_NEAR(value, 1.0, GOVSelectFlatness::kTolerance);
    }
    EXPECT_GT(count, 0);
    for (const std::string& file : {input, output})
        Run("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
    const std::string before = Slurp(input + "-page-1.ppm");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == Slurp(output + "-page-1.ppm"));
}

class FlatnessRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(FlatnessRecordsTest, ConstructorsClampAndSelectRecordsKeepOldReadersInMind) {
    EXPECT_EQ(GOVSelectFlatness(150, 1).GetReference(), 100);
    EXPECT_EQ(GOVCheckFlatness(-3, 1).GetLimit(), 0);
    EXPECT_EQ(GOVChangeFlatness(150).GetRequired(), 100);
    const struct {
        int32_t code;
        int32_t version;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        GOVSelectFlatness written(2.5, c.code);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVSelectFlatness read(1, 1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOperator(), c.code);
        EXPECT_EQ(read.GetReference(), 2.5);
    }
    // The fix clamps what it reads; the check rebuilds its select from its record.
    const GOTaggedRecord fix = NewRecord();
    fix.WriteDouble(GOVChangeFlatness::kFlatnessTag, 400);
    GOVChangeFlatness change(1);
    ASSERT_TRUE(change.ReadSettings(fix));
    EXPECT_EQ(change.GetRequired(), 100);
    const GOTaggedRecord checkRecord = NewRecord();
    GOVCheckFlatness(7, GOVCheckFlatness::kMaximum).WriteSettings(checkRecord);
    GOVCheckFlatness check(0, GOVCheckFlatness::kMinimum);
    ASSERT_TRUE(check.ReadSettings(checkRecord));
    const auto* select = dynamic_cast<const GOVSelectFlatness*>(check.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetOperator(), GOVSelectFlatness::kMore);
    EXPECT_EQ(select->GetReference(), 7);
    // An operator of another type selects nothing.
    GOVSelectFlatness loaded(1, 4);
    loaded.SetSetting(GBuffer("Operator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(4)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetOperator(), 0);
}

} // namespace govflatnesstest
