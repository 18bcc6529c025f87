// The PDF/X version-key fix, its check with the select it owns and the two claim removals over
// files written by pikepdf. Keys written are read back with exiftool (XMP, the PDF/X
// identification, legacy pdfx and pdf groups) and with pikepdf (/Info); fixed files pass qpdf
// --check and render as their inputs with pdftoppm. Also the linked run of a compliance profile
// and the settings records with their versions.
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVChangeRemovePDFAVersionKey.h"
#include "visitors/output/GOVChangeRemovePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVSelectPDFXVersionKey.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpdfxversionkeytest {

// Standard error is folded into the returned text and the exit status is dropped, so a tool that
// complains shows up as a mismatch in the string a test compares. A command that prints nothing
// gives an empty string.
std::string Shell(const std::string& command) {
    std::string output;
    shellcommand::RunCommand(command + " 2>&1", &output);
    // Command line tools end their output with a newline. Stripping it here lets tests compare
    // with plain literals and keeps the callers that turn newlines into ";" from ending on a stray
    // one.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// The XMP identification properties exiftool finds, one "[group] name: value" per line joined
// by ";": the PDF/X identification schema, the legacy PDF/X 1.3 schema and the two PDF/X names
// of the Adobe PDF schema.
std::string ExifPDFXKeys(const std::string& file) {
    // With -a duplicate properties are listed too, -G1 puts the exact XMP schema in brackets, and
    // the doubled -s prints bare tag names. A file without these properties gives an empty string,
    // which the tests use for "no claim left".
    std::string lines = Shell("exiftool -a -G1 -s -s -XMP-pdfxid:all -XMP-pdfx:all "
                              "-XMP-pdf:GTS_PDFXVersion -XMP-pdf:GTS_PDFXConformance '" +
                              file + "'");
    // Joins several properties into one comparable string: a version line and a revision line
    // become "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-6;[XMP-pdfxid] Rev: 2020". The order is the one
    // exiftool prints, so expected strings depend on it.
    for (char& c : lines)
        if (c == '\n')
            c = ';';
    return lines;
}

// Counterpart of ExifPDFXKeys for the PDF/A identification schema, with the same line format and
// the same empty result when nothing is found.
std::string ExifPDFAKeys(const std::string& file) {
    std::string lines = Shell("exiftool -a -G1 -s -s -XMP-pdfaid:all '" + file + "'");
    for (char& c : lines)
        if (c == '\n')
            c = ';';
    return lines;
}

// Goes through pikepdf rather than the library under test, so a key that the library both writes
// and reads wrongly is still caught. The script prints one line of "name=value" pairs, compared as
// a whole.
std::string InfoKeys(const std::string& file) {
    return Shell(std::string(pikepdffixtures::kPython) +
                 " " QZV_SOURCE_DIR "/tests/visitors/output/read_version_keys.py '" + file + "'");
}

// Hashes the grey pixels of the pages at 36 dpi, which is cheap and enough to compare two files.
// The "2>&1" that Shell appends binds to md5sum, the last command of the pipe, so messages from
// pdftoppm do not enter the digest.
std::string RenderDigest(const std::string& file) {
    return Shell("pdftoppm -r 36 -gray '" + file + "' | md5sum");
}

// The line InfoKeys gives for a file with none of the five keys in /Info, a dash standing for a
// missing one. The field order must stay that of the script, because tests compare the full text.
std::string NoInfoKeys() {
    return "GTS_PDFXVersion=-;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;PDFAConformance=-";
}

using Entries = std::vector<std::unique_ptr<GOVisitorBase>>;

// Adds to the document run fixture a folder of generated PDF files and the helpers to run, save
// and compare. Googletest builds a new fixture object for each test, so tests never share files or
// documents.
class GOVPDFXVersionKeyTest : public documentrun::DocumentRunTest {
protected:
    // The base is set up first, then the tools are asked for, then the files are made. A fatal
    // failure in here keeps googletest from running the test body, which is why the tests use
    // mKeyFolder without testing it for null.
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("exiftool", "qpdf", "pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_version_key_fixtures.py", mKeyFolder));
    }

    // Tests save their results into the same folder, so result names such as "fixed-0.pdf" must
    // not match the name of a fixture.
    std::string In(const std::string& name) const { return mKeyFolder->Path(name); }

    // Takes a configuration instead of a visitor because one visitor here can file several kinds
    // of record, each under a configuration of its own.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // The action expanded as a run list starts it, behind a select-all, each entry over the
    // document node, its pages and the end of the document.
    static void RunExpanded(const GOVisitorBase& action, GODocument& document, Entries& entries) {
        GTable<GOVisitorBase*> list;
        // The table holds raw pointers. Nothing frees them until the loop below hands them to the
        // unique pointers in entries, so an early return between the two would leak.
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        action.ExpandInto(list);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            entries.emplace_back(list[i]);
        // The references are held for the whole run, so every entry visits the same page objects.
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < document.GetPageCount(); ++i)
            pages.push_back(document.GetPage(i));
        // Declared outside the loop so that the document stays the current one on the context
        // stack through the run of every entry, its end-of-document step and FinishRun included.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // One entry goes through its whole pass before the next starts, so a select placed earlier
        // in the list has already seen the document, its pages and the end when the entry behind
        // it begins.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            // The severity is set before the record configuration is prepared, here and wherever
            // this file prepares a visitor by hand. Keep that order when adding calls.
            entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    }

    // Saves the document, which must pass qpdf --check and render as the input did.
    void SaveAndCompare(GODocument& document, const std::string& input, const std::string& target) {
        // Failing to save is fatal but ends just this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop as well instead of reading a file that was not
        // written.
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        std::string output;
        // qpdf exits with 0 only when it finds neither errors nor warnings, so a file that merely
        // draws a warning fails here too. Its output is shown with the failure.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        // The fixes may touch metadata and /Info but not page content, so the saved file must give
        // the very pixels of its input.
        EXPECT_EQ(RenderDigest(target), RenderDigest(input));
    }

    // Owned by the fixture object and filled in SetUp; it goes away with the object after the
    // test.
    std::unique_ptr<scratch::ScratchFolder> mKeyFolder;
};

// Starts from files whose keys do not match the wanted version and follows the fix through memory,
// a second run, a save and two independent readers.
TEST_F(GOVPDFXVersionKeyTest, FixWritesTheKeysOfTheVersion) {
    struct Case {
        const char* file;
        int32_t version;
        int result;
        // As pikepdf reads /Info, and as exiftool reads the XMP identification.
        std::string info;
        std::string xmp;
    };
    // The first row is the one that ends with two keys: version "PDF/X-1:2001" and conformance
    // "PDF/X-1a:2001". The conformance is expected in /Info alone, so the XMP column of that row
    // shows just the version.
    const Case cases[] = {
        {"none.pdf", GOPDFXSupport::kPDFX1a2001, 3,
         "GTS_PDFXVersion=PDF/X-1:2001;GTS_PDFXConformance=PDF/X-1a:2001;rev=-;PDFAVersion=-;"
         "PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-1:2001"},
        // The conformance key goes for every other version.
        {"x1-2001.pdf", GOPDFXSupport::kPDFX1a2003, 3,
         "GTS_PDFXVersion=PDF/X-1a:2003;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;"
         "PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-1a:2003"},
        {"x4-conformance.pdf", GOPDFXSupport::kPDFX4, 3,
         "GTS_PDFXVersion=PDF/X-4;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-4"},
        // The UTF-16 /Info text is rewritten.
        {"x4-utf16.pdf", GOPDFXSupport::kPDFX4p, 3,
         "GTS_PDFXVersion=PDF/X-4p;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-4p"},
        // PDF/X-6 lives in XMP only, with its revision.
        {"x4.pdf", GOPDFXSupport::kPDFX6, 3, NoInfoKeys(),
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-6;[XMP-pdfxid] Rev: 2020"},
        {"x6-norev.pdf", GOPDFXSupport::kPDFX6p, 3, NoInfoKeys(),
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-6p;[XMP-pdfxid] Rev: 2020"},
        // The legacy properties go when the keys are written.
        {"legacy-x3.pdf", GOPDFXSupport::kPDFX32003, 3,
         "GTS_PDFXVersion=PDF/X-3:2003;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;"
         "PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-3:2003"},
    };
    // Numbers the saved files, so the rows do not overwrite one another and a failing row leaves
    // its own result to look at during the test.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(c.version));
        // Opened anew for each row. The fix changes the document in memory, and a shared one would
        // carry the keys of one row into the next.
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        GOVChangePDFXVersionKey fix(c.version);
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 1);
        // The record must name the required key with the message the check uses for that version,
        // so fix and check cannot drift apart. A missing constant, or one of another kind, makes
        // the cast null and is compared as 0.
        const auto* text = dynamic_cast<const GrValueStringID*>(
            fix.GetRecordConfiguration()->GetConstants()->GetValue(
                GName("RequiredPDFXVersionKey")));
        EXPECT_EQ(text != nullptr ? text->GetID() : 0,
                  GOVCheckPDFXVersionKey::ReportTextOfVersion(c.version));
        // The keys claim the version now: a second fix finds nothing to do.
        GOVChangePDFXVersionKey again(c.version);
        // Runs on the changed document in memory, before any save. A new visitor is used so that
        // its count of instances is not mixed with that of the first.
        Run(again, document);
        EXPECT_EQ(InstancesOf(document, again), 0);
        const std::string target = mKeyFolder->Path("fixed-" + std::to_string(n++) + ".pdf");
        ASSERT_NO_FATAL_FAILURE(SaveAndCompare(document, In(c.file), target));
        // Read from the saved file rather than from the document object, so this also proves that
        // the keys survive writing.
        EXPECT_EQ(InfoKeys(target), c.info);
        EXPECT_EQ(ExifPDFXKeys(target), c.xmp);
    }
}

// The counterpart of the test above: asks for a version the file already claims, or for a code
// without version text, and expects neither a change nor a record.
TEST_F(GOVPDFXVersionKeyTest, FixLeavesDocumentsThatClaimTheVersionOrHaveNoVersionText) {
    struct Case {
        const char* file;
        int32_t version;
    };
    // Matching keys stay, legacy properties included; PDF/A and PDF/X-6n codes have no text.
    for (const Case& c :
         {Case{"legacy-x3.pdf", GOPDFXSupport::kPDFX32002}, Case{"x4.pdf", GOPDFXSupport::kPDFX4},
          Case{"none.pdf", 6}, Case{"none.pdf", GOPDFXSupport::kPDFX6n}, Case{"none.pdf", 11}}) {
        SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        GOVChangePDFXVersionKey fix(c.version);
        // Called once directly to see the return value 0, then again through a full run. Both
        // passes must leave the document alone before it is saved.
        EXPECT_EQ(fix.ChangeDocument(&document), 0);
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 0);
        // One name serves all rows; each save replaces the file of the row before, which has been
        // compared by then.
        const std::string target = mKeyFolder->Path("kept.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        // Compared with what the input gives instead of with a literal, so any property that
        // exiftool lists, legacy ones included, must come through unchanged.
        EXPECT_EQ(ExifPDFXKeys(target), ExifPDFXKeys(In(c.file)));
        EXPECT_EQ(InfoKeys(target), InfoKeys(In(c.file)));
    }
}

// Gives the check one file and one version per row and counts the six kinds of record separately,
// so a fault filed under the wrong kind fails.
TEST_F(GOVPDFXVersionKeyTest, CheckReportsEachFaultOfTheKeys) {
    struct Case {
        const char* file;
        int32_t version;
        // Instances of the empty, wrong-version, conformance, conformance-key, encoding and
        // revision records.
        std::vector<int> instances;
        // The value filed by the wrong-version record.
        const char* current;
    };
    // For example, x4.pdf tested as PDF/X-6 has the key "PDF/X-4" and no revision, so the
    // wrong-version and revision counts are 1: {0, 1, 0, 0, 0, 1}. With no key at all, as in
    // none.pdf for PDF/X-1a:2001, the empty and conformance records are filed and the
    // wrong-version one is not. For PDF/A the value filed is the part alone, "1".
    const Case cases[] = {
        {"x1-2001.pdf", GOPDFXSupport::kPDFX1a2001, {0, 0, 0, 0, 0, 0}, nullptr},
        {"x4.pdf", GOPDFXSupport::kPDFX4, {0, 0, 0, 0, 0, 0}, nullptr},
        {"none.pdf", GOPDFXSupport::kPDFX1a2001, {1, 0, 1, 0, 0, 0}, nullptr},
        // The version key of PDF/X-1a:2001 is "PDF/X-1:2001".
        {"x1a-2001-text.pdf", GOPDFXSupport::kPDFX1a2001, {0, 1, 0, 0, 0, 0}, "PDF/X-1a:2001"},
        {"x4-utf16.pdf", GOPDFXSupport::kPDFX4, {0, 0, 0, 0, 1, 0}, nullptr},
        // A conformance key; the encoding test is skipped then.
        {"x4-conformance.pdf", GOPDFXSupport::kPDFX4, {0, 0, 0, 1, 0, 0}, nullptr},
        {"x6-norev.pdf", GOPDFXSupport::kPDFX6, {0, 0, 0, 0, 0, 1}, nullptr},
        {"x4.pdf", GOPDFXSupport::kPDFX6, {0, 1, 0, 0, 0, 1}, "PDF/X-4"},
        {"a1b.pdf", GOPDFXSupport::kPDFA1, {0, 0, 0, 0, 0, 0}, nullptr},
        {"a1b.pdf", GOPDFXSupport::kPDFA2, {0, 1, 0, 0, 0, 0}, "1"},
        {"x4.pdf", GOPDFXSupport::kPDFA1, {1, 0, 1, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        // Serves only as the source of the expansion. The entries delete what they hold, so the
        // check that runs is a separate object, and the records must be looked up through that one
        // and not through the prototype.
        const GOVCheckPDFXVersionKey prototype(c.version);
        Entries entries;
        RunExpanded(prototype, document, entries);
        GOVCheckPDFXVersionKey* check = nullptr;
        // The position of the check in the expanded list is left open; it is found by its type,
        // among the selects that stand around it.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            if (auto* found = dynamic_cast<GOVCheckPDFXVersionKey*>(entry.get()))
                check = found;
        ASSERT_NE(check, nullptr);
        // Must keep the order of the columns in Case::instances. Comparing whole vectors makes an
        // unexpected record of any kind fail just as a missing one does.
        const std::vector<int> instances = {
            Instances(document, check->GetRecordConfiguration()),
            Instances(document, check->GetWrongVersionConfiguration()),
            Instances(document, check->GetConformanceConfiguration()),
            Instances(document, check->GetConformanceKeyConfiguration()),
            Instances(document, check->GetEncodingConfiguration()),
            Instances(document, check->GetRevisionConfiguration())};
        EXPECT_EQ(instances, c.instances);
        // The filed value is looked up in every row, so a row that expects no wrong-version record
        // also proves that no value was left behind.
        const std::vector<GrValueRef> values = finding::ValuesUnder(
            RecordOf(document, check->GetWrongVersionConfiguration()), "PDFXVersion");
        if (c.current == nullptr) {
            EXPECT_TRUE(values.empty());
        } else {
            // Has to be fatal, because the next line reads values[0].
            ASSERT_EQ(values.size(), 1u);
            const auto* text = dynamic_cast<const GrValueString*>(values[0].Get());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(GString::ToStdString(text->GetText(), GUtf8EncodingGet()), c.current);
        }
    }
}

// Looks at the constants that PrepareRecordConfiguration puts into the records. No document is
// opened and nothing is run.
TEST_F(GOVPDFXVersionKeyTest, CheckNamesTheTargetAndConformanceInItsRecords) {
    struct Case {
        int32_t version;
        // Message id of the target version. 0 means that no constant of the message kind is there,
        // as for the PDF/A row.
        int32_t target;
        // The conformance shown: a text, a message id, or neither.
        const char* conformanceText;
        int32_t conformanceMessage;
    };
    for (const Case& c : {Case{GOPDFXSupport::kPDFX1a2001, 4309556, "PDF/X-1a:2001", 0},
                          Case{GOPDFXSupport::kPDFX4p, 4309561, nullptr, 0},
                          Case{GOPDFXSupport::kPDFX6p, 4312951, nullptr, 0},
                          Case{GOPDFXSupport::kPDFA1, 0, nullptr, 4310951}}) {
        SCOPED_TRACE(c.version);
        GOVCheckPDFXVersionKey check(c.version);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        // The configurations in this list must all show the same target, so whichever of these
        // faults is reported names the version that was asked for.
        for (GrRecordConfiguration* configuration :
             {check.GetRecordConfiguration(), check.GetWrongVersionConfiguration(),
              check.GetConformanceConfiguration(), check.GetConformanceKeyConfiguration(),
              check.GetRevisionConfiguration()}) {
            ASSERT_NE(configuration, nullptr);
            const auto* target = dynamic_cast<const GrValueStringID*>(
                configuration->GetConstants()->GetValue(GName("PDFXTargetVersion")));
            EXPECT_EQ(target != nullptr ? target->GetID() : 0, c.target);
        }
        // The constant can be a plain text or a message id, so both casts are tried and the one
        // that does not fit gives null. PDF/X-1a:2001 yields its text and id 0, PDF/A-1 yields an
        // empty text and id 4310951, and the versions with neither yield an empty text and 0.
        const GrValue* conformance = check.GetConformanceConfiguration()->GetConstants()->GetValue(
            GName("PDFXTargetConformance"));
        const auto* text = dynamic_cast<const GrValueString*>(conformance);
        const auto* message = dynamic_cast<const GrValueStringID*>(conformance);
        EXPECT_EQ(text != nullptr ? GString::ToStdString(text->GetText(), GUtf8EncodingGet())
                                  : std::string(),
                  c.conformanceText != nullptr ? c.conformanceText : "");
        EXPECT_EQ(message != nullptr ? message->GetID() : 0, c.conformanceMessage);
    }
}

// Calls the select directly, without a run. True means that the keys have some fault for the
// version, such as a missing key, a UTF-16 text or a missing revision.
TEST_F(GOVPDFXVersionKeyTest, SelectPicksDocumentsWhoseKeysAreNotInOrder) {
    struct Case {
        const char* file;
        int32_t version;
        bool selected;
    };
    for (const Case& c :
         {Case{"x4.pdf", GOPDFXSupport::kPDFX4, false}, Case{"x4-utf16.pdf", 4, true},
          Case{"none.pdf", 0, true}, Case{"x1-2001.pdf", 0, false}, Case{"a1b.pdf", 6, false},
          Case{"x6-norev.pdf", 8, true}}) {
        SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        GOVSelectPDFXVersionKey select(c.version);
        // Has to come before the two calls below, which take no look of their own at what to
        // expect but must agree with the decision made here.
        EXPECT_EQ(select.SelectDocument(&document), c.selected);
        // The decision holds for what lies under the document and at its end.
        EXPECT_EQ(select.SelectObject(document.GetPage(0).Get()), c.selected);
        EXPECT_EQ(select.SelectOnLeaveDocument(&document), c.selected);
    }
}

// Covers the combinations of two flags: whether a profile check failed, and whether the keys were
// written in this run. A failed check takes the claim away, but a removal is recorded only for a
// claim that was there before the run. Without a failure the claim stays, and a change is recorded
// only if this run wrote it.
TEST_F(GOVPDFXVersionKeyTest, LinkedRunRemovesTheClaimWhenAProfileCheckFailed) {
    struct Case {
        const char* name;
        const char* file;
        bool violated;
        // Whether the keys were written by the first fix of this run.
        bool writtenInRun;
        // What EndOfDocument returns: 3 where it removes the claim and 0 where it changes nothing.
        // That includes the compliant row with written keys, where it merely files the record.
        int result;
        int removedInstances;
        int changedInstances;
        const char* xmpAfter;
    };
    const Case cases[] = {
        {"violated, written before", "x4.pdf", true, false, 3, 1, 0, ""},
        {"violated, written in this run", "x4.pdf", true, true, 3, 0, 0, ""},
        {"violated, nothing claimed", "none.pdf", true, false, 0, 0, 0, ""},
        {"compliant, written in this run", "x4.pdf", false, true, 0, 0, 1,
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-4"},
        {"compliant, nothing written", "x4.pdf", false, false, 0, 0, 0,
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-4"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        // The profile item's two flags, held by stand-ins for its checks and its writing fix.
        GOPDFXSupport::GOPartialPDFXCheck profileCheck;
        profileCheck.CreateSharedState();
        GOPDFXVersionSupport::GOPartialPDFXVersionChange written;
        written.CreateSharedState();
        GOVChangePDFXVersionKey fix(GOPDFXSupport::kPDFX4);
        // The fix has two bases with a SetSharedState, so the call must name the base whose state
        // is meant.
        fix.GOPDFXSupport::GOPartialPDFXCheck::SetSharedState(profileCheck);
        fix.GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(written);
        // Linked to the checks, the fix leaves the document alone until its end.
        EXPECT_EQ(fix.ChangeDocument(&document), 0);
        if (c.violated)
            profileCheck.SetViolated();
        // Set by hand instead of running a first fix, so the key already in x4.pdf counts as
        // written in this run.
        written.SetFlag(c.writtenInRun);
        // EndOfDocument is called directly here, so the preparation that a run would do, and the
        // current document in the block below, must be supplied by the test.
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.PrepareRecordConfiguration();
        int result = 0;
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            result = fix.EndOfDocument(&document);
        }
        EXPECT_EQ(result, c.result);
        // Removals and changes are filed under different configurations. Counting both shows that
        // a row never reports one as the other.
        EXPECT_EQ(Instances(document, fix.GetRemovedConfiguration()), c.removedInstances);
        EXPECT_EQ(InstancesOf(document, fix), c.changedInstances);
        const std::string target = mKeyFolder->Path("linked-" + std::to_string(n++) + ".pdf");
        ASSERT_NO_FATAL_FAILURE(SaveAndCompare(document, In(c.file), target));
        EXPECT_EQ(ExifPDFXKeys(target), c.xmpAfter);
        // After a failed check /Info must be as free of claims as the XMP, or a reader that looks
        // in one place would still find the file declared as PDF/X.
        if (c.violated) {
            EXPECT_EQ(InfoKeys(target), NoInfoKeys());
        }
    }
}

// Only the written flag is linked here, not a profile check. The fix therefore does not wait for
// the end of the document as in the test above, but writes the keys and raises the flag.
TEST_F(GOVPDFXVersionKeyTest, LinkedWritingFixMarksTheFlagInsteadOfReporting) {
    GODocument document(pikepdffixtures::PathOf(In("none.pdf")));
    GOPDFXVersionSupport::GOPartialPDFXVersionChange written;
    written.CreateSharedState();
    GOVChangePDFXVersionKey fix(GOPDFXSupport::kPDFX4);
    fix.GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(written);
    Run(fix, document);
    EXPECT_TRUE(written.GetFlag());
    // 0 means no fault, so the keys are in order in the document itself; nothing is saved in this
    // test.
    EXPECT_EQ(GOPDFXSupport::CheckVersionKeys(document, GOPDFXSupport::kPDFX4), 0);
    // Reported once, at the end of the document.
    EXPECT_EQ(InstancesOf(document, fix), 1);
}

// Runs one of the two removals per row and then reads both kinds of claim, so a removal that takes
// too much fails as well as one that takes too little.
TEST_F(GOVPDFXVersionKeyTest, RemovalsTakeTheClaimsAway) {
    struct Case {
        const char* file;
        bool pdfx;
        // Findings, not keys: x1-2001.pdf carries both a version and a conformance key, yet counts
        // as 1.
        int instances;
        std::string info;
        std::string pdfxXMP;
        std::string pdfaXMP;
    };
    const Case cases[] = {
        // Legacy properties and a current key: two findings.
        {"legacy-x3.pdf", true, 2, NoInfoKeys(), "", ""},
        {"legacy-only.pdf", true, 1, NoInfoKeys(), "", ""},
        {"x1-2001.pdf", true, 1, NoInfoKeys(), "", ""},
        {"x6-norev.pdf", true, 1, NoInfoKeys(), "", ""},
        {"none.pdf", true, 0, NoInfoKeys(), "", ""},
        {"a1b.pdf", false, 1, NoInfoKeys(), "", ""},
        // Only an XMP part is a PDF/A claim.
        {"a-info-only.pdf", false, 0,
         "GTS_PDFXVersion=-;GTS_PDFXConformance=-;rev=-;PDFAVersion=1;PDFAConformance=-", "", ""},
        {"x4.pdf", false, 0,
         "GTS_PDFXVersion=PDF/X-4;GTS_PDFXConformance=-;rev=-;PDFAVersion=-;PDFAConformance=-",
         "[XMP-pdfxid] GTS_PDFXVersion: PDF/X-4", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.pdfx ? " PDF/X" : " PDF/A"));
        GODocument document(pikepdffixtures::PathOf(In(c.file)));
        std::unique_ptr<GOVisitorBase> removal;
        if (c.pdfx)
            removal = std::make_unique<GOVChangeRemovePDFXVersionKey>();
        else
            removal = std::make_unique<GOVChangeRemovePDFAVersionKey>();
        Run(*removal, document);
        EXPECT_EQ(InstancesOf(document, *removal), c.instances);
        const std::string target = mKeyFolder->Path("removed-" + std::to_string(n++) + ".pdf");
        ASSERT_NO_FATAL_FAILURE(SaveAndCompare(document, In(c.file), target));
        // The same three readings are made whichever removal ran. The x4.pdf row relies on this:
        // removing PDF/A must leave "PDF/X-4" in both /Info and XMP.
        EXPECT_EQ(InfoKeys(target), c.info);
        EXPECT_EQ(ExifPDFXKeys(target), c.pdfxXMP);
        EXPECT_EQ(ExifPDFAKeys(target), c.pdfaXMP);
    }
}

// The version listed in a record depends on the code it holds: codes 4 and 5 need 2, codes 8 and 9
// need 3, and the other codes tried here need 1. The fix and the check must agree on this.
TEST_F(GOVPDFXVersionKeyTest, RecordsListTheVersionAReaderNeeds) {
    GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        int32_t version;
        int32_t recordVersion;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 1}, Case{8, 3},
                          Case{9, 3}, Case{10, 1}}) {
        SCOPED_TRACE(c.version);
        for (int kind = 0; kind < 2; ++kind) {
            // A new dictionary for each code and kind, so no tag left by an earlier record can
            // satisfy the reads below.
            const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
            std::unique_ptr<GOVisitorBase> written;
            if (kind == 0)
                written = std::make_unique<GOVChangePDFXVersionKey>(c.version);
            else
                written = std::make_unique<GOVCheckPDFXVersionKey>(c.version);
            written->WriteHeader(record);
            written->WriteSettings(record);
            GTable<int32_t> versions;
            ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
            ASSERT_EQ(versions.GetCount(), 1);
            EXPECT_EQ(versions[0], c.recordVersion);
            if (kind == 0) {
                // Starts from code 1, which no row uses, so a ReadSettings that returns true
                // without taking over the code would be noticed.
                GOVChangePDFXVersionKey read(1);
                ASSERT_TRUE(read.ReadSettings(record));
                EXPECT_EQ(read.GetPDFXVersion(), c.version);
            } else {
                GOVCheckPDFXVersionKey read(1);
                ASSERT_TRUE(read.ReadSettings(record));
                EXPECT_EQ(read.GetPDFXVersion(), c.version);
            }
        }
    }
}

// Follows the version code through the settings of the check: reading, replacing, a value of the
// wrong type, and copying.
TEST_F(GOVPDFXVersionKeyTest, CheckSettingsAreThoseOfItsSelect) {
    GOVCheckPDFXVersionKey check(GOPDFXSupport::kPDFX4);
    EXPECT_EQ(check.GetVersion(), 3);
    const auto* value = GetValueAs<int32_t>(check.GetSetting(GBuffer("Version")).Get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, GOPDFXSupport::kPDFX4);
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(8)));
    // The code is read again only after LoadSettings, which brings the stored setting into effect.
    // Callers that change a setting must do the same.
    check.LoadSettings();
    EXPECT_EQ(check.GetPDFXVersion(), 8);
    // A setting of another kind gives code 0, for the check as for the fix.
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // True is not converted to 1, and the 8 loaded before is not kept either; the expected 0 tells
    // these cases apart.
    check.LoadSettings();
    EXPECT_EQ(check.GetPDFXVersion(), 0);
    GOVChangePDFXVersionKey fix(4);
    fix.SetSetting(GBuffer("Version"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetPDFXVersion(), 0);
    // A copy keeps the code in a select of its own.
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    check.LoadSettings();
    // Clone hands out a new object that the caller owns.
    const std::unique_ptr<GOVisitorBase> copy(check.Clone());
    EXPECT_EQ(static_cast<GOVCheckPDFXVersionKey&>(*copy).GetPDFXVersion(), 5);
    // Compares addresses. Were the select shared, a version loaded into one check would change the
    // other as well.
    EXPECT_NE(static_cast<GOVCheckPDFXVersionKey&>(*copy).GetSelectVisitor(),
              check.GetSelectVisitor());
}

} // namespace govpdfxversionkeytest
