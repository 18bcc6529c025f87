// The upgrade of version-2 profiles to the 2.15 layout: profiles of revisions 2.0, 2.8 and 2.15
// written with pikepdf, upgraded, saved, and read back with pikepdf, whose settings must be the
// written ones plus exactly the writes of each revision step; the revision-6 defaults; the clamp
// of the PDF/X settings; a second run; the refusal of other major versions.

#include "profiles/GmProfile.h"

#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "profiles/GmProfileFile.h"
#include "tests/profiles/LegacyProfileFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilefixture::ProfileFolder;
using Settings = std::map<std::string, std::string>;

const std::string kUpgradeSRGB = "/usr/share/color/icc/sRGB.icc";
const char* const kUpgradeRegistry = "http://www.color.org";

// The revision-6 defaults, row by row of their table.
const std::pair<const char*, const char*> kUpgradeRevision6Defaults[] = {
    {"9295", "1"},     {"9299", "0"},     {"9399", "0"},     {"37001", "0"},
    {"37213", "1"},    {"37214", "1"},    {"37215", "0"},    {"37216", "1"},
    {"37217", "0"},    {"37218", "1"},    {"37219", "1"},    {"37220", "1"},
    {"37221", "Unknown"}, {"37231", "1"}, {"37232", "0"},    {"37201", "1"},
    {"37204", "CGATS TR 001"}, {"37205", kUpgradeRegistry}, {"37206", "CMYK"}, {"37241", "1"},
    {"37242", "0.00"}, {"37243", "0.00"}, {"37244", "0.00"}, {"37245", "0.00"},
    {"37240", "1"},    {"37238", "1"},    {"37233", "1"},    {"37223", "1"},
    {"37224", "1"},    {"37225", "1"},    {"37226", "1"},    {"37227", "0"},
    {"37228", "0"},    {"37229", "0"},    {"37230", "0"},    {"37207", "1"},
    {"37208", "1"},    {"37209", "1"},
};

// Revision 14's writes.
const std::pair<const char*, const char*> kUpgradeRevision14Writes[] = {
    {"40202", "1"}, {"40204", "1"}, {"40207", "CGATS TR 001"}, {"40208", kUpgradeRegistry},
    {"40209", "CMYK"}, {"40213", "1"}, {"40214", "1"}, {"40215", "0"}, {"40216", "1"},
    {"40217", "0"}, {"40250", "1"}, {"40251", "0"}, {"40253", "1"},
};

// Builds the object in the key order of the map, for example {"1027": "1", "2100": "3"}. Nothing
// is escaped, so keys and values must not contain quotes or backslashes.
std::string UpgradeJsonSettings(const Settings& settings) {
    std::string json;
    for (const auto& entry : settings)
        json += (json.empty() ? "" : ", ") + ("\"" + entry.first + "\": \"" + entry.second + "\"");
    return "{" + json + "}";
}

std::string UpgradeUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Every numbered setting of the profile as text.
Settings UpgradeSettingsOf(const GmProfile& profile) {
    Settings out;
    GSet<GName> keys;
    profile.GetSettingKeys(keys);
    // Next gives the first used slot at or after its argument and a negative index at the end, so
    // the search goes on from i + 1; starting from i again would find the same key for ever.
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        const std::string key(keys.KeyAt(i).Text().Data(), size_t(keys.KeyAt(i).Text().Length()));
        GString text;
        // std::stoi throws on a key that does not start with a number, so such a key in the set
        // would fail the test.
        profile.GetSettingText(std::stoi(key), text);
        out[key] = UpgradeUtf8(text);
    }
    return out;
}

// Each test describes a profile as a map of settings, passes it through Upgrade, and compares what
// comes back with Expect. Writing and final reading are done by pikepdf, so an error shared by our
// own reader and writer cannot hide itself.
class GmProfileLegacyUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { QZV_NEED_TOOLS("python3"); }

    // Writes the profile with pikepdf, upgrades it in our reader and saves it; the settings
    // pikepdf reads from the saved file. The upgrade alone must leave the profile unchanged in
    // its flag and dates, and a second upgrade must change nothing.
    Settings Upgrade(const std::string& version, const Settings& settings,
                     const std::string& extra = std::string()) {
        // The same path serves for the file pikepdf writes, the one our reader opens and saves,
        // and the one read back at the end.
        const std::string path = mFolder.Native("legacy.vpp");
        // The extra text is placed directly behind the settings object, so it must begin with a
        // comma when it is not empty.
        std::string json = "{\"version\": \"" + version + "\", \"settings\": " +
                           UpgradeJsonSettings(settings) + extra + "}";
        std::string failure;
        EXPECT_TRUE(legacyprofile::Make(path, json, &failure)) << failure;
        {
            // The block closes this object before pikepdf reads the file again.
            GmProfileFile file(mFolder.PathOf("legacy.vpp"), false);
            EXPECT_TRUE(file.IsValid());
            // EXPECT_TRUE does not leave the function, so this return keeps the code below from
            // using the profile of a file that did not open. The empty map then makes Expect
            // report the expected settings as missing.
            if (!file.IsValid())
                return Settings();
            GmProfile& profile = *file.GetProfile();
            // Opening alone must not mark the profile; otherwise the check after the upgrade would
            // prove nothing.
            EXPECT_FALSE(profile.IsModified());
            GDate before;
            EXPECT_TRUE(profile.GetLastChanged(before));
            profile.UpgradeLegacyContent();
            EXPECT_FALSE(profile.IsModified()) << "an upgrade alone changes nothing recorded";
            GDate after;
            EXPECT_TRUE(profile.GetLastChanged(after));
            EXPECT_EQ(before.Compare(after), 0);
            GString text;
            // Setting 2100 records the revision reached, and it is 15 whatever revision the
            // profile came in with.
            EXPECT_EQ(UpgradeUtf8(profile.GetSettingString(text, 2100)), "15");

            // The second run goes straight to UpgradeLegacySettings and is compared with this
            // snapshot, so a step that adds to or shifts its own earlier result would be noticed.
            const Settings once = UpgradeSettingsOf(profile);
            profile.UpgradeLegacySettings();
            EXPECT_EQ(UpgradeSettingsOf(profile), once) << "a second upgrade changes nothing";
            EXPECT_FALSE(profile.IsModified());
            // The upgrade left the profile recorded as unchanged, so the change is recorded
            // explicitly before the save.
            profile.Touch();
            EXPECT_TRUE(file.Save());
        }
        return legacyprofile::Settings(path);
    }

    // The two loops together demand equal maps: the first finds missing and differing settings,
    // the second finds extra ones. Each difference is reported by its own setting number instead
    // of as one failed comparison of whole maps.
    static void Expect(const Settings& read, const Settings& expected) {
        for (const auto& entry : expected) {
            const auto found = read.find(entry.first);
            if (found == read.end())
                ADD_FAILURE() << entry.first << " missing, expected \"" << entry.second << "\"";
            else
                EXPECT_EQ(found->second, entry.second) << "setting " << entry.first;
        }
        for (const auto& entry : read)
            if (expected.find(entry.first) == expected.end())
                ADD_FAILURE() << "unexpected setting " << entry.first << " = " << entry.second;
    }

    ProfileFolder mFolder;
};

TEST_F(GmProfileLegacyUpgradeTest, Revision0RunsEveryStep) {
    // The numbers are chosen to show copying, clamping and overwriting. The 4 in 37001 and the 7
    // in 39002, for example, must both be gone at the end.
    const Settings input = {
        {"1027", "1"},   {"30000", "1"},  {"30001", "0"},  {"30002", "1"},  {"30003", "7"},
        {"30201", "1"},  {"30202", "0"},  {"12006", "abc"}, {"28012", "1"}, {"14002", "1"},
        {"14007", "0"},  {"31010", "3"},  {"30204", "12"}, {"2002", "1"},   {"2003", "1"},
        {"2004", "1"},   {"2005", "1"},   {"1006", "1"},   {"37001", "4"},  {"31004", "2"},
        {"30004", "1"},  {"31005", "9"},  {"25001", "-60"}, {"25005", "100"}, {"25003", "30"},
        {"25007", "80"}, {"25205", "x"},  {"25202", "y"},  {"39002", "7"},
    };
    // Adds an ICC pair to the input: the name under 30203 and its stream under 30223.
    const Settings read =
        Upgrade("2.0", input, ", \"icc\": {\"30203\": [\"Display\", \"" + kUpgradeSRGB + "\"]}");
    // Starting from the input states that old settings stay in place after being copied, unless a
    // write below replaces them.
    Settings expected = input;
    expected["30203"] = "Display";
    // The text form of a stream comes from the reading script, so it is taken from the result
    // itself. If the stream is missing, the placeholder fails the prefix check on the next line.
    expected["30223"] = read.count("30223") ? read.at("30223") : "<stream>";
    // With a start position of 0, rfind matches at the beginning only, which makes this a prefix
    // test.
    ASSERT_EQ(expected["30223"].rfind("[\"stream\"", 0), 0u) << expected["30223"];
    // Many writes are copies: 30000 to 30003 reappear under 31000 to 31003, and the pair 30203 and
    // 30223 under 31201 and 31221. In the revision 11 group the other two values are not held: 100
    // + 50 gives 150 for 38076, and 80 - 50 gives 30 for 38078.
    const Settings writes = {
        // Revision 1.
        {"1029", "1"}, {"1028", "1"}, {"31000", "1"}, {"31001", "0"}, {"31002", "1"},
        {"31003", "7"}, {"31200", "1"}, {"31202", "0"}, {"31201", "Display"},
        {"31221", expected["30223"]}, {"31015", "abc"},
        // Revision 4, 28012 reading 1.
        {"34004", "1"}, {"34006", "1"}, {"34008", "2"}, {"34011", "1"}, {"34010", "1"},
        // No wrong-tint pair on both.
        {"14038", "-1"},
        // The output conditions of 31010 (3) and 30204 (outside the table: empty).
        {"35004", "OF-COM-PO-P3-F60"}, {"35007", ""}, {"35006", "CMYK"}, {"35009", "CMYK"},
        {"35005", kUpgradeRegistry}, {"35008", kUpgradeRegistry},
        // Revision 6 before its defaults.
        {"38010", "1"}, {"38011", "1"},
        // Revision 7.
        {"9298", "1"}, {"9398", "1"}, {"9310", "0"}, {"9410", "0"},
        // Revision 9: 37001 holds revision 6's default by now, 39002's 7 is overwritten.
        {"39000", "0"}, {"39001", "2"}, {"39002", "1"}, {"39003", "9"}, {"39202", "1"},
        {"9311", "1"}, {"9411", "1"},
        // Revision 10.
        {"38015", "1"},
        // Revision 11: -60 + 50 held at 1, 30 - 50 held at 0.
        {"38071", "1"}, {"38076", "150"}, {"38073", "0"}, {"38078", "30"},
        // Revisions 12 and 13.
        {"40000", "x"}, {"40001", "y"}, {"40100", "abc"}, {"9414", "0"}, {"40101", "0"},
        {"40103", "0"},
        // Revisions 15 and 16.
        {"40218", "0"}, {"8008", "2"},
        {"2100", "15"},
    };
    for (const auto& entry : writes)
        expected[entry.first] = entry.second;
    for (const auto& entry : kUpgradeRevision6Defaults)
        if (std::string(entry.first) != "37001")
            expected[entry.first] = entry.second;
    // The 4 from the input gives way to the default, and because revision 9 reads 37001 after
    // that, 39000 becomes 0 and not 4.
    expected["37001"] = "0";
    for (const auto& entry : kUpgradeRevision14Writes)
        expected[entry.first] = entry.second;
    Expect(read, expected);
}

TEST_F(GmProfileLegacyUpgradeTest, Revision8RunsTheStepsAbove8) {
    // Without the revision 6 defaults 37001 keeps its 4, which revision 9 then copies to 39000.
    // The filled 38071 shows the other side of revision 11: 25001 would give 7 + 50 = 57, but the
    // 5 already there wins.
    const Settings input = {
        {"30000", "1"}, {"1006", "1"},   {"37001", "4"},  {"31004", "2"},  {"30004", "3"},
        {"31005", "1"}, {"9311", "0"},   {"38015", "0"},  {"38071", "5"},  {"25001", "7"},
        {"25003", "30"}, {"14038", "0"}, {"14009", "1"},  {"14014", "2"},  {"35004", "A"},
        {"35007", ""},  {"30204", "8"},  {"8008", "3"},   {"25205", "p"},  {"31015", "q"},
    };
    const Settings read = Upgrade("2.008", input);
    Settings expected = input;
    // The "A" in 35004 is lost although it is not empty, because the empty 35007 causes the whole
    // group to be written again. The 3 in 8008 stays and is therefore not listed.
    const Settings writes = {
        // Every run: a pair on both keeps 14038; 35007 empty rewrites all six.
        {"35004", "CGATS TR 001"}, {"35007", "OF-COM-NE-P4-F60"}, {"35006", "CMYK"},
        {"35009", "CMYK"}, {"35005", kUpgradeRegistry}, {"35008", kUpgradeRegistry},
        // Revision 9.
        {"39000", "4"}, {"39001", "2"}, {"39002", "3"}, {"39003", "1"}, {"39202", "1"},
        {"9311", "1"}, {"9411", "1"},
        // Revision 10, 11 (38071 above 0 stays; absent 25005 and 25007 read 0).
        {"38015", "1"}, {"38076", "50"}, {"38073", "0"}, {"38078", "0"},
        // Revisions 12 and 13 (25202 absent copies as empty text).
        {"40000", "p"}, {"40001", ""}, {"40100", "q"}, {"9414", "0"}, {"40101", "0"},
        {"40103", "0"},
        {"40218", "0"},
        {"2100", "15"},
    };
    for (const auto& entry : writes)
        expected[entry.first] = entry.second;
    for (const auto& entry : kUpgradeRevision14Writes)
        expected[entry.first] = entry.second;
    Expect(read, expected);
}

TEST_F(GmProfileLegacyUpgradeTest, Revision15RunsOnlyTheEveryRunSteps) {
    // Several inputs are baits for earlier steps: 30000 may not be copied to 31000, 12006 not to
    // 31015, and 25001 may not produce 38071. The 3 in 2100 does not bring those steps back
    // either, since the version 2.015 decides. With 35007 filled, both output conditions stay.
    const Settings input = {
        {"30000", "1"}, {"1006", "1"}, {"9311", "0"}, {"35004", "X"}, {"35007", "Y"},
        {"25001", "-60"}, {"12006", "n"}, {"2100", "3"},
    };
    Settings expected = input;
    expected["9311"] = "1";
    expected["9411"] = "1";
    expected["14038"] = "-1";
    expected["8008"] = "2";
    expected["2100"] = "15";
    Expect(Upgrade("2.015", input), expected);
}

TEST(GmProfileLegacySettingsTest, PDFXSettingsClampFromRevision10) {
    // The revision is the text stored in 2100, so it can also be empty.
    struct Case {
        const char* revision;
        const char* setting;
        const char* value;
        const char* after;
    };
    // A value out of range turns into 0 and is not moved to the nearest limit: from revision 10
    // on, 7 in 39002 becomes 0. The same revision leaves 39001, 39003 and 39004 as they are, and
    // an empty revision clamps nothing.
    const Case cases[] = {
        {"9", "39002", "7", "7"},   {"10", "39002", "7", "0"},  {"10", "39001", "5", "5"},
        {"12", "39000", "6", "0"},  {"10", "39003", "-9", "-9"}, {"10", "39004", "9", "9"},
        {"", "39000", "9", "9"},
    };
    GODocument document(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.revision) + " " + c.setting + "=" + c.value);
        GmProfile profile(document.GetPDFDoc());
        // The version is 2.15 for each case, so any difference in the result comes from 2100 and
        // not from the version number.
        profile.SetVersion(2, 15);
        profile.SetSetting(2100, GString(c.revision));
        profile.SetSetting(std::stoi(c.setting), GString(c.value));
        profile.ClampPDFXSettings();
        GString text;
        EXPECT_EQ(UpgradeUtf8(profile.GetSettingString(text, std::stoi(c.setting))), c.after);
    }
}

TEST(GmProfileLegacySettingsTest, OtherMajorVersionsAreRefusedUnchanged) {
    GODocument document(true);
    // Versions on both sides of 2 are tried, so a check in one direction only would not be enough.
    for (const int32_t major : {1, 3, 4}) {
        SCOPED_TRACE(major);
        GmProfile profile(document.GetPDFDoc());
        profile.SetVersion(major, 0);
        profile.SetSetting(30000, GString("1"));
        // The two setters above mark the profile as changed. Clearing that mark lets the later
        // check show whether the refused upgrade changed anything.
        profile.ClearModified();
        try {
            profile.UpgradeLegacySettings();
            // Reached when nothing was thrown. It records the failure and lets the remaining
            // checks run.
            ADD_FAILURE() << "no exception";
        } catch (const GException& failure) {
            EXPECT_EQ(failure.GetErrorId(), 2450);
        }
        EXPECT_FALSE(profile.IsModified());
        EXPECT_FALSE(profile.HasSetting(2100));
        // Revision 1 would copy 30000 to 31000, so its absence shows that the refusal comes before
        // the first step and not halfway through.
        EXPECT_FALSE(profile.HasSetting(31000));
    }
}

TEST(GmProfileLegacySettingsTest, AModifiedProfileStaysModified) {
    GODocument document(true);
    GmProfile profile(document.GetPDFDoc());
    profile.SetVersion(2, 15);
    // A new profile is already marked. The upgrade has to bring back the mark it found; clearing
    // it at the end would pass the other tests but lose a pending change here.
    ASSERT_TRUE(profile.IsModified());
    profile.UpgradeLegacyContent();
    EXPECT_TRUE(profile.IsModified());
}

} // namespace
