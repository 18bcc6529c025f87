/*
 * Runs the font inventory over PDF files and compares the records it leaves in the report
 * database, one text line per record, with expected lines. Fonts already met are kept in
 * dictionaries shared by the whole process, so two static counts are read as well, to see that
 * they fill during a run and are empty after it. Two tests use RunInventory, which takes a run to
 * its end in one call; another makes the steps itself to look at the state in between. The mapping
 * from type and encoding codes to message ids is checked directly, without a document.
 */
#include "visitors/document/GOVInformFonts.h"
#include "model/GODocument.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/visitors/document/InventoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformfontstest {

using inventoryfixture::Row;

// The order here is the column order of the expected lines, so a key moved or added changes every
// one of them. FontType and BaseFontType are both listed because they part for composite fonts:
// #4309204 stands with base #4303012, while 'Helvetica' has #4303008 in both.
const std::vector<std::string> kFontKeys = {
    "FontName",     "FontType",     "IsEmbedded",          "IsSubset",
    "EncodingType", "EncodingName", "CallbackIsAvailable", "IsOpenTypeEmbedded",
    "BaseFontType"};

class GOVInformFontsTest : public inventoryfixture::InventoryRunTest {
protected:
    // Gives one line per record, with text values in quotes and message ids after '#'. Sorting
    // frees the comparison from the order of the records but keeps repeats, so a font reported
    // twice still fails. The expected lines of a case must therefore be written in sorted order.
    std::vector<std::string> FontRows(GODocument& document, GOVInformFonts& inform) {
        std::vector<std::string> rows;
        for (const Row& row : Rows(document, inform.GetRecordConfiguration())) {
            rows.push_back(Pick(row, kFontKeys));
            // Has to be a non-fatal check: the fatal form returns without a value, which a
            // function returning a vector does not allow.
            EXPECT_EQ(row.count("ObjectInfo"), 1u);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(GOVInformFontsTest, EachDistinctFontOnce) {
    struct Case {
        const char* fixture;
        std::vector<std::string> rows;
    };
    // Message ids: 4303008 "Type 1", 4303012 "TrueType", 4309204 "Composite TT", 4309205
    // "Composite T1", 4303013 "Built in", 4303014 "MacRoman", 4303016 "WinAnsi", 4303018
    // "Custom", 4303019 "Symbol", 4303025 "Identity-H".
    const Case kCases[] = {
        // Two texts in one font resource.
        {"font_one_resource.pdf",
         {"'Helvetica' | #4303008 | false | false | #4303016 | '' | false | false | #4303008"}},
        // Two resources describing the same embedded subset font.
        {"font_same_description.pdf",
         {"'ABCDEF+DejaVuSans' | #4303012 | true | true | #4303016 | '' | false | false | "
          "#4303012"}},
        {"font_kinds.pdf",
         {"'DejaVuSans' | #4303012 | true | false | #4303019 | '' | false | false | #4303012",
          "'DejaVuSans' | #4309204 | false | false | #4303025 | 'Identity-H' | false | false | "
          "#4303012",
          "'KozMinPro-Regular' | #4309205 | false | false | #4303018 | 'Own-Horizontal' | false | "
          "false | #4303008",
          "'Symbol' | #4303008 | false | false | #4303013 | '' | false | false | #4303008",
          "'Times-Roman' | #4303008 | false | false | #4303014 | '' | false | false | #4303008"}},
        // Text that only clips, and text only inside a soft mask.
        {"font_clip_and_soft_mask.pdf",
         {"'Courier' | #4303008 | false | false | #4303016 | '' | false | false | #4303008",
          "'Helvetica' | #4303008 | false | false | #4303016 | '' | false | false | #4303008"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        const auto document = Open(c.fixture);
        // A new instance for each file, so that HasLogged below speaks for this file alone.
        GOVInformFonts inform;
        RunInventory(inform, *document);
        EXPECT_EQ(FontRows(*document, inform), c.rows);
        EXPECT_TRUE(inform.HasLogged());
        // The run's end empties the process-wide dictionaries.
        EXPECT_EQ(GOVInformFonts::ReportedFontCount(), 0);
        EXPECT_EQ(GOVInformFonts::DuplicateFontCount(), 0);
    }
}

TEST_F(GOVInformFontsTest, TheFontsOfARunAreSharedAndForgotten) {
    const auto document = Open("font_same_description.pdf");
    GOVInformFonts inform;
    // The steps of a run are made by hand and its end is left out, since the end would empty the
    // dictionaries before they can be counted.
    inform.PrepareRun();
    // Kept while the run lasts: one reported, the other a duplicate.
    {
        std::vector<GSharedObject<GOPage>> pages = {document->GetPage(0)};
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        finding::ContextScope scope;
        // The document stays current for as long as the scope lives, which covers both passes over
        // the page.
        scope.Add(GOContextStack::SetCurrentDocument(document.get()));
        inform.SetSeverity(GrDefaultLogging::kWarning);
        inform.PrepareRecordConfiguration();
        pages[0]->Process(selectAll);
        pages[0]->Process(inform);
    }
    EXPECT_EQ(GOVInformFonts::ReportedFontCount(), 1);
    EXPECT_EQ(GOVInformFonts::DuplicateFontCount(), 1);
    // A copy made while another instance runs empties them too.
    std::unique_ptr<GOVisitorBase> copy(inform.Clone());
    EXPECT_EQ(GOVInformFonts::ReportedFontCount(), 0);
    EXPECT_EQ(GOVInformFonts::DuplicateFontCount(), 0);
}

TEST_F(GOVInformFontsTest, MessagesOfTypesAndEncodings) {
    // Type 3 is the composite case, where the base type decides: base 1 gives 4309205, base 5
    // gives 4309204, and base 0 gives 4303010 with 0 as the base message. In the other pairs both
    // codes are equal and give the same message, 4303007 plus the code.
    struct Case {
        int32_t fontType, baseType, fontMessage, baseMessage;
    };
    const Case kTypes[] = {{1, 1, 4303008, 4303008}, {2, 2, 4303009, 4303009},
                           {3, 0, 4303010, 0},       {3, 1, 4309205, 4303008},
                           {3, 5, 4309204, 4303012}, {4, 4, 4303011, 4303011},
                           {5, 5, 4303012, 4303012}};
    for (const Case& c : kTypes) {
        // Both codes are packed into one number: type 3 with base 5 is traced as 35.
        SCOPED_TRACE(c.fontType * 10 + c.baseType);
        EXPECT_EQ(GOVInformFonts::FontTypeMessageOf(c.fontType, c.baseType), c.fontMessage);
        EXPECT_EQ(GOVInformFonts::BaseFontTypeMessageOf(c.baseType), c.baseMessage);
    }
    // Codes 1 to 18 in order, 19 as "Custom".
    EXPECT_EQ(GOVInformFonts::EncodingMessageOf(1), 4303013);
    // In this stretch a code n gives 4303012 + n, so 8 gives 4303020 and 18 gives 4303030.
    EXPECT_EQ(GOVInformFonts::EncodingMessageOf(8), 4303020);
    EXPECT_EQ(GOVInformFonts::EncodingMessageOf(18), 4303030);
    // Code 19 leaves the row: it shares 4303018 with code 6 instead of giving 4303031.
    EXPECT_EQ(GOVInformFonts::EncodingMessageOf(19), 4303018);
}

TEST_F(GOVInformFontsTest, ADocumentWithoutTextSaysSo) {
    const auto document = Open("font_none.pdf");
    GOVInformFonts inform;
    EXPECT_EQ(inform.NothingFoundMessageID(), 4309872);
    RunInventory(inform, *document);
    EXPECT_FALSE(inform.HasLogged());
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document->GetPDFDoc());
    // Fatal checks, because the lines after them go through these pointers.
    ASSERT_NE(slice, nullptr);
    ASSERT_NE(slice->GetRecordCollection(), nullptr);
    // The one record is the nothing-found message, which HasLogged does not count.
    EXPECT_EQ(slice->GetRecordCollection()->GetRecordCount(), 1);
}

} // namespace govinformfontstest
