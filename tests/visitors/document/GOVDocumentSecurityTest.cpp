/*
 * Tests how documents report their encryption, permissions, linearization and repair state, and
 * how the selects and checks built on those answers behave, with the command line tools qpdf and
 * pdfinfo as the reference. The text that qpdf prints is turned into a permission word and a
 * category bit, which are then compared with the document's own values and with the answers of the
 * selects. Encrypted and linearized inputs are written by qpdf during the test, so they must exist
 * before a document is opened on them. The later tests run checks alone or in a run list and count
 * the reported instances.
 */
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVSelectByDocEncryption.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/document/GOVSelectDocumentFlags.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentsecuritytest {

// What qpdf --show-encryption says of a file: the permission word in our bits and the security
// category; false when qpdf cannot read it without a password.
struct QpdfSecurity {
    // Eight bits, 0x1 to 0x80, in the order in which SecurityOfQpdfOutput reads them; 0xff means
    // that everything is granted.
    uint32_t permissions = 0;
    // A single bit, so that it can be tested against a mask of several categories: 1 for no
    // encryption, 8 for revision 2, 16 for revision 3, 32 for revision 4 without AESv2, 64 with
    // it, 128 for revision 6 with AESv3. 0 stands for a scheme that is not recognized.
    uint32_t category = 0;
};

// The colon has to be followed directly by "allowed", so a line ending in ": not allowed" does not
// match. A permission that the output does not mention counts as denied.
bool Allowed(const std::string& output, const std::string& what) {
    return output.find(what + ": allowed") != std::string::npos;
}

// The security that the output of qpdf --show-encryption gives.
bool SecurityOfQpdfOutput(const std::string& output, QpdfSecurity& out) {
    // A file without encryption restricts nothing, so all eight bits are set. This has to come
    // first, because such output has no password line and would be turned down by the next test.
    if (output.find("File is not encrypted") != std::string::npos) {
        out.permissions = 0xff;
        out.category = 1;
        return true;
    }
    // No password is given to qpdf, so this line appears when the empty user password opens the
    // file. Any other output gives no answer to compare with.
    if (output.find("Supplied password is user password") == std::string::npos)
        return false;
    out.permissions = (Allowed(output, "print low resolution") ? 0x1 : 0) |
                      (Allowed(output, "print high resolution") ? 0x2 : 0) |
                      (Allowed(output, "modify other") ? 0x4 : 0) |
                      (Allowed(output, "modify annotations") ? 0x8 : 0) |
                      (Allowed(output, "modify forms") ? 0x10 : 0) |
                      (Allowed(output, "modify document assembly") ? 0x20 : 0) |
                      (Allowed(output, "extract for accessibility") ? 0x40 : 0) |
                      (Allowed(output, "extract for any purpose") ? 0x80 : 0);
    // Without a revision in the output the number is 0, which matches no category below and makes
    // the function return false.
    const size_t r = output.find("R = ");
    const int revision = r == std::string::npos ? 0 : std::atoi(output.c_str() + r + 4);
    // From revision 3 on, assembling is allowed "even if" the modify bit is clear, and filling
    // in forms "even if" the annotate bit is clear: either bit grants them. qpdf reports the
    // bits one by one.
    if (revision >= 3) {
        // Example: a revision 4 file made with assembling and form filling denied but modifying
        // and annotating allowed reads as 0xcf. The modify bit adds 0x20, giving 0xef, and the
        // annotate bit adds 0x10, giving 0xff.
        if (out.permissions & 0x4)
            out.permissions |= 0x20;
        if (out.permissions & 0x8)
            out.permissions |= 0x10;
    }
    // The method is needed because the revision alone does not settle the category: revision 4 can
    // use RC4 or AES.
    const bool aes2 = output.find("method: AESv2") != std::string::npos;
    const bool aes3 = output.find("method: AESv3") != std::string::npos;
    if (revision == 2)
        out.category = 8;
    else if (revision == 3)
        out.category = 16;
    else if (revision == 4)
        out.category = aes2 ? 64 : 32;
    else if (revision == 6 && aes3)
        out.category = 128;
    else
        out.category = 0;
    // A revision such as 5, or revision 6 without AESv3, leaves 0 here. The caller then gets false
    // although the permissions were already filled in.
    return out.category != 0;
}

// A nonzero exit status means false even if qpdf printed an answer. This also happens with a
// damaged file that qpdf reads with warnings, so a caller that expects such files has to look at
// the output itself.
bool ReadQpdfSecurity(const std::string& file, QpdfSecurity& out) {
    std::string output;
    if (shellcommand::RunCommand("qpdf --show-encryption '" + file + "' 2>/dev/null", &output) != 0)
        return false;
    return SecurityOfQpdfOutput(output, out);
}

// Adds to the document fixture a way to make encrypted files and a full comparison of one file
// with qpdf.
class GOVDocumentSecurityTest : public documentrun::DocumentRunTest {
protected:
    // The plain fixture encrypted by qpdf with the arguments; empty when qpdf refuses.
    std::string Encrypted(const std::string& name, const std::string& arguments) {
        // The new file is written next to the other fixtures under the given name, so each caller
        // uses a name of its own. The user password is empty and the owner password is not, which
        // lets the file open without a password while its restrictions stay in force.
        const std::string target = Fixture(name);
        std::string output;
        if (shellcommand::RunCommand("qpdf --allow-weak-crypto --encrypt '' owner " + arguments +
                                         " -- '" + Fixture("clean.pdf") + "' '" + target + "' 2>&1",
                                     &output) != 0)
            return std::string();
        return target;
    }

    // Every permission code and encryption type judged against what qpdf says of the file.
    void ExpectSelectsAgreeWithQpdf(const std::string& file) {
        QpdfSecurity expected;
        // A fatal failure leaves this helper only; the calling test goes on with its next file.
        ASSERT_TRUE(ReadQpdfSecurity(file, expected));
        GODocument document(structurefixtures::PathOf(file));
        const GADoc& doc = document.GetPDFDoc();
        // Only the low eight bits have a counterpart in qpdf's answer, so any higher ones are
        // masked off.
        EXPECT_EQ(doc.GetPermissions() & 0xff, expected.permissions);
        EXPECT_EQ(uint32_t(doc.GetEncryptionKind()), expected.category);
        // The range goes one past 1 to 9 on both sides, so codes without a permission of their own
        // are tried too.
        for (int32_t code = 0; code <= 10; ++code) {
            SCOPED_TRACE(code);
            // One common bit is enough when a code stands for several bits. A mask of 0 can never
            // be granted.
            const bool granted =
                (expected.permissions & GOVSelectByDocPermissions::BitsOfCode(code));
            // The state inverts the question: false selects documents that grant the permission,
            // true those that deny it. A granted permission with state true therefore gives false.
            // WasSelected has to repeat the answer just given.
            for (bool state : {false, true}) {
                GOVSelectByDocPermissions select(code, state);
                EXPECT_EQ(select.SelectDocument(&document), granted != state);
                EXPECT_EQ(select.WasSelected(), granted != state);
            }
        }
        for (int32_t type = -1; type <= 14; ++type) {
            SCOPED_TRACE(type);
            // The category has one bit and the mask may have several, so a type that covers a
            // group of schemes matches any of them.
            const bool matches = (expected.category & GOVSelectByDocEncryption::MaskOfType(type));
            // With false the select picks the documents that do not match, so the two selects of a
            // type always give opposite answers.
            for (bool mustMatch : {false, true}) {
                GOVSelectByDocEncryption select(type, GBuffer(), mustMatch);
                EXPECT_EQ(select.SelectDocument(&document), matches == mustMatch);
            }
        }
    }
};

TEST_F(GOVDocumentSecurityTest, PermissionAndEncryptionSelectsOfEachRevision) {
    struct Case {
        const char* name;
        const char* arguments;
    };
    // The five files reach the categories 8, 16, 32, 64 and 128 in this order, and the unencrypted
    // file below adds 1. Each also denies a different set of permissions, except the RC4 file of
    // revision 4, which keeps qpdf's defaults.
    const Case kCases[] = {
        {"r2.pdf", "40 --print=y --modify=n --extract=n"},
        {"r3.pdf", "128 --use-aes=n --print=low --annotate=n"},
        {"r4-rc4.pdf", "128 --force-V4 --use-aes=n"},
        {"r4-aes.pdf", "128 --use-aes=y --assemble=n --form=n"},
        {"r6.pdf", "256 --print=none --modify-other=n --extract=n"},
    };
    ExpectSelectsAgreeWithQpdf(Fixture("clean.pdf"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = Encrypted(c.name, c.arguments);
        // Encrypted returns an empty path when qpdf fails, and there would be nothing to open.
        ASSERT_FALSE(file.empty());
        ExpectSelectsAgreeWithQpdf(file);
    }
}

TEST_F(GOVDocumentSecurityTest, PermissionsOfTheCorpusMatchQpdf) {
    QZV_NEED_CORPUS();
    int compared = 0;
    for (const char* sub : {"qpdf", "pdfjs"}) {
        const std::string folder = testtools::CorpusPath(sub);
        DIR* dir = opendir(folder.c_str());
        // A corpus folder that is not there is passed over; the count at the end still demands
        // enough files.
        if (!dir)
            continue;
        std::vector<std::string> files;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
        for (const std::string& file : files) {
            // qpdf's answer on the corpus file comes from the reference cache.
            std::string output;
            // Files that qpdf cannot read within five seconds, or reads with an error or warning
            // status, are left out. So are unencrypted ones, which would raise the count without
            // testing any permission bits.
            if (referencecache::Run("timeout 5 qpdf --show-encryption '" + file + "' 2>/dev/null",
                                    {file}, "qpdf --version", &output) != 0 ||
                output.find("File is not encrypted") != std::string::npos)
                continue;
            QpdfSecurity expected;
            // Drops files that need a password and those whose scheme has no category.
            if (!SecurityOfQpdfOutput(output, expected))
                continue;
            SCOPED_TRACE(file);
            try {
                GODocument document(structurefixtures::PathOf(file));
                EXPECT_EQ(document.GetPDFDoc().GetPermissions() & 0xff, expected.permissions);
                EXPECT_EQ(uint32_t(document.GetPDFDoc().GetEncryptionKind()), expected.category);
            } catch (const GException& e) {
                // Since qpdf opened the file with the empty password, an exception here is a
                // failure and not a reason to skip it.
                ADD_FAILURE() << "not opened: " << e.GetErrorId();
            }
            ++compared;
        }
    }
    // Keeps the test from passing on an empty comparison, for example when neither folder could be
    // opened.
    EXPECT_GT(compared, 5);
}

TEST_F(GOVDocumentSecurityTest, EncryptionSelectKeepsItsAnswerWhenTheDocumentIsLeft) {
    // A run list asks the select again when it leaves the document; a check behind it must
    // see the answer of the visit there too.
    const std::string r3 = Encrypted("leave-r3.pdf", "128 --use-aes=n");
    ASSERT_FALSE(r3.empty());
    for (const std::string& file : {Fixture("clean.pdf"), r3}) {
        SCOPED_TRACE(file);
        GODocument document(structurefixtures::PathOf(file));
        // The two values give opposite answers for the same document, so both a selected and an
        // unselected visit are checked on leaving.
        for (bool mustMatch : {false, true}) {
            GOVSelectByDocEncryption select(0, GBuffer(), mustMatch);
            const bool visited = select.SelectDocument(&document);
            EXPECT_EQ(select.SelectOnLeaveDocument(&document), visited);
        }
    }
}

TEST_F(GOVDocumentSecurityTest, AnotherSecurityHandlerIsRefusedClearly) {
    // The reader opens no document of a handler it does not know (qpdf refuses it too), so the
    // name comparison of type 3 never meets a document of another handler.
    std::string output;
    // Confirms the premise first: qpdf has to fail on this file as well.
    EXPECT_NE(shellcommand::RunCommand("qpdf --check '" + Fixture("custom_handler.pdf") +
                                       "' >/dev/null 2>&1"),
              0);
    // Refusal may show in two ways: an exception while opening the document or counting its pages,
    // or a document that opens and reports the encryption kind 2.
    bool refused = false;
    try {
        GODocument document(structurefixtures::PathOf(Fixture("custom_handler.pdf")));
        document.GetPageCount();
        refused = document.GetPDFDoc().GetEncryptionKind() == 2;
    } catch (const GException&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
}

TEST_F(GOVDocumentSecurityTest, PermissionCheckReportsWithItsMessage) {
    // The expected id and message follow the kind, while the value of AllowsOrNot follows the
    // state: 4309478 for false and 4309479 for true. With everything granted, state false selects
    // the document and gives one instance, and state true gives none.
    struct Case {
        int32_t kind;
        bool state;
        int32_t id;
        int32_t message;
        int32_t allowsOrNot;
        int instances;
    };
    // The clean file grants everything.
    const Case kCases[] = {
        {1, false, 1155, 4301017, 4309478, 1}, {1, true, 1155, 4301017, 4309479, 0},
        {2, false, 3104, 4308400, 4309478, 1}, {3, false, 3105, 4308404, 4309478, 1},
        {5, false, 1157, 4301019, 4309478, 1}, {9, true, 3103, 4308402, 4309479, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        GODocument document(structurefixtures::PathOf(Fixture("clean.pdf")));
        GOVCheckDocPermissions check(c.kind, c.state);
        EXPECT_EQ(check.GetID(), c.id);
        // A run list puts the select in front of the check: here, the select's answer.
        GOVSelectByDocPermissions select(c.kind, c.state);
        const bool selected = select.SelectDocument(&document);
        // The record configuration is read right below, so the check has to be prepared before
        // that and before the run.
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        const GrValue* allows = configuration->GetConstants()->GetValue(GName("AllowsOrNot"));
        ASSERT_NE(allows, nullptr);
        EXPECT_TRUE(allows->Equals(GrValueStringID(c.allowsOrNot)));
        // The check does not evaluate the permission select here; it sees the pushed answer. The
        // selection has to be in place before Process and is popped afterwards, so that push and
        // pop stay paired.
        document.PushSelection(selected);
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.Process(check);
        }
        document.Pop();
        EXPECT_EQ(InstancesOf(document, check), c.instances);
    }
}

TEST_F(GOVDocumentSecurityTest, LoadingAnotherKindChangesTheIdButNotTheSelect) {
    GOVCheckDocPermissions check(1, false);
    // The check starts as kind 1 with id 1155. The new value is stored as a setting and read by
    // LoadSettings, after which the id is 1157, as for a check constructed with kind 5.
    check.SetSetting(GBuffer("PermissionFlag"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1157);
    EXPECT_EQ(check.GetPermissionKind(), 5);
    GString description;
    check.GetDescription(description);
    EXPECT_TRUE(description == GetLocalizedString(405003));
    // Outside 1 to 9 the id stays.
    check.SetSetting(GBuffer("PermissionFlag"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(12)));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1157);
}

TEST_F(GOVDocumentSecurityTest, DocumentFlagsAgreeWithQpdfAndPdfinfo) {
    QZV_NEED_TOOLS("pdfinfo");
    const std::string linearized = Fixture("linearized.pdf");
    // The loop below opens this file by name, so it has to be written first.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --linearize '" + Fixture("clean.pdf") + "' '" +
                                       linearized + "' 2>&1"),
              0);
    for (const char* fixture : {"clean.pdf", "needs_repair.pdf", "linearized.pdf"}) {
        SCOPED_TRACE(fixture);
        const std::string file = Fixture(fixture);
        std::string info;
        shellcommand::RunCommand("pdfinfo '" + file + "' 2>/dev/null", &info);
        // The padding after the label is accepted in two widths. If pdfinfo prints nothing, the
        // file counts as not optimized.
        const bool optimized = info.find("Optimized:      yes") != std::string::npos ||
                               info.find("Optimized:       yes") != std::string::npos;
        std::string check;
        // Error output is merged in because qpdf writes its damage warnings there. The exit status
        // is not used, as a damaged file is an expected input.
        shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check);
        const bool damaged = check.find("file is damaged") != std::string::npos;
        GODocument document(structurefixtures::PathOf(file));
        EXPECT_EQ(document.GetPDFDoc().IsLinearized(), optimized);
        EXPECT_EQ(document.GetPDFDoc().WasRepaired(), damaged);
        for (bool value : {false, true}) {
            GOVSelectDocumentFlags repair(GOVSelectDocumentFlags::kNeedsRepair, value);
            EXPECT_EQ(repair.SelectDocument(&document), damaged == value);
            // This flag works the other way round from the repair flag: value true selects
            // documents that are not linearized. For the linearized file, true gives false and
            // false gives true.
            GOVSelectDocumentFlags web(GOVSelectDocumentFlags::kFastWebView, value);
            EXPECT_EQ(web.SelectDocument(&document), optimized != value);
        }
    }
}

TEST_F(GOVDocumentSecurityTest, DocumentFlagChecksNameAndMessageByState) {
    struct Case {
        int32_t type;
        bool state;
        int32_t id;
        int32_t name;
        int32_t message;
    };
    // The id depends on the type alone, while name and message change with the state as well.
    const Case kCases[] = {
        {1, false, 1161, 410423, 4310000},
        {1, true, 1161, 410420, 4301015},
        {2, true, 1162, 410421, 4301014},
        {2, false, 1162, 410424, 4310001},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        GOVCheckDocumentFlags check(c.type, c.state);
        EXPECT_EQ(check.GetID(), c.id);
        GString name;
        check.GetName(name);
        EXPECT_TRUE(name == GetLocalizedString(c.name));
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        ASSERT_NE(check.GetRecordConfiguration(), nullptr);
        EXPECT_EQ(check.GetRecordConfiguration()->GetContext()->GetMessageID(), c.message);
    }
}

// In a run list the checks see their select's answer when the run leaves the document too:
// each reports exactly the documents qpdf and pdfinfo name, once.
TEST_F(GOVDocumentSecurityTest, ChecksInARunListReportWhatTheToolsSay) {
    QZV_NEED_TOOLS("pdfinfo");
    const std::string linearized = Fixture("run-linearized.pdf");
    ASSERT_EQ(shellcommand::RunCommand("qpdf --linearize '" + Fixture("clean.pdf") + "' '" +
                                       linearized + "' 2>&1"),
              0);
    // Together the files cover a plain, a damaged, a linearized and two encrypted documents. An
    // encryption that failed shows up as an empty path and is caught in the loop.
    const std::vector<std::string> files = {
        Fixture("clean.pdf"), Fixture("needs_repair.pdf"), linearized,
        Encrypted("run-r3.pdf", "128 --use-aes=n --print=low --annotate=n"),
        Encrypted("run-r6.pdf", "256 --print=none --modify-other=n")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_FALSE(file.empty());
        std::string info;
        shellcommand::RunCommand("pdfinfo '" + file + "' 2>/dev/null", &info);
        const bool optimized = info.find("Optimized:      yes") != std::string::npos ||
                               info.find("Optimized:       yes") != std::string::npos;
        std::string check;
        shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check);
        const bool damaged = check.find("file is damaged") != std::string::npos;
        QpdfSecurity security;
        if (!ReadQpdfSecurity(file, security)) {
            // qpdf answers a damaged file with warnings.
            std::string output;
            shellcommand::RunCommand("qpdf --show-encryption '" + file + "' 2>/dev/null", &output);
            // Makes sure that the missing answer comes from qpdf's exit status and not from an
            // encryption it could not read. Only the permissions are needed below, so the category
            // is left at 0.
            ASSERT_NE(output.find("File is not encrypted"), std::string::npos) << output;
            security.permissions = 0xff;
        }
        struct Case {
            GOVisitorBase* check;
            bool reported;
        };
        GOVCheckDocumentFlags notOptimized(2, true);
        GOVCheckDocumentFlags needsRepair(1, true);
        GOVCheckDocPermissions highResolution(2, true);
        GOVCheckDocPermissions annotate(6, false);
        // For the revision 3 file, low resolution printing leaves 0x2 clear, so highResolution
        // reports, and the denied annotating leaves 0x8 clear, so annotate stays silent. For the
        // revision 6 file both report, because printing is denied but annotating is not.
        const Case cases[] = {{&notOptimized, !optimized},
                              {&needsRepair, damaged},
                              {&highResolution, (security.permissions & 0x2) == 0},
                              {&annotate, (security.permissions & 0x8) != 0}};
        std::vector<const GOVisitorBase*> actions;
        for (const Case& c : cases) {
            c.check->SetSeverity(GrDefaultLogging::kWarning);
            actions.push_back(c.check);
        }
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        GODocument document(structurefixtures::PathOf(file));
        runlistfixture::RunOverPages(entries, document);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.check->GetID());
            // The expanded list is searched by id and kind, not by the address of the check.
            // Entries without a record configuration have nothing to count.
            int instances = 0;
            for (const auto& entry : entries)
                if (entry->GetRecordConfiguration() && entry->GetID() == c.check->GetID() &&
                    entry->GetKind() == c.check->GetKind())
                    instances += InstancesOf(document, *entry);
            // The run goes over the pages too, so the exact count also shows that a check does not
            // report the same document twice.
            EXPECT_EQ(instances, c.reported ? 1 : 0);
        }
    }
}

} // namespace govdocumentsecuritytest
