/*
 * Runs the PDF/A file-structure check over fixture files and compares the findings it files with
 * facts read from the same files by other tools. Most tests first assert those facts, so a fixture
 * that has lost its peculiarity stops the test before the check is judged. A check is built with a
 * version code, given its shared state and run over a document; the findings are then read from
 * the entry that ran and the verdict from the check itself. The remaining tests need no fixture
 * file: they send version codes through records and settings, and call the end-of-line and
 * trailer-ID comparisons directly.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/conformance/FileStructureFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfilestructurechecktest {

using filestructurefixture::Entries;
using filestructurefixture::EntryOf;

// What one run of the check filed, record by record.
struct Counts {
    // The four counts up to objectFormat hold the number of instances filed under one record
    // configuration each, so zero means that the configuration got nothing from this run.
    int xrefEOL = 0;
    int spacing = 0;
    int trailerIDs = 0;
    int objectFormat = 0;
    // Indexed by problem number, from 0 to kLastContentProblem. It stays empty when RunCheck finds
    // no run entry, which is why the reader below uses at(): a failed run then throws instead of
    // reading past the end.
    std::vector<int> contentProblems;
    // The check's own verdict, kept beside the counts so that a test can require the two to agree:
    // violated exactly when something was reported.
    bool violated = false;
};

// Adds to the shared fixture one helper that turns a run into plain numbers, so the table-driven
// tests need not touch documents or record configurations.
class GOVFileStructureCheckTest : public filestructurefixture::FileStructureTest {
protected:
    // Builds a new document and check per call, so no finding carries over from one code or file
    // to the next. The counts are read while the document is still alive, because Instances looks
    // the records up in it.
    Counts RunCheck(const std::string& file, int32_t code) {
        GODocument document(FixturePath(file));
        GOVCheckPDFAFileStructure check(code);
        check.CreateSharedState();
        Entries entries;
        RunAction(check, document, entries);
        GOVCheckPDFAFileStructure* run = EntryOf<GOVCheckPDFAFileStructure>(entries);
        Counts counts;
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // Counts. The failure is recorded by hand and the untouched counts go back, which read as
        // a run without findings.
        if (!run) {
            ADD_FAILURE() << "no run entry";
            return counts;
        }
        counts.xrefEOL = Instances(document, run->GetXRefEOLConfiguration());
        counts.spacing = Instances(document, run->GetSubsectionSpacingConfiguration());
        counts.trailerIDs = Instances(document, run->GetTrailerIDsConfiguration());
        counts.objectFormat = Instances(document, run->GetObjectFormatConfiguration());
        // No fixture run through this helper may trigger the object-count finding, so the zero is
        // tested here once instead of in each table.
        EXPECT_EQ(Instances(document, run->GetObjectCountConfiguration()), 0);
        // The bound is inclusive: the vector gets kLastContentProblem + 1 elements, pushed in
        // order so that position and problem number are the same.
        for (int32_t problem = 0; problem <= GOVCheckPDFAFileStructure::kLastContentProblem;
             ++problem)
            counts.contentProblems.push_back(
                Instances(document, run->GetContentProblemConfiguration(problem)));
        counts.violated = check.IsViolated();
        return counts;
    }
};

// Three independent findings share one table. For example, twospaces.pdf has the row {0, 1, 0} for
// code 6 and zeros for 7 and 8, so the spacing counts only under code 6, while lin-diff.pdf gets
// its trailer-ID report under 6 and 7 but not 8.
TEST_F(GOVFileStructureCheckTest, CrossReferenceSectionsAndTrailersByVersionCode) {
    struct Case {
        const char* file;
        // What Python reads of the bytes after "xref" (hex), the subsection spacing and whether
        // a linearized file's two trailers carry the same identifiers ("" when not two).
        const char* xrefEOL;
        const char* spaces;
        const char* idsEqual;
        // Per code 6, 7, 8: xref-EOL, spacing and trailer-ID reports.
        int expected[3][3];
    };
    const Case kCases[] = {
        {"plain.pdf", "0a", "1", "", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"xrefcrlf.pdf", "0d0a", "1", "", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"xrefcrcr.pdf", "0d0d", "1", "", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"xrefspacelf.pdf", "200a", "1", "", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"twospaces.pdf", "0a", "2", "", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"lin-same.pdf", "0a", "1", "1", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"lin-diff.pdf", "0a", "1", "0", {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}}},
        {"lin-noid.pdf", "0a", "1", "", {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}}},
        {"lin-lastnoid.pdf", "0a", "1", "", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    // The order has to match the outer index of expected: position 0 is code 6, position 2 is code
    // 8.
    const int32_t kCodes[] = {6, 7, 8};
    for (const Case& c : kCases) {
        // A file can hold more than one cross-reference section, and each value the fact reader
        // returns must equal the one in the table. The same goes for the spacing below.
        for (const std::string& eol : AllFacts(c.file, "xref_eol"))
            ASSERT_EQ(eol, c.xrefEOL) << c.file;
        for (const std::string& spaces : AllFacts(c.file, "subsection_spaces"))
            ASSERT_EQ(spaces, c.spaces) << c.file;
        ASSERT_EQ(Fact(c.file, "ids_equal"), c.idsEqual) << c.file;
        // The deviation has to be one that qpdf accepts without complaint, so that the finding
        // comes from the PDF/A rule and not from a file broken in some other way.
        ASSERT_TRUE(QpdfFindsNoProblem(Fixture(c.file))) << c.file;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.file) + " code " + std::to_string(kCodes[i]));
            const Counts counts = RunCheck(c.file, kCodes[i]);
            EXPECT_EQ(counts.xrefEOL, c.expected[i][0]);
            EXPECT_EQ(counts.spacing, c.expected[i][1]);
            EXPECT_EQ(counts.trailerIDs, c.expected[i][2]);
            // qpdf's linearized streams end without a line end before "endstream": each is an
            // object-format finding of its own, under codes 6 and 7.
            const bool objectProblems =
                Fact(c.file, "endstream_without_eol") != "0" && kCodes[i] != 8;
            // Only presence is compared, not the number, because the count follows from how many
            // streams and objects the file happens to hold.
            EXPECT_EQ(counts.objectFormat > 0, objectProblems);
            // The verdict covers object-format findings as well. A linearized file whose row is
            // all zeros, such as lin-same.pdf, is therefore still expected to be violated under
            // codes 6 and 7 if its endstream fact is not "0".
            const bool any =
                c.expected[i][0] + c.expected[i][1] + c.expected[i][2] > 0 || objectProblems;
            EXPECT_EQ(counts.violated, any);
        }
    }
}

// Follows one finding down to its values: which message it carries and where in the file it
// points. Codes 6 and 7 must report it once, code 8 must stay silent on the same bytes.
TEST_F(GOVFileStructureCheckTest, ObjectSyntaxProblemWithItsMessageAndOffset) {
    // The offset is kept as text, since the record also stores the location as a string and the
    // two are compared without conversion.
    const std::string offset = Fact("spacedobject.pdf", "spaced_object_offset");
    ASSERT_FALSE(offset.empty());
    // qpdf reads past the space without a word.
    ASSERT_TRUE(QpdfFindsNoProblem(Fixture("spacedobject.pdf")));
    for (const int32_t code : {6, 7, 8}) {
        SCOPED_TRACE(code);
        GODocument document(FixturePath("spacedobject.pdf"));
        GOVCheckPDFAFileStructure check(code);
        check.CreateSharedState();
        Entries entries;
        RunAction(check, document, entries);
        GOVCheckPDFAFileStructure* run = EntryOf<GOVCheckPDFAFileStructure>(entries);
        ASSERT_NE(run, nullptr);
        // The configuration and its message ID are required under code 8 too, where nothing is
        // filed. Having a configuration is thus no sign of a finding; only its values are.
        GrRecordConfiguration* configuration = run->GetObjectFormatConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4310639);
        const std::vector<GrValueRef> messages =
            Values(document, configuration, "ObjectFormatMessage");
        const std::vector<GrValueRef> locations = Values(document, configuration, "ObjectLocation");
        // Code 8 ends here, because the assertions after this branch need exactly one message and
        // one location.
        if (code == 8) {
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(check.IsViolated());
            continue;
        }
        // The size is asserted, not just expected, because element 0 is read on the next line.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0]->Equals(GrValueStringID(1001001)));
        ASSERT_EQ(locations.size(), 1u);
        EXPECT_TRUE(locations[0]->Equals(GrValueString(GString(offset.c_str()))));
        EXPECT_TRUE(check.IsViolated());
    }
}

// Strings outside the content streams: more than 65,535 bytes fail PDF/A-1, more than 32,767
// PDF/A-2 (the parts' implementation limits); the exchange check measures none.
TEST_F(GOVFileStructureCheckTest, LongStringsOutsideContentStreamsByVersionCode) {
    // Each found value is both the expected number of messages and the switch for looking at the
    // first of them, so it can only be 0 or 1 here.
    struct Case {
        const char* file;
        const char* bytes;
        // Per code 6, 7, 8.
        int found[3];
    };
    // The sizes sit around the limits. 32767 equals the lower limit and passes everywhere, 40000
    // exceeds only the lower one and fails under code 7 alone, and 70000 exceeds both and fails
    // under 6 and 7.
    const Case kCases[] = {
        {"objstring32767.pdf", "32767", {0, 0, 0}},
        {"objstring40000.pdf", "40000", {0, 1, 0}},
        {"objstring70000.pdf", "70000", {1, 1, 0}},
    };
    const int32_t kCodes[] = {6, 7, 8};
    for (const Case& c : kCases) {
        ASSERT_EQ(Fact(c.file, "catalog_string_bytes"), c.bytes) << c.file;
        ASSERT_TRUE(QpdfFindsNoProblem(Fixture(c.file))) << c.file;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.file) + " code " + std::to_string(kCodes[i]));
            GODocument document(FixturePath(c.file));
            GOVCheckPDFAFileStructure check(kCodes[i]);
            check.CreateSharedState();
            Entries entries;
            RunAction(check, document, entries);
            GOVCheckPDFAFileStructure* run = EntryOf<GOVCheckPDFAFileStructure>(entries);
            ASSERT_NE(run, nullptr);
            // Over-long strings are filed in the same configuration as the syntax problem of the
            // test above. Only the string ID separates them: 1001031 here, 1001001 there.
            const std::vector<GrValueRef> messages =
                Values(document, run->GetObjectFormatConfiguration(), "ObjectFormatMessage");
            ASSERT_EQ(int(messages.size()), c.found[i]);
            if (c.found[i]) {
                EXPECT_TRUE(messages[0]->Equals(GrValueStringID(1001031)));
            }
        }
    }
}

// A content problem is counted once for the content, however often it occurs in it, and no second
// kind of problem may appear beside the expected one.
TEST_F(GOVFileStructureCheckTest, ContentProblemsOncePerContent) {
    struct Case {
        const char* file;
        int32_t code;
        // The one content problem reported, -1 for none.
        int problem;
    };
    // The same file is run under several codes to show what depends on the code: q29.pdf gives
    // problem 5 under 6 and 7 and nothing under 8, and longstrings.pdf gives problem 3 under 6 but
    // nothing under 9.
    const Case kCases[] = {
        {"q29.pdf", 6, 5},
        {"q29.pdf", 7, 5},
        {"q29.pdf", 8, -1},
        {"q28.pdf", 6, -1},
        {"longstrings.pdf", 6, 3},
        {"longstrings.pdf", 9, -1},
        {"plain.pdf", 6, -1},
        // Hexadecimal strings are measured and must end like literal ones.
        {"longhexstrings.pdf", 6, 3},
        {"longhexstrings.pdf", 7, 3},
        {"longhexstrings.pdf", 9, -1},
        {"openhexstring.pdf", 6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " code " + std::to_string(c.code));
        const Counts counts = RunCheck(c.file, c.code);
        // Walks through all problem numbers, not just the expected one. With problem 5, index 5
        // must hold 1 and the others 0; with -1 no index matches, so each must be 0.
        for (int problem = 0; problem <= GOVCheckPDFAFileStructure::kLastContentProblem; ++problem)
            EXPECT_EQ(counts.contentProblems.at(size_t(problem)), problem == c.problem ? 1 : 0)
                << "problem " << problem;
        EXPECT_EQ(counts.violated, c.problem >= 0);
    }
}

// Covers the three ways a version code enters the check: a record it wrote itself, a record
// holding the older conformance value, and a setting.
TEST(GOVFileStructureSettingsTest, VersionCodesAsStoredAndRead) {
    struct Case {
        int32_t code;
        // Tag 1 as written (-1: none), the version list, the code read back.
        int32_t tag;
        int32_t listed;
        int32_t readBack;
    };
    // Code 7 is written as 3 under version list 1 and reads back as 7; 8 and 9 are stored as
    // themselves under list 2. Codes 0 and 10 write no tag, and a record without the tag reads as
    // 6.
    const Case kCases[] = {{6, 1, 1, 6}, {7, 3, 1, 7},  {8, 8, 2, 8},
                           {9, 9, 2, 9}, {0, -1, 1, 6}, {10, -1, 1, 6}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckPDFAFileStructure(c.code).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.listed);
        // Stays -1 when the record lacks the tag, which is how the table marks that case.
        int32_t tag = -1;
        if (record.Has(GOVCheckPDFAFileStructure::kVersionTag))
            record.ReadLong(GOVCheckPDFAFileStructure::kVersionTag, tag);
        EXPECT_EQ(tag, c.tag);
        // The reader starts at 9, so a result of 6, 7 or 8 can only come from ReadSettings and not
        // from the constructor.
        GOVCheckPDFAFileStructure read(9);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetVersionCode(), c.readBack);
    }
    // Older records hold the conformance value: 0 and 1 the first part, 2 to 4 the second.
    for (const auto& [value, code] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 6}, {1, 6}, {2, 7}, {3, 7}, {4, 7}, {5, 6}}) {
        SCOPED_TRACE(value);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // The value goes in directly, because the check itself never writes most of these. 5 lies
        // outside the known range and must fall back to 6, not fail.
        record.WriteLong(GOVCheckPDFAFileStructure::kVersionTag, value);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        GOVCheckPDFAFileStructure read(9);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetVersionCode(), code);
    }
    GOVCheckPDFAFileStructure check(8);
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)));
    check.LoadSettings();
    EXPECT_EQ(check.GetVersionCode(), 9);
    // The setting must be an int32_t. The double 7.0 is neither converted to 7 nor ignored in
    // favour of the 9 loaded before: the code falls back to 6.
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(7.0)));
    check.LoadSettings();
    EXPECT_EQ(check.GetVersionCode(), 6);
}

TEST(GOVFileStructureSettingsTest, SingleEndOfLineAfterTheXrefKeyword) {
    // One CR, one LF or CR followed by LF counts as a single line end. The same two bytes reversed
    // are two line ends, and an empty buffer has none.
    for (const auto& [bytes, single] : std::vector<std::pair<const char*, bool>>{{"\r", true},
                                                                                 {"\n", true},
                                                                                 {"\r\n", true},
                                                                                 {"\r\r", false},
                                                                                 {" \n", false},
                                                                                 {"", false},
                                                                                 {"\n\r", false}}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(GOVCheckPDFAFileStructure::IsSingleEOL(GBuffer(bytes)), single);
    }
}

// ISO 19005-1 6.1.3: the first-page trailer of a linearized file (read first) and its last
// trailer carry the same ID; a last trailer without one leaves the first-page trailer's in force,
// while a first-page trailer without one differs (lin-noid.pdf above).
TEST(GOVFileStructureSettingsTest, TrailerIdentifiersDifferOnlyWhenBothAreThere) {
    // The dictionaries and arrays below are built against this document, and doc is only a
    // reference into it, so it is declared first and outlives them.
    GODocument document(true);
    const GADoc& doc = document.GetPDFDoc();
    // Builds a trailer with an ID array of two strings. A null first argument leaves the ID out
    // altogether, and the second argument is then not looked at.
    const auto trailer = [&](const char* first, const char* second) {
        GADict dict(doc, GAObjectImp::kCreateDirect);
        if (first != nullptr) {
            GAArray ids(doc, GAObjectImp::kCreateDirect);
            ids.Append(GAString(doc, GBuffer(first), GAObjectImp::kCreateDirect));
            ids.Append(GAString(doc, GBuffer(second), GAObjectImp::kCreateDirect));
            dict.Put(GName("ID"), ids);
        }
        return dict;
    };
    struct Case {
        const char* name;
        GADict first;
        GADict second;
        bool same;
    };
    // The order of the arguments matters: a missing ID counts as the same in the second trailer
    // but as a difference in the first. The second case shows that equal first strings are not
    // enough.
    const Case cases[] = {
        {"equal", trailer("a", "b"), trailer("a", "b"), true},
        {"second element differs", trailer("a", "b"), trailer("a", "c"), false},
        {"the last trailer has none", trailer("a", "b"), trailer(nullptr, nullptr), true},
        {"the first trailer has none", trailer(nullptr, nullptr), trailer("a", "b"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GOVCheckPDFAFileStructure::HaveSameIDs(c.first, c.second), c.same);
    }
    // An ID that is present with the wrong type must not be taken for a missing one, since a last
    // trailer without an ID would compare as the same.
    GADict broken(doc, GAObjectImp::kCreateDirect);
    broken.Put(GName("ID"), GANumber(doc, 1.0, GAObjectImp::kCreateDirect));
    EXPECT_FALSE(GOVCheckPDFAFileStructure::HaveSameIDs(trailer("a", "b"), broken))
        << "an ID that is no pair of strings differs";
}

} // namespace govfilestructurechecktest
