// Legacy profiles written with pikepdf and converted: per case the visitors of the run table in
// order (fixes first, then checks; the inventories at the end are left out), their key settings,
// severities and sign-off permissions, and the conversion's result.
//
// Unless a case sets them, checks warn (severity setting absent reads 0) without sign-off, and
// fixes are not logged (severity 1).

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

// One set of legacy settings with the visitors and the result it must give. The expectations here
// are plain literals, so a const char* is enough for them.
struct LegacyCategoryCase {
    const char* name;
    std::string settings;
    const char* expected;
    int32_t result;
};

class GmLegacyCategoriesTest : public LegacyConversionTest {
protected:
    void RunCases(const std::vector<LegacyCategoryCase>& cases) {
        for (const LegacyCategoryCase& test : cases) {
            SCOPED_TRACE(test.name);
            auto file = Open(Json(test.settings));
            ASSERT_NE(file, nullptr);
            GOVTable table;
            EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
            // Guards the subtraction below, which needs at least the three inventories. A case
            // that expects an empty string still has these three entries.
            ASSERT_GE(table.Visitors().GetCount(), 3);
            EXPECT_EQ(legacyconversion::DescribeTable(table, test.expected, 0, 3), test.expected);
            // Reads from the third entry before the end up to the end, the part the comparison
            // above leaves out. Together the two cover the whole table: seven entries are split
            // into 0 to 3 and 4 to 6.
            EXPECT_EQ(legacyconversion::DescribeTable(table, "", table.Visitors().GetCount() - 3),
                      legacyconversion::kInventories);
            // Conversion may only read the profile. A converter that wrote a default or a
            // corrected value back into it would fail here even with the right table.
            EXPECT_FALSE(file->GetProfile()->IsModified());
        }
    }
};

// The selection before the version fix and the version check use different operator codes for the
// same setting: 3002=0 gives Operator=1 for the selection and Operator=5 for the check, 3002=2
// gives 3 and 4. Version numbers are translated as well, 3003=2 to Version=8 and 31209=3 to
// MajorMinor=105. Two conditions before a fix are followed by 1216, so that either of them selects
// the document; as checks they stand side by side and report separately.
TEST_F(GmLegacyCategoriesTest, DocumentCategory) {
    // Some fixes replace their check and others keep it: the data-format, binding and trapped
    // fixes leave no check behind when the fix covers the problem, whereas version and compression
    // are fixed and then checked. With 2000=1 the replaced check comes back, as the data-format
    // case shows. A target value outside the table costs only the fix: 3204=5 leaves check 3125 in
    // place and makes the result 2.
    RunCases({
        {"a version below PDF 1.4 is a problem; the fix sets PDF 1.5",
         "1000=1 3000=1 3001=1 3003=2 3002=0 31208=1 31209=3",
         "3206 Version=8 Operator=1 | 3207 MajorMinor=105 s1 o0 | 1215 | 1120 Version=8 "
         "Operator=5 s2 o0",
         0},
        {"Acrobat numbering, indices and comparisons outside the tables, a second condition",
         "1000=1 3000=1 3001=0 3003=9 3002=7 3004=1 3006=3 3005=4 31208=1 2000=1 " +
             Severity(3000, 1) + " " + SignOff(3000, 1),
         "1215 | 1120 Version=14 Operator=1 s3 o1 | 1120 Version=10 Operator=2 s3 o1", 0},
        {"both conditions select for the version fix",
         "1000=1 3000=1 3001=1 3003=0 3002=2 3004=1 3006=5 3005=5 31208=1 31209=0",
         "3206 Version=6 Operator=3 | 3206 Version=13 Operator=5 | 1216 | 3207 MajorMinor=102 s1 | "
         "1215 | 1120 Version=6 Operator=4 | 1120 Version=13 Operator=1",
         0},
        {"compression fix and check; the data-format fix replaces its check",
         "1000=1 3007=1 35000=1 3200=1 3008=1 3201=1 3009=0",
         "1215 | 2100 s1 o0 | 4224 DocDataFormat=2 | 3137 Purpose=112 s1 o0 | 1215 | 1166 "
         "IgnoreNonCompressed=1 s2 o0",
         0},
        {"binary documents are a problem: ASCII-encode them", "1000=1 3008=1 3201=1 3009=1",
         "4224 DocDataFormat=1 | 3137 Purpose=111 s1", 0},
        {"data-format check without fixes", "1000=1 3008=1 3009=0 3201=1 2000=1",
         "1215 | 1167 DocDataFormat=1 s2 o0", 0},
        {"a data format outside 0 and 1 converts to nothing", "1000=1 3008=1 3009=2 3201=1", "", 2},
        {"right binding is a problem: the fix sets left", "1000=1 3012=1 3013=1 3202=1",
         "1215 | 2086 Binding=1 s1 o0", 0},
        {"binding check", "1000=1 3012=1 3013=0", "1215 | 3113 Binding=1 s2", 0},
        {"trapped flag unknown or true is a problem; the fix sets false",
         "1000=1 3014=1 3015=1 3017=1 3203=1 3204=1",
         "1215 | 3109 TrappedFlagCondition=1 ReadFrom=0 | 3109 TrappedFlagCondition=2 ReadFrom=0 "
         "| 1216 | 2049 TrappedFlag=3 OnlyIfUnknown=0 s1 | 1215 | 3125 TrappedFlag=1 ReadFrom=0 "
         "s2 o0 | 3125 TrappedFlag=2 ReadFrom=0 s2 o0",
         0},
        {"a trapped flag to set outside the table: no fix, the checks stay",
         "1000=1 3014=1 3016=1 3203=1 3204=5", "1215 | 3125 TrappedFlag=3 s2", 2},
        {"a trapped fix without problem values acts on every document",
         "1000=1 3014=1 3203=1 3204=2", "1215 | 2049 TrappedFlag=2 s1", 0},
        {"the driver's document checks in row order",
         "1000=1 3010=1 3011=1 3012=1 3018=1 " + Severity(3018, 1),
         "1215 | 1162 State=1 s2 | 1215 | 1161 State=1 s2 | 1215 | 3113 | 1215 | 3183 s3", 0},
        {"object streams: fix and check", "1030=1 33002=1 33103=1",
         "1215 | 3243 s1 o0 | 1215 | 3242 CheckAccordingPDFX=0 s2 o0", 0},
        {"layers", "1031=1 33003=1 " + Severity(33003, 1) + " " + SignOff(33003, 1),
         "1215 | 3244 s3 o1", 0},
        {"category switched off", "1000=0 3000=1 3007=1 3012=1", "", 0},
    });
}

// The compression fix's four flags follow the data-format settings.
TEST_F(GmLegacyCategoriesTest, CompressionFlags) {
    // The expected flags fall into three groups. 3009=1 asks for ASCII, so ASCII filters are kept
    // and added. 3009=0 asks for binary, so neither happens. With the data-format fix switched
    // off, or with 3009 outside 0 and 1, the flags are the same as with no data-format settings.
    const struct {
        const char* settings;
        bool keepASCII, addASCII, recompress, skipUnfiltered;
    } cases[] = {
        {"3008=1 3201=1 3009=0 35000=1", false, false, false, true},
        {"3008=1 3201=1 3009=1", true, true, true, false},
        {"3008=1 3201=1 3009=4", true, false, true, false},
        {"3008=1 3201=0 3009=0", true, false, true, false},
        {"", true, false, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.settings);
        auto file = Open(Json(std::string("1007=1 3007=1 3200=1 ") + test.settings));
        ASSERT_NE(file, nullptr);
        // The converter is called directly instead of through ConvertLegacyProfile, so the lists
        // hold just what this one step appends, without inventories or other categories.
        GmLegacyConversion conversion(*file->GetProfile());
        GOVisitorList checks(true), fixes(true);
        ConvertLegacyCompression(conversion, checks, fixes);
        // Entry 0 is the selection and entry 1 the compression fix. The count is asserted first
        // because At(1) below relies on it.
        ASSERT_EQ(fixes.GetCount(), 2);
        const auto* compress = dynamic_cast<const GOVCompressStreams*>(fixes.At(1));
        // The cast gives null for a visitor of another class, which ends the test here instead of
        // dereferencing it below.
        ASSERT_NE(compress, nullptr);
        EXPECT_EQ(compress->GetKeepASCII(), test.keepASCII);
        EXPECT_EQ(compress->GetAddASCII85(), test.addASCII);
        EXPECT_EQ(compress->GetConvertASCIIHex(), test.recompress);
        EXPECT_EQ(compress->GetSkipUnfiltered(), test.skipUnfiltered);
        // Holds for 3009=4 too. The compression step takes an unknown data format as no preference
        // and stays faithful; it is the data-format conversion itself that reports such a value,
        // as the case with 3009=2 and result 2 in DocumentCategory shows.
        EXPECT_TRUE(conversion.IsFaithful());
    }
}

// The selection before a fix and the check number their comparisons differently: mode 0 gives
// Operation=4 for the selection and 3 for the check, mode 1 gives 5 and 4. The entries have two
// numberings as well: keywords are InfoType=4 but Change=5, the producer is InfoType=5 but
// Change=0. Neither number can stand in for the other.
TEST_F(GmLegacyCategoriesTest, InformationCategory) {
    // Settings are separated by spaces, so a space inside a value is written as an underscore:
    // final_copy arrives as "final copy". The author fix makes its check unnecessary, but the
    // producer fix only fills an empty entry, so a producer that breaks the condition still has to
    // be reported and check 1159 stays.
    RunCases({
        {"author containing Smith is fixed to Jones; no check",
         "1001=1 4006=1 4007=0 4008=Smith 4204=1 4205=Jones",
         "1215 | 3100 InfoType=3 Operation=4 CompareString=Smith ExactMatch=0 ReadFrom=0 "
         "RegularExpression=0 | 2048 Change=3 Remove=0 NewValue=Jones s1 o0",
         0},
        {"the same without fixes is a check",
         "1001=1 4006=1 4007=0 4008=Smith 4204=1 4205=Jones 2000=1",
         "1215 | 1159 InfoType=3 Operation=3 CompareString=Smith ExactMatch=0 ReadFrom=0 "
         "RegularExpression=0 s2 o0",
         0},
        {"keywords change entry 5", "1001=1 4009=1 4010=1 4011=draft 4206=1 4207=final_copy",
         "1215 | 3100 InfoType=4 Operation=5 CompareString=draft | 2048 Change=5 NewValue=final "
         "copy",
         0},
        {"the producer fix fills an empty entry and keeps its check",
         "1001=1 4012=1 4013=1 4014=Acme 4208=1",
         "1215 | 3100 InfoType=5 Operation=3 CompareString= | 2048 Change=0 NewValue=Unknown s1 | "
         "1215 | 1159 InfoType=5 Operation=4 CompareString=Acme s2",
         0},
        {"creator and subject", "1001=1 4003=1 4004=1 4005=x 4015=1 4209=1 4210=Me",
         "1215 | 3100 InfoType=6 Operation=4 | 2048 Change=4 NewValue=Me | 1215 | 1159 "
         "InfoType=2 Operation=4 CompareString=x",
         0},
        {"a title mode outside 0 and 1 converts as mode 0", "1001=1 4000=1 4001=7 4002=x",
         "1215 | 1159 InfoType=1 Operation=3 CompareString=x", 2},
        {"dates fix", "1001=1 4018=1 4211=1", "1215 | 3111 ReadFrom=4 s1 o0", 0},
        {"dates check", "1001=1 4018=1 4211=1 2000=1", "1215 | 3110 ReadFrom=0 s2 o0", 0},
    });
}

// 5000 switches the security check on, but only its conditions add visitors, so 5000=1 alone
// leaves the table empty. The conditions share one leading 1215 and follow the order of the
// conversion table, not of the key numbers: 34000 and 34001 come before 5004. Two conditions use
// ReqEncryptionType=0 and differ in MustBeOption alone.
TEST_F(GmLegacyCategoriesTest, SecurityCategory) {
    // Permission checks bring a 1215 of their own, except that the two printing checks 1155 and
    // 3104 share one. An invalid state is treated by kind: 5006=3 becomes State=0 and keeps its
    // check, 5012=2 drops the check, and the result is 2.
    RunCases({
        {"PDF 1.3 security and any security are problems",
         "1002=1 5000=1 5002=1 5004=1 " + Severity(5000, 1),
         "1215 | 2089 ReqEncryptionType=1 MustBeOption=0 s3 | 2089 ReqEncryptionType=0 "
         "MustBeOption=1 s3",
         0},
        {"every security condition in table order",
         "1002=1 5000=1 5001=1 5002=1 5003=1 34000=1 34001=1 5004=1",
         "1215 | 2089 ReqEncryptionType=0 MustBeOption=0 | 2089 ReqEncryptionType=1 | 2089 "
         "ReqEncryptionType=2 | 2089 ReqEncryptionType=8 | 2089 ReqEncryptionType=10 | 2089 "
         "ReqEncryptionType=0 MustBeOption=1",
         0},
        {"security check without conditions", "1002=1 5000=1", "", 0},
        {"editing not allowed is a problem", "1002=1 5013=1 5014=1",
         "1215 | 1156 PermissionFlag=4 State=1 s2", 0},
        {"every permission, each kind once",
         "1002=1 5005=1 5007=1 5009=1 5011=1 5013=1 5015=1 5017=1 5019=1 5020=1",
         "1215 | 1155 PermissionFlag=1 State=0 | 3104 PermissionFlag=2 | 1215 | 1156 "
         "PermissionFlag=4 | 1215 | 1157 PermissionFlag=5 | 1215 | 1158 PermissionFlag=6 | 1215 | "
         "3101 PermissionFlag=7 | 1215 | 3102 PermissionFlag=8 | 1215 | 3103 PermissionFlag=9 "
         "State=1",
         0},
        {"states outside 0 and 1: printing falls back to false, accessibility is dropped",
         "1002=1 5005=1 5006=3 5007=1 5008=1 5011=1 5012=2",
         "1215 | 1155 PermissionFlag=1 State=0 | 3104 PermissionFlag=2 State=1", 2},
    });
}

// In this category 2000=1 removes the fix but not the selection in front of it. "1221 | 1221 |
// 3138" is therefore a selection left from the fix half, then the selection and check of the check
// half. The flatness limits behave alike: 3142 appears once per limit in the fix half and again
// before its check. The document category differs, since its disabled fixes leave nothing behind.
TEST_F(GmLegacyCategoriesTest, LineArtCategory) {
    // For coloured lines the plate count 23004 becomes RefNum and is the only selection before the
    // check, because 3140 compares the width itself. The fix 1010 just sets a new width, so the
    // thin lines must be selected for it: 1232 is added and 1217 demands both conditions. In the
    // flatness cases the maximum 23008 gives Operator=2 and the minimum 23010 gives Operator=1.
    RunCases({
        {"invisible line art without fixes: the fix list keeps the selection",
         "1020=1 23011=1 23204=1 2000=1", "1221 | 1221 | 3138 s2 o0", 0},
        {"invisible line art removed", "1020=1 23011=1 23204=1", "1221 | 3139 s1 | 1221 | 3138", 0},
        {"thin lines fixed and checked", "1020=1 23000=1 23001=0.1 23200=1",
         "1232 Operator=1 RefVisualWidth=0.1 | 1010 NewVisualLineWidth=0.1 s1 | 1232 Operator=1 "
         "RefVisualWidth=0.1 | 3140 LineWidth=0.1 Operator=1 s2",
         0},
        {"flatness limits without fixes: the selections stay in the fix list",
         "1020=1 23007=1 23008=5 23009=1 23010=0.5 23202=1 2000=1",
         "3142 Operator=2 | 3142 Operator=1 | 3142 Operator=2 | 3141 Flatness=5 Operator=2 s2 | "
         "3142 Operator=1 | 3141 Flatness=0.5 Operator=1 s2",
         0},
        {"flatness fix", "1020=1 23009=1 23010=0.5 23203=1",
         "3142 Operator=1 | 1057 Flatness=0.5 s1 | 3142 Operator=1 | 3141 Flatness=0.5 Operator=1",
         0},
        {"coloured line weight: the plate count, no line-weight selection before the check",
         "1020=1 23002=1 23003=0.25 23004=2 " + Severity(23002, 1),
         "1226 Operator=5 RefNum=2 Fill=1 Stroke=1 | 3140 LineWidth=0.25 Operator=1 s3", 0},
        {"coloured line weight fixed on those plates, after the thin-line fix",
         "1020=1 23000=1 23001=0.1 23200=1 23002=1 23003=0.25 23004=3 23201=1 2001=1",
         "1232 RefVisualWidth=0.1 | 1010 NewVisualLineWidth=0.1 | 1226 Operator=5 RefNum=3 | 1232 "
         "Operator=1 RefVisualWidth=0.25 | 1217 | 1010 NewVisualLineWidth=0.25 s2 | 1232 | 3140 "
         "LineWidth=0.1 | 1226 RefNum=3 | 3140 LineWidth=0.25",
         0},
        {"path length", "1020=1 23005=1 23006=100 " + SignOff(23005, 1),
         "1215 | 1123 NumNodes=100 s2 o1", 0},
    });
}

// The scope setting picks both the selection and the visitor class. For transfer functions 0 means
// text and line art (1220, 1221, 1216 and check 1169), 1 means images (1222 and 1170) and 7 means
// every object (1215 and 1168). The Purpose of the applying fix follows the same split: 17408 for
// text and line art plus 32768 for images makes 50176 for every object.
TEST_F(GmLegacyCategoriesTest, DeviceParameterCategory) {
    // Transfer functions have to be applied before they are removed, otherwise nothing would be
    // left to apply. Both fixes repeat their scope selection, so three selection entries stand
    // before 3185 and again before 1023. In the intent checks 16009=1 demands the intent and gives
    // Operator=6969, while 16009=0 forbids it and gives 6970.
    RunCases({
        {"halftones of any element", "1013=1 16002=1 16003=5 16202=1",
         "1215 | 1025 s1 | 1215 | 1171 s2", 0},
        {"halftones of text and line art", "1013=1 16002=1 16003=0 16202=1",
         "1220 | 1221 | 1216 | 1026 s1 | 1220 | 1221 | 1216 | 1172 s2", 0},
        {"halftone phase", "1013=1 16015=1 16210=1", "1215 | 3189 s1 | 1215 | 3162 s2", 0},
        {"row order: transfer, halftones, undercolour removal, black generation, intents, phase",
         "1013=1 16000=1 16001=1 16200=1 16002=1 16003=1 16004=1 16005=0 16203=1 16006=1 "
         "16007=7 16204=1 16014=1 16015=1",
         "1222 | 1024 s1 | 1220 | 1221 | 1216 | 1032 s1 | 1215 | 1028 s1 | 1222 | 1170 s2 | 1222 | "
         "1173 | 1220 | 1221 | 1216 | 1178 | 1215 | 1174 | 1215 | 1154 | 1215 | 3162",
         0},
        {"transfer functions applied to images", "1013=1 16000=1 16001=1 16201=1",
         "1222 | 3185 Purpose=32768 SpotcolorBehaviour=0 s1 | 1222 | 1170 s2", 0},
        {"applied to text and line art before the removal; each fix with its own scope",
         "1013=1 16000=1 16001=0 16201=1 16200=1",
         "1220 | 1221 | 1216 | 3185 Purpose=17408 | 1220 | 1221 | 1216 | 1023 | 1220 | 1221 | 1216 "
         "| 1169",
         0},
        {"applied to every object", "1013=1 16000=1 16001=7 16201=1",
         "1215 | 3185 Purpose=50176 | 1215 | 1168", 0},
        {"the intent removal replaces the other intent fixes",
         "1013=1 16014=1 16209=1 16008=1 16009=1 16010=2 16205=1",
         "1215 | 3190 s1 | 1215 | 1154 Purpose=18432 RenderingIntent=Perceptual Operator=6969 | "
         "1154 Purpose=5241856 RenderingIntent=RelativeColorimetric Operator=6972",
         0},
        {"text must not use Perceptual: its objects get Saturation",
         "1013=1 16008=1 16009=0 16010=2 16205=1 16206=3",
         "3149 | 4326 | 1018 s1 | 4327 | 1215 | 1154 Purpose=18432 RenderingIntent=Perceptual "
         "Operator=6970",
         0},
        {"images must use AbsoluteColorimetric", "1013=1 16011=1 16012=1 16013=0 16207=1",
         "1222 | 4326 | 1018 s1 | 4327 | 1215 | 1154 Purpose=32768 "
         "RenderingIntent=AbsoluteColorimetric Operator=6969",
         0},
        {"intent code 1 or 5 is RelativeColorimetric", "1013=1 16008=1 16009=1 16010=5",
         "1215 | 1154 RenderingIntent=RelativeColorimetric Operator=6969", 0},
    });
}

// The members of one half share a single leading 1215. Eight checks can face only six fixes,
// because 29001, 29002 and 29003 are all served by the one removal 2050, while the checks 3151,
// 3152 and 3153 stay separate. A fix switch takes effect only together with its check switch:
// 29200=1 without 29000=1 gives an empty table.
TEST_F(GmLegacyCategoriesTest, ObjectCategory) {
    RunCases({
        {"thumbnails and article threads share one removal",
         "1026=1 29001=1 29201=1 29003=1 29203=1",
         "1215 | 2050 s1 | 1215 | 3151 DataToCheck=1 s2 | 3153 DataToCheck=3 s2", 0},
        {"form fields and actions", "1026=1 29000=1 29200=1 31017=1 31210=1 " + Severity(31017, 1),
         "1215 | 3163 s1 | 3212 s1 | 1215 | 3150 DataToCheck=0 s2 | 3211 s3", 0},
        {"the same without fixes", "1026=1 29000=1 29200=1 31017=1 31210=1 2000=1",
         "1215 | 3150 | 3211", 0},
        {"a fix without its check does nothing", "1026=1 29200=1", "", 0},
        {"every member",
         "1026=1 29000=1 29001=1 29002=1 29003=1 29004=1 29005=1 31012=1 31017=1 29200=1 29201=1 "
         "29202=1 29203=1 29204=1 29205=1 31207=1 31210=1",
         "1215 | 3163 | 2050 | 3187 | 3160 | 3204 | 3212 | 1215 | 3150 | 3151 | 3152 | 3153 | "
         "3154 | 3155 | 3203 | 3211",
         0},
        {"NChannel spaces converted, then the colour-type check", "1032=1 34002=1 34200=1 2001=1",
         "1215 | 3303 DeviceNTypes=6 s2 o0 | 1215 | 2078 s2 o0", 0},
        {"the NChannel fix with fixes disabled", "1032=1 34002=1 34200=1 2000=1", "1215 | 2078", 0},
        {"the colour-type check", "1032=1 34002=1 " + Severity(34002, 1) + " " + SignOff(34002, 1),
         "1215 | 2078 s3 o1", 0},
        {"invisible text removed and checked", "1019=1 22009=1 22202=1",
         "1220 | 3139 s1 | 1220 | 3138 s2", 0},
    });
}

// The metadata mask of the shared removal.
TEST_F(GmLegacyCategoriesTest, MetadataMask) {
    // Categories are bits that the switches add to one mask: 29001 and 29003 together give 6,
    // 29002 gives 0x20, and all three give 6 | 0x20 = 0x26. The table text shows only that a
    // removal exists, so the mask is read from the visitor itself.
    const struct {
        const char* settings;
        uint32_t mask;
    } cases[] = {
        {"29001=1 29201=1 29003=1 29203=1", 6},
        {"29002=1 29202=1", 0x20},
        {"29001=1 29201=1 29002=1 29202=1 29003=1 29203=1", 0x26},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.settings);
        auto file = Open(Json(std::string("1026=1 ") + test.settings));
        ASSERT_NE(file, nullptr);
        GmLegacyConversion conversion(*file->GetProfile());
        GOVisitorList fixes(true);
        ConvertLegacyObjectRemovals(conversion, fixes);
        // One selection and one removal, however many switches are on. A second removal visitor
        // would fail here before its mask is looked at.
        ASSERT_EQ(fixes.GetCount(), 2);
        const auto* removal = dynamic_cast<const GOVChangeRemoveMetaInfo*>(fixes.At(1));
        ASSERT_NE(removal, nullptr);
        EXPECT_EQ(removal->GetCategories(), test.mask);
    }
}

} // namespace
