// The colour-management bridge: the colour-management item's settings loaded into the pane's
// data and stored back, the checks that make colour management needed, and switching it on with
// the editor's default colour management.

#include "profiles/items/GpetProfileCMMBridge.h"

#include "core/memory/GConcreteValueImp.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetCMMDataProfile.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/LegacyDefaultColorManagement.h"
#include "tests/TestTools.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/visitors/framework/RecordFile.h"

#include <gtest/gtest.h>

namespace {

using GpetProfileCMMBridgeHandle = GpetProfileItem::ProfileHandle;

// Load passes both paths through recordfile::PathOf, so the cache is asked for whatever path that
// answers, not for these strings as written.
const std::string kGpetProfileCMMBridgeSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGpetProfileCMMBridgeGray = "/usr/share/color/icc/Gray.icc";

// Answers -999 both when the setting is absent and when it is stored with another value type. A
// key holding a bool therefore reads as -999 here, and a comparison that succeeds proves the type
// as well as the number.
int32_t Long(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    return value ? *value : -999;
}

// Absent, stored with another type and stored as false all come back as false. EXPECT_TRUE on this
// proves type and value; EXPECT_FALSE admits any of the three.
bool Bool(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
    return value && *value;
}

// The result of GetICCProfile is dropped on purpose: a key without a profile is recognised by the
// handle that stays null.
GpetProfileCMMBridgeHandle Profile(const GpetProfileItem& item, int32_t key) {
    GpetProfileCMMBridgeHandle out;
    item.GetICCProfile(out, key);
    return out;
}

// Dereferences the cache instance without a check, so tests that call this first require, with
// QZV_NEED, that the instance exists.
GpetProfileCMMBridgeHandle Load(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(recordfile::PathOf(path));
}

class GpetProfileCMMBridgeTest : public ProfileEditorTest {
protected:
    // Unregisters the tools before the base fixture is torn down, while mTools can still be
    // walked. This also covers tools that a test handed to Register itself instead of going
    // through Edit.
    void TearDown() override {
        for (const auto& tool : mTools)
            GpetProfileCMMBridge::Unregister(*tool);
        ProfileEditorTest::TearDown();
    }
    // Makes a version 3.0 profile, opens it, lets the caller change its colour-management item and
    // registers the tool with the bridge. An empty function leaves the item as MakeProfile made
    // it.
    GpetProfileEditorTool& Edit(const std::string& name,
                                const std::function<void(GpetProfileItem&)>& change) {
        MakeProfile(name, 3, 0);
        GpetProfileEditorTool& tool = Open(name);
        if (change)
            change(Item(tool));
        // Registration follows the change because the tests read GetData straight afterwards, with
        // no load call between, and expect the changed settings in it.
        GpetProfileCMMBridge::Register(tool);
        return tool;
    }
    // Takes the first colour-management item, so the tool must have one: front() on an empty list
    // is undefined. The test that deletes the item asks FindItems for the size instead.
    static GpetProfileItem& Item(GpetProfileEditorTool& tool) {
        return *tool.FindItems(GpetColorManagement::kCategory)->front();
    }
};

// Each case makes a round trip: a number is put into the item, loaded by registration, and stored
// back without any change to the data between. The trip need not return the same number: an intent
// stored as 5 loads as 0 and is written back as 0.
TEST_F(GpetProfileCMMBridgeTest, IntentsAndEnginesMapBothWays) {
    struct Case {
        int32_t stored;
        int32_t loadedIntent; // the pane's list: 1 perceptual ... 4 absolute, 0 object defined
        int32_t storedIntent;
        int32_t loadedEngine;
    };
    // One stored number serves as intent and as engine, and the two map separately. Stored 3 loads
    // as intent 2 and engine 3; stored 4 loads as intent 1, while the engine falls back to 1. Only
    // engines 1 to 3 keep their number.
    const Case cases[] = {
        {1, 3, 1, 1}, {2, 4, 2, 2}, {3, 2, 3, 3}, {4, 1, 4, 1},
        {7, 0, 0, 1}, {5, 0, 0, 1}, {0, 0, 0, 1},
    };
    // The counter gives each case a profile name of its own, since a single test opens one tool
    // per case.
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GpetProfileEditorTool& tool =
            Edit("intent" + std::to_string(++number) + ".vpp", [&](GpetProfileItem& item) {
                item.SetSetting(9310, MakeSettingValue<int32_t>(c.stored));
                item.SetSetting(9410, MakeSettingValue<int32_t>(c.stored));
                item.SetSetting(9311, MakeSettingValue<int32_t>(c.stored));
                // 9 is no engine that the cases expect, so the last check would fail if this
                // setting were left as it was.
                item.SetSetting(9411, MakeSettingValue<int32_t>(9));
            });
        GpetCMMDataProfile& data = *GpetProfileCMMBridge::GetData(tool);
        EXPECT_EQ(data.GetGeneralData()->GetRenderingIntent(), c.loadedIntent);
        EXPECT_EQ(data.GetImagesData()->GetRenderingIntent(), c.loadedIntent);
        EXPECT_EQ(data.GetEngineType(), c.loadedEngine);
        GpetProfileCMMBridge::StoreToItem(tool);
        EXPECT_EQ(Long(Item(tool), 9310), c.storedIntent);
        EXPECT_EQ(Long(Item(tool), 9410), c.storedIntent);
        EXPECT_EQ(Long(Item(tool), 9311), c.loadedEngine);
        // The images' engine setting is not read and is stored as the one in use.
        EXPECT_EQ(Long(Item(tool), 9411), c.loadedEngine);
    }
}

TEST_F(GpetProfileCMMBridgeTest, WithoutASingleItemNothingIsLoadedOrStored) {
    MakeProfile("none.vpp", 3, 0);
    GpetProfileEditorTool& tool = Open("none.vpp");
    // The item is removed before registration, so the bridge meets a tool without one from the
    // start.
    tool.DeleteItem(GpetColorManagement::kCategory, 0);
    GpetProfileCMMBridge::Register(tool);
    GpetCMMDataProfile& data = *GpetProfileCMMBridge::GetData(tool);
    EXPECT_TRUE(data.IsAllObjectsSame());
    // The data is changed first so that storing has something to write; the size of 0 afterwards
    // shows that storing does not create an item for it.
    data.GetGeneralData()->SetEnabledState(1);
    GpetProfileCMMBridge::StoreToItem(tool);
    EXPECT_EQ(tool.FindItems(GpetColorManagement::kCategory)->size(), 0u);
}

TEST_F(GpetProfileCMMBridgeTest, StoringFollowsTheLinkedTargetsAndSharedSettings) {
    QZV_NEED(GCICCProfileCache::Instance() != nullptr, "the profile cache");
    const GpetProfileCMMBridgeHandle rgb = Load(kGpetProfileCMMBridgeSRGB);
    const GpetProfileCMMBridgeHandle gray = Load(kGpetProfileCMMBridgeGray);
    // Must hold before the comparisons below: with a null handle here, a setting that lost its
    // profile would still compare equal.
    ASSERT_FALSE(rgb.IsNull());
    // The start values are the opposite of what storing must leave: 9295 goes from false to true,
    // 9313 from true to false, and the profiles under 9303 and 9402 have to disappear.
    GpetProfileEditorTool& tool = Edit("linked.vpp", [&](GpetProfileItem& item) {
        item.SetSetting(9298, MakeSettingValue<bool>(true));
        item.SetSetting(9398, MakeSettingValue<bool>(true));
        item.SetSetting(9295, MakeSettingValue<bool>(false));
        item.SetSetting(9313, MakeSettingValue<bool>(true));
        item.SetICCProfileSetting(9302, rgb, GString());
        item.SetICCProfileSetting(9303, gray, GString());
        item.SetICCProfileSetting(9402, rgb, GString());
    });
    GpetCMMDataProfile& data = *GpetProfileCMMBridge::GetData(tool);
    EXPECT_FALSE(data.IsAllObjectsSame());
    GOCMMProfileChoice choice;
    // Index 2 of the images' data corresponds to key 9402, that is 9400 plus the index.
    data.GetImagesData()->GetChoice(2, choice);
    EXPECT_EQ(choice.GetProfile().Get(), rgb.Get());

    // Targets follow the sources for text; images share the text settings.
    data.GetGeneralData()->SetLinked(true);
    data.SetAllObjectsSame(true);
    GpetProfileCMMBridge::StoreToItem(tool);
    const GpetProfileItem& item = Item(tool);
    EXPECT_EQ(Profile(item, 9302).Get(), rgb.Get());
    // The odd keys are the targets that linking drops. 9303 held the gray profile, so a null
    // handle there shows that storing removes an existing profile and does not merely skip the
    // key, while the source 9302 stays.
    for (const int32_t key : {9301, 9303, 9305, 9307}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Profile(item, key).IsNull());
    }
    EXPECT_FALSE(Bool(item, 9313));
    // Sharing the text settings clears the images' whole block, sources included: 9402 held a
    // profile before.
    for (int32_t key = 9400; key <= 9407; ++key) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Profile(item, key).IsNull());
    }
    EXPECT_FALSE(Bool(item, 9412));
    EXPECT_FALSE(Bool(item, 9413));
    EXPECT_TRUE(Bool(item, 9295));
}

// Checks that ask for converted text or images make colour management needed for the objects
// they convert, even while it is off, but only while their category is on and only through the
// switch of their own type, set to 1 with the switch's own value type.
TEST_F(GpetProfileCMMBridgeTest, ColourChecksMakeColourManagementNeeded) {
    // Both creators stay in scope for the whole loop, because AddItem there asks for types 73 and
    // 74.
    const RegisteredCreator text(73, &MakePlainItem<73>);
    const RegisteredCreator images(74, &MakePlainItem<74>);
    enum Stored { kNothing, kFlag, kNumber };
    struct Case {
        const char* name;
        int32_t type;
        int32_t key;
        Stored stored;
        int32_t value;
        bool categoryOn;
        bool neededForText;
        bool neededForImages;
    };
    // Text checks are switched by 11087 as a number or 11089 as a flag, image checks by 11088 and
    // 11090 in the same way. A number 1 under 11088 makes colour management needed for images; a
    // number 2, or a flag under that key, does not.
    const Case cases[] = {
        {"text check, flag on, category on", 73, 11089, kFlag, 1, true, true, false},
        {"text check, flag on, category off", 73, 11089, kFlag, 1, false, false, false},
        {"text check, number on", 73, 11087, kNumber, 1, true, true, false},
        {"image check, number on", 74, 11088, kNumber, 1, true, false, true},
        {"image check, flag on", 74, 11090, kFlag, 1, true, false, true},
        {"image check, flag on, category off", 74, 11090, kFlag, 1, false, false, false},
        {"image check, number 2", 74, 11088, kNumber, 2, true, false, false},
        {"image check, number stored as a flag", 74, 11088, kFlag, 1, true, false, false},
        {"image check, flag stored as a number", 74, 11090, kNumber, 1, true, false, false},
        {"image check, only the text switches on", 74, 11087, kNumber, 1, true, false, false},
        {"text check, only the image switches on", 73, 11088, kNumber, 1, true, false, false},
        {"text check, settings off", 73, 0, kNothing, 0, true, false, false},
        {"image check, settings off", 74, 0, kNothing, 0, true, false, false},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "rules" + std::to_string(++number) + ".vpp";
        MakeProfile(name, 3, 0,
                    [&](GmProfile& profile) { profile.SetCategoryOn(103, c.categoryOn); });
        GpetProfileEditorTool& tool = Open(name);
        tool.AddItem(103, c.type, -1);
        GpetProfileItem& check = *tool.FindItems(103)->back();
        // The check is taken as the last item of its category; this makes sure that it is the one
        // just added before settings are put into it.
        ASSERT_EQ(check.GetID(), c.type);
        if (c.stored == kFlag)
            check.SetSetting(c.key, MakeSettingValue<bool>(c.value != 0));
        else if (c.stored == kNumber)
            check.SetSetting(c.key, MakeSettingValue<int32_t>(c.value));
        GpetProfileCMMBridge::Register(tool);
        // Colour management must be off for both kinds of objects, otherwise the answers about
        // need below would not come from the check alone.
        EXPECT_FALSE(GpetProfileCMMBridge::IsColorManagementOn(tool, true));
        EXPECT_FALSE(GpetProfileCMMBridge::IsColorManagementOn(tool, false));
        EXPECT_EQ(GpetProfileCMMBridge::IsColorManagementNeeded(tool, true), c.neededForText);
        EXPECT_EQ(GpetProfileCMMBridge::IsColorManagementNeeded(tool, false), c.neededForImages);
    }
}

TEST_F(GpetProfileCMMBridgeTest, EnablingTakesTheEditorDefaults) {
    QZV_NEED(GCICCProfileCache::Instance() != nullptr, "the profile cache");
    const GpetProfileCMMBridgeHandle gray = Load(kGpetProfileCMMBridgeGray);
    ASSERT_FALSE(gray.IsNull());
    // The defaults are reached through a static Get and are shared between tests, so they are
    // released before this test fills them.
    LegacyDefaultColorManagement::Release();
    LegacyColorManagementSet& defaults = LegacyDefaultColorManagement::Get().GetSet(0);
    // Pairs must not be alike here, because slot 5 has to stay empty while its neighbours hold a
    // profile.
    defaults.SetPairsAlike(false);
    for (int32_t slot = 0; slot < 8; ++slot)
        defaults.SetProfile(slot, slot == 5 ? GpetProfileCMMBridgeHandle() : gray);

    GpetProfileEditorTool& tool = Edit("enable.vpp", nullptr);
    EXPECT_FALSE(GpetProfileCMMBridge::IsColorManagementOn(tool, true));
    // A default slot without a profile refuses and leaves the item alone.
    EXPECT_FALSE(GpetProfileCMMBridge::EnableColorManagement(tool, true));
    EXPECT_FALSE(Bool(Item(tool), 9298));

    // Filling this one slot is the sole change between the refused call and the accepted one,
    // which ties the refusal to the empty slot.
    defaults.SetProfile(5, gray);
    ASSERT_TRUE(GpetProfileCMMBridge::EnableColorManagement(tool, true));
    EXPECT_TRUE(GpetProfileCMMBridge::IsColorManagementOn(tool, true));
    const GpetProfileItem& item = Item(tool);
    EXPECT_TRUE(Bool(item, 9298));
    EXPECT_FALSE(Bool(item, 9299));
    // Default slot n ends up under key 9300 + n, so slot 5, filled last, is checked as 9305.
    for (int32_t key = 9300; key <= 9307; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Profile(item, key).Get(), gray.Get());
    }
    LegacyDefaultColorManagement::Release();
}

} // namespace
