// The colour-management settings of a profile as the pane edits them: the choices a new set
// starts with, the offered lists, choosing by index, linked targets and copies between the
// sets.

#include "profiles/items/GpetCMMDataProfile.h"

#include "core/encodings/GEncoding.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Handle = GSharedObject<GCICCProfile>;

// The tests tell these two profiles apart by description alone, so the two files must carry
// different ones.
const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kOtherRGB = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

// Reads the description straight through Little CMS, so the expected names do not come from the
// profile classes under test. A file that does not open gives an empty string, which SetUp takes
// as the sign of an unusable profile.
std::string LcmsDescription(const std::string& path) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r");
    if (!profile)
        return std::string();
    // Zero-filled, so a lookup that writes nothing still returns an empty string.
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(profile);
    return text;
}

Handle Open(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(recordfile::PathOf(path));
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Meant for slots 0 to 7: GetChoice leaves its argument alone for other slots, and the name would
// then be that of a newly made choice.
std::string ChoiceName(const GpetCMMCategoryDataProfile& data, int32_t slot) {
    GOCMMProfileChoice choice;
    data.GetChoice(slot, choice);
    return Utf8(choice.GetName());
}

std::vector<std::string> Names(const GpetCMMCategoryDataProfile& data, int32_t slot) {
    GTable<GString> names;
    // GetChoiceNames has to empty the table it is given; if it only appended, this entry would
    // turn up first in the result.
    names.Append(GString("stale"));
    data.GetChoiceNames(slot, names);
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(Utf8(names[i]));
    return out;
}

class GpetCMMDataProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both descriptions are checked before the cache is asked for the profiles, since every
        // test compares against these names.
        QZV_NEED(!LcmsDescription(kSRGB).empty() && !LcmsDescription(kOtherRGB).empty(),
                 kSRGB + " and " + kOtherRGB + " (icc-profiles-free)");
        mRGB = Open(kSRGB);
        mOtherRGB = Open(kOtherRGB);
        mRGBName = LcmsDescription(kSRGB);
        mOtherName = LcmsDescription(kOtherRGB);
    }

    Handle mRGB;
    Handle mOtherRGB;
    std::string mRGBName;
    std::string mOtherName;
};

// Each slot starts on the colour engine's default profile of its kind, or on "(None)" when the
// kind has no usable default.
TEST_F(GpetCMMDataProfileTest, NewSetsStartOnTheDefaultProfiles) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    GpetCMMDataProfile data(true);
    EXPECT_TRUE(data.IsAllObjectsSame());
    // Indexed by slot. Slots come in pairs, an even source followed by its odd target, so each
    // kind stands twice: slots 2 and 3 both ask for kind 3.
    const int32_t kinds[] = {2, 2, 3, 3, 4, 4, 8, 8};
    for (GpetCMMCategoryDataProfile* set : {data.GetGeneralData(), data.GetImagesData()}) {
        EXPECT_TRUE(set->IsLinked());
        EXPECT_FALSE(set->IsActionListVariant());
        GString info("stale");
        set->GetInfoText(info);
        EXPECT_TRUE(info.IsEmpty());
        for (int32_t slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE(slot);
            Handle standard = manipulation->GetDefaultProfile(kinds[slot]);
            // The handle may be null here, so this branch must leave the loop step before the
            // description is read from it.
            if (standard.IsNull() || !standard->HasColorKind()) {
                EXPECT_EQ(ChoiceName(*set, slot), "(None)");
                EXPECT_TRUE(Names(*set, slot).empty());
                EXPECT_EQ(set->GetChoiceIndex(slot), -1);
                continue;
            }
            GString description;
            standard->GetDescription(description);
            EXPECT_EQ(ChoiceName(*set, slot), Utf8(description));
            // The default is the only profile offered at first, which is why its index is 0.
            EXPECT_EQ(Names(*set, slot), std::vector<std::string>{Utf8(description)});
            EXPECT_EQ(set->GetChoiceIndex(slot), 0);
        }
    }
}

TEST_F(GpetCMMDataProfileTest, OfferedListsAndChoices) {
    GpetCMMCategoryDataProfile set(true);
    set.SetProfile(mRGB, 2);
    set.SetProfile(mRGB, 2);
    set.SetProfile(mOtherRGB, 2);
    // Each profile is offered once, whatever the defaults brought.
    const std::vector<std::string> offered = Names(set, 2);
    // Counts the name instead of checking the list's length, because the default profile already
    // in the list varies with the installation and may be one of these two.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), mRGBName), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), mOtherName), 1);
    EXPECT_EQ(ChoiceName(set, 2), mOtherName);
    EXPECT_EQ(ChoiceName(set, 3), mOtherName);
    EXPECT_EQ(Names(set, 3), Names(set, 2));

    struct Case {
        int32_t index;
        std::string chosen;
    };
    // The profile set last is expected at the end of the list. With a different default and the
    // two profiles, count is 3, index 2 selects mOtherName and index 3 is already out of range.
    const int32_t count = int32_t(Names(set, 2).size());
    const Case cases[] = {
        {-1, "(None)"}, {count, "(None)"}, {count - 1, mOtherName}, {-7, "(None)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Any index outside the list clears the choice. The order of the cases matters: -7 follows
        // a valid choice, so it has to remove one.
        set.SelectChoice(c.index, 2);
        EXPECT_EQ(ChoiceName(set, 2), c.chosen);
        // Linked: the target follows.
        EXPECT_EQ(ChoiceName(set, 3), c.chosen);
        EXPECT_EQ(set.GetChoiceIndex(2), c.chosen == "(None)" ? -1 : count - 1);
    }

    // A target never changes its source; a target given no profile stays as it was.
    set.SelectChoice(count - 1, 2);
    // Setting the target directly makes the pair differ even though the set is linked, which the
    // next checks need to show which side changed.
    set.SetProfile(mRGB, 3);
    EXPECT_EQ(ChoiceName(set, 3), mRGBName);
    EXPECT_EQ(ChoiceName(set, 2), mOtherName);
    set.SetProfile(Handle(), 3);
    EXPECT_EQ(ChoiceName(set, 3), mRGBName);
    // A source given no profile still passes its choice on.
    set.SetProfile(Handle(), 2);
    // Slot 3 held mRGBName until now, so this name can only have come from slot 2.
    EXPECT_EQ(ChoiceName(set, 3), mOtherName);

    // The nearest values on either side of the valid range 0 to 7.
    for (int32_t slot : {-1, 8}) {
        SCOPED_TRACE(slot);
        set.SetProfile(mRGB, slot);
        set.SelectChoice(0, slot);
        EXPECT_EQ(set.GetChoiceIndex(slot), -1);
        EXPECT_TRUE(Names(set, slot).empty());
        GOCMMProfileChoice untouched;
        // A marker value: still finding 42 afterwards shows that GetChoice wrote nothing for the
        // bad slot.
        untouched.SetIndex(42);
        set.GetChoice(slot, untouched);
        EXPECT_EQ(untouched.GetIndex(), 42);
    }
}

TEST_F(GpetCMMDataProfileTest, LinkingCopiesSourcesAndTheOverride) {
    GpetCMMCategoryDataProfile set(false);
    set.SetProfile(mRGB, 2);
    set.SetProfile(mOtherRGB, 3);
    set.SetSourceOverride(1);
    // The target override is still at its starting value, as setting the source override did not
    // carry over.
    EXPECT_EQ(set.GetTargetOverride(), 2);
    set.SetLinked(false);
    EXPECT_EQ(ChoiceName(set, 3), mOtherName);
    EXPECT_EQ(set.GetTargetOverride(), 2);
    // Switching linking on overwrites each target at once: slot 3 goes from mOtherName to mRGBName
    // and the target override from 2 to 1. Switching it off above changed neither.
    set.SetLinked(true);
    for (int32_t slot = 0; slot < 8; slot += 2) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(ChoiceName(set, slot + 1), ChoiceName(set, slot));
    }
    EXPECT_EQ(ChoiceName(set, 3), mRGBName);
    EXPECT_EQ(set.GetTargetOverride(), 1);
    // The override also travels one way only, from source to target.
    set.SetTargetOverride(0);
    EXPECT_EQ(set.GetSourceOverride(), 1);
}

TEST_F(GpetCMMDataProfileTest, CopiesBetweenTheSets) {
    GpetCMMDataProfile data(false);
    GpetCMMCategoryDataProfile& general = *data.GetGeneralData();
    general.SetProfile(mOtherRGB, 2);
    general.SetEnabledState(1);
    general.SetRenderingIntent(3);
    general.SetSourceOverride(1);
    // Differs from the source override on purpose: a copy that linked the pair on the way would
    // give 1 here instead of 0.
    general.SetTargetOverride(0);
    general.SetLinked(false);
    data.CopyGeneralToImages();
    const GpetCMMCategoryDataProfile& images = *data.GetImagesData();
    EXPECT_EQ(Names(images, 2), Names(general, 2));
    EXPECT_EQ(ChoiceName(images, 2), mOtherName);
    EXPECT_EQ(images.GetChoiceIndex(2), general.GetChoiceIndex(2));
    EXPECT_EQ(images.GetEnabledState(), 1);
    EXPECT_EQ(images.GetRenderingIntent(), 3);
    EXPECT_EQ(images.GetSourceOverride(), 1);
    EXPECT_EQ(images.GetTargetOverride(), 0);
    EXPECT_FALSE(images.IsLinked());

    // Makes the two sets differ again, so the copy back has a visible effect on general, which
    // still refers to the set inside data.
    data.GetImagesData()->SelectChoice(-1, 2);
    data.CopyImagesToGeneral();
    EXPECT_EQ(ChoiceName(general, 2), "(None)");
    // Copying a set onto itself must leave its choice as it was.
    general.CopyFrom(general);
    EXPECT_EQ(ChoiceName(general, 2), "(None)");
}

} // namespace
