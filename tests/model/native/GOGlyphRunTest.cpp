/*
 * Checks a run of text entries with displacements between them, where a run of n entries holds n +
 * 1 positions: one before each entry and one after the last. Each test builds a run through
 * appends, inserts or indexed writes, then flattens it with the two helpers below to compare whole
 * lists at once. Entry access past the end grows the run, while position access outside it does
 * not.
 */
#include "model/native/GOGlyphRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goglyphruntest {

std::vector<std::string> Entries(const GOGlyphRun& run) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < run.GetEntryCount(); ++i) {
        // FindEntry is used here because GetEntry would grow the run on an index past its end; the
        // loop bound keeps the pointer valid to dereference.
        const GBuffer* entry = run.FindEntry(i);
        out.emplace_back(entry->Data() != nullptr ? std::string(entry->Data(), entry->Length())
                                                  : std::string());
    }
    return out;
}

std::vector<double> Positions(const GOGlyphRun& run) {
    std::vector<double> out;
    for (int32_t i = 0; i < run.GetPositionCount(); ++i)
        out.push_back(run.GetPosition(i));
    return out;
}

TEST(GOGlyphRunTest, ANewRunHasNoEntryOnePositionZeroAndTheIdentity) {
    const GOGlyphRun run;
    EXPECT_EQ(run.GetEntryCount(), 0);
    EXPECT_EQ(Positions(run), std::vector<double>{0.0});
    EXPECT_FALSE(run.GetStartMatrix().IsNotNearlyEqual(GMatrix()));
}

TEST(GOGlyphRunTest, OnlyTheFirstAppendedEntrySetsTheStartMatrix) {
    GOGlyphRun run;
    run.AppendEntry(GBuffer("AB"), GMatrix(2, 0, 0, 2, 5, 6));
    // The first append left positions {0, 0}; this adds to the last one, giving {0, -250}, and the
    // next append puts a fresh 0 behind it.
    run.AddToLastPosition(-250);
    run.AppendEntry(GBuffer("C"), GMatrix(9, 0, 0, 9, 9, 9));
    EXPECT_EQ(Entries(run), (std::vector<std::string>{"AB", "C"}));
    EXPECT_EQ(Positions(run), (std::vector<double>{0, -250, 0}));
    EXPECT_FALSE(run.GetStartMatrix().IsNotNearlyEqual(GMatrix(2, 0, 0, 2, 5, 6)));
    // A copy is a run of its own.
    GOGlyphRun copy(run);
    copy.SetEntry(0, GBuffer("X"));
    EXPECT_EQ(Entries(run)[0], "AB");
    EXPECT_EQ(Entries(copy)[0], "X");
}

TEST(GOGlyphRunTest, GettingOrSettingAnEntryPastTheEndGrowsTheRun) {
    GOGlyphRun run;
    run.AppendEntry(GBuffer("A"), GMatrix());
    // Reading index 3 of a one-entry run adds empty entries 1 to 3, so there are then 4 entries
    // and 5 positions.
    EXPECT_TRUE(run.GetEntry(3).IsEmpty());
    EXPECT_EQ(Entries(run), (std::vector<std::string>{"A", "", "", ""}));
    EXPECT_EQ(Positions(run), (std::vector<double>{0, 0, 0, 0, 0}));
    run.SetEntry(5, GBuffer("Z"));
    EXPECT_EQ(run.GetEntryCount(), 6);
    EXPECT_EQ(run.GetPositionCount(), 7);
    EXPECT_EQ(Entries(run)[5], "Z");
    // Negative indexes neither grow nor write.
    EXPECT_TRUE(run.GetEntry(-1).IsEmpty());
    run.SetEntry(-1, GBuffer("Q"));
    EXPECT_EQ(run.GetEntryCount(), 6);
}

TEST(GOGlyphRunTest, InsertAndRemoveKeepOneMorePositionThanEntries) {
    GOGlyphRun run;
    run.AppendEntry(GBuffer("A"), GMatrix());
    run.AddToLastPosition(7);
    run.AppendEntry(GBuffer("C"), GMatrix());
    // Positions are {0, 7, 0} before this; 40 goes in at index 1 and pushes 7 to index 2.
    run.InsertEntry(1, GBuffer("B"), 40);
    EXPECT_EQ(Entries(run), (std::vector<std::string>{"A", "B", "C"}));
    // The inserted displacement stands before the new entry, the old one now before "C".
    EXPECT_EQ(Positions(run), (std::vector<double>{0, 40, 7, 0}));
    // The position before the removed entry goes with it, here the leading 0, so 40 becomes the
    // first.
    run.RemoveEntry(0);
    EXPECT_EQ(Entries(run), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Positions(run), (std::vector<double>{40, 7, 0}));
    // Indexes outside the run change nothing.
    run.InsertEntry(5, GBuffer("X"), 1);
    run.RemoveEntry(2);
    run.RemoveEntry(-1);
    EXPECT_EQ(Entries(run), (std::vector<std::string>{"B", "C"}));
}

TEST(GOGlyphRunTest, PositionsReadZeroAndIgnoreWritesOutsideTheRun) {
    GOGlyphRun run;
    run.AppendEntry(GBuffer("A"), GMatrix());
    // One entry gives two positions, so 0 and 1 are valid and 2 is the first index outside.
    const struct {
        int32_t index;
        bool valid;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        run.SetPosition(c.index, 12.5);
        EXPECT_EQ(run.GetPosition(c.index), c.valid ? 12.5 : 0.0);
    }
    // The writes at 2 and 1000 added no positions, unlike SetEntry past the end.
    EXPECT_EQ(run.GetPositionCount(), 2);
}

} // namespace goglyphruntest
