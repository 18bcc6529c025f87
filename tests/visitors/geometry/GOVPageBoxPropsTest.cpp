// The page-box property selection and its four checks run as actions of a list over pages
// pikepdf wrote: the pages each selects or reports against a model of each property over the
// boxes qpdf --json reports; records, versions, validation and report texts.
#include "visitors/geometry/GOVPageBoxProps.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxpropstest {

using runlistfixture::Entries;

// Compares the page-box selection, and the checks that report through it, with a Python model that
// judges the same fixture PDF page by page. One case table feeds both fixture tests: the first
// walks every row, the second picks rows by index, so each list run ends in a comparison of two
// vectors holding one number per page. The last test needs no fixture and passes settings through
// in-memory records instead, to pin down which tags and versions are written and read back.
struct PropsCase {
    int32_t option;
    int32_t box;
    int32_t box2;
    double points;
    int32_t op;
    bool notDefined;
    bool left, right, top, bottom, mirror;
};

// Row order matters: the check test names rows 0, 2, 4 and 5 by index, so add new rows at the end
// or adjust those indices. The last three rows keep boxes 5 and 4 and vary the distance, the
// comparison and the sides.
const PropsCase kPropsCases[] = {
    {666, 4, 1, 0, 3, true, true, true, true, true, false},
    {666, 2, 1, 0, 3, false, true, true, true, true, false},
    {667, 101, 1, 0, 3, true, true, true, true, true, false},
    {667, 102, 1, 0, 3, true, true, true, true, true, false},
    {668, 4, 1, 0, 3, true, true, true, true, true, false},
    {669, 5, 4, 3, 1, true, true, true, true, true, false},
    {669, 5, 4, 9, 3, true, true, false, false, false, true},
    {669, 5, 4, 0, 9, true, true, true, true, true, false},
};

class PageBoxPropsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // The first test to get here writes the fixtures; later tests of the suite find the folder
        // set and reuse it.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_line_art_fixtures.py",
                                           sFolder);
        // A fatal failure here returns before the base SetUp has run. GoogleTest then skips the
        // test body but still calls TearDown.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    void TearDown() override {
        // The unit rules are reset on the class, not on an object, so that nothing a test leaves
        // there reaches the next one.
        GOVComparator::ResetUnitRules();
        RunListTest::TearDown();
    }
    // Without this the static folder would live until the process exits.
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture() const { return sFolder->Path("box_props.pdf"); }

    // Returns the model's answer for one case, one number per page. A failing script is only a
    // non-fatal failure here, so the caller's comparison still runs.
    std::vector<int> Modelled(const PropsCase& c) {
        std::ostringstream command;
        // The script takes its arguments by position, so this order must match what it reads.
        // Bools print as 1 or 0: row 6 becomes "669 5 4 9 3 1 1 0 0 0 1" after the file name.
        command << pikepdffixtures::kPython << " " QZV_SOURCE_DIR
                << "/tests/visitors/geometry/page_box_props_model.py '" << Fixture() << "' "
                << c.option << " " << c.box << " " << c.box2 << " " << c.points << " " << c.op
                << " " << c.notDefined << " " << c.left << " " << c.right << " " << c.top << " "
                << c.bottom << " " << c.mirror << " 2>&1";
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command.str(), &output), 0) << output;
        std::vector<int> bits;
        std::istringstream words(output);
        // Reading stops at the first word that is not a number: "1 0 1" gives {1, 0, 1}, an error
        // text that starts with a word gives an empty vector.
        for (int bit = 0; words >> bit;)
            bits.push_back(bit);
        return bits;
    }

    // Static because GoogleTest builds a new fixture object for each test.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PageBoxPropsTest::sFolder;

TEST_F(PageBoxPropsTest, TheSelectionChoosesThePagesTheModelChooses) {
    for (const PropsCase& c : kPropsCases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.box) + " " +
                     std::to_string(c.op));
        GOVSelectByPageBoxProps select(c.option, c.box, c.box2, c.points, c.op, c.notDefined,
                                       c.left, c.right, c.top, c.bottom, c.mirror);
        // Each case opens the file anew, so no selection carries over from the case before.
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> selected;
        // Kind 3 is the page, so the vector gets one entry per page, selected or not, and lines up
        // with the model's.
        for (const selectionchain::Seen& s :
             selectionchain::OfKind(selectionchain::Collect(document, pages), 3))
            selected.push_back(s.selected ? 1 : 0);
        EXPECT_EQ(selected, Modelled(c));
    }
}

TEST_F(PageBoxPropsTest, TheChecksReportThePagesTheirSelectionChooses) {
    struct CheckCase {
        int32_t checkOption;
        int32_t box;
        int32_t box2;
        double points;
        int32_t op;
        int32_t message;
        // Index of the row in kPropsCases whose modelled pages the check must report.
        size_t model;
    };
    const CheckCase cases[] = {{314, 4, 1, 0, 3, 4308412, 0},
                               {315, 101, 1, 0, 3, 4308413, 2},
                               {316, 4, 1, 0, 3, 4308414, 4},
                               {317, 4, 4, 3, 1, 4309589, 5}};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.checkOption);
        GOVCheckPageBoxProps check(c.checkOption, c.box, c.box2, c.points, c.op);
        // The IDs run in step with the options: 314 gives 3119 and 317 gives 3122.
        EXPECT_EQ(check.GetID(), 3119 + c.checkOption - 314);
        // Set before Expand, because the entries that run are made from this object.
        check.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The findings hang on the entry that ran, so it is fetched from the list instead of
        // reading the local check.
        GOVCheckPageBoxProps* run = runlistfixture::EntryOf<GOVCheckPageBoxProps>(entries);
        ASSERT_NE(run, nullptr);
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        EXPECT_EQ(PageInstances(document, configuration), Modelled(kPropsCases[c.model]));
        if (c.checkOption == 317) {
            const GrValue* comparator =
                configuration->GetConstants()->GetValue(GName("Comparator"));
            ASSERT_NE(comparator, nullptr);
            // The expected 1 is the comparison code this case passes as op.
            EXPECT_TRUE(comparator->Equals(GrValueComparator(1)));
        }
    }
}

TEST(PageBoxPropsUnitTest, RecordsVersionsAndValidation) {
    GADoc doc(GAMakeInMemoryDocument());
    // Covers both record layouts: sides left at their defaults give version 1 without tag 6, the
    // sides set below give version 2 with it.
    for (bool allSides : {true, false}) {
        SCOPED_TRACE(allSides);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVCheckPageBoxProps written(317, 5, 4, 2.5, 5);
        if (!allSides)
            written.SetSides(true, false, true, true, true);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], allSides ? 1 : 2);
        bool side = false;
        EXPECT_EQ(record.ReadBool(6, side), !allSides);
        // Starts from another option and box, so the values expected below can only come from the
        // record.
        GOVCheckPageBoxProps read(314, 2, 1, 0, 3);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCheckOption(), 317);
        EXPECT_EQ(read.StoredVersion(), allSides ? 1 : 2);
        ASSERT_NE(read.GetCandidate(), nullptr);
        // The check carries its selection as the candidate, and reading the record must switch
        // that too: check 317 goes with selection 669.
        EXPECT_EQ(read.GetCandidate()->GetOption(), 669);
    }
    GOVCheckPageBoxProps none(317, 5, 2, 0, 1);
    // With every flag off, the comparing check 317 has nothing to compare and must refuse. Check
    // 314 below passes, as it only asks whether a box is defined.
    none.SetSides(false, false, false, false, false);
    GString why;
    EXPECT_FALSE(none.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()), "Line %1: No page sides selected");
    GOVCheckPageBoxProps defined(314, 2, 1, 0, 3);
    EXPECT_TRUE(defined.Validate(why));
    GString name;
    defined.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Check if page box is defined");

    // The selection's record: six tags, no version.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectByPageBoxProps(668, 4, 2, 1.5, 6, false, true, true, true, true, false)
        .WriteSettings(record);
    int32_t value = 0;
    // A missing tag makes ReadLong answer false, which is how the absent version shows.
    EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
    EXPECT_TRUE(record.ReadLong(1, value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(record.ReadLong(3, value));
    EXPECT_EQ(value, 668);
    // Option 666 and box 2 differ from the stored 668 and 4, so a read that did nothing would
    // fail.
    GOVSelectByPageBoxProps read(666, 2, 2, 0, 1, true, true, true, true, true, false);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetOption(), 668);
    EXPECT_EQ(read.GetBox(), 4);
    // The box of the option is published under the option's key, defaults under the others.
    const int32_t* tooLarge =
        GetValueAs<int32_t>(read.GetSetting(GBuffer("TooLargePageBox")).Get());
    ASSERT_NE(tooLarge, nullptr);
    EXPECT_EQ(*tooLarge, 4);
    const int32_t* different =
        GetValueAs<int32_t>(read.GetSetting(GBuffer("DefinedAndDifferentPageBox")).Get());
    ASSERT_NE(different, nullptr);
    // A 4 here would mean that the box had spread to the key of another option.
    EXPECT_EQ(*different, 101);
}

} // namespace govpageboxpropstest
