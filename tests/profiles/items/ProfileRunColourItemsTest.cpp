// Profiles holding one of the RGB, Lab and calibrated RGB items, run over a document: what the
// item's checks report agrees one to one with what pikepdf's content parser finds per filled
// object of the item's colour space.

#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using profilerun::Finding;

// The probe's count of one key in its JSON answer.
int ColourRunCount(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return -1;
    return std::stoi(json.substr(at + key.size() + 4));
}

class ProfileRunColourItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_colour_run_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // A profile of the one item.
    void MakeColourProfile(const std::string& name, int32_t type) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
        });
    }

    // Instances of all findings of the run.
    static int Reported(const std::vector<Finding>& findings) {
        int out = 0;
        for (const Finding& f : findings)
            out += f.instances;
        return out;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunColourItemsTest::sFixtures;

TEST_F(ProfileRunColourItemsTest, ChecksReportWhatPikepdfFinds) {
    const std::string file = sFixtures->Path("colours.pdf");
    int status = -1;
    const std::string json =
        profilerun::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/colour_space_probe.py " +
                              profilerun::Quote(file),
                          &status);
    ASSERT_EQ(status, 0);
    const struct {
        int32_t type;
        const char* space;
    } cases[] = {{50, "DeviceRGB"}, {53, "Lab"}, {54, "CalRGB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        const std::string profile = std::string("item") + std::to_string(c.type) + ".vpp";
        MakeColourProfile(profile, c.type);
        const int expected = ColourRunCount(json, c.space);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(Reported(RunProfile(profile, file)), expected);
    }
}

} // namespace
