// Output-intent and PDF/X categories of legacy profiles written with pikepdf and converted
// without the conformance conversion: per case the visitors of the run table before the
// inventories (the fixes, then the checks), their key settings, severities and sign-off.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "tests/profiles/items/legacy/LegacyConversionFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using legacyconversion::Icc;
using legacyconversion::Json;
using legacyconversion::kIccCMYK;
using legacyconversion::kIccGray;
using legacyconversion::kIccSRGB;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

// One profile as settings plus ICC profiles, since profiles do not fit into the number=value text.
struct PDFXCase {
    const char* name;
    std::string settings;
    // ICC profiles by setting number: 31201 for the output intent, and 31204, 31205 and 31206 for
    // the default gray, RGB and CMYK spaces. An empty map makes a file without a profile section.
    std::map<int, std::string> profiles;
    std::string expected;
    int32_t result;
};

class GmLegacyPDFXCategoriesTest : public LegacyConversionTest {
protected:
    // Cases run in order under their own trace; a failed ASSERT ends the list, a failed EXPECT
    // does not.
    void RunCases(const std::vector<PDFXCase>& cases) {
        for (const PDFXCase& test : cases) {
            SCOPED_TRACE(test.name);
            // The ICC part is built only when there are profiles; otherwise an empty string is
            // passed for it.
            auto file = Open(Json(test.settings, "2.015",
                                  test.profiles.empty() ? std::string() : Icc(test.profiles)));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
            // Conversion must only read the legacy profile. Marking it as modified would fail here
            // even if the table came out right.
            EXPECT_FALSE(file->GetProfile()->IsModified());
        }
    }
};

// Check and fix have separate texts: 35005 names the registration for the check, 35008 for the
// fix. When the fix is on without its check, the fix's name is used in the check visitors too, so
// FOGRA51 appears in all four and Y nowhere. Each fix brings only its own part: with 31202 alone
// the given profile stays out (Profile=none), and with 31200 alone the profile is set but the name
// is empty despite 35008. 31200 without a profile still yields the fix, with Profile=none.
TEST_F(GmLegacyPDFXCategoriesTest, OutputIntent) {
    RunCases({
        {"the registration checked with its own texts; fixes disallowed",
         "1029=1 31001=1 31008=1 39003=1 35004=ICC 35005=FOGRA39 35006=Coated 35007=X 31202=1 "
         "2000=1 " +
             Severity(31001, 1) + " " + SignOff(31001, 1),
         {},
         "3175 PDFXVersion=1 CheckICCregistration=1 CheckICCProfile=0 RegShowedName=FOGRA39 | "
         "3174 PDFXVersion=1 CheckICCregistration=1 CheckICCProfile=0 RegShowedName=FOGRA39 s3 "
         "o1",
         0},
        {"the registration fixed without its check: the fix's texts, the profile entry too",
         "1029=1 31001=1 31202=1 39003=3 35004=X 35005=Y 35007=ICC 35008=FOGRA51 35009=PSO",
         {{31201, kIccCMYK}},
         "3175 CheckICCregistration=0 CheckICCProfile=0 RegShowedName=FOGRA51 | 3173 "
         "PDFXVersion=3 CheckICCregistration=1 CheckICCProfile=1 RegShowedName=FOGRA51 "
         "SetICCProfileOnlyIfMissing=0 Profile=none s1 | 3175 RegShowedName=FOGRA51 | 3174 "
         "CheckICCregistration=0 RegShowedName=FOGRA51 s2",
         0},
        {"the profile fixed without its check: the registration written with empty texts",
         "1029=1 31001=1 31200=1 35007=ICC 35008=FOGRA51 2001=1",
         {{31201, kIccCMYK}},
         "3175 CheckICCProfile=0 | 3173 CheckICCregistration=1 CheckICCProfile=1 "
         "RegShowedName= Profile=icc s2 | 3175 | 3174",
         0},
        {"a profile setting without a profile: the fix without one",
         "1029=1 31001=1 31200=1",
         {},
         "3175 | 3173 CheckICCregistration=1 CheckICCProfile=1 Profile=none | 3175 | 3174",
         0},
        {"the registration checked, its texts not read",
         "1029=1 31001=1 31008=1 31009=1 "
         "35005=FOGRA39",
         {},
         "3175 CheckICCregistration=1 RegShowedName= | 3174 RegShowedName=",
         0},
    });
}

// A space without a profile becomes none, as RGB does when just 31204 and 31206 are given. The
// select all 1215 belongs to the fix; the checks 3201 and 3202 stand without one. The category
// switch 1029 also governs the output intent, so 1029=0 silences 31001 as well.
TEST_F(GmLegacyPDFXCategoriesTest, DefaultColors) {
    RunCases({
        {"the fix with the spaces of the profiles there are",
         "1029=1 31011=1 31203=1",
         {{31204, kIccGray}, {31206, kIccCMYK}},
         "1215 | 3200 GraySpace=icc RGBSpace=none CMYKSpace=icc s1 | 3201 | 3202 s2",
         0},
        {"the check alone, no select all before it",
         "1029=1 31011=1 " + Severity(31011, 1),
         {{31205, kIccSRGB}},
         "3201 | 3202 s3",
         0},
        {"fixes disallowed", "1029=1 31011=1 31203=1 2000=1", {}, "3201 | 3202", 0},
        {"the category off", "1029=0 31011=1 31001=1", {}, "", 0},
    });
}

// The position of each 1215 is part of the expected result. 31013 and 31014 write theirs at once,
// and one more precedes the remaining checks, hence three in a row before 3205; 3167 and 2062
// share one when both occur. 31018 selects by annotation type, and its fix narrows this to a page
// box by 1217 and then removes with 1021, or moves with 3177 if 31212=1. 2000=1 takes out the
// fixes and keeps the checks.
TEST_F(GmLegacyPDFXCategoriesTest, PDFXChecks) {
    RunCases({
        {"embedded PostScript removed and checked",
         "1028=1 31000=1 30200=1 2001=1",
         {},
         "1225 | 1021 s2 | 1215 | 1189 s2",
         0},
        {"trap networks and the version key with its fix, each behind one select all",
         "1028=1 31002=1 39001=2 31003=1 39002=4 30205=1 " + Severity(31002, 1),
         {},
         "1215 | 3168 Version=4 | 1215 | 3170 CheckPDFX=2 s3 | 3167 s2",
         0},
        {"pre-separated pages and unknown objects: a select all each at once, one more before "
         "the copies",
         "1028=1 31013=1 31014=1 31018=1",
         {},
         "1215 | 1215 | 1215 | 3205 | 3208 | 2062 AnnotationTypes=1342144511 | 3210 s2",
         0},
        {"annotations in the printing area removed",
         "1028=1 31018=1 31211=1",
         {},
         "2062 AnnotationTypes=1342144511 | 2004 PageBox=4 HitType=1 HandleAnnots=1 "
         "HandleClips=0 Use=1 | 1217 | 1021 s1 | 1215 | 2062 | 3210",
         0},
        {"or moved out of it",
         "1028=1 31018=1 31211=1 31212=1",
         {},
         "2062 | 2004 | 1217 | 3177 PageBox=4 HandleAnnots=1 UsePrintingArea=1 | 1215 | 2062 | "
         "3210",
         0},
        {"fixes disallowed",
         "1028=1 31000=1 30200=1 31003=1 30205=1 31018=1 31211=1 2000=1",
         {},
         "1215 | 1189 | 1215 | 3167 | 2062 | 3210",
         0},
    });
}

} // namespace
