/*
 * Runs the checks and fixes for the PDF/A version key, the XMP extension schemas and the document
 * parts over generated PDF files, then has qpdf, exiftool, pikepdf and pdftoppm judge what was
 * saved. The fixture keeps two folders of generated files in static storage, so its tests share
 * them and write their outputs beside them, while the predefined schema descriptions are started
 * and stopped around each test. A test opens a document, runs a visitor and counts the findings in
 * that document's records before it closes. The settings test at the end works on stored records
 * alone.
 */
#include "core/containers/GTable.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckDPartMetadata.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
#include "visitors/conformance/GOVRemoveDPartMetadata.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"
#include "visitors/services/PDFAExtensionSchemas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpdfaidentificationtest {

class GOVPDFAIdentificationTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // Streams answers a reference to the static pointer, so the folder written here is still
        // there for later tests and the script is not run again.
        if (!Streams()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_metadata_fixtures.py", Streams()));
        }
        if (!Syntax()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_syntax_fixtures.py", Syntax()));
        }
        ASSERT_TRUE(Streams() && Syntax());
        // The predefined descriptions come from the resource folder of the source tree.
        RegisterSpecialFolder(52, pikepdffixtures::PathOf(QZV_SOURCE_DIR "/Resources/xml"));
        // Has to come after the folder is registered, since the descriptions are found through it.
        PDFAExtensionSchemas::StartExtensionSchemas();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the schemas stop before the base fixture is torn down.
        PDFAExtensionSchemas::StopExtensionSchemas();
        documentrun::DocumentRunTest::TearDown();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Streams() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::unique_ptr<scratch::ScratchFolder>& Syntax() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    // Counts by configuration rather than by visitor, as the version key fix files changes and
    // removals under two different ones.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
    // Run without the run's preparation, which would clear the group's shared state.
    static void RunPrepared(GOVisitorBase& visitor, GODocument& document) {
        // Severity and configurations are set up by hand here, in place of the preparation that is
        // left out.
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        visitor.PrepareRecordConfiguration();
        document.PushSelection(true);
        {
            // The document is the current one only inside this block, for the processing and the
            // leaving; the selection is popped after that.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.Process(visitor);
            // Called explicitly because the fix does its removal at the end of the run, not while
            // the document is processed.
            visitor.LeaveDocument(&document);
        }
        document.Pop();
    }

    // Collects one number per value and skips values of other kinds. Comparing the whole vector
    // with {6} therefore checks both the sum and that it was recorded once.
    std::vector<double> Occurrences(GODocument& document, GOVisitorBase& visitor) {
        std::vector<double> out;
        for (const GrValueRef& value : finding::ValuesUnder(
                 RecordOf(document, visitor.GetRecordConfiguration()), "Occurrences"))
            if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                out.push_back(number->GetValue());
        return out;
    }
};

TEST_F(GOVPDFAIdentificationTest, VersionKeyComparedCaseSensitively) {
    struct Case {
        const char* file;
        int32_t version;
        int reported;
    };
    // Version 4 means part 2 with conformance U, as the fix's test shows by what it writes. The
    // lower-case letter in pdfaid-2u.pdf is therefore a mismatch, and the file is reported for 4
    // as well as for 3. A file without identification is reported too.
    const Case kCases[] = {
        {"pdfaid-2u.pdf", 4, 1}, {"pdfaid-2u.pdf", 3, 1},  {"pdfaid-1B.pdf", 1, 0},
        {"pdfaid-1B.pdf", 0, 1}, {"types-none.pdf", 1, 1}, {"pdfaid-1B.pdf", 5, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.version));
        GODocument document(pikepdffixtures::PathOf(Syntax()->Path(c.file)));
        GOVCheckPDFAVersionKey check(c.version);
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.reported);
        const auto* target = dynamic_cast<const GrValueStringID*>(
            check.GetRecordConfiguration()->GetConstants()->GetValue(GName("PDFATargetVersion")));
        // The target's text is looked up by version, so 4 gives 4310785 + 4 = 4310789. The row
        // with version 5 checks only the finding.
        if (c.version <= 4) {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->GetID(), 4310785 + c.version);
        }
    }
}

TEST_F(GOVPDFAIdentificationTest, SchemaCheckCountsOverTheFileAndTheFixRepairsOnce) {
    const std::string fixed = Streams()->Path("pdfa-conformance-fixed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Streams()->Path("pdfa.pdf")));
        GOVCheckPDFAXMPSchemas check(7);
        // Made before the run so that IsViolated can be asked afterwards.
        check.CreateSharedState();
        Run(check, document);
        // Three packets with an undescribed pdfxid property, one with three violations.
        EXPECT_EQ(InstancesOf(document, check), 1);
        // 3 x 1 + 3 = 6 violations, added up over the file in a single instance.
        EXPECT_EQ(Occurrences(document, check), std::vector<double>{6});
        EXPECT_TRUE(check.IsViolated());

        GOVChangePDFAXMPSchemas fix(7);
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 1);
        // Save gets no parameters, so the path has to be set first.
        document.SetSavePath(pikepdffixtures::PathOf(fixed));
        document.Save(nullptr);
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + fixed + "' 2>&1", &output), 0) << output;
    GODocument again(pikepdffixtures::PathOf(fixed));
    GOVCheckPDFAXMPSchemas check(7);
    check.CreateSharedState();
    // Of the 6 violations the three undescribed properties are gone and the other packet's three
    // remain: the fix adds descriptions and repairs nothing else.
    Run(check, again);
    // The catalog's, the page's and the array's packets are described now.
    EXPECT_EQ(Occurrences(again, check), std::vector<double>{3});

    GODocument sound(pikepdffixtures::PathOf(Syntax()->Path("types-sound.pdf")));
    GOVCheckPDFAXMPSchemas soundCheck(7);
    soundCheck.CreateSharedState();
    Run(soundCheck, sound);
    EXPECT_EQ(InstancesOf(sound, soundCheck), 0);
    // On a file with nothing to describe the fix must report no change either.
    GOVChangePDFAXMPSchemas soundFix(7);
    Run(soundFix, sound);
    EXPECT_EQ(InstancesOf(sound, soundFix), 0);
}

TEST_F(GOVPDFAIdentificationTest, VersionKeyFixWritesOrRemovesTheIdentification) {
    struct Case {
        const char* file;
        int32_t version;
        int changed;
        // What exiftool prints for part and conformance, one per line; null means that no change
        // is expected and the file is not saved.
        const char* after;
    };
    const Case kCases[] = {
        {"pdfaid-2u.pdf", 4, 1, "2\nU\n"},
        {"pdfaid-1B.pdf", 1, 0, nullptr},
        {"types-none.pdf", 2, 1, "2\nA\n"},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.version));
        const std::string output = Syntax()->Path("pdfaid-out-" + std::to_string(n++) + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Syntax()->Path(c.file)));
            GOVChangePDFAVersionKey fix(c.version);
            Run(fix, document);
            EXPECT_EQ(Instances(document, fix.GetChangedConfiguration()), c.changed);
            EXPECT_EQ(Instances(document, fix.GetRemovedConfiguration()), 0);
            // Leaves the loop's turn early, which also closes the document.
            if (!c.after)
                continue;
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        std::string values;
        // With -s3 exiftool prints bare values without tag names, hence "2\nU\n". A missing tag
        // prints nothing, which the removal below relies on.
        ASSERT_EQ(
            shellcommand::RunCommand(
                "exiftool -s3 -XMP-pdfaid:Part -XMP-pdfaid:Conformance '" + output + "'", &values),
            0);
        EXPECT_EQ(values, c.after);
    }

    // In a group whose check found the document failing, the end of the run removes the
    // identification and reports it once.
    const std::string output = Syntax()->Path("pdfaid-removed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Syntax()->Path("pdfaid-2u.pdf")));
        GOVChangePDFAVersionKey fix(3);
        // The fix inherits CreateSharedState from two bases, so each call names the one it means.
        // Both states must exist before the check joins the group.
        fix.GOPDFXSupport::GOPartialPDFXCheck::CreateSharedState();
        fix.GOPDFXVersionSupport::GOPartialPDFXVersionChange::CreateSharedState();
        // The packet has no file identifiers: the group's check finds it failing.
        GOVCheckXMPFileIdentifiers check;
        check.SetSharedState(fix);
        // Order matters here: preparing clears the shared state, so it comes before the check that
        // records the failure, and the fix then runs through RunPrepared, which does not prepare
        // again.
        fix.PrepareRun();
        Run(check, document);
        ASSERT_TRUE(fix.IsViolated());
        RunPrepared(fix, document);
        // Removal takes the place of writing: although the file does not match version 3, nothing
        // is filed as changed.
        EXPECT_EQ(Instances(document, fix.GetRemovedConfiguration()), 1);
        EXPECT_EQ(Instances(document, fix.GetChangedConfiguration()), 0);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    std::string values;
    ASSERT_EQ(shellcommand::RunCommand("exiftool -s3 -XMP-pdfaid:Part -XMP-pdfaid:Conformance '" +
                                           output + "'",
                                       &values),
              0);
    EXPECT_EQ(values, "");
}

TEST_F(GOVPDFAIdentificationTest, DocumentPartsCheckedAndRemoved) {
    for (const auto& [file, found] :
         std::vector<std::pair<std::string, int>>{{"dparts.pdf", 1}, {"types-none.pdf", 0}}) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(Syntax()->Path(file)));
        GOVCheckDPartMetadata check;
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), found);
        EXPECT_EQ(check.IsViolated(), found > 0);
    }
    const std::string output = Syntax()->Path("dparts-removed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Syntax()->Path("dparts.pdf")));
        GOVRemoveDPartMetadata fix;
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 1);
        // A second fix on the same open document finds nothing left to remove and answers 0.
        EXPECT_EQ(GOVRemoveDPartMetadata().ChangeDocument(&document), 0);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    std::string text;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &text), 0) << text;
    // Prints whether the catalog still has /DPartRoot and the first page /DPart. The program is
    // passed in single quotes, so its own strings use double ones.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " -c 'import pikepdf,sys\n"
                                           "p=pikepdf.open(sys.argv[1])\n"
                                           "print(\"/DPartRoot\" in p.Root, \"/DPart\" in "
                                           "p.pages[0].obj)' '" +
                                           output + "'",
                                       &text),
              0);
    EXPECT_EQ(text, "False False\n");
    // pdftoppm adds the page number and suffix to the given root, giving "-page-1.ppm". Equal
    // bytes show that the removal left the first page's look alone.
    for (const std::string& file : {Syntax()->Path("dparts.pdf"), output})
        shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' '" + file + "-page' 2>&1", &text);
    EXPECT_EQ(outputtestsupport::Slurp(Syntax()->Path("dparts.pdf") + "-page-1.ppm"),
              outputtestsupport::Slurp(output + "-page-1.ppm"));
}

TEST(GOVPDFAIdentificationSettingsTest, SchemaFixRecordsByStandard) {
    for (const int32_t standard : {6, 7}) {
        SCOPED_TRACE(standard);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVChangePDFAXMPSchemas(standard).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // Standard 6 is stored as version 1 and standard 7 as version 2, as the only entry of the
        // table.
        EXPECT_EQ(versions[0], standard == 6 ? 1 : 2);
        // Built with 9, a value never written here, so a 6 or 7 afterwards can only come from the
        // record.
        GOVChangePDFAXMPSchemas read(9);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetStandard(), standard);
    }
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVCheckPDFAVersionKey(4).WriteHeader(record);
    // Starts from 1 for the same reason: the 4 must come from the record.
    GOVCheckPDFAVersionKey read(1);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetPDFAVersion(), 4);
}

} // namespace govpdfaidentificationtest
