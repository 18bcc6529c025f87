// Transfer functions baked into colours, run as an action of a list over pages pikepdf wrote:
// the fixed file renders in Ghostscript as the original does with its transfer functions, the
// functions are gone where they were applied, and the records name what could not be applied.
// Also the settings, the stored record and its versions.
#include "visitors/output/GOVChangeApplyTR.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace govapplytransfertest {

using Counts = std::vector<int>;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class ApplyTransferTest : public pikepdfrunlisttest::PikepdfRunListTest<ApplyTransferTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("gs", "qpdf");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_transfer_overprint_fixtures.py"));
    }

    // Runs the fix as a list's only action over transfers.pdf and saves the result; the applied
    // and the not-applied instances of each page.
    std::pair<Counts, Counts> RunFix(const GOVChangeApplyTR& fix, const std::string& saveAs) {
        GODocument document(pikepdffixtures::PathOf(Fixture("transfers.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* run = runlistfixture::EntryOf<GOVChangeApplyTR>(entries);
        EXPECT_NE(run, nullptr);
        std::pair<Counts, Counts> counts;
        if (run) {
            counts.first = PageInstances(document, run->GetAppliedRecord());
            counts.second = PageInstances(document, run->GetNotAppliedRecord());
        }
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(saveAs)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        Shell("qpdf --check '" + Fixture(saveAs) + "'");
        return counts;
    }

    // Per page, the largest channel difference of Ghostscript's renderings of the two files.
    static std::vector<std::string> Difference(const std::string& first, const std::string& second,
                                               const char* device) {
        return Lines(Shell(std::string(pikepdffixtures::kPython) +
                           " " QZV_SOURCE_DIR "/tests/render_difference.py --largest --device " +
                           device + " --resolution 20 --folder '" + Folder()->Path() + "' '" +
                           Fixture(first) + "' '" + Fixture(second) + "'"));
    }

    static std::vector<std::string> Probe(const std::string& file) {
        return Lines(Shell(std::string(pikepdffixtures::kPython) +
                           " " QZV_SOURCE_DIR "/tests/visitors/output/transfer_state_probe.py '" +
                           Fixture(file) + "'"));
    }
};

// Ghostscript rounds each rendering to 8 bits; a resampled tint transform adds its own step.
const int kTolerance = 3;

bool Within(const std::string& difference) {
    return difference != "missing" && std::stoi(difference) <= kTolerance;
}

TEST_F(ApplyTransferTest, TheFixedFilePrintsAsGhostscriptAppliesTheTransfers) {
    GOVChangeApplyTR fix(0xC400, GOVChangeApplyTR::kSpotsUnchanged);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    fix.SetReportMode(GrDefaultLogging::kWarning);
    const auto counts = RunFix(fix, "transfers-fixed.pdf");
    // Pages: CMYK, RGB, spot (left alone), DeviceN with a spot (not applied), Identity, shading,
    // gray, CMYK image, Separation Cyan, Lab (not applied), stencil mask, filled and stroked,
    // text, DeviceN image (not applied), Indexed image, a sampled function.
    EXPECT_EQ(counts.first, (Counts{1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(counts.second, (Counts{0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}));

    const std::vector<std::string> cmyk =
        Difference("transfers.pdf", "transfers-fixed.pdf", "tiff32nc");
    ASSERT_EQ(cmyk.size(), 16u);
    for (size_t page = 0; page < cmyk.size(); ++page) {
        SCOPED_TRACE(page);
        // Ghostscript converts RGB into CMYK through profiles, where a transfer function then
        // acts on other values; the page is compared on an RGB device below. The shading keeps
        // its colours and loses its function, as it is asked to. Ghostscript applies the
        // function of a CMYK image (here also of the Indexed one) to its black samples only;
        // the samples are compared with the function's values below.
        if (page == 1 || page == 5 || page == 7 || page == 14)
            continue;
        EXPECT_TRUE(Within(cmyk[page])) << cmyk[page];
    }
    const std::vector<std::string> rgb =
        Difference("transfers.pdf", "transfers-fixed.pdf", "tiff24nc");
    ASSERT_EQ(rgb.size(), 16u);
    EXPECT_TRUE(Within(rgb[1])) << rgb[1];
    EXPECT_FALSE(Within(cmyk[5])) << "the shading's colours were changed";

    // The functions went wherever they were applied or were names only.
    const std::vector<std::string> probe = Probe("transfers-fixed.pdf");
    ASSERT_EQ(probe.size(), 16u);
    const bool kept[] = {false, false, true,  true,  false, false, false, false,
                         false, true,  false, false, false, true,  false, false};
    for (size_t page = 0; page < probe.size(); ++page)
        EXPECT_EQ(probe[page].rfind("TR", 0) == 0, kept[page]) << page << " " << probe[page];
    EXPECT_NE(probe[12].find("k:0.360,0.640,0.840,0.190"), std::string::npos) << probe[12];
    // The sampled function is read between its samples: 1 - f(1 - c) with f(0.8) =
    // (108 + 0.2 (255 - 108)) / 255 for cyan 0.2.
    EXPECT_NE(probe[15].find("k:0.461,"), std::string::npos) << probe[15];
    // 1 - (1 - c)^2 of each component: 0.2 0.4 0.6 0 and 0.8 0 0 0.2 as bytes.
    EXPECT_NE(probe[7].find("Do:92,163,214,0,245,0,0,92"), std::string::npos) << probe[7];
    // The Indexed image keeps its indices; its palette takes the functions.
    EXPECT_NE(probe[14].find("Do:0,1:palette:92,163,214,0,245,0,0,92"), std::string::npos)
        << probe[14];
    // The DeviceN image is left as it was.
    EXPECT_NE(probe[13].find("Do:51,102,204,0"), std::string::npos) << probe[13];
    EXPECT_NE(probe[0].find("k:0.360,0.640,0.840,0.190"), std::string::npos) << probe[0];
    // Identity leaves the colour as it was.
    EXPECT_NE(probe[4].find("k:0.500,0.000,0.000,0.000"), std::string::npos) << probe[4];
}

TEST_F(ApplyTransferTest, SpotColoursFollowTheirBehaviour) {
    const struct {
        int32_t behaviour;
        const char* file;
        int applied;
        bool transfer;
    } cases[] = {
        {GOVChangeApplyTR::kSpotsUnchanged, "spots-0.pdf", 0, true},
        {GOVChangeApplyTR::kSpotTints, "spots-1.pdf", 1, false},
        {GOVChangeApplyTR::kSpotTintTransform, "spots-2.pdf", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        GOVChangeApplyTR fix(0xC400, c.behaviour);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        const auto counts = RunFix(fix, c.file);
        ASSERT_EQ(counts.first.size(), 16u);
        EXPECT_EQ(counts.first[2], c.applied);
        EXPECT_EQ(counts.second[2], 0);
        // The DeviceN colour with a spot never takes the functions.
        EXPECT_EQ(counts.first[3], 0);
        const std::vector<std::string> probe = Probe(c.file);
        ASSERT_EQ(probe.size(), 16u);
        EXPECT_EQ(probe[2].rfind("TR", 0) == 0, c.transfer) << probe[2];
        const std::vector<std::string> difference = Difference("transfers.pdf", c.file, "tiff32nc");
        ASSERT_EQ(difference.size(), 16u);
        if (c.behaviour == GOVChangeApplyTR::kSpotTints) {
            // The tint becomes 1 - (1 - 0.6)^2, painted through the untouched tint transform:
            // not what the alternate's transfer functions print.
            EXPECT_NE(probe[2].find("scn:0.840"), std::string::npos) << probe[2];
            EXPECT_FALSE(Within(difference[2])) << difference[2];
        } else {
            // The new tint transform prints what the transfers made of the alternate colour.
            EXPECT_NE(probe[2].find("scn:0.600"), std::string::npos) << probe[2];
            EXPECT_TRUE(Within(difference[2])) << difference[2];
        }
    }
}

TEST_F(ApplyTransferTest, ThePurposeChoosesTheObjectsAndShadingsAlwaysLoseTheirs) {
    const struct {
        int32_t purpose;
        Counts applied;
        Counts notApplied;
    } cases[] = {
        {0,
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x400,
         {1, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {0x4000,
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x8000,
         {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        // Other bits have no effect.
        {0x3,
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purpose);
        GOVChangeApplyTR fix(c.purpose, GOVChangeApplyTR::kSpotsUnchanged);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.SetReportMode(GrDefaultLogging::kWarning);
        const auto counts = RunFix(fix, "purpose.pdf");
        EXPECT_EQ(counts.first, c.applied);
        EXPECT_EQ(counts.second, c.notApplied);
    }
}

TEST(ApplyTransferRecordTest, TheDefaultBehaviourIsStoredAsTheFirstVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        int32_t purpose;
        int32_t behaviour;
        int32_t version;
    } cases[] = {{0xC400, 0, 1}, {0x400, 1, 2}, {0x8000, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVChangeApplyTR written(c.purpose, c.behaviour);
        written.WriteHeader(record);
        GTable<int32_t> versions;
        GOVChangeApplyTR read(0, 2);
        ASSERT_TRUE(read.ReadVersionList(record, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t stored = -1;
        EXPECT_EQ(record.ReadLong(GOVChangeApplyTR::kSpotcolorBehaviourTag, stored),
                  c.version == 2);
        bool never = true;
        for (int32_t tag = 2; tag <= 4; ++tag) {
            EXPECT_TRUE(record.ReadBool(tag, never));
            EXPECT_FALSE(never);
        }
        read.ReadHeader(record);
        EXPECT_EQ(read.GetPurpose(), c.purpose);
        EXPECT_EQ(read.GetSpotcolorBehaviour(), c.behaviour);
        EXPECT_EQ(*GetValueAs<int32_t>(read.GetSetting(GBuffer("SpotcolorBehaviour")).Get()),
                  c.behaviour);
    }
    // A first-version record never holds the behaviour: a stray tag 5 is not read. A version
    // this class does not know reads nothing.
    const struct {
        int32_t version;
        int32_t purpose;
        int32_t behaviour;
    } old[] = {{1, 0x400, 0}, {3, 0x8000, 0}};
    for (const auto& c : old) {
        SCOPED_TRACE(c.version);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        record.WriteLong(GOVChangeApplyTR::kPurposeTag, 0x400);
        record.WriteLong(GOVChangeApplyTR::kSpotcolorBehaviourTag, 2);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{c.version});
        GOVChangeApplyTR read(0x8000, 1);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPurpose(), c.purpose);
        EXPECT_EQ(read.GetSpotcolorBehaviour(), c.behaviour);
    }
}

TEST(ApplyTransferRecordTest, SettingsLoadOnlyLongs) {
    GOVChangeApplyTR fix(0xC400, 2);
    EXPECT_EQ(fix.GetID(), 3185);
    EXPECT_EQ(fix.GetFlags(), 0x1000u);
    EXPECT_EQ(fix.GetVersion(), 2);
    GString name;
    fix.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Apply transfer function");
    auto set = [&fix](const char* key, GValueImp* value) {
        fix.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("Purpose", new GConcreteValueImp<int32_t>(0x400));
    set("SpotcolorBehaviour", new GConcreteValueImp<int32_t>(1));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetPurpose(), 0x400);
    EXPECT_EQ(fix.GetSpotcolorBehaviour(), 1);
    // A purpose of another type is not taken; a behaviour of another type becomes 0.
    set("Purpose", new GConcreteValueImp<double>(0x8000));
    set("SpotcolorBehaviour", new GConcreteValueImp<bool>(true));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetPurpose(), 0x400);
    EXPECT_EQ(fix.GetSpotcolorBehaviour(), 0);
}

} // namespace govapplytransfertest
