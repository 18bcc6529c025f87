// The media-box origin check and the move of a page onto an origin run as actions of a list over
// pages pikepdf wrote. The saved boxes are read back with qpdf, which also checks each file; a
// moved page renders pixel for pixel as before.
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"
#include "visitors/output/GOVCheckMediaBoxOrigin.h"

#include "core/geometry/GPointBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govmediaboxorigintest {

using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failing command
// is therefore recorded and the caller goes on with whatever was printed.
std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

// Maps page number and key to the numbers that follow them. A line such as "1 /MediaBox 0 0 595
// 842" gives entries[1]["/MediaBox"] four values. Lines that do not begin with a number and a key
// are skipped, and a key without numbers gets no entry, so at() throws for it in a test.
PageEntries EntriesOf(const std::string& file) {
    std::istringstream lines(
        Output(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/visitors/document/page_entries_of.py '" + file + "'"));
    PageEntries entries;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        if (!(words >> page >> key))
            continue;
        double value = 0;
        while (words >> value)
            entries[page][key].push_back(value);
    }
    return entries;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    // The sizes are asserted first, as the loop indexes both vectors by the length of the first.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

class MediaBoxOriginTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The folder is static, so the fixtures are written once and shared by the tests of the
        // process. Tests must not change them; results go to mOut, which belongs to a single test.
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_media_box_origin_fixtures.py", sFolder);
        // Without a folder the next line would dereference null. As the pointer then stays empty,
        // the next test tries to write the fixtures again.
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    std::string Fixture(const char* name) const { return mFolder + "/" + name; }

    // Runs the action, writes the pages' contents back and saves; per page its instances.
    std::string RunAndSave(const GOVisitorBase& action, const char* fixture) {
        // The counter keeps a second run in the same test from overwriting the first result:
        // out-0.pdf, then out-1.pdf.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        // The severity is set on the expanded entries, since these are what runs, and before the
        // run, so that it holds when they report.
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The last entry is taken as the one that reports. An action whose expansion ended in
        // another entry would be counted under the wrong configuration.
        mConfiguration = entries.back()->GetRecordConfiguration();
        // Counted here because the document is local to this method and is needed to find the
        // instances by page.
        mInstances = PageInstances(document, mConfiguration);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Lets go of the pages once their contents are written back, before the document is saved
        // and destroyed.
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        // Goes through Output for its exit status: qpdf ends with a non-zero status on errors as
        // well as on warnings, and either one fails the test.
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    // This and mInstances describe the latest RunAndSave. A test with two runs has to look at them
    // before it starts the second.
    GrRecordConfiguration* mConfiguration = nullptr;
    std::vector<int> mInstances;
};

TEST_F(MediaBoxOriginTest, PagesWhoseMediaBoxIsOffTheOriginAreReported) {
    // [0 0 595 842], [0.0005 0 595 842] within the thousandth, [10 10 605 852].
    GOVCheckMediaBoxOrigin check;
    RunAndSave(check, "origins.pdf");
    EXPECT_EQ(mInstances, (std::vector<int>{0, 0, 1}));
}

// away.pdf: 1 media box [10 20 605 862] with a crop box [15 25 600 857]; 2 at the origin with a
// trim box [20 30 575 812].
TEST_F(MediaBoxOriginTest, TheWholePageMovesSoThatTheBoxCornerLandsOnTheOrigin) {
    // With its default settings the visitor puts the media box corner at (0, 0). Page 1 moves by
    // (-10, -20), which takes the crop box [15 25 600 857] to [5 5 590 837]; page 2 is already
    // there and reports nothing.
    GOVChangeMoveBoxToOrigin move;
    const std::string out = RunAndSave(move, "away.pdf");
    EXPECT_EQ(mInstances, (std::vector<int>{1, 0}));
    const PageEntries after = EntriesOf(out);
    ExpectValues(after.at(1).at("/MediaBox"), {0, 0, 595, 842});
    ExpectValues(after.at(1).at("/CropBox"), {5, 5, 590, 837});
    ExpectValues(after.at(2).at("/MediaBox"), {0, 0, 595, 842});
    ExpectValues(after.at(2).at("/TrimBox"), {20, 30, 575, 812});
    ASSERT_NE(mConfiguration, nullptr);
    const GrValue* box = mConfiguration->GetConstants()->GetValue(GName("BoxType"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Equals(GrValueStringID(4308605)));
    // The page looks as before, pixel for pixel.
    std::istringstream shares(
        Output(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/render_difference.py --threshold 25 --resolution 36 '" +
               Fixture("away.pdf") + "' '" + out + "'"));
    std::vector<double> differing;
    for (double share = 0; shares >> share;)
        differing.push_back(share);
    // One share of differing pixels per page. The length of the vector counts too: a page missing
    // from the output would fail the comparison.
    EXPECT_EQ(differing, (std::vector<double>{0, 0}));

    // The trim box's corner onto (100, 100): the page moves by (80, 70), the first by (85, 75).
    GOVChangeMoveBoxToOrigin trim;
    trim.SetSetting(
        GBuffer("Box"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kTrimBox)));
    trim.SetSetting(GBuffer("NewOrigin"),
                    GSharedObject<GValueImp>(
                        new GConcreteValueImp<GPointBase<double>>(GPointBase<double>(100, 100))));
    // The settings given above take effect here. Each was wrapped in the type the visitor expects,
    // a PageBoxType and a point of doubles; other types would be ignored.
    trim.LoadSettings();
    const std::string moved = RunAndSave(trim, "away.pdf");
    // Page 2 is reported this time: its media box is at the origin, but its trim box corner (20,
    // 30) is not at (100, 100).
    EXPECT_EQ(mInstances, (std::vector<int>{1, 1}));
    const PageEntries trimmed = EntriesOf(moved);
    // Page 1 has no trim box: it falls back to the crop box [15 25 600 857].
    ExpectValues(trimmed.at(1).at("/MediaBox"), {95, 95, 690, 937});
    // The shift applies to the whole page and not just to the chosen box: by (80, 70) the media
    // box [0 0 595 842] becomes [80 70 675 912].
    ExpectValues(trimmed.at(2).at("/MediaBox"), {80, 70, 675, 912});
    ExpectValues(trimmed.at(2).at("/TrimBox"), {100, 100, 655, 882});
}

// A plain TEST without the fixture, so it needs neither the external tools nor the written PDF
// files.
TEST(MediaBoxOriginUnitTest, TheMoveStoresTheBoxAndThePointUnderTagsZeroToTwo) {
    GOVChangeMoveBoxToOrigin move;
    move.SetSetting(
        GBuffer("Box"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kBleedBox)));
    move.SetSetting(GBuffer("NewOrigin"),
                    GSharedObject<GValueImp>(
                        new GConcreteValueImp<GPointBase<double>>(GPointBase<double>(3.5, -2))));
    move.LoadSettings();
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    move.WriteSettings(record);
    int32_t box = 0;
    double x = 0, y = 0;
    // Read by bare tag numbers, not through the class, so a change to the stored layout fails here
    // even if writing and reading still agree with each other.
    ASSERT_TRUE(record.ReadLong(0, box));
    ASSERT_TRUE(record.ReadDouble(1, x));
    ASSERT_TRUE(record.ReadDouble(2, y));
    EXPECT_EQ(box, GOPage::kBleedBox);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -2);
    // Starts from the defaults, so the bleed box and the point (3.5, -2) must come from the
    // record.
    GOVChangeMoveBoxToOrigin read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetBox(), GOPage::kBleedBox);
    EXPECT_EQ(read.GetNewOrigin().mX, 3.5);
    EXPECT_EQ(read.GetNewOrigin().mY, -2);
    // Values of other types leave the settings as they were.
    read.SetSetting(GBuffer("Box"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    read.SetSetting(GBuffer("NewOrigin"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    // The box came as a plain integer and the origin as a single double. Neither is converted, not
    // even an integer that might pass for a box number.
    read.LoadSettings();
    EXPECT_EQ(read.GetBox(), GOPage::kBleedBox);
    EXPECT_EQ(read.GetNewOrigin().mX, 3.5);
}

} // namespace govmediaboxorigintest
