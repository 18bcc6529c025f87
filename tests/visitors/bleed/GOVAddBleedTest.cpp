// Add bleed: its settings and stored record, and runs through an action list's run list over
// pages pikepdf wrote, rendered by pdftoppm and checked by qpdf.
#include "visitors/bleed/GOVAddBleed.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/content/RenderedInk.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace govaddbleedtest {

using runlistfixture::Entries;

GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

// Copies the table into a vector, which the test can compare and print as a whole. A record
// without versions fails the expectation and gives an empty list.
std::vector<int32_t> VersionsOf(const GOTaggedRecord& record) {
    GTable<int32_t> versions;
    EXPECT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    std::vector<int32_t> out;
    for (int32_t i = 0; i < versions.GetCount(); ++i)
        out.push_back(versions[i]);
    return out;
}

// The more a record asks for, the higher its version: the plain settings fit version 1, OnlyMirror
// needs version 2, and any of the other three switches needs version 3.
TEST(GOVAddBleedRecordTest, TheVersionWrittenIsTheLowestThatHoldsTheValues) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* what;
        bool onlyMirror, allowText, allowFill, keepOK;
        int32_t version;
        int32_t lastTag;
    };
    // The last tag follows from the version and not from the single switch. Mirror text alone
    // writes every tag up to 14, so also tag 11 for OnlyMirror, which is false there.
    const Case cases[] = {
        {"defaults", false, false, false, false, 1, 10},
        {"only mirror", true, false, false, false, 2, 11},
        {"mirror text", false, true, false, false, 3, 14},
        {"fill when mirroring", false, false, true, false, 3, 14},
        {"keep ok objects", true, false, false, true, 3, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddBleed add;
        add.SetOnlyMirror(c.onlyMirror);
        add.SetAllowMirrorText(c.allowText);
        add.SetAllowFillWhenMirroring(c.allowFill);
        add.SetKeepOKObjectsInBleedArea(c.keepOK);
        // These three values differ from their defaults but belong to version 1, so they must come
        // back without raising the version.
        add.SetSide(GOVAddBleed::kUp, false);
        add.SetMargin(GOVAddBleed::kRight, 1.5);
        add.SetCorners(false);
        const GOTaggedRecord record = NewRecord(doc);
        add.WriteSettings(record);
        EXPECT_EQ(VersionsOf(record), (std::vector<int32_t>{c.version}));
        // Checks both ways: tags up to the last one must be there, and those above it must not.
        for (int32_t tag = 0; tag <= 14; ++tag)
            EXPECT_EQ(record.Has(tag), tag <= c.lastTag) << "tag " << tag;
        // Two of the later switches are turned on beforehand. A version 1 record has no tags for
        // them, so they end up false only if reading resets them first.
        GOVAddBleed back;
        back.SetOnlyMirror(true);
        back.SetKeepOKObjectsInBleedArea(true);
        ASSERT_TRUE(back.ReadSettings(record));
        EXPECT_FALSE(back.GetSide(GOVAddBleed::kUp));
        EXPECT_TRUE(back.GetSide(GOVAddBleed::kDown));
        EXPECT_DOUBLE_EQ(back.GetMargin(GOVAddBleed::kRight), 1.5);
        EXPECT_DOUBLE_EQ(back.GetMargin(GOVAddBleed::kLeft), GOVAddBleed::kDefaultMargin);
        EXPECT_FALSE(back.GetCorners());
        EXPECT_EQ(back.GetOnlyMirror(), c.onlyMirror);
        EXPECT_EQ(back.GetAllowMirrorText(), c.allowText);
        EXPECT_EQ(back.GetAllowFillWhenMirroring(), c.allowFill);
        EXPECT_EQ(back.GetKeepOKObjectsInBleedArea(), c.keepOK);
    }
}

TEST(GOVAddBleedRecordTest, AbsentOrMistypedTagsReadAsFalseOrZero) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* what;
        std::vector<int32_t> versions;
        bool boolUnderMargin;
        bool read;
    };
    // A readable version with no tags is not the same as an unreadable one: the first turns each
    // setting into false or 0, the second leaves the defaults standing.
    const Case cases[] = {
        {"version 1 without tags", {1}, false, true},
        {"version 3 without tags", {3}, false, true},
        {"a bool under the left margin", {1}, true, true},
        {"a version above the visitor's own reads nothing", {4}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GOTaggedRecord record = NewRecord(doc);
        GTable<int32_t> versions;
        for (int32_t v : c.versions)
            versions.Append(v);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        // Puts a value of the wrong type where a number belongs. It must read as 0, just like an
        // absent tag, and neither as 1 nor as the default margin.
        if (c.boolUnderMargin)
            record.WriteBool(GOVAddBleed::kLeftMarginTag, true);
        GOVAddBleed back;
        back.SetOnlyMirror(true);
        back.SetAllowMirrorText(true);
        back.ReadSettings(record);
        // The four settings of the later versions are reset before any reading.
        EXPECT_FALSE(back.GetOnlyMirror());
        EXPECT_FALSE(back.GetAllowMirrorText());
        // With version 1 or 3 the absent tag reads as false. Version 4 is not read, so the side
        // keeps its default of true.
        EXPECT_EQ(back.GetSide(GOVAddBleed::kLeft), !c.read);
        EXPECT_EQ(back.GetCorners(), !c.read);
        EXPECT_DOUBLE_EQ(back.GetMargin(GOVAddBleed::kLeft),
                         c.read ? 0 : GOVAddBleed::kDefaultMargin);
    }
}

// A value in the table counts only if it has the type of its setting; one of another type is
// passed over and the member stays as it was.
TEST(GOVAddBleedRecordTest, SettingsArePublishedAndLoadedByTheirOwnType) {
    GOVAddBleed add;
    const char* boolKeys[] = {"BleedLeft",
                              "BleedRight",
                              "BleedUp",
                              "BleedDown",
                              "MirrorMargins",
                              "Locked",
                              "Corners",
                              "OnlyMirror",
                              "AllowMirrorText",
                              "AllowFillWhenMirroring",
                              "KeepOKObjectsInBleedArea"};
    // Runs parallel to boolKeys, so a new key needs its default at the same place here.
    const bool defaults[] = {true, true, true, true, false, true, true, false, false, false, false};
    for (size_t i = 0; i < sizeof boolKeys / sizeof boolKeys[0]; ++i) {
        const bool* value = GetValueAs<bool>(add.GetSetting(GBuffer(boolKeys[i])).Get());
        ASSERT_NE(value, nullptr) << boolKeys[i];
        EXPECT_EQ(*value, defaults[i]) << boolKeys[i];
    }
    for (const char* key :
         {"BleedLeftMargin", "BleedRightMargin", "BleedUpMargin", "BleedDownMargin"}) {
        const double* value = GetValueAs<double>(add.GetSetting(GBuffer(key)).Get());
        ASSERT_NE(value, nullptr) << key;
        // The default margin is 0.01 mm in points, 0.01 * 72 / 25.4.
        EXPECT_DOUBLE_EQ(*value, 0.0283464567) << key;
    }
    add.SetSetting(GBuffer("BleedUpMargin"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    add.SetSetting(GBuffer("BleedDownMargin"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    add.SetSetting(GBuffer("Corners"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // The up margin is a double and becomes 2. The down margin was given as an int32_t 3, is not
    // converted, and stays at the default.
    add.LoadSettings();
    EXPECT_DOUBLE_EQ(add.GetMargin(GOVAddBleed::kUp), 2);
    EXPECT_DOUBLE_EQ(add.GetMargin(GOVAddBleed::kDown), GOVAddBleed::kDefaultMargin);
    EXPECT_FALSE(add.GetCorners());
}

// Each test writes into a scratch folder of its own, while the input pages come from the folder
// shared with the other bleed tests.
class AddBleedRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "pdftoppm", "qpdf");
        // An empty name means that the fixtures could not be written, and no test could go on from
        // there.
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }

    // Runs the action over the fixture and saves the result; answers the path, the per-page
    // instances of "Added bleed" in instances and the run's copy of the action in ran.
    std::string RunAndSave(const char* fixture, const GOVAddBleed& action,
                           std::vector<int>& instances, double* rightMargin = nullptr) {
        // The running number keeps the results of several runs in one test from overwriting each
        // other.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            // The document lives in a block of its own, so that it is closed before qpdf opens the
            // saved file.
            GODocument document(bleedstepfixtures::In(fixture));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            auto* ran = runlistfixture::EntryOf<GOVAddBleed>(entries);
            EXPECT_NE(ran, nullptr);
            // This function returns a value, so ASSERT_NE cannot be used in it. The expectation
            // above records the failure and this test keeps the null pointer from being followed.
            if (ran != nullptr) {
                instances = PageInstances(document, ran->GetRecordConfiguration());
                EXPECT_EQ(ran->GetRecordConfiguration()->GetContext()->GetMessageID(), 4311430);
                if (rightMargin != nullptr)
                    *rightMargin = ran->GetMargin(GOVAddBleed::kRight);
            }
            // The commits must come before Save, since the run's changes are in the page models
            // until then.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return out;
    }

    // Holds the saved files for as long as the test needs them for rendering.
    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

TEST_F(AddBleedRunTest, PagesWithBleedBoxesGetTheirArtworkIntoTheBleed) {
    GOVAddBleed add;
    std::vector<int> instances;
    const std::string file = RunAndSave("addbleed.pdf", add, instances);
    // The page whose trim box is its media box is left alone.
    EXPECT_EQ(instances, (std::vector<int>{1, 1, 0, 1}));
    bleedstepfixtures::GreyPage ours;
    bleedstepfixtures::GreyPage expected;
    bleedstepfixtures::GreyPage input;
    const std::string in = bleedstepfixtures::Folder() + "/addbleed.pdf";

    // Page 1: the background fills the whole bleed box, corners included.
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(file, 1, 150, ours));
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(
        bleedstepfixtures::Folder() + "/addbleed_expected.pdf", 1, 150, expected));
    EXPECT_LE(bleedstepfixtures::ShareOff(ours, expected, 840, 0, 0, 640, 840), 0.01);
    // The corner square is 9 by 9 points, 81 of the page's 537600 and far below the one percent
    // allowed above. An unfilled corner would go unnoticed there, so it is compared by itself.
    EXPECT_LE(bleedstepfixtures::ShareOff(ours, expected, 840, 11, 11, 20, 20), 0.01);

    // Page 2: mirrored; the trim area stays as it was and the strips are filled.
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(file, 2, 150, ours));
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(in, 2, 150, input));
    // The compared area lies one point inside the trim box of 20 to 620 by 20 to 820, so that
    // pixels straddling its edge do not count.
    EXPECT_LE(bleedstepfixtures::ShareOff(ours, input, 840, 21, 21, 619, 819), 0.01);
    // The left strip runs from 11 to 20 and was blank before. More than nine tenths of the narrow
    // sample in it must differ from the input, which shows that it was filled.
    EXPECT_GT(bleedstepfixtures::ShareOff(ours, input, 840, 12, 21, 14, 819), 0.9);

    // Page 3: unchanged.
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(file, 3, 150, ours));
    ASSERT_TRUE(bleedstepfixtures::RenderGrey(in, 3, 150, input));
    // A page the run leaves alone must render exactly as before, so no tolerance is given.
    EXPECT_EQ(bleedstepfixtures::ShareOff(ours, input, 840, 0, 0, 640, 840), 0);

    // Page 4, turned by 90 degrees: shown 840 wide and 640 high, the bleed box there is
    // (11, 11)-(829, 629), and the ink reaches it on every side.
    std::vector<renderedink::InkBox> ink;
    ASSERT_TRUE(renderedink::RenderInk(file, 4, 72, ink));
    // All four pages are rendered, so page 4 is at index 3.
    ASSERT_EQ(ink.size(), 4u);
    EXPECT_EQ(ink[3].width, 840);
    EXPECT_EQ(ink[3].height, 640);
    EXPECT_NEAR(ink[3].left, 11, 1);
    // The ink box names the last inked pixel and not the edge after it, so a bleed box that ends
    // at 829 gives 828.
    EXPECT_NEAR(ink[3].right, 828, 1);
    // Rows count from the top: the box's upper edge at 629 is row 640 - 629 = 11, and its lower
    // edge at 11 ends in row 628.
    EXPECT_NEAR(ink[3].top, 640 - 629, 1);
    EXPECT_NEAR(ink[3].bottom, 640 - 11 - 1, 1);
}

TEST_F(AddBleedRunTest, FacingPagesSwapLeftAndRightOnLeftHandPages) {
    GOVAddBleed add;
    add.SetMirrorMargins(true);
    add.SetSide(GOVAddBleed::kRight, false);
    std::vector<int> instances;
    // Starts at -1, a value no run sets, so that the 0 found below must come from the run.
    double rightMargin = -1;
    const std::string file = RunAndSave("facing.pdf", add, instances, &rightMargin);
    EXPECT_EQ(instances, (std::vector<int>{1, 1}));
    // The side turned off has its margin set to 0 by the run.
    EXPECT_DOUBLE_EQ(rightMargin, 0);
    std::vector<renderedink::InkBox> ink;
    ASSERT_TRUE(renderedink::RenderInk(file, 2, 72, ink));
    ASSERT_EQ(ink.size(), 2u);
    // Page 1 gets bleed on the left only, page 2 on the right only (the top and bottom on both).
    EXPECT_NEAR(ink[0].left, 11, 1);
    // The trim box ends at 620, so ink that stops at 619 shows that the right side of page 1 got
    // no bleed. On page 2 the ink starts at 20 and goes on to 628 instead.
    EXPECT_NEAR(ink[0].right, 619, 1);
    EXPECT_NEAR(ink[1].left, 20, 1);
    EXPECT_NEAR(ink[1].right, 628, 1);
    for (const renderedink::InkBox& box : ink) {
        EXPECT_NEAR(box.top, 840 - 829, 1);
        EXPECT_NEAR(box.bottom, 840 - 11 - 1, 1);
    }
}

// Real pages given a bleed box 9 points beyond their trim box (pikepdf): add bleed runs over
// them, the result passes qpdf --check and the trim area renders as before.
TEST_F(AddBleedRunTest, CorpusPagesWithBleedBoxes) {
    QZV_NEED_CORPUS();
    std::vector<std::string> files =
        corpusfiles::PdfFilesIn(testtools::CorpusDir() + "/qpdf", false);
    // Caps the run at the first 60 files to keep its time within bounds.
    if (files.size() > 60)
        files.resize(60);
    std::string list;
    for (const std::string& file : files)
        list += " '" + file + "'";
    std::string written;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/bleed/give_bleed_boxes.py '" +
                                           mOut.Path() + "' 6" + list,
                                       &written),
              0)
        << written;
    std::istringstream lines(written);
    std::string name;
    int pages = 0;
    int runs = 0;
    // The script prints one line for each file it wrote, its name and its page count, and these
    // lines drive the loop.
    while (lines >> name >> pages) {
        SCOPED_TRACE(name);
        ++runs;
        const std::string in = mOut.Path() + "/" + name;
        const std::string out = mOut.Path() + "/added-" + name;
        {
            // The document is closed at the end of this block, before the outside tools read the
            // saved file.
            GODocument document(pikepdffixtures::PathOf(in));
            GOVAddBleed add;
            Entries entries;
            runlistfixture::Expand({&add}, entries);
            std::vector<GSharedObject<GOPage>> walked;
            Run(entries, document, walked);
            for (const GSharedObject<GOPage>& page : walked)
                page->CommitContent(true);
            walked.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        std::string box;
        ASSERT_EQ(shellcommand::RunCommand("pdfinfo -box '" + in + "' 2>&1", &box), 0) << box;
        std::istringstream boxLines(box);
        std::string line;
        double media[4] = {0, 0, 0, 0};
        double trim[4] = {0, 0, 0, 0};
        while (std::getline(boxLines, line)) {
            // Of pdfinfo's lines only two matter. Any other one gives a null target and is passed
            // over.
            double* target = line.rfind("MediaBox:", 0) == 0  ? media
                             : line.rfind("TrimBox:", 0) == 0 ? trim
                                                              : nullptr;
            if (target == nullptr)
                continue;
            std::istringstream words(line.substr(line.find(':') + 1));
            words >> target[0] >> target[1] >> target[2] >> target[3];
        }
        for (int page = 1; page <= pages; ++page) {
            bleedstepfixtures::GreyPage ours;
            bleedstepfixtures::GreyPage before;
            // A page that cannot be rendered even before the run says nothing about the run, so it
            // is left out. Once the input renders, the output has to render as well.
            if (!bleedstepfixtures::RenderGrey(in, page, 36, before))
                continue;
            ASSERT_TRUE(bleedstepfixtures::RenderGrey(out, page, 36, ours)) << page;
            // pdfinfo's boxes are those of page 1; the file's pages share them when the
            // renders have one size. Rotated pages are compared where the trim box lies
            // unturned only.
            if (ours.width != before.width || ours.height != before.height)
                continue;
            const double height = media[3] - media[1];
            // At 36 dpi a pixel is two points, so a page 612 points wide must render about 306
            // pixels wide. A larger difference means that the boxes of page 1 do not fit this
            // page.
            if (std::fabs(ours.width - (media[2] - media[0]) / 2) > 1)
                continue;
            // The box is given from the media box's corner, since that is where the render starts.
            // It is drawn in by 3 points, one and a half pixels here, so that the blurred edge
            // next to the new bleed is not compared.
            EXPECT_LE(bleedstepfixtures::ShareOff(ours, before, height, trim[0] - media[0] + 3,
                                                  trim[1] - media[1] + 3, trim[2] - media[0] - 3,
                                                  trim[3] - media[1] - 3),
                      0.01)
                << "page " << page;
        }
    }
    // Without this the test would pass on an empty list, having checked nothing.
    EXPECT_GT(runs, 0);
}

} // namespace govaddbleedtest
