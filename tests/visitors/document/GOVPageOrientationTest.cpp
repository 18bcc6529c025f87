// The page orientation and rotation actions run as actions of a list over pages pikepdf wrote:
// the orientation fix and check judge pages by one of their boxes, the rotation check compares
// /Rotate with an angle, and applying the rotation bakes /Rotate into boxes and content. The
// saved boxes and /Rotate are read back with qpdf, which also checks each file; pdftoppm renders
// an applied rotation as it rendered the turned input.
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangePageOrientation.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVCheckPageRotation.h"
#include "visitors/document/GOVSelectByPageOrientation.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageorientationtest {

using runlistfixture::Entries;
// Per page from 1, the entries qpdf reads: key to values.
using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_orientation_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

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
        std::vector<double>& values = entries[page][key];
        double value = 0;
        while (words >> value)
            values.push_back(value);
    }
    return entries;
}

// Per page, the share of pixels whose renders differ.
std::vector<double> RenderDifference(const std::string& a, const std::string& b) {
    std::istringstream lines(Output(std::string(pikepdffixtures::kPython) +
                                    " " QZV_SOURCE_DIR
                                    "/tests/render_difference.py --threshold 25 --resolution 18 '" +
                                    a + "' '" + b + "'"));
    std::vector<double> shares;
    double share = 0;
    while (lines >> share)
        shares.push_back(share);
    return shares;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

// The /Rotate of each page, -1 where the page has none.
std::vector<double> RotationsOf(const PageEntries& entries) {
    std::vector<double> rotations;
    for (const auto& page : entries) {
        const auto found = page.second.find("/Rotate");
        rotations.push_back(found == page.second.end() ? -1 : found->second.at(0));
    }
    return rotations;
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

class PageOrientationTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string Fixture(const char* name) const { return mFolder + "/" + name; }

    // Runs the action over the fixture; the instances of each page go to mPageInstances, all
    // of them (the document's too) to mInstances. With save, the pages' contents are written
    // back, the result is saved, checked by qpdf and read back.
    PageEntries RunOver(const GOVisitorBase& action, const char* fixture, bool save) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            GOVisitorBase* run = nullptr;
            for (auto& entry : entries)
                if (entry->GetID() == action.GetID())
                    run = entry.get();
            EXPECT_NE(run, nullptr);
            if (run == nullptr)
                return {};
            mLastConfiguration = run->GetRecordConfiguration();
            mPageInstances = PageInstances(document, mLastConfiguration);
            mInstances = Instances(document, mLastConfiguration);
            if (!save)
                return {};
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        Output("qpdf --check '" + out + "' 2>&1");
        mLastOutput = out;
        return EntriesOf(out);
    }

    const GrValue* Constant(const char* key) const {
        if (mLastConfiguration == nullptr || mLastConfiguration->GetConstants() == nullptr)
            return nullptr;
        return mLastConfiguration->GetConstants()->GetValue(GName(key));
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    GrRecordConfiguration* mLastConfiguration = nullptr;
    std::vector<int> mPageInstances;
    int mInstances = 0;
    std::string mLastOutput;
};

// orient.pdf: 1 portrait 200 x 300; 2 landscape 300 x 200; 3 landscape turned by 90 (shown
// portrait); 4 square; 5 square 300 x 300 with a portrait trim box 100 x 200; 6 portrait with a
// trim box that, cut to the media box, is landscape 200 x 100. A page turned to portrait gets 0
// when its box is taller than wide, else 270; one turned to landscape 90 when taller, else 0.
TEST_F(PageOrientationTest, PagesOfTheOtherOrientationAreTurnedByTheirReferenceBox) {
    struct Case {
        const char* what;
        int32_t wanted;
        int32_t box;
        bool onlyIfDiffer;
        const char* fixture;
        std::vector<int> instances;
        // /Rotate per page, -1 for none.
        std::vector<double> rotations;
    };
    const Case cases[] = {
        {"portrait by the media box",
         567,
         1,
         false,
         "orient.pdf",
         {0, 1, 0, 0, 0, 0},
         {-1, 270, 90, -1, -1, -1}},
        {"landscape by the media box",
         568,
         1,
         false,
         "orient.pdf",
         {1, 0, 1, 0, 0, 1},
         {90, -1, 0, -1, -1, 90}},
        {"portrait by the trim box",
         567,
         4,
         false,
         "orient.pdf",
         {0, 1, 0, 0, 0, 1},
         {-1, 270, 90, -1, -1, 270}},
        {"landscape by the trim box",
         568,
         4,
         false,
         "orient.pdf",
         {1, 0, 1, 0, 1, 0},
         {90, -1, 0, -1, 90, -1}},
        {"an unknown orientation acts as landscape",
         5,
         1,
         false,
         "orient.pdf",
         {1, 0, 1, 0, 0, 1},
         {90, -1, 0, -1, -1, 90}},
        {"the most found: three portrait pages against one landscape",
         569,
         1,
         false,
         "orient.pdf",
         {0, 1, 0, 0, 0, 0},
         {-1, 270, 90, -1, -1, -1}},
        {"the most found on a tie is portrait",
         569,
         1,
         false,
         "even.pdf",
         {0, 1, 0, 1, 1, 0},
         {-1, 270, -1, 270, 270, -1}},
        {"only if pages differ, and they do",
         567,
         1,
         true,
         "orient.pdf",
         {0, 1, 0, 0, 0, 0},
         {-1, 270, 90, -1, -1, -1}},
        {"only if pages differ, and every page is landscape or square",
         567,
         1,
         true,
         "landscape.pdf",
         {0, 0, 0},
         {-1, -1, 180}},
        {"without that condition the same pages turn",
         567,
         1,
         false,
         "landscape.pdf",
         {1, 0, 1},
         {270, -1, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVChangePageOrientation fix(567, 4);
        Set<int32_t>(fix, "WantedOrientation", c.wanted);
        Set(fix, "ReferenceBox", GOPage::PageBoxType(c.box));
        Set(fix, "OnlyIfPagesDiffer", c.onlyIfDiffer);
        fix.LoadSettings();
        const PageEntries after = RunOver(fix, c.fixture, true);
        EXPECT_EQ(mPageInstances, c.instances);
        EXPECT_EQ(RotationsOf(after), c.rotations);
    }
}

TEST_F(PageOrientationTest, TheOrientationFixNamesTheWantedOrientationInItsReport) {
    const struct {
        int32_t wanted;
        int32_t text;
    } cases[] = {{567, 4309445}, {568, 4309446}, {569, 4309590}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        GOVChangePageOrientation fix(c.wanted, 1);
        RunOver(fix, "single.pdf", false);
        ASSERT_NE(mLastConfiguration, nullptr);
        const GrValue* value = Constant("RequiredPageOrientation");
        if (c.text == 0) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->Equals(GrValueStringID(c.text)));
    }
}

TEST_F(PageOrientationTest, TheOrientationCheckReportsPagesOfTheWrongOrientationOrAMixedDocument) {
    struct Case {
        const char* what;
        int32_t purpose;
        int32_t box;
        const char* fixture;
        std::vector<int> pages;
        // Every instance, the document's included.
        int all;
        int32_t text;
    };
    const Case cases[] = {
        {"all portrait by the media box", 969, 1, "orient.pdf", {0, 1, 0, 0, 0, 0}, 1, 4309436},
        {"all landscape by the media box", 970, 1, "orient.pdf", {1, 0, 1, 0, 0, 1}, 3, 4309437},
        {"all portrait by the trim box", 969, 4, "orient.pdf", {0, 1, 0, 0, 0, 1}, 2, 4309436},
        {"all landscape by the trim box", 970, 4, "orient.pdf", {1, 0, 1, 0, 1, 0}, 3, 4309437},
        {"the same orientation over a mixed document",
         971,
         1,
         "orient.pdf",
         {0, 0, 0, 0, 0, 0},
         1,
         4309438},
        {"the same orientation over landscape and square pages",
         971,
         1,
         "landscape.pdf",
         {0, 0, 0},
         0,
         4309438},
        {"the same orientation over one page", 971, 1, "single.pdf", {0}, 0, 4309438},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVCheckPageOrientation check(971, 4);
        Set(check, "Purpose", GOVCheckPageOrientation::CheckAction(c.purpose));
        Set(check, "ReferenceBox", GOPage::PageBoxType(c.box));
        check.LoadSettings();
        // The settings reach the select through a stored record, as an opened list reads them.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        check.WriteSettings(record);
        GOVCheckPageOrientation read(971, 4);
        ASSERT_TRUE(read.ReadSettings(record));
        RunOver(read, c.fixture, false);
        EXPECT_EQ(mPageInstances, c.pages);
        EXPECT_EQ(mInstances, c.all);
        const GrValue* text = Constant("OrientationType");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->Equals(GrValueStringID(c.text)));
    }
}

// rotations.pdf: /Rotate absent, -90, 270, 90, 630 and 180.
TEST_F(PageOrientationTest, TheRotationCheckReportsPagesTurnedOtherwiseThanTheAngle) {
    const struct {
        int32_t rotation;
        std::vector<int> pages;
    } cases[] = {
        {270, {1, 0, 0, 1, 0, 1}},
        {-90, {1, 0, 0, 1, 0, 1}},
        {0, {0, 1, 1, 1, 1, 1}},
        {450, {1, 1, 1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        GOVCheckPageRotation check(c.rotation);
        RunOver(check, "rotations.pdf", false);
        EXPECT_EQ(mPageInstances, c.pages);
        const auto* angle = dynamic_cast<const GrValueNumber*>(Constant("Rotation"));
        ASSERT_NE(angle, nullptr);
        EXPECT_EQ(angle->GetValue(), c.rotation);
    }
    GOVCheckPageRotation check(0);
    Set<int32_t>(check, "Rotation", 270);
    check.LoadSettings();
    GString text;
    check.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
              "Check if page rotation angle is 270 degrees");
    // The run list keeps the pages the rotation select leaves out: duplicate, select, NOT,
    // AND, the check, remove the top.
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    std::vector<int32_t> ids;
    for (const auto& entry : entries)
        ids.push_back(entry->GetID());
    EXPECT_EQ(ids, (std::vector<int32_t>{1215, 4199, 4500, 1218, 1217, 4501, 1219}));
}

// apply.pdf, all 600 x 800: 1 turned by 90 with a trim box; 2 unturned; 3 turned by 360; 4 and
// 5 turned by -90 and 270 with a bleed box; 6 turned by 180 with its media box at (50, 50) and
// a crop box. By 90 a point (x, y) goes to (y, 600 - x); by -90 or 270 to (800 - y, x); by 180
// on page 6 to (700 - x, 900 - y).
TEST_F(PageOrientationTest, ApplyingTheRotationTurnsBoxesAndContentSoThatPagesLookAsBefore) {
    GOVChangeApplyPageRotation fix;
    const PageEntries after = RunOver(fix, "apply.pdf", true);
    EXPECT_EQ(mPageInstances, (std::vector<int>{1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(RotationsOf(after), (std::vector<double>{0, -1, 360, 0, 0, 0}));
    ExpectValues(after.at(1).at("/MediaBox"), {0, 0, 800, 600});
    ExpectValues(after.at(1).at("/TrimBox"), {20, 490, 220, 590});
    for (int page : {2, 3})
        ExpectValues(after.at(page).at("/MediaBox"), {0, 0, 600, 800});
    for (int page : {4, 5}) {
        SCOPED_TRACE(page);
        ExpectValues(after.at(page).at("/MediaBox"), {0, 0, 800, 600});
        ExpectValues(after.at(page).at("/BleedBox"), {400, 0, 800, 300});
    }
    ExpectValues(after.at(6).at("/MediaBox"), {50, 50, 650, 850});
    ExpectValues(after.at(6).at("/CropBox"), {300, 400, 600, 800});
    const std::vector<double> shares = RenderDifference(Fixture("apply.pdf"), mLastOutput);
    ASSERT_EQ(shares.size(), 6u);
    for (size_t page = 0; page < shares.size(); ++page)
        EXPECT_LT(shares[page], 0.01) << "page " << page + 1;
}

// The matrices the fix applies, worked by hand: exact quarter turns, the identity for a whole
// turn.
TEST_F(PageOrientationTest, TheRotationMatrixTurnsBackOntoTheMediaBoxCorner) {
    const struct {
        int page;
        GMatrix expected;
    } cases[] = {{1, GMatrix(0, -1, 1, 0, 0, 600)},
                 {2, GMatrix()},
                 {3, GMatrix()},
                 {4, GMatrix(0, 1, -1, 0, 800, 0)},
                 {5, GMatrix(0, 1, -1, 0, 800, 0)},
                 {6, GMatrix(-1, 0, 0, -1, 700, 900)}};
    GODocument document(pikepdffixtures::PathOf(Fixture("apply.pdf")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        GMatrix m;
        document.GetPage(c.page - 1)->GetRotationMatrix(m);
        EXPECT_EQ(m.mA, c.expected.mA);
        EXPECT_EQ(m.mB, c.expected.mB);
        EXPECT_EQ(m.mC, c.expected.mC);
        EXPECT_EQ(m.mD, c.expected.mD);
        EXPECT_EQ(m.mE, c.expected.mE);
        EXPECT_EQ(m.mF, c.expected.mF);
    }
}

TEST(PageOrientationUnitTest, RecordsHoldTheVersionsTheirSettingsNeed) {
    struct Case {
        const char* what;
        int32_t box;
        bool differ;
        int32_t version;
        std::vector<int32_t> tags;
    };
    const Case cases[] = {
        {"the media box alone", 1, false, 1, {1}},
        {"the media box, only if pages differ", 1, true, 2, {1, 2}},
        {"the trim box", 4, false, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVChangePageOrientation fix(568, c.box);
        Set(fix, "OnlyIfPagesDiffer", c.differ);
        fix.LoadSettings();
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        fix.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        for (int32_t tag = 1; tag <= 3; ++tag)
            EXPECT_EQ(record.Has(tag), std::count(c.tags.begin(), c.tags.end(), tag) == 1) << tag;
        GOVChangePageOrientation read(567, 5);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetWantedOrientation(), 568);
        EXPECT_EQ(read.GetReferenceBox(), c.box);
        EXPECT_EQ(read.GetOnlyIfPagesDiffer(), c.differ);
    }
    // Tags 1 and 2 without a version list read as version 1: only tag 1.
    recordfile::RecordDocument doc;
    const GOTaggedRecord old(doc.Record(), false, false);
    old.WriteLong(1, 568);
    old.WriteBool(2, true);
    GOVChangePageOrientation read(567, 4);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetWantedOrientation(), 568);
    EXPECT_FALSE(read.GetOnlyIfPagesDiffer());
    EXPECT_EQ(read.GetReferenceBox(), GOPage::kMediaBox);

    // The check: the reference box only when it is not the media box.
    for (int32_t box : {1, 4}) {
        SCOPED_TRACE(box);
        GOVCheckPageOrientation check(970, box);
        recordfile::RecordDocument checkDoc;
        const GOTaggedRecord record(checkDoc.Record(), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], box == 1 ? 1 : 2);
        EXPECT_EQ(record.Has(2), box != 1);
        GOVCheckPageOrientation readCheck(971, 5);
        ASSERT_TRUE(readCheck.ReadSettings(record));
        EXPECT_EQ(readCheck.GetPurpose(), 970);
        EXPECT_EQ(readCheck.GetReferenceBox(), box);
        // The read purpose attaches its select: the portrait pages, by the box read.
        Entries entries;
        runlistfixture::Expand({&readCheck}, entries);
        const auto* select = runlistfixture::EntryOf<GOVSelectByPageOrientation>(entries);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetAction(), GOVSelectByPageOrientation::kPortraitAction);
        EXPECT_EQ(select->GetReferenceBox(), box);
    }
    // The rotation check keeps its angle under tag 1 without a version list.
    GOVCheckPageRotation rotation(-90);
    recordfile::RecordDocument rotationDoc;
    const GOTaggedRecord rotationRecord(rotationDoc.Record(), false, false);
    rotation.WriteSettings(rotationRecord);
    int32_t angle = 0;
    ASSERT_TRUE(rotationRecord.ReadLong(1, angle));
    EXPECT_EQ(angle, -90);
    EXPECT_FALSE(rotationRecord.Has(GOTaggedRecord::kTagVersions));
    GOVCheckPageRotation readRotation(0);
    ASSERT_TRUE(readRotation.ReadSettings(rotationRecord));
    EXPECT_EQ(readRotation.GetRotation(), -90);
}

TEST(PageOrientationUnitTest, SettingsLoadOnlyFromValuesOfTheirTypes) {
    GOVChangePageOrientation fix(568, 4);
    // A wanted orientation of another type reads as 0; the others keep their values.
    Set(fix, "WantedOrientation", 567.0);
    Set<int32_t>(fix, "ReferenceBox", 2);
    Set<int32_t>(fix, "OnlyIfPagesDiffer", 1);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetWantedOrientation(), 0);
    EXPECT_EQ(fix.GetReferenceBox(), 4);
    EXPECT_FALSE(fix.GetOnlyIfPagesDiffer());

    GOVCheckPageOrientation check(969, 4);
    Set<int32_t>(check, "Purpose", 970);
    check.LoadSettings();
    EXPECT_EQ(check.GetPurpose(), 969);
    Set(check, "Purpose", GOVCheckPageOrientation::kAllLandscape);
    check.LoadSettings();
    EXPECT_EQ(check.GetPurpose(), 970);
    EXPECT_EQ(check.GetSetting(GBuffer("Purpose"))->GetType(), int32_t(3371454798u));

    GOVCheckPageRotation rotation(90);
    Set(rotation, "Rotation", 180.0);
    rotation.LoadSettings();
    EXPECT_EQ(rotation.GetRotation(), 90);
}

} // namespace govpageorientationtest
