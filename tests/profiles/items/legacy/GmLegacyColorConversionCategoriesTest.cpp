// Colour-conversion and spot-colour categories of legacy profiles written with pikepdf and
// converted: per case the visitors of the run table before the inventories (the fixes, then the
// checks), their rules, key settings, severities and sign-off. Rules are written as
// "space_2_convert_3" (colour-space kind 2 converted to kind 3), "range_3001_icc_replace_..."
// (impure black, ICC-based colours judged too, replaced by the colour) and "all_keep", joined by
// ";".

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "tests/profiles/items/legacy/LegacyConversionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

// One converted profile: the settings that make it, the table text expected from it and the
// conversion's result. The cases are aggregate-initialised, so the order of the fields matters.
struct ColourCase {
    const char* name;
    // Space-separated key=value pairs. A std::string, because some cases append the text that
    // Severity or SignOff builds at run time.
    std::string settings;
    // Entries in run order, joined by " | ": a visitor id, then the fields the case pins down,
    // then marks such as s2 or o1. Adjacent literals join without a space, so a break inside a
    // rule name is harmless, but one between two entries needs its own blank.
    std::string expected;
    // 0 for a faithful conversion; 2 where a setting lies outside its table and a fallback is used
    // or the check is dropped.
    int32_t result;
};

class GmLegacyColorConversionCategoriesTest : public LegacyConversionTest {
protected:
    // Returns void, as the fatal assertions inside require. Such a failure leaves the whole loop,
    // so the later cases of that test do not run, while a mismatch in an EXPECT lets them go on.
    void RunCases(const std::vector<ColourCase>& cases) {
        for (const ColourCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            // A new table per case, so entries of one profile cannot show up in the next. It is
            // declared after the file and so destroyed before it.
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // Checked before the table is described: the three entries set apart by the last
            // argument below must exist even when a case expects an empty text.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            // The expected text is passed in as well as compared, which lets one case write 2078
            // alone and another write it with its Colour field.
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// A fix key counts only together with its check: 11200=1 without 11000=1 yields an empty table,
// and 2000=1 drops the 2069 entries but keeps the checks. Checks come in table order, not settings
// order: 11000 is written last in the disallowed case, yet its 2,0 and 3,0 lead. Pairs such as
// 4326 and 4327, or 4804 and 4805, enclose the fixes and must close before the 1215 that precedes
// the checks.
TEST_F(GmLegacyColorConversionCategoriesTest, ConversionToCMYK) {
    RunCases({
        {"RGB to CMYK, then the checks of page content and group spaces", "1008=1 11000=1 11200=1",
         "1215 | 2069 Rules=space_2_convert_3;all_keep s1 | 1215 | 2078 Colour=2,0 s2 | 2078 "
         "Colour=3,0",
         0},
        {"ICC-tagged RGB too: fill and stroke converted after the remap",
         "1008=1 11000=1 11200=1 40103=1 2001=1",
         "1215 | 2069 Rules=space_2_convert_3;all_keep s2 | 4335 | 2007 s2 | 4335 | 2007 s2 | "
         "1215 | 2078 Colour=2,0,icc | 2078 Colour=3,0,icc",
         0},
        {"calibrated, Lab and ICC-based colour into one remap",
         "1008=1 11001=1 11201=1 11002=1 11202=1 11003=1 11203=1",
         "1215 | 2069 Rules=space_5_convert_3;space_4_convert_3;space_6_convert_3;space_7_"
         "convert_3;all_keep | 1215 | 2078 Colour=2,7 | 2078 Colour=2,8 | 2078 Colour=3,7 | 2078 "
         "Colour=3,8 | 2078 Colour=2,9 | 2078 Colour=2,10 | 2078 Colour=3,10 | 2104 | 3202",
         0},
        {"impure black: to CMYK black, then to gray black, in its report context",
         "1008=1 11011=1 11205=1",
         "4326 Context=4311031 | 1215 | 2069 Rules=space_2_keep;range_3001_icc_replace_"
         "DeviceCMYK_0_0_0_1;all_keep | 1215 | 2069 Rules=space_3_keep;range_3001_icc_replace_"
         "DeviceGray_0;all_keep | 4327 | 1215 | 2078 Colour=2,14,icc",
         0},
        {"impure gray: through a temporary spot colour with colour management off",
         "1008=1 11010=1 11204=1",
         "4804 | 2095 | 4326 Context=4311030 | 1215 | 2069 Rules=space_2_keep;space_8_keep;range_"
         "3000_icc_convert_8_Separation_'Temp_Gray'_1;space_8_convert_3;all_keep | 1215 | 2069 "
         "Rules=space_3_keep;range_3000_icc_convert_1;all_keep | 4327 | 4805 | 1215 | 2078 "
         "Colour=2,13,icc",
         0},
        {"fixes disallowed: the checks alone", "1008=1 11008=1 11009=1 11000=1 11200=1 2000=1",
         "1215 | 2078 Colour=2,0 | 2078 Colour=3,0 | 2078 Colour=2,11 | 2078 Colour=2,2", 0},
        {"no check on: nothing, not even the select all", "1008=1 11200=1 11204=1 2000=1", "", 0},
    });
}

// The value of 40101 picks the visitor. With 1, 4731 carries the page box itself, so 11007=2
// becomes PageBoxType=4. With 0, 1153 has no box field and a 2004 entry must precede it, 11007=3
// giving PageBox=5. With 2 nothing is added, not even 1215, and the result is 2.
TEST_F(GmLegacyColorConversionCategoriesTest, InkCoverage) {
    RunCases({
        {"the rendered page inside the trim box",
         "1008=1 11004=1 40101=1 11005=300 40102=20 11006=1 11007=2 " + Severity(11004, 1),
         "1215 | 4731 ReferenceCoverage=300 CompareOperator=6 WindowSide=20 PageBoxType=4 "
         "InkCoverageOption=1 IgnoreModeCheckBox=0 s3",
         0},
        {"per object inside the bleed box, after the colour-type checks",
         "1008=1 11009=1 11004=1 40101=0 11005=280 11006=1 11007=3 36000=1 36001=5",
         "1215 | 2078 Colour=2,2 | 2004 PageBox=5 HitType=1 HandleAnnots=0 | 1153 "
         "ReferenceCoverage=280 s2",
         0},
        {"a box outside the table: the media box, not faithful",
         "1008=1 11004=1 40101=1 11006=1 11007=8", "1215 | 4731 PageBoxType=1", 2},
        {"a method outside the table: no ink check, not faithful", "1008=1 11004=1 40101=2", "", 2},
    });
}

// Spot colours (kind 8) go to CMYK in a 2069 of their own, before the second one converts
// everything left over; that second list ends in all_convert_2 for RGB and all_convert_5 for
// calibrated RGB. Without the fix a single 1215 serves all six checks.
TEST_F(GmLegacyColorConversionCategoriesTest, Viewing) {
    RunCases({
        {"to RGB, without the rule for all other colours", "1007=1 10000=1 10200=1",
         "1215 | 2069 Rules=space_8_convert_3 | 2069 Rules=range_3000_icc_convert_1;range_3001_"
         "icc_replace_DeviceGray_0;space_2_keep;space_1_keep;all_convert_2 | 1215 | 2078 "
         "Colour=2,7 | 2078 Colour=2,8 | 2078 Colour=2,1 | 2078 Colour=2,9 | 2078 Colour=2,10 | "
         "2078 Colour=2,12",
         0},
        {"to calibrated RGB", "1007=1 10001=1 10201=1 " + SignOff(10001, 1),
         "1215 | 2069 Rules=space_8_convert_3 | 2069 Rules=range_3000_icc_convert_1;range_3001_"
         "icc_replace_DeviceGray_0;space_1_convert_4;space_5_keep;space_4_keep;all_convert_5 | "
         "1215 | 2078 Colour=2,6 o1 | 2078 Colour=2,0 o1 | 2078 Colour=2,1 | 2078 | 2078 | 2078",
         0},
        {"the checks without the fix", "1007=1 10000=1",
         "1215 | 2078 | 2078 | 2078 | 2078 | 2078 | 2078", 0},
    });
}

// A box selection is followed by 1215 again, so that later checks see the whole page. In the
// separation cases an empty name between commas is skipped, but a setting of "-" ends the list:
// 12018=- keeps Foil in 12019 out, whereas 12020=- comes after C and D, which stay. Relation 6
// falls back to Compare=2, the same as relation 3, so the result of 2 is what tells them apart.
TEST_F(GmLegacyColorConversionCategoriesTest, SpotColours) {
    RunCases({
        {"the category alone: one select all", "1009=1", "1215", 0},
        {"the colour All in the trim box: remapped to gray; checked in its box's context",
         "1009=1 12003=1 12004=2 12201=1 2001=1",
         "2004 PageBox=4 HitType=1 HandleAnnots=0 HandleClips=0 | 3191 OrigName=All Type=0 s2 | "
         "2004 PageBox=4 | 4326 Context=4309742 | 3156 ColorName=All SelectAll=1 IgnoreCase=0 | "
         "4327 | 1215",
         0},
        {"All in the art box", "1009=1 12003=1 12004=4",
         "2004 PageBox=3 | 4326 Context=4309744 | 3156 | 4327 | 1215", 0},
        {"spot colours to CMYK without the rule for all other colours", "1009=1 12000=1 12200=1",
         "1215 | 2069 Rules=space_8_convert_3 | 1215 | 2078 Colour=2,12 | 1215", 0},
        {"spot colours in a box outside the table: the media box, not faithful",
         "1009=1 12000=1 12001=1 12002=9", "2004 PageBox=1 | 2078 | 1215", 2},
        {"suffix, ambiguity and alternate spaces",
         "1009=1 12005=1 40100=3 12202=1 12016=1 12017=1 12203=1",
         "1215 | 3184 | 1215 | 3186 | 1215 | 3158 | 1146 | 3157", 0},
        {"separations: the special names up to the first empty one",
         "1009=1 12007=1 12008=0 12009=4 12010=1 12012=1 12013=_Varnish_,,_Die_Cut_ 12018=- "
         "12019=Foil 12014=1 12015=1",
         "1215 | 2004 PageBox=2 | 3159 Compare=5 NumOfSpotColors=4 ExcludeAll=0 "
         "ExcludeSpecial=1 SpecialSpot=Varnish,Die_Cut",
         0},
        {"separations: the names of several settings",
         "1009=1 12007=1 12008=3 12013=A,B "
         "12018=C 12019=D 12020=-",
         "1215 | 3159 Compare=2 SpecialSpot=A,B,C,D", 0},
        {"separations: a relation outside the table", "1009=1 12007=1 12008=6",
         "1215 | 3159 Compare=2 SpecialSpot=", 2},
    });
}

// Slot n, counted from 0, has its switch at 15000+2n, its name at 15001+2n and its fix at
// 15200+8n. Within the fix block, offset 1 set to 0 gives Type=1; set to 1, offset 6 decides
// between Type=2 (0) and Type=3 (1), the latter with its target at offset 7. For Red, n=1: name
// 15003, fix 15208, target 15215=Rot. All remaps precede all checks, and the severity set for
// 15004 lands on Gold's check.
TEST_F(GmLegacyColorConversionCategoriesTest, NamedSpotColours) {
    RunCases({
        {"slots remapped to the alternate and to CMYK values; the checks in slot order",
         "1012=1 15000=1 15001=Pantone123 15200=1 15201=0 15004=1 15005=Gold 15216=1 "
         "15217=1 15222=0 15218=10 15219=20 15220=30 15221=40 " +
             Severity(15004, 1),
         "1215 | 3191 OrigName=Pantone123 Type=1 | 3191 OrigName=Gold Type=2 | 1215 | 3156 "
         "ColorName=Pantone123 | 3156 ColorName=Gold s3",
         0},
        {"to another spot colour", "1012=1 15002=1 15003=Red 15208=1 15209=1 15214=1 15215=Rot",
         "1215 | 3191 OrigName=Red Type=3 TargetName=Rot | 1215 | 3156 ColorName=Red", 0},
        {"fixes disallowed", "1012=1 15006=1 15007=Blue 15224=1 2000=1", "1215 | 3156", 0},
    });
}

} // namespace
