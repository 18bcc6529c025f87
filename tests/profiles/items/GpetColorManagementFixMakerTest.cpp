// The colour-management item's fix as the profile items' start installs it: the settings
// action it builds says what the item's settings say, for other objects and for images.

#include "profiles/items/GpetColorManagementFixMaker.h"

#include "core/encodings/GEncoding.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVChangeColorManagement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gpetcolormanagementfixmakertest {

const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kCMYK = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

// Goes through the profile cache's shared instance. The handle may be null, which is why the tests
// ask IsNull before they call IsValid on it.
GpetProfileItem::ProfileHandle Open(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(recordfile::PathOf(path));
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

void SetBool(GpetProfileItem& item, int32_t key, bool value) {
    item.SetSetting(key, MakeSettingValue<bool>(value));
}

void SetLong(GpetProfileItem& item, int32_t key, int32_t value) {
    item.SetSetting(key, MakeSettingValue<int32_t>(value));
}

// GpetColorManagement holds its maker statically, so a maker put in by one test would still be
// there for the next. The fixture swaps in a fresh GpetColorManagementFixMaker before a test and
// puts the earlier one back afterwards; in between, Build runs an item through CreateFixVisitors
// and hands over the resulting action.
class GpetColorManagementFixMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProfileItemClasses();
        mStartMaker =
            GpetColorManagement::SetVisitorMaker(std::make_unique<GpetColorManagementFixMaker>());
    }
    // The maker the library's start installed stays for the tests that run after this one.
    void TearDown() override { GpetColorManagement::SetVisitorMaker(std::move(mStartMaker)); }

    // The one action the item's fix makes.
    std::unique_ptr<GOVChangeColorManagement> Build(const GpetColorManagement& item) {
        const GmProfile profile(mDoc.Record().GetDoc());
        GOVisitorList list(true);
        item.CreateFixVisitors(profile, true, list);
        EXPECT_EQ(list.GetCount(), 1);
        // EXPECT_EQ records a failure but lets the method go on, so this check keeps At(0) from
        // being reached with an empty list. Because null is a possible result, both tests assert
        // on it before they read the action.
        if (list.GetCount() != 1)
            return nullptr;
        auto* made = dynamic_cast<GOVChangeColorManagement*>(list.At(0));
        EXPECT_NE(made, nullptr);
        // The list is local to this method, so the caller gets a clone that outlives it. The
        // static_cast goes to the type the dynamic_cast has just confirmed.
        return made ? std::unique_ptr<GOVChangeColorManagement>(
                          static_cast<GOVChangeColorManagement*>(made->Clone()))
                    : nullptr;
    }

    recordfile::RecordDocument mDoc;

    // Holds the maker that was in place before SetUp; SetVisitorMaker hands it over when a new one
    // goes in, and TearDown moves it back.
    std::unique_ptr<GpetColorManagementVisitorMaker> mStartMaker;
};

TEST_F(GpetColorManagementFixMakerTest, TheActionSaysWhatTheItemSays) {
    QZV_NEED(!Open(kSRGB).IsNull() && Open(kSRGB)->IsValid(), kSRGB);
    QZV_NEED(!Open(kCMYK).IsNull() && Open(kCMYK)->IsValid(), kCMYK);
    GpetColorManagement item;
    item.SetDefaults();
    SetBool(item, GpetColorManagement::kEnableKey, true);
    // The item and the action number the intents differently: 4 here comes out as 1 in the action,
    // and the images' 1 below comes out as 3.
    SetLong(item, GpetColorManagement::kRenderingIntentKey, 4);
    SetBool(item, GpetColorManagement::kOverrideSourceKey, true);
    // Profile keys run in source and target pairs from kFirstProfileKey: offset 2 is the RGB
    // source and offset 5 the CMYK target, as the kSourceRGB and kTargetCMYK checks below confirm.
    item.SetICCProfileSetting(GpetColorManagement::kFirstProfileKey + 2, Open(kSRGB), GString("S"));
    item.SetICCProfileSetting(GpetColorManagement::kFirstProfileKey + 5, Open(kCMYK), GString("C"));
    SetLong(item, GpetColorManagement::kEngineKey, 3);
    SetBool(item, GpetColorManagement::kBlackPointKey, true);
    // Must be off for the images' own settings below to count; the same keys shifted by
    // kImagesOffset hold them.
    SetBool(item, GpetColorManagement::kAllObjectsSameKey, false);
    // Images: managed, relative colorimetric, targets are the sources (the RGB one).
    const int32_t images = GpetColorManagement::kImagesOffset;
    SetBool(item, GpetColorManagement::kEnableKey + images, true);
    SetLong(item, GpetColorManagement::kRenderingIntentKey + images, 1);
    SetBool(item, GpetColorManagement::kSameAsSourceKey + images, true);
    item.SetICCProfileSetting(GpetColorManagement::kFirstProfileKey + 2 + images, Open(kSRGB),
                              GString("S"));

    const std::unique_ptr<GOVChangeColorManagement> made = Build(item);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEngineType(), 3);
    EXPECT_TRUE(made->GetUseBlackPointCompensation());
    EXPECT_FALSE(made->GetAllObjectsSame());
    const int32_t objects = GOVChangeColorManagement::kSetObjects;
    const int32_t imageSet = GOVChangeColorManagement::kSetImages;
    EXPECT_EQ(made->GetMode(objects), 1);
    EXPECT_EQ(made->GetRenderingIntent(objects), 1);  // perceptual
    EXPECT_EQ(made->GetOverrideSourceProfiles(objects), 1);
    // The target override was left at its default of false, which the action states as 2; the
    // source override, switched on above, reads as 1.
    EXPECT_EQ(made->GetOverrideTargetProfiles(objects), 2);
    EXPECT_FALSE(made->GetSameAsSource(objects));
    GString srgbName;
    Open(kSRGB)->GetDescription(srgbName);
    GString cmykName;
    Open(kCMYK)->GetDescription(cmykName);
    // The choice carries the description read from the profile itself, so the expected text comes
    // from GetDescription and not from the short name "S" stored in the item.
    EXPECT_EQ(Utf8(made->GetChoice(objects, GOVChangeColorManagement::kSourceRGB).GetName()),
              Utf8(srgbName));
    EXPECT_EQ(Utf8(made->GetChoice(objects, GOVChangeColorManagement::kTargetCMYK).GetName()),
              Utf8(cmykName));
    // A slot without a profile shows this name instead of an empty one.
    EXPECT_EQ(Utf8(made->GetChoice(objects, GOVChangeColorManagement::kSourceGray).GetName()),
              "(Default)");
    EXPECT_EQ(made->GetMode(imageSet), 1);
    EXPECT_EQ(made->GetRenderingIntent(imageSet), 3);  // relative colorimetric
    EXPECT_TRUE(made->GetSameAsSource(imageSet));
    EXPECT_TRUE(made->GetChoice(imageSet, GOVChangeColorManagement::kSourceRGB).HasProfile());
    EXPECT_FALSE(made->GetChoice(imageSet, GOVChangeColorManagement::kTargetCMYK).HasProfile());
    // The keyed settings are the members'.
    const auto* intent =
        GetValueAs<int32_t>(made->GetSetting(GBuffer("RenderingIntent_Images")).Get());
    // Stops the test before the dereference below if the key is absent or holds another type.
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(*intent, 3);
}

// Colour management off for other objects: the action switches it off and hands nothing else
// for them; images follow the objects.
TEST_F(GpetColorManagementFixMakerTest, AnOffRoleOnlySwitchesColourManagementOff) {
    QZV_NEED(!Open(kSRGB).IsNull() && Open(kSRGB)->IsValid(), kSRGB);
    GpetColorManagement item;
    item.SetDefaults();
    const int32_t images = GpetColorManagement::kImagesOffset;
    SetBool(item, GpetColorManagement::kAllObjectsSameKey, false);
    SetBool(item, GpetColorManagement::kEnableKey + images, true);
    // Offset 3 is the RGB target. A profile is needed somewhere for a fix to be made at all, and
    // with the other objects off this one makes Build return an action.
    item.SetICCProfileSetting(GpetColorManagement::kFirstProfileKey + 3 + images, Open(kSRGB),
                              GString("S"));
    const std::unique_ptr<GOVChangeColorManagement> made = Build(item);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMode(GOVChangeColorManagement::kSetObjects), 2);
    // No intent is handed over for a role that is off. The value -2 lies outside the 0 to 4 that a
    // mapped intent can take here, so the two can't be confused.
    EXPECT_EQ(made->GetRenderingIntent(GOVChangeColorManagement::kSetObjects), -2);
    EXPECT_EQ(made->GetEngineType(), 1);
    EXPECT_EQ(made->GetMode(GOVChangeColorManagement::kSetImages), 1);
    EXPECT_TRUE(made->GetChoice(GOVChangeColorManagement::kSetImages,
                                GOVChangeColorManagement::kTargetRGB)
                    .HasProfile());
}

} // namespace gpetcolormanagementfixmakertest
