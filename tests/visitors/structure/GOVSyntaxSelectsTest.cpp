/*
 * Drives three selects and one check against small PDFs and compares their answers with tables of
 * expected results. A document-level select is asked directly, the inline image select is walked
 * over the first page's content objects, and the pdfxid check goes through a full run whose
 * findings are then read back from its records. The PDFs are generated into a folder shared by the
 * fixture's tests, which therefore only read them. The settings tests at the end need no PDF and
 * pass values through tagged records and setting objects instead.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GOVCheckPdfxidXMPNamespace.h"
#include "visitors/structure/GOVSelectHeaderGarbage.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"
#include "visitors/structure/GOVSelectInvalidMetadataType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govsyntaxselectstest {

// Binary mode keeps line endings untranslated, so offsets in the string are offsets in the file. A
// file that can't be opened gives an empty string.
std::string SlurpBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GOVSyntaxSelectsTest : public documentrun::DocumentRunTest {
protected:
    // The first test to run generates the files and later ones find the folder set. If generation
    // fails, the folder stays null and the closing assertion stops the test before its body
    // dereferences it.
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_syntax_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
    }

    // Returned by reference so that writing the fixtures can fill the static pointer, which then
    // lives until the program ends.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static GPathName SyntaxFixture(const std::string& name) {
        return pikepdffixtures::PathOf(Folder()->Path(name));
    }

    // What the select picks of the first page's content objects, in content order.
    static std::vector<bool> PicksOnFirstPage(const std::string& file, GOVSelect& select) {
        GODocument document(SyntaxFixture(file));
        const GSharedObject<GOPage> page = document.GetPage(0);
        GOContent* content = page->GetContent();
        std::vector<bool> picks;
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and an empty list returned, which no expected row matches.
        if (!content) {
            ADD_FAILURE() << "no content";
            return picks;
        }
        // Document, page and content are made current, outermost first, before an object is
        // processed, and are popped in the reverse order below.
        const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        const GOContextStack::Token contentToken = GOContextStack::PushContent(content);
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            // The object starts out unselected, so a true read after processing can only come from
            // the select.
            object->PushSelection(false);
            object->Process(select);
            picks.push_back(object->IsSelected());
            // One pop takes off the select's result and the other the false pushed before it,
            // leaving the object's selection stack as it was found.
            object->Pop();
            object->Pop();
        }
        GOContextStack::Pop(contentToken);
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(documentToken);
        return picks;
    }

    // Counts the IDs the run stored for one kind of finding, so it is only meaningful after Run on
    // the same document.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
};

TEST_F(GOVSyntaxSelectsTest, HeaderGarbageSelectsTheDocumentAndEverythingInIt) {
    for (const auto& [file, selected] :
         std::vector<std::pair<std::string, bool>>{{"header0.pdf", false}, {"header1.pdf", true}}) {
        SCOPED_TRACE(file);
        // What stands in front of the header, byte for byte.
        const std::string bytes = SlurpBytes(Folder()->Path(file));
        // Checks the fixture itself before the select is judged: a header at offset 0 gives false,
        // while a later offset, or npos when there is no header, gives true.
        ASSERT_EQ(bytes.find("%PDF-") != 0, selected);
        GODocument document(SyntaxFixture(file));
        GOVSelectHeaderGarbage select;
        // The document is asked first; the page and the leave call are then expected to repeat
        // that answer.
        EXPECT_EQ(select.SelectDocument(&document), selected);
        EXPECT_EQ(select.SelectObject(document.GetPage(0).Get()), selected);
        EXPECT_EQ(select.SelectOnLeaveDocument(&document), selected);
        // Clones carry the kept answer.
        std::unique_ptr<GOVisitorBase> clone(select.Clone());
        EXPECT_EQ(static_cast<GOVSelectHeaderGarbage*>(clone.get())->GetResult(), selected);
    }
}

TEST_F(GOVSyntaxSelectsTest, InlineImagesBySyntaxOfTheirLength) {
    // L 100 over 100 bytes; no length; L 100 over 99 bytes; L a name; Length 7; L 100 and
    // Length 7 over 100 bytes.
    struct Case {
        GOVSelectInlineImageSyntax::Type type;
        std::vector<bool> picks;
    };
    // The first two rows are exact opposites: a length that is a name still counts as a length. In
    // the mismatch row the last image is picked although its L of 100 fits its 100 bytes, because
    // its Length of 7 does not. A type outside the three named ones picks nothing.
    const Case kCases[] = {
        {GOVSelectInlineImageSyntax::kWithoutLength, {false, true, false, false, false, false}},
        {GOVSelectInlineImageSyntax::kWithLength, {true, false, true, true, true, true}},
        {GOVSelectInlineImageSyntax::kLengthMismatch, {false, false, true, true, true, true}},
        {GOVSelectInlineImageSyntax::Type(3), {false, false, false, false, false, false}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.type));
        GOVSelectInlineImageSyntax select(c.type);
        EXPECT_EQ(PicksOnFirstPage("inline.pdf", select), c.picks);
    }
}

TEST_F(GOVSyntaxSelectsTest, InvalidMetadataTypesSelectTheDocument) {
    struct Case {
        const char* file;
        bool selected;
    };
    // The deprecated property leaves the bad date to the deprecated-property check.
    const Case kCases[] = {{"types-sound.pdf", false},
                           {"types-baddate.pdf", true},
                           {"types-deprecated.pdf", false},
                           {"types-none.pdf", false}};
    // The expected answers don't depend on the edition, so one table serves the three of them.
    for (const int32_t edition : {2004, 2005, 2016}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.file) + " " + std::to_string(edition));
            GODocument document(SyntaxFixture(c.file));
            GOVSelectInvalidMetadataType select(edition);
            EXPECT_EQ(select.SelectDocument(&document), c.selected);
            EXPECT_EQ(select.SelectOnLeaveDocument(&document), c.selected);
            // The finding belongs to the document alone: a page stays unselected even in the file
            // whose document is selected.
            EXPECT_FALSE(select.SelectPage(document.GetPage(0).Get()));
        }
    }
}

TEST_F(GOVSyntaxSelectsTest, PdfxidFindingsByKind) {
    struct Case {
        const char* file;
        int invalid;
        int versionMissing;
        int metadataMissing;
        std::vector<std::string> names;
    };
    // Each file raises exactly one of the three kinds, so the zeros also show that one problem
    // isn't reported twice under different kinds.
    const Case kCases[] = {
        {"pdfxid-foo.pdf", 1, 0, 0, {"pdfxid:Foo"}},
        {"pdfxid-bare.pdf", 0, 1, 0, {}},
        {"pdfxid-none.pdf", 0, 0, 1, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(SyntaxFixture(c.file));
        GOVCheckPdfxidXMPNamespace check;
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(Instances(document, check.GetInvalidPropertyConfiguration()), c.invalid);
        EXPECT_EQ(Instances(document, check.GetVersionMissingConfiguration()), c.versionMissing);
        EXPECT_EQ(Instances(document, check.GetMetadataMissingConfiguration()), c.metadataMissing);
        std::vector<std::string> names;
        // Values that aren't buffers are skipped, so a name stored as another type shows up as a
        // missing entry in the comparison.
        for (const GrValueRef& value : finding::ValuesUnder(
                 RecordOf(document, check.GetInvalidPropertyConfiguration()), "PropertyName"))
            if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                names.push_back(GBuffer::ToStdString(bytes->GetBytes()));
        EXPECT_EQ(names, c.names);
        // Holds for the three files alike, since a violation of any one kind is enough.
        EXPECT_TRUE(check.IsViolated());
    }
}

TEST(GOVSyntaxSelectsSettingsTest, MetadataTypeRecordsMarkTheVersionsThatReadThem) {
    struct Case {
        int32_t edition;
        int32_t listed;
        bool tagWritten;
    };
    // Edition 2004 is written without the version tag and listed for version 1; the later editions
    // need the tag and are listed for version 2.
    for (const Case& c : {Case{2004, 1, false}, Case{2005, 2, true}, Case{2016, 2, true}}) {
        SCOPED_TRACE(c.edition);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVSelectInvalidMetadataType(c.edition).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.listed);
        int32_t stored = 0;
        EXPECT_EQ(record.ReadLong(GOVSelectInvalidMetadataType::kVersionTag, stored), c.tagWritten);
        // The reader starts at 2016, so getting 2004 back from a record without the tag proves
        // that reading resets the edition instead of keeping the old one.
        GOVSelectInvalidMetadataType read(2016);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetXMPVersion(), c.edition);
    }
    // A record only a later reader can read leaves the default edition.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLong(GOVSelectInvalidMetadataType::kVersionTag, 2016);
    // The list names only version 3, above the 1 and 2 written earlier, so the stored 2016 is
    // ignored and the reader drops from 2016 to 2004.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    GOVSelectInvalidMetadataType read(2016);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetXMPVersion(), 2004);
}

// A setting is taken over only if its value object holds the exact type expected; otherwise
// loading keeps the current value without converting.
TEST(GOVSyntaxSelectsSettingsTest, SettingsLoadOnlyValuesOfTheirKind) {
    GOVSelectInvalidMetadataType types(2004);
    types.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2016)));
    types.LoadSettings();
    EXPECT_EQ(types.GetXMPVersion(), 2016);
    types.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(2005.0)));
    // The double 2005.0 would convert to a valid edition, yet 2016 from the previous load stays.
    types.LoadSettings();
    EXPECT_EQ(types.GetXMPVersion(), 2016);

    GOVSelectInlineImageSyntax syntax(GOVSelectInlineImageSyntax::kWithLength);
    // A plain integer is refused for the type even though 0 is a number the records below store
    // for it; only a value of the enum type itself gets through.
    syntax.SetSetting(GBuffer("Type"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    syntax.LoadSettings();
    EXPECT_EQ(syntax.GetType(), GOVSelectInlineImageSyntax::kWithLength);
    syntax.SetSetting(GBuffer("Type"), GSharedObject<GValueImp>(
                                           new GConcreteValueImp<GOVSelectInlineImageSyntax::Type>(
                                               GOVSelectInlineImageSyntax::kLengthMismatch)));
    syntax.LoadSettings();
    EXPECT_EQ(syntax.GetType(), GOVSelectInlineImageSyntax::kLengthMismatch);

    // Tag 1 holds the type; an absent tag reads as inline images with a length entry.
    for (const int32_t type : {0, 2, -1}) {
        SCOPED_TRACE(type);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        if (type >= 0)
            GOVSelectInlineImageSyntax(GOVSelectInlineImageSyntax::Type(type)).WriteHeader(record);
        GOVSelectInlineImageSyntax read(GOVSelectInlineImageSyntax::kWithoutLength);
        read.ReadSettings(record);
        EXPECT_EQ(int32_t(read.GetType()), type >= 0 ? type : 1);
    }
}

} // namespace govsyntaxselectstest
