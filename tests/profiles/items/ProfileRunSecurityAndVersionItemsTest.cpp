// A profile holding the security usage item with every switch, the four permission items and the
// PDF version item as they are made new, run over documents as a whole: what it reports agrees
// one to one with the encryption parameters qpdf shows (version, revision, method, the
// permission flags) and the version pdfinfo shows.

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
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using profilerun::Finding;

// The visitors of the items and the messages of their findings.
enum : int32_t {
    kEncryptionCheck = 2089,
    kNoSecurityMessage = 4309307,
    kSecurityUsedMessage = 4308506,
    kMethodUsedMessage = 4309306,
    kPrintCheck = 1155,
    kPrintMessage = 4301017,
    kChangeCheck = 1156,
    kChangeMessage = 4301018,
    kFormCheck = 3101,
    kFormMessage = 4308401,
    kAssemblyCheck = 3103,
    kAssemblyMessage = 4308402,
    kVersionCheck = 1120,
    kVersionMessage = 4301011,
};

const char* const kSecurityProbe = QZV_SOURCE_DIR "/tests/profiles/items/security_version_probe.py";

// What the probe prints of the file: qpdf's encryption parameters, pdfinfo's version and the
// catalogue entries that change what the items see.
struct SecurityFacts {
    bool encrypted = false;
    int v = 0;
    int r = 0;
    int bits = 0;
    std::string method;
    long p = 0;
    bool opens = false;
    std::string version;
    bool rootVersion = false;
    bool perms = false;
};

SecurityFacts SecurityRunParse(const std::string& line) {
    std::istringstream in(line);
    SecurityFacts f;
    int encrypted = 0;
    std::string v, r, bits, p;
    int opens = 0;
    int rootVersion = 0;
    int perms = 0;
    in >> encrypted >> v >> r >> bits >> f.method >> p >> opens >> f.version >> rootVersion >>
        perms;
    EXPECT_TRUE(in) << line;
    f.encrypted = encrypted != 0;
    if (f.encrypted && opens != 0) {
        f.v = std::stoi(v);
        f.r = std::stoi(r);
        f.bits = std::stoi(bits);
        f.p = std::stol(p);
    }
    f.opens = opens != 0;
    f.rootVersion = rootVersion != 0;
    f.perms = perms != 0;
    return f;
}

// The permission flag n (1 to 32, as the PDF standard numbers them) of the P entry.
bool SecurityRunBit(long p, int n) {
    return ((static_cast<unsigned long>(p) >> (n - 1)) & 1u) != 0;
}

// What the profile reports for the file by the tools' facts.
std::vector<Finding> SecurityRunExpected(const SecurityFacts& f) {
    std::vector<Finding> out;
    if (!f.encrypted) {
        out.push_back({kEncryptionCheck, kNoSecurityMessage, 1});
    } else {
        out.push_back({kEncryptionCheck, kSecurityUsedMessage, 1});
        // The four methods the switches name: 40-bit RC4 (V 1), RC4 of V 2, RC4 of V 4 and
        // AES-128 of V 4; AES-256 is none of them.
        const bool named =
            f.v == 1 || f.v == 2 || (f.v == 4 && (f.method == "RC4" || f.method == "AESv2"));
        if (named)
            out.push_back({kEncryptionCheck, kMethodUsedMessage, 1});
    }
    // An unencrypted document allows everything. Revision 2: bit 3 printing, bit 4 changing and
    // assembling, bit 6 form filling; later revisions: printing also by bit 12, form filling by
    // bit 9 or 6, assembling by bit 11 or 4.
    bool print = true;
    bool change = true;
    bool form = true;
    bool assembly = true;
    if (f.encrypted) {
        const long p = f.p;
        print = SecurityRunBit(p, 3) || (f.r >= 3 && SecurityRunBit(p, 12));
        change = SecurityRunBit(p, 4);
        form = SecurityRunBit(p, 6) || (f.r >= 3 && SecurityRunBit(p, 9));
        assembly = SecurityRunBit(p, 4) || (f.r >= 3 && SecurityRunBit(p, 11));
    }
    // Printing must be allowed; changing, form filling and assembling must not be.
    if (!print)
        out.push_back({kPrintCheck, kPrintMessage, 1});
    if (change)
        out.push_back({kChangeCheck, kChangeMessage, 1});
    if (form)
        out.push_back({kFormCheck, kFormMessage, 1});
    if (assembly)
        out.push_back({kAssemblyCheck, kAssemblyMessage, 1});
    // The new version item reports every version but PDF 1.3.
    if (f.version != "1.3")
        out.push_back({kVersionCheck, kVersionMessage, 1});
    std::sort(out.begin(), out.end());
    return out;
}

class ProfileRunSecurityAndVersionItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_profile_run_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // With a fix target, the version item's fix writes that version choice.
    void MakeSecurityProfile(const std::string& name, int32_t fixTarget = -1) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            // The general item reports no inventory here.
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {18, 19, 23, 25, 26, 9}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
            }
            GpetItemList* usage = tool.FindItems(GpetProfileItemManager::GetCategory(18));
            ASSERT_NE(usage, nullptr);
            for (const auto& item : *usage) {
                if (item->GetID() != 18)
                    continue;
                for (const int32_t key : {3044, 3045, 3046, 3056, 3057, 3047})
                    item->SetSetting(key, MakeSettingValue<bool>(true));
            }
            GpetItemList* version = tool.FindItems(GpetProfileItemManager::GetCategory(9));
            ASSERT_NE(version, nullptr);
            for (const auto& item : *version) {
                if (item->GetID() != 9 || fixTarget < 0)
                    continue;
                item->SetSetting(3012, MakeSettingValue<bool>(true));
                item->SetSetting(3013, MakeSettingValue<int32_t>(fixTarget));
            }
        });
    }

    // The fixture made from the clean one by qpdf with the arguments.
    std::string Derived(const std::string& name, const std::string& arguments) {
        const std::string target = sFixtures->Path(name);
        std::string output;
        const int status =
            shellcommand::RunCommand("qpdf --allow-weak-crypto " + arguments + " " +
                                         profilerun::Quote(sFixtures->Path("clean.pdf")) + " " +
                                         profilerun::Quote(target) + " 2>&1",
                                     &output);
        EXPECT_EQ(status, 0) << name << ": " << output;
        return target;
    }

    // Compares the run with the tools; false when the file is not for this run (it opens only
    // with a password, or its catalogue names a version or DocMDP restrictions).
    bool ExpectToolFindings(const std::string& profile, const std::string& file,
                            const std::string& probe) {
        SCOPED_TRACE(file);
        const SecurityFacts facts = SecurityRunParse(probe);
        if (!facts.opens || facts.rootVersion || facts.perms)
            return false;
        const std::vector<Finding> expected = SecurityRunExpected(facts);
        const std::vector<Finding> found = RunProfile(profile, file);
        EXPECT_TRUE(profilerun::SameFindings(found, expected))
            << "found " << profilerun::Describe(found) << "\nexpected "
            << profilerun::Describe(expected) << "\nprobe " << probe;
        return true;
    }

    static std::string Probe(const std::string& file) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " +
                                               kSecurityProbe + " " + profilerun::Quote(file) +
                                               " 2>/dev/null",
                                           &output),
                  0);
        return output;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunSecurityAndVersionItemsTest::sFixtures;

TEST_F(ProfileRunSecurityAndVersionItemsTest, FixturesReportWhatTheToolsFind) {
    MakeSecurityProfile("security.vpp");
    const std::string kEncrypt = "--encrypt '' owner ";
    const std::vector<std::string> files = {
        sFixtures->Path("clean.pdf"),
        Derived("v17.pdf", "--force-version=1.7"),
        Derived("v20.pdf", "--force-version=2.0"),
        Derived("r2.pdf", kEncrypt + "40 --print=n --modify=n --"),
        Derived("r2-all.pdf", kEncrypt + "40 --"),
        Derived("r3.pdf", kEncrypt + "128 --use-aes=n --print=low --modify=assembly --"),
        Derived("r3-none.pdf", kEncrypt + "128 --use-aes=n --print=none --modify=none --"),
        Derived("r4-rc4.pdf", kEncrypt + "128 --use-aes=n --force-V4 --form=n --modify-other=n --"),
        Derived("r4-aes.pdf", kEncrypt + "128 --use-aes=y --print=none --modify=none --"),
        Derived("r6.pdf", kEncrypt + "256 --assemble=n --form=n --"),
        Derived("r6-annotate.pdf", kEncrypt + "256 --modify=annotate --"),
    };
    // The fixtures cover each finding and its absence.
    std::map<std::pair<int32_t, int32_t>, int> reported;
    for (const std::string& file : files) {
        const std::string probe = Probe(file);
        for (const Finding& f : SecurityRunExpected(SecurityRunParse(probe)))
            ++reported[std::make_pair(f.visitorID, f.messageID)];
        EXPECT_TRUE(ExpectToolFindings("security.vpp", file, probe)) << file;
    }
    for (const auto& [id, message] :
         std::vector<std::pair<int32_t, int32_t>>{{kEncryptionCheck, kNoSecurityMessage},
                                                  {kEncryptionCheck, kSecurityUsedMessage},
                                                  {kEncryptionCheck, kMethodUsedMessage},
                                                  {kPrintCheck, kPrintMessage},
                                                  {kChangeCheck, kChangeMessage},
                                                  {kFormCheck, kFormMessage},
                                                  {kAssemblyCheck, kAssemblyMessage},
                                                  {kVersionCheck, kVersionMessage}}) {
        const int count = reported[std::make_pair(id, message)];
        EXPECT_GT(count, 0) << id << "/" << message;
        EXPECT_LT(count, int(files.size())) << id << "/" << message;
    }
}

// Corpus files chosen by their encryption as qpdf shows it: RC4 of revisions 3 and 4, AES-128
// and AES-256, and none; a file that the corpus lacks, or that opens only with a password, is
// passed over.
TEST_F(ProfileRunSecurityAndVersionItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeSecurityProfile("security.vpp");
    const std::string python = pikepdffixtures::kPython;
    const std::string versions = "qpdf --version; pdfinfo -v 2>&1; " + python +
                                 " -c 'import pikepdf; print(pikepdf.__version__)'";
    int compared = 0;
    for (const char* name :
         {"qpdf/enc-R3,V2.pdf", "qpdf/enc-XI-R6,V5,O=master.pdf", "qpdf/V4-aes.pdf", "qpdf/V4.pdf",
          "qpdf/enc-base.pdf", "qpdf/enc-R2,V1,U=view,O=master.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        std::string probe;
        if (referencecache::Run(python + " " + kSecurityProbe + " " + profilerun::Quote(file) +
                                    " 2>/dev/null",
                                {kSecurityProbe, file}, versions, &probe) != 0)
            continue;
        if (ExpectToolFindings("security.vpp", file, probe))
            ++compared;
    }
    EXPECT_GE(compared, 4);
}

// The version fix writes PDF 1.3 into the documents of other versions: qpdf accepts them,
// pdfinfo shows the new version, the checks no longer report the version and the pages render
// as before.
TEST_F(ProfileRunSecurityAndVersionItemsTest, VersionFixWritesTheTargetVersion) {
    QZV_NEED_TOOLS("pdftoppm");
    MakeSecurityProfile("fix.vpp", 1);
    MakeSecurityProfile("security.vpp");
    const std::vector<std::string> files = {
        Derived("fix-v17.pdf", "--force-version=1.7"),
        Derived("fix-v20.pdf", "--force-version=2.0"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string saved = file.substr(0, file.size() - 4) + "-fixed.pdf";
        const std::vector<Finding> fixing = RunProfile("fix.vpp", file, saved);
        int status = -1;
        std::string output;
        status =
            shellcommand::RunCommand("qpdf --check " + profilerun::Quote(saved) + " 2>&1", &output);
        EXPECT_EQ(status, 0) << output;
        const SecurityFacts after = SecurityRunParse(Probe(saved));
        EXPECT_EQ(after.version, "1.3");
        EXPECT_FALSE(after.rootVersion);
        const std::vector<Finding> found = RunProfile("security.vpp", saved);
        EXPECT_TRUE(profilerun::SameFindings(found, SecurityRunExpected(after)))
            << "found " << profilerun::Describe(found);
        for (const Finding& f : found)
            EXPECT_NE(f.visitorID, kVersionCheck);
        std::string before;
        std::string fixed;
        shellcommand::RunCommand("pdftoppm -r 20 -gray " + profilerun::Quote(file) + " | md5sum",
                                 &before);
        shellcommand::RunCommand("pdftoppm -r 20 -gray " + profilerun::Quote(saved) + " | md5sum",
                                 &fixed);
        EXPECT_EQ(before, fixed);
    }
}

} // namespace
