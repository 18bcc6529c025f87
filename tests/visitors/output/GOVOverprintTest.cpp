// The overprint check and fix over a file pikepdf wrote: what each check prototype reports, the
// fix's flags and its rewrite of shading patterns, read back by pikepdf and checked by qpdf, and
// the stored records with their older encodings.
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckOverprint.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govoverprinttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class OverprintTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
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

    // The instances per page of the check, and its ObjectType constant's message.
    std::vector<int> CheckInstances(GOVCheckOverprint& check, int32_t& objectTypeText) {
        GODocument document(pikepdffixtures::PathOf(Fixture("overprint.pdf")));
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        RunListTest::Run(entries, document);
        GOVCheckOverprint* run = EntryOf<GOVCheckOverprint>(entries);
        objectTypeText = 0;
        if (!run)
            return {};
        const GrValue* type =
            run->GetRecordConfiguration()->GetConstants()->GetValue(GName("ObjectType"));
        if (const auto* id = dynamic_cast<const GrValueStringID*>(type))
            objectTypeText = id->GetID();
        return PageInstances(document, run->GetRecordConfiguration());
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> OverprintTest::sFolder;

// Page 1: a stroked unfilled path, a filled path with op on, text, an image XObject, an inline
// image and a shading. Page 2: two squares painted with a shading pattern whose graphics state
// sets OP (and so op), which overprint, and one with a pattern without a graphics state.
TEST_F(OverprintTest, TheChecksReportTheStateTheyLookFor) {
    struct Case {
        const char* name;
        int32_t state;
        int32_t types;
        std::vector<int> expected;
        int32_t objectTypeText;
    };
    const Case cases[] = {
        // The stroke, the text, the image XObject and the shading do not overprint.
        {"not overprinting", GOVCheckOverprint::kReportKnockingOut, 0x8C800, {4, 1}, 4309506},
        {"text only", GOVCheckOverprint::kReportKnockingOut, 0x4000, {1, 0}, 4309507},
        {"paths and text", GOVCheckOverprint::kReportKnockingOut, 0x4800, {2, 1}, 4309506},
        {"not knocking out", GOVCheckOverprint::kReportOverprinting, 0x8C800, {1, 2}, 4309506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckOverprint check(c.state, GOVCheckOverprint::kFillAndStroke, c.types);
        int32_t text = 0;
        EXPECT_EQ(CheckInstances(check, text), c.expected);
        EXPECT_EQ(text, c.objectTypeText);
    }
    GOVCheckOverprint neither(GOVCheckOverprint::kReportKnockingOut,
                              GOVCheckOverprint::kFillAndStroke, 0x8C800);
    neither.SetSetting(GBuffer("FillCheck"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    neither.SetSetting(GBuffer("StrokeCheck"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    neither.LoadSettings();
    GString why;
    EXPECT_FALSE(neither.Validate(why));
    GString expected;
    LookupLocalizedString(405198, expected);
    EXPECT_TRUE(why == expected);
    EXPECT_EQ(GOVCheckOverprint(666, 2, 0x8C800).GetID(), 3136);
    EXPECT_EQ(GOVCheckOverprint(667, 2, 0x8C800).GetID(), 3135);
}

TEST_F(OverprintTest, TheFixSetsFlagsAndCopiesEachShadingPatternOncePerSide) {
    const std::string input = Fixture("overprint.pdf");
    const std::string output = Fixture("overprint-fixed.pdf");
    // Knock out fills, leave strokes alone.
    GOVChangeOverprint fix(GOVChangeOverprint::kOff, GOVChangeOverprint::kUnchanged,
                           GOVChangeOverprint::kGeneral);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    std::vector<GSharedObject<GOPage>> pages;
    {
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand({&fix}, entries);
        RunListTest::Run(entries, document, pages);
        GOVChangeOverprint* run = EntryOf<GOVChangeOverprint>(entries);
        ASSERT_NE(run, nullptr);
        // Page 1: the square with op on. Page 2: the two squares of the pattern with OP.
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{1, 2}));
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4309115);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    Run("qpdf --check '" + output + "'");
    std::istringstream lines(Run(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR "/tests/visitors/output/pattern_probe.py '" +
                                 output + "' 1"));
    std::vector<std::string> rewritten;
    std::vector<std::string> untouched;
    for (std::string number, op, fillOp; lines >> number >> op >> fillOp;) {
        if (op == "True")
            rewritten.push_back(number + " " + fillOp);
        else
            untouched.push_back(number + " " + op + " " + fillOp);
    }
    // Both squares paint with one copy whose op is off; the pattern without a graphics state
    // stays as it was.
    ASSERT_FALSE(rewritten.empty());
    for (const std::string& line : rewritten)
        EXPECT_EQ(line, rewritten.front());
    EXPECT_EQ(rewritten.front().substr(rewritten.front().find(' ') + 1), "False");
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched.front().substr(untouched.front().find(' ')), " - -");
    EXPECT_NE(untouched.front().substr(0, untouched.front().find(' ')),
              rewritten.front().substr(0, rewritten.front().find(' ')));
}

class OverprintRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(OverprintRecordsTest, FixRecordsKeepTheOlderEncodingBeside) {
    GOVChangeOverprint written(GOVChangeOverprint::kUnchanged, GOVChangeOverprint::kOff, 0);
    const GOTaggedRecord record = NewRecord();
    written.WriteSettings(record);
    int32_t value = -1;
    EXPECT_TRUE(record.ReadLong(GOVChangeOverprint::kOldFillRequestTag, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(record.ReadLong(GOVChangeOverprint::kOldStrokeRequestTag, value));
    EXPECT_EQ(value, 0);
    GOVChangeOverprint read(2, 2, 0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetFillRequest(), GOVChangeOverprint::kUnchanged);
    EXPECT_EQ(read.GetStrokeRequest(), GOVChangeOverprint::kOff);

    // An older record: 1 leaves the flag alone, and a missing stroke follows the fill.
    const GOTaggedRecord old = NewRecord();
    old.WriteLong(GOVChangeOverprint::kFillRequestTag, 1);
    GOVChangeOverprint fromOld(2, 2, 0);
    ASSERT_TRUE(fromOld.ReadSettings(old));
    EXPECT_EQ(fromOld.GetFillRequest(), GOVChangeOverprint::kUnchanged);
    EXPECT_EQ(fromOld.GetStrokeRequest(), GOVChangeOverprint::kUnchanged);

    const GOTaggedRecord check = NewRecord();
    GOVCheckOverprint(666, GOVCheckOverprint::kFillOnly, 0x4000).WriteSettings(check);
    GOVCheckOverprint readCheck(667, GOVCheckOverprint::kFillAndStroke, 0x8C800);
    ASSERT_TRUE(readCheck.ReadSettings(check));
    bool stroke = true;
    EXPECT_TRUE(check.ReadBool(GOVCheckOverprint::kStrokeCheckTag, stroke));
    EXPECT_FALSE(stroke);
    EXPECT_TRUE(check.ReadLong(GOVCheckOverprint::kObjectTypeTag, value));
    EXPECT_EQ(value, 0x4000);
}

TEST(GOVChangeOverprintTest, DescriptionsAndIdsFollowTheRequests) {
    struct Case {
        int32_t fill;
        int32_t stroke;
        const char* expected;
    };
    const Case cases[] = {
        {2, 999, "Set Fill overprint to on"},
        {999, 0, "Set Stroke overprint to off"},
        {999, 999, "Do not change overprint"},
        {2, 2, "Set fill and stroke overprint to on"},
        {0, 2, "Set fill overprint to off, stroke overprint to on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GString description;
        GOVChangeOverprint(c.fill, c.stroke, 0).GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.expected);
    }
    EXPECT_EQ(GOVChangeOverprint(2, 2, 0).GetID(), 1003);
    EXPECT_EQ(GOVChangeOverprint(2, 2, 1).GetID(), 1017);
    EXPECT_EQ(GOVChangeOverprint(2, 2, 2).GetID(), 1016);
}

} // namespace govoverprinttest
