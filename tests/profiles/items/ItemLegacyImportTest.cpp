// The items' own legacy imports: legacy profiles written with pikepdf, one item of the type made
// by the item manager asked to import until it answers other than 2, each instance stored as a
// record; the records and the legacy settings left are read back with pikepdf.

#include "core/text/GString.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetProfileUpgrade.h"
#include "tests/profiles/LegacyProfileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using profilefixture::ProfileFolder;
using profilefixture::Quote;
using LegacyLines = std::map<std::string, std::string>;

// The sRGB profile serves twice: its path goes into the legacy JSON as the source of the ICC
// streams, and MD5() hashes the same file, so a stored stream can be compared by digest. The cases
// with ICC profiles need this file on the machine.
const std::string kLegacyImportSRGB = "/usr/share/color/icc/sRGB.icc";

// What one legacy profile gave. RunSeveral fills it in two stages: answers while the item imports,
// then left and read from the saved file. A request whose file or item could not be made still
// keeps its slot, with no answers in it.
struct LegacyImportRun {
    // One number per ImportLegacy call, in call order. 2 means an instance was taken over and the
    // item is to be asked again, 1 means it was taken over and that was the last, and 0 means
    // nothing was taken over. So {2, 2, 0} goes with two records and {1} with one.
    std::vector<int32_t> answers;
    // The legacy settings left after the calls (the category's own key left out).
    LegacyLines left;
    // The probe's lines of the saved file: "record.C.I.K" and so on.
    LegacyLines read;
};

class ItemLegacyImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // python3 runs the scripts that write the legacy profiles and read the saved ones; md5sum
        // is what MD5() calls for the expected stream digests.
        QZV_NEED_TOOLS("python3", "md5sum");
        // Other suites register test classes of their own under real type ids.
        RegisterProfileItemClasses();
    }

    // Writes the legacy profile, lets one new item of the type import until it answers other
    // than 2 (at most limit calls), storing each instance in the category, and saves.
    LegacyImportRun Run(const std::string& json, int32_t category, int32_t type,
                        int32_t limit = 20) {
        // The lambda holds the type by value and is called later, inside RunSeveral, once the
        // profile file is open. The item is therefore made fresh for this run and not shared
        // between runs.
        return RunItem(
            json, category, [type] { return GpetProfileItemManager::Instance().CreateItem(type); },
            limit);
    }

    // The same with the item the maker gives.
    LegacyImportRun RunItem(const std::string& json, int32_t category,
                            const std::function<std::unique_ptr<GpetProfileItem>()>& make,
                            int32_t limit = 20) {
        // RunSeveral gives back one run per request, even when the file could not be opened, so
        // front() has an element to return for this single request.
        return RunSeveral({{json, category, make, limit}}).front();
    }

    // One legacy profile and the item that imports it, as Run takes them.
    struct LegacyImportRequest {
        // The whole JSON text of the legacy profile: an object with "settings" and, where needed,
        // "icc". The text "{}" is accepted too and stands for a profile that holds no setting.
        std::string json;
        // Where the records are stored and where Entry looks for them. It has no influence on
        // which item is made, as that is up to make. The same number is also the key dropped from
        // the settings left over.
        int32_t category;
        // Called once per request. The one item it returns is asked again and again, so values
        // left in it by one instance could show up in the next record; several cases check that
        // they do not.
        std::function<std::unique_ptr<GpetProfileItem>()> make;
        // Ends the loop for an item that would go on answering 2. The longest row expected here is
        // nine answers, eight times 2 and a closing 0, so 20 does not cut a correct import short.
        // A limit of 1 asks the item just once.
        int32_t limit = 20;
    };

    // The runs of the requests, each as RunItem runs it: the profiles written by one run of the
    // script and read back, after the imports, by one run of the probe.
    std::vector<LegacyImportRun> RunSeveral(const std::vector<LegacyImportRequest>& requests) {
        // Sized before anything can fail, so that runs[at] belongs to requests[at] even when the
        // loop below skips a request with continue.
        std::vector<LegacyImportRun> runs(requests.size());
        // The counter keeps the files of several runs in one test apart: the first run writes
        // import-0-0.vpp, import-0-1.vpp and so on, the second import-1-0.vpp. The names built
        // below must match those MakeSeveral gives its files.
        const std::string prefix = "import-" + std::to_string(mCount++);
        std::vector<std::string> jsons;
        for (const LegacyImportRequest& request : requests)
            jsons.push_back(request.json);
        std::string failure;
        // The failure text is printed with the expectation, and the run goes on. Files that were
        // not written then show up one by one at the IsValid() check.
        EXPECT_TRUE(legacyprofile::MakeSeveral(mFolder.Native(prefix), jsons, &failure)) << failure;
        std::string paths;
        for (size_t at = 0; at < requests.size(); ++at) {
            const std::string name = prefix + "-" + std::to_string(at) + ".vpp";
            // The path is added before the file is checked. The probe's "file" lines are matched
            // to the runs by position alone, so leaving out a bad file here would shift the
            // results of those after it.
            paths += " " + Quote(mFolder.Native(name));
            GmProfileFile file(mFolder.PathOf(name), false);
            EXPECT_TRUE(file.IsValid()) << name;
            if (!file.IsValid())
                continue;
            // The profile is reached through the file object, which therefore has to live until
            // the imports are done and Save() has been called. Both stay within one pass of this
            // loop.
            GmProfile& profile = *file.GetProfile();
            // One item makes all the calls for this file. That is what lets a repeated import work
            // through its instances, and what the expected values of later records put to the
            // test.
            std::unique_ptr<GpetProfileItem> item = requests[at].make();
            EXPECT_NE(item, nullptr) << name;
            if (!item)
                continue;
            for (int32_t i = 0; i < requests[at].limit; ++i) {
                // The order matters: the answer is noted first, then the item is stored while it
                // still holds the instance just read, and only then may the next call overwrite
                // it. Storing after the loop would keep the last instance alone.
                const int32_t answer = item->ImportLegacy(profile);
                runs[at].answers.push_back(answer);
                // Both 1 and 2 mean the item now holds an imported instance. With 0 nothing is
                // appended, which is why a row such as {2, 2, 0} must leave exactly two records.
                if (answer == 1 || answer == 2)
                    AppendItemRecord(profile, requests[at].category, *item);
                // Only 2 asks for another call. Any other answer ends the import, an unexpected
                // one included; it then stands last in answers and fails the comparison there.
                if (answer != 2)
                    break;
            }
            // Checked on the profile in memory before it is written, so a wrong version is
            // reported apart from a failure to save.
            EXPECT_EQ(profile.GetMajorVersion(), 2) << name;
            // The probe is a process of its own and reads from disk, so what the imports changed
            // has to be saved before it is started.
            EXPECT_TRUE(file.Save()) << name;
        }
        // Per file: "file", its probe lines, "settings", its settings' lines (see
        // upgrade_probe.py).
        std::istringstream in(profilefixture::Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/profiles/items/upgrade_probe.py read-with-settings" +
            paths));
        // Null until the first "file" line. Anything printed before that line belongs to no run
        // and is passed over.
        LegacyImportRun* run = nullptr;
        bool settings = false;
        size_t files = 0;
        std::string line;
        while (std::getline(in, line)) {
            // The bound on files keeps the index inside runs. The settings flag is reset here
            // because a new file starts with its record lines again, whatever section the one
            // before ended in.
            if (line.rfind("file\t", 0) == 0 && files < runs.size()) {
                run = &runs[files++];
                settings = false;
                continue;
            }
            // From here to the next "file" line the same key and value form is filed under left
            // and no longer under read.
            if (run && line.rfind("settings\t", 0) == 0) {
                settings = true;
                continue;
            }
            if (!run)
                continue;
            // The first tab parts key from value, so a value that holds tabs itself stays whole.
            const size_t tab = line.find('\t');
            if (settings) {
                // A line without a tab is no setting, for instance a message of the script.
                // Gathering it under "<output>" makes the comparison of left fail with that text
                // in view; among the record lines such text is dropped.
                if (tab != std::string::npos)
                    run->left[line.substr(0, tab)] = line.substr(tab + 1);
                else
                    run->left["<output>"] += line;
            } else if (tab != std::string::npos) {
                run->read[line.substr(0, tab)] = line.substr(tab + 1);
            }
        }
        // A probe that stops early prints fewer "file" lines than there are requests. Without this
        // count the runs after the stop would just look empty, and a case that expects nothing
        // left could pass.
        EXPECT_EQ(files, runs.size());
        // Storing a record gives the profile an entry under the category number, for example 115,
        // beside the four- and five-digit legacy keys. Dropping it lets the tests list legacy keys
        // alone. Erasing a key that is not there does nothing, which covers the runs that stored
        // no record.
        for (size_t at = 0; at < runs.size(); ++at)
            runs[at].left.erase(std::to_string(requests[at].category));
        return runs;
    }

    // Looks up one entry by its path: category 115, index 0, key 2000 becomes "record.115.0.2000".
    // The index counts the records of the category from 0, in the order in which they were
    // appended.
    static std::string Entry(const LegacyImportRun& run, int32_t category, int32_t index,
                             int32_t key) {
        const auto found = run.read.find("record." + std::to_string(category) + "." +
                                         std::to_string(index) + "." + std::to_string(key));
        return found == run.read.end() ? std::string("<absent>") : found->second;
    }

    // md5sum prints the digest, blanks and then the path, so everything before the first blank is
    // the digest.
    static std::string MD5(const std::string& path) {
        const std::string out = profilefixture::Shell("md5sum " + Quote(path));
        return out.substr(0, out.find(' '));
    }

    ProfileFolder mFolder;
    // GoogleTest builds a new fixture for each test, so the count starts at 0 every time; it only
    // has to tell the runs within one test apart.
    int mCount = 0;
};

// Values are compared as the text the probe prints: a JSON array of type and value. The type is
// thus checked as well, and an integer 1 does not pass for a true.
const char* const kLegacyTrue = "[\"bool\", true]";
const char* const kLegacyFalse = "[\"bool\", false]";

// This item has no switch that could stop it: even a profile without any setting gives the answer
// 1 and one record. The two switches of the first table are stored the other way round from their
// legacy settings.
TEST_F(ItemLegacyImportTest, GeneralItemAlwaysImports) {
    struct Case {
        const char* what;
        const char* settings;
        const char* allowFixes; // 2000
        const char* signOff;    // 2010
    };
    // The rule is an exact text match. Legacy 2000 set to "1" turns entry 2000 off, while "0", "2"
    // and " 1" leave it on. Legacy 38100 does the same for entry 2010. A conversion that read
    // numbers or trimmed blanks would get the last row wrong.
    const Case cases[] = {
        {"nothing held", "{}", kLegacyTrue, kLegacyTrue},
        {"exactly 1 turns off", R"({"2000": "1", "38100": "1"})", kLegacyFalse, kLegacyFalse},
        {"0 keeps on", R"({"2000": "0", "38100": "0"})", kLegacyTrue, kLegacyTrue},
        {"2 keeps on", R"({"2000": "2", "38100": "2"})", kLegacyTrue, kLegacyTrue},
        {"a 1 after a blank keeps on", R"({"2000": " 1", "38100": "1 "})", kLegacyTrue,
         kLegacyTrue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The category and type given to Run are 115 and 141. Each row has a file of its own, so
        // no setting can leak from one row into the next.
        const LegacyImportRun run =
            Run(std::string("{\"settings\": ") + c.settings + "}", 115, 141);
        EXPECT_EQ(run.answers, std::vector<int32_t>({1}));
        EXPECT_EQ(Entry(run, 115, 0, 2000), c.allowFixes);
        EXPECT_EQ(Entry(run, 115, 0, 2010), c.signOff);
        EXPECT_EQ(Entry(run, 115, 0, 2001), kLegacyFalse);
        EXPECT_EQ(Entry(run, 115, 0, 6011), "[\"int\", 0]");
        // GoogleTest evaluates the streamed message only when the expectation fails. The map then
        // has at least one element, so begin() can be read.
        EXPECT_TRUE(run.left.empty()) << run.left.begin()->first;
    }

    // Every detail from its legacy key; the newer details off; every key removed, others kept.
    const LegacyImportRun run = Run(R"({"settings": {"2001": "1", "2002": "3", "2003": "0",
        "2004": "-1", "2005": "x", "38010": "1", "38011": "1", "38000": "1", "38001": "0",
        "38101": "1", "7000": "2", "1028": "1", "2100": "15"}})",
                                    115, 141);
    // Only the switches 2000 and 38100 need an exact "1". The details here count as on for any
    // number but 0: "3" and "-1" give true, "0" and the unreadable "x" give false.
    EXPECT_EQ(run.answers, std::vector<int32_t>({1}));
    // The numbers move in places: legacy 38001 at "0" arrives as entry 2007, false, and legacy
    // 7000 at "2" as entry 6011, the integer 2. Entries 2017 to 2019 have no legacy source and
    // must not be written.
    const std::pair<int32_t, const char*> expected[] = {
        {2001, kLegacyTrue},  {2002, kLegacyTrue}, {2003, kLegacyFalse},   {2004, kLegacyTrue},
        {2005, kLegacyFalse}, {2008, kLegacyTrue}, {2009, kLegacyTrue},    {2006, kLegacyTrue},
        {2007, kLegacyFalse}, {2011, kLegacyTrue}, {6011, "[\"int\", 2]"}, {2017, "<absent>"},
        {2018, "<absent>"},   {2019, "<absent>"},
    };
    for (const auto& entry : expected)
        EXPECT_EQ(Entry(run, 115, 0, entry.first), entry.second) << entry.first;
    // Entry 100005 staying at 1 goes together with the three absent entries above: the record
    // takes a higher number only when one of the newer details is on.
    EXPECT_EQ(Entry(run, 115, 0, 100005), "[\"int\", 1]") << "no newer detail is on";
    // 1028 and 2100 belong to other items. They must survive, or an item imported later would find
    // its settings gone.
    EXPECT_EQ(run.left, (LegacyLines{{"1028", "1"}, {"2100", "15"}}));
}

// As with the general item, the answer is 1 whatever the profile holds. The point of the first run
// is the difference between an import and a new item: a setting that is not held overwrites the
// default with false or 0.
TEST_F(ItemLegacyImportTest, ColourManagementItemAlwaysImports) {
    const std::string md5 = MD5(kLegacyImportSRGB);
    // Absent settings read as false and 0, not as the defaults.
    LegacyImportRun run = Run("{}", 114, 140);
    EXPECT_EQ(run.answers, std::vector<int32_t>({1}));
    EXPECT_EQ(Entry(run, 114, 0, 9295), kLegacyFalse);
    EXPECT_EQ(Entry(run, 114, 0, 9311), "[\"int\", 0]");
    EXPECT_EQ(Entry(run, 114, 0, 9411), "[\"int\", 0]");
    // An ICC entry without a profile is still a dictionary, with an empty name and no ICCProfile
    // entry. The same shape is expected below wherever no stream was found.
    EXPECT_EQ(Entry(run, 114, 0, 9300), "[\"dict\", {\"ICCName\": [\"string\", \"\"]}]");

    run = Run(R"({"settings": {"9295": "1", "9298": "1", "9299": "0", "9302": "Name only",
        "9310": "3", "9311": "0", "9312": "1", "9313": "0", "9398": "1", "9399": "1",
        "9410": "2", "9411": "1", "9412": "0", "9413": "1", "9414": "1",
        "9321": "an unread stream id", "9427": ["stream", "00"], "1028": "1"},
        "icc": {"9300": ["Press sRGB", ")" +
                  kLegacyImportSRGB + R"("],
                "9407": ["Image target", ")" +
                  kLegacyImportSRGB + R"("]}})",
              114, 140);
    // The second profile mixes settings that count with some that do not. 9302 holds a name but no
    // stream, so entry 9302 keeps an empty name; 9321 and 9427 have no expected entry at all.
    EXPECT_EQ(run.answers, std::vector<int32_t>({1}));
    // Here the record uses the legacy numbers unchanged: legacy 9310 at "3" is entry 9310, the
    // integer 3. For 9300 and 9407 both the name and the digest of the stream must arrive.
    const std::pair<int32_t, std::string> expected[] = {
        {9295, kLegacyTrue},
        {9298, kLegacyTrue},
        {9299, kLegacyFalse},
        {9310, "[\"int\", 3]"},
        {9311, "[\"int\", 0]"},
        {9312, kLegacyTrue},
        {9313, kLegacyFalse},
        {9398, kLegacyTrue},
        {9399, kLegacyTrue},
        {9410, "[\"int\", 2]"},
        {9411, "[\"int\", 1]"},
        {9412, kLegacyFalse},
        {9413, kLegacyTrue},
        {9414, kLegacyTrue},
        {9300,
         "[\"dict\", {\"ICCName\": [\"string\", \"Press sRGB\"], \"ICCProfile\": [\"stream\", \"" +
             md5 + "\"]}]"},
        {9302, "[\"dict\", {\"ICCName\": [\"string\", \"\"]}]"},
        {9407, "[\"dict\", {\"ICCName\": [\"string\", \"Image target\"], \"ICCProfile\": "
               "[\"stream\", \"" +
                   md5 + "\"]}]"},
    };
    for (const auto& entry : expected)
        EXPECT_EQ(Entry(run, 114, 0, entry.first), entry.second) << entry.first;
    // Settings that contributed nothing, such as 9302, 9321 and 9427, are removed along with those
    // that were read. Only 1028, which is not this item's, stays.
    EXPECT_EQ(run.left, (LegacyLines{{"1028", "1"}}));
}

// One legacy profile and what one item of the type makes of it.
struct ItemLegacyImportCase {
    // Names the row in the trace of a failure. It matters because the rows of one table run
    // together and are compared only after all imports are done.
    const char* what;
    int32_t type;
    int32_t category;
    std::string settings; // the JSON object of the legacy settings
    // Compared as a whole, so a surplus call fails too. It must hold at least one answer, since
    // RunCases reads the last one.
    std::vector<int32_t> answers;
    // Entries of the first record: key -> the tagged value item_record.py reads.
    std::vector<std::pair<int32_t, std::string>> entries;
    // The legacy settings left after the import.
    LegacyLines left;
};

// Gives the probe's text for an integer: 15 becomes ["int", 15], with the blank after the comma
// that the comparison needs.
std::string ItemLegacyImportInt(int32_t value) {
    return "[\"int\", " + std::to_string(value) + "]";
}

// The error and sign-off settings of a legacy check, as decimal keys.
std::string ItemLegacyErrorKey(int32_t check) {
    // The number of a severity setting depends on the check, so it is asked of the profile code
    // and not written into the tables.
    return std::to_string(GetLegacySeveritySettingID(check));
}
std::string ItemLegacySignOffKey(int32_t check) {
    // Used together with the error setting. The tables show how both become entry 100004: error
    // and sign-off on give 2, error alone gives 1, neither gives 0.
    return std::to_string(GetLegacySignOffSettingID(check));
}

class ItemLegacyImportTableTest : public ItemLegacyImportTest {
protected:
    // The cases' imports run together (see RunSeveral), then checked case by case.
    void RunCases(const std::vector<ItemLegacyImportCase>& cases) {
        std::vector<LegacyImportRequest> requests;
        for (const ItemLegacyImportCase& c : cases) {
            // Category 0: the one the item manager keeps the type in.
            const int32_t category =
                c.category ? c.category : GpetProfileItemManager::GetCategory(c.type);
            // Copied so that the lambda below carries the number itself; it is called only after
            // this loop has ended.
            const int32_t type = c.type;
            // Rows of this table form hold settings only, so the wrapper writes no "icc" part.
            // Cases that need profiles build the whole JSON themselves.
            requests.push_back({"{\"settings\": " + c.settings + "}", category, [type] {
                                    return GpetProfileItemManager::Instance().CreateItem(type);
                                }});
        }
        // The order of the requests is the order of the cases, and the runs come back in that
        // order too. This is what lets one index serve all three below.
        const std::vector<LegacyImportRun> runs = RunSeveral(requests);
        for (size_t at = 0; at < cases.size(); ++at) {
            const ItemLegacyImportCase& c = cases[at];
            SCOPED_TRACE(c.what);
            // Taken from the request and not from the case, where 0 may stand for a category that
            // was looked up. With a 0 here, Entry would search under the wrong number.
            const int32_t category = requests[at].category;
            const LegacyImportRun& run = runs[at];
            EXPECT_EQ(run.answers, c.answers);
            // Only the entries a row lists are compared, and only those of record 0, so this table
            // form suits items that import a single instance.
            for (const auto& entry : c.entries)
                EXPECT_EQ(Entry(run, category, 0, entry.first), entry.second) << entry.first;
            // The whole map is compared, unlike the entries above. A key removed by mistake fails
            // here just as one that should have gone does.
            EXPECT_EQ(run.left, c.left);
            // A lone 0 means no record may exist. Key 100000 is the one to look for: the cases
            // further down expect it in a record that was stored, whatever the item's type.
            if (c.answers.back() == 0 && c.answers.size() == 1) {
                EXPECT_EQ(run.read.count("record." + std::to_string(category) + ".0.100000"), 0u);
            }
        }
    }
};

TEST_F(ItemLegacyImportTableTest, AnnotationItems) {
    // The severity settings are separate from the check's own key. When the check is taken over
    // they are read and removed with it; in the second row, where the family is off, 31018 goes
    // and its error setting stays.
    const std::string e31018 = ItemLegacyErrorKey(31018);
    const std::string s31018 = ItemLegacySignOffKey(31018);
    const std::string e28013 = ItemLegacyErrorKey(28013);
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    // The print-setting fix from the remove (28203) and flip (28204) switches.
    const auto printSetting = [&](const char* remove, const char* flip, bool fix, int32_t method) {
        // The fix is on when exactly one of the two switches is set. Flip alone gives method 1 and
        // remove alone method 0; both or neither turn the fix off with method 0. The two arguments
        // fix and method carry that result for each pair.
        return ItemLegacyImportCase{
            "print setting",
            123,
            111,
            std::string(R"({"1025": "1", "28013": "1", "28014": "1", "28203": ")") + remove +
                "\", \"28204\": \"" + flip + "\", \"" + e28013 + "\": \"1\"}",
            {1},
            {{100004, ItemLegacyImportInt(1)},
             {0, ItemLegacyImportInt(1)},
             {1, fix ? t : f},
             {2, ItemLegacyImportInt(method)}},
            {{"1025", "1"}}};
    };
    // Most detail numbers shift by one in the text row: legacy 28001 at "1" becomes entry 28000,
    // true, and legacy 28006 at "3" becomes entry 28005, the integer 3. One legacy setting can
    // also feed two entries: 28008 at "1" turns on both 28006 and 28018. A check set to "0" has
    // its keys removed without a record, while family key 1025 stays in all rows.
    RunCases({
        {"in the printable area, signed off",
         6,
         100,
         "{\"1028\": \"1\", \"31018\": \"1\", \"31211\": \"1\", \"31212\": \"0\", \"" + e31018 +
             "\": \"1\", \"" + s31018 + "\": \"1\", \"9999\": \"x\"}",
         {1},
         {{100004, ItemLegacyImportInt(2)}, {30039, t}, {30040, ItemLegacyImportInt(0)}},
         {{"1028", "1"}, {"9999", "x"}}},
        {"in the printable area, switch off: the check key unread, its severity kept",
         6,
         100,
         "{\"1028\": \"0\", \"31018\": \"1\", \"31211\": \"1\", \"" + e31018 + "\": \"1\"}",
         {0},
         {},
         {{"1028", "0"}, {e31018, "1"}}},
        {"text type",
         121,
         111,
         R"({"1025": "1", "28000": "1", "28001": "1", "28002": "0", "28003": "1", "28004": "1",
             "28005": "1", "28006": "3", "28200": "1", "28201": "0"})",
         {1},
         {{100004, ItemLegacyImportInt(0)},
          {28000, t},
          {28001, f},
          {28002, t},
          {28003, t},
          {28004, ItemLegacyImportInt(1)},
          {28005, ItemLegacyImportInt(3)},
          {28014, t},
          {28015, f}},
         {{"1025", "1"}}},
        {"text type, check off",
         121,
         111,
         R"({"1025": "1", "28000": "0", "28001": "1", "28201": "1"})",
         {0},
         {},
         {{"1025", "1"}}},
        {"other type: legacy 28008 gives both multimedia switches",
         122,
         111,
         R"({"1025": "1", "28007": "2", "28008": "1", "28011": "1", "34010": "-1", "28202": "1"})",
         {1},
         {{28006, t},
          {28018, t},
          {28007, f},
          {28008, f},
          {28009, t},
          {28013, f},
          {28012, t},
          {28010, f},
          {28016, t}},
         {{"1025", "1"}}},
        {"external hyperlink",
         139,
         111,
         R"({"1025": "1", "28015": "1", "28205": "1"})",
         {1},
         {{3, t}},
         {{"1025", "1"}}},
        printSetting("1", "1", false, 0),
        printSetting("0", "1", true, 1),
        printSetting("1", "0", true, 0),
        printSetting("0", "0", false, 0),
        {"print setting, switch off",
         123,
         111,
         R"({"1025": "0", "28013": "1", "28203": "1", "28204": "1"})",
         {0},
         {},
         {{"1025", "0"}}},
    });
}

// The family keys 1000, 1002, 1023 and 1030 serve many items, so no import may remove them. Each
// row therefore lists its family key among the settings left.
TEST_F(ItemLegacyImportTableTest, DocumentStateAndPermissionItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const std::string e3011 = ItemLegacyErrorKey(3011);
    const std::string s3011 = ItemLegacySignOffKey(3011);
    const std::string e5007 = ItemLegacyErrorKey(5007);
    // Any number but 0 turns a family on, as 1000 at "2" shows. Choices are taken as they stand:
    // 5010 at "7" is stored as 7. The JPEG threshold "15.5" is stored as a real, but without its
    // setting the entry is the integer 0, since whole reals are written as integers. Switching off
    // the family or the check still removes the item's keys.
    RunCases({
        {"compressed objects",
         11,
         101,
         R"({"1030": "1", "33002": "1", "33103": "1"})",
         {1},
         {{100004, ItemLegacyImportInt(0)}, {3019, t}},
         {{"1030", "1"}}},
        {"compression not optimal",
         10,
         101,
         R"({"1000": "2", "3007": "1", "35000": "1", "3200": "0"})",
         {1},
         {{3018, t}, {3011, f}},
         {{"1000", "2"}}},
        {"compression not optimal, family off",
         10,
         101,
         R"({"1000": "0", "3007": "1", "35000": "1", "3200": "1"})",
         {0},
         {},
         {{"1000", "0"}}},
        {"content accessibility",
         22,
         102,
         R"({"1002": "1", "5011": "1", "5012": "1"})",
         {1},
         {{3051, ItemLegacyImportInt(1)}},
         {{"1002", "1"}}},
        {"copying and extracting",
         21,
         102,
         R"({"1002": "1", "5009": "1", "5010": "7"})",
         {1},
         {{3050, ItemLegacyImportInt(7)}},
         {{"1002", "1"}}},
        {"damaged: only the severity",
         13,
         101,
         "{\"1000\": \"1\", \"3011\": \"1\", \"" + e3011 + "\": \"1\", \"" + s3011 + "\": \"0\"}",
         {1},
         {{100004, ItemLegacyImportInt(1)}},
         {{"1000", "1"}}},
        {"damaged, check off", 13, 101, R"({"1000": "1", "3011": "0"})", {0}, {}, {{"1000", "1"}}},
        {"high-resolution printing",
         20,
         102,
         "{\"1002\": \"1\", \"5007\": \"1\", \"5008\": \"0\", \"" + e5007 + "\": \"1\"}",
         {1},
         {{100004, ItemLegacyImportInt(1)}, {3049, ItemLegacyImportInt(0)}},
         {{"1002", "1"}}},
        {"JPEG ratio",
         107,
         109,
         R"({"1023": "1", "26013": "1", "26014": "15.5"})",
         {1},
         {{26000, "[\"real\", 15.5]"}},
         {{"1023", "1"}}},
        {"JPEG ratio without its threshold",
         107,
         109,
         R"({"1023": "1", "26013": "1"})",
         {1},
         {{26000, ItemLegacyImportInt(0)}},
         {{"1023", "1"}}},
    });
}

// The four legacy resolution checks, one item per call; a second limit makes a pair.
TEST_F(ItemLegacyImportTest, ImageResolutionFromTheFourLegacyChecks) {
    // Item type 137 in category 109. Entry 26028 is 0 for the colour checks and 1 for the 1-bit
    // ones. Entry 26029 is 0 for above, 1 for below and 2 for a range between entries 26031 and
    // 26032.
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const std::string e25000 = ItemLegacyErrorKey(25000);
    const std::string e25002 = ItemLegacyErrorKey(25002);
    const std::string s25002 = ItemLegacySignOffKey(25002);
    // Unlike the table form above, a case here lists entries per record. The number of inner lists
    // must equal the number of records stored, because the check behind the last record relies on
    // it.
    struct Case {
        const char* what;
        std::string settings;
        std::vector<int32_t> answers;
        // Per record, the entries expected.
        std::vector<std::vector<std::pair<int32_t, std::string>>> records;
        LegacyLines left;
    };
    // The colour check for above 300 with a second limit of 150, its fix settings and both
    // severity settings. Two cases share it and differ only in 38074, which decides which of the
    // two records gets the fix.
    const std::string blockB =
        R"("1022": "1", "25002": "1", "25003": "300", "38072": "1", "38073": "150",
           "25200": "1", "25201": "300", "25202": "1", ")" +
        e25002 + R"(": "1", ")" + s25002 + R"(": "1")";
    // An above check of 300 with a second limit of 150 gives the range 150 to 300. A below check
    // of 600 with a second limit of 900 gives 600 to 900. The lower number must land in 26031
    // either way. The severity goes to the first record, here 2, and the range record gets 0. With
    // 38074 at "0" the range has the fix, with "1" the first record. A family that is off leaves
    // every key in place here, unlike for most other items.
    const Case cases[] = {
        {"family off: nothing read, nothing removed",
         R"({"1022": "0", "25000": "1", "25001": "150"})",
         {0},
         {},
         {{"1022", "0"}, {"25000", "1"}, {"25001", "150"}}},
        {"colour below one limit",
         "{\"1022\": \"1\", \"25000\": \"1\", \"25001\": \"150\", \"38070\": \"0\", \"" + e25000 +
             "\": \"1\"}",
         {2, 0},
         {{{26028, i(0)},
           {26029, i(1)},
           {26030, i(150)},
           {26033, f},
           {26034, i(300)},
           {26035, i(2)},
           {100004, i(1)}}},
         {{"1022", "1"}}},
        {"colour above with a second limit, the fix on the range check",
         "{" + blockB + ", \"38074\": \"0\"}",
         {2, 2, 0},
         {{{26029, i(0)},
           {26030, i(300)},
           {26033, f},
           {100004, i(2)},
           {26034, i(300)},
           {26035, i(1)}},
          {{26029, i(2)},
           {26031, i(150)},
           {26032, i(300)},
           {26030, i(300)},
           {100004, i(0)},
           {26033, t},
           {26034, i(300)},
           {26035, i(1)},
           {26028, i(0)}}},
         {{"1022", "1"}}},
        {"colour above with a second limit, the fix on the first check",
         "{" + blockB + ", \"38074\": \"1\"}",
         {2, 2, 0},
         {{{26029, i(0)}, {26033, t}}, {{26029, i(2)}, {26033, f}}},
         {{"1022", "1"}}},
        {"1-bit below: the target is always 2400",
         R"({"1022": "1", "25004": "3", "25005": "600", "38075": "1", "38076": "900"})",
         {2, 2, 0},
         {{{26028, i(1)}, {26029, i(1)}, {26030, i(600)}, {26034, i(2400)}, {26035, i(2)}},
          {{26028, i(1)}, {26029, i(2)}, {26031, i(600)}, {26032, i(900)}, {26034, i(2400)}}},
         {{"1022", "1"}}},
        {"blocks in order: A before C",
         R"({"1022": "1", "25004": "1", "25000": "1", "25001": "72", "25005": "300"})",
         {2, 2, 0},
         {{{26028, i(0)}, {26030, i(72)}}, {{26028, i(1)}, {26030, i(300)}}},
         {{"1022", "1"}}},
        {"1-bit range from the start",
         R"({"1022": "1", "25006": "-1", "25007": "1200", "38078": "600", "25203": "1",
             "38079": "0", "25204": "2400", "25205": "3", "38077": "0"})",
         {2, 0},
         {{{26028, i(1)},
           {26029, i(2)},
           {26031, i(600)},
           {26032, i(1200)},
           {26033, t},
           {26034, i(2400)},
           {26035, i(3)},
           {100004, i(0)}}},
         {{"1022", "1"}}},
    };
    // Each case makes its own file, as a case may leave several records to look at. The order of
    // the records follows the order of the four checks and not that of the keys in the JSON, as
    // the row with 25004 written before 25000 shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegacyImportRun run = Run("{\"settings\": " + c.settings + "}", 109, 137);
        EXPECT_EQ(run.answers, c.answers);
        for (size_t r = 0; r < c.records.size(); ++r) {
            for (const auto& entry : c.records[r])
                EXPECT_EQ(Entry(run, 109, int32_t(r), entry.first), entry.second)
                    << "record " << r << " key " << entry.first;
        }
        // The index just behind the last expected record must be empty. This catches an instance
        // stored too often, which comparing the listed entries alone would miss.
        EXPECT_EQ(Entry(run, 109, int32_t(c.records.size()), 100000), "<absent>");
        EXPECT_EQ(run.left, c.left);
    }
}

// Up to four wrong-spot-colour instances; the ones whose check key reads 0 are passed over, and
// the last call removes every key of all four.
TEST_F(ItemLegacyImportTest, WrongSpotColourInstances) {
    // Item type 70 in category 103. Instance k, counted from 0, has its check at 15000 + 2k, its
    // name at 15001 + 2k and its details from 15200 + 8k. For k = 1 that is 15002, 15003 and 15208
    // to 15215.
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    const std::string e15002 = ItemLegacyErrorKey(15002);
    // An empty inner list in records stands for a record that must exist but is not looked into.
    // It keeps the count right, as in the case with all four instances, where only the last name
    // is compared.
    struct Case {
        const char* what;
        std::string settings;
        std::vector<int32_t> answers;
        std::vector<std::vector<std::pair<int32_t, std::string>>> records;
        LegacyLines left;
    };
    // In the first case instance 0 is off, so record 0 comes from instance 1 and record 1 from
    // instance 2. The second has a name and no details, and must show false and an empty text
    // where the first had true and "Other": nothing carries over in the reused item. The keys of
    // instance 3, whose check is not held, still go with the closing 0.
    const Case cases[] = {
        {"instances 1 and 2 of four",
         "{\"1012\": \"1\", \"15000\": \"0\", \"15001\": \"Zero\", \"15200\": \"1\", "
         "\"15002\": \"1\", \"15003\": \"Pantone 123\", \"15208\": \"1\", \"15209\": \"1\", "
         "\"15210\": \"100\", \"15211\": \"50\", \"15212\": \"0\", \"15213\": \"12.5\", "
         "\"15214\": \"1\", \"15215\": \"Other\", \"" +
             e15002 +
             "\": \"1\", "
             "\"15004\": \"2\", \"15005\": \"Green\", \"15224\": \"1\", \"15231\": \"x\"}",
         {2, 2, 0},
         {{{11064, text("Pantone 123")},
           {11065, t},
           {11066, ItemLegacyImportInt(1)},
           // Whole reals are stored as integers.
           {11067, ItemLegacyImportInt(100)},
           {11068, ItemLegacyImportInt(50)},
           {11070, "[\"real\", 12.5]"},
           {11071, t},
           {11072, text("Other")},
           {100004, ItemLegacyImportInt(1)}},
          {{11064, text("Green")},
           {11065, f},
           {11066, ItemLegacyImportInt(0)},
           {11071, f},
           {11072, text("")},
           {100004, ItemLegacyImportInt(0)}}},
         {{"1012", "1"}}},
        {"all four",
         R"({"1012": "1", "15000": "1", "15002": "1", "15004": "1", "15006": "-1",
                         "15007": "Last"})",
         {2, 2, 2, 2, 0},
         {{}, {}, {}, {{11064, text("Last")}}},
         {{"1012", "1"}}},
        {"family off: every key goes",
         R"({"1012": "0", "15000": "1", "15001": "A", "15207": "B"})",
         {0},
         {},
         {{"1012", "0"}}},
    };
    // The settings are wrapped here into the "settings" object that the script expects, so a case
    // holds the inner object only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegacyImportRun run = Run("{\"settings\": " + c.settings + "}", 103, 70);
        EXPECT_EQ(run.answers, c.answers);
        for (size_t r = 0; r < c.records.size(); ++r) {
            for (const auto& entry : c.records[r])
                EXPECT_EQ(Entry(run, 103, int32_t(r), entry.first), entry.second)
                    << "record " << r << " key " << entry.first;
        }
        // For the row with the family off there are no records, so the index looked at is 0 and
        // the line asserts that nothing was stored.
        EXPECT_EQ(Entry(run, 103, int32_t(c.records.size()), 100000), "<absent>");
        EXPECT_EQ(run.left, c.left);
    }
}

// The two standards have different family keys, 1035 for PDF/A and 1028 for PDF/X, and the version
// is taken over as the number it is: 40202 at "3" becomes entry 30058 and 39000 at "9" becomes
// entry 30053.
TEST_F(ItemLegacyImportTableTest, PDFStandardsItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const std::string e40200 = ItemLegacyErrorKey(40200);
    // With the family or the check off, the item's keys go and no record is made. PDF 2.0 differs:
    // it has nothing to read, so even 40200, which the PDF/A item would take, must be left alone.
    RunCases({
        {"PDF/A",
         48,
         100,
         "{\"1035\": \"1\", \"40200\": \"1\", \"40203\": \"1\", \"40202\": \"3\", \"" + e40200 +
             "\": \"1\"}",
         {1},
         {{100004, ItemLegacyImportInt(1)}, {30059, t}, {30058, ItemLegacyImportInt(3)}},
         {{"1035", "1"}}},
        {"PDF/A with 1035 at 0: nothing taken over, its keys gone",
         48,
         100,
         R"({"1035": "0", "40200": "1", "40203": "1", "40202": "3"})",
         {0},
         {},
         {{"1035", "0"}}},
        {"PDF/X",
         47,
         100,
         R"({"1028": "1", "37000": "1", "37200": "0", "39000": "9"})",
         {1},
         {{30001, f}, {30053, ItemLegacyImportInt(9)}},
         {{"1028", "1"}}},
        {"PDF/X, check off",
         47,
         100,
         R"({"1028": "1", "37000": "0", "37200": "1", "39000": "9"})",
         {0},
         {},
         {{"1028", "1"}}},
        {"PDF 2.0 has no legacy form",
         147,
         100,
         R"({"1028": "1", "1035": "1", "40200": "1"})",
         {0},
         {},
         {{"1028", "1"}, {"1035", "1"}, {"40200", "1"}}},
    });
}

// The line-art items of family 1020: two repeated imports (the line weight takes its fix width
// from the first check's width in both) and two single ones.
TEST_F(ItemLegacyImportTest, LineArtItems) {
    // All items here are stored in category 108, the type differs by case. Types 100 and 103 may
    // give two records, types 101 and 102 answer 1 after a single one.
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto real = [](const char* value) { return std::string("[\"real\", ") + value + "]"; };
    const auto i = ItemLegacyImportInt;
    // The error setting is given for the second check only. Record 0 must therefore show severity
    // 0 and record 1 severity 1, which proves that each record reads the severity of its own
    // check.
    const std::string e23002 = ItemLegacyErrorKey(23002);
    struct Case {
        const char* what;
        int32_t type;
        std::string settings;
        std::vector<int32_t> answers;
        std::vector<std::vector<std::pair<int32_t, std::string>>> records;
        LegacyLines left;
    };
    // The same number can mean different things in the two forms: legacy 23000 switches the first
    // check on, entry 23000 is a width. The first check gives 0.25 with 23001 false, the second
    // 0.5 with 23001 true and 3 in 23002. If only the second check is held, the fix width 23011
    // has no source and becomes 0.
    const Case cases[] = {
        {"line weight: both checks",
         100,
         "{\"1020\": \"1\", \"23000\": \"1\", \"23001\": \"0.25\", \"23200\": \"1\", "
         "\"23002\": \"1\", \"23003\": \"0.5\", \"23004\": \"3\", \"23201\": \"0\", \"" +
             e23002 + "\": \"1\"}",
         {2, 2, 0},
         {{{23000, real("0.25")}, {23001, f}, {23006, t}, {23011, real("0.25")}, {100004, i(0)}},
          {{23000, real("0.5")},
           {23001, t},
           {23002, i(3)},
           {23006, f},
           {23011, real("0.25")},
           {100004, i(1)}}},
         {{"1020", "1"}}},
        {"line weight: only the plates check",
         100,
         R"({"1020": "1", "23002": "1", "23003": "0.3"})",
         {2, 0},
         {{{23000, real("0.3")}, {23001, t}, {23011, i(0)}}},
         {{"1020", "1"}}},
        {"line weight: family off",
         100,
         R"({"1020": "0", "23000": "1", "23001": "0.25"})",
         {0},
         {},
         {{"1020", "0"}}},
        {"flatness: both checks",
         103,
         R"({"1020": "1", "23007": "1", "23008": "2.5", "23202": "1", "23009": "1",
             "23010": "0.5", "23203": "0"})",
         {2, 2, 0},
         {{{23004, i(0)}, {23005, real("2.5")}, {23007, t}},
          {{23004, i(1)}, {23005, real("0.5")}, {23007, f}}},
         {{"1020", "1"}}},
        {"flatness: only too low",
         103,
         R"({"1020": "1", "23009": "1", "23010": "0.5"})",
         {2, 0},
         {{{23004, i(1)}, {23005, real("0.5")}}},
         {{"1020", "1"}}},
        {"invisible line art",
         101,
         R"({"1020": "1", "23011": "1", "23204": "1"})",
         {1},
         {{{23008, t}}},
         {{"1020", "1"}}},
        {"nodes",
         102,
         R"({"1020": "1", "23005": "1", "23006": "4000"})",
         {1},
         {{{23003, i(4000)}}},
         {{"1020", "1"}}},
    };
    // The record index starts at 0 for whatever comes first: when the first check is off, the
    // second one fills record 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegacyImportRun run = Run("{\"settings\": " + c.settings + "}", 108, c.type);
        EXPECT_EQ(run.answers, c.answers);
        for (size_t r = 0; r < c.records.size(); ++r) {
            for (const auto& entry : c.records[r])
                EXPECT_EQ(Entry(run, 108, int32_t(r), entry.first), entry.second)
                    << "record " << r << " key " << entry.first;
        }
        EXPECT_EQ(Entry(run, 108, int32_t(c.records.size()), 100000), "<absent>");
        EXPECT_EQ(run.left, c.left);
    }
}

// The items that read legacy ICC settings: the default colour spaces (three profiles) and the
// output intent (one, whose stream key goes though it is never read).
TEST_F(ItemLegacyImportTest, ItemsWithLegacyICCSettings) {
    // Both item types are stored under category 103 in this test. That works because storing and
    // reading use the same number; the import itself is told nothing of the category.
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    const std::string md5 = MD5(kLegacyImportSRGB);
    // The text of an entry that has a profile: the name from the legacy profile and the digest of
    // the file the stream was made from. A stream cut short or changed on the way would give
    // another digest.
    const auto icc = [&](const char* name) {
        return std::string("[\"dict\", {\"ICCName\": [\"string\", \"") + name +
               "\"], \"ICCProfile\": [\"stream\", \"" + md5 + "\"]}]";
    };
    // The form of an entry without a profile. It is also what a name on its own leads to: with
    // 31205 held but no stream, both 30043 and 30044 must look like this.
    const std::string noProfile = "[\"dict\", {\"ICCName\": [\"string\", \"\"]}]";
    const std::string sRGB = "\"" + kLegacyImportSRGB + "\"";
    struct Case {
        const char* what;
        int32_t type;
        std::string json;
        std::vector<int32_t> answers;
        std::vector<std::pair<int32_t, std::string>> entries;
        LegacyLines left;
    };
    // Shared by the case that imports and the one with the family off, so both start from the same
    // keys. 39201 is among them because it is treated differently from the rest: it is read into
    // entry 30057 but not removed.
    const std::string intentSettings =
        R"("31001": "1", "39003": "2", "31006": "1", "31007": "1", "31008": "1", "31009": "0",
           "35004": "CGATS TR 001", "35005": "http://www.color.org", "35007": "FOGRA39",
           "35008": "Registry", "31200": "1", "31202": "0", "35006": "Coated", "35009": "Fixed",
           "39201": "http://example.org")";
    // The switches and texts are spread over three number ranges. For example 39003 at "2" becomes
    // entry 30056, 31009 at "0" becomes 30051, and 35006 becomes 30047. With the family off the
    // ICC settings go too, along with the plain ones, so no stream stays behind in the file.
    const Case cases[] = {
        {"default colour spaces",
         8,
         R"({"settings": {"1029": "1", "31011": "1", "31203": "1", "31205": "Name only"},
             "icc": {"31204": ["Gray of the press", )" +
             sRGB + "]}}",
         {1},
         {{30041, t}, {30042, icc("Gray of the press")}, {30043, noProfile}, {30044, noProfile}},
         {{"1029", "1"}}},
        {"default colour spaces, family off",
         8,
         R"({"settings": {"1029": "0", "31011": "1", "31203": "1"},
             "icc": {"31204": ["Gray", )" +
             sRGB + "], \"31206\": [\"CMYK\", " + sRGB + "]}}",
         {0},
         {},
         {{"1029", "0"}}},
        {"output intent",
         7,
         "{\"settings\": {\"1029\": \"1\", " + intentSettings +
             "}, \"icc\": {\"31201\": [\"Press\", " + sRGB + "]}}",
         {1},
         {{30056, ItemLegacyImportInt(2)},
          {30048, t},
          {30049, ItemLegacyImportInt(1)},
          {30050, t},
          {30051, ItemLegacyImportInt(0)},
          {30045, text("CGATS TR 001")},
          {30046, text("http://www.color.org")},
          {30005, text("FOGRA39")},
          {30006, text("Registry")},
          {30004, t},
          {30002, f},
          {30047, text("Coated")},
          {30007, text("Fixed")},
          {30057, text("http://example.org")},
          {30052, icc("Press")}},
         {{"1029", "1"}, {"39201", "http://example.org"}}},
        {"output intent with 1029 at 0: its sixteen keys go",
         7,
         "{\"settings\": {\"1029\": \"0\", " + intentSettings +
             "}, \"icc\": {\"31201\": [\"Press\", " + sRGB + "]}}",
         {0},
         {},
         {{"1029", "0"}, {"39201", "http://example.org"}}},
    };
    // The cases pass their JSON through unchanged, since the ICC profiles stand beside the
    // settings and not inside them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegacyImportRun run = Run(c.json, 103, c.type);
        EXPECT_EQ(run.answers, c.answers);
        for (const auto& entry : c.entries)
            EXPECT_EQ(Entry(run, 103, 0, entry.first), entry.second) << entry.first;
        EXPECT_EQ(run.left, c.left);
    }
}

// Up to eight font-name entries, one item each; the font-from-vendor item as the frame does.
TEST_F(ItemLegacyImportTest, FontNameAndVendorItems) {
    // Entry k, counted from 0, has its check at 19000 + 2k, its font name at 19001 + 2k and its
    // fix settings at 19200 + 2k and 19201 + 2k. For k = 2 these are 19004, 19005, 19204 and
    // 19205. Eight entries of four keys make the 32 keys of the family.
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    // Given for entry 2 alone, so the severity must show up in record 1 and not in record 0.
    const std::string e19004 = ItemLegacyErrorKey(19004);
    struct Case {
        const char* what;
        int32_t type;
        std::string settings;
        std::vector<int32_t> answers;
        std::vector<std::vector<std::pair<int32_t, std::string>>> records;
        LegacyLines left;
    };
    // Entry 1 is off and leaves no gap: entry 2 becomes record 1. It has no replacement name, and
    // 18022 must come out empty, not with the name of the entry before. 19215 belongs to entry 7,
    // whose check is not held, and goes nevertheless. The vendor item is a single import and so
    // ends with 1.
    const Case cases[] = {
        {"entries 0 and 2",
         92,
         "{\"1016\": \"1\", \"19000\": \"1\", \"19001\": \"Arial\", \"19200\": \"1\", "
         "\"19201\": \"Helvetica\", \"19002\": \"0\", \"19003\": \"Skipped\", "
         "\"19004\": \"1\", \"19005\": \"Times\", \"19204\": \"0\", \"" +
             e19004 + "\": \"1\", \"19215\": \"Last\"}",
         {2, 2, 0},
         {{{18020, text("Arial")},
           {18021, t},
           {18022, text("Helvetica")},
           {100004, ItemLegacyImportInt(0)}},
          {{18020, text("Times")},
           {18021, f},
           {18022, text("")},
           {100004, ItemLegacyImportInt(1)}}},
         {{"1016", "1"}}},
        {"all eight",
         92,
         R"({"1016": "1", "19000": "1", "19002": "1", "19004": "1", "19006": "1", "19008": "1",
             "19010": "1", "19012": "1", "19014": "1", "19015": "Eighth"})",
         {2, 2, 2, 2, 2, 2, 2, 2, 0},
         {{}, {}, {}, {}, {}, {}, {}, {{18020, text("Eighth")}}},
         {{"1016", "1"}}},
        {"family off: all 32 keys go",
         92,
         R"({"1016": "0", "19000": "1", "19001": "Arial", "19215": "x"})",
         {0},
         {},
         {{"1016", "0"}}},
        {"font from vendor",
         91,
         R"({"1015": "1", "18005": "1", "18006": "1", "18007": "Vendor"})",
         {1},
         {{{18002, ItemLegacyImportInt(1)}, {18003, text("Vendor")}}},
         {{"1015", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegacyImportRun run = Run("{\"settings\": " + c.settings + "}", 106, c.type);
        EXPECT_EQ(run.answers, c.answers);
        for (size_t r = 0; r < c.records.size(); ++r) {
            for (const auto& entry : c.records[r])
                EXPECT_EQ(Entry(run, 106, int32_t(r), entry.first), entry.second)
                    << "record " << r << " key " << entry.first;
        }
        // Eight records for the case with all entries means index 8 must be empty; there is no
        // ninth entry to read.
        EXPECT_EQ(Entry(run, 106, int32_t(c.records.size()), 100000), "<absent>");
        EXPECT_EQ(run.left, c.left);
    }
}

// The colour items whose legacy form is a check with at most two settings.
TEST_F(ItemLegacyImportTableTest, ColourItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    // The indexed item has nothing but its severity. With error and sign-off both on, entry 100004
    // is 2, and both settings disappear with the check.
    const std::string e11009 = ItemLegacyErrorKey(11009);
    const std::string s11009 = ItemLegacySignOffKey(11009);
    // The switch numbers do not match between the forms: legacy 11205 gives entry 11008, while
    // legacy 11008 is the check of the pattern item. Reading by the entry's number would thus take
    // another item's setting. Choices keep their value, as 13001 at "2" shows in 11087. The RGB
    // row lists 11011, for which no setting is held; it must stay true and not be cleared.
    RunCases({
        {"impure black",
         52,
         103,
         R"({"1008": "1", "11011": "1", "11205": "1"})",
         {1},
         {{11008, t}},
         {{"1008", "1"}}},
        {"impure gray",
         51,
         103,
         R"({"1008": "1", "11010": "1", "11204": "0"})",
         {1},
         {{11007, f}},
         {{"1008", "1"}}},
        {"indexed: the severity only",
         56,
         103,
         "{\"1008\": \"1\", \"11009\": \"1\", \"" + e11009 + "\": \"1\", \"" + s11009 +
             "\": \"1\"}",
         {1},
         {{100004, ItemLegacyImportInt(2)}},
         {{"1008", "1"}}},
        {"Lab",
         53,
         103,
         R"({"1008": "1", "11002": "1", "11202": "1"})",
         {1},
         {{11005, t}},
         {{"1008", "1"}}},
        {"ICC-tagged text",
         135,
         104,
         R"({"1010": "1", "13004": "1", "13202": "1"})",
         {1},
         {{11091, t}},
         {{"1010", "1"}}},
        {"ICC-tagged images",
         136,
         104,
         R"({"1010": "1", "13005": "1", "13203": "1"})",
         {1},
         {{11092, t}},
         {{"1010", "1"}}},
        {"wrong profile text",
         73,
         104,
         R"({"1010": "1", "13000": "1", "13001": "2", "13200": "1"})",
         {1},
         {{11087, ItemLegacyImportInt(2)}, {11089, t}},
         {{"1010", "1"}}},
        {"wrong profile images",
         74,
         104,
         R"({"1010": "1", "13002": "1", "13003": "1", "13201": "0"})",
         {1},
         {{11088, ItemLegacyImportInt(1)}, {11090, f}},
         {{"1010", "1"}}},
        {"wrong profile images, family off",
         74,
         104,
         R"({"1010": "0", "13002": "1", "13003": "1", "13201": "1"})",
         {0},
         {},
         {{"1010", "0"}}},
        {"NChannel",
         63,
         103,
         R"({"1032": "1", "34002": "1", "34200": "1"})",
         {1},
         {{11063, t}},
         {{"1032", "1"}}},
        {"not calibrated",
         72,
         103,
         R"({"1007": "1", "10001": "1", "10201": "1"})",
         {1},
         {{11085, t}},
         {{"1007", "1"}}},
        {"not gray or RGB",
         71,
         103,
         R"({"1007": "1", "10000": "1", "10200": "1"})",
         {1},
         {{11086, t}},
         {{"1007", "1"}}},
        {"pattern or shading",
         68,
         103,
         R"({"1008": "1", "11008": "1"})",
         {1},
         {{100004, ItemLegacyImportInt(0)}},
         {{"1008", "1"}}},
        {"RGB: the expanded switch keeps its default",
         50,
         103,
         R"({"1008": "1", "11000": "1", "11200": "1", "40103": "1"})",
         {1},
         {{11003, t}, {11015, t}, {11011, t}},
         {{"1008", "1"}}},
    });
}

// The items follow one pattern: a check, a comparison, its text, then the fix and its text. For
// the author these are 4006, 4007, 4008, 4204 and 4205, which become entries 3024, 3025, 3036 and
// 3037.
TEST_F(ItemLegacyImportTableTest, DocumentInfoItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    const auto i = ItemLegacyImportInt;
    // A text that is not held becomes an empty string, a switch false, and a comparison is not
    // limited: 4004 at "7" stays 7. The creator's fix sits at 4209 and 4210, because 4208 is the
    // producer's. The creator row holds 4208 to prove that it is left there, and the producer row
    // shows it being read into 3040 and removed.
    RunCases({
        {"author",
         29,
         101,
         R"({"1001": "1", "4006": "1", "4007": "1", "4008": "Ann, Bob", "4204": "1", "4205": "Us"})",
         {1},
         {{3024, i(1)}, {3025, text("Ann, Bob")}, {3036, t}, {3037, text("Us")}},
         {{"1001", "1"}}},
        {"title",
         27,
         101,
         R"({"1001": "1", "4000": "1", "4001": "0", "4002": "Draft", "4201": "T"})",
         {1},
         {{3020, i(0)}, {3021, text("Draft")}, {3032, f}, {3033, text("T")}},
         {{"1001", "1"}}},
        {"subject",
         28,
         101,
         R"({"1001": "1", "4003": "1", "4004": "7", "4202": "1"})",
         {1},
         {{3022, i(7)}, {3023, text("")}, {3034, t}, {3035, text("")}},
         {{"1001", "1"}}},
        {"keyword",
         30,
         101,
         R"({"1001": "1", "4009": "1", "4010": "1", "4011": "k", "4206": "1", "4207": "n"})",
         {1},
         {{3026, i(1)}, {3027, text("k")}, {3038, t}, {3039, text("n")}},
         {{"1001", "1"}}},
        {"creator: its keys do not follow the others'",
         32,
         101,
         R"({"1001": "1", "4015": "1", "4016": "1", "4017": "c", "4209": "1", "4210": "v", "4208": "1"})",
         {1},
         {{3030, i(1)}, {3031, text("c")}, {3041, t}, {3042, text("v")}},
         {{"1001", "1"}, {"4208", "1"}}},
        {"producer",
         31,
         101,
         R"({"1001": "1", "4012": "1", "4013": "2", "4014": "p", "4208": "1"})",
         {1},
         {{3028, i(2)}, {3029, text("p")}, {3040, t}},
         {{"1001", "1"}}},
        {"date",
         33,
         101,
         R"({"1001": "1", "4018": "1", "4211": "1"})",
         {1},
         {{3043, t}},
         {{"1001", "1"}}},
        {"author, family off",
         29,
         101,
         R"({"1001": "0", "4006": "1", "4008": "x", "4205": "y"})",
         {0},
         {},
         {{"1001", "0"}}},
    });
}

TEST_F(ItemLegacyImportTableTest, EncodingPostScriptEmptyPageAndWebViewItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // Check 3010 has no other settings, so its severity is the only thing that can show the import
    // read the right check.
    const std::string e3010 = ItemLegacyErrorKey(3010);
    // The empty-page item has its check at 8000 and takes the number 8002 at "3" into entry 6040.
    // Its row with the check off proves that 8200 and 8002 are removed although neither was
    // stored. In the encoding row 3009 becomes entry 3006 and the fix switch 3201 becomes 3014.
    RunCases({
        {"encoding",
         12,
         101,
         R"({"1000": "1", "3008": "1", "3009": "1", "3201": "1"})",
         {1},
         {{3006, i(1)}, {3014, t}},
         {{"1000", "1"}}},
        {"editing annotations",
         24,
         102,
         R"({"1002": "1", "5015": "1", "5016": "1"})",
         {1},
         {{3053, i(1)}},
         {{"1002", "1"}}},
        {"PostScript fragments",
         1,
         100,
         R"({"1028": "1", "31000": "1", "30200": "1"})",
         {1},
         {{30000, t}},
         {{"1028", "1"}}},
        {"empty page",
         42,
         105,
         R"({"1005": "1", "8000": "1", "8200": "1", "8001": "1", "8002": "3"})",
         {1},
         {{6052, t}, {6039, t}, {6040, i(3)}, {6074, f}, {6057, t}},
         {{"1005", "1"}}},
        {"Fast Web View: the severity only",
         16,
         101,
         "{\"1000\": \"1\", \"3010\": \"1\", \"" + e3010 + "\": \"1\"}",
         {1},
         {{100004, i(1)}},
         {{"1000", "1"}}},
        {"empty page, check off",
         42,
         105,
         R"({"1005": "1", "8000": "0", "8200": "1", "8002": "3"})",
         {0},
         {},
         {{"1005", "1"}}},
    });
}

// These items come from the families 1015, 1017 and 1018. Several have a check and nothing else;
// for them the table can only compare the answer and the settings left.
TEST_F(ItemLegacyImportTableTest, FontItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // Bold and italic get the same profile, with 20000 at "0" and 20001 at "1". Bold answers 0 and
    // removes 20000 alone; italic answers 1 and removes 20001 alone, so neither touches the
    // other's check. In the row for fonts not embedded, details that are not held become false,
    // while 21005 at "3" gives 18013 and 21202 at "1" gives the integer 1 in 18017.
    RunCases({
        {"TrueType",
         85,
         106,
         R"({"1015": "1", "18000": "1", "34004": "1", "34005": "0"})",
         {1},
         {{18004, t}, {18005, f}, {18000, t}},
         {{"1015", "1"}}},
        {"Type 1",
         86,
         106,
         R"({"1015": "1", "18001": "1", "34006": "0", "34007": "1"})",
         {1},
         {{18006, f}, {18007, t}},
         {{"1015", "1"}}},
        {"Type 3", 87, 106, R"({"1015": "1", "18002": "1"})", {1}, {}, {{"1015", "1"}}},
        {"Multiple Master", 88, 106, R"({"1015": "1", "18003": "1"})", {1}, {}, {{"1015", "1"}}},
        {"City, family off: still removes 18008",
         90,
         106,
         R"({"1015": "0", "18008": "1"})",
         {0},
         {},
         {{"1015", "0"}}},
        {"composite",
         89,
         106,
         R"({"1015": "1", "18004": "1", "34008": "0"})",
         {1},
         {{18008, i(0)}},
         {{"1015", "1"}}},
        {"embedded OpenType",
         96,
         106,
         R"({"1018": "1", "34009": "1", "34203": "1"})",
         {1},
         {{18019, t}},
         {{"1018", "1"}}},
        {"not embedded",
         95,
         106,
         R"({"1018": "1", "21001": "1", "21005": "3", "21202": "1"})",
         {1},
         {{18010, f}, {18011, f}, {18012, f}, {18013, i(3)}, {18016, f}, {18017, i(1)}},
         {{"1018", "1"}}},
        {"embedded emulatable",
         98,
         106,
         R"({"1018": "1", "21000": "1", "21200": "1"})",
         {1},
         {{18015, t}},
         {{"1018", "1"}}},
        {"embedded completely",
         97,
         106,
         R"({"1018": "1", "21006": "1", "21007": "0", "21203": "1"})",
         {1},
         {{18014, i(0)}, {18018, t}},
         {{"1018", "1"}}},
        {"composite embedded completely",
         99,
         106,
         R"({"1018": "1", "32000": "1"})",
         {1},
         {},
         {{"1018", "1"}}},
        {"bold",
         132,
         107,
         R"({"1017": "1", "20000": "0", "20001": "1"})",
         {0},
         {},
         {{"1017", "1"}, {"20001", "1"}}},
        {"italic",
         133,
         107,
         R"({"1017": "1", "20000": "0", "20001": "1"})",
         {1},
         {},
         {{"1017", "1"}, {"20000", "0"}}},
        {"outline", 134, 107, R"({"1017": "1", "20002": "1"})", {1}, {}, {{"1017", "1"}}},
    });
}

// Both items belong to family 1023. For the 1-bit item the method switches keep their numbers, so
// legacy 26008 at "0" is entry 26008, false.
TEST_F(ItemLegacyImportTableTest, ImageCompressionItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // For the colour item the numbers run the same up to 26004 and then part: legacy 33001 fills
    // entry 26005, and legacy 26005 fills entry 26006. The fix settings 26200, 26201 and 26202
    // become 26013, 26014 and 26015, here true, 2 and 80. With the family off 33001 goes as well,
    // though it lies outside the item's other numbers.
    RunCases({
        {"1-bit",
         112,
         109,
         R"({"1023": "1", "26006": "1", "26007": "1", "26008": "0", "26009": "1", "26010": "0",
             "26011": "1", "26012": "1", "26203": "1", "26204": "2"})",
         {1},
         {{26007, t},
          {26008, f},
          {26009, t},
          {26010, f},
          {26011, t},
          {26012, t},
          {26016, t},
          {26017, i(2)}},
         {{"1023", "1"}}},
        {"colour: legacy 33001 is JPEG2000, legacy 26005 no compression",
         111,
         109,
         R"({"1023": "1", "26000": "1", "26001": "0", "26002": "1", "26003": "0", "26004": "0",
             "33001": "1", "26005": "1", "26200": "1", "26201": "2", "26202": "80"})",
         {1},
         {{26001, f},
          {26002, t},
          {26003, f},
          {26004, f},
          {26005, t},
          {26006, t},
          {26013, t},
          {26014, i(2)},
          {26015, i(80)}},
         {{"1023", "1"}}},
        {"colour, family off",
         111,
         109,
         R"({"1023": "0", "26000": "1", "33001": "1"})",
         {0},
         {},
         {{"1023", "0"}}},
    });
}

TEST_F(ItemLegacyImportTableTest, PageGeometryItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto real = [](const char* value) { return std::string("[\"real\", ") + value + "]"; };
    // Entry 6027 depends on two settings. If 7307 is "1", then 7308 at 0 or 1 is taken as it is
    // and any other number gives 2. If 7307 is not "1", the result is 2 whatever 7308 says. So "1"
    // with "7" and "3" with "0" both end at 2.
    const auto orientation = [&](const char* choice, const char* named, int32_t expected) {
        return ItemLegacyImportCase{
            "orientation",
            37,
            102,
            std::string(R"({"1004": "1", "7002": "1", "7306": "1", "7307": ")") + choice +
                "\", \"7308\": \"" + named + "\"}",
            {1},
            {{6025, t}, {6027, i(expected)}},
            {{"1004", "1"}}};
    };
    // Size: 7301 at "1" gives 2 in entry 6020; otherwise 7302 decides, where "1" gives 1 and both
    // "0" and "9" give 0. Placement: 7305 at "5" switches moving off in 6024 and leaves the anchor
    // at 0; "2" and "4" are kept as anchors; "9" falls back to anchor 0 with moving still on.
    const auto pageSize = [&](const char* custom, const char* which, const char* anchor,
                              int32_t size, int32_t anchorValue, int32_t move) {
        return ItemLegacyImportCase{
            "page size",
            36,
            102,
            std::string(
                R"({"1004": "1", "7001": "1", "7300": "1", "7303": "595.5", "7304": "842", "7301": ")") +
                custom + "\", \"7302\": \"" + which + "\", \"7305\": \"" + anchor + "\"}",
            {1},
            {{6018, t},
             {6020, i(size)},
             {6021, real("595.5")},
             {6022, i(842)},
             {6023, i(anchorValue)},
             {6024, i(move)}},
            {{"1004", "1"}}};
    };
    // The sizes go in as "595.5" and "842" and come out as a real and an integer, since whole
    // reals are stored as integers. The last row turns the check off and proves that the fix
    // settings 7300 and 7305 go with it.
    RunCases({
        orientation("0", "1", 2),
        orientation("1", "0", 0),
        orientation("1", "1", 1),
        orientation("1", "7", 2),
        orientation("3", "0", 2),
        pageSize("1", "0", "2", 2, 2, 1),
        pageSize("0", "1", "4", 1, 4, 1),
        pageSize("0", "0", "5", 0, 0, 0),
        pageSize("0", "9", "9", 0, 0, 1),
        {"page size, check off",
         36,
         102,
         R"({"1004": "1", "7001": "0", "7300": "1", "7305": "3"})",
         {0},
         {},
         {{"1004", "1"}}},
    });
}

// The families are 1021, 1022 and 1024. Flipped and 16-bit images have a check only; the
// alternate-image item also draws on 31016, which lies far from its other numbers and has to be
// removed with them.
TEST_F(ItemLegacyImportTableTest, ImagePropertyItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // A fix switch is on for any integer but 0, so 27200 at "2" gives true. The version choice
    // 27002 is stored as it is, 1 or 2. 27202 is not read by the incompatible-OPI item and stays
    // behind. For alternate images 25207 at "2" arrives as the integer 2 in entry 26022.
    RunCases({
        {"16 bits", 113, 109, R"({"1022": "1", "33000": "1"})", {1}, {}, {{"1022", "1"}}},
        {"flipped", 116, 110, R"({"1021": "1", "24004": "1"})", {1}, {}, {{"1021", "1"}}},
        {"OPI: any integer but 0 turns the fix on",
         108,
         111,
         R"({"1024": "1", "27000": "1", "27200": "2"})",
         {1},
         {{26018, t}},
         {{"1024", "1"}}},
        {"incompatible OPI: the version from 27002, beside the check",
         117,
         111,
         R"({"1024": "1", "27001": "1", "27002": "1", "27202": "2"})",
         {1},
         {{26019, i(1)}},
         {{"1024", "1"}, {"27202", "2"}}},
        {"incompatible OPI: both versions",
         117,
         111,
         R"({"1024": "1", "27001": "1", "27002": "2"})",
         {1},
         {{26019, i(2)}},
         {{"1024", "1"}}},
        {"OPI missing", 115, 111, R"({"1024": "1", "27003": "1"})", {1}, {}, {{"1024", "1"}}},
        {"alternate images",
         109,
         109,
         R"({"1022": "1", "25008": "1", "31016": "1", "25206": "0", "25207": "2"})",
         {1},
         {{26020, t}, {26021, f}, {26022, i(2)}},
         {{"1022", "1"}}},
        {"16 bits, family off",
         113,
         109,
         R"({"1022": "0", "33000": "1"})",
         {0},
         {},
         {{"1022", "0"}}},
    });
}

// Items without a legacy form answer 0 and leave every legacy setting in place.
TEST_F(ItemLegacyImportTableTest, ItemsWithoutALegacyForm) {
    // The same settings in both notations: this map is what must be left, the JSON below is what
    // goes in. They have to be kept equal, as the test rests on nothing being changed.
    const LegacyLines all = {{"1020", "1"},  {"1021", "1"},  {"1022", "1"},
                             {"23000", "1"}, {"24000", "1"}, {"25000", "1"}};
    const std::string json =
        R"({"1020": "1", "1021": "1", "1022": "1", "23000": "1", "24000": "1", "25000": "1"})";
    // The family keys and checks are all on, so an item that took over a neighbour's check would
    // answer something other than 0. RunCases also makes sure that no record was stored.
    RunCases({
        {"white knockout", 142, 108, json, {0}, {}, all},
        {"invisible text and layers", 145, 110, json, {0}, {}, all},
        {"number of images", 146, 109, json, {0}, {}, all},
        {"corrupt font", 144, 106, json, {0}, {}, all},
    });
}

TEST_F(ItemLegacyImportTableTest, SpotColourBindingAndColourSpaceItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const std::string e11001 = ItemLegacyErrorKey(11001);
    // One legacy check, 11001, stands for both calibrated items. Each row gets its own file with
    // these settings, so each item is shown to read the check without help from the other.
    const std::string calibrated =
        "{\"1008\": \"1\", \"11001\": \"1\", \"11201\": \"1\", \"" + e11001 + "\": \"1\"}";
    // Both calibrated items take the shared check over and leave its keys for the other.
    const LegacyLines calibratedLeft = {
        {"1008", "1"}, {"11001", "1"}, {"11201", "1"}, {e11001, "1"}};
    // From the shared settings the gray item fills entry 11009 and the RGB item 11004, both with
    // severity 1. Since neither removes 11001, the one imported first does not rob the other, and
    // this holds with the family off too. The remaining items remove their keys as usual; the spot
    // colour row reads 12002 at "3" into 11017.
    RunCases({
        {"spot colour",
         58,
         104,
         R"({"1009": "1", "12000": "1", "12001": "1", "12002": "3", "12200": "0"})",
         {1},
         {{11016, t}, {11017, i(3)}, {11057, f}, {11018, t}},
         {{"1009", "1"}}},
        {"spot colour All",
         59,
         104,
         R"({"1009": "1", "12003": "1", "12004": "1", "12201": "1"})",
         {1},
         {{11019, i(1)}, {11058, t}},
         {{"1009", "1"}}},
        {"binding",
         15,
         101,
         R"({"1000": "1", "3012": "1", "3013": "1", "3202": "1"})",
         {1},
         {{3007, i(1)}, {3015, t}},
         {{"1000", "1"}}},
        {"calibrated gray", 55, 103, calibrated, {1}, {{11009, t}, {100004, i(1)}}, calibratedLeft},
        {"calibrated RGB", 54, 103, calibrated, {1}, {{11004, t}, {100004, i(1)}}, calibratedLeft},
        {"calibrated gray, family off",
         55,
         103,
         R"({"1008": "0", "11001": "1"})",
         {0},
         {},
         {{"1008", "0"}, {"11001", "1"}}},
        {"ICC default colour spaces",
         67,
         104,
         R"({"1010": "1", "35001": "1", "35003": "1"})",
         {1},
         {{11073, t}},
         {{"1010", "1"}}},
        {"ICC based",
         64,
         103,
         R"({"1008": "1", "11003": "1", "11203": "0"})",
         {1},
         {{11006, f}},
         {{"1008", "1"}}},
    });
}

// The spot names are the long part of this item. The first stands at 12013 and becomes entry
// 11025. The others run from 12018 to 12044 and become 11028 to 11054, that is, the legacy number
// less 990.
TEST_F(ItemLegacyImportTableTest, NumberOfSeparations) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    // Both ends of the name row are checked, 12018 and 12044, and 11029 as a name that is not held
    // and so is empty. 12016 lies in the gap between the names but is the check of another item,
    // so it must stay. A loop over the whole number range would remove it by mistake.
    RunCases({
        {"separations",
         57,
         103,
         R"({"1009": "1", "12007": "1", "12008": "2", "12009": "5", "12010": "1", "12011": "0",
             "12012": "1", "12013": "Varnish", "12018": "Die", "12044": "Last", "12014": "1",
             "12015": "3", "38015": "1", "12016": "1"})",
         {1},
         {{11020, i(2)},
          {11021, i(5)},
          {11022, t},
          {11023, f},
          {11024, t},
          {11025, text("Varnish")},
          {11028, text("Die")},
          {11029, text("")},
          {11054, text("Last")},
          {11026, t},
          {11027, i(3)},
          // The four process switches agree: the record keeps them as one (version 1).
          {11094, "<absent>"},
          {100005, i(1)},
          {11056, t}},
         {{"1009", "1"}, {"12016", "1"}}},
        {"separations, family off",
         57,
         103,
         R"({"1009": "0", "12007": "1", "12020": "x", "38015": "1"})",
         {0},
         {},
         {{"1009", "0"}}},
    });
}

// Severity keys of a legacy check, as a JSON fragment: error on, signed off as given.
std::string ItemLegacySeverityJson(int32_t check, bool signOff) {
    // The text has no braces and no comma at either end, so the caller adds them. With signOff
    // true the record is expected to hold severity 2, with false severity 1.
    return "\"" + ItemLegacyErrorKey(check) + "\": \"1\", \"" + ItemLegacySignOffKey(check) +
           "\": \"" + (signOff ? "1" : "0") + "\"";
}

// The number is passed as text, because the comparison is with the probe's printed form;
// formatting a double here could add digits, as std::to_string turns 9.5 into 9.500000.
std::string ItemLegacyReal(const char* value) {
    return std::string("[\"real\", ") + value + "]";
}

TEST_F(ItemLegacyImportTableTest, ImageGeometryItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // Rotated and scaled share family 1021 but not their checks: the scaled row holds 24000 and
    // must leave it. The row with the family off shows that the item's own keys 24000 to 24002 go,
    // while the two severity settings remain, since these are dealt with only when a check is
    // taken over.
    RunCases({
        {"rotated",
         114,
         0,
         "{\"1021\": \"1\", \"24000\": \"1\", \"24001\": \"1\", \"24002\": \"7\", " +
             ItemLegacySeverityJson(24000, true) + "}",
         {1},
         {{100004, i(2)}, {26023, t}, {26024, i(7)}},
         {{"1021", "1"}}},
        {"scaled",
         120,
         0,
         R"({"1021": "1", "24005": "1", "24006": "0", "24007": "12", "24000": "1"})",
         {1},
         {{100004, i(0)}, {26025, f}, {26026, i(12)}},
         {{"1021", "1"}, {"24000", "1"}}},
        {"skewed: only the severity",
         118,
         0,
         "{\"1021\": \"1\", \"24003\": \"1\", " + ItemLegacySeverityJson(24003, false) + "}",
         {1},
         {{100004, i(1)}},
         {{"1021", "1"}}},
        {"rotated, family off: its keys go all the same",
         114,
         0,
         "{\"1021\": \"0\", \"24000\": \"1\", \"24001\": \"1\", \"24002\": \"7\", " +
             ItemLegacySeverityJson(24000, true) + "}",
         {0},
         {},
         {{"1021", "0"}, {ItemLegacyErrorKey(24000), "1"}, {ItemLegacySignOffKey(24000), "1"}}},
        {"scaled, check off",
         120,
         0,
         R"({"1021": "1", "24005": "0", "24007": "3"})",
         {0},
         {},
         {{"1021", "1"}}},
    });
}

// The ink item picks one of two legacy thresholds for entry 11013. Its rows hold both with
// different values, 2.5 and 9.5, so a wrong pick cannot go unseen.
TEST_F(ItemLegacyImportTableTest, InkCoverageAndInvisibleTextItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto r = ItemLegacyReal;
    // With 40101 at "1" the threshold comes from 40102, here 2.5, and entry 11014 is 0. With any
    // other number, such as "2", it comes from 36001, here 9.5, and 11014 is 1. With the family
    // off both thresholds go, but 11008 stays as another item's check. The same goes for 22201 in
    // the invisible-text row, which the white-text item reads.
    RunCases({
        {"ink coverage of the page",
         49,
         0,
         R"({"1008": "1", "11004": "1", "11005": "320", "36000": "1", "40101": "1",
             "40102": "2.5", "36001": "9.5", "11006": "1", "11007": "2"})",
         {1},
         {{11000, i(320)},
          {11012, t},
          {11013, r("2.5")},
          {11014, i(0)},
          {11001, t},
          {11002, i(2)},
          {11010, t}},
         {{"1008", "1"}}},
        {"ink coverage per object: 40101 other than 1",
         49,
         0,
         R"({"1008": "1", "11004": "1", "11005": "300", "36000": "0", "40101": "2",
             "40102": "2.5", "36001": "9.5"})",
         {1},
         {{11000, i(300)}, {11012, f}, {11013, r("9.5")}, {11014, i(1)}, {11001, f}},
         {{"1008", "1"}}},
        {"ink coverage, family off",
         49,
         0,
         R"({"1008": "0", "11004": "1", "11005": "300", "40101": "1", "40102": "2",
             "36000": "1", "36001": "1", "11006": "1", "11007": "1", "11008": "1"})",
         {0},
         {},
         {{"1008", "0"}, {"11008", "1"}}},
        {"invisible text",
         110,
         0,
         R"({"1019": "1", "22009": "1", "22202": "1", "22201": "1"})",
         {1},
         {{22007, t}},
         {{"1019", "1"}, {"22201", "1"}}},
        {"layers",
         119,
         0,
         "{\"1031\": \"1\", \"33003\": \"1\", " + ItemLegacySeverityJson(33003, true) + "}",
         {1},
         {{100004, i(2)}},
         {{"1031", "1"}}},
        {"layers, family off", 119, 0, R"({"1031": "0", "33003": "1"})", {0}, {}, {{"1031", "0"}}},
    });
}

TEST_F(ItemLegacyImportTableTest, NumberOfPagesAndObjectsOutsideThePageBox) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // Every number that could be picked is present with a value of its own: 12 and 4 as page
    // counts, 20 and 8 as pad counts. The result therefore tells which setting was used.
    const std::string all = R"("8201": "1", "8006": "12", "8005": "4", "8007": "0",
        "8008": "4", "8203": "20", "8204": "8")";
    // The arguments condition and pad become 8004 and 8202, the two choices that decide which of
    // the shared settings are read. The pad mode is expected in entry 6054 unchanged, so it is
    // computed from the same text.
    const auto pages = [&](const char* what, const char* condition, const char* pad, int32_t op,
                           int32_t count, int32_t padCount) {
        return ItemLegacyImportCase{what,
                                    43,
                                    0,
                                    std::string("{\"1005\": \"1\", \"8003\": \"1\", ") + all +
                                        ", \"8004\": \"" + condition + "\", \"8202\": \"" + pad +
                                        "\"}",
                                    {1},
                                    {{6053, t},
                                     {6041, i(op)},
                                     {6042, i(count)},
                                     {6054, i(std::stoi(pad))},
                                     {6055, i(padCount)}},
                                    {{"1005", "1"}}};
    };
    // Condition 0 takes the operator from 8005, here 4. Condition 1 goes by 8007, where 0 gives 6
    // and 1 gives 7. Condition 2 gives 8 and takes the count from 8008 instead of 8006. Anything
    // out of range, be it condition 5, parity 2 or operator 6, keeps the item's operator 3. Pad
    // mode 0 reads 8203, mode 1 reads 8204, and mode 2 leaves the count at 0.
    RunCases({
        pages("a comparison, padded to a count", "0", "0", 4, 12, 20),
        pages("odd, padded to a multiple", "1", "1", 6, 12, 8),
        pages("not a multiple of 8008", "2", "1", 8, 4, 8),
        // A pad mode other than 0 and 1 is stored, the pad count stays.
        pages("a condition out of range keeps the operator", "5", "2", 3, 12, 0),
        {"even",
         43,
         0,
         R"({"1005": "1", "8003": "1", "8004": "1", "8007": "1"})",
         {1},
         {{6041, i(7)}, {6053, f}},
         {{"1005", "1"}}},
        {"parity 2 keeps the operator as it was",
         43,
         0,
         R"({"1005": "1", "8003": "1", "8004": "1", "8007": "2", "8006": "5"})",
         {1},
         {{6041, i(3)}, {6042, i(5)}},
         {{"1005", "1"}}},
        {"a comparison operator out of range",
         43,
         0,
         R"({"1005": "1", "8003": "1", "8004": "0", "8005": "6"})",
         {1},
         {{6041, i(3)}},
         {{"1005", "1"}}},
        {"number of pages, family off",
         43,
         0,
         std::string("{\"1005\": \"0\", \"8003\": \"1\", \"8004\": \"1\", ") + all + "}",
         {0},
         {},
         {{"1005", "0"}}},
        {"objects outside the page box",
         44,
         0,
         "{\"1005\": \"1\", \"8009\": \"1\", \"8010\": \"3\", \"8205\": \"1\", " +
             ItemLegacySeverityJson(8009, false) + "}",
         {1},
         {{100004, i(1)}, {6043, i(3)}, {6056, t}},
         {{"1005", "1"}}},
        {"objects outside the page box, check off",
         44,
         0,
         R"({"1005": "1", "8009": "0", "8010": "3", "8205": "1"})",
         {0},
         {},
         {{"1005", "1"}}},
    });
}

// Two of these items have legacy numbers outside the range of the others: the JavaScript check is
// 31012 and the actions check 31017. Their records still use entries 29006 and 29007, and this is
// where a mix-up could happen.
TEST_F(ItemLegacyImportTableTest, OtherObjectsItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // The JavaScript row holds 31207 at "1" and 29006 at "0": entry 29006 must be true, so it came
    // from 31207, and legacy 29006 must stay. The actions row is the mirror image, with 31210 at
    // "0" against 29007 at "1". For form fields 29008 is held at "1", yet the entry keeps its 0,
    // as that method has no legacy setting.
    RunCases({
        {"JavaScript from its own numbers",
         124,
         0,
         "{\"1026\": \"1\", \"31012\": \"1\", \"31207\": \"1\", \"29006\": \"0\", " +
             ItemLegacySeverityJson(31012, true) + "}",
         {1},
         {{100004, i(2)}, {29006, t}},
         {{"1026", "1"}, {"29006", "0"}}},
        {"actions from its own numbers",
         125,
         0,
         R"({"1026": "1", "31017": "1", "31210": "0", "29007": "1", "29207": "1"})",
         {1},
         {{29007, f}},
         {{"1026", "1"}, {"29007", "1"}, {"29207", "1"}}},
        {"form fields: the method keeps its value",
         126,
         0,
         R"({"1026": "1", "29000": "1", "29200": "1", "29008": "1"})",
         {1},
         {{29000, t}, {29008, i(0)}},
         {{"1026", "1"}, {"29008", "1"}}},
        {"thumbnails",
         127,
         0,
         R"({"1026": "1", "29001": "1", "29201": "1"})",
         {1},
         {{29001, t}},
         {{"1026", "1"}}},
        {"marked content",
         131,
         0,
         R"({"1026": "1", "29005": "1", "29205": "0"})",
         {1},
         {{29005, f}},
         {{"1026", "1"}}},
        {"bookmarks, family off: both keys go",
         128,
         0,
         R"({"1026": "0", "29002": "1", "29202": "1", "29003": "1"})",
         {0},
         {},
         {{"1026", "0"}, {"29003", "1"}}},
    });
}

// Several of these items are rows of numbers copied one after another. The values differ from
// field to field, so that two swapped neighbours are noticed.
TEST_F(ItemLegacyImportTableTest, PageGeometryCheckItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto r = ItemLegacyReal;
    // The page box layout shifts by one within the same range: legacy 6001 is entry 6000 and
    // legacy 6002 is entry 6001, so a setting must not be mistaken for the entry of its own
    // number. The placement 7310 follows the rule of 7305: 3 gives anchor 3 and moving on, 5
    // moving off, 9 anchor 0 with moving on. The scale method 34202 has no such limit and keeps
    // its 9. Neighbouring keys such as 38035, 6206 and 38053 stay.
    RunCases({
        {"page bleed",
         46,
         0,
         R"({"1033": "1", "38020": "1", "38021": "1.5", "38022": "2.5", "38023": "3.5",
             "38024": "4.5", "38025": "1", "38026": "2", "38027": "5.5", "38028": "6.5",
             "38029": "7.5", "38030": "8.5", "38031": "0", "38035": "1", "38033": "1",
             "38034": "1"})",
         {1},
         {{6058, r("1.5")},
          {6059, r("2.5")},
          {6060, r("3.5")},
          {6061, r("4.5")},
          {6062, t},
          {6063, i(2)},
          {6064, r("5.5")},
          {6065, r("6.5")},
          {6066, r("7.5")},
          {6067, r("8.5")},
          {6068, f},
          {6069, t},
          {6070, t}},
         {{"1033", "1"}, {"38035", "1"}}},
        {"page bleed, family off",
         46,
         0,
         R"({"1033": "0", "38020": "1", "38021": "1", "38035": "1", "38033": "1"})",
         {0},
         {},
         {{"1033", "0"}, {"38035", "1"}}},
        {"page box layout over the same numbers",
         34,
         0,
         R"({"1003": "1", "6000": "1", "6001": "1", "6002": "3.25", "6003": "0.5",
             "6004": "2", "6200": "1", "6201": "4", "6202": "3", "6203": "2", "6204": "1",
             "6205": "7", "6206": "1"})",
         {1},
         {{6000, i(1)},
          {6001, r("3.25")},
          {6002, r("0.5")},
          {6003, i(2)},
          {6004, t},
          {6005, i(4)},
          {6006, i(3)},
          {6007, i(2)},
          {6008, i(1)},
          {6009, i(7)}},
         {{"1003", "1"}, {"6206", "1"}}},
        {"page size, content left where it is",
         38,
         0,
         "{\"1004\": \"1\", \"7003\": \"1\", \"7004\": \"595.5\", \"7005\": \"842.5\", "
         "\"7309\": \"1\", \"7310\": \"5\", " +
             ItemLegacySeverityJson(7003, true) + "}",
         {1},
         {{100004, i(2)},
          {6012, r("595.5")},
          {6013, r("842.5")},
          {6029, i(0)},
          {6032, i(0)},
          {6018, t}},
         {{"1004", "1"}}},
        {"page size, anchor 3",
         38,
         0,
         R"({"1004": "1", "7003": "1", "7004": "10.5", "7310": "3"})",
         {1},
         {{6029, i(3)}, {6032, i(1)}, {6018, f}},
         {{"1004", "1"}}},
        {"page size, placement out of range",
         38,
         0,
         R"({"1004": "1", "7003": "1", "7310": "9"})",
         {1},
         {{6029, i(0)}, {6032, i(1)}},
         {{"1004", "1"}}},
        {"fit to rows",
         40,
         0,
         R"({"1004": "1", "7009": "1", "7010": "20.5", "7011": "2.5", "7312": "1",
             "7006": "1"})",
         {1},
         {{6016, r("20.5")}, {6017, r("2.5")}, {6031, t}, {6035, t}},
         {{"1004", "1"}, {"7006", "1"}}},
        {"fit to columns",
         39,
         0,
         R"({"1004": "1", "7006": "1", "7007": "30.5", "7008": "1.5", "7311": "1"})",
         {1},
         {{6014, r("30.5")}, {6015, r("1.5")}, {6030, t}},
         {{"1004", "1"}}},
        {"fit to columns, family off",
         39,
         0,
         R"({"1004": "0", "7006": "1", "7007": "30", "7008": "1", "7311": "1"})",
         {0},
         {},
         {{"1004", "0"}}},
        {"safe type zone",
         45,
         0,
         R"({"1005": "1", "8011": "1", "8012": "2", "8013": "1", "8014": "10.5",
             "8015": "11.5", "8016": "12.5", "8017": "13.5", "8018": "0", "8019": "1"})",
         {1},
         {{6044, i(2)},
          {6045, t},
          {6046, r("10.5")},
          {6047, r("11.5")},
          {6048, r("12.5")},
          {6049, r("13.5")},
          {6050, f},
          {6051, t}},
         {{"1005", "1"}}},
        {"position of the media box",
         35,
         0,
         R"({"1003": "1", "38050": "1", "38052": "1", "38053": "1"})",
         {1},
         {{6071, t}},
         {{"1003", "1"}, {"38053", "1"}}},
        {"scaled page: the method unclamped",
         41,
         0,
         R"({"1033": "1", "34003": "1", "34201": "1", "34202": "9"})",
         {1},
         {{6033, t}, {6034, i(9)}},
         {{"1033", "1"}}},
    });
}

// The trapped-flag item has an exception to the usual clean-up: 3016 is read into entry 3009 but
// stays in the profile, both after an import and with the family off.
TEST_F(ItemLegacyImportTableTest, TrappingVersionAndDeviceItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // The version check also shifts within its own range: legacy 3002 at "4" becomes entry 3001
    // and legacy 3006 at "6" becomes 3005. Its fix comes from 31208 and 31209, which become 3012
    // and 3013. The key items store the version numbers 39001 and 39002 unchanged, here 6 and 4.
    RunCases({
        {"PDF/X trapnet annotation",
         2,
         0,
         R"({"1028": "1", "31002": "1", "39001": "6"})",
         {1},
         {{30054, i(6)}},
         {{"1028", "1"}}},
        {"trapped flag: legacy 3016 is read and stays",
         14,
         0,
         "{\"1000\": \"1\", \"3014\": \"1\", \"3015\": \"1\", \"3016\": \"1\", \"3017\": \"0\", "
         "\"3203\": \"1\", \"3204\": \"2\", " +
             ItemLegacySeverityJson(3014, false) + "}",
         {1},
         {{100004, i(1)}, {3008, t}, {3009, t}, {3010, f}, {3016, t}, {3017, i(2)}},
         {{"1000", "1"}, {"3016", "1"}}},
        {"trapped flag, family off",
         14,
         0,
         R"({"1000": "0", "3014": "1", "3015": "1", "3016": "1", "3017": "1", "3203": "1",
             "3204": "1"})",
         {0},
         {},
         {{"1000", "0"}, {"3016", "1"}}},
        {"pre-separated pages", 4, 0, R"({"1028": "1", "31013": "1"})", {1}, {}, {{"1028", "1"}}},
        {"PDF version check over the same numbers",
         9,
         0,
         R"({"1000": "1", "3000": "1", "3001": "0", "3002": "4", "3003": "5", "3004": "1",
             "3005": "1", "3006": "6", "31208": "1", "31209": "3"})",
         {1},
         {{3000, i(0)},
          {3001, i(4)},
          {3002, i(5)},
          {3003, t},
          {3004, i(1)},
          {3005, i(6)},
          {3012, t},
          {3013, i(3)}},
         {{"1000", "1"}}},
        {"PDF version key",
         3,
         0,
         R"({"1028": "1", "31003": "1", "39002": "4", "30205": "1"})",
         {1},
         {{30055, i(4)}, {30025, t}},
         {{"1028", "1"}}},
        {"PostScript device needs, family off",
         17,
         0,
         R"({"1000": "0", "3018": "1"})",
         {0},
         {},
         {{"1000", "0"}}},
        {"PostScript device needs",
         17,
         0,
         R"({"1000": "1", "3018": "1"})",
         {1},
         {},
         {{"1000", "1"}}},
        {"unknown objects",
         5,
         0,
         "{\"1028\": \"1\", \"31014\": \"1\", " + ItemLegacySeverityJson(31014, true) + "}",
         {1},
         {{100004, i(2)}},
         {{"1028", "1"}}},
    });
}

TEST_F(ItemLegacyImportTableTest, RenderingItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // Same logic as the print-setting fix among the annotation items: one switch alone turns the
    // fix on, with method 1 for apply and 0 for remove; both or neither leave it off. The curve
    // choice 16001 is held at "7" to show that it is not limited.
    const auto transfer = [&](const char* remove, const char* apply, bool fix, int32_t method) {
        return ItemLegacyImportCase{
            "transfer curve",
            75,
            0,
            std::string(R"({"1013": "1", "16000": "1", "16001": "7", "16200": ")") + remove +
                "\", \"16201\": \"" + apply + "\"}",
            {1},
            {{16000, i(7)}, {16002, fix ? t : f}, {16003, i(method)}},
            {{"1013", "1"}}};
    };
    // Undercolour removal is the exception among the choices: 16005 at "7" is brought down to 2,
    // while halftone and black generation keep a 7 as it is. The two wrong-intent items read
    // separate blocks, 16008 onwards for text and 16011 onwards for images. The last row holds
    // 16002 to prove that the transfer-curve item leaves the halftone check alone.
    RunCases({
        transfer("1", "1", false, 0),
        transfer("1", "0", true, 0),
        transfer("0", "1", true, 1),
        transfer("0", "0", false, 0),
        {"halftone unclamped",
         76,
         0,
         R"({"1013": "1", "16002": "1", "16003": "7", "16202": "1"})",
         {1},
         {{16001, i(7)}, {16004, t}},
         {{"1013", "1"}}},
        {"undercolour removal clamped",
         77,
         0,
         R"({"1013": "1", "16004": "1", "16005": "7", "16203": "1"})",
         {1},
         {{16014, i(2)}, {16015, t}},
         {{"1013", "1"}}},
        {"undercolour removal 1",
         77,
         0,
         R"({"1013": "1", "16004": "1", "16005": "1"})",
         {1},
         {{16014, i(1)}, {16015, f}},
         {{"1013", "1"}}},
        {"black generation unclamped",
         93,
         0,
         R"({"1013": "1", "16006": "1", "16007": "7", "16204": "0"})",
         {1},
         {{16016, i(7)}, {16017, f}},
         {{"1013", "1"}}},
        {"halftone phase",
         94,
         0,
         R"({"1013": "1", "16015": "1", "16210": "1"})",
         {1},
         {{16018, t}},
         {{"1013", "1"}}},
        {"rendering intent",
         78,
         0,
         R"({"1013": "1", "16014": "1", "16209": "1"})",
         {1},
         {{16013, t}},
         {{"1013", "1"}}},
        {"wrong intent of text",
         79,
         0,
         R"({"1013": "1", "16008": "1", "16009": "1", "16010": "7", "16205": "1",
             "16206": "9"})",
         {1},
         {{16005, i(1)}, {16006, i(7)}, {16007, t}, {16008, i(9)}},
         {{"1013", "1"}}},
        {"wrong intent of images",
         80,
         0,
         R"({"1013": "1", "16011": "1", "16012": "0", "16013": "2", "16207": "0",
             "16208": "3"})",
         {1},
         {{16009, i(0)}, {16010, i(2)}, {16011, f}, {16012, i(3)}},
         {{"1013", "1"}}},
        {"family off: every key of the item goes",
         75,
         0,
         R"({"1013": "0", "16000": "1", "16001": "1", "16200": "1", "16201": "1",
             "16002": "1"})",
         {0},
         {},
         {{"1013", "0"}, {"16002", "1"}}},
    });
}

// The permission items have one form: a check followed by its choice, such as 5005 and 5006 for
// printing, which become the single entry 3048. All of them share family 1002.
TEST_F(ItemLegacyImportTableTest, SecurityItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    // The choice is not limited, as 5014 at "4" shows. Security usage has six switches, two of
    // them, 34000 and 34001, outside the block from 5001 to 5004; they go to entries 3056 and
    // 3057. The zeros at 5002 and 34000 tell the two groups apart, and with the check off all six
    // must be gone.
    RunCases({
        {"printing",
         19,
         0,
         R"({"1002": "1", "5005": "1", "5006": "0"})",
         {1},
         {{3048, i(0)}},
         {{"1002", "1"}}},
        {"editing, choice unclamped",
         23,
         0,
         R"({"1002": "1", "5013": "1", "5014": "4"})",
         {1},
         {{3052, i(4)}},
         {{"1002", "1"}}},
        {"form filling",
         25,
         0,
         R"({"1002": "1", "5017": "1", "5018": "1"})",
         {1},
         {{3054, i(1)}},
         {{"1002", "1"}}},
        {"assembly",
         26,
         0,
         "{\"1002\": \"1\", \"5019\": \"1\", \"5020\": \"1\", " +
             ItemLegacySeverityJson(5019, true) + "}",
         {1},
         {{100004, i(2)}, {3055, i(1)}},
         {{"1002", "1"}}},
        {"printing, family off",
         19,
         0,
         R"({"1002": "0", "5005": "1", "5006": "1"})",
         {0},
         {},
         {{"1002", "0"}}},
        {"security usage",
         18,
         0,
         R"({"1002": "1", "5000": "1", "5001": "1", "5002": "0", "5003": "1", "34000": "0",
             "34001": "1", "5004": "1"})",
         {1},
         {{3044, t}, {3045, f}, {3046, t}, {3056, f}, {3057, t}, {3047, t}},
         {{"1002", "1"}}},
        {"security usage, check off",
         18,
         0,
         R"({"1002": "1", "5000": "0", "5001": "1", "5002": "1", "5003": "1", "34000": "1",
             "34001": "1", "5004": "1"})",
         {0},
         {},
         {{"1002", "1"}}},
    });
}

// Some rows complete earlier ones: 12016 and 22201, which the separation and invisible-text items
// had to leave, are taken over here by the items they belong to.
TEST_F(ItemLegacyImportTableTest, SpotColourNameTextAndTransparencyItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto r = ItemLegacyReal;
    // The suffix choice 40100 is held at "17" and must arrive as 17. For black text 22006 is the
    // switch for the limit and 22007 the limit itself, which become entries 22003 and 22004. The
    // last row keeps 17000, the check of the plain transparency item, although the family they
    // share is off.
    RunCases({
        {"spot colour suffix, the choice as it is",
         60,
         0,
         R"({"1009": "1", "12005": "1", "40100": "17", "12202": "1"})",
         {1},
         {{11061, i(17)}, {11059, t}, {11062, t}},
         {{"1009", "1"}}},
        {"ambiguous spot colours",
         61,
         0,
         R"({"1009": "1", "12016": "1"})",
         {1},
         {},
         {{"1009", "1"}}},
        {"spot colour alternate",
         62,
         0,
         R"({"1009": "1", "12017": "1", "12203": "1"})",
         {1},
         {{11060, t}},
         {{"1009", "1"}}},
        {"spot colour alternate, family off",
         62,
         0,
         R"({"1009": "0", "12017": "1", "12203": "1"})",
         {0},
         {},
         {{"1009", "0"}}},
        {"white text",
         105,
         0,
         R"({"1019": "1", "22008": "1", "22201": "1"})",
         {1},
         {{22006, t}},
         {{"1019", "1"}}},
        {"black text",
         106,
         0,
         R"({"1019": "1", "22005": "1", "22006": "1", "22007": "8.5", "22200": "1"})",
         {1},
         {{22003, t}, {22004, r("8.5")}, {22005, t}},
         {{"1019", "1"}}},
        {"transparency",
         81,
         0,
         R"({"1014": "1", "17000": "1", "17200": "1"})",
         {1},
         {{17000, t}},
         {{"1014", "1"}}},
        {"transparency with spot colour",
         82,
         0,
         R"({"1014": "1", "17001": "1", "17201": "0", "17202": "1"})",
         {1},
         {{17001, f}, {17002, t}},
         {{"1014", "1"}}},
        {"transparency with overprint",
         83,
         0,
         R"({"1014": "1", "17002": "1", "17203": "1", "17204": "0"})",
         {1},
         {{17003, t}, {17004, f}},
         {{"1014", "1"}}},
        {"blending colour space",
         84,
         0,
         R"({"1014": "1", "17003": "1", "17205": "1", "17206": "2"})",
         {1},
         {{17005, t}, {17006, i(2)}},
         {{"1014", "1"}}},
        {"transparency, family off",
         84,
         0,
         R"({"1014": "0", "17003": "1", "17205": "1", "17206": "2", "17000": "1"})",
         {0},
         {},
         {{"1014", "0"}, {"17000", "1"}}},
    });
}

// The text-size item converts each of its two legacy checks into an item of its own.
TEST_F(ItemLegacyImportTest, TextSizeInstances) {
    // Item type 104 in category 107. The first check has a size only, the second also a number of
    // plates in 22004, and the severity is given for the second alone.
    const LegacyImportRun both = Run(
        "{\"settings\": {\"1019\": \"1\", \"22000\": \"1\", \"22001\": \"4.5\", \"22002\": \"1\", "
        "\"22003\": \"6.5\", \"22004\": \"3\", \"22005\": \"0\", " +
            ItemLegacySeverityJson(22002, false) + "}}",
        107, 104);
    // Two instances and a closing call that finds no more. The checks are told apart by entry
    // 22001, false for the first and true for the second.
    EXPECT_EQ(both.answers, std::vector<int32_t>({2, 2, 0}));
    EXPECT_EQ(Entry(both, 107, 0, 22000), "[\"real\", 4.5]");
    EXPECT_EQ(Entry(both, 107, 0, 22001), kLegacyFalse);
    EXPECT_EQ(Entry(both, 107, 0, 100004), ItemLegacyImportInt(0));
    EXPECT_EQ(Entry(both, 107, 1, 22000), "[\"real\", 6.5]");
    EXPECT_EQ(Entry(both, 107, 1, 22001), kLegacyTrue);
    EXPECT_EQ(Entry(both, 107, 1, 22002), ItemLegacyImportInt(3));
    EXPECT_EQ(Entry(both, 107, 1, 100004), ItemLegacyImportInt(1));
    EXPECT_EQ(Entry(both, 107, 1, 22008), kLegacyTrue);
    // 22005 is the check of the black-text item, the next number after this item's own range, and
    // must not be swept away even at "0".
    EXPECT_EQ(both.left, (LegacyLines{{"1019", "1"}, {"22005", "0"}}));

    const LegacyImportRun off = Run(
        R"({"settings": {"1019": "0", "22000": "1", "22001": "4", "22002": "1", "22004": "2"}})",
        107, 104);
    // With the family off a single call answers 0 and removes the keys of both checks, also those
    // without a partner such as 22004.
    EXPECT_EQ(off.answers, std::vector<int32_t>({0}));
    EXPECT_EQ(off.left, (LegacyLines{{"1019", "0"}}));
}

// One fix of a compliance item and the legacy profile it imports from: the whole JSON of the
// legacy profile (settings and ICC profiles).
struct ItemLegacyFixCase {
    const char* what;
    // The number of the fix as CreateFixItem takes it. The same numbers are found under key 100000
    // of the fixes stored inside a compliance item.
    int32_t kind;
    int32_t versionCode;
    // Decides which set of legacy numbers is read. Image compression, for example, is at 37213 for
    // a PDF/X item and at 40213 for a PDF/A item, and the other set must be left alone.
    bool pdfx;
    std::string json;
    // A single number, because a fix is asked once only: 1 for taken over, 0 for off or without a
    // legacy form.
    int32_t answer;
    std::vector<std::pair<int32_t, std::string>> entries;
    LegacyLines left;
};

TEST_F(ItemLegacyImportTest, FixItems) {
    const std::string t = kLegacyTrue;
    const std::string f = kLegacyFalse;
    const auto i = ItemLegacyImportInt;
    const auto r = ItemLegacyReal;
    const auto text = [](const char* value) {
        return std::string("[\"string\", \"") + value + "\"]";
    };
    const std::string md5 = MD5(kLegacyImportSRGB);
    const auto icc = [&](const char* name) {
        return "[\"dict\", {\"ICCName\": [\"string\", \"" + std::string(name) +
               "\"], \"ICCProfile\": [\"stream\", \"" + md5 + "\"]}]";
    };
    const std::string noICC = "[\"dict\", {\"ICCName\": [\"string\", \"\"]}]";
    // Builds a legacy profile with ICC profiles from a list of keys parted by blanks. For "37247
    // 37248" both keys get the sRGB file, named "Profile 37247" and "Profile 37248". The names
    // differ while the streams are equal, so the name is what shows that a profile reached the
    // right entry.
    const auto withICC = [&](const std::string& settings, const std::string& profiles) {
        std::string json = "{\"settings\": " + settings + ", \"icc\": {";
        std::istringstream keys(profiles);
        std::string key;
        // Puts the comma before each key but the first, as JSON allows none at the end.
        bool first = true;
        while (keys >> key) {
            json += (first ? "\"" : ", \"") + key + "\": [\"Profile " + key + "\", \"" +
                    kLegacyImportSRGB + "\"]";
            first = false;
        }
        return json + "}}";
    };
    const auto plain = [](const std::string& settings) {
        return "{\"settings\": " + settings + "}";
    };
    // Some fixes have a switch of their own, such as 37213. Others have none and count as on when
    // one of their details is: colour conversion with 37235 alone, viewer preferences with 37224
    // alone, though 37227 and 37229 are not enough. A fix that is off still removes its keys and
    // ICC profiles. 40206 is the exception: it enables the PDF/A output intent and stays. Kinds 15
    // and 16 have no legacy form and leave the settings of others in place.
    const ItemLegacyFixCase cases[] = {
        {"image compression of a PDF/X item: its own numbers",
         0,
         3,
         true,
         plain(R"({"37213": "1", "37214": "0", "37215": "3", "40213": "1", "40214": "1"})"),
         1,
         {{30011, i(0)}, {30012, i(3)}},
         {{"40213", "1"}, {"40214", "1"}}},
        {"image compression of a PDF/A item",
         0,
         1,
         false,
         plain(R"({"40213": "1", "40214": "0", "40215": "2", "37213": "1"})"),
         1,
         {{30011, i(0)}, {30012, i(2)}},
         {{"37213", "1"}}},
        {"one-bit compression off: the keys go",
         1,
         3,
         true,
         plain(R"({"37216": "0", "37217": "1"})"),
         0,
         {},
         {}},
        {"one-bit compression of a PDF/A item",
         1,
         3,
         false,
         plain(R"({"40216": "1", "40217": "1"})"),
         1,
         {{30013, i(1)}},
         {}},
        {"colour conversion: each switch enables",
         8,
         0,
         true,
         plain(R"({"37234": "0", "37235": "1", "37236": "0", "37237": "1", "37238": "0"})"),
         1,
         {{30026, f}, {30027, t}, {30028, f}, {30029, t}, {30030, f}},
         {}},
        {"colour conversion, all off",
         8,
         2,
         true,
         plain(R"({"37234": "0", "37235": "0", "37237": "0"})"),
         0,
         {},
         {}},
        {"default colour spaces of a PDF/X item",
         2,
         1,
         true,
         withICC(R"({"37207": "1", "37209": "0", "37208": "1", "40210": "1"})", "37247 37248"),
         1,
         {{30008, t},
          {30010, f},
          {30009, t},
          {30036, icc("Profile 37247")},
          {30037, icc("Profile 37248")},
          {30038, noICC}},
         {{"40210", "1"}}},
        {"default colour spaces of a PDF/A item",
         2,
         1,
         false,
         withICC(R"({"40211": "1"})", "40302"),
         1,
         {{30008, f}, {30010, f}, {30009, t}, {30038, icc("Profile 40302")}},
         {}},
        {"default colour spaces off: the profiles go too",
         2,
         1,
         true,
         withICC(R"({"37207": "0"})", "37247"),
         0,
         {},
         {}},
        {"transfer curves kept",
         6,
         0,
         true,
         plain(R"({"37240": "1", "37239": "0"})"),
         1,
         {{30031, i(1)}},
         {}},
        {"transfer curves removed",
         6,
         0,
         true,
         plain(R"({"37240": "0", "37239": "2"})"),
         1,
         {{30031, i(0)}},
         {}},
        {"transfer curves of a PDF/A item",
         6,
         1,
         false,
         plain(R"({"40253": "1", "40252": "0", "37240": "1"})"),
         1,
         {{30031, i(1)}},
         {{"37240", "1"}}},
        {"transparency removal", 9, 0, true, plain(R"({"37246": "1"})"), 1, {}, {}},
        {"transparency removal of a PDF/A item, off",
         9,
         1,
         false,
         plain(R"({"40254": "0"})"),
         0,
         {},
         {}},
        {"ICC output intent",
         3,
         3,
         true,
         withICC(R"({"37201": "1", "37203": "0", "37204": "FOGRA39",
                     "37205": "http://www.color.org", "37206": "Coated"})",
                 "37202"),
         1,
         {{30002, t},
          {30004, f},
          {30005, text("FOGRA39")},
          {30006, text("http://www.color.org")},
          {30007, text("Coated")},
          {30003, icc("Profile 37202")}},
         {}},
        {"ICC output intent off: nothing taken, the keys go",
         3,
         3,
         true,
         withICC(R"({"37201": "0", "37203": "0", "37204": "x"})", "37202"),
         0,
         {},
         {}},
        {"PDF/A output intent: 40206 enables and stays",
         14,
         1,
         false,
         withICC(R"({"40206": "1", "40218": "1", "40207": "sRGB", "40208": "reg",
                     "40209": "info"})",
                 "40205"),
         1,
         {{30002, f},
          {30060, t},
          {30005, text("sRGB")},
          {30006, text("reg")},
          {30007, text("info")},
          {30003, icc("Profile 40205")}},
         {{"40206", "1"}}},
        {"page scaling of a PDF/X item",
         5,
         0,
         true,
         plain(R"({"37231": "1", "37232": "2", "40250": "1"})"),
         1,
         {{30024, i(2)}},
         {{"40250", "1"}}},
        {"page scaling of a PDF/A item",
         5,
         1,
         false,
         plain(R"({"40250": "1", "40251": "1"})"),
         1,
         {{30024, i(1)}},
         {}},
        {"trim box",
         10,
         0,
         true,
         plain(R"({"37241": "1", "37242": "1.5", "37243": "2.5", "37244": "3.5",
                   "37245": "4.5"})"),
         1,
         {{30032, r("1.5")}, {30033, r("2.5")}, {30034, r("3.5")}, {30035, r("4.5")}},
         {}},
        {"viewer preferences: one switch enables",
         12,
         2,
         true,
         plain(R"({"37223": "0", "37224": "1", "37227": "5", "37228": "1", "37230": "1"})"),
         1,
         {{30016, f},
          {30017, t},
          {30018, f},
          {30019, f},
          {30020, i(5)},
          {30021, i(1)},
          {30022, i(0)},
          {30023, i(1)}},
         {}},
        {"viewer preferences off",
         12,
         2,
         true,
         plain(R"({"37227": "1", "37229": "1"})"),
         0,
         {},
         {}},
        {"PDF version", 4, 0, true, plain(R"({"37233": "1"})"), 1, {}, {}},
        {"document title",
         7,
         0,
         true,
         plain(R"({"37220": "1", "37221": "Brochure"})"),
         1,
         {{30015, text("Brochure")}},
         {}},
        {"trapped flag",
         11,
         0,
         true,
         plain(R"({"37218": "1", "37219": "2"})"),
         1,
         {{30014, i(2)}},
         {}},
        {"XMP file identifier", 13, 4, true, plain(R"({"39202": "1"})"), 1, {}, {}},
        {"PDF 1.x version has no legacy form",
         16,
         1,
         false,
         plain(R"({"37233": "1", "39202": "1"})"),
         0,
         {},
         {{"37233", "1"}, {"39202", "1"}}},
        {"object metadata removal has no legacy form",
         15,
         4,
         true,
         plain(R"({"37233": "1", "39202": "1"})"),
         0,
         {},
         {{"37233", "1"}, {"39202", "1"}}},
    };
    for (const ItemLegacyFixCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fix is stored in category 100 as a record of its own, which lets Entry read it like
        // any other item. The limit of 1 makes sure it is asked once. The lambda may refer to the
        // case, as it is called before RunItem returns.
        const LegacyImportRun run = RunItem(
            c.json, 100,
            [&c]() -> std::unique_ptr<GpetProfileItem> {
                return GpetProfileItemManager::Instance().CreateFixItem(c.kind, c.versionCode,
                                                                        c.pdfx);
            },
            1);
        EXPECT_EQ(run.answers, std::vector<int32_t>({c.answer}));
        // An answer 0 stores no record.
        EXPECT_EQ(run.read.count("record.100.0.100000"), c.answer == 0 ? 0u : 1u);
        for (const auto& entry : c.entries)
            EXPECT_EQ(Entry(run, 100, 0, entry.first), entry.second) << entry.first;
        EXPECT_EQ(run.left, c.left);
    }
}

// A PDF/X compliance item imports the fixes its version offers, the last offered first.
TEST_F(ItemLegacyImportTest, ComplianceItemFixesInReverseCatalogueOrder) {
    // Pulls the kinds out of the text of the stored fixes, in the order in which they stand.
    // std::stoi stops at the closing bracket, and the search goes on one character behind the last
    // hit until no tag is left.
    const auto fixKinds = [](const std::string& fixes) {
        std::vector<int32_t> kinds;
        const std::string tag = "\"100000\": [\"int\", ";
        for (size_t at = fixes.find(tag); at != std::string::npos; at = fixes.find(tag, at + 1))
            kinds.push_back(std::stoi(fixes.substr(at + tag.size())));
        return kinds;
    };
    // PDF/X-3 offers 0, 1, 6, 5, 3, 2, 7, 9, 10, 11, 12.
    const LegacyImportRun run = Run(
        R"({"settings": {"1028": "1", "37000": "1", "39000": "3", "37213": "1", "37240": "1",
            "37220": "1", "37221": "Title", "37218": "1", "37219": "1", "37233": "1"}})",
        100, 47, 1);
    // The settings switch on five fixes: 0 by 37213, 6 by 37240, 7 by 37220, 11 by 37218 and 4 by
    // 37233. Read backwards, the list above gives 11, 7, 6 and 0; fixes that are offered but not
    // switched on leave no trace.
    EXPECT_EQ(run.answers, std::vector<int32_t>({1}));
    EXPECT_EQ(Entry(run, 100, 0, 30053), ItemLegacyImportInt(3));
    const auto found = run.read.find("record.100.0.Fixes");
    // An ASSERT and not an EXPECT, since the next line reads through the iterator; going on
    // without the entry would be undefined.
    ASSERT_NE(found, run.read.end());
    EXPECT_EQ(fixKinds(found->second), std::vector<int32_t>({11, 7, 6, 0}))
        << "the PDF version fix (4) is not offered for PDF/X-3, so 37233 stays";
    // The fixes' own settings, the title 37221 included, must be gone after the one call on the
    // compliance item. That shows the fixes clean up when they are imported through it as well.
    EXPECT_EQ(run.left, (LegacyLines{{"1028", "1"}, {"37233", "1"}}));
}

} // namespace
