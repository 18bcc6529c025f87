// The frame of the legacy profile conversion: results by version, the inventories, severities
// and sign-off of converted checks, the order of fixes and checks, the embedded action lists and
// the fix detection of the profile model.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "profiles/GmActionListFile.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using legacyconversion::Json;
using legacyconversion::kInventories;
using legacyconversion::LegacyConversionTest;
using legacyconversion::Severity;
using legacyconversion::SignOff;

class GmLegacyConversionTest : public LegacyConversionTest {
protected:
    // The profile converted: its result and the whole table described.
    std::string Convert(const std::string& json, const std::string& expected, int32_t& result) {
        auto file = Open(json);
        if (!file)
            return "no profile";
        GOVTable table;
        try {
            result = ConvertLegacyProfile(table, file->GetProfile());
        } catch (const GException& error) {
            return "raised " + std::to_string(error.GetErrorId());
        }
        EXPECT_FALSE(file->GetProfile()->IsModified());
        return legacyconversion::DescribeTable(table, expected);
    }

    // An action-list file of a removal of the severity and a stack roll of severity 3 that
    // allows sign-off; with a variable, the roll's depth is bound to it.
    std::string MakeList(const std::string& name, int32_t removeSeverity,
                         const char* variable = nullptr) {
        const std::string path = mFolder.Native(name);
        GmActionListFile file(mFolder.PathOf(name), true);
        EXPECT_TRUE(file.IsValid());
        GmtVisitorNode root;
        auto* remove = new GOVDefaultRemove;
        remove->SetSeverity(removeSeverity);
        auto* roll = new GOVSelectOperatorRoll(2, 1);
        roll->SetSeverity(3);
        roll->SetAllowSignOff(true);
        if (variable) {
            const GString bound(variable);
            roll->GetVariableBindings().Rebind(GName("StackDepth"), &bound);
        }
        root.AppendChild(remove);
        root.AppendChild(roll);
        WriteVisitorTree(root, *file.GetActionList());
        GmtVisitorNode::DeleteTree(root);
        EXPECT_TRUE(file.Save());
        return "\"" + path + "\"";
    }
};

TEST_F(GmLegacyConversionTest, ResultsByVersion) {
    const struct {
        const char* name;
        const char* version;
        const char* settings;
        int32_t result;
        const char* expected;
    } cases[] = {
        {"an empty profile gives the inventories alone", "2.015", "", 0, kInventories},
        {"an older revision converts alike", "2.005", "", 0, kInventories},
        {"a newer revision converts, incomplete", "2.016", "1031=1 33003=1", 1,
         "1215 | 3244 | 1215 | 1213 | 1208"},
        {"version 1 is not converted", "1.015", "1031=1 33003=1", 3, ""},
        {"version 3 is not converted", "3.0", "1031=1 33003=1", 3, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int32_t result = -1;
        EXPECT_EQ(Convert(Json(test.settings, test.version), test.expected, result), test.expected);
        EXPECT_EQ(result, test.result);
    }
}

TEST_F(GmLegacyConversionTest, WithoutProfile) {
    GOVTable table;
    EXPECT_EQ(ConvertLegacyProfile(table, nullptr), 2);
    EXPECT_EQ(ConvertLegacyCategories(table, nullptr), 2);
    EXPECT_EQ(table.Visitors().GetCount(), 0);
    EXPECT_TRUE(AppendLegacyInventories(table, nullptr));
    EXPECT_EQ(legacyconversion::DescribeTable(table, kInventories), kInventories);
}

// The inventories are logged (a visitor that did not log warns) and allow no sign-off.
TEST_F(GmLegacyConversionTest, ReportDetails) {
    int32_t result = -1;
    const std::string expected =
        "1215 | 1213 s2 o0 | 1208 s2 o0 | 1209 s2 o0 | 1207 s2 o0 | 1210 s2 o0 | 1212 s2 o0 | "
        "4331 s2 o0 | 4333 s2 o0";
    EXPECT_EQ(Convert(Json("2002=1 2003=1 2004=1 2005=1 38010=1 38011=1"), expected, result),
              expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Convert(Json("2003=1 38011=1"), "", result), "1215 | 1213 | 1208 | 1210 | 4333");

    // A newer profile's details: the inventory part answers false.
    auto file = Open(Json("2002=1", "2.020"));
    ASSERT_NE(file, nullptr);
    GOVTable table;
    EXPECT_FALSE(AppendLegacyReportDetails(table, *file->GetProfile()));
    EXPECT_EQ(legacyconversion::DescribeTable(table, ""), "1209");
}

// Severity setting 0 warns, 1 is an error, anything else does not log; sign-off needs its
// setting at 1 and setting 38100 off.
TEST_F(GmLegacyConversionTest, SeverityAndSignOff) {
    const struct {
        std::string settings;
        const char* expected;
    } cases[] = {
        {"", "1215 | 3244 s2 o0"},
        {Severity(33003, 1) + " " + SignOff(33003, 1), "1215 | 3244 s3 o1"},
        {Severity(33003, 2) + " " + SignOff(33003, 1), "1215 | 3244 s1 o1"},
        {Severity(33003, -1), "1215 | 3244 s1 o0"},
        {Severity(33003, 1) + " " + SignOff(33003, 2), "1215 | 3244 s3 o0"},
        {Severity(33003, 1) + " " + SignOff(33003, 1) + " 38100=1", "1215 | 3244 s3 o0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.settings);
        int32_t result = -1;
        const std::string expected = std::string(test.expected) + " | " + kInventories;
        EXPECT_EQ(Convert(Json("1031=1 33003=1 " + test.settings), expected, result), expected);
        EXPECT_EQ(result, 0);
    }
}

// Every check of a category loses its sign-off under setting 38100.
TEST_F(GmLegacyConversionTest, DisabledSignOffReachesEveryCheck) {
    const std::string signOffs = SignOff(5000, 1) + " " + SignOff(5013, 1) + " " +
                                 SignOff(33002, 1) + " " + SignOff(3010, 1);
    const std::string settings =
        "1000=1 3010=1 1002=1 5000=1 5004=1 5013=1 1030=1 33002=1 " + signOffs;
    int32_t result = -1;
    const std::string on = "1215 | 1162 o1 | 1215 | 2089 o1 | 1215 | 1156 o1 | 1215 | 3242 o1";
    EXPECT_EQ(Convert(Json(settings), on, result).substr(0, on.size()), on);
    const std::string off = "1215 | 1162 o0 | 1215 | 2089 o0 | 1215 | 1156 o0 | 1215 | 3242 o0";
    EXPECT_EQ(Convert(Json(settings + " 38100=1"), off, result).substr(0, off.size()), off);
}

// Rows run in their order, yet every fix comes before every check; fixes are logged as the
// profile logs fixes.
TEST_F(GmLegacyConversionTest, FixesPrecedeChecks) {
    int32_t result = -1;
    // Row 46 (version), 50 (dates) and 52 (object streams) each give a fix and a check.
    const std::string settings =
        "1000=1 3000=1 3001=1 31208=1 1001=1 4018=1 4211=1 1030=1 33002=1 33103=1";
    const std::string expected = "3206 | 3207 s1 o0 | 1215 | 3111 s1 | 1215 | 3243 s1 | 1215 | "
                                 "1120 s2 | 1215 | 3242 s2 | " +
                                 std::string(kInventories);
    EXPECT_EQ(Convert(Json(settings), expected, result), expected);
    EXPECT_EQ(result, 0);
    const std::string logged = "3206 | 3207 s2 o0 | 1215 | 3111 s2 | 1215 | 3243 s2 | 1215 | "
                               "1120 s2 | 1215 | 3242 s2 | " +
                               std::string(kInventories);
    EXPECT_EQ(Convert(Json(settings + " 2001=1"), logged, result), logged);
}

// The profile model's fix detection over the conversion, as the profile items' module files it
// at its start.
TEST_F(GmLegacyConversionTest, ContainsFixes) {
    const struct {
        const char* name;
        const char* version;
        const char* settings;
        int32_t fixes;
    } cases[] = {
        {"empty", "2.015", "", 0},
        {"checks only", "2.015", "1030=1 33002=1 1031=1 33003=1", 0},
        {"a removal", "2.015", "1030=1 33002=1 33103=1", 2},
        {"fixes disabled", "2.015", "1030=1 33002=1 33103=1 2000=1", 0},
        {"a change in a newer revision", "2.016", "1001=1 4018=1 4211=1", 2},
        {"version 1 is not converted", "1.015", "1030=1 33002=1 33103=1", 0},
        {"image checks and OPI selection", "2.015", "1022=1 25000=1 25008=1 1024=1 27000=1", 0},
        {"image recompression", "2.015", "1023=1 26000=1 26001=1 26200=1 26201=1", 2},
        {"OPI removal", "2.015", "1024=1 27000=1 27200=1", 2},
        {"annotation checks", "2.015", "1025=1 28000=1 28001=1 28013=1 28015=1", 0},
        {"annotations set to print", "2.015", "1025=1 28013=1 28204=1", 2},
        {"output intent and PDF/X checks", "2.015", "1029=1 31001=1 31011=1 1028=1 31003=1", 0},
        {"the output intent fixed", "2.015", "1029=1 31001=1 31202=1", 2},
        {"page checks", "2.015", "1003=1 6000=1 1004=1 7001=1 1005=1 8003=1 8009=1", 0},
        {"the page-box layout's select all is no fix", "2.015", "1003=1 6000=1 6200=0", 0},
        {"pages added", "2.015", "1005=1 8003=1 8201=1", 2},
        {"page scaling applied", "2.015", "1033=1 34003=1 34201=1", 2},
        {"colour checks", "2.015", "1008=1 11000=1 11004=1 40101=1 1007=1 10000=1", 0},
        {"impure gray fixed", "2.015", "1008=1 11010=1 11204=1", 2},
        {"spot-colour checks and names", "2.015", "1009=1 12000=1 12007=1 1012=1 15000=1", 0},
        {"a named spot colour remapped", "2.015", "1012=1 15000=1 15200=1", 2},
        {"transfer functions applied", "2.015", "1013=1 16000=1 16201=1", 2},
        {"fixes disabled in the new categories", "2.015",
         "1023=1 26000=1 26001=1 26200=1 1012=1 15000=1 15200=1 1005=1 8003=1 8201=1 2000=1", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto file = Open(Json(test.settings, test.version));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetProfile()->ContainsFixes(), test.fixes);
        EXPECT_FALSE(file->GetProfile()->IsModified());
    }
}

// Whether a conversion is faithful belongs to that conversion alone: every run starts faithful,
// and marking one conversion leaves another alone.
TEST_F(GmLegacyConversionTest, FaithfulnessPerConversion) {
    auto unfaithful = Open(Json("1000=1 3008=1 3009=7"), "unfaithful.vpp");
    auto faithful = Open(Json("1000=1 3008=1 3009=1"), "faithful.vpp");
    ASSERT_NE(unfaithful, nullptr);
    ASSERT_NE(faithful, nullptr);
    for (int round = 0; round < 2; ++round) {
        GOVTable first, second;
        EXPECT_EQ(ConvertLegacyProfile(first, unfaithful->GetProfile()), 2);
        EXPECT_EQ(ConvertLegacyProfile(second, faithful->GetProfile()), 0);
    }
    GmLegacyConversion one(*unfaithful->GetProfile());
    GmLegacyConversion other(*faithful->GetProfile());
    one.MarkNotFaithful();
    EXPECT_FALSE(one.IsFaithful());
    EXPECT_TRUE(other.IsFaithful());
    EXPECT_EQ(LegacyCheckSeverity(*faithful->GetProfile(), 3008), 2);
    EXPECT_FALSE(LegacyCheckSignOff(*faithful->GetProfile(), 3008));
}

// The first set (36100) runs among the fixes while fixes are allowed and takes the profile's
// logging; the second (36101) runs whatever setting 2000 says and keeps the lists' own. Entries
// that hold no action list are skipped; a list whose variables cannot be had leaves nothing and
// makes the conversion incomplete, while the rest is converted.
TEST_F(GmLegacyConversionTest, EmbeddedActionLists) {
    const std::string first = MakeList("first.oal", 1);
    const std::string second = MakeList("second.oal", 2);
    const std::string bound = MakeList("bound.oal", 1, "NoSuchVariable");
    const std::string lists = ", \"lists\": {\"36100\": [" + first + ", [\"int\", 3], " + bound +
                              ", " + second + "], \"36101\": [" + second + "]}";
    const struct {
        const char* name;
        const char* settings;
        int32_t result;
        const char* expected;
    } cases[] = {
        {"with log fixes", "1034=1 2001=1 1030=1 33002=1", 1,
         "1021 s1 o0 | 4824 s3 o0 | 1021 s2 o0 | 4824 s3 o0 | 1021 s2 o0 | 4824 s3 o1 | 1215 | "
         "3242 s2 | 1215 | 1213 | 1208"},
        {"without log fixes", "1034=1", 1,
         "1021 s1 o0 | 4824 s1 o0 | 1021 s1 o0 | 4824 s1 o0 | 1021 s2 o0 | 4824 s3 o1 | 1215 | "
         "1213 | 1208"},
        {"fixes disabled: the second set alone", "1034=1 2000=1", 0,
         "1021 s2 o0 | 4824 s3 o1 | 1215 | 1213 | 1208"},
        {"lists switched off", "1034=0", 0, kInventories},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int32_t result = -1;
        EXPECT_EQ(Convert(Json(test.settings, "2.015", lists), test.expected, result),
                  test.expected);
        EXPECT_EQ(result, test.result);
    }
}

// Parts whose visitors this version lacks append nothing and make the conversion not faithful,
// but only when their gate holds and one of their switches is on.
TEST_F(GmLegacyConversionTest, StagedParts) {
    const struct {
        const char* settings;
        int32_t result;
    } cases[] = {
        {"9298=1", 0},
        {"9298=1 9303=Coated", 0},
        {"9295=0 9398=1 9404=Coated", 0},
        {"1032=1 34002=1", 0},
        {"1032=1 34002=1 34200=1", 0},
        {"1008=1 11003=1", 0},
        {"1032=0 34002=1", 0},
        {"1005=1", 0},
        {"1005=1 8000=1", 0},
        {"1028=1 37000=1", 0},
        {"1035=1 40200=1", 0},
        {"1028=1 31000=1", 0},
        {"1009=1 12000=1", 0},
        {"1019=1 22000=1", 0},
        {"1019=1 22009=1", 0},
        {"1013=1 16000=1 16201=1 2000=1", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.settings);
        auto file = Open(Json(test.settings));
        ASSERT_NE(file, nullptr);
        GOVTable table;
        EXPECT_EQ(ConvertLegacyProfile(table, file->GetProfile()), test.result);
    }
}

// Settings of the wrong kind read as 0, lists that are no action lists are skipped, and values
// outside every table take their fallbacks; nothing of the profile changes.
TEST_F(GmLegacyConversionTest, HostileSettings) {
    const struct {
        const char* name;
        std::string json;
        int32_t result;
        const char* expected;
    } cases[] = {
        {"switches of other kinds",
         "{\"settings\": {\"1000\": [\"dict\", {}], \"1030\": [\"int\", 1], \"33002\": [\"array\", "
         "[]], \"1031\": \"1\", \"33003\": [\"name\", \"X\"]}}",
         0, kInventories},
        {"lists holding no action lists",
         "{\"settings\": {\"1034\": \"1\", \"36100\": [\"dict\", {\"A\": \"1\"}]}, \"lists\": "
         "{\"36101\": [[\"stream\", \"0011\"], [\"stream\", [\"00112233\", \"FlateDecode\"]], "
         "[\"null\", null]]}}",
         0, kInventories},
        {"numbers that do not read", Json("1031=1 33003=x1"), 0, kInventories},
        {"negative values", Json("1000=1 3000=1 3003=-5 3002=-3 3001=1"), 0,
         "1215 | 1120 Version=13 Operator=1 | 1215 | 1213 | 1208"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int32_t result = -1;
        EXPECT_EQ(Convert(test.json, test.expected, result), test.expected);
        EXPECT_EQ(result, test.result);
    }
}

} // namespace
