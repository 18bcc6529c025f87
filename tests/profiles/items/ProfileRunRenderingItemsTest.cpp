// A profile holding the rendering-parameter, rendering-intent and spot-colour items, run over
// documents: what each check reports agrees one to one with what pikepdf's content parser
// finds per painted object, and the removing fixes leave documents that qpdf accepts, that the
// checks no longer report and that render as before.

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// The check visitors of the profile's items.
enum : int32_t {
    kRenderingRunTransfer = 1168,
    kRenderingRunHalftone = 1171,
    kRenderingRunUCR = 1177,
    kRenderingRunBG = 1174,
    kRenderingRunPhase = 3162,
    kRenderingRunIntent = 1154,
    kRenderingRunAmbiguity = 1146,
    kRenderingRunAltSpace = 3157,
};

// The probe's count of one key in its JSON answer.
int RenderingRunCount(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return -1;
    return std::stoi(json.substr(at + key.size() + 4));
}

// Visitor ids with their instances, in order; a visitor that found nothing is left out.
using RenderingRunFound = std::vector<std::pair<int32_t, int>>;

RenderingRunFound RenderingRunSorted(const std::vector<Finding>& findings) {
    RenderingRunFound out;
    for (const Finding& f : findings)
        out.push_back({f.visitorID, f.instances});
    std::sort(out.begin(), out.end());
    return out;
}

std::string RenderingRunDescribe(const RenderingRunFound& found) {
    std::string text;
    for (const auto& [id, instances] : found)
        text += std::to_string(id) + " x" + std::to_string(instances) + "; ";
    return text;
}

class ProfileRunRenderingItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_rendering_run_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // One item of each type; the text intent item demands perceptual; fixes switches the
    // removing fixes.
    void MakeRenderingProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            // The general item reports no inventory here.
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> settings = {
                {75, {{16002, fixes}}},
                {76, {{16004, fixes}}},
                {77, {{16015, fixes}}},
                {93, {{16017, fixes}}},
                {94, {{16018, fixes}}},
                {78, {{16013, fixes}}},
                {79, {{16005, 1}, {16006, 2}}},
                {80, {}},
                {61, {}},
                {62, {}},
            };
            for (const auto& [type, values] : settings) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetItemList* items = tool.FindItems(category);
                ASSERT_NE(items, nullptr);
                for (const auto& item : *items) {
                    if (item->GetID() != type)
                        continue;
                    for (const auto& [key, value] : values) {
                        if (GetValueAs<bool>(item->GetSetting(key)->Get()))
                            item->SetSetting(key, MakeSettingValue<bool>(value != 0));
                        else
                            item->SetSetting(key, MakeSettingValue<int32_t>(value));
                    }
                }
            }
        });
    }

    // The profile's run over the file, as RunProfile makes it, with the findings of the
    // ambiguity check's own records (one per kind of ambiguity) under its id.
    RenderingRunFound RunWithSpotNames(const std::string& profile, const std::string& file) {
        GOVTable table;
        BuildRunList(profile, table);
        RenderingRunFound found;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            Run(table, document);
            found = RenderingRunSorted(Findings(table, document));
            const GTable<GOVisitorBase*>& entries = table.Visitors();
            for (int32_t i = 0; i < entries.GetCount(); ++i) {
                const auto* spots = dynamic_cast<const GOVCheckSpotAmbiguity*>(entries[i]);
                if (!spots)
                    continue;
                for (GrRecordConfiguration* configuration :
                     {spots->GetOneNameConfiguration(), spots->GetSeveralNamesConfiguration(),
                      spots->GetSameValuesConfiguration(),
                      spots->GetEquivalentNamesConfiguration()}) {
                    const int instances =
                        configuration ? mReport.StoredInstances(document, configuration) : 0;
                    if (instances > 0)
                        found.push_back({spots->GetID(), instances});
                }
            }
            std::sort(found.begin(), found.end());
            mPages.clear();
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << file << ": the run raised " << error.GetErrorId();
        }
        return found;
    }

    // What pikepdf finds for the check-only profile, in visitor order.
    static RenderingRunFound ToolFindings(const std::string& file) {
        int status = -1;
        const std::string json =
            profilerun::Shell(std::string(pikepdffixtures::kPython) +
                                  " " QZV_SOURCE_DIR "/tests/profiles/items/rendering_probe.py " +
                                  profilerun::Quote(file),
                              &status);
        EXPECT_EQ(status, 0) << file;
        RenderingRunFound out;
        const auto add = [&](int32_t id, int count) {
            if (count > 0)
                out.push_back({id, count});
        };
        add(kRenderingRunTransfer, RenderingRunCount(json, "TR"));
        add(kRenderingRunHalftone, RenderingRunCount(json, "HT"));
        add(kRenderingRunUCR, RenderingRunCount(json, "UCR"));
        add(kRenderingRunBG, RenderingRunCount(json, "BG"));
        // The phase check reports each object and, once, a document whose graphics states
        // set a phase.
        add(kRenderingRunPhase,
            RenderingRunCount(json, "HTP") + RenderingRunCount(json, "HTPState"));
        // Three intent checks: any intent; text and line art not perceptual; absolute
        // colorimetric images.
        add(kRenderingRunIntent, RenderingRunCount(json, "Intent"));
        add(kRenderingRunIntent, RenderingRunCount(json, "NotPerceptualTextLineArt"));
        add(kRenderingRunIntent, RenderingRunCount(json, "AbsoluteImages"));
        add(kRenderingRunAmbiguity, RenderingRunCount(json, "AmbiguousNames"));
        add(kRenderingRunAltSpace, RenderingRunCount(json, "AltSpace"));
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunRenderingItemsTest::sFixtures;

TEST_F(ProfileRunRenderingItemsTest, FixturesReportWhatPikepdfFinds) {
    MakeRenderingProfile("checks.vpp", false);
    std::map<int32_t, int> reported;
    for (const char* name : {"rendering.pdf", "ambiguous.pdf", "plain.pdf"}) {
        const std::string file = sFixtures->Path(name);
        SCOPED_TRACE(name);
        const RenderingRunFound expected = ToolFindings(file);
        const RenderingRunFound found = RunWithSpotNames("checks.vpp", file);
        EXPECT_EQ(found, expected) << "found " << RenderingRunDescribe(found) << "\nexpected "
                                   << RenderingRunDescribe(expected);
        for (const auto& [id, instances] : expected)
            ++reported[id];
    }
    // The fixtures cover every check.
    for (const int32_t id :
         {kRenderingRunTransfer, kRenderingRunHalftone, kRenderingRunUCR, kRenderingRunBG,
          kRenderingRunPhase, kRenderingRunIntent, kRenderingRunAmbiguity, kRenderingRunAltSpace})
        EXPECT_GT(reported[id], 0) << id;
}

TEST_F(ProfileRunRenderingItemsTest, RemovingFixesLeaveDocumentsTheChecksAccept) {
    MakeRenderingProfile("fixes.vpp", true);
    MakeRenderingProfile("checks.vpp", false);
    const std::string file = sFixtures->Path("rendering.pdf");
    const std::string saved = sFixtures->Path("rendering-fixed.pdf");
    RunProfile("fixes.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    // pikepdf finds no parameter and no intent left but those the fixes leave: the text
    // and line art that are not perceptual, the spot colour's alternate.
    const RenderingRunFound after = ToolFindings(saved);
    for (const auto& [id, instances] : after)
        EXPECT_TRUE(id == kRenderingRunIntent || id == kRenderingRunAltSpace)
            << RenderingRunDescribe(after);
    EXPECT_EQ(RunWithSpotNames("checks.vpp", saved), after);
    // Device parameters and intents of device colours do not change the rendering.
    const std::string before =
        profilerun::Shell("pdftoppm -r 20 " + profilerun::Quote(file) + " | md5sum");
    const std::string fixed =
        profilerun::Shell("pdftoppm -r 20 " + profilerun::Quote(saved) + " | md5sum");
    EXPECT_EQ(before, fixed);
}

} // namespace
