// The legacy check list with its severity and sign-off settings, the check levels the
// comparison uses and the legacy-version test.

#include "profiles/GmLegacyChecks.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The list in index order, eight checks a row as "check/severity".
const struct {
    // Position of the row's first check in the whole list; the others count up from it. In the row
    // that starts at 8, check 4000 has index 8 and 5000 has index 15. The order is not purely
    // numeric (25004 stands before 25002, and 31011 before 31001), so an index cannot be worked
    // out by sorting the check numbers.
    int32_t firstIndex;
    const char* entries;
} kLegacyChecksRows[] = {
        {0, "3000/3100, 3007/3101, 3008/3102, 3010/3103, 3011/3104, 3012/3105, 3014/3106, 3018/3107"},
        {8, "4000/4100, 4003/4101, 4006/4102, 4009/4103, 4012/4104, 4015/4105, 4018/4106, 5000/5100"},
        {16, "5005/5101, 5007/5102, 5009/5103, 5011/5104, 5013/5105, 5015/5106, 5017/5107, 5019/5108"},
        {24, "6000/6100, 7001/7200, 7002/7201, 7003/7202, 7006/7203, 7009/7204, 8000/8100, 8003/8101"},
        {32, "8009/8102, 8011/8103, 9000/9100, 10000/10100, 10001/10101, 11000/11100, 11001/11101, 11002/11102"},
        {40, "11003/11103, 11004/11104, 11008/11105, 11009/11106, 11010/11107, 11011/11108, 12000/12100, 12003/12101"},
        {48, "12005/12102, 12007/12103, 12016/12104, 12017/12105, 13000/13100, 13002/13101, 13004/13102, 13005/13103"},
        {56, "14000/14100, 15000/15100, 15002/15101, 15004/15102, 15006/15103, 16000/16100, 16002/16101, 16004/16102"},
        {64, "16006/16103, 16008/16104, 16011/16105, 16014/16106, 16015/16107, 17000/17100, 17001/17101, 17002/17102"},
        {72, "17003/17103, 18000/18100, 18001/18101, 18002/18102, 18003/18103, 18004/18104, 18005/18105, 18008/18106"},
        {80, "19000/19100, 19002/19101, 19004/19102, 19006/19103, 19008/19104, 19010/19105, 19012/19106, 19014/19107"},
        {88, "20000/20100, 20001/20101, 20002/20102, 21000/21100, 21001/21101, 21006/21102, 22000/22100, 22002/22101"},
        {96, "22005/22102, 22008/22103, 22009/22104, 23000/23100, 23002/23101, 23005/23102, 23007/23103, 23009/23104"},
        {104, "23011/23105, 24000/24100, 24003/24101, 24004/24102, 24005/24103, 25000/25100, 25004/25101, 25002/25102"},
        {112, "25006/25103, 25008/25104, 26000/26100, 26006/26101, 26013/26102, 27000/27100, 27001/27101, 27003/27102"},
        {120, "28000/28100, 28007/28101, 28013/28102, 28015/28103, 29000/29100, 29001/29101, 29002/29102, 29003/29103"},
        {128, "29004/29104, 29005/29105, 30000/30100, 30001/30101, 30002/30102, 30003/30103, 31011/31100, 31001/30101"},
        {136, "31000/30100, 31012/31101, 31013/31102, 31014/31103, 31017/31104, 31018/31105, 31002/30102, 31003/30103"},
        {144, "32000/32100, 33000/33100, 33002/33101, 33003/33102, 34002/34100, 34003/34101, 34009/34102, 35001/35002"},
        {152, "37000/37100, 38050/38051, 38020/38032, 40200/40201"},
};

// Walks the expected rows and compares each entry with the table in both directions, check to
// index and index to check, and then with the two setting numbers derived from it.
TEST(GmLegacyChecksTest, EveryCheckHasItsIndexSeverityAndSignOff) {
    const GDict<int32_t, int32_t>& table = GetLegacyItemIndexTable();
    // Comparing addresses proves that both calls hand out one table and not two equal ones.
    EXPECT_EQ(&table, &GetLegacyItemIndexTable()) << "made once";
    EXPECT_EQ(table.Count(), kLegacyCheckCount);
    int32_t rows = 0;
    for (const auto& row : kLegacyChecksRows) {
        std::istringstream entries(row.entries);
        std::string entry;
        int32_t index = row.firstIndex;
        while (std::getline(entries, entry, ',')) {
            // stoi skips the blank left after a comma and stops at the slash, so " 3007/3101"
            // gives 3007 here and 3101 from the text behind the slash.
            const int32_t check = std::stoi(entry);
            const int32_t severity = std::stoi(entry.substr(entry.find('/') + 1));
            SCOPED_TRACE(check);
            const int32_t* found = table.Find(check);
            // Must be fatal, because the next line dereferences the pointer.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, index);
            EXPECT_EQ(GetLegacyCheckNumber(index), check);
            EXPECT_EQ(GetLegacySeveritySettingID(check), severity);
            // The sign-off number follows from the index and not from the check: 3007 has index 1
            // and so 100001. Moving a check within the list would therefore change the setting its
            // sign-off is read from.
            EXPECT_EQ(GetLegacySignOffSettingID(check), 100000 + index);
            ++index;
            ++rows;
        }
    }
    // Nineteen rows of eight and one of four make 156. Together with the equal Count() above, this
    // shows that the table holds no check that the rows lack.
    EXPECT_EQ(rows, kLegacyCheckCount);
    // -1 and 156 lie just outside the valid indexes 0 to 155; for such an index the answer is 0,
    // which is no check number.
    for (const int32_t index : {-1, 156, 100000})
        EXPECT_EQ(GetLegacyCheckNumber(index), 0) << index;
}

// An unknown number gets fixed answers and no failure: no table entry, severity setting 0 and
// sign-off setting 99999, which is 100000 plus an index of -1.
TEST(GmLegacyChecksTest, NumbersOutsideTheListAndSharedSeverities) {
    // 3001 and 25003 fall into gaps between listed checks, and 40201 is the severity setting of
    // check 40200 but no check itself.
    for (const int32_t unknown : {0, 3001, 25003, 40201, -3000, 2147483647}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(GetLegacyItemIndexTable().Find(unknown), nullptr);
        EXPECT_EQ(GetLegacySignOffSettingID(unknown), 99999);
        EXPECT_EQ(GetLegacySeveritySettingID(unknown), 0);
    }
    // 31000 to 31003 use the severity settings of 30000 to 30003. Their sign-offs stay apart
    // because the indexes differ: 31000 has index 136 and 30000 has 130, which gives 100136 and
    // 100130.
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(GetLegacySeveritySettingID(31000 + k), GetLegacySeveritySettingID(30000 + k));
        EXPECT_EQ(GetLegacySeveritySettingID(31000 + k), 30100 + k);
        EXPECT_NE(GetLegacySignOffSettingID(31000 + k), GetLegacySignOffSettingID(30000 + k));
    }
}

// The profiles are built on the fixture's document. They are locals of the tests, so they are gone
// before the document is.
class GmLegacyProfileTest : public ::testing::Test {
protected:
    std::unique_ptr<GmProfile> MakeProfile(int32_t major, int32_t minor) {
        auto profile = std::make_unique<GmProfile>(mDocument.GetPDFDoc());
        profile->SetVersion(major, minor);
        return profile;
    }

    GODocument mDocument{true};
};

TEST_F(GmLegacyProfileTest, CheckLevels) {
    // The expected level is 2 when the severity reads as zero, whatever the sign-off says. With
    // any other severity it is 1 if the sign-off is "1" and 0 if it is not.
    struct Case {
        const char* name;
        int32_t check;
        const char* severity; // nullptr: absent
        const char* signOff;
        int32_t level;
    };
    const Case cases[] = {
        {"severity absent, sign-off 1", 23005, nullptr, "1", 2},
        {"warning", 23005, "0", "0", 2},
        {"warning with sign-off", 23005, "0", "1", 2},
        {"error with sign-off", 23005, "1", "1", 1},
        {"error, sign-off absent", 23005, "1", nullptr, 0},
        {"error, sign-off 2", 23005, "1", "2", 0},
        {"severity 2 counts as an error", 40200, "2", "1", 1},
        {"severity 2 without sign-off", 40200, "2", "0", 0},
        {"empty severity text", 3000, "", "1", 2},
        {"not in the list", 3001, "1", "1", 2},
        {"shared severity of 31000", 31000, "1", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case, so that a setting given as absent is not left over from the
        // case before.
        const auto profile = MakeProfile(2, 15);
        const int32_t severityID = GetLegacySeveritySettingID(c.check);
        // Check 3001 has severity setting 0, so its severity text is not stored at all, while its
        // sign-off goes to 99999. The level must still be 2.
        if (c.severity && severityID != 0)
            profile->SetSetting(severityID, GString(c.severity));
        if (c.signOff)
            profile->SetSetting(GetLegacySignOffSettingID(c.check), GString(c.signOff));
        EXPECT_EQ(profile->GetLegacyCheckLevel(c.check), c.level);
    }
    // The checks of a shared pair keep their own sign-off settings.
    const auto profile = MakeProfile(2, 15);
    // 30100 is the severity setting of both 30000 and 31000, so this one line turns both into
    // errors. Only 31000 is signed off below, which separates the levels into 1 and 0.
    profile->SetSetting(30100, GString("1"));
    profile->SetSetting(GetLegacySignOffSettingID(31000), GString("1"));
    EXPECT_EQ(profile->GetLegacyCheckLevel(31000), 1);
    EXPECT_EQ(profile->GetLegacyCheckLevel(30000), 0);
}

// The border runs between 2.15 and 2.16. The major number decides first: 1.99 is legacy although
// its minor number is above 15.
TEST_F(GmLegacyProfileTest, LegacyVersions) {
    const struct {
        int32_t major;
        int32_t minor;
        bool legacy;
    } cases[] = {{2, 15, true}, {2, 16, false}, {2, 0, true}, {1, 0, true},
                 {1, 99, true}, {3, 0, false},  {4, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        EXPECT_EQ(MakeProfile(c.major, c.minor)->HasLegacyVersion(), c.legacy);
    }
    // A profile that did not read has no version (major -1): legacy.
    const GmProfile unread{GADict()};
    EXPECT_TRUE(unread.HasLegacyVersion());
}

// Text is read leniently as a number: empty or non-numeric text gives zero, "2.5" gives the
// integer 2 but keeps 2.5 as a real, and a negative value such as "-3" counts as on.
TEST_F(GmLegacyProfileTest, SettingReadings) {
    const auto profile = MakeProfile(2, 15);
    const struct {
        const char* text; // nullptr: absent
        int32_t integer;
        double real;
        bool on;
    } cases[] = {{nullptr, 0, 0.0, false}, {"", 0, 0.0, false},   {"0", 0, 0.0, false},
                 {"1", 1, 1.0, true},      {"-3", -3, -3.0, true}, {"2.5", 2, 2.5, true},
                 {"abc", 0, 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "absent");
        // Starts each case without the setting, so the absent case does not depend on its place in
        // the list.
        profile->RemoveSetting(5001);
        if (c.text)
            profile->SetSetting(5001, GString(c.text));
        EXPECT_EQ(profile->GetSettingInt(5001), c.integer);
        EXPECT_DOUBLE_EQ(profile->GetSettingReal(5001), c.real);
        EXPECT_EQ(profile->IsSettingOn(5001), c.on);
    }
}

} // namespace
