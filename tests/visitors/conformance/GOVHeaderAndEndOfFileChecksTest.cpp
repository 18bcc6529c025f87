/*
 * Runs three checks over small PDF fixtures and compares what they report about the bytes in front
 * of the header, the header and comment lines, and the bytes after the last end-of-file marker. A
 * run goes one way throughout: open a document, let RunAction fill the entries from the check,
 * fetch the check's own entry with EntryOf, then count the instances stored in the document under
 * that entry's record configuration. IsViolated is asked of the check the test built, not of the
 * entry, so CreateSharedState comes before RunAction wherever it is read. Byte sequences that need
 * no document go straight to Evaluate and HasTrailingGarbage. The last test needs no PDF fixture
 * and covers how settings are stored, read back and loaded.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/visitors/conformance/FileStructureFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govheaderandendoffilecheckstest {

using filestructurefixture::Entries;
using filestructurefixture::EntryOf;

class GOVHeaderAndEndOfFileChecksTest : public filestructurefixture::FileStructureTest {};

TEST_F(GOVHeaderAndEndOfFileChecksTest, BytesInFrontOfTheHeaderAreReported) {
    struct Case {
        const char* file;
        const char* headerOffset;
        int instances;
    };
    for (const Case& c : {Case{"plain.pdf", "0", 0}, Case{"prefix1.pdf", "1", 1}}) {
        SCOPED_TRACE(c.file);
        // The fixture is confirmed before the check runs: if the file no longer has the expected
        // offset, the test stops here instead of blaming the check. The same guard opens the other
        // table-driven runs over files.
        ASSERT_EQ(Fact(c.file, "header_offset"), c.headerOffset);
        // qpdf accepts both files, so the one byte in front of prefix1.pdf's header is reported
        // although the file is otherwise readable.
        ASSERT_TRUE(QpdfFindsNoProblem(Fixture(c.file)));
        GODocument document(FixturePath(c.file));
        GOVCheckHeaderGarbage check;
        check.CreateSharedState();
        Entries entries;
        RunAction(check, document, entries);
        GOVCheckHeaderGarbage* run = EntryOf<GOVCheckHeaderGarbage>(entries);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetRecordConfiguration(), nullptr);
        // The message is expected for plain.pdf too: the record configuration exists even when
        // nothing is reported under it.
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4309725);
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), c.instances);
        EXPECT_EQ(check.IsViolated(), c.instances > 0);
    }
}

TEST_F(GOVHeaderAndEndOfFileChecksTest, HeaderLineCommentAndVersionByTheSettings) {
    using Finding = GOVCheckHighASCIIBytesInHeader::Finding;
    constexpr Finding kNone = GOVCheckHighASCIIBytesInHeader::kNone;
    constexpr Finding kHigh = GOVCheckHighASCIIBytesInHeader::kHighBytes;
    constexpr Finding kEOL = GOVCheckHighASCIIBytesInHeader::kEndOfLine;
    constexpr Finding kVersion = GOVCheckHighASCIIBytesInHeader::kVersionFormat;
    struct Case {
        const char* file;
        // What Python reads: markers after the header line, high bytes among the four after the
        // comment's "%" (-1: no comment line), the version text.
        const char* markers;
        const char* high4;
        const char* version;
        // By settings (PDF/A count, single end of line, version format) as bits 1, 2, 4.
        Finding findings[8];
    };
    // The column is the settings number. For lflf17.pdf the finding stands at 2, 3, 6 and 7, the
    // numbers with bit 2 set; for abcd.pdf at the odd ones, with bit 1 set. nohigh.pdf has no
    // comment line and is reported under every setting, even 0. The version format accepts 1.4,
    // 1.7 and 2.0 but neither 1.8 nor 1.10.
    const Case kCases[] = {
        {"crlf17.pdf", "1", "4", "1.7", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
        {"lflf17.pdf", "2", "4", "1.7", {kNone, kNone, kEOL, kEOL, kNone, kNone, kEOL, kEOL}},
        {"abcd.pdf", "1", "0", "1.7", {kNone, kHigh, kNone, kHigh, kNone, kHigh, kNone, kHigh}},
        {"nohigh.pdf", "1", "-1", "1.4", {kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh}},
        {"v18.pdf",
         "1",
         "4",
         "1.8",
         {kNone, kNone, kNone, kNone, kVersion, kVersion, kVersion, kVersion}},
        {"v110.pdf",
         "1",
         "4",
         "1.10",
         {kNone, kNone, kNone, kNone, kVersion, kVersion, kVersion, kVersion}},
        {"v20.pdf", "1", "4", "2.0", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
        {"prefix1.pdf", "1", "4", "1.4", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
    };
    for (const Case& c : kCases) {
        ASSERT_EQ(Fact(c.file, "eol_markers"), c.markers) << c.file;
        ASSERT_EQ(Fact(c.file, "comment_high4"), c.high4) << c.file;
        ASSERT_EQ(Fact(c.file, "version"), c.version) << c.file;
        for (int settings = 0; settings < 8; ++settings) {
            SCOPED_TRACE(std::string(c.file) + " settings " + std::to_string(settings));
            // A new document for each setting keeps the instance counts to a single run.
            GODocument document(FixturePath(c.file));
            // Each masked bit turns into a bool, so 6 gives false, true, true: the PDF/A count
            // off, the other two on.
            GOVCheckHighASCIIBytesInHeader check(settings & 1, settings & 2, settings & 4);
            check.CreateSharedState();
            Entries entries;
            RunAction(check, document, entries);
            GOVCheckHighASCIIBytesInHeader* run = EntryOf<GOVCheckHighASCIIBytesInHeader>(entries);
            ASSERT_NE(run, nullptr);
            // The three findings have separate configurations, and a run is expected to report at
            // most one of them. Counting all three also catches a finding filed under the wrong
            // record.
            const int high = Instances(document, run->GetHighBytesConfiguration());
            const int eol = Instances(document, run->GetEndOfLineConfiguration());
            const int version = Instances(document, run->GetVersionFormatConfiguration());
            const Finding expected = c.findings[settings];
            EXPECT_EQ(high, expected == kHigh ? 1 : 0);
            EXPECT_EQ(eol, expected == kEOL ? 1 : 0);
            EXPECT_EQ(version, expected == kVersion ? 1 : 0);
            EXPECT_EQ(check.IsViolated(), expected != kNone);
        }
    }
}

TEST_F(GOVHeaderAndEndOfFileChecksTest, EachFindingHasItsOwnRecordAndMessage) {
    GODocument document(FixturePath("plain.pdf"));
    // With every setting off the three configurations must still exist, each with its own message.
    GOVCheckHighASCIIBytesInHeader check(false, false, false);
    Entries entries;
    RunAction(check, document, entries);
    GOVCheckHighASCIIBytesInHeader* run = EntryOf<GOVCheckHighASCIIBytesInHeader>(entries);
    ASSERT_NE(run, nullptr);
    // The message numbers do not follow the order of the getters: the end of line has 4309732 and
    // the version format 4309731.
    const std::vector<std::pair<GrRecordConfiguration*, int32_t>> records = {
        {run->GetHighBytesConfiguration(), 4309730},
        {run->GetEndOfLineConfiguration(), 4309732},
        {run->GetVersionFormatConfiguration(), 4309731}};
    for (const auto& [configuration, message] : records) {
        SCOPED_TRACE(message);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), message);
    }
}

TEST_F(GOVHeaderAndEndOfFileChecksTest, HeaderBytesShorterThanTheCommentLine) {
    // What the reader cannot give as a document: headers cut short.
    const GOVCheckHighASCIIBytesInHeader check(true, true, true);
    struct Case {
        const char* bytes;
        GOVCheckHighASCIIBytesInHeader::Finding finding;
    };
    // With all settings on, the rows also fix which finding wins. Five line feeds without a
    // comment line give kHighBytes, not kEndOfLine. Three high bytes after the "%" are too few,
    // four are enough. "\r\n" counts as one end of line, "\r\r" as two. A space after 1.4 already
    // breaks the version format.
    const Case kCases[] = {
        {"", GOVCheckHighASCIIBytesInHeader::kHighBytes},
        {"%PDF-1.4", GOVCheckHighASCIIBytesInHeader::kHighBytes},
        {"%PDF-1.4\n%\xe2\xe3\xcf", GOVCheckHighASCIIBytesInHeader::kHighBytes},
        {"%PDF-1.4\n%\xe2\xe3\xcf\xd3", GOVCheckHighASCIIBytesInHeader::kNone},
        {"%PDF-1.4\r\r%\xe2\xe3\xcf\xd3\n", GOVCheckHighASCIIBytesInHeader::kEndOfLine},
        {"%PDF-1.4\r\n%\xe2\xe3\xcf\xd3\n", GOVCheckHighASCIIBytesInHeader::kNone},
        {"%PDF-1.4\n\n\n\n\n", GOVCheckHighASCIIBytesInHeader::kHighBytes},
        {"%PDF-1.4 \n%\xe2\xe3\xcf\xd3\n", GOVCheckHighASCIIBytesInHeader::kVersionFormat},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        // The numbers 1 and 4 are the same for every row, so the findings differ through the bytes
        // alone.
        EXPECT_EQ(check.Evaluate(GBuffer(c.bytes), 1, 4), c.finding);
    }
}

TEST_F(GOVHeaderAndEndOfFileChecksTest, BytesAfterTheLastEndOfFileMarker) {
    struct Case {
        const char* file;
        const char* afterEOF;
        int instances;
    };
    // After the marker one line feed or a CR LF pair passes; the third byte in eofspace.pdf, a
    // single space, is enough for a report.
    const Case kCases[] = {
        {"plain.pdf", "0a", 0},
        {"eofcrlf.pdf", "0d0a", 0},
        {"eofspace.pdf", "0d0a20", 1},
        // No %%EOF in the last ten bytes.
        {"eofgarbage.pdf", "0a736f6d6520676172626167652061667465722074686520656e640a", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Fact(c.file, "after_eof"), c.afterEOF);
        GODocument document(FixturePath(c.file));
        GOVCheckTrailingGarbage check;
        check.CreateSharedState();
        Entries entries;
        RunAction(check, document, entries);
        GOVCheckTrailingGarbage* run = EntryOf<GOVCheckTrailingGarbage>(entries);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetRecordConfiguration(), nullptr);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310630);
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), c.instances);
        EXPECT_EQ(check.IsViolated(), c.instances > 0);
    }
    struct TailCase {
        const char* tail;
        bool garbage;
    };
    // Line ends are not skipped without limit: "\r\n" after the marker passes, five line feeds do
    // not. Ending in the marker is not enough either, as "%%EOF %%EOF" is expected to count as
    // garbage.
    for (const TailCase& c : {TailCase{"12\n%%EOF\r\n", false}, TailCase{"1234\n%%EOF", false},
                              TailCase{"%%EOF\n\n\n\n\n", true}, TailCase{"%%EOF %%EOF", true},
                              TailCase{"0123456789", true}}) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(GOVCheckTrailingGarbage::HasTrailingGarbage(GBuffer(c.tail)), c.garbage);
    }
}

TEST(GOVHeaderAndEndOfFileSettingsTest, HighBytesSettingsAreStoredOnlyWhenOneIsOn) {
    struct Case {
        bool pdfa;
        bool pdfa2;
        bool version;
        int32_t listed;
    };
    // The listed version is 1 with all settings off and 2 as soon as one is on. The third case
    // leaves the PDF/A setting off, yet its tag must be present, so under version 2 a false value
    // is written as well.
    for (const Case& c :
         {Case{false, false, false, 1}, Case{true, false, false, 2}, Case{false, true, true, 2}}) {
        SCOPED_TRACE(c.listed);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // WriteHeader alone has to store the settings; no other write call follows.
        GOVCheckHighASCIIBytesInHeader(c.pdfa, c.pdfa2, c.version).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.listed);
        EXPECT_EQ(record.Has(GOVCheckHighASCIIBytesInHeader::kPDFACheckTag), c.listed == 2);
        // The reader starts with everything on, so a false afterwards can only come from
        // ReadSettings, also in the first case, where the PDF/A tag is absent.
        GOVCheckHighASCIIBytesInHeader read(true, true, true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPDFACheck(), c.pdfa);
        EXPECT_EQ(read.GetPDFA2Check(), c.pdfa2);
        EXPECT_EQ(read.GetVersionCheck(), c.version);
    }
    // Tags without the version list 2 are not read.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVCheckHighASCIIBytesInHeader::kPDFACheckTag, true);
    // The list names only version 1, so the true stored under the PDF/A tag must be ignored and
    // all three settings end up false.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVCheckHighASCIIBytesInHeader read(true, true, true);
    read.ReadSettings(record);
    EXPECT_FALSE(read.GetPDFACheck() || read.GetPDFA2Check() || read.GetVersionCheck());

    // Settings load only bools.
    GOVCheckHighASCIIBytesInHeader check(false, false, false);
    check.SetSetting(GBuffer("UsePDFA2Check"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // A long 1 is not converted to true: LoadSettings passes over it without throwing, and the
    // setting keeps the false given to the constructor.
    check.SetSetting(GBuffer("VersionCheck"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.LoadSettings();
    EXPECT_TRUE(check.GetPDFA2Check());
    EXPECT_FALSE(check.GetVersionCheck());
    // The checks without settings store nothing but the header.
    for (GOVisitorBase* visitor :
         std::vector<GOVisitorBase*>{new GOVCheckHeaderGarbage, new GOVCheckTrailingGarbage}) {
        // Ownership is taken first in each pass, and the loop uses no ASSERT, whose early return
        // would leave the second visitor without an owner.
        std::unique_ptr<GOVisitorBase> owned(visitor);
        recordfile::RecordDocument plain;
        const GOTaggedRecord stored(plain.Record(), false, false);
        owned->WriteHeader(stored);
        EXPECT_FALSE(stored.Has(1));
    }
}

} // namespace govheaderandendoffilecheckstest
