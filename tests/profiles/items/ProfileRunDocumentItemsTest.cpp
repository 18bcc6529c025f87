// A profile holding the encoding, PostScript, Fast Web View and the two permission items, run
// over documents as a whole: what it reports agrees one to one with what qpdf, pdfinfo and
// pikepdf say of each document, and its fixes leave documents that qpdf accepts and that a run of
// the checks alone no longer reports.

#include "core/text/GString.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// The visitors of the items and the messages of their findings.
enum : int32_t {
    kPostScriptCheck = 1189,
    kPostScriptMessage = 4301050,
    kDataFormatCheck = 1167,
    kDataFormatMessage = 4301013,
    kFastWebViewCheck = 1162,
    kNotOptimizedMessage = 4301014,
    kHighResolutionCheck = 3104,
    kHighResolutionMessage = 4308400,
    kAnnotateCheck = 1158,
    kAnnotateMessage = 4301020,
    kEncodingChange = 3137,
    kRemoveSelection = 1021,
};

// What the tools say the check-only profile reports for the file, in visitor order.
std::vector<Finding> ProfileRunToolFindings(const std::string& file) {
    std::vector<Finding> out;
    const int fragments =
        std::stoi(profilerun::Probe("tests/visitors/output/postscript_probe.py", file));
    if (fragments > 0)
        out.push_back({kPostScriptCheck, kPostScriptMessage, fragments});
    // The encoding item reports ASCII documents.
    if (profilerun::Probe("tests/profiles/items/data_format_probe.py", file) == "ASCII")
        out.push_back({kDataFormatCheck, kDataFormatMessage, 1});
    const std::string info = profilerun::Shell("pdfinfo " + profilerun::Quote(file));
    const size_t optimized = info.find("Optimized:");
    EXPECT_NE(optimized, std::string::npos) << file;
    const size_t answer = info.find_first_not_of(' ', optimized + 10);
    if (optimized == std::string::npos || info.compare(answer, 3, "yes") != 0)
        out.push_back({kFastWebViewCheck, kNotOptimizedMessage, 1});
    const std::string security =
        profilerun::Shell("qpdf --show-encryption " + profilerun::Quote(file));
    const bool encrypted = security.find("File is not encrypted") == std::string::npos;
    // New high-resolution items report documents that do not allow it; new annotation items
    // those that allow it.
    if (encrypted && security.find("print high resolution: not allowed") != std::string::npos)
        out.push_back({kHighResolutionCheck, kHighResolutionMessage, 1});
    if (!encrypted || security.find("modify annotations: allowed") != std::string::npos)
        out.push_back({kAnnotateCheck, kAnnotateMessage, 1});
    std::sort(out.begin(), out.end());
    return out;
}

class ProfileRunDocumentItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_profile_run_fixtures.py", sFixtures));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_postscript_fixtures.py", sPostScript));
        }
    }
    static void TearDownTestSuite() {
        sFixtures.reset();
        sPostScript.reset();
    }

    // The items of the types added, their categories switched on; the new profile's general
    // item, which allows fixes, reports no inventory here.
    static void AddItems(GpetProfileEditorTool& tool, std::initializer_list<int32_t> types) {
        GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
        ASSERT_NE(general, nullptr);
        ASSERT_EQ(general->size(), 1u);
        for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
            general->front()->SetSetting(key, MakeSettingValue<bool>(false));
        for (const int32_t type : types) {
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
        }
    }

    // The setting of every item of the type in the type's category.
    template <typename T>
    static void SetItemSetting(GpetProfileEditorTool& tool, int32_t type, int32_t key,
                               const T& value) {
        GpetItemList* items = tool.FindItems(GpetProfileItemManager::GetCategory(type));
        ASSERT_NE(items, nullptr);
        int set = 0;
        for (const auto& item : *items)
            if (item->GetID() == type) {
                item->SetSetting(key, MakeSettingValue<T>(value));
                ++set;
            }
        EXPECT_GT(set, 0) << type;
    }

    // One item of each type, the fixes switched by fixes.
    void MakeDocumentProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            AddItems(tool, {1, 12, 16, 20, 24});
            SetItemSetting(tool, 12, 3014, fixes);
            SetItemSetting(tool, 1, 30000, fixes);
        });
    }

    // The fixture encrypted by qpdf with the arguments.
    std::string Encrypted(const std::string& name, const std::string& arguments) {
        const std::string target = sFixtures->Path(name);
        int status = -1;
        profilerun::Shell("qpdf --allow-weak-crypto --encrypt '' owner " + arguments + " -- " +
                              profilerun::Quote(sFixtures->Path("clean.pdf")) + " " +
                              profilerun::Quote(target),
                          &status);
        EXPECT_EQ(status, 0) << name;
        return target;
    }

    void ExpectToolFindings(const std::string& profile, const std::string& file) {
        SCOPED_TRACE(file);
        const std::vector<Finding> expected = ProfileRunToolFindings(file);
        const std::vector<Finding> found = RunProfile(profile, file);
        EXPECT_TRUE(profilerun::SameFindings(found, expected))
            << "found " << profilerun::Describe(found) << "\nexpected "
            << profilerun::Describe(expected);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    static std::unique_ptr<scratch::ScratchFolder> sPostScript;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunDocumentItemsTest::sFixtures;
std::unique_ptr<scratch::ScratchFolder> ProfileRunDocumentItemsTest::sPostScript;

TEST_F(ProfileRunDocumentItemsTest, FixturesReportWhatTheToolsFind) {
    MakeDocumentProfile("checks.vpp", false);
    std::string linearized = sFixtures->Path("linearized.pdf");
    ASSERT_EQ(shellcommand::RunCommand("qpdf --linearize " +
                                       profilerun::Quote(sFixtures->Path("clean.pdf")) + " " +
                                       profilerun::Quote(linearized) + " 2>&1"),
              0);
    const std::vector<std::string> files = {
        sFixtures->Path("clean.pdf"),
        sFixtures->Path("ascii.pdf"),
        sPostScript->Path("postscript.pdf"),
        sFixtures->Path("fragments.pdf"),
        linearized,
        Encrypted("r2.pdf", "40 --print=n --annotate=n"),
        Encrypted("r3.pdf", "128 --use-aes=n --print=low --annotate=n"),
        Encrypted("r4.pdf", "128 --use-aes=y --modify=none"),
        Encrypted("r6.pdf", "256 --print=none"),
    };
    // The fixtures cover each finding and its absence.
    std::map<int32_t, int> reported;
    for (const std::string& file : files) {
        for (const Finding& f : ProfileRunToolFindings(file))
            ++reported[f.visitorID];
        ExpectToolFindings("checks.vpp", file);
    }
    for (const int32_t id : {kPostScriptCheck, kDataFormatCheck, kFastWebViewCheck,
                             kHighResolutionCheck, kAnnotateCheck}) {
        EXPECT_GT(reported[id], 0) << id;
        EXPECT_LT(reported[id], int(files.size())) << id;
    }
}

// Corpus files chosen by their encryption revision and linearization as qpdf and pdfinfo show
// them; a file that the corpus lacks is passed over.
TEST_F(ProfileRunDocumentItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeDocumentProfile("checks.vpp", false);
    int compared = 0;
    for (const char* name : {"qpdf/enc-R3,V2.pdf", "qpdf/enc-XI-R6,V5,O=master.pdf",
                             "qpdf/V4-aes.pdf", "qpdf/V4.pdf", "qpdf/lin9.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        const std::string security =
            profilerun::Shell("qpdf --show-encryption " + profilerun::Quote(file));
        // Files opened only with a password are not for this run.
        if (security.find("File is not encrypted") == std::string::npos &&
            security.find("Supplied password is user password") == std::string::npos)
            continue;
        ExpectToolFindings("checks.vpp", file);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

TEST_F(ProfileRunDocumentItemsTest, FixesLeaveDocumentsTheChecksAcceptWithTheSameRendering) {
    QZV_NEED_TOOLS("pdftoppm");
    MakeDocumentProfile("fixes.vpp", true);
    MakeDocumentProfile("checks.vpp", false);
    struct Case {
        std::string file;
        const char* saved;
        // The fix that changes the file, and how many changes it reports.
        int32_t fix;
        int changes;
    };
    const int fragments = std::stoi(profilerun::Probe("tests/visitors/output/postscript_probe.py",
                                                      sFixtures->Path("fragments.pdf")));
    const Case cases[] = {
        {sFixtures->Path("ascii.pdf"), "ascii-fixed.pdf", kEncodingChange, 1},
        {sFixtures->Path("fragments.pdf"), "fragments-fixed.pdf", kRemoveSelection, fragments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = sFixtures->Path(c.saved);
        const std::vector<Finding> fixing = RunProfile("fixes.vpp", c.file, saved);
        // The encoding check is left out while its fix runs; the PostScript check stays and
        // finds what its fix then removes.
        for (const Finding& f : fixing) {
            EXPECT_NE(f.visitorID, kDataFormatCheck);
            if (f.visitorID == kPostScriptCheck) {
                EXPECT_EQ(f.instances, fragments);
            }
        }
        const auto fix = std::find_if(fixing.begin(), fixing.end(),
                                      [&](const Finding& f) { return f.visitorID == c.fix; });
        ASSERT_NE(fix, fixing.end()) << profilerun::Describe(fixing);
        EXPECT_EQ(fix->instances, c.changes);
        EXPECT_EQ(std::count_if(fixing.begin(), fixing.end(),
                                [](const Finding& f) {
                                    return f.visitorID == kEncodingChange ||
                                           f.visitorID == kRemoveSelection;
                                }),
                  1)
            << profilerun::Describe(fixing);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(profilerun::Probe("tests/profiles/items/data_format_probe.py", saved), "binary");
        EXPECT_EQ(profilerun::Probe("tests/visitors/output/postscript_probe.py", saved), "0");
        const std::vector<Finding> after = RunProfile("checks.vpp", saved);
        for (const Finding& f : after) {
            EXPECT_NE(f.visitorID, kDataFormatCheck);
            EXPECT_NE(f.visitorID, kPostScriptCheck);
        }
        // PostScript paints nothing and the encoding is no part of the content.
        const std::string before =
            profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(c.file) + " | md5sum");
        const std::string fixed =
            profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(saved) + " | md5sum");
        EXPECT_EQ(before, fixed);
    }
}

} // namespace

namespace {

// The document-wide checks of the compression, security, damage and information items and the
// messages of their findings.
enum : int32_t {
    kStateDataFormatCheck = 1167,
    kStateDataFormatMessage = 4301013,
    kStateCompressionCheck = 1166,
    kStateCompressionMessage = 4301012,
    kStateObjectStreamsCheck = 3242,
    kStateObjectStreamsMessage = 4309109,
    kStateDamagedCheck = 1161,
    kStateDamagedMessage = 4301015,
    kStateCopyCheck = 1157,
    kStateCopyMessage = 4301019,
    kStateAccessibilityCheck = 3102,
    kStateAccessibilityMessage = 4308403,
    kStateInfoCheck = 1159,
    kStateInfoWordsMessage = 4309491,
    kStateInfoEmptyMessage = 4309490,
    kStateDatesCheck = 3110,
    kStateDatesMessage = 4311015,
    // The fixes.
    kStateInfoChange = 2048,
    kStateDatesChange = 3111,
    kStateCompressStreams = 2100,
    kStateRemoveObjectStreams = 3243,
};

// The title the fix writes.
const char* const kStateNewTitle = "Checked copy";

// What the probe script prints for the file; the answers for corpus files are kept in the
// reference cache.
std::string ProfileRunStateProbe(const char* script, const std::string& file, bool corpus) {
    if (!corpus)
        return profilerun::Probe(script, file);
    const std::string path = std::string(QZV_SOURCE_DIR "/") + script;
    std::string text;
    EXPECT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + path + " " +
                                      profilerun::Quote(file) + " 2>/dev/null",
                                  {path, file}, "qpdf --version; pdfinfo -v 2>&1", &text),
              0)
        << script << " " << file;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The "key=value" lines of the document probe.
std::map<std::string, std::string> ProfileRunStateFacts(const std::string& file,
                                                        bool corpus = false) {
    std::map<std::string, std::string> facts;
    const std::string text =
        ProfileRunStateProbe("tests/profiles/items/document_state_probe.py", file, corpus);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            facts[line.substr(0, equals)] = line.substr(equals + 1);
        at = end + 1;
    }
    EXPECT_EQ(facts.size(), 13u) << file << ": " << text;
    return facts;
}

bool ProfileRunStateContains(std::string value, const std::string& upperWord) {
    for (char& c : value)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return value.find(upperWord) != std::string::npos;
}

// What the tools say the check-only profile of the document items reports for the file: the
// information fields compared as the items are set (case does not matter), the producer
// reported when missing, the creator when it lacks "Writer".
std::vector<Finding> ProfileRunStateToolFindings(const std::string& file, bool corpus = false) {
    std::map<std::string, std::string> facts = ProfileRunStateFacts(file, corpus);
    std::vector<Finding> out;
    if (ProfileRunStateProbe("tests/profiles/items/data_format_probe.py", file, corpus) == "ASCII")
        out.push_back({kStateDataFormatCheck, kStateDataFormatMessage, 1});
    if (facts["weak"] != "0")
        out.push_back({kStateCompressionCheck, kStateCompressionMessage, 1});
    if (facts["objstm"] == "1")
        out.push_back({kStateObjectStreamsCheck, kStateObjectStreamsMessage, 1});
    if (facts["damaged"] == "1")
        out.push_back({kStateDamagedCheck, kStateDamagedMessage, 1});
    if (facts["extract"] == "allowed")
        out.push_back({kStateCopyCheck, kStateCopyMessage, 1});
    if (facts["accessibility"] == "not allowed")
        out.push_back({kStateAccessibilityCheck, kStateAccessibilityMessage, 1});
    const struct {
        const char* field;
        const char* word;
        int32_t infoType;
    } words[] = {{"Title", "PROFILE", 1},
                 {"Subject", "PROOF", 2},
                 {"Author", "SMITH", 3},
                 {"Keywords", "DRAFT", 4}};
    for (const auto& w : words)
        if (ProfileRunStateContains(facts[w.field], w.word))
            out.push_back({kStateInfoCheck, kStateInfoWordsMessage, 1, w.infoType});
    if (facts["Producer"].empty())
        out.push_back({kStateInfoCheck, kStateInfoEmptyMessage, 1, 5});
    if (!ProfileRunStateContains(facts["Creator"], "WRITER"))
        out.push_back({kStateInfoCheck, kStateInfoWordsMessage, 1, 6});
    if (facts["CreationDate"].empty() || facts["ModDate"].empty())
        out.push_back({kStateDatesCheck, kStateDatesMessage, 1});
    return out;
}

class ProfileRunDocumentStateItemsTest : public ProfileRunDocumentItemsTest {
protected:
    // One item of each compression, security, damage and information type and the encoding
    // item, the fixes switched by fixes: the words the information items look for, the
    // producer looked for when missing although a word is stored, copying reported where
    // allowed, accessibility where not allowed.
    void MakeStateProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            AddItems(tool, {12, 10, 11, 13, 21, 22, 27, 28, 29, 30, 31, 32, 33});
            SetItemSetting(tool, 12, 3006, int32_t(0));
            SetItemSetting(tool, 12, 3014, fixes);
            SetItemSetting(tool, 10, 3011, fixes);
            SetItemSetting(tool, 11, 3019, fixes);
            SetItemSetting(tool, 21, 3050, int32_t(0));
            SetItemSetting(tool, 22, 3051, int32_t(1));
            SetItemSetting(tool, 27, 3020, int32_t(0));
            SetItemSetting(tool, 27, 3021, GString("Profile"));
            SetItemSetting(tool, 27, 3032, fixes);
            SetItemSetting(tool, 27, 3033, GString(kStateNewTitle));
            SetItemSetting(tool, 28, 3023, GString("Proof"));
            SetItemSetting(tool, 29, 3025, GString("Smith"));
            SetItemSetting(tool, 30, 3027, GString("draft"));
            SetItemSetting(tool, 31, 3028, int32_t(2));
            SetItemSetting(tool, 31, 3029, GString("Maker"));
            SetItemSetting(tool, 31, 3040, fixes);
            SetItemSetting(tool, 32, 3030, int32_t(1));
            SetItemSetting(tool, 32, 3031, GString("Writer"));
            SetItemSetting(tool, 33, 3043, fixes);
        });
    }

    void ExpectStateToolFindings(const std::string& profile, const std::string& file,
                                 bool corpus = false) {
        SCOPED_TRACE(file);
        const std::vector<Finding> expected = ProfileRunStateToolFindings(file, corpus);
        const std::vector<Finding> found = RunProfile(profile, file);
        EXPECT_TRUE(profilerun::SameFindings(found, expected))
            << "found " << profilerun::Describe(found) << "\nexpected "
            << profilerun::Describe(expected);
    }
};

TEST_F(ProfileRunDocumentStateItemsTest, FixturesReportWhatTheToolsFind) {
    MakeStateProfile("checks.vpp", false);
    const std::vector<std::string> files = {
        sFixtures->Path("clean.pdf"),
        sFixtures->Path("ascii.pdf"),
        sFixtures->Path("info.pdf"),
        sFixtures->Path("plain.pdf"),
        sFixtures->Path("objstm.pdf"),
        sFixtures->Path("damaged.pdf"),
        Encrypted("state-r2.pdf", "40 --extract=n"),
        Encrypted("state-r3.pdf", "128 --use-aes=n --accessibility=n"),
        Encrypted("state-r4.pdf", "128 --use-aes=y --extract=n"),
        Encrypted("state-r6.pdf", "256 --accessibility=n --extract=n"),
    };
    // The fixtures cover each finding and its absence.
    std::map<std::pair<int32_t, int32_t>, int> reported;
    for (const std::string& file : files) {
        for (const Finding& f : ProfileRunStateToolFindings(file))
            ++reported[{f.visitorID, f.field}];
        ExpectStateToolFindings("checks.vpp", file);
    }
    const std::pair<int32_t, int32_t> checks[] = {
        {kStateDataFormatCheck, 0}, {kStateCompressionCheck, 0}, {kStateObjectStreamsCheck, 0},
        {kStateDamagedCheck, 0},    {kStateCopyCheck, 0},        {kStateAccessibilityCheck, 0},
        {kStateInfoCheck, 1},       {kStateInfoCheck, 2},        {kStateInfoCheck, 3},
        {kStateInfoCheck, 4},       {kStateInfoCheck, 5},        {kStateInfoCheck, 6},
        {kStateDatesCheck, 0},
    };
    for (const auto& check : checks) {
        EXPECT_GT(reported[check], 0) << check.first << " " << check.second;
        EXPECT_LT(reported[check], int(files.size())) << check.first << " " << check.second;
    }
}

// Corpus files chosen by what qpdf and pdfinfo show: object streams (one linearized), a
// reconstructed cross-reference table (one with information fields), encryption revisions 3 and
// 4, none with XMP metadata; a file the corpus lacks is passed over.
TEST_F(ProfileRunDocumentStateItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeStateProfile("checks.vpp", false);
    int compared = 0;
    for (const char* name : {"qpdf/good19.pdf", "qpdf/c-linearized.pdf", "qpdf/bad26.pdf",
                             "qpdf/issue-117.pdf", "qpdf/enc-R3,V2.pdf", "qpdf/V4-aes.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        if (profilerun::Shell("ls " + profilerun::Quote(file)).empty())
            continue;
        ExpectStateToolFindings("checks.vpp", file, true);
        ++compared;
    }
    EXPECT_GE(compared, 4);
}

TEST_F(ProfileRunDocumentStateItemsTest, FixesLeaveDocumentsTheChecksAcceptWithTheSameRendering) {
    QZV_NEED_TOOLS("pdftoppm", "exiftool");
    MakeStateProfile("fixes.vpp", true);
    MakeStateProfile("checks.vpp", false);
    const std::string file = sFixtures->Path("fixme.pdf");
    const std::string saved = sFixtures->Path("fixme-fixed.pdf");
    // What the tools say of the file before: the fixes have something to do.
    std::map<std::string, std::string> before = ProfileRunStateFacts(file);
    ASSERT_EQ(before["objstm"], "1");
    const int weak = std::stoi(before["weak"]);
    ASSERT_GT(weak, 0);
    ASSERT_EQ(before["Producer"], "");
    ASSERT_EQ(before["CreationDate"], "");
    ASSERT_NE(before["Title"], kStateNewTitle);

    const std::vector<Finding> fixing = RunProfile("fixes.vpp", file, saved);
    // The title, date and encoding checks give way to their fixes; the producer check stays.
    auto found = [&](int32_t visitorID, int32_t field) {
        return std::count_if(fixing.begin(), fixing.end(), [&](const Finding& f) {
            return f.visitorID == visitorID && f.field == field;
        });
    };
    EXPECT_EQ(found(kStateInfoCheck, 1), 0) << profilerun::Describe(fixing);
    EXPECT_EQ(found(kStateDatesCheck, 0), 0);
    EXPECT_EQ(found(kStateDataFormatCheck, 0), 0);
    EXPECT_EQ(found(kStateInfoCheck, 5), 1);
    // The title and the producer are written, the dates added, each stream qpdf names
    // compressed and the object streams taken apart.
    EXPECT_EQ(found(kStateInfoChange, 0), 2) << profilerun::Describe(fixing);
    EXPECT_EQ(found(kStateDatesChange, 0), 1);
    const auto compress = std::find_if(fixing.begin(), fixing.end(), [](const Finding& f) {
        return f.visitorID == kStateCompressStreams;
    });
    ASSERT_NE(compress, fixing.end());
    EXPECT_EQ(compress->instances, weak);
    EXPECT_EQ(found(kStateRemoveObjectStreams, 0), 1);

    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    std::map<std::string, std::string> after = ProfileRunStateFacts(saved);
    EXPECT_EQ(after["Title"], kStateNewTitle);
    EXPECT_EQ(after["Producer"], "Unknown");
    EXPECT_NE(after["CreationDate"], "");
    EXPECT_NE(after["ModDate"], "");
    EXPECT_EQ(after["objstm"], "0");
    EXPECT_EQ(after["weak"], "0");
    EXPECT_EQ(profilerun::Probe("tests/profiles/items/data_format_probe.py", saved), "binary");
    // exiftool finds the title, the producer and both dates in the information dictionary and
    // in the XMP metadata.
    for (const char* group : {"-PDF:all", "-XMP:all"}) {
        const std::string exif = profilerun::Shell(std::string("exiftool -a -s ") + group + " " +
                                                   profilerun::Quote(saved));
        std::map<std::string, std::string> tags;
        size_t at = 0;
        while (at < exif.size()) {
            size_t end = exif.find('\n', at);
            if (end == std::string::npos)
                end = exif.size();
            const std::string line = exif.substr(at, end - at);
            const size_t colon = line.find(" : ");
            if (colon != std::string::npos)
                tags[line.substr(0, line.find(' '))] = line.substr(colon + 3);
            at = end + 1;
        }
        SCOPED_TRACE(group);
        EXPECT_EQ(tags["Title"], kStateNewTitle) << exif;
        EXPECT_EQ(tags["Producer"], "Unknown");
        EXPECT_FALSE(tags["CreateDate"].empty());
        EXPECT_FALSE(tags["ModifyDate"].empty());
    }

    // A run of the checks alone finds nothing the fixes dealt with.
    for (const Finding& f : RunProfile("checks.vpp", saved)) {
        EXPECT_NE(f.visitorID, kStateCompressionCheck);
        EXPECT_NE(f.visitorID, kStateObjectStreamsCheck);
        EXPECT_NE(f.visitorID, kStateDatesCheck);
        EXPECT_NE(f.visitorID, kStateDataFormatCheck);
        EXPECT_FALSE(f.visitorID == kStateInfoCheck && (f.field == 1 || f.field == 5)) << f.field;
    }
    // Compression, encodings and information are no part of what the pages paint.
    for (const char* page : {"1", "2", "3"}) {
        const std::string render =
            "pdftoppm -r 20 -gray -f " + std::string(page) + " -l " + page + " ";
        EXPECT_EQ(profilerun::Shell(render + profilerun::Quote(file) + " | md5sum"),
                  profilerun::Shell(render + profilerun::Quote(saved) + " | md5sum"))
            << page;
    }
}

} // namespace
