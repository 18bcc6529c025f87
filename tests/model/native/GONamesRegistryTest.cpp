// The names registry through its two pools: the selections' single bits and the clipboard's
// slot numbers, the generated "Untitled n" names and id 0 as no id.
#include "model/native/GONamesRegistry.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GONamedClipboard.h"
#include "model/elements/GONamedSelections.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonamesregistrytest {

// Exercises the same registry calls on two pools that differ in their ids: selections hand out
// powers of two from 8 to 134217728, the clipboard counts from 1 to 1024. Free ids behave as a
// queue: Acquire takes from the front and Release appends at the back, so a freed id returns after
// the unused ones. An exhausted pool answers 0, which is also what FindId gives for an absent
// name. SetName stores a name without touching that queue.
std::string Text(const GString& s) {
    return GString::ToStdString(s, GUtf8EncodingGet());
}

TEST(GONamesRegistryTest, SelectionIdsAreTheTwentyFiveBitsInOrderAndReleasedOnesComeLast) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(1));
    EXPECT_EQ(selections->Acquire("a"), 8u);
    EXPECT_EQ(selections->Acquire("b"), 16u);
    EXPECT_EQ(selections->Acquire("c"), 32u);
    selections->Release(8);
    // The 22 bits never used come first, then 8.
    uint32_t last = 0;
    // The 25 bits less those of a, b and c leave 22, the last being 2 to the power 27, or
    // 134217728. The repeated name is no obstacle: each call still gets a new id.
    for (int i = 0; i < 22; ++i)
        last = selections->Acquire("x");
    EXPECT_EQ(last, 134217728u);
    EXPECT_EQ(selections->Acquire("again"), 8u);
    EXPECT_EQ(selections->Acquire("full"), 0u);
    EXPECT_EQ(selections->AcquireUntitled(), 0u);
}

TEST(GONamesRegistryTest, ClipboardIdsRunFromOneAndAReleasedOneComesBackAfter1024) {
    GSharedObject<GONamedClipboard> clipboard(new GONamedClipboard(true));
    EXPECT_EQ(clipboard->Acquire("a"), 1u);
    EXPECT_EQ(clipboard->Acquire("b"), 2u);
    EXPECT_EQ(clipboard->Acquire("c"), 3u);
    clipboard->Release(1);
    EXPECT_EQ(clipboard->Acquire("d"), 4u);
    uint32_t last = 0;
    // Ids 1 to 4 have been handed out, so 1020 more calls reach 1024, and only then does the
    // released 1 come up.
    for (int i = 0; i < 1020; ++i)
        last = clipboard->Acquire("x");
    EXPECT_EQ(last, 1024u);
    EXPECT_EQ(clipboard->Acquire("e"), 1u);
    EXPECT_EQ(clipboard->Acquire("f"), 0u);
}

TEST(GONamesRegistryTest, UntitledNamesTakeTheFirstFreeNumber) {
    GSharedObject<GONamedClipboard> clipboard(new GONamedClipboard(true));
    const uint32_t first = clipboard->AcquireUntitled();
    EXPECT_EQ(Text(clipboard->GetName(first)), "Untitled 1");
    // Taken by hand, this name makes the generator skip 3: it fills 2 first and then jumps to 4.
    clipboard->Acquire("Untitled 3");
    const uint32_t second = clipboard->AcquireUntitled();
    EXPECT_EQ(Text(clipboard->GetName(second)), "Untitled 2");
    const uint32_t fourth = clipboard->AcquireUntitled();
    EXPECT_EQ(Text(clipboard->GetName(fourth)), "Untitled 4");
    // A released name is free again.
    clipboard->Release(first);
    EXPECT_EQ(Text(clipboard->GetName(clipboard->AcquireUntitled())), "Untitled 1");
}

TEST(GONamesRegistryTest, UntitledNamesAreEmptyWithTheFlagOff) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(0));
    const uint32_t id = selections->AcquireUntitled();
    // An id is handed out although its name stays empty, so success shows in the nonzero id and
    // not in the name.
    EXPECT_EQ(id, 8u);
    EXPECT_TRUE(selections->GetName(id).IsEmpty());
    EXPECT_TRUE(selections->MakeUntitledName().IsEmpty());
}

TEST(GONamesRegistryTest, NamesAreListedByAscendingIdAndFoundByName) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(1));
    selections->SetName(512, "five hundred twelve");
    selections->SetName(8, "eight");
    selections->SetName(64, "sixty-four");
    GTable<GString> names;
    // This entry must not survive: the count of 3 and the first name show that GetNames replaces
    // what the table held.
    names.Append("stale");
    ASSERT_EQ(selections->GetNames(names), 3);
    EXPECT_EQ(Text(names[0]), "eight");
    EXPECT_EQ(Text(names[1]), "sixty-four");
    EXPECT_EQ(Text(names[2]), "five hundred twelve");
    EXPECT_EQ(selections->FindId("sixty-four"), 64u);
    EXPECT_EQ(selections->FindId("absent"), 0u);
    // SetName leaves the free list alone: 8 is still handed out first.
    EXPECT_EQ(selections->Acquire("new"), 8u);
}

TEST(GONamesRegistryTest, ReleasedIdsReadEmptyAndIdZeroDoesNothing) {
    GSharedObject<GONamedClipboard> clipboard(new GONamedClipboard(true));
    const uint32_t id = clipboard->Acquire("kept");
    clipboard->Release(id);
    EXPECT_TRUE(clipboard->GetName(id).IsEmpty());
    EXPECT_EQ(clipboard->FindId("kept"), 0u);

    // The count is taken before the calls with 0, since a Release that did not ignore 0 would add
    // a false id to the free ones.
    const int32_t freeBefore = clipboard->GetFreeCount();
    clipboard->SetName(0, "zero");
    clipboard->Release(0);
    EXPECT_EQ(clipboard->GetFreeCount(), freeBefore);
    EXPECT_TRUE(clipboard->GetName(0).IsEmpty());
    EXPECT_EQ(clipboard->FindId("zero"), 0u);
    GTable<GString> names;
    EXPECT_EQ(clipboard->GetNames(names), 0);
}

} // namespace gonamesregistrytest
