/*
 * Changes and removes page labels in PDFs written by a Python script, saves the results and has
 * pikepdf and qpdf read them back, so the outcome is judged by other PDF readers than the code
 * under test. Each test gets its own folder through the fixture's SetUp, and both the sources and
 * the saved files live there. ChangePages carries one label change from opening the file to a
 * checked copy on disk, and PikepdfLabels turns that copy into a line of text to compare. The
 * settings test needs no PDF files and works on an in-memory record.
 */
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangePageLabels.h"
#include "visitors/document/GOVChangeRemovePageLabels.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpagelabelstest {

class GOVPageLabelsTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // This call creates mLabelFolder, which LabelFixture dereferences without a check. If it
        // fails, SetUp ends with a fatal failure and gtest does not run the test body.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mLabelFolder));
    }

    std::string LabelFixture(const std::string& name) const {
        return mLabelFolder->Path() + "/" + name;
    }

    // The page labels pikepdf reads, joined by blanks.
    static std::string PikepdfLabels(const std::string& file) {
        // The exit status is not used: a Python error ends up in the returned text and so fails
        // the caller's comparison, message included. Python's print ends the line, hence the
        // newline at the end of the expected strings.
        std::string output;
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf,sys\n"
                                     "p=pikepdf.open(sys.argv[1])\n"
                                     "print(\" \".join(x.label for x in p.pages))\n"
                                     "' '" +
                                     file + "' 2>&1",
                                 &output);
        return output;
    }

    // Whether qpdf's JSON shows a /PageLabels entry in the catalog.
    static bool QpdfHasPageLabels(const std::string& file) {
        return structurefixtures::QpdfOutput("--json --json-key=qpdf", file).find("/PageLabels") !=
               std::string::npos;
    }

    // Runs the label change over the pages of the indexes, as a run gives them, and saves.
    void ChangePages(GOVChangePageLabels& change, const std::string& source,
                     const std::vector<int32_t>& indexes, const std::string& target) {
        GODocument document(structurefixtures::PathOf(source));
        // PrepareRun has to come before the first page, as it sets the numbering back to the
        // start. The change object then counts on from page to page, which is why it is passed by
        // non-const reference.
        change.PrepareRun();
        for (int32_t index : indexes)
            EXPECT_EQ(change.ChangePage(document.GetPage(index).Get()), 3);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    }

    std::unique_ptr<scratch::ScratchFolder> mLabelFolder;
};

// labels.pdf starts out as "5 6 7 8 9 10", and page indexes count from 0. Pages outside the list
// must keep their labels: after {2, 3, 4} became I II III, the last page still reads 10 and does
// not continue the new series.
TEST_F(GOVPageLabelsTest, ChangedPagesGetLabelsOfTheirOwn) {
    struct Case {
        const char* name;
        // An option whose flag is false has no effect, whatever its value: the "prefix" case
        // carries start 1, yet page 2 keeps its number and becomes A-7. In "letters", number 26 is
        // z and 27 is aa, giving pz and paa.
        bool styleActive;
        GOPageLabel::NumberStyle style;
        bool prefixActive;
        const char* prefix;
        bool startActive;
        int32_t start;
        std::vector<int32_t> pages;
        const char* labels;
    };
    const Case kCases[] = {
        {"roman",
         true,
         GOPageLabel::kUpperRoman,
         false,
         "",
         true,
         1,
         {2, 3, 4},
         "5 6 I II III 10\n"},
        {"prefix", false, GOPageLabel::kDecimal, true, "A-", false, 1, {2}, "5 6 A-7 8 9 10\n"},
        {"letters",
         true,
         GOPageLabel::kLowerLetters,
         true,
         "p",
         true,
         26,
         {0, 1},
         "pz paa 7 8 9 10\n"},
        {"bare", true, GOPageLabel::kLowerRoman, false, "", false, 1, {0}, "i\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVChangePageLabels change(c.styleActive, c.style, c.prefixActive,
                                   GString::FromStdString(c.prefix, GUtf8EncodingGet()),
                                   c.startActive, c.start);
        const std::string source =
            LabelFixture(std::string(c.name) == "bare" ? "bare.pdf" : "labels.pdf");
        const std::string target = LabelFixture(std::string(c.name) + "-out.pdf");
        ChangePages(change, source, c.pages, target);
        EXPECT_EQ(PikepdfLabels(target), c.labels);
    }
}

// One change object serves two runs on purpose. The first uses up 3 and 4; without the reset in
// PrepareRun the second would go on with 5, but page 4 must get 3 again.
TEST_F(GOVPageLabelsTest, EveryRunNumbersFromTheStartAgain) {
    GOVChangePageLabels change(false, GOPageLabel::kDecimal, false, GString(), true, 3);
    ChangePages(change, LabelFixture("labels.pdf"), {0, 1}, LabelFixture("first.pdf"));
    ChangePages(change, LabelFixture("labels.pdf"), {4}, LabelFixture("second.pdf"));
    EXPECT_EQ(PikepdfLabels(LabelFixture("second.pdf")), "5 6 7 8 3 10\n");
}

TEST_F(GOVPageLabelsTest, RemovalReportsOnlyWhereThereWereLabels) {
    const std::string target = LabelFixture("removed.pdf");
    {
        GODocument document(structurefixtures::PathOf(LabelFixture("labels.pdf")));
        GOVChangeRemovePageLabels remove;
        Run(remove, document);
        // One instance is reported for the whole document, not one for each of its six pages.
        EXPECT_EQ(InstancesOf(document, remove), 1);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    // The source is checked too, to prove that the search finds the entry when there is one.
    EXPECT_TRUE(QpdfHasPageLabels(LabelFixture("labels.pdf")));
    EXPECT_FALSE(QpdfHasPageLabels(target));
    // Without labels a reader falls back to the position of the page, so 5 to 10 turn into 1 to 6.
    EXPECT_EQ(PikepdfLabels(target), "1 2 3 4 5 6\n");
    GODocument bare(structurefixtures::PathOf(LabelFixture("bare.pdf")));
    GOVChangeRemovePageLabels remove;
    EXPECT_EQ(remove.ChangeDocument(&bare), 0);
}

TEST(GOVPageLabelsSettingsTest, ValidationAndStoredTags) {
    struct Case {
        bool style;
        bool prefix;
        bool start;
        int32_t startValue;
        bool valid;
        const char* message;
    };
    // A start value of 0 is refused only while the start option is active: the second row fails
    // because of it, the third passes with the same 0.
    const Case kCases[] = {{false, false, false, 1, false, "At least 1 option"},
                           {false, false, true, 0, false, "Invalid start value"},
                           {true, false, false, 0, true, ""},
                           {false, true, true, 1, true, ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        GOVChangePageLabels change(c.style, GOPageLabel::kDecimal, c.prefix, GString(), c.start,
                                   c.startValue);
        GString why;
        EXPECT_EQ(change.Validate(why), c.valid);
        EXPECT_NE(GString::ToStdString(why, GUtf8EncodingGet()).find(c.message), std::string::npos);
    }
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVChangePageLabels(false, GOPageLabel::kLowerLetters, true,
                        GString::FromStdString("Anhang ", GUtf8EncodingGet()), false, 12)
        .WriteSettings(record);
    int32_t style = 0;
    EXPECT_TRUE(record.ReadLong(GOVChangePageLabels::kStyleTag, style));
    // Pins the number that stands for lower-case letters in stored records; renumbering the enum
    // would change the meaning of existing ones.
    EXPECT_EQ(style, 5);
    // The reader begins with all three flags opposite to the written ones, so each must come from
    // the record. Values of inactive options are stored too: start 12 comes back although its flag
    // is false.
    GOVChangePageLabels read(true, GOPageLabel::kDecimal, false, GString(), true, 1);
    read.ReadSettings(record);
    EXPECT_FALSE(read.GetStyleActive());
    EXPECT_EQ(read.GetStyle(), GOPageLabel::kLowerLetters);
    EXPECT_TRUE(read.GetPrefixActive());
    EXPECT_EQ(GString::ToStdString(read.GetPrefix(), GUtf8EncodingGet()), "Anhang ");
    EXPECT_FALSE(read.GetStartActive());
    EXPECT_EQ(read.GetStart(), 12);
}

} // namespace govpagelabelstest
