// Text and transparency categories of legacy profiles written with pikepdf and converted: per
// case the visitors of the run table before the inventories, their key settings, severities and
// sign-off. The near-black and near-white chains are those the selection test describes; here
// they are counted.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

// The ids of a builder's chain, described by id alone.
std::string Ids(void (*build)(GOVisitorList&, int32_t), int32_t what) {
    // Takes a plain function pointer, so a builder must have exactly these two parameters. The
    // result goes into expected texts as bare ids, which means the settings inside the chain are
    // not compared in this file.
    GOVisitorList list(true);
    build(list, what);
    std::string out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out += (out.empty() ? "" : " | ") + std::to_string(list.At(i)->GetID());
    return out;
}

// Binds the tolerance, because AppendSelectNearBlack takes three arguments and Ids calls its
// builder with two.
void TextNearBlack(GOVisitorList& list, int32_t what) {
    AppendSelectNearBlack(list, what, 0.97);
}

// One row: settings words for the profile, the expected description, and the conversion's return
// value, which is 2 when a choice had to be replaced by a fallback.
struct TextCase {
    const char* name;
    std::string settings;
    std::string expected;
    int32_t result;
};

class GmLegacyTextCategoriesTest : public LegacyConversionTest {
protected:
    void RunCases(const std::vector<TextCase>& cases) {
        for (const TextCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // Keeps the cases that expect "" meaningful, since a table without the three
            // inventories would also be described as empty.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// The plate count is used twice: 22004=2 becomes RefNum=2 in the preceding select and
// NumOfPlates=2 in the check. Without a plate condition NumOfPlates is -1. A severity setting of 1
// gives s3, and an unset one gives s2.
TEST_F(GmLegacyTextCategoriesTest, TextSizes) {
    RunCases({
        {"minimum size", "1019=1 22000=1 22001=4.5 " + Severity(22000, 1),
         "1215 | 1121 PointSize=4.5 CheckFlavor=1 NumOfPlates=-1 s3", 0},
        {"minimum size on several plates", "1019=1 22002=1 22003=6 22004=2",
         "1215 | 1226 Operator=5 RefNum=2 Fill=1 Stroke=1 | 1147 PointSize=6 CheckFlavor=3 "
         "NumOfPlates=2 s2",
         0},
        {"category off", "1019=0 22000=1 22002=1", "", 0},
    });
}

// Order differs by kind: the fix handles fills and then strokes, the check strokes and then fills.
// Each pass of the fix puts 999 in the request for the side it is not about.
TEST_F(GmLegacyTextCategoriesTest, BlackTextOverprint) {
    // The fix uses the ANDed chains, which already end in 1217 and join the text selection before
    // them. The check uses the plain chains, so its expected text adds that 1217 itself.
    const std::string andBlackFill = Ids(AppendAndNearBlack, kLegacyFill);
    const std::string andBlackStroke = Ids(AppendAndNearBlack, kLegacyStroke);
    const std::string blackFill = Ids(TextNearBlack, kLegacyFill);
    const std::string blackStroke = Ids(TextNearBlack, kLegacyStroke);
    // With 22006=1 the text selection 1220 gives way to 1233 with the size from 22007, here 12,
    // and the rest of the chain stays as it was.
    RunCases({
        {"the fix replaces the check", "1019=1 22005=1 22200=1 2001=1",
         "1215 | 1220 | " + andBlackFill +
             " | 2103 FillCheck=1 FillState=0 StrokeCheck=0 | 1217 | 1016 FillRequest=2 "
             "StrokeRequest=999 s2 | 4321 ChangeFillColor=1 ChangeStrokeColor=0 s2 | 1220 | " +
             andBlackStroke +
             " | 2103 FillCheck=0 StrokeCheck=1 StrokeState=0 | 1217 | 1016 FillRequest=999 "
             "StrokeRequest=2 | 4321 ChangeFillColor=0 ChangeStrokeColor=1",
         0},
        {"the check, stroke first",
         "1019=1 22005=1 " + Severity(22005, 1) + " " + SignOff(22005, 1),
         "1215 | 1220 | " + blackStroke +
             " | 1217 | 4326 | 3135 StrokeCheck=1 FillCheck=0 ObjectType=16384 s3 o1 | 4327 | "
             "1220 | " +
             blackFill + " | 1217 | 4326 | 3135 StrokeCheck=0 FillCheck=1 s3 o1 | 4327",
         0},
        {"text up to a size, without fixes", "1019=1 22005=1 22006=1 22007=12 22200=1 2000=1",
         "1215 | 1233 Operator=2 PointSize=12 | " + blackStroke +
             " | 1217 | 4326 | 3135 | 4327 | 1233 Operator=2 PointSize=12 | " + blackFill +
             " | 1217 | 4326 | 3135 | 4327",
         0},
    });
}

// These chains already begin with the text selection and end with the AND, so the expected texts
// add neither 1220 nor 1217. With 2000=1 the fix is held back although 22201 is on, and the check
// takes its place.
TEST_F(GmLegacyTextCategoriesTest, WhiteTextKnockout) {
    const std::string whiteFill = Ids(AppendSelectNearWhiteText, kLegacyFill);
    const std::string whiteStroke = Ids(AppendSelectNearWhiteText, kLegacyStroke);
    RunCases({
        {"the fix replaces the check", "1019=1 22008=1 22201=1",
         "1215 | " + whiteFill + " | 1017 FillRequest=0 StrokeRequest=999 s1 | " + whiteStroke +
             " | 1017 FillRequest=999 StrokeRequest=0 s1",
         0},
        {"the check, stroke first", "1019=1 22008=1 22201=1 2000=1",
         "1215 | " + whiteStroke + " | 4326 | 3136 StrokeCheck=1 FillCheck=0 s2 | 4327 | " +
             whiteFill + " | 4326 | 3136 StrokeCheck=0 FillCheck=1 s2 | 4327",
         0},
    });
}

// A fix needs its check switched on: 17200, 17201 and 17205 without 17000, 17001 and 17003 yield
// nothing. Unlike the black and white text fixes, these do not replace their checks, which follow
// after the fixes.
TEST_F(GmLegacyTextCategoriesTest, Transparency) {
    // Removing all transparency through 17200 leaves out the fixes asked for by 17201, 17204 and
    // 17205. Where two spot-colour fixes share a chain, 3133 must come before 1003. The blending
    // space 17206 maps 1 to BlendCS=2, and the unknown 3 falls back to BlendCS=3 with result 2.
    RunCases({
        {"removing all transparency shuts the other fixes; the checks stay",
         "1014=1 17000=1 17200=1 17001=1 17201=1 17002=1 17204=1 17003=1 17205=1 17206=0",
         "3143 | 3133 s1 | 1215 | 3004 s2 | 1215 | 4326 | 3143 | 4769 | 2006 | 1217 | 2079 s2 | "
         "4327 | 4326 | 3143 | 4769 | 2103 | 2103 | 1216 | 1217 | 2079 | 4327 | 3148 | 3144",
         0},
        {"spot-colour transparency: both fixes behind one chain, the removal first",
         "1014=1 17001=1 17201=1 17202=1 2001=1",
         "1215 | 3143 | 4769 | 2006 | 1217 | 4199 | 4829 | 1216 | 3133 s2 | 1003 FillRequest=2 "
         "StrokeRequest=2 s2 | 1215 | 4326 | 3143 | 4769 | 2006 | 1217 | 2079 | 4327",
         0},
        {"overprinting transparency: no select all, overprint set off", "1014=1 17002=1 17204=1",
         "3143 | 4769 | 2103 FillCheck=1 FillState=1 StrokeCheck=0 | 2103 FillCheck=0 "
         "StrokeCheck=1 StrokeState=1 | 1216 | 1217 | 4199 | 4829 | 1216 | 1003 FillRequest=0 "
         "StrokeRequest=0 | 4326 | 3143 | 4769 | 2103 | 2103 | 1216 | 1217 | 2079 | 4327",
         0},
        {"blending spaces", "1014=1 17003=1 17205=1 17206=1",
         "3148 | 3145 BlendCS=2 LuminositySoftmasBlendCS=4 | 3148 | 3144", 0},
        {"a blending space outside the table: CMYK, not faithful", "1014=1 17003=1 17205=1 17206=3",
         "3148 | 3145 BlendCS=3 | 3148 | 3144", 2},
        {"every check off", "1014=1 17200=1 17201=1 17205=1", "", 0},
        {"category off", "1014=0 17000=1 17200=1", "", 0},
    });
}

} // namespace
