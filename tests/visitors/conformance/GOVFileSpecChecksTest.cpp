/*
 * Runs conformance checks and the changes that go with them over small generated PDF files, and
 * compares the recorded findings with fixed tables of expected numbers. A test builds an action,
 * hands it to RunAction, and then reads counts, messages, constants and table values through the
 * run entry and document which that call leaves in the fixture. Changes are also saved to a new
 * file, which qpdf validates and which is then rendered, listed or checked again. Other tests
 * write an action's settings into a tagged record and read them back into an object that started
 * with other settings. The fixture folder is shared by the tests of one process, so output names
 * must not collide with its inputs.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVChangeRemoveAssociatedFiles.h"
#include "visitors/conformance/GOVChangeRemoveExternalStreams.h"
#include "visitors/conformance/GOVChangeRemoveFilespecKeys.h"
#include "visitors/conformance/GOVCheckAssociatedFiles.h"
#include "visitors/conformance/GOVCheckExternalStreams.h"
#include "visitors/conformance/GOVCheckFileSpecKeys.h"
#include "visitors/conformance/GOVCheckFileSpecs.h"
#include "visitors/conformance/GOVCheckImageInterpolate.h"
#include "visitors/conformance/GOVCheckNameTree.h"
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"
#include "visitors/conformance/GOVCheckReferenceXObjects.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChange.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfilespecchecksttest {

// What one run of an action over a document gave.
struct RunResult {
    // Findings per page in page order, one element for each page even when it has none, as in {3,
    // 2, 0}.
    std::vector<int> pages;
    // Findings that belong to no page: the total less the sum of pages.
    int document = 0;
    // Stays -1 unless the action is a GOVChange, since only those return a value from
    // EndOfDocument.
    int endResult = -1;
};

// The tests of this fixture work on files, and RunAction has to come first in each: Entry,
// RunValues and Numbers all read what the latest run left in mEntries and mDocument.
class GOVFileSpecChecksTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The fixtures are written by a script only once per process. Later tests find the folder
        // set and reuse it, together with the files that earlier tests saved there.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_filespec_fixtures.py", Folder()));
        }
        // Checked in every SetUp, because Fixture dereferences the folder without a test of its
        // own.
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
    }

    // Returns a reference to the function's static pointer, so SetUp can have it filled in place
    // and the static helpers can reach the folder without a fixture object.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Standard error is merged into the output, so a failing command shows its message in the test
    // log. The check is non-fatal: the caller still gets the output and goes on, and callers that
    // compare the text also compare warnings.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the action behind a select-all over the document, its pages and the end of the
    // document, and finishes the run; with output the document is saved there and qpdf checks it.
    // The run entry stays in mEntries for the record checks.
    RunResult RunAction(const GOVisitorBase& action, const std::string& input,
                        const std::string& output = std::string()) {
        RunResult result;
        // The entries of an earlier run go before its document is replaced further down, so they
        // never outlive the document they worked on in this function.
        mEntries.clear();
        runlistfixture::Expand({&action}, mEntries);
        // Expand puts the action's own entry last, after the selection entries. Results have to be
        // read from this entry and not from the action the test passed in.
        GOVisitorBase* run = mEntries.back().get();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(input)));
        GODocument& document = *mDocument;
        // The pages are fetched once and held, so each entry works on the same page objects and
        // those same objects are committed before a save.
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        {
            // The document is the current one on the context stack only within this block.
            // Preparation, processing and the end of the document all happen inside it.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            for (const std::unique_ptr<GOVisitorBase>& entry : mEntries) {
                // Everything logged.
                entry->SetSeverity(GrDefaultLogging::kWarning);
                entry->PrepareRun();
                entry->PrepareRecordConfiguration();
            }
            // Paired with the Pop below. The end-of-document call has to come before that Pop,
            // while the selection is still in force.
            document.PushSelection(true);
            // Goes entry by entry, not page by page: an entry sees the document and then all pages
            // before the next entry starts. The selection is therefore complete when the action's
            // entry runs.
            for (const std::unique_ptr<GOVisitorBase>& entry : mEntries) {
                document.Process(*entry);
                for (const GSharedObject<GOPage>& page : pages)
                    page->Process(*entry);
            }
            // Some findings arise only here, such as the structure element's file in specs.pdf. A
            // change reports a result that the test can compare; a check just leaves the document.
            if (auto* change = dynamic_cast<GOVChange*>(run))
                result.endResult = change->EndOfDocument(&document);
            else
                run->LeaveDocument(&document);
            document.Pop();
        }
        // Every entry is finished before the records are counted below.
        for (const std::unique_ptr<GOVisitorBase>& entry : mEntries)
            entry->FinishRun();
        result.pages = PageInstances(document, run->GetRecordConfiguration());
        // Instances gives the total, pages included, and the loop takes the page findings off
        // again. For the associated files of specs.pdf the total is 4 and the page has 3, which
        // leaves 1 for the document.
        result.document = Instances(document, run->GetRecordConfiguration());
        for (int count : result.pages)
            result.document -= count;
        // Saving comes after the counting, so the result describes the run itself. Page content is
        // committed first, and then this function's page references are dropped before the
        // document is written.
        if (!output.empty()) {
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
            document.Save(nullptr);
            // qpdf ends with a non-zero code for warnings as well as errors, so a file that merely
            // draws a warning fails the test too.
            Shell("qpdf --check '" + Fixture(output) + "'");
        }
        return result;
    }

    // Needs a run before it, as back() on an empty vector is undefined.
    GOVisitorBase& Entry() { return *mEntries.back(); }

    // Reads through mDocument, so it must not be called between mDocument.reset() and the next
    // RunAction.
    std::vector<GrValueRef> RunValues(GrRecordConfiguration* configuration, const char* key) {
        return Values(*mDocument, configuration, key);
    }

    // Values of another kind are skipped, so a test that expects an empty list passes only when no
    // number was recorded under the key.
    std::vector<double> Numbers(const char* key) {
        std::vector<double> out;
        for (const GrValueRef& value : RunValues(Entry().GetRecordConfiguration(), key))
            if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                out.push_back(number->GetValue());
        return out;
    }

    // The names of a "Keys" table, sorted: the order first met follows the walk.
    std::string KeyNames(GrRecordConfiguration* configuration) {
        // The set also merges names that occur in several tables. Its order is by bytes, which is
        // why the tests expect "AFRelationship,EP,Thumb".
        std::set<std::string> names;
        for (const GrValueRef& value : RunValues(configuration, "Keys"))
            if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                for (int32_t i = 0; i < table->GetCount(); ++i)
                    if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                        names.insert(GBuffer::ToStdString(bytes->GetBytes()));
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : ",") + name;
        return out;
    }

    // Gives -1 when there is no configuration, no constants table, or no string ID under the key.
    // The case tables use -1 to say that a constant must be absent.
    static int32_t ConstantID(const GOVisitorBase& entry, const char* key) {
        const GrRecordConfiguration* configuration = entry.GetRecordConfiguration();
        if (!configuration || !configuration->GetConstants())
            return -1;
        const auto* value =
            dynamic_cast<const GrValueStringID*>(configuration->GetConstants()->GetValue(key));
        return value ? value->GetID() : -1;
    }

    // A missing configuration gives -1, so the comparison with the expected message fails instead
    // of crashing.
    static int32_t MessageOf(const GrRecordConfiguration* configuration) {
        return configuration ? configuration->GetContext()->GetMessageID() : -1;
    }

    // The cast is to a reference, so an entry that is not a GOPartialPDFXCheck throws
    // std::bad_cast. Use it for checks, not for changes.
    static bool IsViolated(GOVisitorBase& entry) {
        return dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck&>(entry).IsViolated();
    }

    // A file that cannot be opened gives an empty string, and RendersAlike relies on that to find
    // the end of the pages.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Renders both files and compares the page images byte by byte. The page images are written
    // next to the PDF files in the fixture folder.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 '" + Fixture(file) + "' '" + Fixture(file) + "-page'");
        bool alike = true;
        for (int page = 1;; ++page) {
            // Matches pdftoppm's names for documents of fewer than ten pages; with more pages it
            // pads the number with zeros.
            const std::string suffix = "-page-" + std::to_string(page) + ".ppm";
            const std::string before = Slurp(Fixture(first) + suffix);
            // The first missing image ends the loop. With two pages that happens at page 3, and
            // the result stands; if already page 1 is missing nothing was compared, and the answer
            // is false.
            if (before.empty())
                return alike && page > 1;
            alike = alike && before == Slurp(Fixture(second) + suffix);
        }
    }

    // Which of the catalog's /Extras streams still name a file, as qpdf --json shows them.
    static std::string ExtrasWithF(const std::string& file) {
        // The script prints one letter per stream in the order of /Extras, F for a dictionary with
        // /F and a dash for one without. The result ends with print's newline, which the expected
        // strings include.
        const std::string script = Fixture("extras.py");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // completely on disk before the shell starts it.
        std::ofstream(script) << "import json,subprocess,sys\n"
                                 "j=json.loads(subprocess.run(['qpdf','--json','--json-key=qpdf',"
                                 "sys.argv[1]],capture_output=True,check=True).stdout)\n"
                                 "o=j['qpdf'][1]\n"
                                 "root=o['obj:'+o['trailer']['value']['/Root']]['value']\n"
                                 "print(''.join('F' if '/F' in o['obj:'+r]['stream']['dict'] "
                                 "else '-' for r in root['/Extras']))\n";
        return Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + Fixture(file) +
                     "'");
    }

    // Declared before mDocument, so when the fixture is destroyed the document goes first and the
    // entries after it.
    runlistfixture::Entries mEntries;
    std::unique_ptr<GODocument> mDocument;
};

TEST_F(GOVFileSpecChecksTest, FileSpecificationsAreCountedOnceForTheDocument) {
    // The counts rest on what qpdf reads in specs.pdf (checked by the walker's test): four
    // embedded and two plain file specifications, one plain URL specification.
    struct Case {
        int32_t type;
        int32_t state;
        int occurrences;
        int32_t message;
        int32_t typeConstant;
        int32_t stateConstant;
    };
    // Type 1 with state 2 is the one pair here with a message of its own and a type constant but
    // no state constant. The last row uses values outside the known ones: no finding and neither
    // constant, yet the message is still set.
    const Case kCases[] = {
        {0, 0, 4, 4310354, 4310361, 4310356}, {0, 1, 2, 4310354, 4310361, 4310357},
        {1, 2, 1, 4310355, 4310360, -1},      {1, 0, 0, 4310354, 4310360, 4310356},
        {3, 3, 0, 4310354, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.state));
        GOVCheckFileSpecs check(c.type, c.state);
        check.CreateSharedState();
        const RunResult result = RunAction(check, "doc/specs.pdf");
        // However many specifications match, the document gets a single finding that carries the
        // number. For type 0 and state 0 that is one finding with Occurrences 4; without a match
        // there is no finding at all.
        EXPECT_EQ(result.document, c.occurrences > 0 ? 1 : 0);
        EXPECT_EQ(Numbers("Occurrences"), c.occurrences > 0
                                              ? std::vector<double>{double(c.occurrences)}
                                              : std::vector<double>{});
        EXPECT_EQ(IsViolated(Entry()), c.occurrences > 0);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), c.message);
        EXPECT_EQ(ConstantID(Entry(), "FileSpecType"), c.typeConstant);
        EXPECT_EQ(ConstantID(Entry(), "EmbeddedState"), c.stateConstant);
    }
}

TEST(GOVFileSpecChecksSettingsTest, FileSpecRecordsKeepTheOneNumberForm) {
    struct Case {
        int32_t type;
        int32_t state;
        int32_t tag1;
        bool hasTag2;
        int32_t version;
    };
    // Three pairs fold into one number and version 1: 0/0 is 1, 0/1 is 2 and 1/2 is 4. Other pairs
    // write the type under kTypeTag, the state under kStateTag, and version 2. A type tag of 1
    // thus means 0/0 when alone, but type 1 when a state tag is beside it.
    const Case kCases[] = {
        {0, 0, 1, false, 1}, {0, 1, 2, false, 1}, {1, 2, 4, false, 1},
        {1, 0, 1, true, 2},  {0, 2, 0, true, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.state));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckFileSpecs(c.type, c.state).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t tag1 = -1;
        EXPECT_TRUE(record.ReadLong(GOVCheckFileSpecs::kTypeTag, tag1));
        EXPECT_EQ(tag1, c.tag1);
        EXPECT_EQ(record.Has(GOVCheckFileSpecs::kStateTag), c.hasTag2);
        // Type 2 occurs in no case, so a type that was not taken from the record would show.
        GOVCheckFileSpecs read(2, 2);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetFileSpecType(), c.type);
        EXPECT_EQ(read.GetEmbeddedState(), c.state);
    }
    // A one-number record of another number leaves the settings as they were.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    // 3 is none of the single numbers 1, 2 and 4 that stand for a pair.
    record.WriteLong(GOVCheckFileSpecs::kTypeTag, 3);
    GOVCheckFileSpecs read(1, 1);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetFileSpecType(), 1);
    EXPECT_EQ(read.GetEmbeddedState(), 1);
    // Settings of another kind read as 0.
    read.SetSetting(GBuffer("FileSpecTypes"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.LoadSettings();
    // The bool turns the type from 1 into 0. The state had no setting stored for it and keeps its
    // 1.
    EXPECT_EQ(read.GetFileSpecType(), 0);
    EXPECT_EQ(read.GetEmbeddedState(), 1);
}

TEST_F(GOVFileSpecChecksTest, FileSpecificationKeysGoToTheirCriterionsRecord) {
    struct Case {
        GOCheckFileSpecEnums::CheckCriteria criterion;
        const char* keys;
    };
    const Case kCases[] = {
        {GOCheckFileSpecEnums::kMissingKeys, "F,UF"},
        {GOCheckFileSpecEnums::kPDF20Keys, "AFRelationship,EP,Thumb"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.criterion);
        GOVCheckFileSpecKeys check(c.criterion);
        check.CreateSharedState();
        RunAction(check, "doc/specs.pdf");
        auto& run = dynamic_cast<GOVCheckFileSpecKeys&>(Entry());
        // Both records have their messages whichever criterion runs; only the findings differ.
        EXPECT_EQ(MessageOf(run.GetConfiguration(0)), 4310870);
        EXPECT_EQ(MessageOf(run.GetConfiguration(1)), 4310871);
        EXPECT_EQ(KeyNames(run.GetConfiguration(c.criterion)), c.keys);
        // The criterion doubles as the index of its record, 0 or 1, so 1 - criterion picks the
        // other one, which has to stay empty.
        EXPECT_EQ(KeyNames(run.GetConfiguration(1 - c.criterion)), "");
        EXPECT_EQ(Instances(*mDocument, run.GetConfiguration(c.criterion)), 1);
        EXPECT_TRUE(run.IsViolated());
    }
    // A criterion beyond the two known ones must run through without reporting a violation.
    GOVCheckFileSpecKeys other(GOCheckFileSpecEnums::CheckCriteria(2));
    other.CreateSharedState();
    RunAction(other, "doc/specs.pdf");
    EXPECT_FALSE(IsViolated(Entry()));
}

TEST(GOVFileSpecChecksSettingsTest, FileSpecKeyRecordsByCriterion) {
    for (const auto criterion :
         {GOCheckFileSpecEnums::kMissingKeys, GOCheckFileSpecEnums::kPDF20Keys}) {
        SCOPED_TRACE(criterion);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckFileSpecKeys(criterion).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // Only kPDF20Keys raises the record version to 2; kMissingKeys stays at 1.
        EXPECT_EQ(versions[0], criterion == GOCheckFileSpecEnums::kPDF20Keys ? 2 : 1);
        GOVCheckFileSpecKeys read(GOCheckFileSpecEnums::kPDF20Keys);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCriterion(), criterion);
    }
    // Only a value of the criterion's own kind is taken.
    GOVCheckFileSpecKeys check(GOCheckFileSpecEnums::kPDF20Keys);
    // An integer is refused even though 0 would be a valid index, so the criterion keeps its
    // value. This differs from the file specification types above, where a value of the wrong kind
    // resets the setting to 0.
    check.SetSetting(GBuffer("CheckCriteria"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCriterion(), GOCheckFileSpecEnums::kPDF20Keys);
}

TEST_F(GOVFileSpecChecksTest, RemovingFileSpecificationKeys) {
    GOVChangeRemoveFilespecKeys fix;
    // RunAction takes the action as const and works on entries expanded from it, so the same
    // object can serve for the second run below.
    RunAction(fix, "doc/specs.pdf", "specs-fixed.pdf");
    EXPECT_EQ(KeyNames(Entry().GetRecordConfiguration()), "AFRelationship,EP,Thumb");
    EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4312495);
    EXPECT_EQ(Instances(*mDocument, Entry().GetRecordConfiguration()), 1);
    mDocument.reset();
    // Nothing left to remove, and the attachments and pages are as they were.
    RunAction(fix, "specs-fixed.pdf");
    EXPECT_EQ(Instances(*mDocument, Entry().GetRecordConfiguration()), 0);
    // The listing starts with the attachment's name, and five characters are enough to compare it
    // without the object number behind it.
    EXPECT_EQ(Shell("qpdf --list-attachments '" + Fixture("specs-fixed.pdf") + "'").substr(0, 5),
              "t.txt");
    EXPECT_TRUE(RendersAlike("doc/specs.pdf", "specs-fixed.pdf"));
}

TEST_F(GOVFileSpecChecksTest, AssociatedFilesOneFindingEach) {
    struct Case {
        const char* file;
        std::vector<int> pages;
        int document;
    };
    // objects.pdf: page 1's XMP stream [d] and its path in two AF sections, page 2 [a b].
    // specs.pdf: page [a b] and its annotation [c] on the page, the structure element's [t]
    // found at the end of the document.
    const Case kCases[] = {
        {"doc/objects.pdf", {3, 2, 0}, 0},
        {"doc/specs.pdf", {3}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GOVCheckAssociatedFiles check;
        check.CreateSharedState();
        const RunResult result = RunAction(check, c.file);
        EXPECT_EQ(result.pages, c.pages);
        EXPECT_EQ(result.document, c.document);
        EXPECT_TRUE(IsViolated(Entry()));
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4312441);
    }
}

TEST_F(GOVFileSpecChecksTest, AssociatedFilesRemoved) {
    struct Case {
        const char* file;
        std::vector<int> pages;
        int document;
    };
    // The same counts as in the check's test: the change records one finding for each associated
    // file that the check would report.
    const Case kCases[] = {
        {"doc/objects.pdf", {3, 2, 0}, 0},
        {"doc/specs.pdf", {3}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Dropping the four characters of "doc/" puts the output in the top folder, for example as
        // "objects.pdf-noaf.pdf", away from the inputs.
        const std::string output = std::string(c.file).substr(4) + "-noaf.pdf";
        GOVChangeRemoveAssociatedFiles fix;
        const RunResult result = RunAction(fix, c.file, output);
        EXPECT_EQ(result.pages, c.pages);
        EXPECT_EQ(result.document, c.document);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4312490);
        mDocument.reset();
        // qpdf sees no /AF key, and no AF marked content is left to find.
        EXPECT_EQ(Shell("qpdf --json '" + Fixture(output) + "'").find("\"/AF\""),
                  std::string::npos);
        GOVCheckAssociatedFiles check;
        check.CreateSharedState();
        const RunResult after = RunAction(check, output);
        EXPECT_EQ(Instances(*mDocument, Entry().GetRecordConfiguration()), 0);
        mDocument.reset();
        EXPECT_TRUE(RendersAlike(c.file, output));
    }
}

TEST_F(GOVFileSpecChecksTest, NameTreePresence) {
    struct Case {
        const char* file;
        const char* tree;
        int found;
    };
    const Case kCases[] = {
        {"doc/specs.pdf", "EmbeddedFiles", 1},
        {"doc/specs.pdf", "Dests", 0},
        {"doc/objects.pdf", "EmbeddedFiles", 0},
        {"doc/specs.pdf", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.tree);
        GOVCheckNameTree check{GBuffer(c.tree)};
        check.CreateSharedState();
        const RunResult result = RunAction(check, c.file);
        EXPECT_EQ(result.document, c.found);
        EXPECT_EQ(IsViolated(Entry()), c.found > 0);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4310430);
        const GrRecordConfiguration* configuration = Entry().GetRecordConfiguration();
        const auto* constant = dynamic_cast<const GrValueBuffer*>(
            configuration->GetConstants()->GetValue("NameTreeName"));
        EXPECT_EQ(constant ? GBuffer::ToStdString(constant->GetBytes()) : "", c.tree);
    }
    GString description;
    // A default-constructed check looks for EmbeddedFiles, as its description shows.
    GOVCheckNameTree().GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Check presence of EmbeddedFiles name tree");

    for (const char* tree : {"EmbeddedFiles", ""}) {
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckNameTree(GBuffer(tree)).WriteHeader(record);
        // Starts with a name that neither round writes, so the name compared below can only come
        // from the record.
        GOVCheckNameTree read(GBuffer("Dests"));
        read.ReadSettings(record);
        EXPECT_EQ(GBuffer::ToStdString(read.GetTreeName()), tree);
    }
}

TEST_F(GOVFileSpecChecksTest, ExternalStreamsCountedAndEmbedded) {
    struct Case {
        const char* file;
        int checked;
        int embedded;
    };
    // external.pdf: six external streams, one beside the document; the metadata stream of
    // external-meta.pdf is counted, but the fix does not walk through Metadata.
    const Case kCases[] = {
        {"doc/external.pdf", 6, 1},
        {"doc/external-meta.pdf", 1, 0},
        {"doc/specs.pdf", 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GOVCheckExternalStreams check;
        check.CreateSharedState();
        RunResult result = RunAction(check, c.file);
        EXPECT_EQ(result.document, c.checked > 0 ? 1 : 0);
        // The key is spelled "Occurences" for external streams but "Occurrences" for file
        // specifications. The text here has to match what the action records.
        EXPECT_EQ(Numbers("Occurences"),
                  c.checked > 0 ? std::vector<double>{double(c.checked)} : std::vector<double>{});
        EXPECT_EQ(IsViolated(Entry()), c.checked > 0);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4309980);
        mDocument.reset();

        GOVChangeRemoveExternalStreams fix;
        const std::string output = std::string(c.file).substr(4) + "-embedded.pdf";
        result = RunAction(fix, c.file, output);
        // The change returns 3 when it embedded something and 0 when it had nothing to do. The
        // document is saved in both cases and must render as before.
        EXPECT_EQ(result.endResult, c.embedded > 0 ? 3 : 0);
        EXPECT_EQ(Numbers("Occurences"),
                  c.embedded > 0 ? std::vector<double>{double(c.embedded)} : std::vector<double>{});
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4309990);
        mDocument.reset();
        EXPECT_TRUE(RendersAlike(c.file, output));
    }
    // Uses the output left by the loop's first case. Of the eight streams only the first loses its
    // /F, which agrees with the embedded count of 1.
    EXPECT_EQ(ExtrasWithF("doc/external.pdf"), "FFFFFFFF\n");
    EXPECT_EQ(ExtrasWithF("external.pdf-embedded.pdf"), "-FFFFFFF\n");
}

TEST_F(GOVFileSpecChecksTest, StreamFiltersByVersion) {
    struct Case {
        const char* file;
        int32_t version;
        bool violated;
    };
    // The same file can pass or fail by version: the JPX file is a violation for 0 and 6 but not
    // for 4, while the JBIG2 file passes for 4, 6 and 10.
    const Case kCases[] = {
        {"doc/filters-lzw.pdf", 0, true},        {"doc/filters-jpx.pdf", 0, true},
        {"doc/filters-flate-a85.pdf", 0, false}, {"doc/filters-jpx.pdf", 6, true},
        {"doc/filters-jbig2.pdf", 6, false},     {"doc/filters-jpx.pdf", 4, false},
        {"doc/filters-jbig2.pdf", 4, false},     {"doc/filters-lzw.pdf", 10, true},
        {"doc/filters-jbig2.pdf", 10, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.version));
        GOVCheckPDFXStreamFilters check(c.version);
        check.CreateSharedState();
        const RunResult result = RunAction(check, c.file);
        EXPECT_EQ(result.document, c.violated ? 1 : 0);
        EXPECT_EQ(IsViolated(Entry()), c.violated);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), 4310245);
    }
    // 7 and 8 lie on either side of the step from record version 1 to 2. The reader below starts
    // at 5, which is not among the values written.
    for (const int32_t version : {0, 7, 8, 10}) {
        SCOPED_TRACE(version);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckPDFXStreamFilters(version).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], version < 8 ? 1 : 2);
        GOVCheckPDFXStreamFilters read(5);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPDFXVersion(), version);
    }
    GString description;
    GOVCheckPDFXStreamFilters(12).GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Check if compression filters are <unsupported PDF/X version> compliant");
}

TEST_F(GOVFileSpecChecksTest, PageScalingFactor) {
    // objects.pdf: UserUnit 2, 2.5 and none.
    struct Case {
        const char* name;
        int32_t factor;
        bool checkEqual;
        bool checkIsUsed;
        bool checkFactor;
        std::vector<int> pages;
        int32_t message;
    };
    // Page 3 has no UserUnit and is reported only by "not used". "differs from 2" finds just page
    // 2 with its 2.5, so a page without the key does not count as different.
    const Case kCases[] = {
        {"defaults", 1, false, true, false, {1, 1, 0}, 4309303},
        {"not used", 1, false, false, false, {0, 0, 1}, 4309310},
        {"differs from 2", 2, false, true, true, {0, 1, 0}, 4309301},
        {"equals 2", 2, true, true, true, {1, 0, 0}, 4309300},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVCheckScalingFactor check(c.factor, c.checkEqual, c.checkIsUsed, c.checkFactor);
        check.CreateSharedState();
        const RunResult result = RunAction(check, "doc/objects.pdf");
        EXPECT_EQ(result.pages, c.pages);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), c.message);
        EXPECT_TRUE(IsViolated(Entry()));
    }
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    // Each setting is the opposite of, or differs from, what the "defaults" case passes, so a
    // setting that was not read back would be noticed.
    GOVCheckScalingFactor(3, true, false, true).WriteHeader(record);
    GOVCheckScalingFactor read;
    read.ReadSettings(record);
    EXPECT_EQ(read.GetFactor(), 3);
    EXPECT_TRUE(read.GetCheckEqual());
    EXPECT_FALSE(read.GetCheckIsUsed());
    EXPECT_TRUE(read.GetCheckFactor());
}

TEST_F(GOVFileSpecChecksTest, ImageInterpolationAndReferenceXObjects) {
    struct Case {
        const char* name;
        // A maker function lets one table hold checks of different classes. It returns a new
        // object, and the loop's unique_ptr takes ownership of it.
        std::function<GOVisitorBase*()> make;
        std::vector<int> pages;
        int32_t message;
    };
    // Page 1: an image with Interpolate true, an inline image with /I true and a reference
    // form; page 3: an image without Interpolate.
    const Case kCases[] = {
        {"interpolation off",
         [] { return new GOVCheckImageInterpolate(false); },
         {2, 0, 0},
         4310690},
        {"interpolation on", [] { return new GOVCheckImageInterpolate(true); }, {0, 0, 1}, 4310690},
        {"reference", [] { return new GOVCheckReferenceXObjects; }, {1, 0, 0}, 4310190},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOVisitorBase> check(c.make());
        // CreateSharedState is reached by a cast, because the table only knows the checks as
        // GOVisitorBase. As in the other tests, it has to run before RunAction expands the check.
        dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck&>(*check).CreateSharedState();
        const RunResult result = RunAction(*check, "doc/objects.pdf");
        EXPECT_EQ(result.pages, c.pages);
        EXPECT_EQ(MessageOf(Entry().GetRecordConfiguration()), c.message);
        EXPECT_TRUE(IsViolated(Entry()));
    }
}

} // namespace govfilespecchecksttest
