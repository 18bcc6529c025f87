// The invalid-character check and fix, the glyph-set check and the Type 0 CMap and CIDToGIDMap
// checks over pikepdf fixtures; which fonts are subsets comes from pdffonts, which glyphs a
// program has from fontTools, and fixed files pass qpdf and render as their inputs do.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/conformance/GOVChangeInvalidCharacters.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontglyphcheckstest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Provides what the glyph tests share: the generated fixture folder, the Identity CMaps, a runner
// for one check or fix, and wrappers around the command-line tools that serve as independent
// witnesses.
class GOVFontGlyphChecksTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // The expectations are confirmed by these programs, and the composite-font fixtures need
        // the published CMaps, so both are required before any fixture is generated.
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdffonts", "mutool", pikepdffixtures::kPython);
        QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
        // The folder is static, so the generating script runs for the first test only and later
        // tests reuse its files. Tests must therefore not alter an input; the fix test writes its
        // results under other names.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_font_glyph_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
        // The composite fonts use the published Identity CMaps.
        GOObjectFactory::Instance()->SetParsedStreamManager(&mCMaps);
        // Set only after the manager has been installed. An early return from one of the
        // assertions above leaves it false.
        mManagerSet = true;
    }
    // GoogleTest calls this even when SetUp stopped early, hence the flag. The factory holds a
    // pointer to a member of this test object, so it has to be cleared before the object is
    // destroyed.
    void TearDown() override {
        if (mManagerSet)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        RunListTest::TearDown();
    }

    // Returns a reference to the pointer itself, because SetUp passes it to the fixture writer to
    // be filled. It is empty until then and lives until the program ends.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder pointer, so it may be called only once SetUp has filled it.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Standard error is merged into the result, so a warning printed by a tool also shows up in
    // texts that are compared exactly. A non-zero exit fails the test but still returns the
    // output.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Must live as long as the factory points to it, which is from SetUp to TearDown.
    cmaptest::RecordingManager mCMaps;
    bool mManagerSet = false;

    // The script is passed to the shell between single quotes and must not contain one itself; the
    // scripts below use double quotes only.
    static std::string Python(const std::string& script, const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) + " -c '" + script + "' '" + file + "'");
    }

    // The "sub" column of pdffonts, one "yes" or "no" per font.
    static std::string SubsetColumn(const std::string& file) {
        // The column is counted from the end because font type names can contain spaces. The last
        // two fields are the object number and generation, before them comes "uni" and then "sub".
        // Two header lines are dropped, and line ends become spaces, so one subset font gives "yes
        // " with a trailing space.
        return Shell("pdffonts '" + file + "' | tail -n +3 | awk '{print $(NF-3)}' | tr '\\n' ' '");
    }

    // The prototype expanded behind a select-all, run over the pages and out of the document.
    template <class T>
    T* RunCheck(const T& prototype, Entries& entries, GODocument& document,
                std::vector<GSharedObject<GOPage>>& pages) {
        const_cast<T&>(prototype).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Expand({&prototype}, entries);
        T* visitor = EntryOf<T>(entries);
        // Returns null when the expanded list holds no entry of the wanted type; callers assert on
        // it before reading any configuration.
        if (!visitor)
            return nullptr;
        // Only visitors derived from the partial check have shared state. The cast lets checks and
        // fixes use the same helper, and the state has to exist before the run starts.
        if (auto* partial = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(visitor))
            partial->CreateSharedState();
        Run(entries, document, pages);
        // Leaving the document happens outside Run, so the current document and a selection are
        // set up again here. The scope ends with the function, and Pop matches the PushSelection.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        // All entries leave the document, not only the one returned, since the select-all before
        // it is part of the same list.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->LeaveDocument(&document);
        document.Pop();
        return visitor;
    }

    // Collects the values stored under a key as UTF-8. Values of another kind than GrValueString
    // are skipped, so the result can be shorter than the list of values.
    std::vector<std::string> Texts(GODocument& document, GrRecordConfiguration* configuration,
                                   const char* key) {
        std::vector<std::string> texts;
        for (const GrValueRef& value : Values(document, configuration, key))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                texts.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        return texts;
    }

    // Counts the instances filed as removed objects, which tells objects the fix deleted from
    // those it only changed. Each successful cast adds one.
    int RemovedInstances(GODocument& document, GrRecordConfiguration* configuration) {
        int count = 0;
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                count += dynamic_cast<const GrRemovedObjectID*>(id) != nullptr;
        return count;
    }

    // Page 1 of both files through pdftoppm, or MuPDF where asked.
    static bool RendersAlike(const std::string& first, const std::string& second,
                             bool mupdf = false) {
        // pdftoppm appends "-1.pgm" to the prefix it is given, and the mutool command spells out
        // the same name, so the comparison below can read either program's output.
        for (const std::string& file : {first, second})
            Shell(mupdf ? "mutool draw -q -r 150 -c gray -o '" + file + "-page-1.pgm' '" + file +
                              "' 1"
                        : "pdftoppm -r 150 -gray '" + file + "' '" + file + "-page'");
        const std::string before = outputtestsupport::Slurp(first + "-page-1.pgm");
        // An empty first image counts as a failure; otherwise two renderings that both came out
        // empty would pass as alike.
        return !before.empty() && before == outputtestsupport::Slurp(second + "-page-1.pgm");
    }

    // Per text object of page 1 as pikepdf parses the content: the number of shown codes equal
    // to the byte, one count per BT.
    static std::string CodeCounts(const std::string& file, int byte) {
        // Counts single bytes, so the result equals the number of codes only for fonts with
        // one-byte codes. The numbers are joined by spaces: "5 1 0" stands for three text objects
        // of which the last does not show the code.
        return Python("import pikepdf,sys\n"
                      "p=pikepdf.open(sys.argv[1])\n"
                      "out=[]\n"
                      "for ops,op in pikepdf.parse_content_stream(p.pages[0]):\n"
                      "  o=str(op)\n"
                      "  if o==\"BT\": out.append(0)\n"
                      "  for a in ops:\n"
                      "    items=a if isinstance(a,pikepdf.Array) else [a]\n"
                      "    for s in items:\n"
                      "      if isinstance(s,pikepdf.String):\n"
                      "        out[-1]+=bytes(s).count(bytes([" +
                          std::to_string(byte) +
                          "]))\n"
                          "print(*out, end=\"\")",
                      file);
    }
};

// Each flag switches on one font technology, and the same file is run with different flags to
// prove that the others stay quiet. For instance, notdef-cid0.pdf gives 2 with only compositeType1
// set and 0 with the other three set instead.
TEST_F(GOVFontGlyphChecksTest, InvalidCharactersByFontTechnology) {
    struct Case {
        const char* file;
        bool type1, compositeType1, trueType, compositeTrueType;
        int reported;
    };
    // The first two texts of the simple-font fixtures show code 1 (.notdef); the third does not.
    const Case kCases[] = {
        {"notdef-t1-empty.pdf", true, false, false, false, 2},
        {"notdef-t1-empty.pdf", false, true, true, true, 0},
        {"notdef-t1-visible.pdf", true, false, false, false, 2},
        // The program has no glyph of that name: a missing glyph (the missing-character
        // check's), never an invalid character.
        {"notdef-t1-missing.pdf", true, true, true, true, 0},
        {"notdef-t1-space.pdf", true, false, false, false, 1},
        {"notdef-tt-empty.pdf", true, false, false, false, 0},
        {"notdef-tt-empty.pdf", false, false, true, false, 2},
        {"notdef-tt-visible.pdf", false, false, true, false, 2},
        {"notdef-cid-empty.pdf", true, true, true, false, 0},
        {"notdef-cid-empty.pdf", false, false, false, true, 2},
        // A code the base encoding leaves without a name shows the program's own .notdef.
        {"notdef-t1-undefined.pdf", true, false, false, false, 1},
        {"notdef-t1-undefined.pdf", false, true, true, true, 0},
        // Whatever the rendering mode, and in a form.
        {"notdef-t1-modes.pdf", true, false, false, false, 3},
        {"notdef-cid0.pdf", false, true, false, false, 2},
        {"notdef-cid0.pdf", true, false, true, true, 0},
        {"glyphset-t1-true.pdf", true, true, true, true, 0},
    };
    // What mutool shows of the shapes: the .notdef glyph of the program, per text object.
    for (const char* file : {"notdef-t1-undefined.pdf", "notdef-cid0.pdf"}) {
        // Confirms with another program that these two fixtures really draw the .notdef glyph, so
        // the reports expected for them do not rest on this model's own reading.
        const std::string trace = Shell("mutool trace '" + Fixture(file) + "'");
        EXPECT_NE(trace.find("glyph=\".notdef\""), std::string::npos) << file;
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.type1) +
                     std::to_string(c.compositeType1) + std::to_string(c.trueType) +
                     std::to_string(c.compositeTrueType));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        const GOVCheckInvalidCharacters prototype(c.type1, c.compositeType1, c.trueType,
                                                  c.compositeTrueType);
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GOVCheckInvalidCharacters* check = RunCheck(prototype, entries, document, pages);
        ASSERT_NE(check, nullptr);
        // The number is that of reported objects, and the verdict has to follow from it: violated
        // exactly when at least one was reported.
        EXPECT_EQ(Instances(document, check->GetRecordConfiguration()), c.reported);
        EXPECT_EQ(check->IsViolated(), c.reported > 0);
    }
}

// The fix may take out a .notdef code only where its glyph draws nothing, and the remaining text
// must keep its place. That is tested by reading the saved content back and by comparing page
// images.
TEST_F(GOVFontGlyphChecksTest, FixRemovesEmptyNotdefCharactersWithoutMovingTheRest) {
    struct Case {
        const char* file;
        // Counts all instances the fix files, with the deleted ones included. In
        // notdef-t1-empty.pdf two text objects are reported and one of them is removed as a whole.
        int changed;
        int deleted;
        // The .notdef code (1 unless given) per text object after the fix, as pikepdf reads
        // the content.
        const char* codesAfter;
        // Chooses MuPDF for the comparison where Poppler would draw the input differently from
        // this model, and so could not confirm that the page looks the same.
        bool mupdf;
        // The rows leave this at 1 except the one for the space character, whose code is 32.
        int byte = 1;
    };
    // Poppler and Ghostscript do not show code 1 of the simple TrueType font (named .notdef by
    // /Differences) with glyph 0; MuPDF does, as this model does.
    const Case kCases[] = {
        {"notdef-t1-empty.pdf", 2, 1, "0 0", false},
        {"notdef-tt-empty.pdf", 2, 1, "0 0", true},
        {"notdef-t1-visible.pdf", 0, 0, "5 1 0", false},
        {"notdef-tt-visible.pdf", 0, 0, "5 1 0", false},
        {"notdef-t1-missing.pdf", 0, 0, "5 1 0", false},
        // Code 32 also moved by the word spacing, which its displacement takes over.
        {"notdef-t1-space.pdf", 1, 0, "0", false, 32},
        // Two-byte CID 0 between two letters, horizontal and vertical.
        {"notdef-cid-empty.pdf", 2, 0, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string input = Fixture(c.file);
        // A separate name keeps the input intact for the rendering comparison and for the other
        // tests that use the same file.
        const std::string output = Fixture(std::string("fixed-") + c.file);
        {
            // The document lives in a block of its own, so it is closed before the external
            // programs open the saved file.
            GODocument document(pikepdffixtures::PathOf(input));
            const GOVChangeInvalidCharacters prototype;
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            GOVChangeInvalidCharacters* fix = RunCheck(prototype, entries, document, pages);
            ASSERT_NE(fix, nullptr);
            EXPECT_EQ(Instances(document, fix->GetRecordConfiguration()), c.changed);
            EXPECT_EQ(RemovedInstances(document, fix->GetRecordConfiguration()), c.deleted);
            // The edits are made on the page objects. They have to be committed to the page
            // content before Save, or the saved file would not show them.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        // qpdf exits with a non-zero status on errors and on warnings, and Shell turns that into a
        // test failure.
        Shell("qpdf --check '" + output + "'");
        // A null codesAfter marks the composite font. Its codes are two bytes long and a letter's
        // code can contain a zero byte, so counting single bytes would say nothing about CID 0;
        // the total string length is compared instead.
        if (c.codesAfter) {
            EXPECT_EQ(CodeCounts(output, c.byte), c.codesAfter);
        } else {
            // The letters stay, the zero codes go: two codes of two bytes per text.
            EXPECT_EQ(Python("import pikepdf,sys\n"
                             "p=pikepdf.open(sys.argv[1])\n"
                             "out=[]\n"
                             "for ops,op in pikepdf.parse_content_stream(p.pages[0]):\n"
                             "  if str(op)==\"BT\": out.append(0)\n"
                             "  for a in ops:\n"
                             "    for s in (a if isinstance(a,pikepdf.Array) else [a]):\n"
                             "      if isinstance(s,pikepdf.String): out[-1]+=len(bytes(s))\n"
                             "print(*out, end=\"\")",
                             output),
                      "4 4");
        }
        // Run for the unchanged files too: a fix that reports nothing must also leave the picture
        // as it was.
        EXPECT_TRUE(RendersAlike(input, output, c.mupdf));
    }
}

// Shows which record version a choice needs. Type 1 alone is written as version 1 without any
// tags, and the other combinations tried here, all off included, are written as version 2 with all
// four.
TEST(GOVFontGlyphChecksRecordTest, InvalidCharacterSettingsAndRecordVersions) {
    struct Case {
        bool values[4];
        int32_t version;
    };
    const Case kCases[] = {
        {{true, false, false, false}, 1},
        {{false, false, false, false}, 2},
        {{true, true, false, true}, 2},
        {{false, true, true, false}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        GOVCheckInvalidCharacters check(c.values[0], c.values[1], c.values[2], c.values[3]);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Tags 0 to 3 hold the four flags. They are there together or not at all, depending on the
        // version written.
        for (int32_t tag = 0; tag < 4; ++tag) {
            EXPECT_EQ(record.Has(tag), c.version == 2) << tag;
        }
        // The reader starts as the exact opposite of the first case, so a version 1 record, which
        // holds no flags, must actively set all four and not just leave them alone.
        GOVCheckInvalidCharacters read(false, true, true, true);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetCheckType1(), c.values[0]);
        EXPECT_EQ(read.GetCheckCompositeType1(), c.values[1]);
        EXPECT_EQ(read.GetCheckTrueType(), c.values[2]);
        EXPECT_EQ(read.GetCheckCompositeTrueType(), c.values[3]);
    }
}

// Separates three situations: a tag that is present, a tag that is absent from a version 2 record,
// and a tag that is present in a version 1 record, where it must be ignored.
TEST(GOVFontGlyphChecksRecordTest, InvalidCharacterTagsReadOnlyWhenPresentInVersionTwo) {
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GTable<int32_t> versions;
    versions.Append(2);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    record.WriteBool(GOVCheckInvalidCharacters::kCheckTrueTypeTag, true);
    // Each flag starts as the opposite of what is expected afterwards. The one stored tag sets
    // TrueType; the other three must be reset to the defaults, which are on for Type 1 and off for
    // the two composite kinds.
    GOVCheckInvalidCharacters read(false, true, false, true);
    EXPECT_TRUE(read.ReadSettings(record));
    // Absent tags keep the defaults rather than reading as false.
    EXPECT_TRUE(read.GetCheckType1());
    EXPECT_FALSE(read.GetCheckCompositeType1());
    EXPECT_TRUE(read.GetCheckTrueType());
    EXPECT_FALSE(read.GetCheckCompositeTrueType());
    // A version 1 record holds no choice: its tags are not read.
    GTable<int32_t> old;
    old.Append(1);
    // Only the version list is replaced. The TrueType tag still holds true in the record, so the
    // false read below proves that version 1 does not look at it.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, old);
    GOVCheckInvalidCharacters older(false, true, true, true);
    EXPECT_TRUE(older.ReadSettings(record));
    EXPECT_TRUE(older.GetCheckType1());
    EXPECT_FALSE(older.GetCheckTrueType());
    // The settings follow what was read, and load back only by value kind.
    older.SetSetting(GBuffer("CheckTrueType"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The integer 0 is deliberately of the wrong kind: if it were converted to a bool, it would
    // switch the Type 1 check off.
    older.SetSetting(GBuffer("CheckType1"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    older.LoadSettings();
    EXPECT_TRUE(older.GetCheckTrueType());
    EXPECT_TRUE(older.GetCheckType1());
}

// The check collects fonts while the pages are processed and files its findings when the document
// is left, so a font used in several texts and on several pages is reported once.
TEST_F(GOVFontGlyphChecksTest, GlyphSetsOfSubsetFontsTestedOnceAtTheEnd) {
    struct Case {
        const char* file;
        const char* subsets;
        // Fonts held after the pages have been processed. This is about gathering only:
        // glyphset-tt.pdf gathers one font and yet reports nothing.
        int gathered;
        int noCharSet, noCIDSet, missingGlyph, missingCID;
    };
    // ISO 19005-1 6.3.5 / 19005-2 6.2.11.4.2: the CharSet lists every glyph of the program and
    // the CIDSet every CID it holds; names beyond them are no fault of the rule.
    const Case kCases[] = {
        {"glyphset-t1-true.pdf", "yes ", 1, 0, 0, 0, 0},
        {"glyphset-t1-lying.pdf", "yes ", 1, 0, 0, 0, 0},
        {"glyphset-t1-partial.pdf", "yes ", 1, 0, 0, 1, 0},
        {"glyphset-t1-empty.pdf", "yes ", 1, 0, 0, 1, 0},
        // Three texts on two pages, one finding.
        {"glyphset-t1-none.pdf", "yes ", 1, 1, 0, 0, 0},
        {"glyphset-t1-untagged.pdf", "no ", 0, 0, 0, 0, 0},
        // Gathered, never tested.
        {"glyphset-tt.pdf", "yes ", 1, 0, 0, 0, 0},
        {"glyphset-cid-true.pdf", "yes ", 1, 0, 0, 0, 0},
        {"glyphset-cid-lying.pdf", "yes ", 1, 0, 0, 0, 1},
        {"glyphset-cid-none.pdf", "yes ", 1, 0, 1, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Whether a font is a subset decides if it is gathered at all, so the fixture is first
        // confirmed with pdffonts.
        EXPECT_EQ(SubsetColumn(Fixture(c.file)), c.subsets);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        const GOVCheckGlyphSet prototype;
        Entries entries;
        // The steps are written out instead of calling RunCheck, because RunCheck has already left
        // the document when it returns and the gathered count has to be read before that.
        runlistfixture::Expand({&prototype}, entries);
        auto* check = EntryOf<GOVCheckGlyphSet>(entries);
        ASSERT_NE(check, nullptr);
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->CreateSharedState();
        std::vector<GSharedObject<GOPage>> pages;
        // The pages are kept in the vector, so the same page objects serve each entry in turn.
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        // Covers the processing and the leaving alike, since both work on the current document.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // Each entry over the document and its pages, the fonts the pages show gathered until
        // the document is left; then each entry leaves it.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            // Both preparations come before the entry sees any object, because findings need a
            // configuration to be filed under.
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
        }
        // Fonts are only collected at this point. The count must drop to zero once the document
        // has been left, so that nothing is carried into another run.
        EXPECT_EQ(check->GetGatheredFontCount(), c.gathered);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->LeaveDocument(&document);
        EXPECT_EQ(check->GetGatheredFontCount(), 0);
        EXPECT_EQ(Instances(document, check->GetNoCharSetConfiguration()), c.noCharSet);
        EXPECT_EQ(Instances(document, check->GetNoCIDSetConfiguration()), c.noCIDSet);
        EXPECT_EQ(Instances(document, check->GetMissingGlyphConfiguration()), c.missingGlyph);
        EXPECT_EQ(Instances(document, check->GetMissingCIDConfiguration()), c.missingCID);
        // The four findings are separate configurations, but one of them is enough for the
        // verdict.
        const int findings = c.noCharSet + c.noCIDSet + c.missingGlyph + c.missingCID;
        EXPECT_EQ(check->IsViolated(), findings > 0);
        if (findings) {
            // The names are expected without a subset prefix, although pdffonts lists these fonts
            // as subsets. All four configurations are searched, since any of them can hold the
            // finding.
            for (GrRecordConfiguration* configuration :
                 {check->GetNoCharSetConfiguration(), check->GetNoCIDSetConfiguration(),
                  check->GetMissingGlyphConfiguration(), check->GetMissingCIDConfiguration()})
                for (const std::string& name : Texts(document, configuration, "FontName"))
                    EXPECT_TRUE(name == "NimbusSans-Regular" || name == "DejaVuSans") << name;
        }
    }
}

// Proves that the two lying fixtures do list something their font programs lack. For the Type 1
// file the table above still expects no finding, because extra names are allowed.
TEST_F(GOVFontGlyphChecksTest, LyingGlyphListsAgreeWithFontTools) {
    // The CharSet names that the Type 1 program lacks and the CIDSet entries past the TrueType
    // program's glyph count, as fontTools reads the programs pikepdf extracts.
    EXPECT_EQ(Python("import pikepdf,sys\n"
                     "from fontTools.t1Lib import T1Font\n"
                     "p=pikepdf.open(sys.argv[1])\n"
                     "d=p.pages[0].Resources.Font.F1.FontDescriptor\n"
                     "open(sys.argv[1]+\".t1\",\"wb\").write(d.FontFile.read_bytes())\n"
                     "f=T1Font(sys.argv[1]+\".t1\");f.parse()\n"
                     "print(*[n for n in str(d.CharSet).split(\"/\") if n and n not in "
                     "f.font[\"CharStrings\"]], end=\"\")",
                     Fixture("glyphset-t1-lying.pdf")),
              "nosuchglyph");
    // The CIDSet is a bit array with the highest bit first. CID 5000 lies in byte 625 (5000 / 8,
    // remainder 0) under the mask 0x80, and it is the only set bit at or beyond the program's
    // glyph count.
    EXPECT_EQ(Python("import pikepdf,sys,io\n"
                     "from fontTools.ttLib import TTFont\n"
                     "p=pikepdf.open(sys.argv[1])\n"
                     "d=p.pages[0].Resources.Font.F1.DescendantFonts[0].FontDescriptor\n"
                     "n=TTFont(io.BytesIO(d.FontFile2.read_bytes()))[\"maxp\"].numGlyphs\n"
                     "b=d.CIDSet.read_bytes()\n"
                     "print(*[i for i in range(len(b)*8) if b[i//8]&(0x80>>(i%8)) and i>=n], "
                     "end=\"\")",
                     Fixture("glyphset-cid-lying.pdf")),
              "5000");
}

// The mode selects which tests run. By the table, a predefined CMap that is not embedded is
// reported in modes 0 and 1 but not 2, and a system info mismatch in modes 1 and 2 but not 0 or 3.
TEST_F(GOVFontGlyphChecksTest, Type0CMapsByMode) {
    struct Case {
        const char* file;
        int32_t mode;
        // One count per configuration. In each row at most one of the three is set, so a fixture
        // that triggered a second finding would fail.
        int notEmbedded, systemInfo, writingMode;
    };
    const Case kCases[] = {
        {"cmap-identity-h.pdf", 1, 0, 0, 0},
        {"cmap-identity-v.pdf", 1, 0, 0, 0},
        {"cmap-predefined.pdf", 0, 1, 0, 0},
        {"cmap-predefined.pdf", 1, 1, 0, 0},
        {"cmap-predefined.pdf", 2, 0, 0, 0},
        {"cmap-embedded.pdf", 1, 0, 0, 0},
        {"cmap-embedded-ros.pdf", 1, 0, 1, 0},
        {"cmap-embedded-ros.pdf", 2, 0, 1, 0},
        {"cmap-embedded-ros.pdf", 0, 0, 0, 0},
        {"cmap-embedded-ros.pdf", 3, 0, 0, 0},
        {"cmap-embedded-supplement.pdf", 1, 0, 0, 0},
        {"cmap-embedded-wmode.pdf", 1, 0, 0, 1},
        {"cmap-embedded-usecmap.pdf", 1, 0, 0, 0},
        // The registry cannot be read: the failure goes to the handler, the mode is not tested.
        {"cmap-embedded-noinfo.pdf", 1, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        const GOVCheckType0CMap prototype(c.mode);
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GOVCheckType0CMap* check = RunCheck(prototype, entries, document, pages);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(Instances(document, check->GetNotEmbeddedConfiguration()), c.notEmbedded);
        EXPECT_EQ(Instances(document, check->GetSystemInfoConfiguration()), c.systemInfo);
        EXPECT_EQ(Instances(document, check->GetWritingModeConfiguration()), c.writingMode);
        // The comparison is made on the sum, so each of the three findings alone is enough for a
        // violation.
        EXPECT_EQ(check->IsViolated(), c.notEmbedded + c.systemInfo + c.writingMode > 0);
        // The font name is compared with a list of exactly one element, which also shows that the
        // finding was filed for a single font.
        if (c.notEmbedded) {
            EXPECT_EQ(Texts(document, check->GetNotEmbeddedConfiguration(), "FontName"),
                      std::vector<std::string>{"DejaVuSans"});
        }
    }
}

// Writes mode 2, reads it back, then removes the tag to see what a record without it means.
TEST(GOVFontGlyphChecksRecordTest, CMapModeStoredUnderTagOne) {
    GOVCheckType0CMap check(2);
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    check.WriteHeader(record);
    int32_t mode = -1;
    EXPECT_TRUE(record.ReadLong(GOVCheckType0CMap::kModeTag, mode));
    EXPECT_EQ(mode, 2);
    // Starts at mode 1, so the 2 read back must come from the record.
    GOVCheckType0CMap read(1);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetMode(), 2);
    // The same reader is used again and holds 2 by now. Without the tag the mode becomes 0; it
    // does not keep the value read before, nor return to the 1 it was constructed with.
    record.Remove(GOVCheckType0CMap::kModeTag);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetMode(), 0);
}

// An embedded composite TrueType font needs a map that is either a stream or the name Identity. A
// missing map and another name are both reported, while the file with a Type 0 descendant is left
// alone.
TEST_F(GOVFontGlyphChecksTest, CompositeTrueTypeNeedsACIDToGIDMap) {
    struct Case {
        const char* file;
        // Counts reported objects, not fonts: cidtogid-none.pdf gives 2, the variant with some
        // invisible text gives 1, and with all text invisible nothing is left to report.
        int reported;
    };
    const Case kCases[] = {
        {"cidtogid-identity.pdf", 0},
        {"cidtogid-stream.pdf", 0},
        {"cidtogid-none.pdf", 2},
        {"cidtogid-othername.pdf", 2},
        {"cidtogid-type0.pdf", 0},
        // ISO 19005-2 6.2.11.3.2 binds glyphs that are rendered: text in mode 3 needs no map.
        {"cidtogid-none-invisible.pdf", 1},
        {"cidtogid-none-all-invisible.pdf", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        const GOVCheckType2CIDToGIDMap prototype;
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GOVCheckType2CIDToGIDMap* check = RunCheck(prototype, entries, document, pages);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(Instances(document, check->GetRecordConfiguration()), c.reported);
        EXPECT_EQ(check->IsViolated(), c.reported > 0);
        if (c.reported) {
            const std::vector<std::string> names =
                Texts(document, check->GetRecordConfiguration(), "FontName");
            // Without this assertion the loop below would pass on an empty list, and a finding
            // without a font name would go unnoticed.
            ASSERT_FALSE(names.empty());
            for (const std::string& name : names)
                EXPECT_EQ(name, "DejaVuSans");
        }
    }
}

// Pins the numbers by which the visitors identify themselves. A change in one of them has to be a
// conscious one, so they are written here as literals and not taken from the classes.
TEST(GOVFontGlyphChecksRecordTest, Identities) {
    struct Case {
        // Owned through the base class, so the expectations below exercise the virtual functions
        // and not the concrete types.
        std::unique_ptr<GOVisitorBase> visitor;
        int32_t id;
        uint32_t flags;
        int32_t subID;
        int32_t version;
        int32_t kind;
    };
    Case cases[5];
    // The version is 2 even though this choice of flags is written to a record as version 1:
    // GetVersion belongs to the visitor, the version list to what the record needs.
    cases[0] = {std::make_unique<GOVCheckInvalidCharacters>(true, false, false, false),
                4407,
                0x2000,
                0,
                2,
                2};
    // The one fix among the five, and the only entry with kind 1 and a sub ID other than 0; the
    // four checks share kind 2 and the flags 0x2000.
    cases[1] = {std::make_unique<GOVChangeInvalidCharacters>(), 4766, 0xC01F080, 3, 1, 1};
    cases[2] = {std::make_unique<GOVCheckGlyphSet>(), 4726, 0x2000, 0, 1, 2};
    cases[3] = {std::make_unique<GOVCheckType0CMap>(1), 4601, 0x2000, 0, 1, 2};
    cases[4] = {std::make_unique<GOVCheckType2CIDToGIDMap>(), 4602, 0x2000, 0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.visitor->GetID(), c.id);
        EXPECT_EQ(c.visitor->GetFlags(), c.flags);
        EXPECT_EQ(c.visitor->GetSubID(), c.subID);
        EXPECT_EQ(c.visitor->GetVersion(), c.version);
        EXPECT_EQ(c.visitor->GetKind(), c.kind);
        // Clone hands back an object the caller has to delete, so it goes straight into a
        // unique_ptr.
        const std::unique_ptr<GOVisitorBase> clone(c.visitor->Clone());
        EXPECT_EQ(clone->GetID(), c.id);
    }
    // Only the invalid-character check publishes settings.
    EXPECT_GE(cases[0].visitor->GetSettings().Next(0), 0);
    // Starts at 1 because case 0 is the one with settings. A negative result from Next(0) means
    // that the visitor has no setting to list.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(cases[i].visitor->GetSettings().Next(0), 0) << i;
}

} // namespace govfontglyphcheckstest
