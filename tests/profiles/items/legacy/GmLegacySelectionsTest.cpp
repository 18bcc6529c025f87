// The shared selection chains of the legacy conversion: each builder's visitors in order with
// the settings that make the chain, described as the conversion tables describe run tables.

#include "profiles/items/legacy/GmLegacySelections.h"

#include "graphics/colour/GCICCProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;

// The list's visitors described as the expected text asks (see LegacyConversionFixture.h).
std::string DescribeList(const GOVisitorList& list, const std::string& expected) {
    // Split drops empty parts, so an empty expected text gives an empty vector and each visitor is
    // then described by its id alone.
    const std::vector<std::string> wanted = legacyconversion::Split(expected);
    std::string out;
    // The visitor at index i is asked for the words of part i. Visitors past the last part get an
    // empty question and still add their id, which makes a chain that is too long fail the
    // comparison.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out += (out.empty() ? "" : " | ") +
               legacyconversion::Describe(*list.At(i),
                                          size_t(i) < wanted.size() ? wanted[size_t(i)] : "");
    return out;
}

// Colour-range selects: space, what, ranges of the components in percent (as the select
// publishes them), converted, all spots, name.
std::string Range(int space, int what, const std::string& ranges, int converted = 0,
                  int allSpots = 1, const std::string& name = "") {
    // The words stand in the order in which Describe will echo them. The helper's text is both the
    // question and the answer, so a reordering here changes both sides alike.
    std::string out =
        "1229 ColorSpaceType=" + std::to_string(space) + " CheckWhat=" + std::to_string(what);
    std::istringstream words(ranges);
    std::string from, to;
    // Each pair of numbers fills one component, counted from 1: "0 3 97 100" gives RangeFrom1=0
    // RangeTo1=3 RangeFrom2=97 RangeTo2=100. The loop stops when a full pair can no longer be
    // read, so the numbers must come in pairs.
    for (int i = 1; words >> from >> to; ++i)
        out += " RangeFrom" + std::to_string(i) + "=" + from + " RangeTo" + std::to_string(i) +
               "=" + to;
    // With no name the word is "ColorantName=", which asks for the setting and expects an empty
    // text. A name must not contain a blank, because Describe splits its question at blanks.
    out += " CheckConvertedValues=" + std::to_string(converted) +
           " SelectAllSpotColors=" + std::to_string(allSpots) + " ColorantName=" + name +
           " AllowSpotColorsInDeviceN=0";
    return out;
}

// Colour-space selects: the line of the tested colour on with the type, the other line off.
std::string BySpace(int type, int what) {
    // A value of 1 means fills; other values take the stroke branch. The type of the line that is
    // off is not asked for, so its value does not matter to the comparison.
    if (what == 1)
        return "2104 CheckTextFill=1 PopupTextFill=" + std::to_string(type) +
               " CheckTextStroke=0 CheckImageFill=0";
    return "2104 CheckTextFill=0 CheckTextStroke=1 PopupTextStroke=" + std::to_string(type) +
           " CheckImageFill=0";
}

// Chains are written operands first: 1216 joins the last two selections with OR, 1217 with AND,
// and 1218 negates the last one. Here four colour-space selects are ORed into one, which is ANDed
// with the range on converted values. The closing 1216 needs a selection already made before this
// part, so the text cannot stand alone as a chain.
std::string Converted(int what, const std::string& rgb) {
    return BySpace(4, what) + " | " + BySpace(3, what) + " | 1216 | " + BySpace(6, what) +
           " | 1216 | " + BySpace(5, what) + " | 1216 | " + Range(513, what, rgb, 1) +
           " | 1217 | 1216";
}

// The tolerance 0.97 appears as 97 to 100 where a high component means black, and as 0 to 3 where
// a low one does. Components that do not matter get the full range 0 to 100. For space 32 only the
// colorant named Black counts, hence all spots is 0 there.
std::string NearBlack(int what) {
    return Range(514, what, "0 100 0 100 0 100 97 100") + " | " +
           Range(520, what, "0 3 0 100 0 100 0 100") + " | 1216 | " +
           Range(513, what, "0 3 0 3 0 3 0 100") + " | 1216 | " +
           Range(32, what, "97 100 0 100 0 100 0 100", 0, 0, "Black") + " | 1216 | " +
           Range(64, what, "0 100 0 100 0 100 97 100") + " | 1216 | " +
           Converted(what, "0 3 0 3 0 3 0 100");
}

// The mirror of NearBlack, with 0.03 giving 0 to 3 and 97 to 100, but not a plain swap of numbers.
// Spaces 514 and 64 need all four components low here, while near black looks at the fourth alone,
// and space 32 takes all spot colours instead of one by name.
std::string NearWhite(int what) {
    return Range(514, what, "0 3 0 3 0 3 0 3") + " | " +
           Range(520, what, "97 100 0 100 0 100 0 100") + " | 1216 | " +
           Range(513, what, "97 100 97 100 97 100 0 100") + " | 1216 | " +
           Range(32, what, "0 3 0 100 0 100 0 100") + " | 1216 | " +
           Range(64, what, "0 3 0 3 0 3 0 3") + " | 1216 | " +
           Converted(what, "97 100 97 100 97 100 0 100");
}

// The object selections by kind: text and line art joined, images.
const std::string kTextAndLineArt = "4740";
// The chain for images that are not 1-bit starts with this selection, because negating "1227
// ImageType=1" alone would also take in objects that are not images. The AND with 1222 keeps the
// result to images.
const std::string kImages = "1222";

// The builders called without a tolerance must give the same text as those called with 0.97 for
// black and 0.03 for white, which pins their defaults. The ANDed variant only adds a final 1217,
// so its caller must have made a selection before it.
TEST(GmLegacySelections, Chains) {
    // Each build function fills an empty list, so the expected text is the whole of what the
    // builder appends. For versions 6 and -1 that is nothing at all, not a chain with an empty
    // mask.
    const struct {
        const char* name;
        std::function<void(GOVisitorList&)> build;
        std::string expected;
    } cases[] = {
        {"near black of fills at 0.97", [](GOVisitorList& l) { AppendSelectNearBlack(l, 1, 0.97); },
         NearBlack(1)},
        {"near black of strokes, ANDed",
         [](GOVisitorList& l) { AppendAndNearBlack(l, kLegacyStroke); }, NearBlack(2) + " | 1217"},
        {"near white of strokes at 0.03",
         [](GOVisitorList& l) { AppendSelectNearWhite(l, 2, 0.03); }, NearWhite(2)},
        {"near-white text of fills",
         [](GOVisitorList& l) { AppendSelectNearWhiteText(l, kLegacyFill); },
         "1220 | " + NearWhite(1) + " | 1217"},
        {"1-bit images", [](GOVisitorList& l) { AppendSelectOneBitImages(l, false); },
         "1227 ImageType=1"},
        {"1-bit images or text and line art",
         [](GOVisitorList& l) { AppendSelectOneBitImages(l, true); },
         "1227 ImageType=1 | " + kTextAndLineArt + " | 1216"},
        {"images that are not 1-bit",
         [](GOVisitorList& l) { AppendSelectImagesNotOneBit(l, false); },
         kImages + " | 1227 ImageType=1 | 1218 | 1217"},
        {"images that are not 1-bit or text and line art",
         [](GOVisitorList& l) { AppendSelectImagesNotOneBit(l, true); },
         kImages + " | 1227 ImageType=1 | 1218 | 1217 | " + kTextAndLineArt + " | 1216"},
        {"overprint check in its context",
         [](GOVisitorList& l) { AppendOverprintCheck(l, 667, 0, 3, true, 4310501); },
         "4326 | 3135 StrokeCheck=1 FillCheck=0 StrokeState=0 ObjectType=16384 s3 o1 | 4327"},
        {"annotations of PDF/X-1a:2001", [](GOVisitorList& l) { AppendExcludeAnnotations(l, 0); },
         "2062 AnnotationTypes=1342144511 | 1218 | 4754 SelectAction=1 | 1217 | 1217"},
        {"annotations of PDF/X-3:2002", [](GOVisitorList& l) { AppendExcludeAnnotations(l, 1); },
         "2062 AnnotationTypes=1342177279 | 1218 | 4754 | 1217 | 1217"},
        {"annotations of PDF/X-4p", [](GOVisitorList& l) { AppendExcludeAnnotations(l, 5); },
         "2062 AnnotationTypes=1342013439 | 1218 | 4754 | 1217 | 1217"},
        {"annotations of PDF/A-1: nothing",
         [](GOVisitorList& l) { AppendExcludeAnnotations(l, 6); }, ""},
        {"annotations of no version: nothing",
         [](GOVisitorList& l) { AppendExcludeAnnotations(l, -1); }, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new list for each case keeps the visitors of one builder out of the next description.
        GOVisitorList list(true);
        test.build(list);
        EXPECT_EQ(DescribeList(list, test.expected), test.expected);
    }
}

// These are the masks that the annotation chains above show in decimal: 0x4FFF7FFF is 1342144511,
// 0x4FFFFFFF is 1342177279 and 0x4FFD7FFF is 1342013439. A change to a mask therefore has to be
// made in both tests.
TEST(GmLegacySelections, AnnotationMasks) {
    EXPECT_EQ(LegacyAllowedAnnotationTypes(0), 0x4FFF7FFF);
    EXPECT_EQ(LegacyAllowedAnnotationTypes(1), 0x4FFFFFFF);
    // Versions 2 to 5 share one mask, which lacks both 0x8000 and 0x20000.
    for (int32_t version = 2; version <= 5; ++version)
        EXPECT_EQ(LegacyAllowedAnnotationTypes(version), 0x4FFD7FFF);
    // Trap networks (0x8000) and printer's marks (0x20000) are what the versions tell apart.
    EXPECT_EQ(LegacyAllowedAnnotationTypes(1) & ~LegacyAllowedAnnotationTypes(0), 0x8000);
    // 0x28000 is 0x8000 plus 0x20000: version 1 allows both types and version 2 neither, while
    // version 0 leaves out only 0x8000.
    EXPECT_EQ(LegacyAllowedAnnotationTypes(1) & ~LegacyAllowedAnnotationTypes(2), 0x28000);
    // Zero means that the version has no rule for annotations. It goes with the chain case for
    // version 6, where nothing is appended.
    EXPECT_EQ(LegacyAllowedAnnotationTypes(6), 0);
    EXPECT_EQ(LegacyAllowedAnnotationTypes(100), 0);
}

TEST(GmLegacySelections, ColorRemapFix) {
    GOVisitorList list(true);
    // Declared outside the loop and shared by its passes, which works because the builder empties
    // it each time.
    GOVChangeColorRemap::Rules rules;
    AppendColorRemapFix(rules, list, true);
    EXPECT_EQ(list.GetCount(), 0) << "no rules, not even the select all";

    // The flag decides the severity alone: 2 with it and 1 without. Two visitors and two rules are
    // expected either way.
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log);
        GOVisitorList fixes(true);
        auto rule = std::make_unique<GOColorRemapRule>();
        rule->SetSourceKind(GOColorRemapRule::kSourceColorSpace);
        rule->SetSourceColorType(2);
        rule->SetTargetKind(3);
        // The rule is moved into the list, so it must be fully set before this line. If the
        // previous pass had left its rule behind, the fix would hold three rules and the count
        // below would fail.
        rules.push_back(std::move(rule));
        AppendColorRemapFix(rules, fixes, log);
        EXPECT_TRUE(rules.empty()) << "the builder consumes the rules";
        // Has to be an ASSERT, since the lines below read positions 0 and 1.
        ASSERT_EQ(fixes.GetCount(), 2);
        EXPECT_EQ(legacyconversion::Describe(*fixes.At(0), "1215"), "1215");
        const auto* fix = dynamic_cast<const GOVChangeColorRemap*>(fixes.At(1));
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->GetPaintMode(), 2);
        EXPECT_EQ(fix->GetSeverity(), log ? 2 : 1);
        EXPECT_FALSE(fix->IsSignOffAllowed());
        // One rule was passed in and two are expected: the builder puts a rule of its own behind
        // the given ones.
        ASSERT_EQ(fix->GetRuleCount(), 2);
        EXPECT_EQ(fix->GetRule(0).GetSourceKind(), GOColorRemapRule::kSourceColorSpace);
        EXPECT_EQ(fix->GetRule(0).GetTargetKind(), 3);
        // The added rule is compared with a freshly made one, so the test follows if the default
        // target kind changes. Its source kind is fixed at 1004.
        const GOColorRemapRule defaults;
        EXPECT_EQ(fix->GetRule(1).GetSourceKind(), 1004);
        EXPECT_EQ(fix->GetRule(1).GetTargetKind(), defaults.GetTargetKind());
    }
}

// The output-intent fix's two rewrites, with a profile from a legacy profile's ICC setting.
class GmLegacyOutputIntentFixTest : public LegacyConversionTest {};

// A "set" flag asks for its own part, and the "also" flag beside it reaches over to the other
// part. An "also" flag has no effect while its own "set" flag is off: in the last case alsoProfile
// is true, but setRegistration is false and the registration stays off.
TEST_F(GmLegacyOutputIntentFixTest, Rewrites) {
    // The settings are empty and the profile comes in through the extra JSON member, where setting
    // 9300 maps to a name and a file. The test therefore needs that file on the system.
    auto file = Open(
        Json("", "2.015", ", \"icc\": {\"9300\": [\"sRGB\", \"/usr/share/color/icc/sRGB.icc\"]}"));
    ASSERT_NE(file, nullptr);
    GSharedObject<GCICCProfile> profile;
    // Fills the profile that each case passes on. Asserting it here means that a null profile in
    // the fix below comes from the builder and not from the setup.
    ASSERT_TRUE(file->GetProfile()->HasICCProfileSetting(9300, profile));
    // The first four flags go to the builder, the last four state what the fix must report. Entry
    // and content are separate: registration alone leaves the profile entry off yet still carries
    // the profile, while reaching over from registration turns the entry on without one.
    const struct {
        const char* name;
        bool setRegistration, alsoProfile, setProfile, alsoRegistration;
        bool registration, profileEntry, withProfile, texts;
    } cases[] = {
        {"both as asked", true, false, true, false, true, true, true, true},
        {"registration alone sets the profile entry without a profile", true, true, false, false,
         true, true, false, true},
        {"registration alone", true, false, false, true, true, false, true, true},
        {"profile alone writes the registration with empty texts", false, false, true, true, true,
         true, true, false},
        {"profile alone", false, true, true, false, false, true, true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        GOVisitorList list(true);
        AppendOutputIntentFix(list, 3, test.setRegistration, test.alsoProfile, test.setProfile,
                              test.alsoRegistration, true, GString("http://www.color.org"),
                              GString("FOGRA39"), GString("Coated"), profile, false);
        ASSERT_EQ(list.GetCount(), 1);
        const auto* fix = dynamic_cast<const GOVChangePDFXOutputIntent*>(list.At(0));
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->GetTargetVersion(), 3);
        EXPECT_EQ(fix->GetCheckRegistration(), test.registration);
        EXPECT_EQ(fix->GetCheckProfile(), test.profileEntry);
        EXPECT_TRUE(fix->GetOnlyIfMissing());
        EXPECT_EQ(!fix->GetICCProfile().IsNull(), test.withProfile);
        // The question names RegShowedName with no value, and Describe fills in what the fix
        // holds: FOGRA39, or nothing when the registration was only reached over to from the
        // profile.
        EXPECT_EQ(legacyconversion::Describe(*list.At(0), "3173 RegShowedName= s1 o0"),
                  std::string("3173 RegShowedName=") + (test.texts ? "FOGRA39" : "") + " s1 o0");
    }
}

} // namespace
