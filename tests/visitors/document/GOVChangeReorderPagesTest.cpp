/*
 * Follows a page order pattern such as "R1 1-3" from its text to a saved PDF. ParsePattern turns
 * the text into a parsed pattern or an error code, ComputeOrderOf turns that into an order for a
 * given page count, and ComputeMovesOf turns the order into single page moves. Orders hold indexes
 * from 0, while patterns and the expected texts count from 1. The settings tests feed the pattern
 * in through SetSetting and LoadSettings, which must come before any use of it. The last tests
 * reorder generated files and need python3, qpdf and pdftoppm on the command line.
 */
#include "visitors/document/GOVChangeReorderPages.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrReportDatabase.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangereorderpagestest {

using Order = std::vector<int32_t>;

// The order as page numbers from 1, for readable failures.
std::string Numbers(const Order& order) {
    std::string text;
    for (int32_t index : order)
        text += (text.empty() ? "" : " ") + std::to_string(index + 1);
    return text;
}

// A pattern that does not parse gives an empty order, which looks the same as a valid pattern on 0
// pages, so the codes are tested separately.
Order OrderOf(const std::string& pattern, int32_t pages) {
    GOVChangeReorderPages::ReorderPattern parsed;
    Order order;
    if (GOVChangeReorderPages::ParsePattern(GBuffer(pattern.c_str()), parsed) != 0)
        return order;
    GOVChangeReorderPages::ComputeOrderOf(parsed, pages, order);
    return order;
}

// Code 0 is success. The cases give 1 for text out of place, 2 for a nested or second group, 3 for
// a group left open, 4 for a second repetition, 5 for a range that starts at 0 or mixes numbers
// from the front and from the end, and 6 for a range without its end. "(1-" gives 6 and not 3, so
// the missing range end is reported ahead of the open group.
TEST(GOVChangeReorderPagesTest, PatternsParseToTheirCodes) {
    const struct {
        const char* pattern;
        int32_t code;
    } cases[] = {
        {"", 0},
        {"(2 1)...", 0},
        {"R1 1-3", 0},
        {"1 2 3... 10", 0},
        {"R2-R1 1", 0},
        {"5 - 3, r2", 0},
        {"(1 2) 3", 0},
        {"x", 1},
        {"RR1", 1},
        {"R", 1},
        {"1 R", 1},
        {"-3", 1},
        {")", 1},
        {"(1...)", 1},
        {"...", 1},
        {"1..", 1},
        {"(1 2)-3", 1},
        {"((1))", 2},
        {"(1)(2)", 2},
        {"(1 2", 3},
        {"(1)... 2...", 4},
        {"3-R1", 5},
        {"R3-1", 5},
        {"0-3", 5},
        {"1-", 6},
        {"(1-", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        GOVChangeReorderPages::ReorderPattern parsed;
        EXPECT_EQ(GOVChangeReorderPages::ParsePattern(GBuffer(c.pattern), parsed), c.code);
    }
}

// Pages the pattern does not name follow in ascending order, and a page named twice counts once.
// "R2-R1 1" on 4 pages: R2 is page 3 and R1 page 4, then comes 1, and the unnamed 2 ends the
// order. "1 2 3... 10" on 12 pages: the repetition runs on from 3 but leaves out 10, which is
// named later, so it gives 3 to 9, 11 and 12 before 10.
TEST(GOVChangeReorderPagesTest, OrdersFollowThePattern) {
    const struct {
        const char* pattern;
        int32_t pages;
        const char* order;
    } cases[] = {
        {"(2 1)...", 6, "2 1 4 3 6 5"},
        {"R1 1-3", 5, "5 1 2 3 4"},
        {"1 2 3... 10", 10, "1 2 3 4 5 6 7 8 9 10"},
        {"1 2 3... 10", 12, "1 2 3 4 5 6 7 8 9 11 12 10"},
        {"R2-R1 1", 4, "3 4 1 2"},
        {"", 5, "1 2 3 4 5"},
        {"3 1", 5, "3 1 2 4 5"},
        {"9 1", 5, "1 2 3 4 5"},
        {"1 1 2", 3, "1 2 3"},
        {"5-3", 6, "5 4 3 1 2 6"},
        {"R1-R3", 5, "5 4 3 1 2"},
        {"(2 1)... R1", 5, "2 1 4 3 5"},
        {"(1 2) 4", 4, "1 2 4 3"},
        // 0 and R0 name no page.
        {"0 R0 2", 3, "2 1 3"},
        // Ranges far past the page count are clipped, not built.
        {"1-999999999", 3, "1 2 3"},
        {"999999999-2", 3, "3 2 1"},
        {"2147483647999 1", 2, "1 2"},
        {"3 ... ", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + std::to_string(c.pages));
        EXPECT_EQ(Numbers(OrderOf(c.pattern, c.pages)), c.order);
    }
}

// Every index once, for counts up to the largest the pane or a file may ask.
TEST(GOVChangeReorderPagesTest, LargeCountsGiveAPermutation) {
    // The count is high enough that an order built by searching the pages already placed for each
    // new one would be noticeably slow.
    const int32_t pages = 100000;
    for (const char* pattern :
         {"(2 1)...", "R1-R100000", "(1-50000 R1)... 7", "2-100000 2-100000"}) {
        SCOPED_TRACE(pattern);
        const Order order = OrderOf(pattern, pages);
        // The right size together with no index seen twice means that no index is missing either,
        // so these checks are enough to prove a permutation.
        ASSERT_EQ(int32_t(order.size()), pages);
        std::vector<bool> seen(size_t(pages), false);
        for (int32_t index : order) {
            // This has to be a fatal check, because the next lines use the index on the vector
            // without a bounds check.
            ASSERT_TRUE(index >= 0 && index < pages);
            EXPECT_FALSE(seen[size_t(index)]);
            seen[size_t(index)] = true;
        }
    }
}

// A move takes the page at position second and puts it at position first, with positions counted
// after the moves before it. For "R1 1-3" on 9 pages the move (0, 8) alone is enough: page 9 goes
// to the front and 1 to 8 slide back by one.
TEST(GOVChangeReorderPagesTest, MovesReplayedOnTheIdentityGiveTheOrder) {
    for (const char* pattern : {"(2 1)...", "R1 1-3", "R2-R1 1", "7 3 9 1", "", "1-3"}) {
        SCOPED_TRACE(pattern);
        const Order order = OrderOf(pattern, 9);
        std::vector<GOVChangeReorderPages::Move> moves;
        GOVChangeReorderPages::ComputeMovesOf(order, moves);
        Order arranged;
        for (int32_t i = 0; i < 9; ++i)
            arranged.push_back(i);
        for (const auto& move : moves) {
            ASSERT_LT(move.first, move.second);
            const int32_t page = arranged[size_t(move.second)];
            // Since first is smaller than second, taking the page out shifts nothing at or before
            // the target, so first is still right for the insertion.
            arranged.erase(arranged.begin() + move.second);
            arranged.insert(arranged.begin() + move.first, page);
        }
        EXPECT_EQ(Numbers(arranged), Numbers(order));
        // An order that leaves every page in place needs no move.
        if (Numbers(order) == "1 2 3 4 5 6 7 8 9") {
            EXPECT_TRUE(moves.empty());
        }
    }
}

TEST(GOVChangeReorderPagesTest, SettingsLoadByKindAndRoundTripThroughARecord) {
    GOVChangeReorderPages fix;
    EXPECT_EQ(fix.GetPreviewPageCount(), 20);
    EXPECT_TRUE(fix.GetMovePageLabels());
    fix.SetSetting(GBuffer("NewPageOrdering"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("(2 1)..."))));
    fix.SetSetting(GBuffer("NumPreviewPages"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    fix.SetSetting(GBuffer("MovePageLabels"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // Values given to SetSetting are taken up here, by kind: a GBuffer for the pattern, an int32_t
    // for the count and a bool for the labels.
    fix.LoadSettings();
    Order preview;
    // The preview uses the preview page count as its number of pages, so "(2 1)..." on 4 pages
    // gives 2 1 4 3.
    fix.PreviewOrder(preview);
    EXPECT_EQ(Numbers(preview), "2 1 4 3");

    // A value of another kind is not taken.
    fix.SetSetting(GBuffer("NumPreviewPages"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    // The count stays at the 4 loaded before. It becomes neither 1, the bool read as a number, nor
    // the default of 20.
    EXPECT_EQ(fix.GetPreviewPageCount(), 4);

    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    fix.WriteHeader(record);
    fix.WriteSettings(record);
    GBuffer stored;
    ASSERT_TRUE(record.ReadString(1, stored));
    EXPECT_TRUE(stored == GBuffer("(2 1)..."));
    // The stored values differ from the defaults, 4 against 20 and false against true, so a reader
    // that skipped them would fail the checks below.
    GOVChangeReorderPages reader;
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_TRUE(reader.GetPattern() == GBuffer("(2 1)..."));
    EXPECT_EQ(reader.GetPreviewPageCount(), 4);
    EXPECT_FALSE(reader.GetMovePageLabels());
}

// The message numbers run in step with the parse codes: code 1 gives 474910 and code 6 gives
// 474915, which is 474909 plus the code. A new code would have to fit into this row or break the
// pattern.
TEST(GOVChangeReorderPagesTest, ValidateNamesTheParseError) {
    const struct {
        const char* pattern;
        int32_t message;
    } cases[] = {{"(2 1)...", 0},       {"x", 474910},    {"((1))", 474911}, {"(1", 474912},
                 {"1... 2...", 474913}, {"3-R1", 474914}, {"1-", 474915}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        GOVChangeReorderPages fix;
        fix.SetSetting(
            GBuffer("NewPageOrdering"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer(c.pattern))));
        fix.LoadSettings();
        GString why;
        EXPECT_EQ(fix.Validate(why), c.message == 0);
        if (c.message != 0) {
            EXPECT_TRUE(why == GetLocalizedString(c.message));
        }
        // A pattern that does not parse changes nothing.
        Order order;
        fix.ComputeOrder(5, order);
        // On 5 pages a valid pattern gives a full order, so an empty one can only mean that
        // parsing failed.
        EXPECT_EQ(order.empty(), c.message != 0);
    }
}

// Documents reordered in memory, saved, and judged by qpdf (page order and labels) and by
// pdftoppm (each page renders as its source page did).
class ReorderDocumentTest : public documentrun::DocumentRunTest {
protected:
    // EXPECT is used because gtest's ASSERT macros work only in functions that return void. After
    // a failed script the path is still returned, and the test goes on with the failure recorded.
    std::string Make(const std::string& name, int32_t pages) {
        const std::string path = mScratch.Path(name);
        EXPECT_EQ(shellcommand::RunCommand("python3 '" QZV_SOURCE_DIR
                                           "/tests/visitors/document/make_marked_pages.py' " +
                                           std::to_string(pages) + " '" + path + "'"),
                  0);
        return path;
    }

    // The page marks in qpdf's page order, then the labels qpdf reads per page.
    static std::vector<std::string> Marks(const std::string& path) {
        // A file of n pages gives 2n lines: marks at 0 to n-1 and labels at n to 2n-1. For 5 pages
        // the label of the first page is at index 5.
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("python3 '" QZV_SOURCE_DIR
                                           "/tests/visitors/document/page_marks.py' '" +
                                               path + "'",
                                           &out),
                  0);
        std::vector<std::string> lines;
        std::istringstream stream(out);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // With -singlefile the output name gets no page number, so it is exactly the stem plus ".pgm",
    // and a later call with the same stem overwrites it. If the file is missing the result is an
    // empty string.
    std::string Render(const std::string& path, int32_t page, const std::string& stem) {
        const std::string base = mScratch.Path(stem);
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -gray -r 36 -singlefile -f " +
                                           std::to_string(page) + " -l " + std::to_string(page) +
                                           " '" + path + "' '" + base + "'"),
                  0);
        std::ifstream file(base + ".pgm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Runs the whole change on one file and saves the result under another name, so the input
    // stays as it was for comparison. The result of ChangeDocument is returned, and the number of
    // instances reported goes out through the pointer.
    int32_t Reorder(const std::string& in, const std::string& out, const char* pattern,
                    bool moveLabels, int* instances) {
        GODocument document(recordfile::PathOf(in));
        GOVChangeReorderPages fix;
        fix.SetSetting(GBuffer("NewPageOrdering"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer(pattern))));
        fix.SetSetting(GBuffer("MovePageLabels"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(moveLabels)));
        fix.LoadSettings();
        // Severity is set before the run and its record configuration are prepared, and both are
        // ready before ChangeDocument reports anything.
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.PrepareRun();
        fix.PrepareRecordConfiguration();
        int32_t result = 0;
        {
            // The block limits this scope to the ChangeDocument call, for which the document is
            // made the current one. The findings are counted after it closes.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            result = fix.ChangeDocument(&document);
        }
        *instances = InstancesOf(document, fix);
        document.SetSavePath(recordfile::PathOf(out));
        document.Save(nullptr);
        return result;
    }

    scratch::ScratchFolder mScratch;
};

TEST_F(ReorderDocumentTest, PagesAndLabelsTakeTheNewOrderAndRenderAsTheirSources) {
    const std::string in = Make("in.pdf", 5);
    const std::vector<std::string> before = Marks(in);
    ASSERT_EQ(before.size(), 10u);
    const struct {
        bool moveLabels;
        const char* name;
    } cases[] = {{true, "moved.pdf"}, {false, "kept.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = mScratch.Path(c.name);
        int instances = 0;
        EXPECT_EQ(Reorder(in, out, "R1 1-3", c.moveLabels, &instances), 3);
        EXPECT_EQ(instances, 1);
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "'", &check), 0) << check;
        const std::vector<std::string> after = Marks(out);
        ASSERT_EQ(after.size(), 10u);
        const int sources[] = {4, 0, 1, 2, 3};
        for (int page = 0; page < 5; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(after[size_t(page)], before[size_t(sources[page])]);
            EXPECT_EQ(after[size_t(5 + page)],
                      before[size_t(5 + (c.moveLabels ? sources[page] : page))]);
            const std::string rendered = Render(out, page + 1, "after");
            // Two missing renderings would both be empty and compare as equal, so this check comes
            // first.
            EXPECT_FALSE(rendered.empty());
            EXPECT_TRUE(rendered == Render(in, sources[page] + 1, "before"));
        }
    }
}

// The patterns reach the same end by different ways: "" names nothing, "1 2" names pages already
// in place, "9 1" names a page beyond the 4 there are, and "(1" does not parse.
TEST_F(ReorderDocumentTest, AnOrderThatMovesNothingChangesNothing) {
    const std::string in = Make("in.pdf", 4);
    for (const char* pattern : {"", "1 2", "9 1", "(1"}) {
        SCOPED_TRACE(pattern);
        int instances = 0;
        EXPECT_EQ(Reorder(in, mScratch.Path("same.pdf"), pattern, true, &instances), 0);
        EXPECT_EQ(instances, 0);
    }
}

} // namespace govchangereorderpagestest
