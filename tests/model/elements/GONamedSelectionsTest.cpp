// Selection steps on a page recorded as its colorant program, and named selections saving and
// restoring the last expression of a page's program and marking objects by their id bit.
#include "model/elements/GONamedSelections.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GONamedClipboard.h"
#include "model/elements/GONamedStore.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "model/native/GOColorantSelectionPushOperator.h"
#include "model/native/GOColorantSelectionSimpleOperator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonamedselectionstest {

using Simple = GOColorantSelectionSimpleOperator;

// Tests that a page records its selection steps as a colorant program beside the ordinary
// selection stack, and that the last expression of a program can be saved under an id and restored
// on another page. A setter may leave a pending step on the page, the next push turns it into a
// recorded step, and Evaluate runs the program for a colorant name. The fixture's document has two
// pages: the first is the source of a saved state, the second the target of a restore. The
// remaining tests cover marking objects and the store that hands out the registries.
class GONamedSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        mDocument->InsertNewPage(1, GRectBase<double>(0, 0, 100, 100));
        mPage = mDocument->GetPage(0);
    }
    // Order matters: the page handle is let go before the document, and the document before the
    // library is shut down.
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // A reference into the page, so each call sees the steps recorded up to then.
    const GOColorantSelectionProgram& Program() const { return mPage->GetColorantProgram(); }
    // The simple kind of a step, or -1 for another operator.
    int32_t KindAt(int32_t index) const {
        auto* simple = dynamic_cast<const Simple*>(Program().GetStep(index).mOperator);
        return simple ? simple->GetKind() : -1;
    }

    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GOPage> mPage;
};

// Each operation runs on the page and on a plain GOSelectable that had the same two pushes. The
// plain one is the yardstick: recording must not alter what happens to the stack.
TEST_F(GONamedSelectionsTest, PageOperationsRecordTheirStepsAndStillChangeTheStack) {
    struct Case {
        const char* name;
        std::function<void(GOSelectable&)> operation;
        // -1 for Roll, which is recorded by an operator of another class than the simple one.
        int32_t kind;
    };
    const Case cases[] = {
        {"PopAnd", [](GOSelectable& p) { p.PopAnd(); }, Simple::kPopAnd},
        {"PopOr", [](GOSelectable& p) { p.PopOr(); }, Simple::kPopOr},
        {"PopXor", [](GOSelectable& p) { p.PopXor(); }, Simple::kPopXor},
        {"Invert", [](GOSelectable& p) { p.Invert(); }, Simple::kInvert},
        {"Pop", [](GOSelectable& p) { p.Pop(); }, Simple::kPop},
        {"DuplicateTop", [](GOSelectable& p) { p.DuplicateTop(); }, Simple::kDuplicateTop},
        {"Roll", [](GOSelectable& p) { p.Roll(2, 1); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties both the program and the stack; otherwise the steps of the row before would add
        // to the count of 3.
        mPage->Clear();
        ASSERT_EQ(Program().GetStepCount(), 0);
        mPage->PushSelection(true);
        mPage->PushSelection(false);
        GOSelectable plain;
        plain.PushSelection(true);
        plain.PushSelection(false);
        c.operation(*mPage);
        c.operation(plain);
        EXPECT_EQ(mPage->GetSelectionStack(), plain.GetSelectionStack());
        ASSERT_EQ(Program().GetStepCount(), 3);
        EXPECT_EQ(KindAt(0), Simple::kPushTrue);
        EXPECT_EQ(KindAt(1), Simple::kPushFalse);
        EXPECT_EQ(KindAt(2), c.kind);
        // No step here names a colorant, so the answer rests on the steps alone and must equal the
        // plain top value. With true and false pushed, PopOr gives true and PopAnd gives false.
        EXPECT_EQ(Program().Evaluate(GBuffer("Cyan")), plain.IsSelected());
    }
    mPage->Clear();
    EXPECT_EQ(Program().GetStepCount(), 0);
    EXPECT_EQ(mPage->GetSelectionStack(), 0);
}

// SetAllColorants and its like decide what the next push records. The pushed values are picked to
// differ from the recorded ones: the row for all colorants pushes false yet records a push of
// true, while the stack still takes the false.
TEST_F(GONamedSelectionsTest, PendingStepDecidesWhatAPushRecords) {
    struct Case {
        const char* name;
        std::function<void(GOPage&)> prepare;
        bool pushed;
        int32_t steps;
        int32_t kind;
    };
    const Case cases[] = {
        {"pushed value", [](GOPage&) {}, false, 1, Simple::kPushFalse},
        {"all colorants", [](GOPage& p) { p.SetAllColorants(); }, false, 1, Simple::kPushTrue},
        {"no colorants", [](GOPage& p) { p.SetNoColorants(); }, true, 1, Simple::kPushFalse},
        {"colorant list", [](GOPage& p) { p.SetColorantList(GBuffer("Cyan")); }, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPage->Clear();
        c.prepare(*mPage);
        mPage->PushSelection(c.pushed);
        // A pending step serves one push; after it, pushes record their own value again.
        EXPECT_EQ(mPage->GetPendingColorantStep(), GOPage::kPushSelected);
        EXPECT_EQ(mPage->IsSelected(), c.pushed);
        ASSERT_EQ(Program().GetStepCount(), c.steps);
        EXPECT_EQ(KindAt(0), c.kind);
    }
    // The gathered list was emptied by the push: the list step is alone, and a later list push
    // holds only its own names.
    mPage->Clear();
    mPage->SetColorantList(GBuffer("Cyan"));
    // Two calls before one push gather both names into a single step.
    mPage->SetColorantList(GBuffer("Magenta"));
    EXPECT_EQ(mPage->GetPendingColorantStep(), GOPage::kPushColorantList);
    mPage->PushSelection(false);
    mPage->SetColorantList(GBuffer("Black"));
    mPage->PushSelection(false);
    ASSERT_EQ(Program().GetStepCount(), 2);
    auto* second =
        dynamic_cast<const GOColorantSelectionPushOperator*>(Program().GetStep(1).mOperator);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNames().Count(), 1);
    // Joins the two lists: Magenta is in the first, Black in the second, Yellow in neither.
    mPage->PopOr();
    EXPECT_TRUE(Program().Evaluate(GBuffer("Magenta")));
    EXPECT_TRUE(Program().Evaluate(GBuffer("Black")));
    EXPECT_FALSE(Program().Evaluate(GBuffer("Yellow")));
}

// The source program is push true, push Cyan, push Magenta, or. Its last expression is the final
// three steps, so the leading push of true is not saved.
TEST_F(GONamedSelectionsTest, SavedExpressionIsRestoredOnAnotherPage) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(1));
    const uint32_t id = selections->Acquire("inks");
    mPage->PushSelection(true);
    mPage->SetColorantList(GBuffer("Cyan"));
    mPage->PushSelection(true);
    mPage->SetColorantList(GBuffer("Magenta"));
    mPage->PushSelection(true);
    mPage->PopOr();
    selections->SaveState(id, *mPage);
    ASSERT_TRUE(selections->HasState(id));

    GSharedObject<GOPage> other = mDocument->GetPage(1);
    // A step that is already there shows that restoring appends: 1 + 3 gives the 4 steps counted
    // below.
    other->PushSelection(false);
    selections->RestoreState(id, *other);
    // This state tells the next push that its step is already in the program. Were the push to
    // record as well, the program would hold two values for one on the stack.
    EXPECT_EQ(other->GetPendingColorantStep(), GOPage::kProgramSet);
    // The select-restore step pushes the saved selection bit: nothing more is recorded.
    other->PushSelection(true);
    const GOColorantSelectionProgram& program = other->GetColorantProgram();
    ASSERT_EQ(program.GetStepCount(), 4);
    // Copied steps keep their sizes and depths.
    EXPECT_EQ(program.GetStep(3).mSize, 3);
    EXPECT_EQ(program.GetStep(3).mDepth, 2);
    EXPECT_TRUE(program.Evaluate(GBuffer("Cyan")));
    EXPECT_FALSE(program.Evaluate(GBuffer("Black")));
    // False and (Cyan or Magenta) is false. program is a reference, so it already includes this
    // new step.
    other->PopAnd();
    EXPECT_FALSE(program.Evaluate(GBuffer("Cyan")));

    // Never saved: the program is left alone.
    const int32_t before = program.GetStepCount();
    selections->RestoreState(16, *other);
    selections->RestoreState(0, *other);
    EXPECT_EQ(program.GetStepCount(), before);
}

TEST_F(GONamedSelectionsTest, SavingAgainKeepsOnlyTheSecondState) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(1));
    const uint32_t id = selections->Acquire("again");
    mPage->SetAllColorants();
    mPage->PushSelection(false);
    selections->SaveState(id, *mPage);
    mPage->Clear();
    mPage->SetNoColorants();
    mPage->PushSelection(false);
    // Two inversions cancel out but make the second state three steps long. The first state has
    // one step and would evaluate to true; had both been kept, four steps would come back.
    mPage->Invert();
    mPage->Invert();
    selections->SaveState(id, *mPage);

    GSharedObject<GOPage> other = mDocument->GetPage(1);
    selections->RestoreState(id, *other);
    ASSERT_EQ(other->GetColorantProgram().GetStepCount(), 3);
    EXPECT_FALSE(other->GetColorantProgram().Evaluate(GBuffer("Cyan")));

    // An empty selection saved over a state leaves nothing to restore.
    mPage->Clear();
    selections->SaveState(id, *mPage);
    EXPECT_FALSE(selections->HasState(id));
}

// The id itself is the bit set in the user flags. An id of 0 has no bit, so clearing with it
// changes nothing.
TEST_F(GONamedSelectionsTest, MarkObjectSetsAndClearsTheIdBit) {
    GSharedObject<GONamedSelections> selections(new GONamedSelections(1));
    const uint32_t id = selections->Acquire("marked");
    selections->MarkObject(*mPage, id, true);
    EXPECT_EQ(mPage->GetUserFlags(), id);
    selections->MarkObject(*mPage, 0, false);
    EXPECT_EQ(mPage->GetUserFlags(), id);
    selections->MarkObject(*mPage, id, false);
    EXPECT_EQ(mPage->GetUserFlags(), 0u);
}

// A second request must return the same object, so that all holders of a registry share its names
// and ids.
TEST_F(GONamedSelectionsTest, StoreMakesEachRegistryOnceWithItsOption) {
    GONamedStore store(0);
    const GSharedObject<GONamedSelections> selections = store.GetNamedSelections();
    EXPECT_EQ(store.GetNamedSelections().Get(), selections.Get());
    const GSharedObject<GONamedClipboard> clipboard = store.GetNamedClipboard();
    EXPECT_EQ(store.GetNamedClipboard().Get(), clipboard.Get());
    // In this store the first untitled selection gets id 8 and an empty name. The clipboard
    // numbers its entries separately and starts at 1.
    EXPECT_EQ(selections->AcquireUntitled(), 8u);
    EXPECT_TRUE(selections->GetName(8).IsEmpty());
    EXPECT_EQ(clipboard->Acquire("first"), 1u);
}

} // namespace gonamedselectionstest
