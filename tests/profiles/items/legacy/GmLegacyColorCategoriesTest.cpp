// Colour categories of legacy profiles written with pikepdf and converted: the colour-management
// settings visitor, ICC tag fixes and checks, the default-colour check and colour sets. Per case
// the visitors of the run table before the inventories, then the settings that tables cannot
// show (profiles, colour entries) read from the visitors themselves.
//
// ICC profiles of the settings are files of the system's profile folder; their descriptions and
// colour spaces are those their headers and description tags give.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/colour/GOVSelectColorSet.h"
#include "visitors/colour/GOVSelectICCTag.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

using legacyconversion::Icc;
using legacyconversion::kAdobeRGBName;
using legacyconversion::kCMYKName;
using legacyconversion::kGrayName;
using legacyconversion::kIccAdobeRGB;
using legacyconversion::kIccCMYK;
using legacyconversion::kIccGray;
using legacyconversion::kIccSRGB;
using legacyconversion::kSRGBName;

// One profile to convert, given as plain settings plus the ICC profiles to embed. The expectation
// is a std::string because many cases build it from shared parts such as kTextOrLineArt.
struct ColorCase {
    const char* name;
    std::string settings;
    // Setting key to ICC profile, for example 9302 for the RGB source of the general block. A name
    // given in the settings text alone carries no profile data and is not enough.
    std::map<int, std::string> profiles;
    std::string expected;
    int32_t result;
};

class GmLegacyColorCategoriesTest : public LegacyConversionTest {
protected:
    std::unique_ptr<GmProfileFile> OpenWith(const std::string& settings,
                                            const std::map<int, std::string>& profiles = {}) {
        // Cases without profiles pass an empty string instead of what Icc would make of an empty
        // map.
        return Open(Json(settings, "2.015", profiles.empty() ? std::string() : Icc(profiles)));
    }

    void RunCases(const std::vector<ColorCase>& cases) {
        for (const ColorCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = OpenWith(test.settings, test.profiles);
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
            EXPECT_FALSE(file->GetProfile()->IsModified());
        }
    }

    // The visitors one operation appends.
    template <class Operation>
    void Convert(const std::string& settings, const std::map<int, std::string>& profiles,
                 Operation operation, GOVisitorList& out) {
        // The file is local and closed on return, while the callers go on examining the visitors
        // in out. What they read there, profile descriptions included, must therefore belong to
        // the visitors and not depend on the open file.
        auto file = OpenWith(settings, profiles);
        // A failed ASSERT leaves only Convert, not the calling test. The list is then still empty,
        // so callers assert its count before they index into it.
        ASSERT_NE(file, nullptr);
        GmLegacyConversion conversion(*file->GetProfile());
        operation(conversion, out);
        mFaithful = conversion.IsFaithful();
    }

    bool mFaithful = true;
};

// Three table entries: the selections of text and of line art, then the one that accepts either.
// Positions counted in the tag tests below depend on this length.
const char* const kTextOrLineArt = "1220 | 1221 | 1216";

// The visitor is added only if a block that is switched on has a profile with data. 9298 switches
// the general block on and 9398 the image block, but with 9295=1 images follow the general block,
// so a profile at 9404 does not count. A block in use shows as mode 1 and one that is off as mode
// 2: the general block alone gives CMMMode=1 and CMMMode_Images=2, the image block alone the
// reverse.
TEST_F(GmLegacyColorCategoriesTest, ColorManagementVisitor) {
    RunCases({
        {"on without profiles: nothing", "9298=1 9299=0 9310=2", {}, "", 0},
        {"a profile named without its data: nothing", "9298=1 9302=Coated", {}, "", 0},
        {"the general block with a source profile",
         "9298=1 9310=3 9311=3 9312=1 9414=1",
         {{9302, kIccSRGB}},
         "1215 | 2095 AllObjectsSame=0 EngineType=3 UseBlackPointCompensation=1 CMMMode=1 "
         "RenderingIntent=2 OverrideSourceProfiles=1 SameAsSource=0 OverrideTargetProfiles=2 "
         "CMMMode_Images=2",
         0},
        {"the image block alone",
         "9295=0 9298=0 9398=1 9399=1 9410=4 9412=0",
         {{9404, kIccCMYK}},
         "1215 | 2095 AllObjectsSame=0 EngineType=1 CMMMode=2 CMMMode_Images=1 "
         "RenderingIntent_Images=1 OverrideSourceProfiles_Images=2 SameAsSource_Images=1",
         0},
        {"all objects alike: the image block is never read",
         "9295=1 9298=0 9398=1",
         {{9404, kIccCMYK}},
         "",
         0},
        {"a profile in a block that is off counts for nothing",
         "9298=0 9295=1",
         {{9300, kIccGray}},
         "",
         0},
    });
}

TEST_F(GmLegacyColorCategoriesTest, IntentsAndEngines) {
    const struct {
        // Legacy intents are numbered in another order, so they go through a table: 1 becomes 3, 2
        // becomes 4, 3 becomes 2 and 4 becomes 1. Values outside 0 to 4, here 7 and -1, become 0
        // like the legacy 0.
        int legacy;
        int32_t intent;
    } intents[] = {{0, 0}, {1, 3}, {2, 4}, {3, 2}, {4, 1}, {7, 0}, {-1, 0}};
    for (const auto& test : intents) {
        SCOPED_TRACE(test.legacy);
        GOVisitorList fixes(true);
        // Both blocks get the same legacy number. 9295=0 and 9398=1 are needed for the image block
        // to be read, and the gray profile is there because without any profile no visitor would
        // be appended.
        Convert("9298=1 9295=0 9398=1 9310=" + std::to_string(test.legacy) +
                    " 9410=" + std::to_string(test.legacy),
                {{9300, kIccGray}}, ConvertLegacyColorManagement, fixes);
        ASSERT_EQ(fixes.GetCount(), 2);
        const auto* cmm = dynamic_cast<const GOVChangeColorManagement*>(fixes.At(1));
        ASSERT_NE(cmm, nullptr);
        EXPECT_EQ(cmm->GetRenderingIntent(GOVChangeColorManagement::kSetObjects), test.intent);
        EXPECT_EQ(cmm->GetRenderingIntent(GOVChangeColorManagement::kSetImages), test.intent);
    }
    const struct {
        // Only 2 and 3 select another engine. A missing setting, 0, an unknown number and text
        // that is no number all give engine 1.
        const char* setting;
        int32_t engine;
    } engines[] = {{"", 1},       {"9311=0", 1}, {"9311=1", 1}, {"9311=2", 2},
                   {"9311=3", 3}, {"9311=4", 1}, {"9311=x", 1}};
    for (const auto& test : engines) {
        SCOPED_TRACE(test.setting);
        GOVisitorList fixes(true);
        Convert(std::string("9298=1 ") + test.setting, {{9300, kIccGray}},
                ConvertLegacyColorManagement, fixes);
        ASSERT_EQ(fixes.GetCount(), 2);
        EXPECT_EQ(dynamic_cast<const GOVChangeColorManagement&>(*fixes.At(1)).GetEngineType(),
                  test.engine);
    }
}

// Sources and targets go where their settings say; with same source and target the targets are
// not read.
TEST_F(GmLegacyColorCategoriesTest, ColorManagementProfiles) {
    // Even keys hold sources and odd keys targets: 9302 is the RGB source and 9303 the RGB target.
    // The two use different profiles so that a mix-up shows in the description. 9402 is the RGB
    // source of the image block.
    const std::map<int, std::string> profiles = {{9300, kIccGray},
                                                 {9302, kIccSRGB},
                                                 {9303, kIccAdobeRGB},
                                                 {9305, kIccCMYK},
                                                 {9402, kIccAdobeRGB}};
    using CMM = GOVChangeColorManagement;
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same);
        GOVisitorList fixes(true);
        Convert(std::string("9298=1 9313=1 9398=1 9299=") + (same ? "1" : "0"), profiles,
                ConvertLegacyColorManagement, fixes);
        ASSERT_EQ(fixes.GetCount(), 2);
        const auto& cmm = dynamic_cast<const CMM&>(*fixes.At(1));
        // Gives the description of the chosen profile, or "-" when that place has none, so that a
        // missing profile can be compared like a name.
        const auto name = [&cmm](int32_t set, int32_t choice) {
            const NamedColorSpace& space = cmm.GetChoice(set, choice);
            GString out("-");
            if (space.HasProfile())
                space.GetProfile()->GetDescription(out);
            return out;
        };
        EXPECT_EQ(name(CMM::kSetObjects, CMM::kSourceGray), GString(kGrayName));
        EXPECT_EQ(name(CMM::kSetObjects, CMM::kSourceRGB), GString(kSRGBName));
        // There is a CMYK target at 9305 but no source at 9304, and the target must not slip into
        // the source's place.
        EXPECT_EQ(name(CMM::kSetObjects, CMM::kSourceCMYK), GString("-"));
        EXPECT_EQ(name(CMM::kSetImages, CMM::kSourceRGB), GString(kAdobeRGBName));
        if (same) {
            // The target profile is in the file, but with 9299=1 it must be passed over and the
            // flag set instead.
            EXPECT_EQ(name(CMM::kSetObjects, CMM::kTargetCMYK), GString("-"));
            EXPECT_TRUE(cmm.GetSameAsSource(CMM::kSetObjects));
        } else {
            EXPECT_EQ(name(CMM::kSetObjects, CMM::kTargetRGB), GString(kAdobeRGBName));
            EXPECT_EQ(name(CMM::kSetObjects, CMM::kTargetCMYK), GString(kCMYKName));
            EXPECT_EQ(cmm.GetOverrideTargetProfiles(CMM::kSetObjects), 1);
        }
    }
}

TEST_F(GmLegacyColorCategoriesTest, ResolveColorManagementSetting) {
    // Pairs of a requested key and the key that is really read. Two redirections can apply in
    // turn. With 9295=1 an image key moves down by 100 to the general block, so 9401 becomes 9301.
    // With 9299=1 a general target then moves to the source before it, so 9301 becomes 9300 and
    // 9401 ends there as well. 9399=1 does the same inside the image block: 9403 becomes 9402.
    // 9412 stays put even with 9295=1, and keys such as 2000 are returned unchanged.
    const struct {
        const char* settings;
        std::vector<std::pair<int32_t, int32_t>> resolved;
    } cases[] = {
        {"9295=1",
         {{9398, 9298},
          {9400, 9300},
          {9401, 9301},
          {9407, 9307},
          {9410, 9310},
          {9412, 9412},
          {9301, 9301}}},
        {"9295=1 9299=1", {{9401, 9300}, {9400, 9300}, {9307, 9306}}},
        {"9399=1",
         {{9401, 9400}, {9403, 9402}, {9407, 9406}, {9402, 9402}, {9398, 9398}, {9301, 9301}}},
        {"9399=1 9299=1", {{9403, 9402}, {9303, 9302}, {9302, 9302}}},
        {"", {{9401, 9401}, {9301, 9301}, {9410, 9410}, {2000, 2000}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.settings);
        auto file = OpenWith(test.settings);
        ASSERT_NE(file, nullptr);
        for (const auto& pair : test.resolved)
            EXPECT_EQ(file->GetProfile()->ResolveColorManagementSetting(pair.first), pair.second)
                << pair.first;
    }
}

// 13001=1 demands the target profiles, so there is a fix and a check for gray, RGB, CMYK and Lab,
// four each. That needs colour management for the objects concerned; with it off, nothing is
// appended and the result is 2. 13001=2 accepts any ICC profile, so one check with CheckType=0 is
// enough, but the four fixes remain and leave existing tags alone. Removing tags needs no profile
// and works without colour management.
TEST_F(GmLegacyColorCategoriesTest, ICCTags) {
    // Switches the general block on and lets images follow it, which meets the condition for
    // tagging both text and images.
    const std::string cmm = "9298=1 9295=1 ";
    RunCases({
        {"tagging text with the target profiles while management is off",
         "1010=1 13000=1 13001=1 13200=1 9298=0",
         {},
         "",
         2},
        {"the same for images with the image block off",
         "1010=1 13002=1 13003=1 13201=1 9295=0 "
         "9298=1 9398=0",
         {},
         "",
         2},
        {"text tagged with the target profiles: four fixes, four checks",
         cmm + "1010=1 13000=1 13001=1 13200=1",
         {},
         std::string(kTextOrLineArt) +
             " | 2066 ReplaceAlreadyTagged=1 State=1 s1 o0 | 2066 | 2066 "
             "| 2066 | " +
             kTextOrLineArt +
             " | 3171 CheckType=1 s2 | 3171 CheckType=1 | 3171 "
             "CheckType=1 | 3171 CheckType=1",
         0},
        {"any ICC profile: one check, the fix does not replace tags",
         cmm + "1010=1 13000=1 13001=2 13200=1 " + Severity(13000, 1) + " " + SignOff(13000, 1),
         {},
         std::string(kTextOrLineArt) + " | 2066 ReplaceAlreadyTagged=0 | 2066 | 2066 | 2066 | " +
             kTextOrLineArt + " | 3171 CheckType=0 s3 o1",
         0},
        {"tags removed from text and images",
         "1010=1 13004=1 13202=1 13005=1 13203=1 2001=1",
         {},
         std::string(kTextOrLineArt) +
             " | 2074 Fill=1 Stroke=1 BlendCS=0 s2 | 1222 | 2074 "
             "Fill=1 Stroke=1 BlendCS=0 s2 | " +
             kTextOrLineArt +
             " | 3171 CheckType=2 s2 | 1222 | "
             "3171 CheckType=2",
         0},
        {"images tagged through the general block",
         cmm + "1010=1 13002=1 13003=1 13201=1",
         {},
         "1222 | 2066 ReplaceAlreadyTagged=1 | 2066 | 2066 | 2066 | 1222 | 3171 CheckType=1 | "
         "3171 | 3171 | 3171",
         0},
        {"without fixes the checks alone",
         cmm + "1010=1 13000=1 13200=1 13005=1 13203=1 2000=1",
         {},
         std::string(kTextOrLineArt) + " | 3171 CheckType=0 | 1222 | 3171 CheckType=2",
         0},
        {"fix switches without their checks do nothing",
         cmm + "1010=1 13200=1 13201=1 13202=1",
         {},
         "",
         0},
        {"category off", cmm + "1010=0 13000=1 13200=1 13005=1", {}, "", 0},
    });
}

// The tag profile of each colour: the target, else the source, as the settings resolve.
TEST_F(GmLegacyColorCategoriesTest, TagProfiles) {
    // In the first case gray has no target at 9301 and falls back to the source at 9300, while RGB
    // has both and takes the target at 9303, Adobe RGB, over the sRGB source at 9302. With same
    // source and target the target keys are passed over: in the last case the profile at 9301 is
    // ignored and gray comes from 9300. In the third case images use their own block, so 9302
    // plays no part.
    const struct {
        const char* name;
        std::string settings;
        std::map<int, std::string> profiles;
        bool images;
        std::vector<std::string> names; // gray, RGB, CMYK, Lab; "-" none
    } cases[] = {
        {"text: targets first, then sources",
         "9298=1 13000=1 13001=1 13200=1",
         {{9300, kIccGray}, {9302, kIccSRGB}, {9303, kIccAdobeRGB}, {9305, kIccCMYK}},
         false,
         {kGrayName, kAdobeRGBName, kCMYKName, "-"}},
        {"text with same source and target: the sources",
         "9298=1 9299=1 13000=1 13001=1 13200=1",
         {{9302, kIccSRGB}, {9303, kIccAdobeRGB}},
         false,
         {"-", kSRGBName, "-", "-"}},
        {"images of the image block with same source and target",
         "9295=0 9398=1 9399=1 13002=1 13003=1 13201=1",
         {{9402, kIccSRGB}, {9403, kIccAdobeRGB}, {9302, kIccAdobeRGB}},
         true,
         {"-", kSRGBName, "-", "-"}},
        {"images through the general block",
         "9295=1 9298=1 13002=1 13003=1 13201=1",
         {{9301, kIccGray}, {9402, kIccSRGB}, {9303, kIccAdobeRGB}},
         true,
         {kGrayName, kAdobeRGBName, "-", "-"}},
        {"images through the general block with same source and target",
         "9295=1 9298=1 9299=1 13002=1 13003=1 13201=1",
         {{9300, kIccGray}, {9301, kIccSRGB}},
         true,
         {kGrayName, "-", "-", "-"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        GOVisitorList fixes(true);
        // Fixes and checks come from separate conversions of the same settings, which must agree
        // on the profile for each colour.
        Convert(test.settings, test.profiles, ConvertLegacyICCTagFixes, fixes);
        GOVisitorList checks(true);
        Convert(test.settings, test.profiles, ConvertLegacyICCTagChecks, checks);
        // Number of selection entries before the first tag visitor: images need one (1222), text
        // and line art three (kTextOrLineArt).
        const int32_t first = test.images ? 1 : 3;
        ASSERT_EQ(fixes.GetCount(), first + 4);
        ASSERT_EQ(checks.GetCount(), first + 4);
        // Colour space codes in the order of the names: gray 0, RGB 1, CMYK 2 and Lab 5. The codes
        // are not consecutive, so the loop index cannot serve as the code.
        const int32_t codes[4] = {0, 1, 2, 5};
        for (int32_t colour = 0; colour < 4; ++colour) {
            SCOPED_TRACE(colour);
            const auto& fix = dynamic_cast<const GOVChangeICCTagColor&>(*fixes.At(first + colour));
            const std::string& expected = test.names[size_t(colour)];
            EXPECT_EQ(fix.GetICCName(), GString(expected == "-" ? "" : expected.c_str()));
            EXPECT_EQ(fix.GetChosenSpace().IsNull(), expected == "-");
            // The code is compared only for a chosen profile. The Lab entry is "-" in every case
            // here, so its 5 is not reached.
            if (expected != "-") {
                EXPECT_EQ(fix.GetColorSpaceCode(), codes[colour]);
            }
            auto& check = dynamic_cast<GOVCheckICCTag&>(*checks.At(first + colour));
            EXPECT_EQ(legacyconversion::ValueText(
                          check.GetSetting(GBuffer("ICCProfileDescription")).Get()),
                      expected == "-" ? "" : expected);
        }
    }
}

TEST_F(GmLegacyColorCategoriesTest, DefaultColors) {
    // The selection is the same whichever of the two settings asked for the check, since both end
    // in one shared visitor 3202.
    const std::string select = "2104 CheckTextFill=1 PopupTextFill=6 CheckTextStroke=1 "
                               "PopupTextStroke=6 CheckImageFill=1 PopupImageFill=6";
    // The colour-type checks of ICC-based colour in page content and in group spaces.
    const std::string kICCBasedChecks = "1215 | 2078 | 2078";
    // 11003 and 35001 are two legacy checks that share one visitor. With severity setting 1 on
    // 35001 and none on 11003 the candidates are s3 and s2, and the larger, s3, is used. Severity
    // settings 2 and 5 do not log, so the shared check falls away together with its selection. The
    // two ICC-based colour checks belong to 11003 alone and stay even then.
    RunCases({
        {"both checks off", "1008=1 1010=1", {}, "", 0},
        {"only the default-colour check, allowing sign-off",
         "1010=1 35001=1 " + Severity(35001, 1) + " " + SignOff(35001, 1),
         {},
         select + " | 3202 s3 o0",
         0},
        {"only the colour-conversion check, after its ICC-based colour checks",
         "1008=1 11003=1 " + SignOff(11003, 1),
         {},
         kICCBasedChecks + " | " + select + " | 3202 s2 o1",
         0},
        {"both: the larger severity, sign-off only when both allow it",
         "1008=1 11003=1 1010=1 35001=1 " + Severity(35001, 1) + " " + SignOff(11003, 1) + " " +
             SignOff(35001, 1),
         {},
         kICCBasedChecks + " | " + select + " | 3202 s3 o1",
         0},
        {"both with severities that do not log",
         "1008=1 11003=1 1010=1 35001=1 " + Severity(35001, 2) + " " + Severity(11003, 5),
         {},
         kICCBasedChecks,
         0},
        {"categories off", "1008=0 11003=1 1010=0 35001=1", {}, "", 0},
        {"the removal of default colour spaces",
         "1010=1 35001=1 35003=1 2001=1",
         {},
         "1215 | 3200 s2 o0 | " + select + " | 3202 s2",
         0},
    });
}

// When images are not included, 1222 selects them and 1218 turns the selection round, so the
// visitors see everything else; 14037=1 replaces both with 1215. The image setting 14038 goes to
// the fix and the check alike, with one exception: without colour entries the fix gets -1 while
// the check keeps the value, here 3. The check needs no entries to be added.
TEST_F(GmLegacyColorCategoriesTest, ColorSets) {
    RunCases({
        {"fix and check of two entries",
         "1011=1 14000=1 14200=1 14001=1 14002=1 14003=100 14004=50 14016=1 14020=100 "
         "14021=1 14022=Rot_1 14038=3",
         {},
         "1222 | 1218 | 3192 AllowBlack=1 Images=3 s1 o0 | 1222 | 1218 | 3193 AllowBlack=1 "
         "Images=3 s2",
         0},
        {"no entries, images not included: the fix takes -1, the check the setting",
         "1011=1 14000=1 14200=1 14038=3",
         {},
         "1222 | 1218 | 3192 AllowBlack=0 Images=-1 | 1222 | 1218 | 3193 AllowBlack=0 Images=3",
         0},
        {"images included",
         "1011=1 14000=1 14200=1 14037=1 14038=2",
         {},
         "1215 | 3192 Images=2 | 1215 | 3193 Images=2",
         0},
        {"without fixes",
         "1011=1 14000=1 14200=1 2000=1 14038=4",
         {},
         "1222 | 1218 | 3193 Images=4",
         0},
        {"a fix switch without its check", "1011=1 14200=1", {}, "", 0},
    });
}

TEST_F(GmLegacyColorCategoriesTest, ColorSetEntries) {
    GOVisitorList fixes(true);
    // Entries start at 14002, 14016 and 14030, 14 keys apart. The start key switches the entry on,
    // the next four hold C, M, Y and K in percent, the fifth switches the name on and the sixth is
    // the name. So 14004=20.5 is M of the first entry and becomes 0.205, and 14034=50 is K of the
    // third and becomes 0.5. 14035=0 makes the name at 14036 be ignored.
    Convert("14000=1 14200=1 14002=1 14003=10 14004=20.5 14005=30 14006=40 14009=0 14010=100 "
            "14016=1 14017=0 14018=0 14019=0 14020=100 14021=1 14022=Gr\xC3\xBCn_1 "
            "14030=1 14034=50 14035=0 14036=Ignored",
            {}, ConvertLegacyColorSetFix, fixes);
    // Images are not included here, so 1222 and 1218 come first and the fix is entry 2.
    ASSERT_EQ(fixes.GetCount(), 3);
    const GOColorSet& set = dynamic_cast<const GOVChangeColorSet&>(*fixes.At(2)).GetColorSet();
    ASSERT_EQ(set.colors.GetCount(), 3);
    EXPECT_DOUBLE_EQ(set.colors[0].GetC(), 0.1);
    EXPECT_DOUBLE_EQ(set.colors[0].GetM(), 0.205);
    EXPECT_DOUBLE_EQ(set.colors[0].GetY(), 0.3);
    EXPECT_DOUBLE_EQ(set.colors[0].GetK(), 0.4);
    EXPECT_TRUE(set.colors[0].GetName().IsEmpty());
    EXPECT_DOUBLE_EQ(set.colors[1].GetK(), 1);
    // The name is given as UTF-8 bytes and has to be decoded as such to compare equal. The
    // underscore in the setting stands for the space.
    EXPECT_EQ(set.colors[1].GetName(), GString("Gr\xC3\xBCn 1", GUtf8EncodingGet(), true));
    // The third entry sets no C at all; a missing component counts as 0.
    EXPECT_DOUBLE_EQ(set.colors[2].GetC(), 0);
    EXPECT_DOUBLE_EQ(set.colors[2].GetK(), 0.5);
    EXPECT_TRUE(set.colors[2].GetName().IsEmpty());
    EXPECT_EQ(set.images, 0);
}

// The profile model's fix detection: 2 exactly when a case's table holds a change.
TEST_F(GmLegacyColorCategoriesTest, ContainsFixes) {
    // Has to run before ContainsFixes is asked, because it gives the profile model the detection
    // for legacy profiles.
    InstallLegacyFixDetector();
    // What counts is a change to the document, not a visitor's place in the table. The
    // colour-management settings visitor stands among the fixes but changes nothing by itself, so
    // it gives 0. A fix switch suppressed by 2000=1 also gives 0, since no change reaches the
    // table.
    const struct {
        const char* name;
        std::string settings;
        std::map<int, std::string> profiles;
        int32_t fixes;
    } cases[] = {
        {"the colour-management settings alone", "9298=1", {{9302, kIccSRGB}}, 0},
        {"ICC tag checks", "9298=1 9295=1 1010=1 13000=1 13001=1 13005=1", {}, 0},
        {"ICC tag fix", "9298=1 1010=1 13000=1 13200=1", {}, 2},
        {"tag removal", "1010=1 13005=1 13203=1", {}, 2},
        {"default colour spaces removed", "1010=1 35001=1 35003=1", {}, 2},
        {"colour-set check", "1011=1 14000=1", {}, 0},
        {"colour-set fix", "1011=1 14000=1 14200=1", {}, 2},
        {"colour-set fix with fixes disabled", "1011=1 14000=1 14200=1 2000=1", {}, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto file = OpenWith(test.settings, test.profiles);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetProfile()->ContainsFixes(), test.fixes);
    }
}

} // namespace
