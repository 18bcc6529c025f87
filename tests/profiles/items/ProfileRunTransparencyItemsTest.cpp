// A profile holding the transparency, spot-colour and overprint transparency, blending-space,
// node-count, empty-page, black-text, plate-limited text-size, line-weight and number-of-images
// items, run over documents: what each check reports agrees one to one with what mutool trace,
// qpdf --json and Ghostscript's inkcov device find, and the fixes (the items' own and the
// standards items' transparency removal and transfer application) leave documents that qpdf
// accepts, that those tools read as fixed, that the checks no longer report and whose untouched
// pages render as before.

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/values/GrValueNumber.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/visitors/document/GhostscriptInkCoverage.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVInformPageColorType.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/output/GOVCheckPathLength.h"
#include "visitors/output/GOVCheckTextPointSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// "Transparent objects using a spot color have been found", "... set to overprint ...".
constexpr int32_t kTransparencyRunSpotContext = 4308307;
constexpr int32_t kTransparencyRunOverprintContext = 4308308;

// A setting of an item: kind 'b' bool, 'l' long, 'd' double.
struct TransparencyRunSetting {
    int32_t key;
    char kind;
    double value;
};

struct TransparencyRunItem {
    int32_t type;
    std::vector<TransparencyRunSetting> settings;
};

// The probe's count of one key in its JSON answer.
int TransparencyRunCount(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return -1;
    return std::stoi(json.substr(at + key.size() + 4));
}

// The probe's list under the key, as its JSON text.
std::string TransparencyRunList(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": [");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size() + 4;
    return json.substr(start, json.find(']', start) - start + 1);
}

// Visitor ids (or contexts) with their instances; a visitor that found nothing is left out.
using TransparencyRunFound = std::vector<std::pair<int32_t, int>>;

std::string TransparencyRunDescribe(const TransparencyRunFound& found) {
    std::string text;
    for (const auto& [id, instances] : found)
        text += std::to_string(id) + " x" + std::to_string(instances) + "; ";
    return text;
}

// The context of a log-selection check, told by the report text it carries.
int32_t TransparencyRunContextOf(const GOVCheckLogSelection& log) {
    const std::string text = log.GetTexts().GetCount() > 0
                                 ? GString::ToStdString(log.GetTexts()[0], GUtf8EncodingGet())
                                 : std::string();
    if (text == "Transparent objects using a spot color have been found")
        return kTransparencyRunSpotContext;
    if (text == "Transparent objects set to overprint have been found")
        return kTransparencyRunOverprintContext;
    return -1;
}

class ProfileRunTransparencyItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "mutool", "gs", "pdftoppm", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        // The visitor library of this binary runs without the colour family: its three
        // colour-management actions, which the empty-page check and the page colour type render
        // in a level of their own with, are registered for the test, as the program's start does.
        if (GetRegisteredVisitorKind(GOVPushCMMLevel::kVisitorID) < 0)
            mColourLevels = std::make_unique<GOVisitorRegistration>(
                [](GOVisitorRegistration& registration) {
                    CreatePushCMMLevel(registration);
                    CreatePopCMMLevel(registration);
                    CreateChangeColorManagement(registration);
                },
                [](GOVisitorRegistration&) {});
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_transparency_run_fixtures.py", sFixtures));
        }
    }
    void TearDown() override {
        ProfileRunTest::TearDown();
        mColourLevels.reset();
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // One item of each type with the settings given; the general item reports no inventory, or
    // only the page colour type.
    void MakeTransparencyProfile(const std::string& name,
                                 const std::vector<TransparencyRunItem>& items,
                                 bool pageColourType = false) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            if (pageColourType)
                general->front()->SetSetting(GpetGeneral::kPageColorTypeKey,
                                             MakeSettingValue<bool>(true));
            for (const TransparencyRunItem& wanted : items) {
                const int32_t category = GpetProfileItemManager::GetCategory(wanted.type);
                tool.AddItem(category, wanted.type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetItemList* list = tool.FindItems(category);
                ASSERT_NE(list, nullptr);
                for (const auto& item : *list) {
                    if (item->GetID() != wanted.type)
                        continue;
                    for (const TransparencyRunSetting& s : wanted.settings) {
                        if (s.kind == 'b')
                            item->SetSetting(s.key, MakeSettingValue<bool>(s.value != 0));
                        else if (s.kind == 'l')
                            item->SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.value)));
                        else
                            item->SetSetting(s.key, MakeSettingValue<double>(s.value));
                    }
                }
            }
        });
    }

    // The check-only profile: every item with its fix off.
    void MakeCheckProfile(const std::string& name) { MakeTransparencyProfile(name, CheckItems()); }

    static std::vector<TransparencyRunItem> CheckItems() {
        return {
            {81, {}},
            {82, {}},
            {83, {}},
            {84, {}},
            {102, {{23003, 'l', 1000}}},
            {42, {{6074, 'b', 1}}},
            {106, {}},
            {104, {{22000, 'd', 5}, {22001, 'b', 1}, {22002, 'l', 2}}},
            {100, {{23000, 'd', 0.14}}},
            {146, {{26041, 'l', 0}}},
        };
    }

    // The profile's run over the file, as RunProfile makes it; the log-selection check appears
    // once per context, and its findings go under the context's id.
    TransparencyRunFound RunChecks(const std::string& profile, const std::string& file) {
        GOVTable table;
        BuildRunList(profile, table);
        TransparencyRunFound found;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            Run(table, document);
            for (const Finding& f : Findings(table, document))
                if (f.visitorID != GOVCheckLogSelection::kVisitorID)
                    found.push_back({f.visitorID, f.instances});
            const GTable<GOVisitorBase*>& entries = table.Visitors();
            for (int32_t i = 0; i < entries.GetCount(); ++i) {
                const auto* log = dynamic_cast<const GOVCheckLogSelection*>(entries[i]);
                if (!log || !log->GetRecordConfiguration())
                    continue;
                const int instances =
                    mReport.StoredInstances(document, log->GetRecordConfiguration());
                if (instances > 0)
                    found.push_back({TransparencyRunContextOf(*log), instances});
            }
            mPages.clear();
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << file << ": the run raised " << error.GetErrorId();
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::string ProbeOf(const std::string& file) {
        return profilerun::Probe("tests/profiles/items/transparency_run_probe.py", file);
    }

    // The probe's answer of the comma-separated keys alone: only the tools that answer them run.
    static std::string ProbeOf(const std::string& file, const std::string& keys) {
        int status = -1;
        std::string output = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/transparency_run_probe.py " +
                profilerun::Quote(file) + " " + keys,
            &status);
        EXPECT_EQ(status, 0) << file;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }

    // The same of a corpus file (not one our code wrote), from the reference cache.
    static std::string ProbeOfOriginal(const std::string& file) {
        const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/transparency_run_probe.py";
        std::string output;
        EXPECT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script + " " +
                                          profilerun::Quote(file) + " 2>/dev/null",
                                      {script, file},
                                      "qpdf --version; mutool -v 2>&1; gs --version", &output),
                  0)
            << file;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }

    // What the tools find for the check-only profile.
    static TransparencyRunFound ToolFindings(const std::string& json) {
        TransparencyRunFound out;
        const auto add = [&](int32_t id, int count) {
            if (count > 0)
                out.push_back({id, count});
        };
        add(GOVCheckTransparency::kVisitorID, TransparencyRunCount(json, "Transparent"));
        add(kTransparencyRunSpotContext, TransparencyRunCount(json, "TransparentSpot"));
        add(kTransparencyRunOverprintContext, TransparencyRunCount(json, "TransparentOverprint"));
        add(GOVCheckBlendingColorSpace::kVisitorID, TransparencyRunCount(json, "NoBlendingSpace"));
        add(GOVCheckPathLength::kVisitorID, TransparencyRunCount(json, "LongPaths"));
        add(GOVCheckEmptyPages::kVisitorID, TransparencyRunCount(json, "EmptyPages"));
        add(GOVCheckOverprint::kOverprintID,
            TransparencyRunCount(json, "BlackTextNotOverprinting"));
        add(GOVCheckTextPointSize::kSeparationsID,
            TransparencyRunCount(json, "SmallMultiPlateText"));
        add(GOVCheckLineWidth::kVisitorID, TransparencyRunCount(json, "ThinLines"));
        add(GOVCheckNumberOfElementsOnPage::kImagesVisitorID,
            TransparencyRunCount(json, "PagesWithImages"));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The page's rendering by pdftoppm at 36 dpi, as a digest.
    static std::string Render(const std::string& file, int page) {
        const std::string number = std::to_string(page);
        return profilerun::Shell("pdftoppm -r 36 -f " + number + " -l " + number + " " +
                                 profilerun::Quote(file) + " | md5sum");
    }

    // The largest difference of any channel of any pixel between the two files' pages as
    // Ghostscript renders them (tiff32nc, 20 dpi); -1 when a page is missing or nothing was read.
    static int MaxRenderDifference(const std::string& first, const std::string& second) {
        // A folder of its own, so that no rendering of an earlier comparison is read as a page.
        static int comparisons = 0;
        const std::string folder = sFixtures->Path("renders-" + std::to_string(++comparisons));
        profilerun::Shell("mkdir -p " + profilerun::Quote(folder));
        const std::string lines = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/render_difference.py --largest --device tiff32nc "
            "--resolution 20 --folder " +
            profilerun::Quote(folder) + " " + profilerun::Quote(first) + " " +
            profilerun::Quote(second));
        if (lines.empty() || lines.find("missing") != std::string::npos)
            return -1;
        int largest = 0;
        size_t at = 0;
        while (at < lines.size()) {
            const size_t end = lines.find('\n', at);
            const std::string line =
                lines.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!line.empty())
                largest = std::max(largest, std::stoi(line));
            at = end == std::string::npos ? lines.size() : end + 1;
        }
        return largest;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    std::unique_ptr<GOVisitorRegistration> mColourLevels;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunTransparencyItemsTest::sFixtures;

TEST_F(ProfileRunTransparencyItemsTest, ChecksReportWhatTheToolsFind) {
    MakeCheckProfile("checks.vpp");
    std::vector<int32_t> covered;
    for (const char* name : {"objects.pdf", "plain.pdf"}) {
        SCOPED_TRACE(name);
        const std::string file = sFixtures->Path(name);
        const TransparencyRunFound expected = ToolFindings(ProbeOf(file));
        const TransparencyRunFound found = RunChecks("checks.vpp", file);
        EXPECT_EQ(found, expected) << "found " << TransparencyRunDescribe(found) << "\nexpected "
                                   << TransparencyRunDescribe(expected);
        for (const auto& [id, instances] : expected)
            covered.push_back(id);
    }
    // The fixtures give every check something to find.
    for (const int32_t id : std::vector<int32_t>{
             GOVCheckTransparency::kVisitorID, kTransparencyRunSpotContext,
             kTransparencyRunOverprintContext, GOVCheckBlendingColorSpace::kVisitorID,
             GOVCheckPathLength::kVisitorID, GOVCheckEmptyPages::kVisitorID,
             GOVCheckOverprint::kOverprintID, GOVCheckTextPointSize::kSeparationsID,
             GOVCheckLineWidth::kVisitorID, GOVCheckNumberOfElementsOnPage::kImagesVisitorID})
        EXPECT_NE(std::find(covered.begin(), covered.end(), id), covered.end()) << id;
}

// All transparency removed, the empty pages removed and black text set to overprint; the
// fixes of the spot-colour, overprint and blending-space items are on too, and build nothing
// under the removal.
TEST_F(ProfileRunTransparencyItemsTest, RemovingFixesLeaveDocumentsTheChecksAccept) {
    MakeCheckProfile("checks.vpp");
    std::vector<TransparencyRunItem> items = CheckItems();
    for (TransparencyRunItem& item : items) {
        if (item.type == 81)
            item.settings.push_back({17000, 'b', 1});
        if (item.type == 82)
            item.settings.push_back({17002, 'b', 1});
        if (item.type == 83)
            item.settings.push_back({17004, 'b', 1});
        if (item.type == 84)
            item.settings.push_back({17005, 'b', 1});
        if (item.type == 42)
            item.settings.push_back({6052, 'b', 1});
        if (item.type == 106)
            item.settings.push_back({22005, 'b', 1});
    }
    MakeTransparencyProfile("fixes.vpp", items);
    const std::string file = sFixtures->Path("objects.pdf");
    const std::string saved = sFixtures->Path("objects-fixed.pdf");
    RunProfile("fixes.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    ASSERT_EQ(status, 0) << check;
    const std::string before = ProbeOf(file);
    const std::string after = ProbeOf(saved);
    EXPECT_EQ(TransparencyRunCount(after, "Transparent"), 0) << after;
    EXPECT_EQ(TransparencyRunCount(after, "EmptyPages"), 0) << after;
    EXPECT_EQ(TransparencyRunCount(after, "Pages"),
              TransparencyRunCount(before, "Pages") - TransparencyRunCount(before, "EmptyPages"));
    EXPECT_EQ(TransparencyRunCount(after, "BlackTextNotOverprinting"), 0) << after;
    // No page group is left and none is given a blending space.
    EXPECT_EQ(TransparencyRunList(after, "PageGroupSpaces"), R"(["none", "none", "none", "none"])");
    // The checks find only what the fixes leave: the long path, the small text, the thin line
    // and the page with an image.
    const TransparencyRunFound found = RunChecks("checks.vpp", saved);
    EXPECT_EQ(found, ToolFindings(after)) << TransparencyRunDescribe(found);
    EXPECT_EQ(found, (TransparencyRunFound{{GOVCheckPathLength::kVisitorID, 1},
                                           {GOVCheckTextPointSize::kSeparationsID, 1},
                                           {GOVCheckLineWidth::kVisitorID, 1},
                                           {GOVCheckNumberOfElementsOnPage::kImagesVisitorID, 1}}))
        << TransparencyRunDescribe(found);
    // The paths and text pages render as before; the empty pages 3 and 4 are gone.
    EXPECT_EQ(Render(saved, 3), Render(file, 5));
    EXPECT_EQ(Render(saved, 4), Render(file, 6));
}

// Forms placed under a blending graphics state, with and without a transparency group, in a layer
// and from a second content stream: the removal leaves each placement Normal, so that MuPDF
// paints nothing transparently any more, qpdf accepts the output and the check finds nothing.
TEST_F(ProfileRunTransparencyItemsTest, FormsPlacedUnderABlendModeLoseIt) {
    MakeCheckProfile("checks.vpp");
    MakeTransparencyProfile("remove-all.vpp", {{81, {{17000, 'b', 1}}}});
    const std::string file = sFixtures->Path("blended-forms.pdf");
    const std::string saved = sFixtures->Path("blended-forms-opaque.pdf");
    ASSERT_GE(TransparencyRunCount(ProbeOf(file), "Transparent"), 3);
    RunProfile("remove-all.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string after = ProbeOf(saved);
    EXPECT_EQ(TransparencyRunCount(after, "Transparent"), 0) << after;
    for (const auto& [id, instances] : RunChecks("checks.vpp", saved))
        EXPECT_NE(id, GOVCheckTransparency::kVisitorID) << instances;
}

// The general item's page colour type beside the checks: each page's type is the one
// Ghostscript's ink coverage gives it (no ink, black only, colour).
TEST_F(ProfileRunTransparencyItemsTest, PageColourTypeIsWhatInkCoverageShows) {
    MakeTransparencyProfile("colourtype.vpp", CheckItems(), true);
    const std::string file = sFixtures->Path("objects.pdf");
    const auto coverages = ghostscriptinkcoverage::PageCoverages(file);
    ASSERT_EQ(coverages.size(), 6u);
    GOVTable table;
    BuildRunList("colourtype.vpp", table);
    GODocument document(pikepdffixtures::PathOf(file));
    Run(table, document);
    const GOVInformPageColorType* inventory = nullptr;
    for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
        if (const auto* found = dynamic_cast<const GOVInformPageColorType*>(table.Visitors()[i]))
            inventory = found;
    ASSERT_NE(inventory, nullptr);
    const auto types =
        mReport.PageValues(document, inventory->GetRecordConfiguration(), "ColorType");
    mPages.clear();
    ASSERT_EQ(types.size(), coverages.size());
    std::vector<int> kinds;
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(types[i].size(), 1u);
        const int expected = ghostscriptinkcoverage::ColorType(coverages[i]);
        EXPECT_TRUE(types[i][0]->Equals(GrValueNumber(expected)));
        kinds.push_back(expected);
    }
    // The pages show all three types.
    for (const int kind : {0, 1, 2})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
}

// Without the removal: the overprint of transparent objects switched off and the blending space
// of transparent pages set to CMYK (17006 = 7 counts as CMYK).
TEST_F(ProfileRunTransparencyItemsTest, OverprintAndBlendingFixes) {
    MakeCheckProfile("checks.vpp");
    std::vector<TransparencyRunItem> items = CheckItems();
    for (TransparencyRunItem& item : items) {
        if (item.type == 83)
            item.settings.push_back({17004, 'b', 1});
        if (item.type == 84) {
            item.settings.push_back({17005, 'b', 1});
            item.settings.push_back({17006, 'l', 7});
        }
    }
    MakeTransparencyProfile("overprint.vpp", items);
    const std::string file = sFixtures->Path("objects.pdf");
    const std::string saved = sFixtures->Path("objects-overprint.pdf");
    RunProfile("overprint.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    ASSERT_EQ(status, 0) << check;
    const std::string after = ProbeOf(saved);
    EXPECT_EQ(TransparencyRunCount(after, "NoBlendingSpace"), 0) << after;
    EXPECT_EQ(TransparencyRunList(after, "PageGroupSpaces"),
              R"(["/DeviceCMYK", "/DeviceCMYK", "none", "none", "none", "none"])");
    EXPECT_EQ(TransparencyRunCount(after, "TransparentOverprint"), 0) << after;
    EXPECT_EQ(TransparencyRunCount(after, "Transparent"), 6) << after;
    const TransparencyRunFound found = RunChecks("checks.vpp", saved);
    EXPECT_EQ(found, ToolFindings(after)) << TransparencyRunDescribe(found);
    // Pages without transparency render as before.
    for (const int page : {5, 6})
        EXPECT_EQ(Render(saved, page), Render(file, page)) << page;
}

// The transparent object in a spot colour set to overprint, and nothing else.
TEST_F(ProfileRunTransparencyItemsTest, SpotColourFixSetsOverprint) {
    MakeCheckProfile("checks.vpp");
    MakeTransparencyProfile("spot.vpp", {{82, {{17002, 'b', 1}}}});
    const std::string file = sFixtures->Path("objects.pdf");
    const std::string saved = sFixtures->Path("objects-spot.pdf");
    RunProfile("spot.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    ASSERT_EQ(status, 0) << check;
    const std::string after = ProbeOf(saved);
    EXPECT_EQ(TransparencyRunCount(after, "TransparentSpotOverprint"), 1) << after;
    EXPECT_EQ(TransparencyRunCount(after, "TransparentOverprint"), 2) << after;
    const TransparencyRunFound found = RunChecks("checks.vpp", saved);
    EXPECT_EQ(found, ToolFindings(after)) << TransparencyRunDescribe(found);
}

// The standards items' transparency removal (PDF/X-4) and transfer application (PDF/X-1a:2001),
// their lists taken into the run after an empty profile's: qpdf --json reads no transparency and
// no transfer function in the outputs, qpdf accepts them, and Ghostscript renders the applied
// functions as it renders the input's.
TEST_F(ProfileRunTransparencyItemsTest, StandardsFixesRemoveTransparencyAndApplyTransfer) {
    MakeCheckProfile("checks.vpp");
    MakeTransparencyProfile("empty.vpp", {});
    const auto runFix = [&](int32_t kind, int32_t code, int32_t mode, const std::string& input,
                            const std::string& saved) {
        mMoreVisitors = [&](GOVTable& table, const GmProfile& profile) {
            auto fix = GpetProfileItemManager::Instance().CreateFixItem(kind, code, true);
            ASSERT_NE(fix, nullptr);
            if (mode >= 0)
                fix->SetSetting(30031, MakeSettingValue<int32_t>(mode));
            GOVisitorList list(false);
            fix->CreateFixVisitors(profile, true, list);
            table.AppendVisitors(list.GetVisitors());
        };
        RunProfile("empty.vpp", input, saved);
        mMoreVisitors = nullptr;
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
    };
    const std::string objects = sFixtures->Path("objects.pdf");
    const std::string opaque = sFixtures->Path("objects-opaque.pdf");
    runFix(9, 4, -1, objects, opaque);
    const std::string after = ProbeOf(opaque);
    EXPECT_EQ(TransparencyRunCount(after, "Transparent"), 0) << after;
    EXPECT_EQ(TransparencyRunList(after, "PageGroupSpaces"),
              R"(["none", "none", "none", "none", "none", "none"])");
    const TransparencyRunFound found = RunChecks("checks.vpp", opaque);
    EXPECT_EQ(found, ToolFindings(after)) << TransparencyRunDescribe(found);
    // Pages without transparency render as before; Ghostscript renders the document as it
    // renders pikepdf's opaque copy of the input, within 2 levels.
    for (const int page : {3, 4, 5, 6})
        EXPECT_EQ(Render(opaque, page), Render(objects, page)) << page;
    const int difference = MaxRenderDifference(sFixtures->Path("opaque.pdf"), opaque);
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, 2);

    const std::string transfer = sFixtures->Path("transfer.pdf");
    const std::string applied = sFixtures->Path("transfer-applied.pdf");
    ASSERT_EQ(TransparencyRunCount(ProbeOf(transfer, "TransferFunctions"), "TransferFunctions"), 1);
    runFix(6, 0, 1, transfer, applied);
    EXPECT_EQ(TransparencyRunCount(ProbeOf(applied, "TransferFunctions"), "TransferFunctions"), 0);
    // Ghostscript applies the input's transfer functions when it renders: the colours the
    // functions were applied to render alike, within 2 levels.
    const int applyDifference = MaxRenderDifference(transfer, applied);
    EXPECT_GE(applyDifference, 0);
    EXPECT_LE(applyDifference, 2);

    // Removed without applying them (PDF/X-1a:2001, mode 0): the document renders as pikepdf's
    // copy of the input without the functions.
    const std::string removed = sFixtures->Path("transfer-removed.pdf");
    runFix(6, 0, 0, transfer, removed);
    EXPECT_EQ(TransparencyRunCount(ProbeOf(removed, "TransferFunctions"), "TransferFunctions"), 0);
    const int removeDifference = MaxRenderDifference(sFixtures->Path("untransferred.pdf"), removed);
    EXPECT_GE(removeDifference, 0);
    EXPECT_LE(removeDifference, 2);
}

// The transfer-curve item's own fix, applying the functions (method 1) to the objects of each
// class choice: qpdf --json reads no transfer function left where the choice takes in every
// object, qpdf accepts the output, and Ghostscript renders it as it renders the input, within 2
// levels; a check-only run of the item finds no transfer function any more.
TEST_F(ProfileRunTransparencyItemsTest, TransferItemAppliesItsFunctions) {
    const std::string transfer = sFixtures->Path("transfer.pdf");
    ASSERT_EQ(TransparencyRunCount(ProbeOf(transfer, "TransferFunctions"), "TransferFunctions"), 1);
    MakeTransparencyProfile("transfer-check.vpp", {{75, {{16000, 'l', 2}}}});
    ASSERT_FALSE(RunChecks("transfer-check.vpp", transfer).empty());
    // 0 text and line art, 2 every object: the fixture's squares are paths.
    for (const int32_t choice : {0, 2}) {
        SCOPED_TRACE(choice);
        const std::string name = "transfer-apply-" + std::to_string(choice);
        MakeTransparencyProfile(
            name + ".vpp",
            {{75, {{16000, 'l', double(choice)}, {16002, 'b', 1}, {16003, 'l', 1}}}});
        const std::string applied = sFixtures->Path(name + ".pdf");
        RunProfile(name + ".vpp", transfer, applied);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(applied), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(TransparencyRunCount(ProbeOf(applied, "TransferFunctions"), "TransferFunctions"),
                  0);
        const int difference = MaxRenderDifference(transfer, applied);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, 2);
        EXPECT_EQ(RunChecks("transfer-check.vpp", applied), TransparencyRunFound{});
    }
}

// The standards items' device-colour fix (PDF/X-3:2003) with a profile for each device family,
// or with every pair off, run after an empty profile over files with a CMYK output intent or
// none: pikepdf reads which pages and forms end with which default spaces, and qpdf accepts every
// output. Under the CMYK intent only the RGB colours are outside it and get their default; the
// visitor is in the list even with no space to give, and then changes nothing.
TEST_F(ProfileRunTransparencyItemsTest, StandardsDeviceColourFixTagsDefaultSpaces) {
    for (const std::string& path : {objectcolourtest::kCMYKProfile, objectcolourtest::kRGBProfile,
                                    objectcolourtest::kGrayProfile}) {
        QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
    }
    static std::unique_ptr<scratch::ScratchFolder> sDeviceFixtures;
    if (!sDeviceFixtures) {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/conformance/make_pdfx3_fixtures.py", sDeviceFixtures));
    }
    // The visitor library of this binary runs without the colour family: its default-colour-
    // spaces fix is registered for the test, as the program's start does.
    std::unique_ptr<GOVisitorRegistration> defaultColors;
    if (GetRegisteredVisitorKind(GOVChangeDefaultColors::kVisitorID) < 0)
        defaultColors = std::make_unique<GOVisitorRegistration>(
            [](GOVisitorRegistration& registration) { CreateChangeDefaultColors(registration); },
            [](GOVisitorRegistration&) {});
    const auto defaults = [](const std::string& file) {
        const std::string out = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/conformance/read_pdfx3_defaults.py " +
            profilerun::Quote(file));
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    MakeTransparencyProfile("empty.vpp", {});
    const std::vector<std::string> untouched = {"page 0", "page 1", "page 2", "form 2",
                                                "page 3 DefaultGray=CalGray"};
    const struct {
        const char* name;
        const char* file;
        bool tagged;
        std::vector<std::string> defaults;
    } cases[] = {
        {"CMYK intent, a profile for each family",
         "cmyk.pdf",
         true,
         {"page 0 DefaultRGB=ICCBased/3", "page 1", "page 2", "form 2 DefaultRGB=ICCBased/3",
          "page 3 DefaultGray=CalGray DefaultRGB=ICCBased/3"}},
        {"CMYK intent, every pair off", "cmyk.pdf", false, untouched},
        {"no output intent", "none.pdf", true, untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mMoreVisitors = [&](GOVTable& table, const GmProfile& profile) {
            auto fix = GpetProfileItemManager::Instance().CreateFixItem(2, 3, true);
            ASSERT_NE(fix, nullptr);
            const std::pair<int32_t, std::string> profiles[] = {
                {30036, objectcolourtest::kGrayProfile},
                {30037, objectcolourtest::kRGBProfile},
                {30038, objectcolourtest::kCMYKProfile}};
            for (const auto& [key, path] : profiles)
                fix->SetICCProfileSetting(key, objectcolourtest::ProfileAt(path), GString("tag"));
            for (const int32_t key : {30008, 30009, 30010})
                fix->SetSetting(key, MakeSettingValue<bool>(c.tagged));
            GOVisitorList list(false);
            fix->CreateFixVisitors(profile, true, list);
            table.AppendVisitors(list.GetVisitors());
        };
        const std::string saved = sFixtures->Path(std::string("tagged-") + c.file);
        RunProfile("empty.vpp", sDeviceFixtures->Path(c.file), saved);
        mMoreVisitors = nullptr;
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(defaults(saved), c.defaults);
    }
}

} // namespace

namespace {

// Corpus files, each with what qpdf --json shows of it that it was chosen for.
const struct {
    const char* file;
    const char* shown;
} kTransparencyCorpusFiles[] = {
    {"pdfjs/knockout_groups_test.pdf", "/CA /ca"},
    {"pdfjs/knockout_isolated_overlap.pdf", "/CA /ca"},
    {"pdfjs/issue11362.pdf", "/CA"},
    {"pdfjs/issue14627.pdf", "/ca"},
    {"pdfjs/smask_alpha_bc.pdf", "/SMask"},
    {"pdfjs/issue18529.pdf", "/SMask"},
    {"pdfjs/bug852992_reduced.pdf", "/CA /SMask"},
    {"pdfjs/knockout_blend_multiply.pdf", "/BM"},
    {"pdfjs/issue3885.pdf", "/BM"},
    {"pdfjs/issue17679_2.pdf", "/BM"},
    {"pdfjs/nonisolated_blend_smask.pdf", "/BM /CA /ca /SMask"},
    {"pdfjs/issue15262.pdf", "/Group /S /Transparency /CS"},
    {"pdfjs/issue18816.pdf", "/Group /S /Transparency /CS"},
    {"pdfjs/bug1365930.pdf", "/Group /S /Transparency /CS, /SMask"},
    {"pdfjs/bug1873345.pdf", "/Group /S /Transparency, /BM"},
    {"pdfjs/issue11045.pdf", "/Group /S /Transparency, /ca"},
    {"pdfjs/bug1057544.pdf", "/OP /OPM /SMask"},
    {"pdfjs/issue1002.pdf", "/OP /OPM"},
    {"pdfjs/issue16176.pdf", "/Group /CS /OP /OPM /SMask"},
    {"pdfjs/issue2391-1.pdf", "/OPM"},
    {"pdfjs/devicen.pdf", "/DeviceN"},
    {"pdfjs/issue18032.pdf", "/Separation /BM /CA /ca /SMask /Group /CS"},
};

// Files whose transparency the removal is known to leave where a tool still finds it.
const struct {
    const char* file;
    const char* difference;
} kTransparencyCorpusKnownDifferences[] = {
    {"pdfjs/issue17679_2.pdf",
     "the form that page 1 places under a graphics state with /BM /Darken loses its transparency "
     "group, but the saved placement keeps /BM /Darken, which neither the selection nor the check "
     "reports and MuPDF still blends the form's three paths with; a form placed so in a file of "
     "our own (with or without a group, optional content or a second content stream) is made "
     "Normal"},
};

bool TransparencyCorpusKnown(const std::string& file) {
    for (const auto& known : kTransparencyCorpusKnownDifferences)
        if (file == known.file)
            return true;
    return false;
}

// Over corpus files with transparency, overprint and spot colours: the transparency check finds
// transparency exactly where MuPDF paints transparently or qpdf shows a soft mask (the object
// counts are not compared: MuPDF counts painted runs, the check the objects of the model); the
// profile that removes all transparency leaves files qpdf accepts, in which neither the check
// nor those tools find any. The other checks' counts are compared on the fixtures.
TEST_F(ProfileRunTransparencyItemsTest, CorpusFilesLoseTheTransparencyTheToolsFind) {
    QZV_NEED(testtools::CorpusPresent(), "the corpus");
    MakeCheckProfile("checks.vpp");
    std::vector<TransparencyRunItem> removing = CheckItems();
    for (TransparencyRunItem& item : removing)
        if (item.type == 81)
            item.settings.push_back({17000, 'b', 1});
    MakeTransparencyProfile("removing.vpp", removing);
    const auto transparent = [](const TransparencyRunFound& found) {
        for (const auto& [id, instances] : found)
            if (id == GOVCheckTransparency::kVisitorID)
                return instances > 0;
        return false;
    };
    const auto toolsTransparent = [](const std::string& json) {
        return TransparencyRunCount(json, "Transparent") + TransparencyRunCount(json, "SoftMasks") >
               0;
    };
    int withTransparency = 0;
    for (const auto& entry : kTransparencyCorpusFiles) {
        const std::string file = testtools::CorpusPath(entry.file);
        SCOPED_TRACE(std::string(entry.file) + ", chosen for " + entry.shown);
        const std::string before = ProbeOfOriginal(file);
        const bool expected = toolsTransparent(before);
        EXPECT_EQ(transparent(RunChecks("checks.vpp", file)), expected) << before;
        withTransparency += expected ? 1 : 0;
        const std::string saved = sFixtures->Path("corpus-opaque.pdf");
        RunProfile("removing.vpp", file, saved);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_FALSE(transparent(RunChecks("checks.vpp", saved)));
        const std::string after = ProbeOf(saved, "Transparent,SoftMasks");
        if (!TransparencyCorpusKnown(entry.file))
            EXPECT_FALSE(toolsTransparent(after)) << after;
        else
            EXPECT_TRUE(toolsTransparent(after)) << "no longer differs: " << after;
    }
    // Most files were chosen for their transparency.
    EXPECT_GE(withTransparency, 17);
}

} // namespace
