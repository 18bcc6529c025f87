// The checks and fixes of text-string and name encodings, inline-image syntax, unknown operators
// and requirements over pikepdf fixtures. Fixed files are read back with pikepdf, their strings
// decoded with Python's codecs; they pass qpdf --check and render as their input did.
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/conformance/GOVChangeInlineImageSyntax.h"
#include "visitors/conformance/GOVChangeInlineImageSyntaxValue.h"
#include "visitors/conformance/GOVChangeRequirements.h"
#include "visitors/conformance/GOVChangeTextStringEncoding.h"
#include "visitors/conformance/GOVCheckInlineImageSyntax.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckRequirements.h"
#include "visitors/conformance/GOVCheckTextStringEncoding.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfilelevelencodingstest {

using runlistfixture::Entries;

// Each text string of the fixtures as "place form text": the form is utf16, utf8 or plain, the
// text decoded with Python's codecs (PDFDocEncoding read as Latin-1, exact for these texts). The
// Info dictionary is written anew by the save, so its strings show only whether their form suits
// the target given as second argument (0: no UTF-8; 1: UTF-8 or plain ASCII).
constexpr const char* kStringsScript =
    "import pikepdf,sys,codecs\n"
    "pdf=pikepdf.open(sys.argv[1])\n"
    "target=int(sys.argv[2])\n"
    "def form(b):\n"
    "  if b.startswith(codecs.BOM_UTF8): return 'utf8',b[3:].decode('utf-8')\n"
    "  if b.startswith(codecs.BOM_UTF16_BE): return 'utf16',b[2:].decode('utf-16-be')\n"
    "  return 'plain',b.decode('latin-1')\n"
    "def show(place,s,info=False):\n"
    "  f,t=form(bytes(s))\n"
    "  if info: f='ok' if (f!='utf8' if target==0 else f=='utf8' or "
    "(f=='plain' and t.isascii())) else 'bad:'+f\n"
    "  if len(t)>12: t=t[:3]+'..'+str(len(t))\n"
    "  print(place,f,t)\n"
    "i=pdf.trailer.Info\n"
    "for k in ('/Title','/Author','/Subject','/Keywords'): show(k[1:],i[k],True)\n"
    "show('Outline',pdf.Root.Outlines.First.Title)\n"
    "show('UF',pdf.Root.Names.EmbeddedFiles.Names[1].UF)\n"
    "e=pdf.Root.Extra.Encrypt\n"
    "show('O',e.O); show('U',e.U)\n";

// Per inline image of the first page, its L and Length entries ("-" when absent).
constexpr const char* kInlineScript = "import pikepdf,sys\n"
                                      "pdf=pikepdf.open(sys.argv[1])\n"
                                      "for ops,op in pikepdf.parse_content_stream(pdf.pages[0]):\n"
                                      "  if str(op)!='INLINE IMAGE': continue\n"
                                      "  d=ops[0].obj\n"
                                      "  v=lambda k: str(d[k]) if k in d else '-'\n"
                                      "  print(v('/L'),v('/Length'))\n";

// The S entries of the catalog's Requirements ("none" without the key), as qpdf's JSON has them.
constexpr const char* kRequirementsScript =
    "import json,sys\n"
    "o=json.load(sys.stdin)['qpdf'][1]\n"
    "r=lambda v: o['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') else v\n"
    "root=r(o['trailer']['value']['/Root'])\n"
    "q=root.get('/Requirements')\n"
    "print('none' if q is None else ' '.join(str(r(d).get('/S')) for d in r(q)))\n";

// Copying into a std::vector lets the tests compare a table with a braced list and see the
// elements printed when a comparison fails.
std::vector<int32_t> Codes(const GTable<int32_t>& table) {
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        codes.push_back(table[i]);
    return codes;
}

// The tests share one folder that holds the generated fixtures, the probe scripts, the saved
// outputs and the rendered pages. New output names must therefore differ from the fixture names
// and from those of other cases.
class GOVFileLevelEncodingsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // Each tool has a user below: qpdf checks outputs, dumps JSON and encrypts, pdftoppm
        // renders pages, and the pikepdf Python generates the fixtures and reads the results back.
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // Only the first test to get here writes the fixtures, because later ones find the folder
        // already set. A new fixture belongs in the generating script, not in a test body.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_file_level_fixtures.py", Folder()));
        }
        // Fixture() dereferences the folder without a test of its own, so SetUp has to stop here
        // when there is none.
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        // The function-local static outlives the single test objects, which gtest creates anew for
        // each test. Handing it out by reference lets WriteFixtures fill it in.
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // A non-zero exit status adds a failure but does not end the test, and the output is returned
    // all the same. Because stderr is merged into that output, a warning printed by a script would
    // show up in the text a test compares.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }
    static std::string Python(const char* script, const std::string& file,
                              const std::string& argument = std::string()) {
        const std::string path = Fixture("probe.py");
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the shell starts Python on it. Each call overwrites the file of the
        // call before.
        std::ofstream(path) << script;
        // The argument goes onto the command line unquoted, so it has to be a single plain word
        // such as the target 0 or 1. Left empty, it adds nothing, which suits the inline-image
        // script with its one parameter.
        return Shell(std::string(pikepdffixtures::kPython) + " '" + path + "' '" + file + "' " +
                     argument);
    }
    // Going through qpdf's JSON keeps names and strings apart: a name prints with its slash, as in
    // /Encryption, and a text string with a u: prefix, as in u:EnableJavaScripts. Some cases of
    // the requirements fix depend on that difference.
    static std::string Requirements(const std::string& file) {
        const std::string path = Fixture("requirements.py");
        std::ofstream(path) << kRequirementsScript;
        return Shell("qpdf --json=2 --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
                     " '" + path + "'");
    }

    // The visitor taken into the document and out of it, selected, after its records are made,
    // and its run finished; page-level visitors run over the pages in between. With output the
    // document is saved there and checked by qpdf.
    void RunOn(GOVisitorBase& visitor, GODocument& document, bool pages = false,
               const std::string& output = std::string()) {
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        // Declared outside the block below because the pages must still be held after FinishRun,
        // when their content is committed.
        std::vector<GSharedObject<GOPage>> held;
        {
            // The block bounds the time the document is the current one on the context stack.
            // FinishRun, the commits and the save come after the scope has been destroyed.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            visitor.PrepareRun();
            visitor.PrepareRecordConfiguration();
            // The selection is in place before the visitor is processed and is taken off only
            // after LeaveDocument, so the visitor sees the document selected from entering to
            // leaving.
            document.PushSelection(true);
            document.Process(visitor);
            for (int32_t page = 0; pages && page < document.GetPageCount(); ++page) {
                held.push_back(document.GetPage(page));
                held.back()->PushSelection(true);
                held.back()->Process(visitor);
            }
            visitor.LeaveDocument(&document);
            document.Pop();
        }
        visitor.FinishRun();
        // Pages are committed before the save below, otherwise changes still held in page content
        // would not be part of the written file.
        for (const GSharedObject<GOPage>& page : held)
            page->CommitContent(true);
        held.clear();
        // Checks and in-memory tests stop here; their results are read from the records and the
        // open document.
        if (output.empty())
            return;
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf exits with a status other than 0 for warnings as well as for errors, and Shell
        // expects 0, so a file that qpdf merely warns about fails the test too.
        Shell("qpdf --check '" + Fixture(output) + "'");
    }

    // The action run as an action list runs it: behind a select-all, each run entry taken into
    // the document, over its pages and out of the document, and its run finished. Answers the entry
    // of the action's class; with output the document is saved there and checked by qpdf.
    template <class T>
    T* RunList(T& action, GODocument& document, Entries& entries,
               const std::string& output = std::string()) {
        // The severity has to be set before the expansion, since from there on the entries are run
        // and not the action itself.
        action.SetSeverity(GrDefaultLogging::kWarning);
        // The caller owns the entries because the returned pointer refers to one of them. They
        // must stay alive as long as that pointer or its record configuration is used.
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        // The pages are fetched once and held over the whole list, so every entry works on the
        // same page objects and meets what the entries before it left there.
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            // One entry goes through the document and all its pages before the next one starts.
            // Swapping the two loops would let the action see later pages before the select-all
            // had finished with them.
            for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
                entry->PrepareRun();
                entry->PrepareRecordConfiguration();
                document.PushSelection(true);
                document.Process(*entry);
                // Unlike in RunOn, no selection is pushed on the pages here; selecting is left to
                // the select-all entry at the head of the list.
                for (const GSharedObject<GOPage>& page : pages)
                    page->Process(*entry);
                entry->LeaveDocument(&document);
                document.Pop();
                // Each entry finishes its run before the following entry prepares its own, and
                // here that still happens while the document is current.
                entry->FinishRun();
            }
        }
        // The commit waits until the whole list has run and comes before the save, so the file
        // holds the combined result of all entries.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        if (!output.empty()) {
            document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
            document.Save(nullptr);
            Shell("qpdf --check '" + Fixture(output) + "'");
        }
        // Findings belong to this entry's record configuration, which is why callers count with
        // the returned pointer and not with the action they passed in. They check it for null
        // first.
        return runlistfixture::EntryOf<T>(entries);
    }

    int Count(GODocument& document, GrRecordConfiguration* configuration) {
        return Instances(document, configuration);
    }

    // Collects the requirement names by walking from each record to its RequirementTypes values,
    // then into the tables there and their byte buffers. Values of other types are skipped, and
    // the order of records and rows is kept because the tests compare whole lists. Without a
    // record the result is empty.
    std::vector<std::string> Names(GODocument& document, GrRecordConfiguration* configuration) {
        std::vector<std::string> names;
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrValueRef& value : finding::ValuesUnder(record, "RequirementTypes"))
                if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                    for (int32_t i = 0; i < table->GetCount(); ++i)
                        if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                            names.emplace_back(bytes->GetBytes().Data(),
                                               size_t(bytes->GetBytes().Length()));
        return names;
    }

    // Answers the first number found under the key in any record of the configuration. With none
    // it gives -1, which cannot be mistaken for a count.
    double Number(GODocument& document, GrRecordConfiguration* configuration, const char* key) {
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrValueRef& value : finding::ValuesUnder(record, key))
                if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                    return number->GetValue();
        return -1;
    }

    // Compares the first page only, since -singlefile renders just one, at 36 dpi and byte for
    // byte. pdftoppm appends .ppm to the given root, so names.pdf would become names.pdf-page.ppm.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 -singlefile '" + file + "' '" + file + "-page'");
        const std::string before = outputtestsupport::Slurp(first + "-page.ppm");
        // Two missing renderings would compare as equal, so an empty first image counts as a
        // difference.
        return !before.empty() && before == outputtestsupport::Slurp(second + "-page.ppm");
    }
};

TEST_F(GOVFileLevelEncodingsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    const int32_t kIds[] = {4901, 4933, 4395, 4902, 4950, 3208, 4938, 4943};
    // The visitors are installed before the library starts, and the two calls at the end of the
    // test undo this in reverse order.
    GOVInstallConformanceVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        // The row is dereferenced below, so a missing one has to end the test here instead of
        // being merely recorded.
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        // A row may leave the sub-kind open; the prototype's own value is then accepted as it is.
        if (row->subKind != kGOVVisitorIdOpen) {
            EXPECT_EQ(visitor->GetSubID(), row->subKind);
        }
        GString name;
        visitor->GetName(name);
        GString expected;
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        // If the lookup and the visitor both gave an empty string, the comparison below would
        // pass, so emptiness is ruled out separately.
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_TRUE(name == expected);
    }
    GOVLibraryShutdown();
    GOVRemoveConformanceVisitors();
}

TEST_F(GOVFileLevelEncodingsTest, TheTextStringCheckCountsAndReportsOnce) {
    struct Case {
        const char* file;
        GADocParams::StringEncoding setting;
        int count;
    };
    // title17: the UTF-8 title and outline title and the PDFDocEncoding /UF under the 1.7 form;
    // the UTF-16 author and keywords and the /UF under the 2.0 form.
    const Case kCases[] = {
        {"title17.pdf", GADocParams::kStringEncodingPDF17, 3},
        {"title17.pdf", GADocParams::kStringEncodingPDF20, 3},
        {"title17.pdf", GADocParams::kStringEncodingByVersion, 3},
        {"title20.pdf", GADocParams::kStringEncodingByVersion, 3},
        {"names.pdf", GADocParams::kStringEncodingByVersion, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.setting));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckTextStringEncoding check(c.setting);
        // The shared state is created before the run, and IsViolated is asked of the same object
        // afterwards.
        check.CreateSharedState();
        RunOn(check, document);
        // All unsuitable strings of a document go into a single record that carries their number.
        // Three strings in title17.pdf therefore give one instance with NumOfIncompatibleStrings
        // 3, and a document without any gives no instance.
        EXPECT_EQ(Count(document, check.GetStringsConfiguration()), c.count ? 1 : 0);
        EXPECT_EQ(check.IsViolated(), c.count > 0);
        if (c.count > 0) {
            EXPECT_EQ(Number(document, check.GetStringsConfiguration(), "NumOfIncompatibleStrings"),
                      c.count);
        }
    }
    // The setting goes under tag 1 and comes back; a value of another type is not taken.
    recordfile::RecordDocument records;
    const GOTaggedRecord record(records.Record(), false, false);
    GOVCheckTextStringEncoding written(GADocParams::kStringEncodingByVersion);
    written.WriteSettings(record);
    // The reader starts from a different setting than the one written, so the equality below can
    // only come from the record.
    GOVCheckTextStringEncoding read(GADocParams::kStringEncodingPDF17);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetStringEncoding(), GADocParams::kStringEncodingByVersion);
    // The number 1 is stored as an int32_t, not as the StringEncoding type, so loading ignores it
    // and the setting read from the record stays.
    read.SetSetting(GBuffer("StringEncoding"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    read.LoadSettings();
    EXPECT_EQ(read.GetStringEncoding(), GADocParams::kStringEncodingByVersion);
}

TEST_F(GOVFileLevelEncodingsTest, TheTextStringFixReencodesAndSetsTheSaveOption) {
    // The target is the second argument of the strings script and decides which forms it prints as
    // ok for the Info strings. The last field is the script's complete output for the fixed file.
    struct Case {
        const char* name;
        const char* file;
        GADocParams::StringEncoding setting;
        int target;
        int replaced;
        const char* strings;
    };
    // The script shortens texts of more than 12 characters to their first three and the length, so
    // 19999 characters of keywords print as AAA..19999, while the 9 of Überblick stay whole. O and
    // U come out as utf16 and utf8 under both targets: the fix leaves these two strings of the
    // Encrypt dictionary alone, even where their form is not the one asked for.
    const Case kCases[] = {
        {"1.7 form", "title17.pdf", GADocParams::kStringEncodingPDF17, 0, 3,
         "Title ok Café\nAuthor ok Zoë\nSubject ok Café\nKeywords ok AAA..19999\n"
         "Outline plain Überblick\nUF utf16 Café.txt\nO utf16 A\nU utf8 A\n"},
        {"2.0 by version", "title20.pdf", GADocParams::kStringEncodingByVersion, 1, 3,
         "Title ok Café\nAuthor ok Zoë\nSubject ok Café\nKeywords ok AAA..19999\n"
         "Outline utf8 Überblick\nUF utf8 Café.txt\nO utf16 A\nU utf8 A\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = std::string("fixed-") + c.file;
        GOVChangeTextStringEncoding fix(c.setting);
        {
            // The document lives only in this block, so it is closed before the saved file is read
            // back by Python and opened again below.
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            RunOn(fix, document, false, output);
            // The setting is handed to the document's save parameters just as it was given;
            // by-version is stored as by-version and not replaced by the form it leads to. The
            // save needs it for the strings it writes itself.
            EXPECT_EQ(document.GetPDFDoc().GetParams().mStringEncoding, int32_t(c.setting));
            EXPECT_EQ(Count(document, fix.GetRecordConfiguration()), 1);
            // As with the check, one record covers the whole document and the number of replaced
            // strings is a value inside it.
            EXPECT_EQ(Number(document, fix.GetRecordConfiguration(), "StringCount"), c.replaced);
        }
        EXPECT_EQ(Python(kStringsScript, Fixture(output), std::to_string(c.target)), c.strings);
        EXPECT_TRUE(RendersAlike(Fixture(c.file), Fixture(output)));
        // Nothing is left for the check of the same setting.
        GODocument fixed(pikepdffixtures::PathOf(Fixture(output)));
        // A fresh check opens the saved file from disk, so this covers the strings written by the
        // save as well as those replaced by the fix.
        GOVCheckTextStringEncoding check(c.setting);
        RunOn(check, fixed);
        EXPECT_EQ(Count(fixed, check.GetStringsConfiguration()), 0);
    }
}

TEST_F(GOVFileLevelEncodingsTest, NameChecksByNameType) {
    struct Case {
        const char* file;
        int32_t type;
        int findings;
    };
    // names.pdf: the font, the Separation used by a path's fill and by an image, the structure
    // type after an object reference without /S, and all names together once.
    const Case kCases[] = {
        {"names.pdf", 0, 1},   {"names.pdf", 1, 2},   {"names.pdf", 2, 1},   {"names.pdf", 3, 1},
        {"namesok.pdf", 0, 0}, {"namesok.pdf", 1, 0}, {"namesok.pdf", 2, 0}, {"namesok.pdf", 3, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " type " + std::to_string(c.type));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckNameEncoding check(c.type);
        // RunList lets an entry do the work, yet IsViolated is asked of this action at the end of
        // the loop. The shared state created here is what connects the two, so it has to exist
        // before the list is expanded.
        check.CreateSharedState();
        // The comparison relies on the order of the type codes: 2 and 3 are answered by the
        // document alone, whereas fonts (0) and separations (1) are found in page content and need
        // the pages to be run.
        if (c.type >= GOVCheckNameEncoding::kStructureTypeNames) {
            RunOn(check, document);
            EXPECT_EQ(Count(document, check.GetRecordConfiguration()), c.findings);
        } else {
            // Contents are checked as an action list runs the check over the pages.
            Entries entries;
            GOVCheckNameEncoding* run = RunList(check, document, entries);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(Count(document, run->GetRecordConfiguration()), c.findings);
        }
        EXPECT_EQ(check.IsViolated(), c.findings > 0);
    }
    struct Texts {
        int32_t type;
        const char* description;
        int32_t version;
    };
    // Type 7 stands for a code without a name of its own: its description keeps the %1 placeholder
    // and it is written with version 3.
    const Texts kTexts[] = {{0, "Check encoding of font names", 1},
                            {1, "Check encoding of separation names", 1},
                            {2, "Check encoding of structure type names", 2},
                            {3, "Check encoding of all names", 3},
                            {7, "Check encoding of %1", 3}};
    for (const Texts& t : kTexts) {
        SCOPED_TRACE(t.type);
        GOVCheckNameEncoding check(t.type);
        GString description;
        check.GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), t.description);
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        // As a list stores an action: its header, then its settings.
        check.WriteHeader(record);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        // The table has to be read successfully before its first element, the version, is looked
        // at.
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], t.version);
        GOVCheckNameEncoding read(0);
        // The action reads every version it writes.
        EXPECT_EQ(read.ReadVersions(record), t.version);
        read.ReadSettings(record);
        // Type 7 comes back as 7, so reading a record does not force an unfamiliar code into the
        // known range.
        EXPECT_EQ(read.GetNameType(), t.type);
    }
    // A setting of another type loads as font names.
    GOVCheckNameEncoding check(2);
    check.SetSetting(GBuffer("NameType"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The check starts as type 2, so the 0 below shows that loading replaced it. This differs from
    // the text-string check, which keeps its earlier setting when the value has the wrong type.
    check.LoadSettings();
    EXPECT_EQ(check.GetNameType(), 0);
}

TEST_F(GOVFileLevelEncodingsTest, InlineImageLengthKeysFollowTheMode) {
    using Mode = GOVChangeInlineImageSyntax::LengthKeyMode;
    // Changed is the number of findings, writer the value the fix leaves in the document's save
    // parameters, and keys the L and Length entries of the four images in the saved file.
    struct Case {
        const char* file;
        Mode mode;
        int changed;
        int32_t writer;
        const char* keys;
    };
    // The images: /L 1; /L 3 with /Length 1; /L /Name; neither (each 1 byte of data). Images the
    // writer writes again get the key as the document's writer setting says.
    const Case kCases[] = {
        {"inline.pdf", GOVChangeInlineImageSyntax::kOmitLengthKey, 2, 0, "- -\n- -\n- -\n- -\n"},
        {"inline.pdf", GOVChangeInlineImageSyntax::kWriteLengthKey, 2, 1, "1 -\n1 -\n1 -\n1 -\n"},
        {"inline.pdf", GOVChangeInlineImageSyntax::kFixInvalidLengthKey, 2, 2,
         "1 -\n1 -\n1 -\n- -\n"},
        {"inline.pdf", GOVChangeInlineImageSyntax::kByDocumentVersion, 2, 0,
         "- -\n- -\n- -\n- -\n"},
        {"inline20.pdf", GOVChangeInlineImageSyntax::kByDocumentVersion, 2, 1,
         "1 -\n1 -\n1 -\n1 -\n"},
        {"inline.pdf", GOVChangeInlineImageSyntax::kKeepLengthKey, 0, 2,
         "1 -\n3 1\n/Name -\n- -\n"},
    };
    // Findings and altered keys need not agree in number. When the key is always written, the
    // second, third and fourth images differ from the input, but only 2 findings are expected; the
    // rest is the writer's doing. When invalid keys are fixed, just the second and third change, 3
    // and /Name both becoming the true length 1.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
        // Both the mode and the file are part of the name because the by-version mode runs on two
        // files, and other modes share inline.pdf.
        const std::string output = "inline-" + std::to_string(c.mode) + "-" + c.file;
        GOVChangeInlineImageSyntax fix(c.mode);
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            Entries entries;
            GOVChangeInlineImageSyntax* run = RunList(fix, document, entries, output);
            ASSERT_NE(run, nullptr);
            // Fixing invalid keys and keeping keys both leave 2 here, while omitting gives 0 and
            // writing gives 1. By-version is resolved to one of the latter two, 0 for inline.pdf
            // and 1 for inline20.pdf.
            EXPECT_EQ(document.GetPDFDoc().GetParams().mWriteInlineImageLengthKey, c.writer);
            EXPECT_EQ(Count(document, run->GetRecordConfiguration()), c.changed);
        }
        EXPECT_EQ(Python(kInlineScript, Fixture(output)), c.keys);
        EXPECT_TRUE(RendersAlike(Fixture(c.file), Fixture(output)));
    }
    // The mode is the long of tag 1; a record without it reads as keeping the key.
    recordfile::RecordDocument records;
    const GOTaggedRecord record(records.Record(), false, false);
    GOVChangeInlineImageSyntax(GOVChangeInlineImageSyntax::kFixInvalidLengthKey)
        .WriteSettings(record);
    // Starting from a mode other than the written one proves that the value was read.
    GOVChangeInlineImageSyntax read(GOVChangeInlineImageSyntax::kOmitLengthKey);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetMode(), GOVChangeInlineImageSyntax::kFixInvalidLengthKey);
    recordfile::RecordDocument empty;
    // The same reader is used again on an empty record: it falls back to keeping the key and does
    // not hold on to the mode it read before.
    read.ReadSettings(GOTaggedRecord(empty.Record(), false, false));
    EXPECT_EQ(read.GetMode(), GOVChangeInlineImageSyntax::kKeepLengthKey);
}

TEST_F(GOVFileLevelEncodingsTest, InlineImageSyntaxAndUnknownOperatorChecks) {
    struct Case {
        const char* file;
        int32_t type;
        int findings;
    };
    // Of the four images in inline.pdf the last has no length, which gives 1, and the other three
    // have one, which gives 3. Two are mismatches: L 3 over a single byte of data, and L /Name,
    // which is no number at all.
    const Case kCases[] = {
        {"inline.pdf", GOVSelectInlineImageSyntax::kWithoutLength, 1},
        {"inline.pdf", GOVSelectInlineImageSyntax::kWithLength, 3},
        {"inline.pdf", GOVSelectInlineImageSyntax::kLengthMismatch, 2},
        {"unknown.pdf", GOVSelectInlineImageSyntax::kWithLength, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " type " + std::to_string(c.type));
        GOVCheckInlineImageSyntax check;
        // The value must carry the visitor's own Type enumeration, hence the cast from the plain
        // integer in the table.
        check.SetSetting(
            GBuffer("Type"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GOVSelectInlineImageSyntax::Type>(
                GOVSelectInlineImageSyntax::Type(c.type))));
        // Loading moves the stored setting into the check and has to happen before RunList makes
        // its entries from it.
        check.LoadSettings();
        check.CreateSharedState();
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        Entries entries;
        GOVCheckInlineImageSyntax* run = RunList(check, document, entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(Count(document, run->GetRecordConfiguration()), c.findings);
    }
    // inline.pdf is the counter-example: the operators around inline images must not be reported
    // as unknown.
    for (const char* file : {"unknown.pdf", "inline.pdf"}) {
        SCOPED_TRACE(file);
        GOVCheckUnknown check;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        GOVCheckUnknown* run = RunList(check, document, entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(Count(document, run->GetRecordConfiguration()),
                  std::string(file) == "unknown.pdf" ? 1 : 0);
    }
}

TEST_F(GOVFileLevelEncodingsTest, TheRequirementsCheckReportsAnyOrByType) {
    // The number any belongs to the check for the mere presence of requirements. The names are
    // those expected from the by-type check, which reports them together in one record.
    struct Case {
        const char* file;
        bool byType;
        GTable<int32_t> types;
        int any;
        std::vector<std::string> names;
    };
    // As the expected names show, code 0 is OCInteract, 24 is Encryption and 10 is
    // EnableJavaScripts. The list 24, 0, 10 therefore gives Encryption and then OCInteract, and 10
    // is not found because req.pdf holds that type as a string. An empty list of names means no
    // by-type record.
    const Case kCases[] = {
        {"req.pdf", false, {}, 1, {}},
        {"reqempty.pdf", false, {}, 1, {}},
        {"reqempty.pdf", true, {0}, 0, {}},
        {"noreq.pdf", false, {}, 0, {}},
        // List order, not the document's; a string /S does not count.
        {"req.pdf", true, {24, 0, 10}, 0, {"Encryption", "OCInteract"}},
        {"req.pdf", true, {10, 30}, 0, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.byType ? " by type" : ""));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckRequirements check(c.byType, c.types);
        check.CreateSharedState();
        RunOn(check, document);
        EXPECT_EQ(Count(document, check.GetAnyConfiguration()), c.any);
        EXPECT_EQ(Count(document, check.GetByTypeConfiguration()), c.names.empty() ? 0 : 1);
        EXPECT_EQ(Names(document, check.GetByTypeConfiguration()), c.names);
        EXPECT_EQ(check.IsViolated(), c.any > 0 || !c.names.empty());
    }
    // Loading takes the type keys in code order; a stored list keeps its order, once each.
    GOVCheckRequirements check(false, GTable<int32_t>());
    check.SetSetting(GBuffer("CheckRequirements"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    GString why;
    check.LoadSettings();
    // Checking by type with no type chosen is not a valid setting. The message is compared with
    // its %1 still in place, as Validate does not fill in the line.
    EXPECT_FALSE(check.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: At least 1 requirement should be selected");
    for (const char* key : {"Encryption", "OCInteract"})
        check.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_TRUE(check.Validate(why));
    // The keys were set with Encryption first, but the codes come back as 0 and 24, so the order
    // of setting them has no influence.
    EXPECT_EQ(Codes(check.GetTypes()), (std::vector<int32_t>{0, 24}));
    recordfile::RecordDocument records;
    const GOTaggedRecord record(records.Record(), false, false);
    record.WriteBool(GOVCheckRequirements::kByTypeTag, true);
    // The repeated 3 is there to be dropped on reading, and 40 to show that a high code is kept.
    record.WriteLongTable(GOVCheckRequirements::kTypesTag, GTable<int32_t>{3, 3, 5, 40});
    GOVCheckRequirements read(false, GTable<int32_t>());
    read.ReadSettings(record);
    EXPECT_TRUE(read.IsByType());
    EXPECT_EQ(Codes(read.GetTypes()), (std::vector<int32_t>{3, 5, 40}));
    // The type list read from the record must also be visible through the keyed settings, and a
    // clone must carry them along: no Navigation key was ever set here, yet the copy answers true
    // for it.
    const std::unique_ptr<GOVisitorBase> copy(read.Clone());
    const bool* navigation = GetValueAs<bool>(copy->GetSetting(GBuffer("Navigation")).Get());
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(*navigation);
}

TEST_F(GOVFileLevelEncodingsTest, TheRequirementsFixRemovesOrAddsTypes) {
    // An empty text in the last field means that the requirements must equal those of the input
    // file, whatever they are.
    struct Case {
        const char* name;
        const char* file;
        bool byType;
        bool remove;
        GTable<int32_t> types;
        int removedAll;
        std::vector<std::string> added;
        std::vector<std::string> removed;
        const char* after;
    };
    // Removing by type takes out the entries named OCInteract and Encryption but leaves the string
    // u:EnableJavaScripts. With Encryption listed twice, one request removes one entry and the
    // other stays. When adding, code 30 yields nothing, and a type already present is neither
    // added again nor reported.
    const Case kCases[] = {
        {"defaults", "req.pdf", false, true, {}, 1, {}, {}, "none\n"},
        {"defaults, nothing there", "noreq.pdf", false, true, {}, 0, {}, {}, "none\n"},
        {"remove by type",
         "req.pdf",
         true,
         true,
         {0, 24},
         0,
         {},
         {"OCInteract", "Encryption"},
         "u:EnableJavaScripts\n"},
        {"remove the first of two",
         "reqdouble.pdf",
         true,
         true,
         {24},
         0,
         {},
         {"Encryption"},
         "/Encryption\n"},
        {"add",
         "noreq.pdf",
         true,
         false,
         {10, 30},
         0,
         {"EnableJavaScripts"},
         {},
         "/EnableJavaScripts\n"},
        {"add what is there", "req.pdf", true, false, {0}, 0, {}, {}, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces and a comma, so these paths work only because the shell
        // commands put file names in quotes.
        const std::string output = std::string("req-") + c.name + ".pdf";
        GOVChangeRequirements fix(c.byType, c.remove, c.types);
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            RunOn(fix, document, false, output);
            EXPECT_EQ(Count(document, fix.GetRemovedAllConfiguration()), c.removedAll);
            EXPECT_EQ(Names(document, fix.GetAddedConfiguration()), c.added);
            EXPECT_EQ(Names(document, fix.GetRemovedConfiguration()), c.removed);
        }
        const std::string after = Requirements(Fixture(output));
        // Tests the first character of the C string, which is the terminator when no text was
        // given.
        if (*c.after) {
            EXPECT_EQ(after, c.after);
        } else {
            EXPECT_EQ(after, Requirements(Fixture(c.file)));
        }
        EXPECT_TRUE(RendersAlike(Fixture(c.file), Fixture(output)));
    }
}

TEST_F(GOVFileLevelEncodingsTest, ADocumentRefusingChangesKeepsItsRequirements) {
    const std::string locked = Fixture("reqlocked.pdf");
    // The fixture is made here from req.pdf with qpdf, using --modify=none to withhold the
    // permission to change the document.
    Shell("qpdf --encrypt '' owner 128 --modify=none --use-aes=y -- '" + Fixture("req.pdf") +
          "' '" + locked + "'");
    GOVChangeRequirements fix(true, true, GTable<int32_t>{24});
    GODocument document(pikepdffixtures::PathOf(locked));
    // Nothing is saved in this test; the outcome is read from the open document and its records.
    RunOn(fix, document);
    // Code 24 is the Encryption entry that the same fix removes from the unlocked req.pdf in the
    // test above. Here it has to survive, and no removal may be reported.
    EXPECT_TRUE(document.HasRequirement(24));
    EXPECT_TRUE(Names(document, fix.GetRemovedConfiguration()).empty());
    // Removing the whole entry asks no permission.
    GOVChangeRequirements all(false, true, GTable<int32_t>());
    // The second fix runs on the same open document, whose requirements the refused one left in
    // place, so there is still an entry for it to remove.
    RunOn(all, document);
    EXPECT_FALSE(document.GetPDFDoc().GetRoot().HasKey(GName("Requirements")));
}

} // namespace govfilelevelencodingstest
