/*
 * Covers how Info values such as the title and the producer are compared, selected by, checked and
 * changed. The first tests call the comparison alone, with plain strings and no document. The
 * fixture's tests then run the visitors on PDFs written by a Python script and read the results
 * from finding records, or from saved files through pikepdf, exiftool and pdftoppm. The last group
 * writes settings to tagged records and reads them into objects that were built with other values,
 * so that a setting left unread shows up.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVInfoValueComparison.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentinfotest {

// This and Utf8 below convert at the border between test and code, so that expectations can be
// written as plain literals and mismatches are printed readably.
GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

TEST(GOVInfoValueComparisonTest, CompareListsSplitAtCommasOutsideQuotes) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // Commas outside quotes separate, so n of them give n + 1 items and even an empty text gives
    // one empty item. Inside quotes a comma is text and a doubled quote stands for one. Blanks
    // around an item go, including tab, line break and vertical tab: the third row ends as "a",
    // "b" and an empty item after the last comma. A quote that is never closed runs to the end of
    // the text.
    const Case kCases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}},
        {" \ta ,\r\nb\x0b ,", {"a", "b", ""}},
        {"", {""}},
        {",", {"", ""}},
        {"\"unterminated, still one", {"unterminated, still one"}},
        {"x\"\"y", {"x\"y"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        GTable<GString> items;
        GOVInfoValueComparison::SplitCompareList(Text(c.text), items);
        std::vector<std::string> got;
        for (int32_t i = 0; i < items.GetCount(); ++i)
            got.push_back(Utf8(items[i]));
        EXPECT_EQ(got, c.items);
    }
}

TEST(GOVInfoValueComparisonTest, CompareCodesJudgeValues) {
    struct Case {
        const char* value;
        const char* compare;
        bool exact;
        int32_t code;
        bool regex;
        bool expected;
    };
    // The codes as the rows show them: 1 equal, 2 not equal, 3 value empty, 4 some list item
    // contained, 5 none contained. Codes 0 and 6 lie outside and are false even for equal texts. A
    // regular expression has to match the whole value, so "Acme 5.1 beta" fails. A broken pattern
    // counts as no match, which makes code 1 false and code 2 true. For code 4 an empty item
    // matches an empty value but not "x", unlike a plain substring search.
    const Case kCases[] = {
        {"PDFWriter", "pdfwriter", false, 1, false, true},
        {"PDFWriter", "pdfwriter", true, 1, false, false},
        {"Acme 5.1", "acme [0-9.]+", false, 1, true, true},
        {"Acme 5.1 beta", "acme [0-9.]+", false, 1, true, false},
        {"anything", "([unclosed", false, 1, true, false},
        {"anything", "([unclosed", false, 2, true, true},
        {"Title", "title", false, 2, false, false},
        {"", "ignored", false, 3, false, true},
        {"x", "", false, 3, false, false},
        {"Made by Acme PDFWriter 5", "Distiller, pdfwriter", false, 4, false, true},
        {"Made by Acme PDFWriter 5", "Distiller, pdfwriter", true, 4, false, false},
        {"", "", false, 4, false, true},
        {"x", "", false, 4, false, false},
        {"a,b", "\"a,b\"", false, 4, false, true},
        {"Made by Acme", "Distiller,Quartz", false, 5, false, true},
        {"", "", false, 5, false, false},
        {"same", "same", false, 0, false, false},
        {"same", "same", false, 6, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.compare + " / " + std::to_string(c.code));
        // The last argument would collect the matching items; null is passed because these rows
        // ask for the verdict alone.
        EXPECT_EQ(GOVInfoValueComparison::CompareInfoValue(Text(c.value), Text(c.compare), c.exact,
                                                           c.code, c.regex, nullptr),
                  c.expected);
    }
}

TEST(GOVInfoValueComparisonTest, ContainsCollectsEveryMatchingItemInItsOwnCase) {
    GTable<GString> matches;
    EXPECT_TRUE(GOVInfoValueComparison::CompareInfoValue(
        Text("Acme PDFWriter on Quartz"), Text("quartz, Distiller ,PDFWriter"), false,
        GOVInfoValueComparison::kContains, false, &matches));
    // The matches follow the order and spelling of the compare list, not of the value: "quartz"
    // comes first and stays in lower case, although the value has "Quartz" at its end. Distiller
    // is absent from the value and is left out.
    ASSERT_EQ(matches.GetCount(), 2);
    EXPECT_EQ(Utf8(matches[0]), "quartz");
    EXPECT_EQ(Utf8(matches[1]), "PDFWriter");
}

TEST(GOVInfoValueComparisonTest, InfoTypesOutsideTheTableNameNoEntry) {
    GName key;
    // 0 and 7 are the neighbours of the valid range, whose last entry 6 is tested below. In this
    // table 0 names nothing, whereas GOVChangeDocumentInfo takes 0 for the Producer, so the two
    // numberings must not be mixed.
    for (int32_t type : {-1, 0, 7, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(GOVInfoValueComparison::KeyOfInfoType(type, key));
    }
    EXPECT_TRUE(GOVInfoValueComparison::KeyOfInfoType(6, key));
    EXPECT_TRUE(key == GName("Creator"));
}

class GOVDocumentInfoTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // The macro stops SetUp when writing the fixtures fails fatally; gtest then leaves out the
        // test body, which needs the files.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mInfoFolder));
    }

    std::string InfoFixture(const std::string& name) const {
        return mInfoFolder->Path() + "/" + name;
    }

    // What pikepdf reads of the saved file: the Info entry and the XMP property, one per line.
    static std::string PikepdfInfo(const std::string& file, const std::string& key,
                                   const std::string& property) {
        std::string output;
        // The script adds the slash to the key itself, so callers pass "Title" and not "/Title".
        // It prints exactly two lines, with "-" for an absent value, and the tests compare them
        // with their newlines.
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf,sys\n"
                                     "p=pikepdf.open(sys.argv[1])\n"
                                     "i=p.trailer.get(\"/Info\")\n"
                                     "v=i.get(\"/\"+sys.argv[2]) if i is not None else None\n"
                                     "print(\"-\" if v is None else str(v))\n"
                                     "print(p.open_metadata().get(sys.argv[3], \"-\"))\n"
                                     "' '" +
                                     file + "' '" + key + "' '" + property + "' 2>&1",
                                 &output);
        return output;
    }

    static std::string Rendered(const std::string& file) {
        std::string output;
        shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' 2>/dev/null", &output);
        return output;
    }

    // Also takes the changed files the tests save, so their names must differ from those of the
    // fixtures.
    std::unique_ptr<scratch::ScratchFolder> mInfoFolder;
};

TEST_F(GOVDocumentInfoTest, SelectReadsTheSourceItIsGiven) {
    struct Case {
        const char* file;
        int32_t readFrom;
        const char* compare;
        bool selected;
    };
    // The rows tell the sources apart. info.pdf has its title in Info but not in XMP, so source 1
    // does not select it. differ.pdf holds two different titles: 1 sees the XMP one, 2 the Info
    // one, 4 accepts either, and 3 accepts neither because the places disagree. With same.pdf
    // source 3 succeeds. An unknown source such as 9 selects nothing. "annual report" matches
    // because the comparison is not exact and ignores case.
    const Case kCases[] = {
        {"info.pdf", 0, "annual report", true}, {"info.pdf", 1, "annual report", false},
        {"info.pdf", 2, "annual report", true}, {"differ.pdf", 1, "XMP Title", true},
        {"differ.pdf", 2, "XMP Title", false},  {"differ.pdf", 2, "Info Title", true},
        {"differ.pdf", 3, "Info Title", false}, {"differ.pdf", 3, "XMP Title", false},
        {"differ.pdf", 4, "XMP Title", true},   {"differ.pdf", 4, "Info Title", true},
        {"same.pdf", 3, "Same Title", true},    {"differ.pdf", 9, "Info Title", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.readFrom) + " " + c.compare);
        // A document selected before must not carry its result over to the next.
        GODocument selectedFirst(structurefixtures::PathOf(InfoFixture("same.pdf")));
        GOVSelectByDocInfo select(1, GOVInfoValueComparison::kEquals, Text(c.compare), false,
                                  c.readFrom, false);
        select.SelectDocument(&selectedFirst);
        GODocument document(structurefixtures::PathOf(InfoFixture(c.file)));
        EXPECT_EQ(select.SelectDocument(&document), c.selected);
        // The answer for an object is the one found for the document, which is why a null object
        // can be passed here.
        EXPECT_EQ(select.SelectObject(nullptr), c.selected);
    }
}

TEST_F(GOVDocumentInfoTest, CheckReportsTheMatchAndInconsistentSources) {
    {
        GODocument document(structurefixtures::PathOf(InfoFixture("info.pdf")));
        // The factory hands over a plain pointer, and the unique_ptr takes ownership of it.
        std::unique_ptr<GOVCheckInfoString> check(GOVCheckInfoString::MakePDFWriterCheck());
        Run(*check, document);
        EXPECT_EQ(InstancesOf(document, *check), 1);
        const std::vector<GrValueRef> values = finding::ValuesUnder(
            RecordOf(document, check->GetRecordConfiguration()), "ReferenceInfo");
        ASSERT_EQ(values.size(), 1u);
        const auto* text = dynamic_cast<const GrValueString*>(values[0].Get());
        ASSERT_TRUE(text);
        // The record names the matching item of the compare list, not the whole producer text,
        // which reads "Acme PDFWriter 5".
        EXPECT_EQ(Utf8(text->GetText()), "PDFWriter");
    }
    {
        GODocument document(structurefixtures::PathOf(InfoFixture("differ.pdf")));
        // Both titles of this file contain "Title", so either alone would match. Source 3 requires
        // agreement, however, so the check's own record stays empty and the disagreement is filed
        // under a second configuration.
        GOVCheckInfoString check(1, GOVCheckInfoString::kContains, false, Text("Title"), 3, false);
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), 0);
        EXPECT_EQ(finding::IDsUnder(RecordOf(document, check.GetInconsistencyConfiguration()),
                                    "Instances")
                      .size(),
                  1u);
    }
    {
        // An info type that names no entry matches nothing, even with a test any text passes.
        GODocument document(structurefixtures::PathOf(InfoFixture("info.pdf")));
        GOVCheckInfoString check(0, GOVCheckInfoString::kNotContains, false, Text("zzz"), 2, false);
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), 0);
    }
}

TEST_F(GOVDocumentInfoTest, ChangeWritesBothPlacesAndLeavesThePagesAlone) {
    QZV_NEED_TOOLS("pdftoppm", "exiftool");
    const std::string original = InfoFixture("info.pdf");
    const std::string changed = InfoFixture("changed.pdf");
    {
        GODocument document(structurefixtures::PathOf(original));
        GOVChangeDocumentInfo title(1, false, Text("New Title"));
        // The first call returns 3 and the repeated one 0, so the fix can run again on a document
        // it has already changed without touching it.
        EXPECT_EQ(title.ChangeDocument(&document), 3);
        EXPECT_EQ(title.ChangeDocument(&document), 0) << "the value is there already";
        GOVChangeDocumentInfo author(3, true, GString());
        EXPECT_EQ(author.ChangeDocument(&document), 3);
        EXPECT_EQ(author.ChangeDocument(&document), 0);
        // Removing the Producer is refused: the call changes nothing, and the saved file is
        // expected to show the old text further down.
        GOVChangeDocumentInfo producer(0, true, GString());
        EXPECT_EQ(producer.ChangeDocument(&document), 0);
        const GADocSaveParams params(structurefixtures::PathOf(changed), 1, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(changed, output)) << output;
    EXPECT_EQ(PikepdfInfo(changed, "Title", "dc:title"), "New Title\nNew Title\n");
    EXPECT_EQ(PikepdfInfo(changed, "Author", "dc:creator"), "-\n-\n");
    std::string exif;
    // With -s3 exiftool prints bare values and nothing for an absent tag. A single line therefore
    // proves two things: the XMP title is new and the XMP creator is gone.
    shellcommand::RunCommand("exiftool -XMP:Title -XMP:Creator -s3 '" + changed + "' 2>&1", &exif);
    EXPECT_EQ(exif, "New Title\n");
    // "Acme PDFWriter 5" has 16 characters and the newline makes 17, so only the Info line is
    // compared and the XMP line is left out.
    EXPECT_EQ(PikepdfInfo(changed, "Producer", "pdf:Producer").substr(0, 17), "Acme PDFWriter 5\n");
    EXPECT_EQ(Rendered(original), Rendered(changed));
    // Equal renderings mean something only if there is one; two failed calls of pdftoppm would
    // both give an empty string.
    EXPECT_FALSE(Rendered(original).empty());
}

// In a run list the change behind the select sees the select's answer when the run leaves the
// document, where it writes: the title is rewritten only in the document whose title holds the
// word, as pikepdf reads the saved files.
TEST_F(GOVDocumentInfoTest, SelectAndChangeInARunListRewriteOnlyTheSelectedDocuments) {
    struct Case {
        const char* word;
        const char* title;
    };
    const Case kCases[] = {{"report", "Checked"}, {"invoice", "Annual Report"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.word);
        const std::string changed = InfoFixture(std::string("run-") + c.word + ".pdf");
        {
            // Code 4 with the exact flag off looks for the word without regard to case. "report"
            // is found in "Annual Report" and the title becomes "Checked"; "invoice" is not found
            // and the title stays.
            GOVSelectByDocInfo select(1, 4, Text(c.word), false, 0, false);
            GOVChangeDocumentInfo title(1, false, Text("Checked"));
            runlistfixture::Entries entries;
            // The order is part of the test: the change has to stand behind the select to depend
            // on its answer. Both visitors are declared before the entries and so are destroyed
            // after them.
            runlistfixture::Expand({&select, &title}, entries);
            GODocument document(structurefixtures::PathOf(InfoFixture("info.pdf")));
            runlistfixture::RunOverPages(entries, document);
            const GADocSaveParams params(structurefixtures::PathOf(changed), 1, 0, 0);
            document.Save(&params);
        }
        // The extra character takes in the newline, so a longer title that merely starts with the
        // expected one does not pass.
        EXPECT_EQ(PikepdfInfo(changed, "Title", "dc:title").substr(0, strlen(c.title) + 1),
                  std::string(c.title) + "\n");
    }
}

TEST(GOVDocumentInfoSettingsTest, ProducerDefaultsAndValidation) {
    GOVChangeDocumentInfo producer(0, false, GString());
    // An empty new value for the Producer is replaced by "Unknown" when the text is to be set, not
    // deleted.
    EXPECT_EQ(Utf8(producer.GetNewValue()), "Unknown");
    GString why;
    EXPECT_TRUE(producer.Validate(why));
    GOVChangeDocumentInfo removeProducer(0, true, GString());
    EXPECT_FALSE(removeProducer.Validate(why));
    EXPECT_NE(Utf8(why).find("Deleting the Producer"), std::string::npos);
    // The ban on deleting holds for the Producer; the same request for the title is valid.
    GOVChangeDocumentInfo removeTitle(1, true, GString());
    EXPECT_TRUE(removeTitle.Validate(why));
}

std::vector<int32_t> VersionsOf(const GOTaggedRecord& record) {
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < versions.GetCount(); ++i)
        out.push_back(versions[i]);
    // A standard vector lets a test compare the whole list at once, so an additional version in
    // the record fails as surely as a wrong one.
    return out;
}

TEST(GOVDocumentInfoSettingsTest, RecordsListTheVersionsThatCanReadThem) {
    struct Case {
        int32_t readFrom;
        bool exact;
        bool regex;
        int32_t checkVersion;
        int32_t selectVersion;
    };
    // The most demanding setting decides the version. For the select a plain record is 1, exact
    // matching needs 2, a read source needs 3 and a regular expression 4; in the third row the
    // source outweighs the exact flag. The check starts at 2, which covers exact matching already.
    const Case kCases[] = {{0, false, false, 2, 1},
                           {0, true, false, 2, 2},
                           {2, true, false, 3, 3},
                           {0, false, true, 4, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.readFrom) + std::to_string(c.exact) +
                     std::to_string(c.regex));
        recordfile::RecordDocument checkDocument;
        const GOTaggedRecord checkRecord(checkDocument.Record(), false, false);
        GOVCheckInfoString check(3, GOVCheckInfoString::kNotEquals, c.exact, Text("Jane"),
                                 c.readFrom, c.regex);
        check.WriteHeader(checkRecord);
        // The braces matter: they make a list with one element of that value, while parentheses
        // would make a list of that many zeros.
        EXPECT_EQ(VersionsOf(checkRecord), std::vector<int32_t>{c.checkVersion});
        GOVCheckInfoString checkRead(5, 1, false, GString(), 0, false);
        checkRead.ReadSettings(checkRecord);
        EXPECT_EQ(checkRead.GetInfoType(), 3);
        EXPECT_EQ(checkRead.GetOperation(), GOVCheckInfoString::kNotEquals);
        EXPECT_EQ(checkRead.GetExactMatch(), c.exact);
        EXPECT_EQ(checkRead.GetReadFrom(), c.readFrom);
        EXPECT_EQ(checkRead.GetRegularExpression(), c.regex);
        EXPECT_EQ(Utf8(checkRead.GetCompareString()), "Jane");

        recordfile::RecordDocument selectDocument;
        const GOTaggedRecord selectRecord(selectDocument.Record(), false, false);
        GOVSelectByDocInfo select(4, 5, Text("draft"), c.exact, c.readFrom, c.regex);
        select.WriteHeader(selectRecord);
        EXPECT_EQ(VersionsOf(selectRecord), std::vector<int32_t>{c.selectVersion});
        // Starts with all three late settings switched on. The first row, a version 1 record,
        // passes only if reading sets them back to off, 0 and off instead of leaving what the
        // object had.
        GOVSelectByDocInfo selectRead(5, 1, GString(), true, 4, true);
        selectRead.ReadSettings(selectRecord);
        EXPECT_EQ(selectRead.GetInfoType(), 4);
        EXPECT_EQ(selectRead.GetOperation(), 5);
        EXPECT_EQ(selectRead.GetExactMatch(), c.exact);
        EXPECT_EQ(selectRead.GetReadFrom(), c.readFrom);
        EXPECT_EQ(selectRead.GetRegularExpression(), c.regex);
    }
}

TEST(GOVDocumentInfoSettingsTest, OldRecordsKeepWhatTheirVersionHeld) {
    {
        // Without a version list only the first three tags count: no info type is left.
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLong(GOVCheckInfoString::kLegacyCodeTag, 3);
        record.WriteText(GOVCheckInfoString::kOldCompareStringTag, Text("Jane"));
        record.WriteBool(GOVCheckInfoString::kExactMatchTag, true);
        record.WriteLong(GOVCheckInfoString::kInfoTypeTag, 2);
        // Built with type 5 and source 2 so that both resets show: neither the 5 nor the 2 written
        // under the info type tag may survive, and the source must return to 0.
        GOVCheckInfoString read(5, 1, false, GString(), 2, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetInfoType(), 0);
        EXPECT_EQ(read.GetLegacyCode(), 3);
        EXPECT_EQ(Utf8(read.GetCompareString()), "Jane");
        EXPECT_TRUE(read.GetExactMatch());
        EXPECT_EQ(read.GetReadFrom(), 0);
    }
    {
        // A version-2 record with an info type outside the table takes it from the legacy code.
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
        record.WriteLong(GOVCheckInfoString::kLegacyCodeTag, 5);
        record.WriteLong(GOVCheckInfoString::kInfoTypeTag, 9);
        record.WriteLong(GOVCheckInfoString::kOperationTag, 7);
        // The legacy numbering differs from the info types: code 5 becomes type 4. Operation 7 is
        // out of range and falls back to 1. The object starts with 2, so the 1 cannot be a
        // leftover.
        GOVCheckInfoString read(1, 2, false, GString(), 0, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetInfoType(), 4);
        EXPECT_EQ(read.GetOperation(), 1);
    }
    {
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{0});
        record.WriteLong(GOVSelectByDocInfo::kInfoTypeTag, 2);
        // A list that names only version 0 gives this reader nothing to use: the 2 in the record
        // is ignored and the object keeps the 5 it was built with.
        GOVSelectByDocInfo read(5, 1, GString(), false, 0, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetInfoType(), 5);
    }
    {
        // The fixed test reads back as itself whatever the record holds.
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
        record.WriteLong(GOVCheckInfoString::kInfoTypeTag, 1);
        // The record claims version 4 and type 1, which an ordinary check would take over. This
        // one must keep type 5, its text and its operation.
        std::unique_ptr<GOVCheckInfoString> check(GOVCheckInfoString::MakePDFWriterCheck());
        check->ReadSettings(record);
        EXPECT_EQ(check->GetInfoType(), 5);
        EXPECT_EQ(Utf8(check->GetCompareString()), "PDFWriter");
        EXPECT_EQ(check->GetOperation(), GOVCheckInfoString::kContains);
    }
}

} // namespace govdocumentinfotest
