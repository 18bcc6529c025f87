// Font categories of legacy profiles written with pikepdf and converted: per case the visitors of
// the run table before the inventories, their key settings, severities and sign-off.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

// One legacy profile and the part of the run table it must become. The settings are number=value
// pairs, and a setting that is left out exercises the converter's own handling of its absence.
struct FontCase {
    const char* name;
    std::string settings;
    // Visitors in run order, fixes before checks, with s for severity and o for sign-off. Keys may
    // be left out: 1234 stands with MustBeEmbedded=0 in one case and bare in the next, which is
    // why DescribeTable receives this text as well. Empty means nothing before the inventories.
    std::string expected;
    // 0 or 2. A page box outside the table gives 2, yet the unknown restriction 34008=9 falls back
    // to 1128 and still gives 0.
    int32_t result;
};

class GmLegacyFontCategoriesTest : public LegacyConversionTest {
protected:
    // A failed EXPECT lets the loop go on to the next case, while a failed ASSERT leaves this
    // helper and skips the rest of its list.
    void RunCases(const std::vector<FontCase>& cases) {
        for (const FontCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // The description leaves off the last three visitors, the inventories, so the table
            // must hold at least those.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
        }
    }
};

// A slot is a check switch and a name, with the fix switch and replacement 200 higher: 19000 and
// 19001 go with 19200 and 19201. Severity and sign-off hang on the check's number, so signing off
// 19014 gives Z o1 while A keeps o0. The fix in the first case stays s1 although its check is
// raised to s3.
TEST_F(GmLegacyFontCategoriesTest, FontNames) {
    RunCases({
        {"one slot with its substitution",
         "1016=1 19000=1 19001=Helvetica 19200=1 19201=Arial " + Severity(19000, 1),
         "4234 | 1040 s1 o0 | 4234 | 3126 FontName=Helvetica RegularExpression=0 s3 o0", 0},
        {"a fix switch without its check puts nothing in the table",
         "1016=1 19000=0 19001=Helvetica 19200=1 19201=Arial 19002=1 19003=Times",
         "4234 | 3126 FontName=Times", 0},
        {"two checks behind one selection, without fixes",
         "1016=1 19000=1 19001=A 19200=1 19201=B 19014=1 19015=Z " + SignOff(19014, 1) + " 2000=1",
         "4234 | 3126 FontName=A o0 | 3126 FontName=Z o1", 0},
        {"category off", "1016=0 19000=1 19001=A", "", 0},
    });
}

// The substitution's table: slots in order, a name set twice takes the later replacement.
TEST_F(GmLegacyFontCategoriesTest, RemapTable) {
    // The fourth slot has its fix on (19206=1) but its check off (19006=0), so Courier must not
    // reach the remap table.
    auto file = Open(Json("19000=1 19001=Helvetica 19200=1 19201=Arial 19002=1 19003=Helvetica "
                          "19202=1 19203=Verdana 19004=1 19005=Times 19204=1 19205=Georgia "
                          "19006=0 19007=Courier 19206=1 19207=Mono"));
    ASSERT_NE(file, nullptr);
    GmLegacyConversion conversion(*file->GetProfile());
    GOVisitorList checks(true), fixes(true);
    // Converting this one category directly keeps checks and fixes in separate lists, where
    // ConvertLegacyProfile would deliver one run table.
    ConvertLegacyFontSubstitution(conversion, checks, fixes);
    // One selection and a single substitution fix shared by the slots, hence index 1 for the fix.
    ASSERT_EQ(fixes.GetCount(), 2);
    auto* fix = dynamic_cast<GOVChangeSubstituteFont*>(fixes.At(1));
    ASSERT_NE(fix, nullptr);
    fix->PublishValues();
    const GOVFontRemapTable* table =
        GetValueAs<GOVFontRemapTable>(fix->GetSetting(GBuffer("RemapTable")).Get());
    ASSERT_NE(table, nullptr);
    // Three slots are on but they hold two names: Helvetica to Arial is replaced by Helvetica to
    // Verdana, and Times to Georgia is the second entry.
    EXPECT_EQ(table->Count(), 2);
    const GBuffer* helvetica = table->Find(GBuffer("Helvetica"));
    ASSERT_NE(helvetica, nullptr);
    EXPECT_EQ(*helvetica, GBuffer("Verdana"));
    const GBuffer* times = table->Find(GBuffer("Times"));
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(*times, GBuffer("Georgia"));
    EXPECT_EQ(table->Find(GBuffer("Courier")), nullptr);
    // Checks are not merged by name as the replacements are: one selection plus Helvetica,
    // Helvetica and Times makes four.
    EXPECT_EQ(checks.GetCount(), 4);
}

// Selections are in postfix order: 1218 negates the last operand and 1217 intersects the last two,
// so 1234, 1236, 1218, 1217 reads as 1234 and not 1236. The fix repeats the check's selection and
// adds 4747 by 1216 at its end, after the exclusions, so these do not narrow it. 21005 maps 2 to
// PageBox=4, 4 to 3, and the unknown 7 to 1.
TEST_F(GmLegacyFontCategoriesTest, Embedding) {
    RunCases({
        {"not embedded: standard 14 and the trim box excluded, no select all",
         "1018=1 21001=1 21002=1 21004=1 21005=2",
         "1234 MustBeEmbedded=0 | 1236 | 1218 | 1217 | 2004 PageBox=4 HandleAnnots=0 "
         "HandleClips=1 | 1217 | 1180 MustBeEmbedded=1 s2",
         0},
        {"not embedded with every exclusion and the embed fix as subset",
         "1018=1 21001=1 21201=1 21202=1 21002=1 21003=1 21004=1 21005=4 2001=1",
         "1234 MustBeEmbedded=0 | 1236 | 1218 | 1217 | 1237 | 1218 | 1217 | 2004 PageBox=3 | "
         "1217 | 4747 | 1216 | 1038 s2 o0 | 1234 | 1236 | 1218 | 1217 | 1237 | 1218 | "
         "1217 | 2004 PageBox=3 | 1217 | 1180",
         0},
        {"embed completely", "1018=1 21001=1 21201=1 21202=0",
         "1234 | 4747 | 1216 | 1034 | 1234 | 1180", 0},
        {"a page box outside the table: the media box, not faithful",
         "1018=1 21001=1 21201=1 21004=1 21005=7",
         "1234 | 2004 PageBox=1 | 1217 | 4747 | 1216 | 1034 | 1234 | 2004 PageBox=1 | "
         "1217 | 1180",
         2},
        {"OpenType and emulatable fonts unembedded",
         "1018=1 34009=1 34203=1 21000=1 21200=1 " + Severity(21000, 1),
         "3302 MustBeOpenTypeEmbedded=1 | 1035 s1 | 1237 | 1037 s1 | 1215 | 3301 "
         "MustBeOpenTypeEmbedded=0 s2 | 1237 | 1183 MustBeEmbedded=0 s3",
         0},
        {"subset fonts are the problem", "1018=1 21006=1 21007=1 21203=1",
         "1234 MustBeEmbedded=1 | 1235 | 1217 | 1238 FontType=3 | 1218 | 1217 | 4747 | 1216 | "
         "1039 | 1234 MustBeEmbedded=1 | 1185 MustBeSubsetted=0",
         0},
        {"complete fonts are the problem", "1018=1 21006=1 21007=0 21203=1",
         "1234 | 1235 | 1218 | 1217 | 4747 | 1216 | 3196 | 1234 | 1184 "
         "MustBeSubsetted=1",
         0},
        {"composite fonts completely embedded", "1018=1 32000=1",
         "1234 MustBeEmbedded=1 | 1238 FontType=3 | 1217 | 1184 MustBeSubsetted=1", 0},
        {"fixes disabled: checks alone", "1018=1 34009=1 34203=1 2000=1",
         "1215 | 3301 MustBeOpenTypeEmbedded=0", 0},
    });
}

// Options alone produce nothing, not even the selection. 18002 comes without options and gets
// IgnoreDoubleByte=1 and IgnoreEmbedAsOpenType=0. For 18004 the restriction 34008 picks the
// visitor itself: 0 gives 3305, 1 gives 3304, and 9 the general 1128.
TEST_F(GmLegacyFontCategoriesTest, ArtificialStylesAndTypes) {
    RunCases({
        {"only outline", "1017=1 20002=1", "1220 | 1188 ArtificialType=3 s2", 0},
        {"every style", "1017=1 20000=1 20001=1 20002=1 " + Severity(20001, 1),
         "1220 | 1186 ArtificialType=1 s2 | 1187 ArtificialType=2 s3 | 1188 "
         "ArtificialType=3 s2",
         0},
        {"no style", "1017=1", "", 0},
        {"types with their options",
         "1015=1 18000=1 34004=1 34005=0 18001=1 34006=0 34007=1 18002=1 18003=1",
         "4234 | 1131 FontType=5 IgnoreDoubleByte=1 IgnoreEmbedAsOpenType=0 | 1129 FontType=1 "
         "IgnoreDoubleByte=0 IgnoreEmbedAsOpenType=1 | 1132 FontType=2 IgnoreDoubleByte=1 "
         "IgnoreEmbedAsOpenType=0 | 1130 FontType=4 IgnoreDoubleByte=1",
         0},
        {"composite fonts restricted to TrueType", "1015=1 18004=1 34008=0",
         "4234 | 3305 FontType=7", 0},
        {"composite fonts restricted to Type 1", "1015=1 18004=1 34008=1", "4234 | 3304 FontType=6",
         0},
        {"composite fonts of a restriction outside the table", "1015=1 18004=1 34008=9",
         "4234 | 1128 FontType=3", 0},
        {"vendor and city fonts", "1015=1 18005=1 18006=1 18007=Quarrand 18008=1",
         "4234 | 3188 | 3128", 0},
        {"no type check", "1015=1 34004=1 34008=1", "", 0},
    });
}

} // namespace
