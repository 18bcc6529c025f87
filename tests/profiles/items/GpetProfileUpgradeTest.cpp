// The conversion of version-2 profiles: legacy profiles written with pikepdf, upgraded in our
// model, saved, and read back with pikepdf (tests/profiles/items/upgrade_probe.py, whose
// "model" command is an independent model of the category table); the item driver's answers;
// the legacy severity; the legacy ICC settings; hostile profiles.

#include "profiles/items/GpetProfileUpgrade.h"

#include "core/containers/GSet.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/items/TestItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using profilefixture::ProfileFolder;
using profilefixture::Quote;
using Lines = std::map<std::string, std::string>;

// The fixture puts this file into the legacy profiles as their ICC stream.
const std::string kUpgradeTestSRGB = "/usr/share/color/icc/sRGB.icc";

// The probe's lines: name -> value.
Lines UpgradeTestProbe(const std::string& path) {
    // Only the first tab splits a line, so a value may hold tabs itself. Lines without one, such
    // as a Python error report, are gathered under "<output>", and the names a test asks for are
    // then simply missing.
    Lines lines;
    std::istringstream in(profilefixture::Shell(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/profiles/items/upgrade_probe.py read " + Quote(path)));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            lines["<output>"] += line;
        else
            lines[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return lines;
}

std::string UpgradeTestModel(const std::string& switchesJson) {
    std::string out = profilefixture::Shell(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/profiles/items/upgrade_probe.py model " + Quote(switchesJson));
    // The trailing line ends have to go because the caller cuts off the closing bracket by its
    // position, as the last character.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string UpgradeTestMD5(const std::string& path) {
    const std::string out = profilefixture::Shell("md5sum " + Quote(path));
    // md5sum prints the digest, a blank and the file name, so the text before the first blank is
    // the digest.
    return out.substr(0, out.find(' '));
}

// Nothing is escaped, so keys and values must be free of quotes and backslashes. {1013: -1}
// becomes {"1013": "-1"}, with the value always stored as text, the way the legacy switches are
// read.
std::string UpgradeTestJsonSettings(const std::map<std::string, std::string>& settings) {
    std::string json;
    for (const auto& entry : settings)
        json += (json.empty() ? "" : ", ") + ("\"" + entry.first + "\": \"" + entry.second + "\"");
    return "{" + json + "}";
}

// The stored number reads as major 3, minor 0 (3.0 plus the writer's rounding guard).
void ExpectVersion3(const Lines& read) {
    const auto found = read.find("version");
    // The fatal check leaves only this helper and not the test that called it, which goes on with
    // its own checks.
    ASSERT_NE(found, read.end());
    const double version = std::stod(found->second);
    EXPECT_GE(version, 3.0);
    EXPECT_LT(version, 3.0005);
}

// An item of the tests whose legacy import gives the scripted answers, then 0.
class ScriptedImportItem : public TestItem {
public:
    explicit ScriptedImportItem(std::vector<int32_t> answers) : mAnswers(std::move(answers)) {}
    // Each call uses up one answer, and past the end of the script the answer is 0, which ends the
    // driver's loop.
    int32_t ImportLegacy(GmProfile&) override {
        ++mCalls;
        const int32_t answer = mNext < mAnswers.size() ? mAnswers[mNext] : 0;
        ++mNext;
        // The count becomes the number of the call, 1 for the first, before the answer goes back.
        // A stored record therefore shows after which call it was taken.
        SetSetting(kCountKey, MakeSettingValue<int32_t>(int32_t(mNext)));
        return answer;
    }
    int32_t mCalls = 0;

private:
    // Answers in the order of the calls; mNext is the index of the next one and keeps growing past
    // the end.
    std::vector<int32_t> mAnswers;
    size_t mNext = 0;
};

// Always answers that there is more, so nothing but the driver's own bound can end the import.
class AlwaysMoreItem : public TestItem {
public:
    int32_t ImportLegacy(GmProfile&) override {
        ++mCalls;
        return 2;
    }
    int32_t mCalls = 0;
};

class GpetProfileUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("python3", "md5sum", "qpdf");
        // Other suites register test classes of their own under real type ids.
        RegisterProfileItemClasses();
    }

    // The path as plain text, for the shell commands and file streams. GmProfileFile gets its path
    // from PathOf instead.
    std::string Path(const std::string& name) const { return mFolder.Native(name); }

    // The fatal check ends this helper alone. A test goes on after a failed Make, which is why the
    // tests check that the file is valid before they use its profile.
    void Make(const std::string& name, const std::string& json) const {
        std::string failure;
        ASSERT_TRUE(legacyprofile::Make(Path(name), json, &failure)) << failure;
    }

    // Writes the legacy file, upgrades it as the editor does and saves it; false when the
    // upgrade answered false.
    bool UpgradeFile(const std::string& name, const std::string& json) {
        Make(name, json);
        GmProfileFile file(mFolder.PathOf(name), false);
        EXPECT_TRUE(file.IsValid());
        // EXPECT_TRUE records the failure but does not stop, so this return keeps the steps below
        // from using the profile of an invalid file.
        if (!file.IsValid())
            return false;
        // Shows that the file really starts at version 2. UpgradeToCurrentFormat also answers true
        // for versions 3 and 4, where it converts nothing.
        EXPECT_EQ(file.GetProfile()->GetMajorVersion(), 2);
        const bool upgraded = UpgradeToCurrentFormat(*file.GetProfile());
        // Saved whatever the upgrade answered, so a caller can look at the result in the file in
        // both cases.
        EXPECT_TRUE(file.Save());
        return upgraded;
    }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written before the next step opens the file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // GoogleTest makes a new fixture object for each test, so file names have to be unique only
    // within one test.
    ProfileFolder mFolder;
};

TEST_F(GpetProfileUpgradeTest, CategoriesFollowTheSwitchTable) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> switches;
        std::vector<int32_t> expected; // the table's rows, in "Data" key order
    };
    // Categories 114 and 115 come without any switch. The others need a switch that reads as a
    // number other than 0: "-1" and " 2" count, "abc" does not. In the last row thirteen switches
    // give the thirteen categories 100 to 112, while 113 stays out because 1034 is not set.
    const Case cases[] = {
        {"all zero", {{"1027", "0"}, {"1013", "0"}}, {114, 115}},
        {"nothing set", {}, {114, 115}},
        {"one of a row", {{"1029", "1"}}, {100, 114, 115}},
        {"a negative number counts", {{"1013", "-1"}}, {104, 114, 115}},
        {"a text that is no number reads 0", {{"1014", "abc"}, {"1026", " 2"}}, {112, 114, 115}},
        {"1006 plays no part", {{"1006", "1"}, {"1032", "3"}}, {103, 114, 115}},
        {"every row",
         {{"1000", "1"},
          {"1003", "1"},
          {"1007", "1"},
          {"1013", "1"},
          {"1014", "1"},
          {"1015", "1"},
          {"1019", "1"},
          {"1020", "1"},
          {"1021", "1"},
          {"1031", "1"},
          {"1025", "1"},
          {"1026", "1"},
          {"1035", "1"}},
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "switches-" + std::to_string(n++) + ".vpp";
        auto settings = c.switches;
        // A leftover that is no switch. The profile is still upgraded, and the exact comparison of
        // "data" below shows that it adds no category.
        settings["36000"] = "left over";
        EXPECT_TRUE(UpgradeFile(name, "{\"settings\": " + UpgradeTestJsonSettings(settings) + "}"));
        Lines read = UpgradeTestProbe(Path(name));
        ExpectVersion3(read);
        // Builds the probe's list text from the numbers: {100, 114, 115} becomes ["100", "114",
        // "115"]. Comparing the whole text finds missing categories, extra ones and a wrong order
        // alike.
        EXPECT_EQ(
            read["data"], "[\"" + [&] {
                std::string keys;
                for (size_t i = 0; i < c.expected.size(); ++i)
                    keys += (i ? "\", \"" : "") + std::to_string(c.expected[i]);
                return keys;
            }() + "\"]");
        // Being listed is not enough, since a category can be present and off, as 113 is when its
        // switch is 0. Each one must also be on.
        for (const int32_t category : c.expected)
            EXPECT_EQ(read["on." + std::to_string(category)], "1") << category;
    }
}

// Random switch sets against the independent model: the categories switched on (113 by the list
// switch 1034) are the categories "Data" holds afterwards.
TEST_F(GpetProfileUpgradeTest, RandomSwitchSetsAgreeWithTheModel) {
    // The fixed seed gives the same sets on every run. The numbers are taken with the remainder
    // operator and not with a standard distribution, whose results may differ between libraries.
    std::mt19937 random(234);
    // Besides plain 0 and 1 these are texts where a number reader has to decide: empty, letters, a
    // sign, a hexadecimal look, a leading blank and doubled zeros. The model has to read each of
    // them the same way as the upgrade.
    const char* const values[] = {"0", "1", "", "abc", "-3", "0x1", " 7", "00"};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::map<std::string, std::string> switches;
        for (int32_t key = 1000; key <= 1036; ++key) {
            // About one key in four is set, roughly nine of the 37, so most sets mix present and
            // missing switches.
            if (random() % 4 == 0)
                switches[std::to_string(key)] = values[random() % 8];
        }
        // One text feeds both the model and the legacy file, so a difference can only come from
        // how the switches are read or mapped.
        const std::string json = UpgradeTestJsonSettings(switches);
        const std::string model = UpgradeTestModel(json);
        // Must stop here: with an empty text, size() - 2 below would wrap around.
        ASSERT_FALSE(model.empty());
        const std::string name = "random-" + std::to_string(round) + ".vpp";
        EXPECT_TRUE(UpgradeFile(name, "{\"settings\": " + json + "}"));
        Lines read = UpgradeTestProbe(Path(name));
        // The model lists 115 and 114 first; "Data" lists its keys in number order.
        std::set<int32_t> expected;
        // Cuts off the two brackets and splits at the commas. The blank after a comma does no
        // harm, because stoi skips leading blanks.
        std::istringstream in(model.substr(1, model.size() - 2));
        std::string number;
        while (std::getline(in, number, ','))
            expected.insert(std::stoi(number));
        std::string keys;
        for (const int32_t category : expected)
            keys += (keys.empty() ? "\"" : ", \"") + std::to_string(category) + "\"";
        EXPECT_EQ(read["data"], "[" + keys + "]") << json;
    }
}

// "Creator" turns into the description, "Author" stays, and "Password" and "LockState" disappear.
// The change date is found in "Info" and no longer among the profile's own keys.
TEST_F(GpetProfileUpgradeTest, ProfileAndInfoEntriesOfTheLegacyFormatGo) {
    EXPECT_TRUE(UpgradeFile("info.vpp", R"({"settings": {"1013": "1"},
        "info": {"Creator": "Made by the press", "Password": "secret",
                 "LockState": ["int", 0], "Author": "A. Author"}})"));
    Lines read = UpgradeTestProbe(Path("info.vpp"));
    ExpectVersion3(read);
    const std::string keys = read["keys"];
    EXPECT_EQ(keys.find("IDWithinDatabase"), std::string::npos) << keys;
    // The quotes are part of the search, so a key that only begins with LastChanged does not count
    // as a match.
    EXPECT_EQ(keys.find("\"LastChanged\""), std::string::npos) << keys;
    const std::string info = read["info"];
    EXPECT_NE(info.find("\"Description\": [\"string\", \"Made by the press\"]"), std::string::npos)
        << info;
    EXPECT_NE(info.find("\"Author\": [\"string\", \"A. Author\"]"), std::string::npos) << info;
    EXPECT_NE(info.find("\"LastChanged\""), std::string::npos) << info;
    for (const char* gone : {"\"Creator\"", "\"Password\"", "\"LockState\"", "\"LastChanged2\""})
        EXPECT_EQ(info.find(gone), std::string::npos) << gone << " in " << info;
    const std::string check = profilefixture::Shell("qpdf --check " + Quote(Path("info.vpp")));
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

    // The saved file is opened again with our own reader, so the result is usable in the model too
    // and not only sound in the eyes of pikepdf and qpdf.
    GmProfileFile reopened(mFolder.PathOf("info.vpp"), false);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_EQ(reopened.GetProfile()->GetMajorVersion(), 3);
    EXPECT_TRUE(IsReadable(*reopened.GetProfile(), true, false));
    GString description;
    reopened.GetProfile()->GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Made by the press");
}

TEST_F(GpetProfileUpgradeTest, EmbeddedListsMoveIntoCategory113) {
    WriteFile("checks-a.bin", "first check list");
    WriteFile("checks-b.bin", "second check list");
    WriteFile("changes.bin", "the change list");
    struct Case {
        const char* what;
        const char* listSwitch;
        std::string lists;
        const char* on;      // category 113's "On", "" when it is absent
        const char* checks;  // "lists.1.count", "" when absent
        const char* changes; // "lists.0.count"
    };
    // The list contents differ from file to file, so their digests tell which stream ended up
    // where.
    const std::string checksA = Path("checks-a.bin");
    const std::string checksB = Path("checks-b.bin");
    const std::string changes = Path("changes.bin");
    const std::string both =
        "{\"36101\": [\"" + checksA + "\", \"" + checksB + "\"], \"36100\": [\"" + changes + "\"]}";
    // An off switch does not drop the lists: category 113 is still made, with "On" as 0. Only when
    // the switch is off and there are no lists does it stay away. The lists of 36101 are counted
    // under lists.1 and those of 36100 under lists.0. "-4" counts as on and "abc" as off.
    const Case cases[] = {
        {"on with both lists", "1", both, "1", "2", "1"},
        {"off keeps the lists", "0", both, "0", "2", "1"},
        {"on without lists", "-4", "{}", "1", "", ""},
        {"off without lists", "abc", "{}", "", "", ""},
        {"a list setting that is no array", "1", "{\"36100\": [[\"string\", \"x\"]]}", "1", "",
         "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "lists-" + std::to_string(n++) + ".vpp";
        EXPECT_TRUE(UpgradeFile(name, std::string("{\"settings\": {\"1034\": \"") + c.listSwitch +
                                          "\"}, \"lists\": " + c.lists + "}"));
        Lines read = UpgradeTestProbe(Path(name));
        // The index operator gives an empty text for a name the probe did not print, which is how
        // the table writes an absent value.
        EXPECT_EQ(read["on.113"], c.on);
        EXPECT_EQ(read["lists.1.count"], c.checks);
        EXPECT_EQ(read["lists.0.count"], c.changes);
        EXPECT_EQ(read.count("lists.2"), 0u);
        if (std::string(c.checks) == "2") {
            // Both digests in this order show that the streams kept their content and their
            // sequence, which the count alone would not.
            EXPECT_EQ(read["lists.1"],
                      "[\"" + UpgradeTestMD5(checksA) + "\", \"" + UpgradeTestMD5(checksB) + "\"]");
        }
        if (c.lists == both) {
            EXPECT_EQ(read["lists.0"], "[\"" + UpgradeTestMD5(changes) + "\"]");
        }
    }
}

// The driver stores one record per answer 1 or 2 and asks again only after a 2.
TEST_F(GpetProfileUpgradeTest, ImportLegacyItemStoresARecordPerInstance) {
    struct Case {
        std::vector<int32_t> answers;
        int32_t calls;
        const char* types;
    };
    // Answers other than 1 and 2 store nothing and end the loop: 0, 3 and -1 each give one call
    // and no record. In the last row three answers of 2 store three records, and the fourth call,
    // answering 5, ends it.
    const Case cases[] = {
        {{1}, 1, "[7]"},
        {{2, 2, 0}, 3, "[7, 7]"},
        {{0}, 1, "[]"},
        {{3}, 1, "[]"},
        {{-1}, 1, "[]"},
        {{2, 1}, 2, "[7]"},
        {{2, 2, 2, 5}, 4, "[7, 7, 7]"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string name = "driver-" + std::to_string(n++) + ".vpp";
        Make(name, "{\"settings\": {\"1013\": \"1\"}}");
        {
            // The inner block lets the file object go before the probe reads the saved file.
            GmProfileFile file(mFolder.PathOf(name), false);
            ASSERT_TRUE(file.IsValid());
            GmProfile& profile = *file.GetProfile();
            ScriptedImportItem item(c.answers);
            item.SetDefaults();
            ImportLegacyItem(profile, 104, item);
            EXPECT_EQ(item.mCalls, c.calls);
            // The driver only adds records. Neither the version nor the legacy settings may change
            // here, because further items still have to import from the same settings.
            EXPECT_EQ(profile.GetMajorVersion(), 2) << "the legacy version stays between writes";
            EXPECT_TRUE(profile.HasSetting(1013));
            ASSERT_TRUE(file.Save());
        }
        Lines read = UpgradeTestProbe(Path(name));
        // A category that got no record is missing from the probe's lines and reads as an empty
        // text, so the table's "[]" is turned into that.
        EXPECT_EQ(read["types.104"], std::string(c.types) == "[]" ? "" : c.types);
        // Each record holds the instance as it was when stored.
        if (std::string(c.types) != "[]") {
            // The first record must hold count 1 even when later calls raised the item's count. A
            // record that only referred to the item would show the last value.
            EXPECT_EQ(read["record.104.0.30001"], "[\"int\", 1]");
        }
        // Limited to the rows that are known to have a second record, taken after the second call
        // and so holding count 2.
        if (c.answers.size() >= 3 && c.answers[1] == 2) {
            EXPECT_EQ(read["record.104.1.30001"], "[\"int\", 2]");
        }
    }
}

TEST_F(GpetProfileUpgradeTest, AnItemThatNeverEndsStopsAtTheBound) {
    Make("endless.vpp", "{}");
    GmProfileFile file(mFolder.PathOf("endless.vpp"), false);
    ASSERT_TRUE(file.IsValid());
    GmProfile& profile = *file.GetProfile();
    AlwaysMoreItem item;
    item.SetDefaults();
    ImportLegacyItem(profile, 104, item);
    // The bound counts calls, and as every call answers 2, the number of stored records below is
    // the same.
    EXPECT_EQ(item.mCalls, 1000);
    // The version is raised by hand, as the driver leaves it at 2, before the category's items are
    // asked for in the new format.
    profile.SetVersion(3, 0);
    EXPECT_EQ(GAArray(profile.GetCategoryItems(104, false)).GetCount(), 1000);
}

TEST_F(GpetProfileUpgradeTest, LegacySeverityFromTheErrorAndSignOffSettings) {
    // 31018: the annotation check; 30002 shares its error setting with 31002.
    struct Case {
        int32_t check;
        const char* error;   // nullptr: absent
        const char* signOff; // nullptr: absent
        int32_t severity;
    };
    // The error setting decides first: unless it reads as 1 the severity is 0, whatever sign-off
    // says. With it at 1, a sign-off of exactly 1 gives 2, and anything else, "2" or a missing
    // entry included, gives 1. " 1" still reads as 1.
    const Case cases[] = {
        {31018, "1", "1", 2}, {31018, "1", nullptr, 1}, {31018, "1", "0", 1},
        {31018, "1", "2", 1}, {31018, nullptr, "1", 0}, {31018, "0", "1", 0},
        {31018, "2", "1", 0}, {31018, " 1", "1", 2},    {31018, "abc", "1", 0},
        {31002, "1", "1", 2}, {30002, "1", nullptr, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The keys come from the functions under test, and the settings are then written under
        // those keys. A wrong key would thus agree with itself, so the table of known numbers
        // below checks them on their own.
        const int32_t errorKey = GetLegacySeveritySettingID(c.check);
        const int32_t signOffKey = GetLegacySignOffSettingID(c.check);
        // The keys by the numbering rule of the legacy check list: the error keys of 31018 and
        // of the shared pair 31002 and 30002, and 100000 + the list index for sign-off.
        const std::pair<int32_t, std::pair<int32_t, int32_t>> known[] = {
            {31018, {31105, 100141}}, {31002, {30102, 100142}}, {30002, {30102, 100132}}};
        for (const auto& k : known) {
            if (k.first == c.check) {
                EXPECT_EQ(errorKey, k.second.first);
                EXPECT_EQ(signOffKey, k.second.second);
            }
        }
        // Stops before a setting is written under the key "0".
        ASSERT_NE(errorKey, 0);
        // 1028 belongs to neither key and has to survive the removal.
        std::map<std::string, std::string> settings = {{"1028", "1"}};
        if (c.error)
            settings[std::to_string(errorKey)] = c.error;
        if (c.signOff)
            settings[std::to_string(signOffKey)] = c.signOff;
        const std::string name = "severity-" + std::to_string(n++) + ".vpp";
        Make(name, "{\"settings\": " + UpgradeTestJsonSettings(settings) + "}");
        // Each pass opens the file anew. The first only reads and is not saved, so the second
        // meets the same stored values and must give the same severity while it removes them.
        for (const bool remove : {false, true}) {
            GmProfileFile file(mFolder.PathOf(name), false);
            ASSERT_TRUE(file.IsValid());
            EXPECT_EQ(ImportLegacySeverity(*file.GetProfile(), c.check, remove), c.severity);
            if (remove) {
                ASSERT_TRUE(file.Save());
            }
        }
        // Both settings are gone in every row, also where the severity came out as 0 and the
        // values had no effect.
        const auto left = legacyprofile::Settings(Path(name));
        EXPECT_EQ(left.count(std::to_string(errorKey)), 0u);
        EXPECT_EQ(left.count(std::to_string(signOffKey)), 0u);
        EXPECT_EQ(left.count("1028"), 1u);
    }
}

TEST_F(GpetProfileUpgradeTest, LegacyICCSettings) {
    // The raw string is interrupted so that the path of the sRGB profile can be put in.
    Make("icc.vpp", R"({"settings": {"9302": "Name only", "9326": "not a stream", "9306": "Kind",
                                     "9324": ["stream", "00"], "9304": ""},
                        "icc": {"9300": ["sRGB of the press", ")" +
                        kUpgradeTestSRGB + R"("]}})");
    GmProfileFile file(mFolder.PathOf("icc.vpp"), false);
    ASSERT_TRUE(file.IsValid());
    const GmProfile& profile = *file.GetProfile();
    struct Case {
        int32_t number;
        bool found;
        const char* name;
    };
    // Only 9300 has a name together with a real profile. A name whose partner is a text or an
    // unusable stream, an empty name and a number that is not set at all give false.
    const Case cases[] = {
        {9300, true, "sRGB of the press"},
        {9302, false, ""},
        {9304, false, ""},
        {9306, false, ""},
        {9308, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Starts with a good profile, and the name with "stale", so a failed lookup must clear
        // both outputs and not merely answer false.
        GSharedObject<GCICCProfile> icc = profile.GetICCProfileSetting(9300);
        GString name("stale");
        EXPECT_EQ(profile.GetICCSetting(c.number, icc, name), c.found);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        EXPECT_EQ(!icc.IsNull(), c.found);
        if (c.found) {
            GString description;
            icc->GetDescription(description);
            // The description comes from the profile and not from the setting's name, so the
            // stream itself must have been loaded.
            EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()).find("sRGB"), 0u);
        }
    }
}

TEST_F(GpetProfileUpgradeTest, VersionsOtherThanTwo) {
    struct Case {
        const char* version;
        bool upgraded;
        int32_t major;
    };
    // Versions 3 and 4 count as current and answer true, 1 and 5 answer false. In all four rows
    // the profile is left unmodified.
    const Case cases[] = {{"1.0", false, 1}, {"3.0", true, 3}, {"4.0", true, 4}, {"5.0", false, 5}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string name = "version-" + std::to_string(n++) + ".vpp";
        Make(name,
             std::string("{\"version\": \"") + c.version + "\", \"settings\": {\"1013\": \"1\"}}");
        GmProfileFile file(mFolder.PathOf(name), false);
        ASSERT_TRUE(file.IsValid());
        GmProfile& profile = *file.GetProfile();
        // Must hold before the upgrade, or the later check that the major version did not change
        // would prove nothing.
        ASSERT_EQ(profile.GetMajorVersion(), c.major);
        EXPECT_EQ(UpgradeToCurrentFormat(profile), c.upgraded);
        EXPECT_EQ(profile.GetMajorVersion(), c.major);
        EXPECT_TRUE(profile.HasSetting(1013));
        EXPECT_FALSE(profile.IsModified());
        try {
            // Called directly, the conversion refuses any version but 2 with an exception, where
            // UpgradeToCurrentFormat gives an answer. It must refuse before it touches a setting,
            // as the last check shows.
            UpgradeFromVersion2(profile);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
        }
        EXPECT_TRUE(profile.HasSetting(1013)) << "nothing changed before the refusal";
    }
}

TEST_F(GpetProfileUpgradeTest, HostileLegacyProfiles) {
    struct Case {
        const char* what;
        std::string json;
        bool throws;
    };
    // Builds a list of a hundred thousand null entries, to see that the upgrade copes with a long
    // list that holds no stream.
    const std::string nulls = [] {
        std::string list = "[";
        for (int i = 0; i < 100000; ++i)
            list += i ? ", [\"null\", null]" : "[\"null\", null]";
        return list + "]";
    }();
    const Case cases[] = {
        {"revision 99", R"({"settings": {"2100": "99", "1013": "1"}})", false},
        {"revision -7", R"({"settings": {"2100": "-7", "1013": "1"}})", false},
        {"revision 1e400", R"({"settings": {"2100": "1e400", "1013": "1"}})", false},
        {"revision abc", R"({"settings": {"2100": "abc", "1013": "1"}})", false},
        {"switches of other kinds",
         R"({"settings": {"1013": ["int", 1], "1014": ["name", "1"], "1034": ["array", []]}})",
         false},
        {"a hundred thousand nulls as lists",
         "{\"settings\": {\"1034\": \"1\"}, \"lists\": {\"36100\": " + nulls + "}}", false},
        {"lists that are no streams",
         R"({"settings": {"1034": "1"}, "lists": {"36101": [["int", 3], ["dict", {}]]}})", false},
        {"no Info", R"({"settings": {"1013": "1"}, "infoobject": ["null", null]})", false},
        {"Info that is no dictionary", R"({"settings": {"1013": "1"}, "infoobject": ["int", 7]})",
         true},
        {"Info turned into a number after the opening", R"({"settings": {"1013": "1"}})", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "hostile-" + std::to_string(n++) + ".vpp";
        // The JSON goes through a file, and Make gets "@" and its path, which keeps the very long
        // list out of the argument itself.
        WriteFile(name + ".json", c.json);
        Make(name, "@" + Path(name + ".json"));
        // Taken before the file is opened, so the comparison at the end covers the opening as well
        // as the upgrade.
        const std::string before = UpgradeTestMD5(Path(name));
        GmProfileFile file(mFolder.PathOf(name), false);
        // A profile without "Info", or with one of another kind, does not open at all.
        const bool opens = std::string(c.what).find("Info") == std::string::npos ||
                           c.json.find("infoobject") == std::string::npos;
        ASSERT_EQ(file.IsValid(), opens);
        if (!file.IsValid())
            continue;
        GmProfile& profile = *file.GetProfile();
        // "Info" is replaced only in memory, after a successful opening. This is how the upgrade
        // can meet an "Info" of the wrong kind at all, since a file stored that way is already
        // refused.
        if (c.throws)
            profile.GetDict().Put(
                GName("Info"), GANumber(profile.GetDict().GetDoc(), 7, GAObjectImp::kCreateDirect));
        bool threw = false;
        try {
            EXPECT_TRUE(UpgradeToCurrentFormat(profile));
            EXPECT_EQ(profile.GetMajorVersion(), 3);
            GSet<GName> keys;
            profile.GetSettingKeys(keys);
            // Next gives the first used index at or after its argument and a negative number at
            // the end. Every key that is left must be a category number, so a legacy key such as
            // 1013 or 36100 would fail the range check.
            for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
                const int32_t key = std::stoi(std::string(keys.KeyAt(i).Text().Data(),
                                                          size_t(keys.KeyAt(i).Text().Length())));
                EXPECT_TRUE(key >= 100 && key <= 116) << key;
            }
        } catch (const GAExWrongObjectType&) {
            // Only this type is expected. Any other exception, also one from stoi on a key that is
            // no number, leaves the test and fails it.
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        // Nothing is saved in this test, so the file must stay the same whether the upgrade
        // finished or broke off halfway.
        EXPECT_EQ(UpgradeTestMD5(Path(name)), before) << "the file is left as it was";
    }
}

// Every family switched on with some checks present: each category the table switches on holds
// one record per imported instance, its types in the item manager's order; the file is sound
// and reads back in full.
TEST_F(GpetProfileUpgradeTest, EveryFamilyOnGivesTheImportedItemsInManagerOrder) {
    // Sets the whole range of switches, 1034 included, which is why category 113 is in the list
    // below although no embedded list exists.
    std::map<std::string, std::string> settings;
    for (int32_t key = 1000; key <= 1035; ++key)
        settings[std::to_string(key)] = "1";
    for (const char* key :
         {"31018", "28000", "3011", "23000", "23002", "15000", "19000", "19002", "25000", "40200"})
        settings[key] = "1";
    // The instances each type imports from these settings; every other type imports none.
    const std::map<int32_t, int32_t> instances = {{140, 1}, {141, 1}, {6, 1},  {121, 1}, {13, 1},
                                                  {100, 2}, {70, 1},  {92, 2}, {137, 1}, {48, 1}};
    EXPECT_TRUE(
        UpgradeFile("every.vpp", "{\"settings\": " + UpgradeTestJsonSettings(settings) + "}"));
    Lines read = UpgradeTestProbe(Path("every.vpp"));
    ExpectVersion3(read);
    EXPECT_EQ(read["data"], "[\"100\", \"101\", \"102\", \"103\", \"104\", \"105\", \"106\", "
                            "\"107\", \"108\", \"109\", \"110\", \"111\", \"112\", \"113\", "
                            "\"114\", \"115\"]");
    int32_t seen = 0;
    for (int32_t category = 100; category <= 115; ++category) {
        // 113 holds the embedded lists and no item records, so it has no types to compare.
        if (category == 113)
            continue;
        SCOPED_TRACE(category);
        // The expected order comes from the manager: its items are walked in turn, and a type is
        // repeated as often as it is imported, so type 100 appears twice in a row.
        GpetItemList items;
        GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
        std::vector<int32_t> expected;
        for (const auto& item : items) {
            const auto found = instances.find(item->GetID());
            // The map's end is tested first, so a type that imports nothing adds no entry and the
            // iterator is not followed.
            for (int32_t n = 0; found != instances.end() && n < found->second; ++n)
                expected.push_back(item->GetID());
        }
        seen += int32_t(expected.size());
        std::string list = "[";
        // A category that is on but got no item is expected as "[]", unlike a category that is
        // absent and reads as an empty text.
        for (size_t n = 0; n < expected.size(); ++n)
            list += (n ? ", " : "") + std::to_string(expected[n]);
        EXPECT_EQ(read["types." + std::to_string(category)], list + "]");
        EXPECT_EQ(read["on." + std::to_string(category)], "1");
    }
    // The counts in the table add up to 12. A type that the manager lists in no category would be
    // missing from every expected list without a failure there, and this sum reveals it.
    EXPECT_EQ(seen, 12) << "every imported instance lies in one of the categories";
    const std::string check = profilefixture::Shell("qpdf --check " + Quote(Path("every.vpp")));
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    GmProfileFile reopened(mFolder.PathOf("every.vpp"), false);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_TRUE(IsReadable(*reopened.GetProfile(), true, false));
}

} // namespace

// A version-2 profile whose ICC stream needs the repair scan only when the upgrade loads it: the
// upgrade ends, the file is no longer valid, so the save writes nothing and answers true; the
// source stays as it was and no document stays open once the file object goes.
TEST_F(GpetProfileUpgradeTest, ASettingDamagedUntilLoadedLeavesTheFileAsItWas) {
    auto* documents = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    ASSERT_NE(documents, nullptr);
    // Unused documents left by earlier tests are dropped first, so that the count taken next is a
    // fair base for the comparison at the end.
    documents->ReleaseUnusedDocuments();
    const int32_t held = documents->GetDocumentCount();
    Make("damaged-icc.vpp", R"({"settings": {"1028": "1", "1034": "1", "9295": "1",
                                            "31018": "1"},
                               "icc": {"9300": ["Press", ")" +
                                kUpgradeTestSRGB + R"("]},
                               "damaged": ["9320"]})");
    const std::string before = UpgradeTestMD5(Path("damaged-icc.vpp"));
    {
        // The block ends the life of the file object, which has to be gone before the documents
        // are counted again.
        GmProfileFile file(mFolder.PathOf("damaged-icc.vpp"), false);
        ASSERT_TRUE(file.IsValid()) << "the damage is not seen before the object is loaded";
        // An exception leaves this at false and is reported by the check below, so the save and
        // the document count are still examined.
        bool upgraded = false;
        try {
            upgraded = UpgradeToCurrentFormat(*file.GetProfile());
        } catch (const GException&) {
        }
        EXPECT_TRUE(upgraded);
        EXPECT_FALSE(file.IsValid()) << "loading the object repaired the document";
        // A further change after the damage was found, so that the untouched source cannot be put
        // down to having nothing to save.
        file.GetProfile()->SetName(GString("Renamed"));
        EXPECT_TRUE(file.Save()) << "an invalid file is not written, and that is no failure";
        EXPECT_FALSE(file.IsValid());
    }
    EXPECT_EQ(UpgradeTestMD5(Path("damaged-icc.vpp")), before);
    // Documents that are merely unused are released first. What still counts above the base would
    // be one that something keeps holding.
    documents->ReleaseUnusedDocuments();
    EXPECT_EQ(documents->GetDocumentCount(), held);
}
