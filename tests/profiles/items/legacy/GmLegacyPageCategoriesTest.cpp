// Page-geometry and content-position categories of legacy profiles written with pikepdf and
// converted: per case the visitors of the run table before the inventories (the fixes, then the
// checks), their key settings, severities and sign-off.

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

// One row of a case table. The settings words become a legacy profile, the profile is converted,
// and the resulting visitors are compared with the expected text.
struct PageCase {
    const char* name;
    std::string settings;
    // Serves as question and answer: Describe prints only the keys and the s or o words named
    // here. A visitor written as a bare id, such as "1215", is compared by id alone, so a setting
    // left out of the text is not checked.
    std::string expected;
    // What ConvertLegacyProfile has to return: 0 in the faithful cases, 2 where a setting's value
    // lies outside the conversion's table and a fallback is used or the fix is left out.
    int32_t result;
};

class GmLegacyPageCategoriesTest : public LegacyConversionTest {
protected:
    // The ASSERT lines return from this function, so a case that fails one of them ends the table.
    // A failed EXPECT lets the next case run.
    void RunCases(const std::vector<PageCase>& cases) {
        for (const PageCase& test : cases) {
            SCOPED_TRACE(test.name);
            // Each case writes its profile under the same default file name in the fixture's
            // folder, so a case must not rely on the file of an earlier one.
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // DescribeTable leaves out the last three visitors. With fewer than three its loop
            // would not run and the text would be empty, so the case that expects "" would pass
            // even if the inventories were absent.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            // Visitors beyond the expected ones are still described by id, so an extra visitor
            // makes the texts differ. The three inventories at the end are dropped, not compared.
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// Category 1003 gates these rows: in the last case 6000=1 without it yields nothing. Setting
// 2000=1 holds back the fix even with 6200=1, and 2001=1 gives the fixes severity 2. The offsets
// count for press layout only: 6002=3 and 6003=9 become MinBleedOffset=3 and MinMediaOffset=9 with
// 6001=1, but both are 0 with 6001=0.
TEST_F(GmLegacyPageCategoriesTest, PageBoxLayout) {
    // Severity(6000, 1) shows up as s3 on visitor 3172 and leaves the fix 3178 at s2, so the
    // check's severity setting does not reach its fix.
    RunCases({
        {"screen viewing: no offsets, the crop box as the media box; one select all without fixes",
         "1003=1 6000=1 6001=0 6002=3 6003=9 2000=1 6200=1",
         "1215 | 1215 | 3172 Purpose=777 MinMediaOffset=0 MinBleedOffset=0 WhatWithCropBox=7778 "
         "PDFXVersion=0 s2",
         0},
        {"press layout with the fix and its box order; the media-box origin after the check",
         "1003=1 6000=1 6001=1 6002=3 6003=9 6004=0 6200=1 6201=3 6202=4 6203=5 6204=2 6205=9 "
         "38050=1 38052=1 2001=1 " +
             Severity(6000, 1) + " " + SignOff(38050, 1),
         "1215 | 1215 | 3178 Purpose=778 MinMediaOffset=9 MinBleedOffset=3 WhatWithCropBox=7777 "
         "PDFXVersion=0 SetMissingTrimBox=0 s2 | 2056 s2 | 1215 | 3172 Purpose=778 "
         "WhatWithCropBox=7777 s3 | 4502 s2 o1",
         0},
        {"a crop-box rule outside the table: crop box as trim box, not faithful",
         "1003=1 6000=1 6001=1 6004=2", "1215 | 1215 | 3172 Purpose=778 WhatWithCropBox=7777", 2},
        {"a purpose outside the table: press layout, not faithful", "1003=1 6000=1 6001=3 6004=1",
         "1215 | 1215 | 3172 Purpose=778 WhatWithCropBox=7778", 2},
        {"the origin check alone", "1003=1 38050=1 38052=1 2000=1", "4502", 0},
        {"every category off", "6000=1 7001=1 7002=1 7003=1 8000=1 8003=1", "", 0},
    });
}

// Fixes come before checks, and one setting, 7000, names the box for both: 2 gives box 4, 3 gives
// 5 and 4 gives 3. Without it the box is 1, and the unknown value 5 also falls back to 1 but
// returns 2. Not each unlisted choice counts as unfaithful: 7307=4 becomes portrait and still
// returns 0.
TEST_F(GmLegacyPageCategoriesTest, PageFormats) {
    // Columns and rows are converted separately, each pass with the other direction switched off:
    // 7007=50 gives ColumnWidth=50 with RowHeight=0, then 7010=80 gives RowHeight=80 with
    // ColumnWidth=0. When the page-size fix 1048 is present, the 3169 and same-size fixes drop out
    // while their checks 3123 and 1164 remain.
    RunCases({
        {"orientations: most often, fixed with the rotation applied", "1004=1 7002=1 7306=1 7307=0",
         "1215 | 3165 WantedOrientation=569 OnlyIfPagesDiffer=1 ReferenceBox=4 | 4341 | 1215 | "
         "3164 Purpose=971 ReferenceBox=4",
         0},
        {"a given orientation: landscape", "1004=1 7002=1 7306=1 7307=1 7308=0",
         "1215 | 3165 WantedOrientation=568 | 4341 | 1215 | 3164", 0},
        {"a given orientation: portrait", "1004=1 7002=1 7306=1 7307=1 7308=1",
         "1215 | 3165 WantedOrientation=567 | 4341 | 1215 | 3164", 0},
        {"another choice: portrait, still faithful", "1004=1 7002=1 7306=1 7307=4",
         "1215 | 3165 WantedOrientation=567 | 4341 | 1215 | 3164", 0},
        {"columns and rows on the trim box",
         "1004=1 7000=2 7006=1 7007=50 7008=5 7311=1 7009=1 7010=80 7011=4 7312=1",
         "1215 | 3169 FitToColumns=1 FitToRows=0 ColumnWidth=50 ColumnSpacing=5 RowHeight=0 "
         "RowSpacing=0 PageBoxType=4 | 1215 | 3169 FitToColumns=0 FitToRows=1 ColumnWidth=0 "
         "RowHeight=80 RowSpacing=4 | 1215 | 3123 ColumnWidth=50 ColumnSpacing=5 RowHeight=0 "
         "CheckWidth=1 CheckHeight=0 PageBox=4 | 1215 | 3123 ColumnWidth=0 RowHeight=80 "
         "RowSpacing=4 CheckWidth=0 CheckHeight=1 PageBox=4",
         0},
        {"the page-size fix replaces the fits and the same-size fix",
         "1004=1 7000=3 7006=1 7311=1 7009=1 7312=1 7001=1 7300=1 7301=0 7003=1 7004=595 "
         "7005=842 7309=1 7310=5",
         "1215 | 1048 PageBoxType=5 RightNewPageBoxRect=595 TopNewPageBoxRect=842 TransformType=6 "
         "MirrorMargins=0 Precision=0.25 AddMissingBox=0 IgnoreUserUnit=0 | 1215 | 3123 | 1215 | "
         "3123 | 1215 | 1164 BoxType=5 | 1215 | 1200 PageBoxType=5 CheckSize=1 Precision=5 "
         "IgnorePageOrientation=1",
         0},
        {"same size: the given size, only where pages differ",
         "1004=1 7001=1 7300=1 7301=1 7303=200 7304=300 7305=0",
         "1215 | 1044 PageBoxType=1 RightNewPageBoxRect=200 TopNewPageBoxRect=300 TransformType=4 "
         "OnlyIfPagesDiffer=1 | 1215 | 1164 BoxType=1",
         0},
        {"same size: the smallest page, the content scaled",
         "1004=1 7000=4 7001=1 7300=1 7301=0 7302=1 7305=5",
         "1215 | 3116 PageBoxType=3 TransformType=6 Precision=0.25 | 1215 | 1164 BoxType=3", 0},
        {"same size: a choice outside the table appends no fix, not even its select all",
         "1004=1 7001=1 7300=1 7301=0 7302=2", "1215 | 1164", 2},
        {"a transform outside the table leaves the content, not faithful",
         "1004=1 7003=1 7004=100 7005=100 7309=1 7310=6",
         "1215 | 1044 TransformType=0 | 1215 | 1192", 2},
        {"a box outside the table: the media box, not faithful", "1004=1 7000=5 7001=1",
         "1215 | 1164 BoxType=1", 2},
    });
}

// Setting 8004 picks the rule, and the rule decides which other settings matter: 0 reads the
// relation from 8005 and the number from 8006, 1 tests for odd counts, 2 reads the multiple from
// 8008. So 8005=5 with 8006=10 becomes CompareOperator=1 and NumOfPages=10. An unknown 8004 or
// 8005 falls back to CompareOperator=3 and returns 2.
TEST_F(GmLegacyPageCategoriesTest, Pages) {
    // In the first case the fix 1231 gets NumOfPages=4 from 8006, the number being checked,
    // although 8203 is 6. In the last case 8002=9 does no harm to the result, because 8001=0 means
    // the box is not read.
    RunCases({
        {"at least four pages: checked as at least, fixed where fewer",
         "1005=1 8003=1 8004=0 8005=0 8006=4 8201=1 8202=0 8203=6",
         "1215 | 1231 Compare=1 NumOfPages=4 | 1217 | 3114 | 1215 | 1163 NumOfPages=4 "
         "CompareOperator=5",
         0},
        {"fewer than ten pages", "1005=1 8003=1 8004=0 8005=5 8006=10",
         "1215 | 1163 NumOfPages=10 CompareOperator=1", 0},
        {"odd, added up to a multiple", "1005=1 8003=1 8004=1 8007=1 8201=1 8202=1 8204=4",
         "1215 | 1231 Compare=8 | 1217 | 3114 | 1215 | 1163 NumOfPages=0 CompareOperator=7", 0},
        {"a multiple of eight", "1005=1 8003=1 8004=2 8008=8",
         "1215 | 1163 NumOfPages=8 CompareOperator=9", 0},
        {"a relation outside the table", "1005=1 8003=1 8004=0 8005=6 8006=3",
         "1215 | 1163 NumOfPages=3 CompareOperator=3", 2},
        {"a rule outside the table", "1005=1 8003=1 8004=3", "1215 | 1163 CompareOperator=3", 2},
        {"empty pages ignoring what lies outside the bleed box",
         "1005=1 8000=1 8001=1 8002=3 8200=1",
         "1215 | 1043 IgnoreOutside=1 EmptyBox=5 | 1215 | 1191 IgnoreOutside=1 EmptyBox=5", 0},
        {"empty pages: the box not read without 8001", "1005=1 8000=1 8001=0 8002=9",
         "1215 | 1191 IgnoreOutside=0 EmptyBox=1", 0},
    });
}

// Distances map in the order left, right, top, bottom: 38021 to 38024 with 1 to 4 become the four
// CloseToTrim values. Setting 38026 is translated, not copied: 1 becomes ExtendBeyondTrimChoice=5
// and 2 becomes 4.
TEST_F(GmLegacyPageCategoriesTest, ContentPosition) {
    // The zone margins are read only with 8013=1, so 8014=10 turns into LeftMargin=0 when 8013=0.
    // That last case returns 2 because of the box choice 8012=7, not because of the margins.
    RunCases({
        {"the scaling factor applied, the page edge changed, then both checks",
         "1033=1 34003=1 34201=1 34202=0 38020=1 38033=1 38021=1 38022=2 38023=3 38024=4 "
         "38025=1 38026=1 38027=5 38028=6 38029=7 38030=8 38031=0 38034=1",
         "1215 | 3309 Scale=1 | 1215 | 4505 CloseToTrim_ValueLeft=1 CloseToTrim_ValueRight=2 "
         "CloseToTrim_ValueTop=3 CloseToTrim_ValueBottom=4 ExtendBeyondTrimChoice=5 "
         "DubiousCheck=1 | 1215 | 3306 | 1215 | 4504 CloseToTrim_ValueLeft=1 "
         "ExtendBeyondTrimChoice=5",
         0},
        {"the scaling factor removed; another extension rule",
         "1033=1 34003=1 34201=1 34202=1 "
         "38020=1 38026=2",
         "1215 | 3307 Scale=0 | 1215 | 3306 | 1215 | 4504 ExtendBeyondTrimChoice=4", 0},
        {"fixes disallowed: the checks alone", "1033=1 34003=1 34201=1 38020=1 38033=1 2000=1",
         "1215 | 3306 | 1215 | 4504", 0},
        {"objects outside the trim box removed without a select all", "1005=1 8009=1 8010=2 8205=1",
         "2004 PageBox=4 HitType=2 HandleAnnots=0 HandleClips=0 | 1021 | 1215 | 3108 PageBox=4", 0},
        {"the safe type zone with its margins",
         "1005=1 8011=1 8012=1 8013=1 8014=10 8015=11 "
         "8016=12 8017=13 8018=1 8019=1",
         "1215 | 3117 PageBox=2 LeftMargin=10 RightMargin=11 TopMargin=12 BottomMargin=13 "
         "MirrorHorizontalMargins=1 RestrictToText=1",
         0},
        {"the safe type zone without margins", "1005=1 8011=1 8012=7 8013=0 8014=10 8017=13",
         "1215 | 3117 PageBox=1 LeftMargin=0 RightMargin=0 TopMargin=0 BottomMargin=0", 2},
    });
}

} // namespace
