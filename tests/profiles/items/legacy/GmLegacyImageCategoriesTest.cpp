// Image categories of legacy profiles written with pikepdf and converted: per case the visitors
// of the run table before the inventories (the fixes, then the checks), their key settings,
// severities and sign-off.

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

// Grayscale OR colour images; 1-bit images OR text and line art; images not 1-bit OR text and
// line art.
const std::string kGrayOrColor = "1227 ImageType=2 | 1227 ImageType=3 | 1216";
const std::string kOneBitWithText = "1227 ImageType=1 | 4740 | 1216";
// Postfix, traced: 1222 and the 1-bit images are pushed, 1218 negates the latter, 1217 intersects
// the two, then 4740 is pushed and 1216 unites it with the result. The order matters, since
// negating after the union would shut out text and line art too.
const std::string kNotOneBitWithText = "1222 | 1227 ImageType=1 | 1218 | 1217 | 4740 | 1216";

// One legacy profile with its expected visitors. Severity codes do not carry over as they are: 0
// becomes s2, 1 becomes s3 and 2 becomes s1, and a check without a severity setting gets s2.
struct ImageCase {
    const char* name;
    std::string settings;
    // Lists just the keys a case cares about; the same text goes into DescribeTable, so a key
    // added here is compared as well. The selection constants are spliced in with their own bars
    // left to the case, so each junction needs a " | ".
    std::string expected;
    // 2 where a value had no counterpart and the conversion is not faithful, otherwise 0. Not
    // every fallback counts: an unknown keep value or resampling method still returns 0.
    int32_t result;
};

class GmLegacyImageCategoriesTest : public LegacyConversionTest {
protected:
    // The trace names the case in a failure message, which matters because the cases of a test
    // share the same assertion lines. ASSERT returns from this helper, so the cases after it in
    // the list do not run.
    void RunCases(const std::vector<ImageCase>& cases) {
        for (const ImageCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // Guards the description below, which drops three visitors from the end. A category
            // that is off must leave exactly those, shown by an empty expected text.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// The fix gathers the chosen methods into one bit mask, while the checks get one visitor per
// method: 8, 32 and 16 as checks make ImageFilterType=56 in the fix, and 64 with 256 makes 320.
// -2147483645 is 0x80000003 as a signed 32-bit value, the sign bit plus 3. Quality 26202 maps 1 to
// q75 and 4 to q5, and the unknown 5 to q100 with result 2. With no method on there is nothing to
// select, so the fix is dropped together with the checks.
TEST_F(GmLegacyImageCategoriesTest, ColorCompression) {
    RunCases({
        {"only not compressed: no filter or only ASCII filters, minimum JPEG quality",
         "1023=1 26000=1 26200=1 26005=1 26201=0 26202=4 2001=1",
         kGrayOrColor +
             " | 3146 ImageFilterType=0 CheckSoftMaskFilters=0 | 3146 ImageFilterType=0 | 1216 | "
             "3146 ImageFilterType=-2147483645 | 1216 | 1217 | 2092 ColorFilter=DCT:q5 "
             "GrayFilter=DCT:q5 SingleBitFilter=none SoftMaskFilter=none ASCIIFilter=none "
             "ColorCheckOn=1 GrayCheckOn=1 SingleBitCheckOn=0 SoftMaskCheckOn=0 s2 | " +
             kGrayOrColor + " | 2088 Type=-2147483645 CheckSoftMasks=0 s2 | 2088 Type=0 s2",
         0},
        {"JPEG and ZIP to Flate with ASCII85, checks in their own order",
         "1023=1 26000=1 26001=1 26003=1 26002=1 26200=1 26201=1 3201=1 3009=1 " +
             Severity(26000, 1) + " " + SignOff(26000, 1),
         kGrayOrColor +
             " | 3146 ImageFilterType=56 | 1217 | 2092 ColorFilter=Flate:8 GrayFilter=Flate:8 "
             "ASCIIFilter=ASCII85 s1 | " +
             kGrayOrColor + " | 2088 Type=8 s3 o1 | 2088 Type=32 s3 o1 | 2088 Type=16 s3 o1",
         0},
        {"the data format not ASCII: no ASCII filter",
         "1023=1 26000=1 26004=1 33001=1 26200=1 "
         "26201=0 26202=1 3201=1 3009=2",
         kGrayOrColor +
             " | 3146 ImageFilterType=320 | 1217 | 2092 ColorFilter=DCT:q75 "
             "ASCIIFilter=none | " +
             kGrayOrColor + " | 2088 Type=64 | 2088 Type=256",
         0},
        {"a method outside the table: no target filter, not faithful",
         "1023=1 26000=1 26001=1 26200=1 26201=2",
         kGrayOrColor +
             " | 3146 ImageFilterType=8 | 1217 | 2092 ColorFilter=none GrayFilter=none "
             "ColorCheckOn=1 | " +
             kGrayOrColor + " | 2088 Type=8",
         2},
        {"a JPEG quality outside the table: 100, not faithful",
         "1023=1 26000=1 26001=1 26200=1 26201=0 26202=5",
         kGrayOrColor + " | 3146 | 1217 | 2092 ColorFilter=DCT:q100 | " + kGrayOrColor + " | 2088",
         2},
        {"no method switched on: neither fix nor check", "1023=1 26000=1 26200=1 26201=0", "", 0},
        {"fixes disabled: the checks alone", "1023=1 26000=1 26001=1 26200=1 2000=1",
         kGrayOrColor + " | 2088 Type=8", 0},
        {"category off", "1023=0 26000=1 26001=1 26200=1", "", 0},
    });
}

// The 1-bit fix works on more than its check: after the filter condition it unites the images with
// 1220 and 1221, while the check selects 1-bit images alone. The masks add up as for colour, 128
// and 4 to 132, and 16, 32 and 64 to 112. Without 26204 the target is Flate:8, 1 gives CCITT:K0,
// and the unknown 3 gives CCITT:K0 as well but with result 2, unlike the colour block, whose
// unknown target becomes none.
TEST_F(GmLegacyImageCategoriesTest, OneBitCompression) {
    RunCases({
        {"only not compressed: the ASCII and unknown filters, or none",
         "1023=1 26006=1 26203=1 26012=1",
         "1227 ImageType=1 | 3146 ImageFilterType=515 | 3146 ImageFilterType=0 | 1216 | 1217 | "
         "1220 | 1221 | 1216 | 1216 | 2092 ColorFilter=none GrayFilter=none "
         "SingleBitFilter=Flate:8 SoftMaskFilter=none ColorCheckOn=0 GrayCheckOn=0 "
         "SingleBitCheckOn=1 SoftMaskCheckOn=0 | 1227 ImageType=1 | 2088 Type=0",
         0},
        {"JBIG2 and CCITT to fax with ASCII85",
         "1023=1 26006=1 26007=1 26008=1 26203=1 26204=1 3201=1 3009=1",
         "1227 ImageType=1 | 3146 ImageFilterType=132 | 1217 | 1220 | 1221 | 1216 | 1216 | 2092 "
         "SingleBitFilter=CCITT:K0 ASCIIFilter=ASCII85 | 1227 ImageType=1 | 2088 Type=128 | "
         "2088 Type=4",
         0},
        {"a method outside the table: fax all the same, not faithful",
         "1023=1 26006=1 26009=1 26010=1 26011=1 26203=1 26204=3",
         "1227 | 3146 ImageFilterType=112 | 1217 | 1220 | 1221 | 1216 | 1216 | 2092 "
         "SingleBitFilter=CCITT:K0 | 1227 | 2088 Type=32 | 2088 Type=16 | 2088 Type=64",
         2},
        {"every method off: nothing, even with the fix on", "1023=1 26006=1 26203=1", "", 0},
    });
}

// The keep value is translated, not copied: 25207=0 gives Keep=0, 2 gives Keep=1, and another
// value such as 7 gives Keep=2 without making the conversion unfaithful. 31016 sets
// DefaultForPrintOnly in the fix's first visitor and in the check alike. 2001=1 raises the fix
// from s1 to s2.
TEST_F(GmLegacyImageCategoriesTest, JPEGRatioAndAlternates) {
    RunCases({
        {"JPEG compression limit", "1023=1 26013=1 26014=5.5 " + Severity(26013, 1),
         "1215 | 3147 FilterType=3 CompareOperator=1 ReferenceRatio=5.5 s3", 0},
        {"alternates removed, keeping the lowest; the check without a selection",
         "1022=1 25008=1 25206=1 25207=2 31016=1 2001=1",
         "3209 DefaultForPrintOnly=1 | 3134 Keep=1 s2 | 3127 DefaultForPrintOnly=1 s2", 0},
        {"keep the default for printing", "1022=1 25008=1 25206=1 25207=0",
         "3209 DefaultForPrintOnly=0 | 3134 Keep=0 s1 | 3127 DefaultForPrintOnly=0", 0},
        {"any other keep value", "1022=1 25008=1 25206=1 25207=7", "3209 | 3134 Keep=2 | 3127", 0},
        {"fixes disabled", "1022=1 25008=1 25206=1 2000=1", "3127 DefaultForPrintOnly=0", 0},
        {"16 bits per channel", "1022=1 33000=1 " + SignOff(33000, 1), "1215 | 3240 s2 o1", 0},
    });
}

// A warning limit acts by severity. As an error, above 2400 with warning limit 1200 gives a check
// at 2400 and a range from 1200 to 2400 at s2 without sign-off; as a warning, a single check at
// 1200 remains. Below a limit the range runs the other way, 600 to 800. The colour range needs its
// own selection, which negates after the union and so leaves out text and line art. In the fix,
// 38074=0 takes the warning limit (450) as threshold and 1 the limit (300), while 40001 picks the
// method: 0 gives ResampleMethod=1, 1 and the unknown 9 give 0.
TEST_F(GmLegacyImageCategoriesTest, Resolution) {
    RunCases({
        {"1-bit above as an error with its warning range",
         "1022=1 25006=1 25007=2400 38077=1 38078=1200 " + Severity(25006, 1) + " " +
             SignOff(25006, 1),
         kOneBitWithText +
             " | 1149 ImageType=2 Comparator=2 Resolution1=2400 s3 o1 | 4781 ImageType=2 "
             "Comparator=5 Resolution1=1200 Resolution2=2400 IgnoreSoftMask=0 s2 o0",
         0},
        {"1-bit above as a warning: one check at the warning limit",
         "1022=1 25006=1 25007=2400 38077=1 38078=1200 " + Severity(25006, 0),
         kOneBitWithText + " | 1149 Comparator=2 Resolution1=1200 s2", 0},
        {"1-bit above not logged", "1022=1 25006=1 25007=2400 " + Severity(25006, 2),
         kOneBitWithText + " | 1149 Resolution1=2400 s1", 0},
        {"1-bit: above before below, one selection; fix at the warning limit",
         "1022=1 25004=1 25005=600 38075=1 38076=800 " + Severity(25004, 1) +
             " 25006=1 25007=2400 38077=1 38078=1200 38079=0 25203=1 25204=1200 40000=1",
         kOneBitWithText +
             " | 2052 ResampleMethod=0 ResamplePPI=1200 ThresholdEnabled=1 Threshold=1200 | " +
             kOneBitWithText +
             " | 1149 Resolution1=1200 s2 | 1148 ImageType=2 Comparator=0 Resolution1=600 s3 | "
             "4781 Comparator=5 Resolution1=600 Resolution2=800 s2 o0",
         0},
        {"colour below as an error: the warning range in a group of its own",
         "1022=1 25000=1 25001=150 38070=1 38071=225 " + Severity(25000, 1),
         kNotOneBitWithText +
             " | 1150 ImageType=1 Comparator=0 Resolution1=150 s3 | 1222 | 1227 ImageType=1 | "
             "4740 | 1216 | 1218 | 1217 | 4781 ImageType=1 Comparator=5 Resolution1=150 "
             "Resolution2=225 s2 o0",
         0},
        {"colour below as a warning: one check at the warning limit",
         "1022=1 25000=1 25001=150 38070=1 38071=225",
         kNotOneBitWithText + " | 1150 Resolution1=225 s2", 0},
        {"colour resampling at the warning limit, method average",
         "1022=1 25002=1 25003=300 38072=1 38073=450 38074=0 25200=1 25201=200 40001=1 2001=1",
         kNotOneBitWithText + " | 2052 ResampleMethod=0 ResamplePPI=200 Threshold=450 s2 | " +
             kNotOneBitWithText + " | 1151 ImageType=1 Comparator=2 Resolution1=450",
         0},
        {"colour resampling at the limit, method subsampling",
         "1022=1 25002=1 25003=300 38072=1 38073=450 38074=1 25200=1 25201=200 40001=0",
         kNotOneBitWithText + " | 2052 ResampleMethod=1 Threshold=300 | " + kNotOneBitWithText +
             " | 1151",
         0},
        {"a method outside the table: average, still faithful",
         "1022=1 25002=1 25003=300 25200=1 25201=150 40001=9",
         kNotOneBitWithText + " | 2052 ResampleMethod=0 Threshold=300 | " + kNotOneBitWithText +
             " | 1151",
         0},
        {"the 1-bit block before the colour block", "1022=1 25000=1 25001=100 25004=1 25005=400",
         kOneBitWithText + " | 1148 Resolution1=400 | " + kNotOneBitWithText +
             " | 1150 Resolution1=100",
         0},
    });
}

// The tolerance counts only with its switch: 24001=0 gives Angle=0 although 24002=5, and 24001=1
// gives Angle=5. Scaling behaves alike, with 24007=10 ignored until 24006=1. The pair 4326 and
// 4327 encloses each check but scaling, so a new check has to be placed inside or outside it
// deliberately. All share a single 1222, which is written only if a check follows.
TEST_F(GmLegacyImageCategoriesTest, Geometry) {
    RunCases({
        {"rotation in the short form without tolerance, in its report context",
         "1021=1 24000=1 24001=0 24002=5", "1222 | 4326 | 1124 Angle=0 s2 | 4327", 0},
        {"every check in order; the scaling check not wrapped",
         "1021=1 24000=1 24001=1 24002=5 24003=1 24004=1 24005=1 24006=1 24007=10 " +
             Severity(24004, 1),
         "1222 | 4326 | 1124 Angle=5 | 4327 | 4326 | 1125 | 4327 | 4326 | 1127 s3 | 4327 | 1126 "
         "ScalingDifferenceLimit=10",
         0},
        {"scaling without its limit", "1021=1 24005=1 24007=10",
         "1222 | 1126 ScalingDifferenceLimit=0", 0},
        {"no check: not even the selection", "1021=1 24002=5", "", 0},
    });
}

// When the removal is converted, nothing comes after it, so 27001 and 27003 leave no checks; with
// fixes disabled they return. The unknown version 27002=3 drops just its own check and gives
// result 2, while 1205 stays. Unlike the geometry category, the selection 2087 is written even
// with no check behind it.
TEST_F(GmLegacyImageCategoriesTest, OPI) {
    RunCases({
        {"the removal ends the operation", "1024=1 27000=1 27200=1 27001=1 27003=1",
         "2087 | 2075 s1", 0},
        {"fixes disabled: the checks", "1024=1 27000=1 27200=1 27001=1 2000=1",
         "2087 | 1190 OPIType=0 s2 | 1190 OPIType=1 s2", 0},
        {"versions 1.3 and 2.0", "1024=1 27001=1 27002=2 " + Severity(27001, 1),
         "2087 | 1190 OPIType=3 s3", 0},
        {"only the path check", "1024=1 27003=1", "2087 | 1205", 0},
        {"a version outside the table: the check dropped, not faithful",
         "1024=1 27001=1 27002=3 27003=1", "2087 | 1205", 2},
        {"the selection alone", "1024=1", "2087", 0},
    });
}

} // namespace
