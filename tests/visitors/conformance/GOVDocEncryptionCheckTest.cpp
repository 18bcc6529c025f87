/*
 * Runs the document encryption check over files whose security method qpdf names independently,
 * and compares the number of findings with what a table of accepted methods predicts. QpdfMethod
 * turns qpdf's text into a Method, the fixture encrypts plain.pdf, runs one check and counts its
 * findings, and the tests join the two for made files and for a corpus. A file whose handler qpdf
 * refuses is judged by fixed expectations instead. The remaining tests need no encrypted file:
 * they pin the messages and constants by type, the tagged records by version, and the loading of
 * settings.
 */
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/ReferenceCache.h"
#include "tests/visitors/conformance/FileStructureFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocencryptionchecktest {

using filestructurefixture::Entries;
using filestructurefixture::EntryOf;

// The security methods as qpdf --show-encryption names them.
enum Method { kNoSecurity, kRC4V1, kRC4V2, kRC4V4, kAESV2, kAESV3, kUnreadable };

// The methods each type accepts.
const std::set<Method> kAccepted[] = {
    {kNoSecurity},
    {kRC4V1},
    {kRC4V2},
    {},
    {kNoSecurity, kRC4V1},
    {kNoSecurity, kRC4V2},
    {kNoSecurity, kRC4V1, kRC4V2, kRC4V4, kAESV2},
    {},
    {kRC4V4},
    {kNoSecurity, kRC4V4},
    {kAESV2},
    {kNoSecurity, kAESV2},
    {kAESV3},
    {kNoSecurity, kAESV3},
};

// The method qpdf names for the file; its answer comes from the reference cache when cached (for
// the corpus originals).
Method QpdfMethod(const std::string& file, bool cached = false) {
    // The command has no pipe, so the status is qpdf's own, and its error text is dropped rather
    // than mixed into the output the searches below read. The path stands in single quotes, so it
    // must not hold one itself.
    const std::string command = "qpdf --show-encryption '" + file + "' 2>/dev/null";
    std::string output;
    const int status = cached ? referencecache::Run(command, {file}, "qpdf --version", &output)
                              : shellcommand::RunCommand(command, &output);
    if (status != 0)
        return kUnreadable;
    // Looked for before the password line, because qpdf prints no password line for an unencrypted
    // file and such a file would otherwise come out as unreadable.
    if (output.find("File is not encrypted") != std::string::npos)
        return kNoSecurity;
    // No password is given to qpdf here, so the line appears for files that open with an empty
    // user password. Without it the answer is kUnreadable: the corpus test skips such a file,
    // while a made file fails on it.
    if (output.find("Supplied password is user password") == std::string::npos)
        return kUnreadable;
    // qpdf names the revision; each revision has its one version of the handler.
    const size_t r = output.find("R = ");
    if (r == std::string::npos)
        return kUnreadable;
    // The offset 4 is the length of "R = ", and atoi stops at the first character that is no
    // digit, so "R = 3" and a line end give 3 and from there kRC4V2. Text that is no number gives
    // 0, which fits no revision below and ends as kUnreadable.
    const int revision = std::atoi(output.c_str() + r + 4);
    if (revision == 2)
        return kRC4V1;
    if (revision == 3)
        return kRC4V2;
    // Revision 4 covers both ciphers, so the number alone does not decide: a method line with
    // AESv2 makes it kAESV2, and without one the file counts as kRC4V4.
    if (revision == 4)
        return output.find("method: AESv2") != std::string::npos ? kAESV2 : kRC4V4;
    // Revision 6 needs the AESv3 line as well. Revision 5 has no branch and falls through to
    // kUnreadable, so corpus files with it stay out of the comparison.
    if (revision == 6 && output.find("method: AESv3") != std::string::npos)
        return kAESV3;
    return kUnreadable;
}

// Makes encrypted files from plain.pdf, runs a single check over an open document, and compares
// the outcome for the types 0 to 14 with qpdf's answer. The tests hand the path from Encrypted to
// ExpectEveryTypeAgreesWithQpdf, which opens the document once and calls Reported twice for a
// type.
class GOVDocEncryptionCheckTest : public filestructurefixture::FileStructureTest {
protected:
    // plain.pdf encrypted by qpdf with the arguments.
    std::string Encrypted(const std::string& name, const std::string& arguments) {
        // The user password is empty, so the file opens without one. A failed qpdf run is recorded
        // with its output but does not stop the helper: the path comes back either way, and
        // QpdfMethod then answers kUnreadable for a file that was not written.
        const std::string target = Fixture(name);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --allow-weak-crypto --encrypt '' owner " +
                                               arguments + " -- '" + Fixture("plain.pdf") + "' '" +
                                               target + "' 2>&1",
                                           &output),
                  0)
            << output;
        return target;
    }

    // Gives the number of findings one check leaves on the document, or -1 when the run has no
    // entry or no record configuration, a value no test expects. The shared state is created on
    // the prototype before the run, because the violation is asked of that object afterwards while
    // the findings are counted through the run's own entry.
    int Reported(GODocument& document, int32_t type, const GBuffer& name, bool mustBe) {
        GOVCheckDocEncryption check(type, name, mustBe);
        check.CreateSharedState();
        Entries entries;
        RunAction(check, document, entries);
        GOVCheckDocEncryption* run = EntryOf<GOVCheckDocEncryption>(entries);
        if (!run || !run->GetRecordConfiguration()) {
            ADD_FAILURE() << "no run entry";
            return -1;
        }
        const int instances = Instances(document, run->GetRecordConfiguration());
        EXPECT_EQ(check.IsViolated(), instances > 0);
        return instances;
    }

    // Every type must and must not be used, judged against the method qpdf names.
    void ExpectEveryTypeAgreesWithQpdf(const std::string& file) {
        // The ASSERT leaves just this helper, so the caller goes on with its next case; the
        // failure is still recorded.
        const Method method = QpdfMethod(file);
        ASSERT_NE(method, kUnreadable);
        GODocument document(pikepdffixtures::PathOf(file));
        // The table has the entries 0 to 13, so type 14 must not index it and is judged like type
        // 0. Types 3 and 7 have empty sets: no method qpdf names fits them, so must reports and
        // must not stays silent.
        for (int32_t type = 0; type <= 14; ++type) {
            // A code outside the table stands for no security.
            const bool matches =
                type < 14 ? kAccepted[type].count(method) > 0 : method == kNoSecurity;
            for (const bool mustBe : {true, false}) {
                SCOPED_TRACE("type " + std::to_string(type) + (mustBe ? " must" : " must not"));
                // A finding is due when the match and the demand disagree. For a kAESV2 file, type
                // 10 matches: must gives 0 and must not gives 1. Type 12 does not match: must
                // gives 1 and must not gives 0.
                EXPECT_EQ(Reported(document, type, GBuffer(), mustBe), matches != mustBe ? 1 : 0);
            }
        }
    }
};

TEST_F(GOVDocEncryptionCheckTest, EveryStandardRevisionAgainstQpdf) {
    struct Case {
        const char* name;
        const char* arguments;
        Method method;
    };
    // The key length alone does not fix the method: 128 bits give three different ones here, told
    // apart by --use-aes and --force-V4.
    const Case kCases[] = {
        {"r2.pdf", "40", kRC4V1},
        {"r3.pdf", "128 --use-aes=n", kRC4V2},
        {"r4-rc4.pdf", "128 --force-V4 --use-aes=n", kRC4V4},
        {"r4-aes.pdf", "128 --use-aes=y", kAESV2},
        {"r6.pdf", "256", kAESV3},
    };
    ExpectEveryTypeAgreesWithQpdf(Fixture("plain.pdf"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = Encrypted(c.name, c.arguments);
        // qpdf's reading of the fresh file is asserted before the check is judged by it, so a
        // change in what the arguments produce shows up here and not as a wrong finding.
        ASSERT_EQ(QpdfMethod(file), c.method);
        ExpectEveryTypeAgreesWithQpdf(file);
    }
}

TEST_F(GOVDocEncryptionCheckTest, EncryptedFilesOfTheCorpusAgainstQpdf) {
    QZV_NEED_CORPUS();
    // Collects the methods met, so that the test fails at its end when fewer than three different
    // ones were there to compare.
    std::set<Method> seen;
    for (const char* sub : {"qpdf", "pdfjs"}) {
        const std::string folder = testtools::CorpusPath(sub);
        DIR* dir = opendir(folder.c_str());
        // A folder that cannot be opened is left out without a failure of its own; if both are
        // absent, the count of methods at the end fails the test.
        if (!dir)
            continue;
        std::vector<std::string> files;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length is tested first because substr would throw on a shorter name such as the
            // entry "."; a file named just ".pdf" is left out too.
            if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
        for (const std::string& file : files) {
            const Method method = QpdfMethod(file, true);
            // Unencrypted files are skipped as well, so type 0 has to report for the files that
            // get past this line, as do types 3 and 7 with their empty sets.
            if (method == kUnreadable || method == kNoSecurity)
                continue;
            SCOPED_TRACE(file);
            // qpdf has read the file by now, so an exception of the engine counts as a failure and
            // not as a reason to skip. It is taken here so that the remaining files still get
            // their turn.
            try {
                GODocument document(pikepdffixtures::PathOf(file));
                // Stops at 13, since kAccepted is indexed here without the guard for type 14 that
                // the fixture's helper has.
                for (int32_t type = 0; type <= 13; ++type) {
                    SCOPED_TRACE(type);
                    const bool matches = kAccepted[type].count(method) > 0;
                    EXPECT_EQ(Reported(document, type, GBuffer(), true), matches ? 0 : 1);
                }
            } catch (const GException& e) {
                ADD_FAILURE() << "not opened: " << e.GetErrorId();
            }
            seen.insert(method);
        }
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(GOVDocEncryptionCheckTest, AnotherHandlerIsTypeThreeOrRefusedClearly) {
    // qpdf refuses the handler it does not know.
    std::string output;
    ASSERT_NE(shellcommand::RunCommand("qpdf --check '" + Fixture("customhandler.pdf") + "' 2>&1",
                                       &output),
              0);
    ASSERT_NE(output.find("unsupported encryption filter"), std::string::npos) << output;
    // Declared outside the try block so that the document opened in it can be used afterwards. Two
    // outcomes pass: the engine throws a GException while opening or counting pages, or it opens
    // the file and the expectations below hold.
    std::unique_ptr<GODocument> document;
    try {
        document = std::make_unique<GODocument>(FixturePath("customhandler.pdf"));
        document->GetPageCount();
    } catch (const GException&) {
        // Refused with an exception of the engine: nothing to run over.
        return;
    }
    ASSERT_EQ(document->GetPDFDoc().GetEncryptionKind(), 2);
    // With an empty name, type 3 matches this handler without naming it, so must not reports. With
    // a name the whole name counts: FooSecurity matches but its beginning Foo does not, so must
    // not Foo gives 0 and must Foo gives 1.
    EXPECT_EQ(Reported(*document, 3, GBuffer(), false), 1);
    EXPECT_EQ(Reported(*document, 3, GBuffer("FooSecurity"), false), 1);
    EXPECT_EQ(Reported(*document, 3, GBuffer("Foo"), false), 0);
    EXPECT_EQ(Reported(*document, 3, GBuffer("Foo"), true), 1);
    EXPECT_EQ(Reported(*document, 6, GBuffer(), true), 1);
}

TEST_F(GOVDocEncryptionCheckTest, MessagesDescriptionsAndConstantsByType) {
    struct Case {
        int32_t type;
        bool mustBe;
        int32_t message;
        bool mustOrMustNotBe;
        int32_t requiredType;
        const char* description;
    };
    // Type 0 has messages of its own and sets neither constant. The other rows share one message
    // for must and one for must not, and MustOrMustNotBe comes with must alone. Type 14 leaves the
    // description without a name at its end and sets no required type; 0 in requiredType stands
    // for the absent constant.
    const Case kCases[] = {
        {0, true, 4308506, false, 0, "Check document security is None"},
        {0, false, 4309307, false, 0, "Check document security is not None"},
        {6, true, 4308151, true, 4309425, "Check document security is None or Standard"},
        {12, false, 4309306, false, 4312720, "Check document security is not PDF 2.0 (AES-256)"},
        {3, true, 4308151, true, 4309420, "Check document security is MyHandler"},
        {7, true, 4308151, true, 4309427,
         "Check document security is Unknown Standard encryption (Possibly newer version)"},
        {10, false, 4309306, false, 4312725,
         "Check document security is not PDF 1.6/1.7 (AES-128/40-to-128-bit RC4)"},
        {14, true, 4308151, true, 0, "Check document security is "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.mustBe ? " must" : " must not"));
        GOVCheckDocEncryption check(c.type, GBuffer("MyHandler"), c.mustBe);
        GString description;
        check.GetDescription(description);
        EXPECT_TRUE(description == GString(c.description))
            << GString::ToStdString(description, GUtf8EncodingGet());
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        const GrValue* must = configuration->GetConstants()->GetValue(GName("MustOrMustNotBe"));
        EXPECT_EQ(must != nullptr, c.mustOrMustNotBe);
        if (must) {
            EXPECT_TRUE(must->Equals(GrValueStringID(4308420)));
        }
        const GrValue* required =
            configuration->GetConstants()->GetValue(GName("RequiredEncryptionType"));
        EXPECT_EQ(required != nullptr, c.requiredType != 0);
        if (required) {
            EXPECT_TRUE(required->Equals(GrValueStringID(c.requiredType)));
        }
    }
}

TEST(GOVDocEncryptionSettingsTest, VersionListsAndTheTagsOfEachVersion) {
    for (int32_t type = 0; type <= 13; ++type) {
        SCOPED_TRACE(type);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckDocEncryption(type, GBuffer("Name"), false).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // The version follows from the type: 0 to 7 give 2, 8 to 11 give 3, and 12 and 13 give 4.
        // Type 9, for example, is written as version 3.
        EXPECT_EQ(versions[0], type >= 12 ? 4 : type >= 8 ? 3 : 2);
        int32_t unused = 0;
        EXPECT_TRUE(record.ReadLong(GOVCheckDocEncryption::kUnusedLongTag, unused));
        EXPECT_EQ(unused, -1);
        EXPECT_TRUE(record.Has(GOVCheckDocEncryption::kUnusedTextTag));
        // Starts with an empty name and must, the opposite of what was written, so a name or
        // option tag that was not read would show.
        GOVCheckDocEncryption read(0, GBuffer(), true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetType(), type);
        EXPECT_TRUE(read.GetHandlerName() == GBuffer("Name"));
        EXPECT_FALSE(read.GetMustBe());
    }
    // Version 1 names the type by the current language's text.
    struct TextCase {
        const char* text;
        int32_t type;
        const char* name;
    };
    // Text that names none of the built-in types becomes type 3 with that text as the handler's
    // name. A known text clears the name the reader had, here "Old".
    for (const TextCase& c :
         {TextCase{"Standard", 1, ""}, TextCase{"None", 0, ""}, TextCase{"None or Standard", 6, ""},
          TextCase{"MyHandler", 3, "MyHandler"}}) {
        SCOPED_TRACE(c.text);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteString(GOVCheckDocEncryption::kTypeTag, GBuffer(c.text), true);
        // Written as false but expected as true below: in version 1 this tag has no effect and the
        // check means must.
        record.WriteBool(GOVCheckDocEncryption::kMustBeTag, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        GOVCheckDocEncryption read(9, GBuffer("Old"), false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetType(), c.type);
        EXPECT_TRUE(read.GetHandlerName() == GBuffer(c.name));
        EXPECT_TRUE(read.GetMustBe());
    }
    // Absent tags of version 2: type 0, must not, the name kept.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    GOVCheckDocEncryption read(9, GBuffer("Kept"), true);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetType(), 0);
    EXPECT_FALSE(read.GetMustBe());
    EXPECT_TRUE(read.GetHandlerName() == GBuffer("Kept"));
    // A version of a later reader reads nothing.
    record.WriteLong(GOVCheckDocEncryption::kTypeTag, 5);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{5});
    // The type tag holds 5 and this reader starts at 9, so finding 9 afterwards shows that the tag
    // was passed over.
    GOVCheckDocEncryption later(9, GBuffer(), true);
    later.ReadSettings(record);
    EXPECT_EQ(later.GetType(), 9);
}

TEST(GOVDocEncryptionSettingsTest, LoadingTakesValuesOfTheirKindAndKeepsTheSelect) {
    GOVCheckDocEncryption check(0, GBuffer(), true);
    check.SetSetting(GBuffer("ReqEncryptionType"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(12)));
    // A number where text is expected: LoadSettings has to pass over it and leave the name empty,
    // while the type and the option, given in their own kinds, are taken.
    check.SetSetting(GBuffer("ReqEncryptionName"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    check.SetSetting(GBuffer("MustBeOption"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.LoadSettings();
    EXPECT_EQ(check.GetType(), 12);
    EXPECT_FALSE(check.GetMustBe());
    EXPECT_EQ(check.GetHandlerName().Length(), 0);
}

} // namespace govdocencryptionchecktest
