// Annotation categories of legacy profiles written with pikepdf and converted: per case the
// visitors of the run table before the inventories (the fixes, then the checks), their key
// settings, severities and sign-off.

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

// One legacy profile and the table it must convert to. The strings are std::string because many
// cases append the results of Severity and SignOff to a literal.
struct AnnotationCase {
    const char* name;
    std::string settings;
    std::string expected;
    // 0 for a faithful conversion, 2 when a setting had a value the conversion could not carry
    // over. The table is filled and compared in both cases.
    int32_t result;
};

class GmLegacyAnnotationCategoriesTest : public LegacyConversionTest {
protected:
    void RunCases(const std::vector<AnnotationCase>& cases) {
        for (const AnnotationCase& test : cases) {
            // Names the case in a failure message, since the assertions below are shared by every
            // case.
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            // A failed ASSERT returns from RunCases, so the cases after this one are not run
            // either.
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            ASSERT_GE(table.Visitors().GetCount(), 3);
            // The last argument leaves out the three inventories at the end of the table, which is
            // why at least three entries are required first. The expectation is passed in as well
            // because it decides which settings are described: the same visitor can be expected as
            // "2065 s1" in one case and as plain "2065" in another.
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// The switched-on types add up to one bit mask: 28001 gives 1, 28009 gives 32768 and 28012 gives
// 1073741824, together 1073774593. The fix and the check get the same mask. Legacy box numbers are
// translated, not copied: 28006=2 becomes PageBox=4, 4 becomes 3, 1 becomes 2, and 7 falls back to
// PageBox=1 with result 2.
TEST_F(GmLegacyAnnotationCategoriesTest, ByType) {
    RunCases({
        {"unrestricted, reported as the second check: both join the second step",
         "1025=1 28000=1 28001=1 28200=1 " + SignOff(28007, 1),
         "2062 AnnotationTypes=1 | 2065 s1 | 1215 | 2022 Type=1 s2 o1", 0},
        {"outside the trim box, removed; the check in the same region",
         "1025=1 28000=1 28001=1 28003=1 28004=1 28005=1 28006=2 28200=1 2001=1 " +
             Severity(28000, 1),
         "2004 PageBox=4 HitType=3 HandleAnnots=1 HandleClips=0 | 2062 AnnotationTypes=3 | 1217 "
         "| 2065 s2 | 2004 PageBox=4 HitType=3 | 2022 Type=3 s3",
         0},
        {"inside the art box, moved out of it",
         "1025=1 28000=1 28002=1 28004=1 28005=0 28006=4 28201=1",
         "2004 PageBox=3 HitType=1 | 2062 AnnotationTypes=3760112 | 1217 | 3177 PageBox=3 "
         "HandleAnnots=1 | 2004 PageBox=3 HitType=1 | 2022 Type=3760112",
         0},
        {"outside the crop box, moved into it",
         "1025=1 28000=1 28001=1 28004=1 28005=1 28006=1 "
         "28201=1",
         "2004 PageBox=2 HitType=3 | 2062 | 1217 | 3176 PageBox=2 | 2004 | 2022", 0},
        {"a box outside the table: the media box, not faithful",
         "1025=1 28000=1 28001=1 28004=1 28006=7 28200=1",
         "2004 PageBox=1 | 2062 | 1217 | 2065 | 2004 PageBox=1 | 2022", 2},
        {"the first types carried into the second check's removal",
         "1025=1 28000=1 28001=1 28200=1 28007=1 28202=1 28009=1 28012=1",
         "2062 AnnotationTypes=1073774593 | 2065 | 1215 | 2022 Type=1073774593", 0},
        {"every type of the second check",
         "1025=1 28007=1 28202=1 28008=1 28009=1 28010=1 "
         "28011=1 34010=1 34011=1 28012=1",
         "2062 AnnotationTypes=1103273996 | 2065 | 1215 | 2022 Type=1103273996", 0},
        {"severities differ: the first check apart",
         "1025=1 28000=1 28001=1 28007=1 28009=1 " + Severity(28000, 1),
         "1215 | 2022 Type=1 s3 | 1215 | 2022 Type=32768 s2", 0},
        {"no type switched on: nothing", "1025=1 28000=1 28200=1", "", 0},
        {"fixes disabled: the checks alone", "1025=1 28000=1 28001=1 28200=1 2000=1",
         "1215 | 2022 Type=1", 0},
        {"category off", "1025=0 28000=1 28001=1 28200=1", "", 0},
    });
}

// 28014 names the wanted state, so the problem is its opposite: 28014=0 selects PrintSet=1 and the
// fix writes SetPrint=0. With both fix switches on, the removal 2065 takes the place of the change
// 3181, while the check 3180 stays.
TEST_F(GmLegacyAnnotationCategoriesTest, PrintFlagAndLinks) {
    RunCases({
        {"printing annotations set to non-printing", "1025=1 28013=1 28014=0 28204=1",
         "3179 PrintSet=1 | 3181 SetPrint=0 | 3179 PrintSet=1 | 3180 PrintSet=1", 0},
        {"non-printing annotations set to print", "1025=1 28013=1 28014=1 28204=1",
         "3179 PrintSet=0 | 3181 SetPrint=1 | 3179 PrintSet=0 | 3180 PrintSet=0", 0},
        {"the removal before the change", "1025=1 28013=1 28014=0 28203=1 28204=1",
         "3179 PrintSet=1 | 2065 | 3179 | 3180", 0},
        {"external hyperlinks removed in their report context",
         "1025=1 28015=1 28205=1 " + Severity(28015, 1),
         "2081 LinkAnnotationTypes=7 | 4326 | 2065 | 4327 | 1215 | 3182 Types=7 s3", 0},
    });
}

} // namespace
