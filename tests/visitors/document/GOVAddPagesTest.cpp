/*
 * Exercises GOVAddPages from its settings to the saved file: how many pages it adds, where they
 * go, which settings it refuses, how it is written to a record and read back, and what the
 * finished document looks like. Plain tests drive the visitor alone, while the fixture's tests
 * build PDFs with a script, run the visitor on them and judge the result with external tools.
 * Settings go in one by one through Set, and LoadSettings then has to run before the visitor is
 * asked for counts, locations or validation. Inside a document run, PrepareRun comes before the
 * AddOn calls, and the page marker runs after them because it works on the pages they added.
 */
#include "visitors/document/GOVAddPages.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVSetLastAddedPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/library/GOVSplitActionList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govaddpagestest {

// T has to be the exact type the setting holds, which is why callers spell it out: passing an
// int32_t for a bool setting throws GException. The new value is handed straight to a shared
// pointer, so the caller frees nothing.
template <typename T>
void Set(GOVAddPages& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// Turns range text such as "1,3" or "R2-R1" into a GRange; R counts from the end, so R1 is the
// last page. A parse failure is reported with the text but does not stop the test, since a
// function returning a value cannot use the ASSERT macros.
GRange RangeOf(const char* text) {
    GRange range;
    EXPECT_EQ(range.Parse(GBuffer(text)), GRange::kParseOk) << text;
    return range;
}

// Puts one space between values and none at the ends, so {0, 2} gives "0 2". An empty vector gives
// "", which is how the tables below express that no location was found.
std::string Joined(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

TEST(GOVAddPagesTest, StopConditionsGiveThePagesToAdd) {
    // Condition 1 fills up to a number of pages (8 wanted, 5 there, 3 added), 2 fills to a
    // multiple (9 pages and 4 give 12, so 3), 3 makes the count odd and 4 makes it even. A target
    // already met, a multiple of 0 and the unknown condition 9 all add nothing.
    const struct {
        int32_t condition;
        int32_t number;
        int32_t pages;
        int64_t added;
    } cases[] = {
        {1, 1, 5, 0}, {1, 8, 5, 3}, {2, 4, 9, 3}, {2, 4, 8, 0}, {2, 0, 9, 0}, {3, 0, 6, 1},
        {3, 0, 7, 0}, {4, 0, 7, 1}, {4, 0, 6, 0}, {9, 4, 3, 0}, {1, 8, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + " " + std::to_string(c.number) + " on " +
                     std::to_string(c.pages));
        GOVAddPages add(c.condition, c.number);
        EXPECT_EQ(add.PagesToAdd(c.pages, 1, 1), c.added);
    }
    // Without a stop condition every location takes the exact number of each source page.
    GOVAddPages exact(1, 1);
    // Switching the stop condition off makes the constructor's 1, 1 irrelevant; the count then
    // comes from ExactNumber. The new values count only once LoadSettings has run.
    Set<bool>(exact, "HasStopCondition", false);
    Set<int32_t>(exact, "ExactNumber", 2);
    exact.LoadSettings();
    // 2 copies times 2 times 3 for the locations and source pages gives 12; the 4 pages already in
    // the document play no part.
    EXPECT_EQ(exact.PagesToAdd(4, 2, 3), 12);
}

TEST(GOVAddPagesTest, LocationsResolveAgainstThePageCount) {
    // An index is the number of existing pages ahead of the insertion point. Before page 3 is
    // therefore 2, after page 3 would be 3, and after the last of 5 pages is 5. Page 9 of a 4-page
    // document is dropped without disturbing page 2 beside it.
    const struct {
        const char* name;
        const char* beforeRange;
        const char* afterRange;
        bool beforeLast;
        bool afterLast;
        int32_t pages;
        const char* indices;
    } cases[] = {
        {"after last", nullptr, nullptr, false, true, 5, "5"},
        {"before last", nullptr, nullptr, true, false, 5, "4"},
        {"before 1,3", "1,3", nullptr, false, false, 4, "0 2"},
        {"before beyond the pages", "2,9", nullptr, false, false, 4, "1"},
        {"after R1", nullptr, "R1", false, false, 4, "4"},
        {"after 1 and last", nullptr, "1", false, true, 3, "1 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddPages add;
        // Both flags are written in every row because a new visitor already adds after the last
        // page; leaving that on would put an extra index into the rows that test ranges.
        Set<bool>(add, "AfterLastPage", c.afterLast);
        Set<bool>(add, "BeforeLastPage", c.beforeLast);
        if (c.beforeRange) {
            Set<bool>(add, "BeforePages", true);
            Set<GRange>(add, "BeforePagesRange", RangeOf(c.beforeRange));
        }
        if (c.afterRange) {
            Set<bool>(add, "AfterPages", true);
            Set<GRange>(add, "AfterPagesRange", RangeOf(c.afterRange));
        }
        add.LoadSettings();
        EXPECT_EQ(Joined(add.LocationIndices(c.pages)), c.indices);
    }
}

TEST(GOVAddPagesTest, EveryNthPageStartsAtTheFirstPageOfItsRange) {
    // The results are zero-based while the bounds are page numbers. From page 2 with stride 3 in
    // 10 pages come pages 2, 5 and 8, so "1 4 7". R3 of 10 is page 8, an empty last bound runs to
    // the end, and a last page of 40 is cut to the 10 there are.
    const struct {
        const char* first;
        const char* last;
        int32_t stride;
        int32_t pages;
        const char* indices;
    } cases[] = {
        {"2", "", 3, 10, "1 4 7"},
        {"", "", 2, 5, "0 2 4"},
        {"1", "6", 2, 10, "0 2 4"},
        {"R3", "", 1, 10, "7 8 9"},
        {"1", "40", 4, 10, "0 4 8"},
        // A stride below 1 and a first page before page 1 give no location.
        {"1", "", 0, 10, ""},
        {"1", "", -2, 10, ""},
        {"R12", "", 2, 10, ""},
        {"x", "", 2, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last + " every " + std::to_string(c.stride));
        // NthPositions is static and takes its bounds as text, so no visitor or loaded settings
        // are needed, and text that is no page number, such as "x", can be tried directly.
        EXPECT_EQ(
            Joined(GOVAddPages::NthPositions(GString(c.first), GString(c.last), c.stride, c.pages)),
            c.indices);
    }
}

TEST(GOVAddPagesTest, ValidateNamesTheFirstFailingRule) {
    // Message 0 means the settings are valid. Each other row breaks one rule: selected pages
    // combined with another location, no location at all, a page range switched on but left empty,
    // a stride of 0, and copying without a source. The empty range and the zero stride share one
    // message.
    const struct {
        const char* name;
        bool beforeSelected;
        bool afterLast;
        bool beforePages;
        bool beforeNth;
        int32_t stride;
        bool copy;
        int32_t message;
    } cases[] = {
        {"the prototype", false, true, false, false, 2, false, 0},
        {"selected and last", true, true, false, false, 2, false, 475862},
        {"no location", false, false, false, false, 2, false, 473462},
        {"empty page range", false, false, true, false, 2, false, 473468},
        {"stride 0", false, false, false, true, 0, false, 473468},
        {"no source file", false, true, false, false, 2, true, 473461},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddPages add;
        Set<bool>(add, "BeforeSelectedPages", c.beforeSelected);
        Set<bool>(add, "AfterLastPage", c.afterLast);
        Set<bool>(add, "BeforePages", c.beforePages);
        Set<bool>(add, "BeforeNthPageEnabled", c.beforeNth);
        Set<int32_t>(add, "BeforeNthPageStride", c.stride);
        Set<bool>(add, "InsertFromDocument", c.copy);
        add.LoadSettings();
        GString why;
        // The result and the text are checked apart, so a row cannot pass by returning false for
        // some other rule than the one it sets up.
        EXPECT_EQ(add.Validate(why), c.message == 0);
        if (c.message != 0) {
            EXPECT_TRUE(why == GetLocalizedString(c.message));
        }
    }
}

TEST(GOVAddPagesTest, RecordsCarryTheVersionListOfWhatTheySet) {
    // The list written under kTagVersions depends on the features in use: plain settings give 1, a
    // range counted from the end gives 3, every Nth page gives 3 and 4, selected pages add 5 to
    // those, and a source kept by path gives 6. Changing what a feature writes means changing its
    // row here.
    const struct {
        const char* name;
        bool nth;
        bool selected;
        bool relative;
        bool embedded;
        std::vector<int32_t> versions;
    } cases[] = {
        {"the prototype", false, false, false, true, {1}},
        {"a relative range", false, false, true, true, {3}},
        {"every Nth page", true, false, false, true, {3, 4}},
        {"selected pages", false, true, false, true, {3, 4, 5}},
        {"a file by path", false, false, false, false, {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddPages add(2, 4);
        Set<bool>(add, "AfterNthPageEnabled", c.nth);
        // The stride is set in every row, yet only the row that enables Nth pages expects version
        // 4, so a stride that is not in use must not change the list.
        Set<int32_t>(add, "AfterNthPageStride", 3);
        Set<bool>(add, "AfterSelectedPages", c.selected);
        if (c.relative) {
            Set<bool>(add, "AfterPages", true);
            Set<GRange>(add, "AfterPagesRange", RangeOf("R2"));
        }
        Set<bool>(add, "UseEmbeddedFile", c.embedded);
        add.LoadSettings();
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        add.WriteHeader(record);
        add.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        std::vector<int32_t> read;
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            read.push_back(versions[i]);
        EXPECT_EQ(read, c.versions);

        GOVAddPages reader;
        ASSERT_TRUE(reader.ReadHeader(record));
        // Condition 2 with number 4 must have come back from the record: 9 pages are filled up to
        // 12, which takes 3. No LoadSettings call is made on the reader, so ReadHeader has to
        // leave it ready for use.
        EXPECT_EQ(reader.PagesToAdd(9, 1, 1), 3);
        recordfile::RecordDocument copy;
        const GOTaggedRecord again(copy.Record(), false, false);
        reader.WriteHeader(again);
        reader.WriteSettings(again);
        // Writing the reader out again must produce the same set of tags. What is compared is
        // whether each tag is present; the two objects merely receive the values.
        for (int32_t tag = 1; tag <= 26; ++tag) {
            SCOPED_TRACE(tag);
            GAObject first;
            GAObject second;
            EXPECT_EQ(record.Get(tag, first), again.Get(tag, second));
        }
    }
}

TEST(GOVAddPagesTest, TurningTheEmbeddedFileOffForgetsTheSource) {
    GOVAddPages add;
    Set<GPathName>(add, "SourceFile", GPathName("/nowhere/source.pdf"));
    Set<GString>(add, "SourceFileName", GString("source.pdf"));
    // A value of the wrong type is refused with an exception even though 0 would convert to false.
    // The next line sends the same setting as a bool and is accepted.
    EXPECT_THROW(Set<int32_t>(add, "UseEmbeddedFile", 0), GException);
    Set<bool>(add, "UseEmbeddedFile", false);
    // LoadSettings has not been called, so it is setting UseEmbeddedFile to false that empties the
    // path and the name. Code that wants a source by path must therefore turn embedding off first
    // and set the path afterwards.
    const GPathName* path = GetValueAs<GPathName>(add.GetSetting(GBuffer("SourceFile")).Get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsEmpty());
    const GString* name = GetValueAs<GString>(add.GetSetting(GBuffer("SourceFileName")).Get());
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->IsEmpty());
}

TEST(GOVAddPagesTest, TheRunListClearsTheMarksRunsACloneAndMarksTheAddedPages) {
    // The two rounds cover the two shapes of the list: pages added at the end of the document, and
    // pages added next to selected ones, which needs more steps around the add.
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        GOVAddPages add;
        Set<bool>(add, "AfterLastPage", !selected);
        Set<bool>(add, "AfterSelectedPages", selected);
        add.LoadSettings();
        GTable<GOVisitorBase*> list;
        // The list receives separate visitor objects, among them a clone of this one, and the
        // caller owns them; that is why the test deletes each entry at the end.
        add.ExpandInto(list);
        std::vector<std::string> kinds;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            GOVisitorBase* visitor = list[i];
            // The order of the casts matters: GOVSetLastAddedPages is tried before
            // GOVSetLastAdded, so a visitor that matches both is named as the marker. A visitor
            // that matches no branch adds no name.
            if (auto* op = dynamic_cast<GOVSelectOperator*>(visitor))
                kinds.push_back("op" + std::to_string(op->GetCode()));
            else if (dynamic_cast<GOVSetLastAddedPages*>(visitor))
                kinds.push_back("mark");
            else if (auto* clear = dynamic_cast<GOVSetLastAdded*>(visitor))
                kinds.push_back("clear" + std::to_string(clear->GetMode()));
            else if (dynamic_cast<GOVSelectType*>(visitor))
                kinds.push_back("type");
            else if (dynamic_cast<GOVSplitActionList*>(visitor))
                kinds.push_back("split");
            else if (dynamic_cast<GOVAddPages*>(visitor))
                kinds.push_back("add");
        }
        // The marks of an earlier run are cleared before the add, and the marker comes last
        // because it needs the pages the add has produced. With selected pages, further steps
        // stand between the clearing and the add, and a split follows it.
        const std::vector<std::string> expected =
            selected ? std::vector<std::string>{"op1", "clear0", "op7", "op8",   "type",
                                                "op3", "add",    "op7", "split", "mark"}
                     : std::vector<std::string>{"op1", "clear0", "op7", "add", "mark"};
        EXPECT_EQ(kinds, expected);
        // The clone and the marker share one set of added pages.
        GOVAddPages* clone = nullptr;
        GOVSetLastAddedPages* mark = nullptr;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            if (!clone)
                clone = dynamic_cast<GOVAddPages*>(list[i]);
            if (!mark)
                mark = dynamic_cast<GOVSetLastAddedPages*>(list[i]);
        }
        ASSERT_TRUE(clone && mark);
        EXPECT_NE(clone->GetAddedPages(), nullptr);
        // The pointers themselves are compared, because the marker has to see pages that the clone
        // adds later, while the list runs. An equal copy taken during expansion would not do.
        EXPECT_EQ(clone->GetAddedPages(), mark->GetPages());
        for (int32_t i = 0; i < list.GetCount(); ++i)
            delete list[i];
    }
}

// Documents given pages in memory, saved, and judged by qpdf (page order, boxes) and pdftoppm
// (a copied page renders as its source page).
class AddPagesDocumentTest : public documentrun::DocumentRunTest {
protected:
    // Writes a PDF whose pages carry the mark and their number, so three pages with mark "s" are
    // s1, s2 and s3. A name used again gives the same path, which lets the loops below reuse
    // "in.pdf". The path is quoted for the shell.
    std::string Make(const std::string& name, int32_t pages, const std::string& mark = "p",
                     const std::string& shape = "") {
        const std::string path = mScratch.Path(name);
        EXPECT_EQ(shellcommand::RunCommand(
                      "python3 '" QZV_SOURCE_DIR "/tests/visitors/document/make_marked_pages.py' " +
                      std::to_string(pages) + " '" + path + "' " + mark + " " + shape),
                  0);
        return path;
    }

    // Returns the script's output line by line without the "label:" lines. A page's line is "none"
    // when it has no mark, otherwise a two-character prefix and the mark, such as "u:s3", which is
    // why callers cut off two characters.
    static std::vector<std::string> Lines(const std::string& path, const std::string& option) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("python3 '" QZV_SOURCE_DIR
                                           "/tests/visitors/document/page_marks.py' '" +
                                               path + "' " + option,
                                           &out),
                  0);
        std::vector<std::string> lines;
        std::istringstream stream(out);
        for (std::string line; std::getline(stream, line);)
            if (line.compare(0, 6, "label:") != 0)
                lines.push_back(line);
        return lines;
    }

    // Page numbers start at 1 here. Every call writes to the same "render.pgm", so the bytes are
    // read into a string before the next call replaces them. The low resolution and grey output
    // keep the comparison small.
    std::string Render(const std::string& path, int32_t page) {
        const std::string base = mScratch.Path("render");
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -gray -r 36 -singlefile -f " +
                                           std::to_string(page) + " -l " + std::to_string(page) +
                                           " '" + path + "' '" + base + "'"),
                  0);
        std::ifstream file(base + ".pgm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Runs the add action on the file's document as a run enters and leaves it, and saves it.
    int32_t Add(GOVAddPages& add, const std::string& in, const std::string& out) {
        GODocument document(recordfile::PathOf(in));
        add.LoadSettings();
        add.SetSeverity(GrDefaultLogging::kWarning);
        add.PrepareRun();
        add.PrepareRecordConfiguration();
        int32_t result = 0;
        GOVAdd::AddedObjects added;
        {
            // The document is the current one only while pages are being added; the scope closes
            // before the records are fetched and the file is saved.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            result = add.AddOnVisitDocument(&document, added);
        }
        // Both records are fetched because the visitor has one configuration for a single added
        // page and another for several. Each call of Add replaces the pair left by the one before.
        mOneRecord = RecordOf(document, add.GetOnePageConfiguration());
        mSeveralRecord = RecordOf(document, add.GetSeveralPagesConfiguration());
        document.SetSavePath(recordfile::PathOf(out));
        document.Save(nullptr);
        std::string check;
        // The saved file has to pass qpdf's check as well, so structural damage shows up here even
        // when the page order is right. The tool's output is printed on failure.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "'", &check), 0) << check;
        return result;
    }

    // The numbers and location texts of the record's instances.
    static std::string Report(const GrRecord* record) {
        if (!record)
            return "none";
        std::string text;
        for (const GrValueRef& value : finding::ValuesUnder(record, "NumberOfAddedPages"))
            if (auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                text += std::to_string(int(number->GetValue()));
        for (const GrValueRef& value : finding::ValuesUnder(record, "Location"))
            if (auto* location = dynamic_cast<const GrValueString*>(value.Get()))
                text += " at " + GString::ToStdString(location->GetText(), GUtf8EncodingGet());
        return text;
    }

    scratch::ScratchFolder mScratch;
    const GrRecord* mOneRecord = nullptr;
    const GrRecord* mSeveralRecord = nullptr;
};

TEST_F(AddPagesDocumentTest, BlankPagesGoToTheirLocations) {
    // A dash stands for a blank page, and reported locations are page numbers in the finished
    // document. Filling 4 pages up to 10 at two locations needs 6: the first location gets 1 and
    // the last takes the other 5, which gives pages 1 and 4-8. With an exact number of 2, each
    // location gets 2.
    const struct {
        const char* name;
        int32_t pages;
        bool stop;
        int32_t condition;
        int32_t number;
        const char* beforeRange;
        const char* marks;
        const char* report;
        int32_t message;
    } cases[] = {
        // The messages of blank pages at the end name no location, so none is recorded.
        {"up to 8 at the end", 5, true, 1, 8, nullptr, "p1 p2 p3 p4 p5 - - -", "3", 4309512},
        {"nothing to add", 5, true, 1, 1, nullptr, "p1 p2 p3 p4 p5", "none", 0},
        {"two before 1 and 3", 4, false, 0, 0, "1,3", "- - p1 p2 - - p3 p4", "4 at 1-2,5-6",
         4310594},
        {"up to 10 before 1 and 3", 4, true, 1, 10, "1,3", "- p1 p2 - - - - - p3 p4", "6 at 1,4-8",
         4310594},
        {"one to make it odd", 4, true, 3, 0, nullptr, "p1 p2 p3 p4 -", "1", 4309513},
        // Blank pages take the first page's shape: a document without pages gets none.
        {"no first page to shape them", 0, true, 1, 3, nullptr, "", "none", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddPages add(c.condition, c.number);
        Set<bool>(add, "HasStopCondition", c.stop);
        Set<int32_t>(add, "ExactNumber", 2);
        if (c.beforeRange) {
            // The default location after the last page has to go, or blank pages would also land
            // at the end.
            Set<bool>(add, "AfterLastPage", false);
            Set<bool>(add, "BeforePages", true);
            Set<GRange>(add, "BeforePagesRange", RangeOf(c.beforeRange));
        }
        const std::string in = Make("in.pdf", c.pages);
        const std::string out = mScratch.Path("out.pdf");
        // The result is 1 for a run that added pages, however many, and 0 for one that added none;
        // it is not the number of pages.
        EXPECT_EQ(Add(add, in, out), c.message != 0 ? 1 : 0);
        std::string marks;
        for (const std::string& line : Lines(out, "")) {
            const std::string mark = line == "none" ? "-" : line.substr(2);
            marks += (marks.empty() ? "" : " ") + mark;
        }
        EXPECT_EQ(marks, c.marks);
        // Message 4309513 is the one for a single page, so its row reads the one-page record; the
        // others, including those that add nothing, read the record for several pages.
        const GrRecord* record = c.message == 4309513 ? mOneRecord : mSeveralRecord;
        EXPECT_EQ(Report(record), c.report);
        if (c.message != 0) {
            GrRecordConfiguration* configuration = c.message == 4309513
                                                       ? add.GetOnePageConfiguration()
                                                       : add.GetSeveralPagesConfiguration();
            EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        }
    }
}

TEST_F(AddPagesDocumentTest, BlankPagesTakeTheFirstPagesRotationAndBoxes) {
    const std::string in = Make("rotated.pdf", 2, "p", "rotated");
    const std::string out = mScratch.Path("out.pdf");
    // Filling 2 pages up to 3 adds one blank page at the end.
    GOVAddPages add(1, 3);
    EXPECT_EQ(Add(add, in, out), 1);
    const std::vector<std::string> boxes = Lines(out, "--boxes");
    // Three pages give six lines, and the box lines are the last three: index 3 is page 1, 4 is
    // page 2 and 5 is the added page.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[5], "box:90|[10, 10, 190, 90]|null");
    // The first page's shape, not the second's.
    EXPECT_EQ(boxes[3], "box:90|[10, 10, 190, 90]|null");
    EXPECT_EQ(boxes[4], "box:null|null|null");
}

TEST_F(AddPagesDocumentTest, CopiedPagesRenderAsTheirSourcePages) {
    const std::string source = Make("source.pdf", 10, "s");
    // Copies repeat the whole source sequence, so two copies of ten pages read s1 to s10 and then
    // s1 to s10 again, not s1 s1 s2 s2. With several locations each one receives the full
    // selection, as "s2 s4" after both pages shows.
    const struct {
        const char* name;
        bool allPages;
        const char* range;
        const char* afterRange;
        int32_t exact;
        const char* marks;
    } cases[] = {
        {"all pages twice after page 1", true, "", "1", 2,
         "p1 s1 s2 s3 s4 s5 s6 s7 s8 s9 s10 s1 s2 s3 s4 s5 s6 s7 s8 s9 s10 p2"},
        {"the last two pages", false, "R2-R1", "2", 1, "p1 p2 s9 s10"},
        {"pages 2 and 4 after each page", false, "2,4", "1-2", 1, "p1 s2 s4 p2 s2 s4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddPages add;
        Set<bool>(add, "HasStopCondition", false);
        Set<int32_t>(add, "ExactNumber", c.exact);
        Set<bool>(add, "AfterLastPage", false);
        Set<bool>(add, "AfterPages", true);
        Set<GRange>(add, "AfterPagesRange", RangeOf(c.afterRange));
        Set<bool>(add, "InsertFromDocument", true);
        // This must come before SourceFile is set, since turning embedding off empties the source
        // path.
        Set<bool>(add, "UseEmbeddedFile", false);
        Set<GPathName>(add, "SourceFile", recordfile::PathOf(source));
        Set<bool>(add, "SourceFileAllPages", c.allPages);
        if (!c.allPages)
            Set<GRange>(add, "SourceFilePageRange", RangeOf(c.range));
        const std::string in = Make("in.pdf", 2);
        const std::string out = mScratch.Path("out.pdf");
        EXPECT_EQ(Add(add, in, out), 1);
        std::string marks;
        const std::vector<std::string> lines = Lines(out, "");
        for (const std::string& line : lines)
            marks += (marks.empty() ? "" : " ") + line.substr(2);
        EXPECT_EQ(marks, c.marks);
        for (size_t page = 0; page < lines.size(); ++page) {
            // Only copied pages carry an "s" mark; the document's own pages have "p" marks and are
            // skipped. For "u:s9" the number from the fourth character on is 9, the source page to
            // compare with.
            if (lines[page].compare(0, 3, "u:s") != 0)
                continue;
            SCOPED_TRACE(page + 1);
            const int32_t from = std::stoi(lines[page].substr(3));
            const std::string copied = Render(out, int32_t(page + 1));
            // Two failed renders would both be empty and compare equal, so an empty image is ruled
            // out first.
            EXPECT_FALSE(copied.empty());
            EXPECT_TRUE(copied == Render(source, from));
        }
    }
}

TEST_F(AddPagesDocumentTest, AMissingSourceOrAnEmptySourceRangeIsRefused) {
    const std::string source = Make("source.pdf", 3, "s");
    const struct {
        const char* name;
        bool withSource;
        const char* range;
        int32_t error;
    } cases[] = {{"no source", false, "1", 473469}, {"no page in range", true, "7-9", 476100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five pages are wanted and the document has two, so there is something to add and the
        // source is needed.
        GOVAddPages add(1, 5);
        Set<bool>(add, "InsertFromDocument", true);
        // Embedding is turned off before the path is set, because the reverse order would lose the
        // path and make both rows fail for want of a source.
        Set<bool>(add, "UseEmbeddedFile", false);
        if (c.withSource)
            Set<GPathName>(add, "SourceFile", recordfile::PathOf(source));
        Set<bool>(add, "SourceFileAllPages", false);
        Set<GRange>(add, "SourceFilePageRange", RangeOf(c.range));
        add.LoadSettings();
        GODocument document(recordfile::PathOf(Make("in.pdf", 2)));
        GOVAdd::AddedObjects added;
        try {
            // Called directly instead of through Add, because the exception itself is under test
            // and there is no result to save.
            add.AddOnVisitDocument(&document, added);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
        }
        // A refused source must leave the document as it was, with no blank or partial pages added
        // before the exception.
        EXPECT_EQ(document.GetPageCount(), 2);
    }
}

TEST_F(AddPagesDocumentTest, AnEmbeddedSourceLivesInAPrivateFileUntilItsLastHolderGoes) {
    const std::string source = Make("source.pdf", 3, "s");
    // Declared outside the block so that the path outlives the visitors and can be looked up once
    // they are gone.
    std::string embeddedPath;
    {
        GOVAddPages add;
        Set<bool>(add, "InsertFromDocument", true);
        Set<GPathName>(add, "SourceFile", recordfile::PathOf(source));
        add.LoadSettings();
        ASSERT_NE(add.GetSourceFile(), nullptr);
        // A source set by path is the user's own file and must not count as temporary; the one
        // read back from a record below does.
        EXPECT_FALSE(add.GetSourceFile()->IsTemporary());
        EXPECT_EQ(add.GetSourceFile()->GetPageCount(), 3);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        add.WriteHeader(record);
        add.WriteSettings(record);
        GAObject stored;
        ASSERT_TRUE(record.Get(12, stored));
        // With embedding left on, tag 12 holds the source as a stream rather than a path, so the
        // record can be read without the original file.
        EXPECT_EQ(stored.GetType(), GAObjectImp::kStream);

        GOVAddPages reader;
        ASSERT_TRUE(reader.ReadHeader(record));
        ASSERT_NE(reader.GetSourceFile(), nullptr);
        EXPECT_TRUE(reader.GetSourceFile()->IsTemporary());
        EXPECT_EQ(reader.GetSourceFile()->GetPageCount(), 3);
        embeddedPath = GString::ToStdString(reader.GetSourceFile()->GetPath().GetPathString(),
                                            GUtf8EncodingGet());
        const size_t slash = embeddedPath.rfind('/');
        const std::string name = embeddedPath.substr(slash + 1);
        EXPECT_EQ(name.compare(0, 9, "AddPages_"), 0) << name;
        // Eight characters stand between the prefix and the extension, so the length is checked
        // while the varying part is left open.
        EXPECT_EQ(name.size(), std::string("AddPages_XXXXXXXX.pdf").size()) << name;
        struct stat info {};
        ASSERT_EQ(::stat(embeddedPath.c_str(), &info), 0);
        // Only the owner may read or write the extracted file, whatever the process's umask is.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::unique_ptr<GOVisitorBase> clone(reader.Clone());
        // A clone shares the source object instead of extracting the file again. The clone is
        // declared after the reader and so is destroyed first, which leaves the reader as the last
        // holder.
        EXPECT_EQ(static_cast<GOVAddPages*>(clone.get())->GetSourceFile(), reader.GetSourceFile());
    }
    struct stat info {};
    // Both holders are gone at this point, so the file must have been removed; a failing stat is
    // the expected outcome.
    EXPECT_NE(::stat(embeddedPath.c_str(), &info), 0);
}

TEST_F(AddPagesDocumentTest, SelectedPagesTakePagesAfterThemAndOnlyTheyAreMarked) {
    GOVAddPages prototype;
    Set<bool>(prototype, "HasStopCondition", false);
    Set<bool>(prototype, "AfterLastPage", false);
    Set<bool>(prototype, "AfterSelectedPages", true);
    prototype.LoadSettings();
    GTable<GOVisitorBase*> list;
    // The clone from the list is run, not the prototype, because it is the clone that shares its
    // added pages with the marker.
    prototype.ExpandInto(list);
    GOVAddPages* add = nullptr;
    GOVSetLastAddedPages* mark = nullptr;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (!add)
            add = dynamic_cast<GOVAddPages*>(list[i]);
        if (!mark)
            mark = dynamic_cast<GOVSetLastAddedPages*>(list[i]);
    }
    ASSERT_TRUE(add && mark);
    const std::string out = mScratch.Path("out.pdf");
    {
        GODocument document(recordfile::PathOf(Make("in.pdf", 3)));
        add->PrepareRun();
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        GOVAdd::AddedObjects added;
        EXPECT_EQ(add->AddOnVisitDocument(&document, added), 0);
        // Leaving a page only notes it, hence the result 0; the insertion waits for
        // AddOnLeaveDocument. That keeps the indexes valid: had a page gone in right after page 1,
        // index 2 would now be p2 instead of p3.
        for (int32_t index : {0, 2})
            EXPECT_EQ(add->AddOnLeavePage(document.GetPage(index).Get(), added), 0);
        EXPECT_EQ(add->AddOnLeaveDocument(&document, added), 1);
        ASSERT_EQ(document.GetPageCount(), 5);
        // The pages are collected after the insertion, so the list holds the three old pages and
        // the two new ones in their final order.
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < 5; ++i)
            pages.push_back(document.GetPage(i));
        // The marker sees the document first and then each page, old ones included, so the test
        // also shows that it leaves pages it was not given unmarked.
        mark->PrepareRun();
        document.Process(*mark);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(*mark);
        std::string marked;
        for (int32_t i = 0; i < 5; ++i)
            marked +=
                (pages[size_t(i)]->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) ? "1" : "0";
        // One digit per page: the second and fifth are the blank pages added after p1 and p3, and
        // the selected pages themselves stay unmarked.
        EXPECT_EQ(marked, "01001");
        document.SetSavePath(recordfile::PathOf(out));
        document.Save(nullptr);
    }
    std::string marks;
    for (const std::string& line : Lines(out, ""))
        marks += (marks.empty() ? "" : " ") + (line == "none" ? std::string("-") : line.substr(2));
    EXPECT_EQ(marks, "p1 - p2 p3 -");
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

TEST_F(AddPagesDocumentTest, ValidateWantsSourcePagesInTheRange) {
    const std::string source = Make("source.pdf", 3, "s");
    // One existing page is enough: of 2-8 in a three-page source, pages 2 and 3 remain, so it is
    // valid, while 7-9 leaves nothing. Validate reports this before a run; at run time the same
    // range raises an exception instead.
    const struct {
        const char* range;
        bool valid;
    } cases[] = {{"7-9", false}, {"R1", true}, {"2-8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        GOVAddPages add;
        Set<bool>(add, "InsertFromDocument", true);
        Set<GPathName>(add, "SourceFile", recordfile::PathOf(source));
        Set<bool>(add, "SourceFileAllPages", false);
        Set<GRange>(add, "SourceFilePageRange", RangeOf(c.range));
        add.LoadSettings();
        GString why;
        EXPECT_EQ(add.Validate(why), c.valid);
        if (!c.valid) {
            EXPECT_TRUE(why == GetLocalizedString(473463));
        }
    }
}

} // namespace govaddpagestest
