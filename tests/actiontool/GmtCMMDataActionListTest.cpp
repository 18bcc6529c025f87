// The colour-management settings of an action list as the pane edits them: popup names and
// indexes with and without "(Default)", choosing by popup index, linked targets, copies between
// the two sets, and asking for a popup index without changing the choice.

#include "actiontool/GmtCMMDataActionList.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "graphics/colour/GCICCProfile.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Handle = GSharedObject<GCICCProfile>;

// Two profiles with different descriptions are needed to tell the choices apart; the fixture
// checks for both files before opening them.
const std::string kFirst = "/usr/share/color/icc/sRGB.icc";
const std::string kSecond = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

Handle Open(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return Handle(new GCICCProfile(path));
}

std::string GmtCMMDataActionListUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Takes the name from the profile itself, because that is the text the popups show for it.
std::string NameOf(const Handle& profile) {
    GString name;
    profile->GetDescription(name);
    return GmtCMMDataActionListUtf8(name);
}

// The table starts with a leftover entry, so a call that appended to it, or returned early without
// clearing it, would show "stale" in the result.
std::vector<std::string> Names(const GmtCMMCategoryDataActionList& data, int32_t kind) {
    GTable<GString> names;
    names.Append(GString("stale"));
    data.GetChoiceNames(kind, names);
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(GmtCMMDataActionListUtf8(names[i]));
    return out;
}

// Returns the name of the current choice, which need not be among the names the popup offers.
std::string ChoiceName(const GmtCMMCategoryDataActionList& data, int32_t kind) {
    GOCMMProfileChoice choice;
    data.GetChoice(kind, choice);
    return GmtCMMDataActionListUtf8(choice.GetName());
}

// Kinds run from 0 to 7. In the two pairs used here the target comes directly after its source and
// shares the source's list of profiles.
constexpr int32_t kRGBSource = 2;
constexpr int32_t kRGBTarget = 3;
constexpr int32_t kCMYKSource = 4;
constexpr int32_t kCMYKTarget = 5;

class GmtCMMDataActionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED(Exists(kFirst) && Exists(kSecond),
                 kFirst + " and " + kSecond + " (icc-profiles-free)");
        mFirst = Open(kFirst);
        mSecond = Open(kSecond);
        mFirstName = NameOf(mFirst);
        mSecondName = NameOf(mSecond);
        // With equal names the tests below could not tell which of the two profiles was chosen.
        ASSERT_NE(mFirstName, mSecondName);
    }

    Handle mFirst;
    Handle mSecond;
    std::string mFirstName;
    std::string mSecondName;
};

TEST_F(GmtCMMDataActionListTest, NewDataStartsOnDefaultChoices) {
    // Passing true links both sets, so their targets follow their sources.
    GmtCMMDataActionList data(true);
    EXPECT_TRUE(data.IsAllObjectsSame());
    EXPECT_EQ(data.GetEngineType(), 0);
    EXPECT_FALSE(data.GetBlackPointCompensation());
    for (GmtCMMCategoryDataActionList* set : {data.GetGeneralData(), data.GetImagesData()}) {
        EXPECT_TRUE(set->IsActionListVariant());
        EXPECT_TRUE(set->IsLinked());
        EXPECT_EQ(set->GetEnabledState(), 2);
        EXPECT_EQ(set->GetRenderingIntent(), 0);
        EXPECT_EQ(set->GetSourceOverride(), 2);
        EXPECT_EQ(set->GetTargetOverride(), 2);
        // The sets start in mode 2, whose popup does not offer "(Default)", yet each of the eight
        // kinds has it as its choice. The current choice and the offered names are therefore
        // separate things.
        EXPECT_FALSE(set->OffersDefaults());
        GString info("stale");
        set->GetInfoText(info);
        EXPECT_TRUE(info.IsEmpty());
        for (int32_t kind = 0; kind < 8; ++kind)
            EXPECT_EQ(ChoiceName(*set, kind), "(Default)");
    }
    // The two sets must be distinct objects, or an edit to one would show in the other.
    EXPECT_NE(data.GetGeneralData(), data.GetImagesData());
}

TEST_F(GmtCMMDataActionListTest, PopupsByMode) {
    struct Case {
        int32_t mode;
        bool emptyList;
        std::vector<std::string> names; // "1" and "2" stand for the two profiles
        int32_t index;                  // of the current choice: the second profile, or "(Default)"
    };
    // Mode 0 puts "(Default)" and an empty separator in front of the profiles, so the second
    // profile has index 3; modes 1 and 2 list the profiles alone and it has index 1. With no
    // profiles the separator goes too, and outside mode 0 nothing is left to point at, which gives
    // -1.
    const Case cases[] = {
        {0, false, {"(Default)", "", "1", "2"}, 3},
        {1, false, {"1", "2"}, 1},
        {2, false, {"1", "2"}, 1},
        {0, true, {"(Default)"}, 0},
        {2, true, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.emptyList ? " empty" : ""));
        GmtCMMCategoryDataActionList set(false);
        if (!c.emptyList) {
            // SetProfile adds the profile to the list and also chooses it, so after two calls both
            // are listed and the second is current.
            set.SetProfile(mFirst, kRGBSource);
            set.SetProfile(mSecond, kRGBSource);
        }
        // Changing the mode afterwards keeps the chosen profile and only moves its index.
        set.SetEnabledState(c.mode);
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(name == "1" ? mFirstName : name == "2" ? mSecondName : name);
        EXPECT_EQ(Names(set, kRGBSource), expected);
        // The target shares the source's list.
        EXPECT_EQ(Names(set, kRGBTarget), expected);
        EXPECT_EQ(set.GetChoiceIndex(kRGBSource), c.index);
    }
}

TEST_F(GmtCMMDataActionListTest, SelectingByPopupIndex) {
    struct Case {
        int32_t mode;
        int32_t index;
        const char* chosen; // "1", "2" or a literal name
        int32_t indexAfter;
    };
    // In mode 0 the profiles begin at index 2, so 3 picks the second profile. The separator at 1
    // and any index outside the popup choose "(None)". No popup lists that name, so asking for the
    // index afterwards gives -1.
    const Case cases[] = {
        {0, 3, "2", 3},        {0, 2, "1", 2},        {0, 1, "(None)", -1},  {0, 0, "(Default)", 0},
        {0, -1, "(None)", -1}, {0, 4, "(None)", -1},  {2, 1, "2", 1},        {2, 0, "1", 0},
        {2, 2, "(None)", -1},  {2, -1, "(None)", -1}, {1, -5, "(None)", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.index));
        // Not linked, so that the last check can show the target staying on its default while the
        // source changes.
        GmtCMMCategoryDataActionList set(false);
        set.SetProfile(mFirst, kRGBSource);
        set.SetProfile(mSecond, kRGBSource);
        set.SetEnabledState(c.mode);
        set.SelectChoice(c.index, kRGBSource);
        const std::string chosen = c.chosen;
        EXPECT_EQ(ChoiceName(set, kRGBSource), chosen == "1"   ? mFirstName
                                               : chosen == "2" ? mSecondName
                                                               : chosen);
        EXPECT_EQ(set.GetChoiceIndex(kRGBSource), c.indexAfter);
        // Not linked: the target keeps its own choice.
        EXPECT_EQ(ChoiceName(set, kRGBTarget), "(Default)");
    }
}

TEST_F(GmtCMMDataActionListTest, LinkedTargetsFollowTheirSources) {
    GmtCMMCategoryDataActionList set(true);
    set.SetProfile(mFirst, kCMYKSource);
    EXPECT_EQ(ChoiceName(set, kCMYKTarget), mFirstName);
    // The link works in one direction: setting the target changes the target alone, and the source
    // keeps the first profile.
    set.SetProfile(mSecond, kCMYKTarget);
    EXPECT_EQ(ChoiceName(set, kCMYKSource), mFirstName);
    EXPECT_EQ(ChoiceName(set, kCMYKTarget), mSecondName);
    // The next change to the source overwrites the target's own choice again, here with "(None)",
    // and the source override is passed on in the same way.
    set.SelectChoice(-1, kCMYKSource);
    EXPECT_EQ(ChoiceName(set, kCMYKTarget), "(None)");
    set.SetSourceOverride(1);
    EXPECT_EQ(set.GetTargetOverride(), 1);

    GmtCMMCategoryDataActionList apart(false);
    apart.SetProfile(mFirst, kRGBSource);
    apart.SetSourceOverride(1);
    EXPECT_EQ(apart.GetTargetOverride(), 2);
    EXPECT_EQ(ChoiceName(apart, kRGBTarget), "(Default)");
    // Switching the link on brings the target into line at once, both its choice and its override,
    // without waiting for the next change to the source.
    apart.SetLinked(true);
    EXPECT_EQ(ChoiceName(apart, kRGBTarget), mFirstName);
    EXPECT_EQ(apart.GetTargetOverride(), 1);
}

// Asking for a popup index is a query: a choice the popup does not offer answers -1 and stays,
// so looking at a set in mode 1 or 2 does not lose its "(Default)" choices.
TEST_F(GmtCMMDataActionListTest, AskingForTheIndexKeepsTheChoice) {
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        GmtCMMDataActionList data(true);
        GmtCMMCategoryDataActionList& set = *data.GetGeneralData();
        set.SetProfile(mFirst, kRGBSource);
        set.SetEnabledState(mode);
        // Nothing was set for these two kinds, so they are still on "(Default)", which modes 1 and
        // 2 do not offer. The name is read after the index to show that asking did not turn the
        // choice into "(None)".
        for (int32_t kind : {kCMYKSource, kCMYKTarget}) {
            EXPECT_EQ(set.GetChoiceIndex(kind), -1);
            EXPECT_EQ(ChoiceName(set, kind), "(Default)");
        }
        EXPECT_EQ(set.GetChoiceIndex(kRGBSource), 0);
        // Back in mode 0 the defaults are offered again and still chosen.
        set.SetEnabledState(0);
        EXPECT_EQ(set.GetChoiceIndex(kCMYKSource), 0);
        // The only profile has index 0 in modes 1 and 2, and index 2 once the default and the
        // separator stand before it again.
        EXPECT_EQ(set.GetChoiceIndex(kRGBSource), 2);
    }
}

TEST_F(GmtCMMDataActionListTest, CopiesBetweenTheSets) {
    // Unlinked sets let the source and target overrides differ, 1 and 0 below, so the copy can be
    // seen to carry each of them.
    GmtCMMDataActionList data(false);
    GmtCMMCategoryDataActionList& general = *data.GetGeneralData();
    general.SetProfile(mFirst, kRGBSource);
    general.SetProfile(mSecond, kRGBSource);
    general.SetEnabledState(0);
    general.SetRenderingIntent(3);
    general.SetSourceOverride(1);
    general.SetTargetOverride(0);
    data.CopyGeneralToImages();
    const GmtCMMCategoryDataActionList& images = *data.GetImagesData();
    EXPECT_EQ(Names(images, kRGBSource), Names(general, kRGBSource));
    EXPECT_EQ(ChoiceName(images, kRGBSource), mSecondName);
    // Index 3 needs three things to have been copied: mode 0, both profiles and the choice of the
    // second one.
    EXPECT_EQ(images.GetChoiceIndex(kRGBSource), 3);
    EXPECT_TRUE(images.OffersDefaults());
    EXPECT_EQ(images.GetRenderingIntent(), 3);
    EXPECT_EQ(images.GetSourceOverride(), 1);
    EXPECT_EQ(images.GetTargetOverride(), 0);

    // Changes the copy so that it differs from the general set in mode and choice, which gives the
    // copy back something to show.
    data.GetImagesData()->SetEnabledState(1);
    data.GetImagesData()->SelectChoice(0, kRGBSource);
    data.CopyImagesToGeneral();
    // Read through a reference taken before the copy, so copying has to fill the existing set and
    // not put a new object in its place.
    EXPECT_EQ(general.GetEnabledState(), 1);
    EXPECT_FALSE(general.OffersDefaults());
    EXPECT_EQ(ChoiceName(general, kRGBSource), mFirstName);
}

TEST_F(GmtCMMDataActionListTest, KindsOutsideTheRangeDoNothing) {
    GmtCMMCategoryDataActionList set(true);
    // The first value below the range, the first one above it and one far beyond.
    for (int32_t kind : {-1, 8, 1000}) {
        SCOPED_TRACE(kind);
        set.SetProfile(mFirst, kind);
        set.SelectChoice(0, kind);
        EXPECT_EQ(set.GetChoiceIndex(kind), -1);
        // Even for a bad kind the table is emptied, so the leftover entry placed by the helper is
        // gone.
        EXPECT_TRUE(Names(set, kind).empty());
        GOCMMProfileChoice untouched;
        // A marker value: for a bad kind GetChoice must leave the caller's object as it was, and
        // 42 shows whether it did.
        untouched.SetIndex(42);
        set.GetChoice(kind, untouched);
        EXPECT_EQ(untouched.GetIndex(), 42);
    }
    // Looks at all the valid kinds in case a bad one was written to a neighbour, such as 8 ending
    // up in 7.
    for (int32_t kind = 0; kind < 8; ++kind)
        EXPECT_EQ(ChoiceName(set, kind), "(Default)");
}

} // namespace
