// The page-box layout check and fix run as actions of a list over small files pikepdf wrote:
// screen viewing, press layout with bleed and media offsets (a turned page and a page with a user
// unit among them) and PDF/X box nesting. The check's reasons are read from the report, the
// fix's boxes back with qpdf, which also checks each saved file.
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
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

namespace govpageboxlayouttest {

using Boxes = std::map<int, std::map<std::string, std::vector<double>>>;
using Box = std::vector<double>;

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

Boxes BoxesOf(const std::string& file) {
    std::istringstream lines(
        Output(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/visitors/document/page_entries_of.py '" + file + "'"));
    Boxes boxes;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        if (!(words >> page >> key) || key == "/Rotate")
            continue;
        double value = 0;
        while (words >> value)
            boxes[page][key].push_back(value);
    }
    return boxes;
}

template <class T>
std::vector<int32_t> ToVector(const GTable<T>& table) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(int32_t(table[i]));
    return values;
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

GOVCheckPageBoxLayout CheckOf(int32_t purpose, double media, double bleed, int32_t crop,
                              int32_t version) {
    return GOVCheckPageBoxLayout(purpose, media, bleed, crop, version);
}

// The registered prototype, then configured by its keys as the editor does.
std::unique_ptr<GOVChangePageBoxLayout> Fix(int32_t purpose, double media, double bleed,
                                            int32_t crop, int32_t version) {
    auto fix =
        std::make_unique<GOVChangePageBoxLayout>(777, 0, 0, 7778, nullptr, 0, false, 0, 0, 0, 0);
    Set<int32_t>(*fix, "Purpose", purpose);
    Set(*fix, "MinMediaOffset", media);
    Set(*fix, "MinBleedOffset", bleed);
    Set<int32_t>(*fix, "WhatWithCropBox", crop);
    Set<int32_t>(*fix, "PDFXVersion", version);
    fix->LoadSettings();
    return fix;
}

class PageBoxLayoutTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/document/make_page_box_layout_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    // Runs the action over the fixture and saves; per page its instances and the reasons it
    // reported.
    std::string RunAndSave(const GOVisitorBase& action, const char* fixture) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + fixture));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        mConfiguration = entries.back()->GetRecordConfiguration();
        mInstances = PageInstances(document, mConfiguration);
        mReasons.clear();
        for (const std::vector<GrValueRef>& values :
             PageValues(document, mConfiguration, "PageBoxLayoutError")) {
            std::vector<int32_t> ids;
            for (const GrValueRef& value : values) {
                const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
                EXPECT_NE(table, nullptr);
                for (int32_t i = 0; table != nullptr && i < table->GetCount(); ++i) {
                    const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i));
                    ids.push_back(id ? id->GetID() : -1);
                }
            }
            mReasons.push_back(ids);
        }
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    void ExpectLayoutName(int32_t message) {
        ASSERT_NE(mConfiguration, nullptr);
        const GrValue* name = mConfiguration->GetConstants()->GetValue(GName("BoxLayoutType"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->Equals(GrValueStringID(message)));
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    GrRecordConfiguration* mConfiguration = nullptr;
    std::vector<int> mInstances;
    std::vector<std::vector<int32_t>> mReasons;
};

// The reasons each page breaks the layout, in the order found.
TEST_F(PageBoxLayoutTest, TheCheckReportsEachBrokenRuleOfThePurposeInTheOrderFound) {
    struct Case {
        const char* fixture;
        int32_t purpose, crop, version;
        double media, bleed;
        int32_t layoutName;
        std::vector<std::vector<int32_t>> reasons;
    };
    const Case cases[] = {
        // Crop box off the media box, then the first production box present.
        {"screen.pdf", 777, 7778, 0, 0, 0, 4309443, {{4310509, 4310512}, {}, {4310512}}},
        // Bleed within 1 point of its offset passes; page 4's bleed is its crop box, too close to
        // the media box, and the crop box is not the media box.
        {"press.pdf",
         778,
         7778,
         0,
         20,
         9,
         4309444,
         {{}, {4310507}, {4310507}, {4310506, 4310509}, {4310506}}},
        {"pdfx.pdf", 779, 7778, 4, 0, 0, 4310410, {{4310524}, {4310525}, {4310522}, {4310516}}},
        // PDF/X-6 asks for a trim box and lets an art box stay.
        {"pdfx.pdf", 779, 7778, 8, 0, 0, 4312750, {{}, {4310510}, {4310522}, {4310516}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.purpose) + " " +
                     std::to_string(c.version));
        GOVCheckPageBoxLayout check = CheckOf(c.purpose, c.media, c.bleed, c.crop, c.version);
        check.CreateSharedState();
        RunAndSave(check, c.fixture);
        EXPECT_EQ(mReasons, c.reasons);
        std::vector<int> instances;
        bool any = false;
        for (const std::vector<int32_t>& reasons : c.reasons) {
            instances.push_back(reasons.empty() ? 0 : 1);
            any = any || !reasons.empty();
        }
        EXPECT_EQ(mInstances, instances);
        EXPECT_EQ(check.IsViolated(), any);
        ExpectLayoutName(c.layoutName);
    }
}

TEST_F(PageBoxLayoutTest, ScreenViewingGivesThePageItsFirstBoxAndDropsTheProductionBoxes) {
    const std::string out = RunAndSave(*Fix(777, 0, 0, 7778, 0), "screen.pdf");
    EXPECT_EQ(mInstances, (std::vector<int>{1, 0, 1}));
    ExpectLayoutName(4309443);
    const Boxes after = BoxesOf(out);
    // Page 1: the trim box (no art box); page 3: the art box, first in the search order.
    EXPECT_EQ(after.at(1), (std::map<std::string, Box>{{"/MediaBox", {20, 20, 592, 772}},
                                                       {"/CropBox", {20, 20, 592, 772}}}));
    EXPECT_EQ(after.at(2), (std::map<std::string, Box>{{"/MediaBox", {0, 0, 612, 792}}}));
    EXPECT_EQ(after.at(3), (std::map<std::string, Box>{{"/MediaBox", {50, 50, 300, 300}}}));

    // With the media box first in the order, the pages keep their size.
    auto mediaFirst = Fix(777, 0, 0, 7778, 0);
    Set(*mediaFirst, "WantedBoxOrder",
        GTable<GOPage::PageBoxType>{GOPage::kMediaBox, GOPage::kCropBox, GOPage::kArtBox,
                                    GOPage::kTrimBox, GOPage::kBleedBox});
    mediaFirst->LoadSettings();
    const Boxes kept = BoxesOf(RunAndSave(*mediaFirst, "screen.pdf"));
    EXPECT_EQ(kept.at(1), (std::map<std::string, Box>{{"/MediaBox", {0, 0, 612, 792}},
                                                      {"/CropBox", {0, 0, 612, 792}}}));
    EXPECT_EQ(kept.at(3), (std::map<std::string, Box>{{"/MediaBox", {0, 0, 612, 792}}}));
}

TEST_F(PageBoxLayoutTest, PressLayoutGrowsBleedAndMediaBoxToTheirOffsets) {
    const std::string out = RunAndSave(*Fix(778, 20, 9, 7778, 0), "press.pdf");
    EXPECT_EQ(mInstances, (std::vector<int>{0, 1, 1, 1, 1}));
    const Boxes after = BoxesOf(out);
    const Box trim = {100, 100, 500, 700};
    const Box letter = {0, 0, 612, 792};
    const Box bleed9 = {91, 91, 509, 709};
    // 8.5 points is within the slack: unchanged.
    EXPECT_EQ(after.at(1), (std::map<std::string, Box>{{"/MediaBox", letter},
                                                       {"/TrimBox", trim},
                                                       {"/BleedBox", {91.5, 91.5, 508.5, 708.5}}}));
    // 7.5 points moves to exactly 9, turned or not.
    for (int page : {2, 3})
        EXPECT_EQ(after.at(page),
                  (std::map<std::string, Box>{
                      {"/MediaBox", letter}, {"/TrimBox", trim}, {"/BleedBox", bleed9}}))
            << page;
    // A missing bleed box is made; the crop box becomes the media box.
    EXPECT_EQ(after.at(4), (std::map<std::string, Box>{{"/MediaBox", letter},
                                                       {"/CropBox", letter},
                                                       {"/TrimBox", trim},
                                                       {"/BleedBox", bleed9}}));
    // The media box grows to 20 points beyond the bleed box.
    EXPECT_EQ(after.at(5), (std::map<std::string, Box>{{"/MediaBox", {-9, -9, 529, 729}},
                                                       {"/TrimBox", {20, 20, 500, 700}},
                                                       {"/BleedBox", {11, 11, 509, 709}}}));

    // With /UserUnit 2 a made bleed box is 9 / 2 beyond the trim box in page units; the crop box
    // that must equal the trim box is made too.
    const Boxes unit = BoxesOf(RunAndSave(*Fix(778, 0, 9, 7777, 0), "press-unit.pdf"));
    EXPECT_EQ(mInstances, (std::vector<int>{1}));
    EXPECT_EQ(unit.at(1), (std::map<std::string, Box>{{"/MediaBox", letter},
                                                      {"/CropBox", trim},
                                                      {"/TrimBox", trim},
                                                      {"/BleedBox", {95.5, 95.5, 504.5, 704.5}}}));
}

TEST_F(PageBoxLayoutTest, PDFXLayoutNestsTheBoxesAsTheVersionAsks) {
    const Box letter = {0, 0, 612, 792};
    const Box trim = {20, 20, 592, 772};
    // PDF/X-4: the art box beside a trim box goes, a page without both stays as it is, a bleed
    // box beyond the media box is cut to it, a crop box inside the trim box becomes the media box.
    const Boxes x4 = BoxesOf(RunAndSave(*Fix(779, 0, 0, 7778, 4), "pdfx.pdf"));
    EXPECT_EQ(mInstances, (std::vector<int>{1, 0, 1, 1}));
    ExpectLayoutName(4310410);
    EXPECT_EQ(x4.at(1), (std::map<std::string, Box>{{"/MediaBox", letter}, {"/TrimBox", trim}}));
    EXPECT_EQ(x4.at(2), (std::map<std::string, Box>{{"/MediaBox", letter}}));
    EXPECT_EQ(x4.at(3), (std::map<std::string, Box>{
                            {"/MediaBox", letter}, {"/TrimBox", trim}, {"/BleedBox", letter}}));
    EXPECT_EQ(x4.at(4), (std::map<std::string, Box>{
                            {"/MediaBox", letter}, {"/CropBox", letter}, {"/TrimBox", trim}}));

    // PDF/X-6 keeps the art box; a missing trim box is made from the media box and the offsets.
    auto x6 = Fix(779, 0, 0, 7778, 8);
    Set(*x6, "SetMissingTrimBox", true);
    Set(*x6, "TrimBoxOffsetLeft", 10.0);
    Set(*x6, "TrimBoxOffsetRight", 20.0);
    Set(*x6, "TrimBoxOffsetTop", 30.0);
    Set(*x6, "TrimBoxOffsetBottom", 40.0);
    x6->LoadSettings();
    const Boxes after = BoxesOf(RunAndSave(*x6, "pdfx.pdf"));
    EXPECT_EQ(mInstances, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(after.at(1),
              (std::map<std::string, Box>{
                  {"/MediaBox", letter}, {"/TrimBox", trim}, {"/ArtBox", {30, 30, 582, 762}}}));
    EXPECT_EQ(after.at(2), (std::map<std::string, Box>{{"/MediaBox", letter},
                                                       {"/TrimBox", {10, 40, 592, 762}}}));
}

// The record version follows the PDF/X version; an older record leaves the settings it does not
// hold as the reading action has them.
TEST(PageBoxLayoutUnitTest, RecordsCarryTheVersionOfTheirPDFXVersion) {
    const struct {
        int32_t pdfx, version;
    } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdfx);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVCheckPageBoxLayout(779, 1.5, 2.5, 7777, c.pdfx).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(ToVector(versions), std::vector<int32_t>{c.version});
        GOVCheckPageBoxLayout read(777, 0, 0, 7778, 5);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), 779);
        EXPECT_EQ(read.GetMinMediaOffset(), 1.5);
        EXPECT_EQ(read.GetMinBleedOffset(), 2.5);
        EXPECT_EQ(read.GetCropRule(), 7777);
        EXPECT_EQ(read.GetPDFXVersion(), c.version > 1 ? c.pdfx : 0);
    }

    const GTable<GOPage::PageBoxType> order{GOPage::kBleedBox, GOPage::kMediaBox, GOPage::kCropBox,
                                            GOPage::kTrimBox, GOPage::kArtBox};
    for (int32_t pdfx : {0, 4}) {
        SCOPED_TRACE(pdfx);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVChangePageBoxLayout(779, 1, 2, 7777, &order, pdfx, true, 3, 4, 5, 6)
            .WriteSettings(record);
        int32_t first = 0;
        ASSERT_TRUE(record.ReadLong(GOVChangePageBoxLayout::kFirstOrderTag, first));
        EXPECT_EQ(first, GOPage::kBleedBox);
        GOVChangePageBoxLayout read(777, 0, 0, 7778, nullptr, 9, false, 7, 7, 7, 7);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), 779);
        EXPECT_EQ(ToVector(read.GetOrder()), ToVector(order));
        EXPECT_EQ(read.GetPDFXVersion(), pdfx);
        // Version 1 (PDF/X version 0) holds no trim-box settings.
        EXPECT_EQ(read.GetSetMissingTrimBox(), pdfx != 0);
        EXPECT_EQ(read.GetTrimBoxOffsets()[0], pdfx != 0 ? 3 : 7);
        EXPECT_EQ(read.GetTrimBoxOffsets()[3], pdfx != 0 ? 6 : 7);
    }

    // The order is published as a box-order table, always of the five boxes.
    const GOVChangePageBoxLayout prototype(777, 0, 0, 7778, nullptr, 0, false, 0, 0, 0, 0);
    ASSERT_FALSE(prototype.GetSetting(GBuffer("WantedBoxOrder")).IsNull());
    EXPECT_EQ(prototype.GetSetting(GBuffer("WantedBoxOrder"))->GetType(), 1023);
    EXPECT_EQ(ToVector(prototype.GetOrder()), (std::vector<int32_t>{3, 4, 2, 5, 1}));

    // A value of another type: the check's longs become 0, the fix keeps all but the version.
    GOVCheckPageBoxLayout check(779, 0, 0, 7777, 4);
    GOVChangePageBoxLayout fix(779, 0, 0, 7777, nullptr, 4, false, 0, 0, 0, 0);
    for (GOVisitorBase* visitor :
         {static_cast<GOVisitorBase*>(&check), static_cast<GOVisitorBase*>(&fix)}) {
        for (const char* key : {"Purpose", "WhatWithCropBox", "PDFXVersion", "WantedBoxOrder"})
            visitor->SetSetting(GBuffer(key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
        visitor->LoadSettings();
    }
    EXPECT_EQ(check.GetPurpose(), 0);
    EXPECT_EQ(check.GetCropRule(), 0);
    EXPECT_EQ(check.GetPDFXVersion(), 0);
    EXPECT_EQ(fix.GetPurpose(), 779);
    EXPECT_EQ(fix.GetPDFXVersion(), 0);
    EXPECT_EQ(fix.GetOrder().GetCount(), 5);
}

} // namespace govpageboxlayouttest
