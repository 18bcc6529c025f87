// The comparison of legacy (version 2) profiles written with pikepdf: one table of reference and
// candidate pairs with the two results each must give, the copies it works on (sources and
// files unchanged), embedded action lists compared only when no category stopped, and hostile
// settings.

#include "profiles/items/GmtPCProfileComparison.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "tests/FileBytes.h"
#include "tests/profiles/LegacyProfileFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilefixture::ProfileFolder;

// Binary mode keeps line ends and control bytes as they are on disk, so two results are equal only
// when the files are equal byte for byte.
std::string LegacyComparisonBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// A profile side: its version, its settings as "id=value" words (a value "-" stands for the
// empty text) and the names of the action-list files its list 36101 holds, in order.
struct LegacySide {
    // Becomes the "version" text of the JSON as it stands. The tables use "2.015" except where the
    // version itself is under test.
    const char* version;
    // An id may occur twice, and the tables use this to override LEGACY_BASE: "23006=300 ...
    // 23006=301" is meant to give 301, so the later word has to win when the JSON is read.
    const char* settings;
    // May be null for a side without action lists, which gives an empty 36101 array just as an
    // empty text does.
    const char* lists;
};

// Builds the JSON by plain joining, without escaping, so values must hold no quote, backslash or
// blank. The words "1000=1 4002=-" become "1000": "1", "4002": "" inside the settings object. The
// result has to start with its opening brace, because MakeSides cuts off that one character to put
// a name in front.
std::string LegacySideJson(const LegacySide& side, const ProfileFolder& folder) {
    std::string settings;
    std::istringstream words(side.settings);
    std::string word;
    while (words >> word) {
        // Each word needs its "=". Without one, find gives npos, npos + 1 wraps to 0, and the
        // whole word would serve as both id and value.
        const size_t equals = word.find('=');
        std::string value = word.substr(equals + 1);
        // A word such as "4002=" would give the empty value too; "-" only makes it visible in the
        // table. The price is that a setting with the literal text "-" cannot be written this way.
        if (value == "-")
            value.clear();
        // The separator depends on whether anything was written yet, so neither an empty list of
        // words nor the last word leaves a stray comma, which JSON would refuse.
        settings +=
            (settings.empty() ? "\"" : ", \"") + word.substr(0, equals) + "\": \"" + value + "\"";
    }
    std::string lists;
    // A string stream must not be built from a null pointer, hence the empty text in its place;
    // the loop below then runs zero times.
    std::istringstream names(side.lists ? side.lists : "");
    while (names >> word) {
        // "broken": a stream whose Flate data does not inflate.
        lists +=
            (lists.empty() ? "" : ", ") +
            (word == "broken" ? std::string("[\"stream\", [\"00112233445566\", \"FlateDecode\"]]")
                              : "\"" + folder.Native(word + ".oal") + "\"");
    }
    // Lists are written even when there are none, as "36101": [], so each side has the same JSON
    // shape.
    return "{\"version\": \"" + std::string(side.version) + "\", \"settings\": {" + settings +
           "}, \"lists\": {\"36101\": [" + lists + "]}}";
}

// GoogleTest builds a new fixture object for each test, so SetUp writes the action-list files anew
// and profile names such as "side-0.vpp" of one test do not meet those of another.
class GmtPCProfileComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("python3");
        // Action-list files of distinct content; a, b and c differ, b2 holds b's bytes.
        for (const char* name : {"a", "b", "c", "b2"}) {
            // The stream is local to the loop body, so each file is flushed and closed before the
            // next one is begun and before a test reads it.
            std::ofstream out(mFolder.Native(std::string(name) + ".oal"), std::ios::binary);
            // One side has to be a std::string: two char pointers compared with == would compare
            // addresses, not text. "b2" writes the content of "b", which lets a case show that
            // lists are matched by their bytes and not by file name.
            const std::string content = name == std::string("b2") ? "b" : name;
            // File "a" reads a0a1a2 and so on up to a2999: 3000 letters and 10890 digits, 13890
            // bytes.
            for (int i = 0; i < 3000; ++i)
                out << content << i;
        }
    }

    // Writes the profiles of the pairs' sides, in one run of the script: pair i's reference as
    // "side-<2i>.vpp", its candidate as "side-<2i+1>.vpp", named "reference" and "candidate";
    // false when the script failed.
    bool MakeSides(const std::vector<std::pair<LegacySide, LegacySide>>& pairs) {
        // Reference and candidate are pushed in turn, and this order alone gives the files their
        // numbers: pair 3 lands at positions 6 and 7. Pushing anything else in between would shift
        // each later pair.
        std::vector<std::string> jsons;
        for (const auto& [reference, candidate] : pairs) {
            // substr(1) drops the opening brace of the side's JSON, so that the name becomes the
            // first member of the same object.
            jsons.push_back("{\"name\": \"reference\", " +
                            LegacySideJson(reference, mFolder).substr(1));
            jsons.push_back("{\"name\": \"candidate\", " +
                            LegacySideJson(candidate, mFolder).substr(1));
        }
        std::string failure;
        const bool made = legacyprofile::MakeSeveral(mFolder.Native("side"), jsons, &failure);
        // The expectation reports the script's own message, while the returned value lets the
        // caller stop before it opens profiles that were not written.
        EXPECT_TRUE(made) << failure;
        return made;
    }

    // Opens the two profiles of the folder and compares; the two results as "strict/identical"
    // ("1/0"), or "throws" when the comparison raised. Files and source profiles must be left
    // as they were.
    std::string Compare(const std::string& referenceName, const std::string& candidateName) {
        // Takes the reference first, as the tables do, whereas the GmtPCProfileComparison
        // constructor takes the candidate first. Swapping the two at either place would turn "1/0"
        // cases into "0/0" ones.
        const std::string referencePath = mFolder.Native(referenceName);
        const std::string candidatePath = mFolder.Native(candidateName);
        // Both files are read before a GmProfileFile opens them, so that a change made by merely
        // opening one would show up in the checks at the end.
        const std::string referenceBytes = LegacyComparisonBytes(referencePath);
        const std::string candidateBytes = LegacyComparisonBytes(candidatePath);
        std::string result;
        {
            // The files live in an inner block so that their destructors have run before the bytes
            // are read again; something written on closing would be caught as well.
            GmProfileFile referenceFile(mFolder.PathOf(referenceName), false);
            GmProfileFile candidateFile(mFolder.PathOf(candidateName), false);
            EXPECT_TRUE(referenceFile.IsValid());
            EXPECT_TRUE(candidateFile.IsValid());
            // EXPECT_TRUE records a failure but goes on, and ASSERT_TRUE cannot be used in a
            // function that returns a value. This return keeps the profiles from being
            // dereferenced, and "invalid" matches no expected result of the table.
            if (!referenceFile.IsValid() || !candidateFile.IsValid())
                return "invalid";
            const GmProfile& referenceProfile = *referenceFile.GetProfile();
            const GmProfile& candidateProfile = *candidateFile.GetProfile();
            // Construction and Run are both inside the try, so an error raised by either gives
            // "throws". An exception of another type is not turned into a result and fails the
            // test.
            try {
                GmtPCProfileComparison comparison(candidateProfile, referenceProfile);
                comparison.Run();
                result = std::string(comparison.IsAtLeastAsStrict() ? "1" : "0") + "/" +
                         (comparison.IsIdentical() ? "1" : "0");
                // Identical implies at least as strict: "1/1", "1/0" and "0/0" are possible
                // results, "0/1" is a contradiction whatever the pair.
                EXPECT_TRUE(comparison.IsAtLeastAsStrict() || !comparison.IsIdentical());
            } catch (const GException&) {
                result = "throws";
            }
            // Placed after the catch, so the sources must be unmodified even when the comparison
            // raised halfway.
            EXPECT_FALSE(referenceProfile.IsModified());
            EXPECT_FALSE(candidateProfile.IsModified());
        }
        EXPECT_EQ(LegacyComparisonBytes(referencePath), referenceBytes);
        EXPECT_EQ(LegacyComparisonBytes(candidatePath), candidateBytes);
        return result;
    }

    ProfileFolder mFolder;
};

// The settings of a profile that checks a little of everything the table below changes.
#define LEGACY_BASE                                                                                \
    "1000=1 3010=1 3103=1 1020=1 23005=1 23102=1 23006=300 1001=1 4000=1 4100=1 4001=1 "           \
    "4002=A,B 1005=1 8003=1 8101=1 8004=2 8008=4 "

// Every annotation kind checked, as errors, with category 1028 on.
#define LEGACY_ANNOTATIONS                                                                         \
    "1028=1 1025=1 28000=1 28001=1 28002=1 28003=1 28007=1 28008=1 28009=1 28010=1 28011=1 "       \
    "28012=1 1026=1 29000=1 28100=1 28101=1 29100=1 "

// Each case starts from LEGACY_BASE and appends what differs. That works by joining string
// literals, so the macro must keep its trailing blank: without it "8008=4" and "1034=1" would run
// together into one word. When adding a case, give both directions where the rule is not
// symmetric, as for page counts: each multiple of 8 is a multiple of 4, so 8 against 4 gives
// "1/0", while 6 against 4 gives "0/0".
TEST_F(GmtPCProfileComparisonTest, PairsGiveTheirResults) {
    // The reference stands before the candidate. The result is the text Compare returns, so "1/0"
    // means stricter but not identical. Some cases come in pairs that fix a boundary: tints 0.5
    // and 0.50001 count as equal, 0.5 and 0.5001 do not. For accepted titles, "A,B" against "B"
    // narrows the choice and passes, while "B," also accepts the empty value and fails.
    struct Case {
        const char* name;
        LegacySide reference;
        LegacySide candidate;
        const char* result;
    };
    const char* const v = "2.015";
    // clang-format off
    const Case cases[] = {
        {"own copy", {v, LEGACY_BASE "1034=1", "a b"}, {v, LEGACY_BASE "1034=1", "a b"}, "1/1"},
        {"the same lists, switched on in both", {v, LEGACY_BASE "1034=1", "a b"},
         {v, LEGACY_BASE "1034=1", "a b2"}, "1/1"},
        {"an extra check on in the candidate", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "3011=1", nullptr}, "1/0"},
        {"a check only the reference has on", {v, LEGACY_BASE "3011=1", nullptr},
         {v, LEGACY_BASE, nullptr}, "0/0"},
        {"category off in the candidate with a check of it on in the reference",
         {v, LEGACY_BASE "1034=1", "a b"}, {v, "1000=0 3010=1 3103=1 1034=1", "c"}, "0/0"},
        {"category off in the reference, its check on only in the candidate",
         {v, "1000=0 3010=1", nullptr}, {v, "1000=1 3010=1", nullptr}, "1/0"},
        {"category on in the reference without any check of it on",
         {v, "1000=1 3100=1", nullptr}, {v, "", nullptr}, "1/1"},
        // 23005 an error not to be signed off (level 0) against one that may be (level 1).
        {"23005 level 0 against level 1", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "100101=1", nullptr}, "0/0"},
        {"23005 level 1 against level 0", {v, LEGACY_BASE "100101=1", nullptr},
         {v, LEGACY_BASE, nullptr}, "1/0"},
        {"23005 warning against error", {v, LEGACY_BASE "23102=0", nullptr},
         {v, LEGACY_BASE, nullptr}, "1/0"},
        {"23005 a larger limit fails", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "23006=301", nullptr}, "0/0"},
        {"23005 a smaller limit is stricter", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "23006=299", nullptr}, "1/0"},
        {"three lists against two", {v, LEGACY_BASE "1034=1", "a b"},
         {v, LEGACY_BASE "1034=1", "a b c"}, "1/0"},
        {"two lists against three", {v, LEGACY_BASE "1034=1", "a b c"},
         {v, LEGACY_BASE "1034=1", "a b"}, "0/0"},
        {"a list of other content", {v, LEGACY_BASE "1034=1", "a b"},
         {v, LEGACY_BASE "1034=1", "a c"}, "0/0"},
        {"lists only the candidate runs", {v, LEGACY_BASE, "a"}, {v, LEGACY_BASE "1034=1", "a"},
         "1/0"},
        {"lists only the reference runs", {v, LEGACY_BASE "1034=1", "a"}, {v, LEGACY_BASE, "a"},
         "0/0"},
        {"colour management only in the reference", {v, LEGACY_BASE "9298=1", nullptr},
         {v, LEGACY_BASE, nullptr}, "0/0"},
        {"colour management only in the candidate", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "9298=1", nullptr}, "1/0"},
        {"colour management by images alone", {v, LEGACY_BASE "9295=0 9398=1", nullptr},
         {v, LEGACY_BASE "9298=1", nullptr}, "1/1"},
        {"colour management with other profiles", {v, LEGACY_BASE "9298=1 9300=sRGB", nullptr},
         {v, LEGACY_BASE "9298=1 9300=Other", nullptr}, "0/0"},
        {"colour management with another intent text", {v, LEGACY_BASE "9298=1 9310=1", nullptr},
         {v, LEGACY_BASE "9298=1 9310=2", nullptr}, "0/0"},
        {"title: accepting fewer", {v, LEGACY_BASE, nullptr}, {v, LEGACY_BASE "4002=B", nullptr},
         "1/0"},
        {"title: accepting another", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "4002=B,C", nullptr}, "0/0"},
        {"title: accepting the empty value", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "4002=B,", nullptr}, "0/0"},
        {"title: the same values with blanks", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "4002=B,,A", nullptr}, "0/0"},
        {"author: rejecting more", {v, LEGACY_BASE "4006=1 4102=1 4008=X", nullptr},
         {v, LEGACY_BASE "4006=1 4102=1 4008=X,Y", nullptr}, "1/0"},
        {"author: rejecting less", {v, LEGACY_BASE "4006=1 4102=1 4008=X,Y", nullptr},
         {v, LEGACY_BASE "4006=1 4102=1 4008=Y", nullptr}, "0/0"},
        {"author: rejecting against accepting", {v, LEGACY_BASE "4006=1 4102=1 4008=X", nullptr},
         {v, LEGACY_BASE "4006=1 4102=1 4007=1", nullptr}, "1/0"},
        {"tints 1e-05 apart",
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.5 14004=0.25", nullptr},
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.50001 14004=0.25", nullptr},
         "1/1"},
        {"tints 1e-04 apart",
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.5 14004=0.25", nullptr},
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.5001 14004=0.25", nullptr},
         "0/0"},
        {"tints: a reference entry the candidate lacks",
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.5 14009=1", nullptr},
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14003=0.5", nullptr}, "1/0"},
        {"tints: named entries of other names",
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14007=1 14008=Red", nullptr},
         {v, LEGACY_BASE "1011=1 14000=1 14100=1 14002=1 14007=1 14008=Blue", nullptr}, "0/0"},
        {"page count every 8 against every 4", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "8008=8", nullptr}, "1/0"},
        {"page count every 6 against every 4", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "8008=6", nullptr}, "0/0"},
        {"page count every 0 against every 0", {v, LEGACY_BASE "8008=0", nullptr},
         {v, LEGACY_BASE "8008=0", nullptr}, "1/1"},
        {"page count every 4 against every 0", {v, LEGACY_BASE "8008=0", nullptr},
         {v, LEGACY_BASE, nullptr}, "1/0"},
        {"page count every 0 against every 4", {v, LEGACY_BASE, nullptr},
         {v, LEGACY_BASE "8008=0", nullptr}, "0/0"},
        {"page count at most 6 against at most 4", {v, LEGACY_BASE "8004=0 8005=1 8006=4", nullptr},
         {v, LEGACY_BASE "8004=0 8005=1 8006=6", nullptr}, "1/0"},
        {"page count at most 3 against at most 4", {v, LEGACY_BASE "8004=0 8005=1 8006=4", nullptr},
         {v, LEGACY_BASE "8004=0 8005=1 8006=3", nullptr}, "0/0"},
        {"rotation: a reference angle of 45 is no limit",
         {v, LEGACY_BASE "1021=1 24000=1 24100=1 24001=1 24002=45", nullptr},
         {v, LEGACY_BASE "1021=1 24000=1 24100=1 24001=1 24002=30", nullptr}, "0/0"},
        {"annotations: complete error checks stand in for the printable-area error",
         {v, "1028=1 31018=1 31105=1", nullptr}, {v, LEGACY_ANNOTATIONS, nullptr}, "1/0"},
        {"annotations: complete checks that only warn do not",
         {v, "1028=1 31018=1 31105=1", nullptr}, {v, LEGACY_ANNOTATIONS "29100=0", nullptr},
         "0/0"},
        {"annotations: a kind left unchecked",
         {v, "1028=1 31018=1 31105=0", nullptr}, {v, LEGACY_ANNOTATIONS "28012=0", nullptr},
         "0/0"},
        {"annotations: the reference's complete error checks for the candidate's error",
         {v, LEGACY_ANNOTATIONS, nullptr}, {v, LEGACY_ANNOTATIONS "31018=1 31105=1", nullptr},
         "1/1"},
        {"annotations: the reference's complete checks without the category switches",
         {v, LEGACY_ANNOTATIONS "1025=0", nullptr},
         {v, LEGACY_ANNOTATIONS "1025=0 31018=1 31105=1", nullptr}, "1/0"},
        {"annotations: both the check, the candidate's an error",
         {v, "1028=1 31018=1 31105=0", nullptr}, {v, "1028=1 31018=1 31105=1", nullptr}, "1/0"},
        {"a 2.0 candidate is upgraded before it is compared",
         {v, "1028=1 31000=1 30100=1", nullptr}, {"2.0", "1027=1 30000=1 30100=1", nullptr},
         "1/1"},
        {"a 2.0 candidate without the older check", {v, "1028=1 31000=1 30100=1", nullptr},
         {"2.0", "1027=1", nullptr}, "0/0"},
        {"a 2.16 candidate is no legacy profile", {v, "", nullptr}, {"2.016", "", nullptr},
         "0/0"},
        {"version 1 profiles", {"1.0", "", nullptr}, {"1.0", "", nullptr}, "0/0"},
        {"version 2.999 reads 3.0", {v, "", nullptr}, {"2.999", "", nullptr}, "0/0"},
        // The first stop ends the comparison: the unreadable list is never opened.
        {"an unreadable list after a stop", {v, LEGACY_BASE "3011=1 1034=1", "a"},
         {v, LEGACY_BASE "1034=1", "broken"}, "0/0"},
        {"an unreadable list raises the file error", {v, LEGACY_BASE "1034=1", "a"},
         {v, LEGACY_BASE "1034=1", "broken"}, "throws"},
    };
    // clang-format on
    // Every case's two profiles written first.
    std::vector<std::pair<LegacySide, LegacySide>> pairs;
    // Keeps the table's order, since the loop below finds the files of a case by its index.
    for (const Case& c : cases)
        pairs.emplace_back(c.reference, c.candidate);
    // A fatal assertion, because without the files each case below would fail for the same reason
    // and bury the script's message.
    ASSERT_TRUE(MakeSides(pairs));
    // Runs by index because the file names derive from it: case 0 uses side-0 and side-1, case 5
    // uses side-10 and side-11.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // Adds the case's name to failures, including those reported inside Compare, whose own
        // lines are the same for each case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compare("side-" + std::to_string(2 * i) + ".vpp",
                          "side-" + std::to_string(2 * i + 1) + ".vpp"),
                  c.result);
    }
}

// A model of the category and check steps, written apart from this code, and ours agree on
// random small pairs.
TEST_F(GmtPCProfileComparisonTest, TheModelOfCategoriesAndChecksAgrees) {
    // The script gets the test's folder as its argument and prints one line per pair: the pair's
    // number, a tab and the result the model expects, for example "7", tab, "1/0". The profiles
    // are then read from that folder as ref-7.vpp and cand-7.vpp. The 60 in the command has to
    // agree with the count expected at the end.
    std::istringstream lines(
        profilefixture::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/legacy_compare_model.py " +
                              profilefixture::Quote(mFolder.Root()) + " 60 233"));
    std::string line;
    int32_t pairs = 0;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        // Must hold before the line is split: with npos, substr(tab + 1) would start at 0 and take
        // the whole line as the result. Printing the line shows what the script wrote instead,
        // such as an error message.
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string n = line.substr(0, tab);
        SCOPED_TRACE("pair " + n);
        GmProfileFile reference(mFolder.PathOf("ref-" + n + ".vpp"), false);
        GmProfileFile candidate(mFolder.PathOf("cand-" + n + ".vpp"), false);
        ASSERT_TRUE(reference.IsValid());
        ASSERT_TRUE(candidate.IsValid());
        GmtPCProfileComparison comparison(*candidate.GetProfile(), *reference.GetProfile());
        // No catch here: these pairs are expected to compare without an error, so an exception
        // fails the test.
        comparison.Run();
        EXPECT_EQ(std::string(comparison.IsAtLeastAsStrict() ? "1" : "0") + "/" +
                      (comparison.IsIdentical() ? "1" : "0"),
                  line.substr(tab + 1));
        ++pairs;
    }
    // Without this count a script that printed nothing would let the test pass, as the loop would
    // not run once.
    EXPECT_EQ(pairs, 60);
}

// Hostile content: settings of other kinds, texts that are no numbers or out of range, odd
// versions, list settings that hold no list or no streams, an ICC stream that is no profile.
// Each profile compares with itself as with its own copy, against a fixed reference gives a
// defined result, and upgrades (or refuses with the general error); the file stays as it was.
TEST_F(GmtPCProfileComparisonTest, HostileProfilesGiveDefinedResults) {
    // Starts with a comma because it is spliced in after the closed settings object. The streams
    // are filled from the action-list files SetUp wrote, whose text is no ICC data.
    const std::string icc = ", \"icc\": {\"30203\": [\"Fake\", \"" + mFolder.Native("a.oal") +
                            "\"], \"40205\": [\"Fake\", \"" + mFolder.Native("b.oal") + "\"]}";
    // self is the result of comparing the profile with itself. It is "0/0" for versions 1.0, 2.999
    // and 5.0: a profile that does not count as legacy is not even identical to itself.
    struct Case {
        const char* name;
        std::string json;
        const char* self;
    };
    // Ends with a comma and a blank, so at least one more setting has to follow it to keep the
    // JSON valid.
    const std::string checks = "\"1000\": \"1\", \"1020\": \"1\", \"1005\": \"1\", ";
    // clang-format off
    const Case cases[] = {
        {"settings of other kinds",
         "{\"settings\": {" + checks + "\"3010\": [\"int\", 1], \"3011\": [\"name\", \"On\"], "
         "\"3018\": [\"array\", [\"1\"]], \"23005\": [\"dict\", {\"A\": \"1\"}], "
         "\"23011\": [\"real\", 1.5], \"9298\": [\"bytes\", \"ff00\"]}}", "1/1"},
        {"texts that are no numbers or out of range",
         "{\"settings\": {" + checks + "\"23005\": \"1\", \"23102\": \"1e400\", "
         "\"23006\": \"1e400\", \"23000\": \"1\", \"23007\": \"abc\", \"23001\": \"nan\", \"23009\": \"1\", "
         "\"23010\": \"-1e400\", \"8003\": \"1\", \"8004\": \"2\", "
         "\"8008\": \"-2147483648\", \"8000\": \"1\", \"8001\": \"1\", "
         "\"8002\": \"99999999999999999999\", \"1011\": \"1\", \"14000\": \"1\", "
         "\"14002\": \"1\", \"14003\": \"nan\", \"1009\": \"1\", \"12007\": \"1\", "
         "\"12012\": \"1\", \"12008\": \"2\", \"12013\": \"Cyan\", \"12018\": \"Magenta\"}}",
         "1/1"},
        {"a separation relation outside the known ones",
         "{\"settings\": {\"1009\": \"1\", \"12007\": \"1\", \"12008\": \"9\", "
         "\"12012\": \"1\", \"12013\": \"Cyan\"}}", "1/1"},
        {"an old revision with numbers at the edges",
         "{\"version\": \"2.0\", \"settings\": {\"25001\": \"2147483647\", "
         "\"25003\": \"-2147483648\", \"25005\": \"-2147483648\", \"31010\": \"-1\", "
         "\"30204\": \"2147483647\", \"30201\": \"1\", \"40203\": \"1\"}" + icc + "}",
         "1/1"},
        {"version 2.999 reads 3.0", "{\"version\": \"2.999\", \"settings\": {" + checks + "\"3010\": \"1\"}}", "0/0"},
        {"version 1.0", "{\"version\": \"1.0\", \"settings\": {" + checks + "\"3010\": \"1\"}}", "0/0"},
        {"version 5.0", "{\"version\": \"5.0\", \"settings\": {}}", "0/0"},
        {"the list setting no array",
         "{\"settings\": {\"1034\": \"1\", \"36101\": [\"dict\", {\"A\": \"1\"}]}}", "1/1"},
        {"the list holding no streams",
         "{\"settings\": {\"1034\": \"1\", \"36101\": [\"array\", [[\"int\", 3], "
         "[\"dict\", {}], \"text\"]]}}", "1/1"},
    };
    // clang-format on
    const std::string referencePath = mFolder.Native("fixed.vpp");
    ASSERT_TRUE(legacyprofile::Make(referencePath,
                                    LegacySideJson({"2.015", LEGACY_BASE, nullptr}, mFolder)));
    // Opened once and used by all the cases, in both roles, so a comparison that changed its
    // source would carry over into the next case.
    GmProfileFile fixed(mFolder.PathOf("fixed.vpp"), false);
    ASSERT_TRUE(fixed.IsValid());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case, so no case overwrites a profile written before it.
        const std::string name = "hostile" + std::to_string(n++) + ".vpp";
        const std::string path = mFolder.Native(name);
        std::string failure;
        ASSERT_TRUE(legacyprofile::Make(path, c.json, &failure)) << failure;
        const std::string bytes = LegacyComparisonBytes(path);
        {
            GmProfileFile file(mFolder.PathOf(name), false);
            ASSERT_TRUE(file.IsValid());
            const GmProfile& profile = *file.GetProfile();
            // The same object serves as candidate and reference, which works only because the
            // comparison changes its own copies and not what it was given.
            GmtPCProfileComparison self(profile, profile);
            self.Run();
            EXPECT_EQ(std::string(self.IsAtLeastAsStrict() ? "1" : "0") + "/" +
                          (self.IsIdentical() ? "1" : "0"),
                      c.self);
            // The hostile profile takes the candidate's place first and the reference's second,
            // since each role has its settings read by different rules.
            for (const bool asCandidate : {true, false}) {
                GmtPCProfileComparison against(asCandidate ? profile : *fixed.GetProfile(),
                                               asCandidate ? *fixed.GetProfile() : profile);
                against.Run();
                EXPECT_TRUE(against.IsAtLeastAsStrict() || !against.IsIdentical());
            }
            // A new comparison that is not run, used only for the working copy it holds: the
            // upgrade is tried on that copy, and the profile from the file must still be
            // unmodified afterwards.
            GmtPCProfileComparison copy(profile, profile);
            GmProfile& upgraded = copy.GetCandidate();
            int32_t major = 0;
            int32_t minor = 0;
            upgraded.GetVersion(major, minor);
            // The branch follows the version as read, not as written: "2.999" reads as 3.0 and so
            // belongs with 1.0 and 5.0 among those that must refuse.
            if (major == 2) {
                EXPECT_NO_THROW(upgraded.UpgradeLegacyContent());
                GString text;
                // Checks that the upgrade ran to its end: setting 2100 must read 15 afterwards,
                // for the profile written as 2.0 too.
                EXPECT_EQ(upgraded.GetSettingString(text, 2100).ToInt(), 15);
            } else {
                try {
                    upgraded.UpgradeLegacySettings();
                    // Reached only when the upgrade returned normally. ADD_FAILURE records the
                    // failure without throwing, so the catch below does not swallow it.
                    ADD_FAILURE() << "version " << major << " upgraded";
                } catch (const GException& refused) {
                    EXPECT_EQ(refused.GetErrorId(), 2450);
                }
            }
            EXPECT_FALSE(profile.IsModified());
        }
        // Read after the block has closed the file, so a write on closing would be noticed too.
        EXPECT_EQ(LegacyComparisonBytes(path), bytes);
    }
}

} // namespace
