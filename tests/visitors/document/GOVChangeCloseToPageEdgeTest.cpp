// The close-to-edge fix run as an action of a list over a page pikepdf wrote: filled rectangles,
// rectangular clip sub-paths and form boxes near the trim edge grow onto the bleed target. The
// saved rectangles and form boxes are read back with pikepdf against files pikepdf drew as the
// fix must leave them, qpdf checks each output, and pdftoppm renders it like the expected file.
#include "visitors/document/GOVChangeCloseToPageEdge.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeclosetopageedgetest {

using runlistfixture::Entries;

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_close_to_edge_grow_fixtures.py", sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

std::string RectanglesOf(const std::string& file) {
    return Output(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/document/rectangles_of.py '" + file + "'");
}

std::vector<double> RenderDifference(const std::string& a, const std::string& b) {
    std::istringstream lines(Output(std::string(pikepdffixtures::kPython) +
                                    " " QZV_SOURCE_DIR
                                    "/tests/render_difference.py --threshold 25 --resolution 36 '" +
                                    a + "' '" + b + "'"));
    std::vector<double> shares;
    double share = 0;
    while (lines >> share)
        shares.push_back(share);
    return shares;
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

class ChangeCloseToPageEdgeTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the fix over grow.pdf and saves the result, checked by qpdf; the instances the fix
    // reported go to mInstances.
    std::string RunOver(const GOVisitorBase& fix) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(mFolder + "/grow.pdf"));
            Entries entries;
            runlistfixture::Expand({&fix}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            auto* run = runlistfixture::EntryOf<GOVChangeCloseToPageEdge>(entries);
            EXPECT_NE(run, nullptr);
            if (run == nullptr)
                return out;
            mInstances = Instances(document, run->GetRecordConfiguration());
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    int mInstances = 0;
};

// Zones 10 inside the trim box and a target 3 beyond it, set by key as the action list does:
// every object of grow.pdf the fixture describes grows (or stays) as grow_expected.pdf shows
// it, a compound path judged whole stays, and with no zone and no target nothing moves (an edge
// on the trim edge is not in the band, the target test being strict).
TEST_F(ChangeCloseToPageEdgeTest, ObjectsInTheBandGrowOntoTheTargetAsTheExpectedFileDrawsThem) {
    const struct {
        const char* what;
        double zone;
        double target;
        bool dubious;
        const char* expected;
        int instances;
    } cases[] = {{"sub-paths one by one", 10, 3, true, "grow_expected.pdf", 8},
                 {"paths judged whole", 10, 3, false, "grow_whole.pdf", 6},
                 {"no zone and no target", 0, 0, true, "grow.pdf", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVChangeCloseToPageEdge fix;
        for (const char* key : {"CloseToTrim_ValueLeft", "CloseToTrim_ValueRight",
                                "CloseToTrim_ValueTop", "CloseToTrim_ValueBottom"})
            Set(fix, key, c.zone);
        for (const char* key : {"ExtendBeyondTrim_ValueLeft", "ExtendBeyondTrim_ValueRight",
                                "ExtendBeyondTrim_ValueTop", "ExtendBeyondTrim_ValueBottom"})
            Set(fix, key, c.target);
        Set(fix, "DubiousCheck", c.dubious);
        fix.LoadSettings();
        const std::string out = RunOver(fix);
        const std::string expected = mFolder + "/" + c.expected;
        // Exact rectangles: a rectangle drawn from the right keeps a negative width.
        EXPECT_EQ(RectanglesOf(out), RectanglesOf(expected));
        EXPECT_EQ(mInstances, c.instances);
        const std::vector<double> shares = RenderDifference(out, expected);
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_LT(shares[0], 0.002);
    }
}

// The target from the bleed box (11 11 289 289) shrunk by 3 is 14 14 286 286: the filled
// rectangle at the right edge reaches 286, and the zones of the fix are those of the page.
TEST_F(ChangeCloseToPageEdgeTest, TheTargetFromTheBleedBoxIsTheBleedBoxLessItsDistances) {
    GOVChangeCloseToPageEdge fix(10, 10, 10, 10, false, 5, 3, 3, 3, 3, false, true);
    const std::string out = RunOver(fix);
    const std::string rectangles = RectanglesOf(out);
    EXPECT_NE(rectangles.find("re 250 100 36 50\n"), std::string::npos) << rectangles;
    EXPECT_NE(rectangles.find("bbox 0 0 46 20\n"), std::string::npos) << rectangles;
}

TEST(ChangeCloseToPageEdgeUnitTest, TwelveTagsDefaultsAndOldRecords) {
    GOVChangeCloseToPageEdge fix;
    EXPECT_EQ(fix.GetID(), 4505);
    EXPECT_EQ(fix.GetFlags(), 0x4000u);
    EXPECT_EQ(fix.GetVersion(), 1);
    const auto* dubious = GetValueAs<bool>(fix.GetSetting(GBuffer("DubiousCheck")).Get());
    ASSERT_NE(dubious, nullptr);
    EXPECT_TRUE(*dubious);
    const auto* choice =
        GetValueAs<int32_t>(fix.GetSetting(GBuffer("ExtendBeyondTrimChoice")).Get());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(*choice, 4);

    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeCloseToPageEdge(1, 2, 3, 4, true, 5, 6, 7, 8, 9, true, true).WriteSettings(record);
    const double doubles[] = {1, 2, 3, 4, 0, 6, 7, 8, 9};
    for (int32_t tag : {1, 2, 3, 4, 6, 7, 8, 9}) {
        double value = 0;
        EXPECT_TRUE(record.ReadDouble(tag, value)) << tag;
        EXPECT_EQ(value, doubles[tag - 1]) << tag;
    }
    for (int32_t tag : {5, 10, 12}) {
        bool flag = false;
        EXPECT_TRUE(record.ReadBool(tag, flag)) << tag;
        EXPECT_TRUE(flag) << tag;
    }
    int32_t long11 = 0;
    EXPECT_TRUE(record.ReadLong(11, long11));
    EXPECT_EQ(long11, 5);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));

    // A record without tag 12 turns the dubious check off; a choice of another type loads as 0.
    GADoc other(GAMakeInMemoryDocument());
    const GOTaggedRecord old(GADict(other, GAObjectImp::kCreateIndirect), false, false);
    old.WriteDouble(1, 5);
    old.WriteLong(11, 4);
    GOVChangeCloseToPageEdge read;
    ASSERT_TRUE(read.ReadSettings(old));
    dubious = GetValueAs<bool>(read.GetSetting(GBuffer("DubiousCheck")).Get());
    ASSERT_NE(dubious, nullptr);
    EXPECT_FALSE(*dubious);
    const auto* left = GetValueAs<double>(read.GetSetting(GBuffer("CloseToTrim_ValueLeft")).Get());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(*left, 5);
    Set(read, "ExtendBeyondTrimChoice", 4.0);
    read.LoadSettings();
    GADoc third(GAMakeInMemoryDocument());
    const GOTaggedRecord loaded(GADict(third, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(loaded);
    EXPECT_TRUE(loaded.ReadLong(11, long11));
    EXPECT_EQ(long11, 0);
    // A copy has its own select with the same values.
    const std::unique_ptr<GOVisitorBase> copy(read.Clone());
    GADoc fourth(GAMakeInMemoryDocument());
    const GOTaggedRecord copied(GADict(fourth, GAObjectImp::kCreateIndirect), false, false);
    copy->WriteSettings(copied);
    for (int32_t tag = 1; tag <= 12; ++tag) {
        GAObject a, b;
        loaded.Get(tag, a);
        copied.Get(tag, b);
        EXPECT_TRUE(a.IsEquivalent(b)) << tag;
    }
}

// A length in display space comes back in the page's user space: halved by /UserUnit 2, whatever
// the quarter turn; unchanged on a plain page.
TEST_F(ChangeCloseToPageEdgeTest, PageLengthsComeBackInUserSpace) {
    const struct {
        const char* file;
        double expected;
    } cases[] = {{"unit.pdf", 5}, {"grow.pdf", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + c.file));
        GSharedObject<GOPage> page = document.GetPage(0);
        const GOContextStack::Token token = GOContextStack::PushPage(page.Get());
        EXPECT_NEAR(PageLengthToUserSpace(10), c.expected, 1e-12);
        GOContextStack::Pop(token);
    }
}

} // namespace govchangeclosetopageedgetest
