/*
 * Checks the editing visitors from two sides: what the library registers under each id, and the
 * run list an edit expands into. Both tests install the creators, start the library, do their
 * checks and then undo the two steps in reverse order, because the registered visitors are state
 * the tests share. Expected run lists are written as Step values, and IsStep matches each one
 * against the visitor that ExpandInto put at the same position. No document is opened, so the
 * edits are judged by type, id and settings alone.
 */
#include "visitors/editing/GOVEditingVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/editing/GOVAddTracePath.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeCreateVarnish.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"
#include "visitors/editing/GOVChangeLayering.h"
#include "visitors/editing/GOVChangeScaleSelection.h"
#include "visitors/editing/GOVChangeSelectionToForm.h"
#include "visitors/editing/GOVChangeSeparateStrokeAndFill.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goveditingvisitorstest {

// Walked twice by the test below: with the library up each id must give a visitor, and after the
// shutdown none of them may.
const int32_t kIds[] = {1113, 1082, 1083, 1084, 1085, 1086, 2099, 4918, 2061, 2073, 4872, 2003,
                        3176, 3177, 2057, 4863, 1054, 2017, 1056, 4725, 4877, 4880, 1007, 2001,
                        4927, 2060, 2058, 2013, 2015, 4896, 4878, 1019, 4919, 1042, 4339, 4338};

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVEditingVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    GOVInstallEditingVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        // The visitor returned belongs to the caller, so the unique_ptr deletes it at the end of
        // each round.
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        // A row that still holds kGOVVisitorIdOpen fails here, before its value is used in a
        // comparison. The sub-kind and the name message are guarded in the same way below.
        ASSERT_NE(row->flags, kGOVVisitorIdOpen);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        ASSERT_NE(row->subKind, kGOVVisitorIdOpen);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        ASSERT_NE(row->nameMessage, kGOVVisitorIdOpen);
        GString name;
        visitor->GetName(name);
        GString expected;
        // The expected name is looked up under the message id of the row, so the check holds
        // whatever text the string table gives for it.
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        EXPECT_TRUE(name == expected);
    }
    // The object order's prototype brings every object to the front, met last first.
    std::unique_ptr<GOVisitorBase> layering(CreateVisitor(GOVChangeLayering::kVisitorID));
    // The cast gives null both for a missing visitor and for one of another class, so the one
    // assertion after it covers both.
    auto* order = dynamic_cast<GOVChangeLayering*>(layering.get());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetOperation(), GOVChangeLayering::kToFront);
    EXPECT_EQ(order->GetProcessingStrategy().GetContentOrder(), GOProcessingStrategy::kLastToFirst);
    GOVLibraryShutdown();
    GOVRemoveEditingVisitors();
    // The temporary unique_ptr also deletes a visitor that is created here by mistake, so a
    // failing check does not leak it.
    for (int32_t id : kIds)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

// One step of a run list: a select operator by code, a companion visitor with its argument, or
// the visitor's own clone.
struct Step {
    // Decides which class IsStep casts the visitor to and how it reads the argument.
    enum Kind {
        kOperator,
        kLastAdded,
        kContentsFromForm,
        kIsolateClips,
        kClipIfSelected,
        kPageIfSelected,
        kSelf
    } kind;
    // A code for kOperator, a mode for kLastAdded, a select action for kContentsFromForm. For
    // kIsolateClips and kPageIfSelected it is a flag, where non-zero means true. kClipIfSelected
    // and kSelf ignore it, and the lists below write 0 there.
    int32_t argument;
};

// What the step in the run list is, or why not.
::testing::AssertionResult IsStep(const GOVisitorBase* visitor, const Step& step,
                                  const GOVisitorBase& expanded) {
    // Every case returns on both of its paths, so the statement after the switch is reached only
    // with a kind outside the enum.
    switch (step.kind) {
    case Step::kOperator: {
        const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor);
        if (op && op->GetCode() == step.argument)
            return ::testing::AssertionSuccess();
        // An operator with the wrong code is reported with the code it has, which tells a swapped
        // operator from a visitor of another class.
        return ::testing::AssertionFailure()
               << "not the select operator " << step.argument
               << (op ? " (code " + std::to_string(op->GetCode()) + ")" : "");
    }
    case Step::kLastAdded: {
        const auto* mark = dynamic_cast<const GOVSetLastAdded*>(visitor);
        if (mark && mark->GetMode() == step.argument)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the last-added marking " << step.argument;
    }
    case Step::kContentsFromForm: {
        const auto* contents = dynamic_cast<const GOVSelectContentsFromForm*>(visitor);
        if (contents && contents->GetSelectAction() == step.argument)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the form-content select " << step.argument;
    }
    case Step::kIsolateClips: {
        const auto* isolate = dynamic_cast<const GOVChangeIsolateClippaths*>(visitor);
        if (isolate && isolate->GetUnselectedObjects() == (step.argument != 0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the clip isolation " << step.argument;
    }
    case Step::kClipIfSelected:
        if (dynamic_cast<const GOVSelectClipIfObjectSelected*>(visitor))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the clip select";
    case Step::kPageIfSelected: {
        const auto* pages = dynamic_cast<const GOVSelectPageIfObjSel*>(visitor);
        if (pages && pages->GetPageObjectOnly() == (step.argument != 0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the page select " << step.argument;
    }
    case Step::kSelf:
        // The clone must be an object of its own, because the test deletes the list entries and
        // the expanded visitor separately. typeid asks for exactly the same class, where a
        // dynamic_cast would also accept a derived one. The id is compared as well, since one
        // class can answer with different ids, as GOVMoveObjectsInOutBox does for its direction.
        if (visitor != &expanded && typeid(*visitor) == typeid(expanded) &&
            visitor->GetID() == expanded.GetID())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not a clone of the visitor";
    }
    return ::testing::AssertionFailure() << "unknown step";
}

// The run lists the geometric edits expand into: the objects inside selected forms deselected
// where they move or scale with their form, the clips of selected objects brought along, the
// last-added marks cleared before the fixes that add objects, and the selection stack left as
// it was found.
TEST(GOVEditingVisitorsTest, GeometricEditsExpandIntoTheirRunLists) {
    GOVInstallEditingVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const Step kDuplicate{Step::kOperator, GOVSelectOperator::kDuplicateTop};
    const Step kOr{Step::kOperator, GOVSelectOperator::kOr};
    const Step kAnd{Step::kOperator, GOVSelectOperator::kAnd};
    const Step kRemoveTop{Step::kOperator, GOVSelectOperator::kRemoveTop};
    const Step kSelectAll{Step::kOperator, GOVSelectOperator::kSelectAll};
    const Step kSelf{Step::kSelf, 0};
    // The select-all exists only for the marking: kRemoveTop drops it again before the edit runs,
    // so the edit works on the selection that was there before the list began.
    const std::vector<Step> kMarkingAdded = {kSelectAll, {Step::kLastAdded, 0}, kRemoveTop, kSelf};
    // Starting from one selection on the stack, the depth runs 2 after the duplicate, 3 after the
    // clip select, 2 after kOr, 3 after the form contents, 2 after kAnd, and 1 after the closing
    // kRemoveTop. The edit therefore works on the adjusted duplicate, and the selection it came
    // from survives.
    const std::vector<Step> kInOutBox = {kDuplicate,
                                         {Step::kIsolateClips, 0},
                                         {Step::kClipIfSelected, 0},
                                         kOr,
                                         {Step::kContentsFromForm, 1},
                                         kAnd,
                                         kSelf,
                                         kRemoveTop};
    // Each row builds its visitor through a function, so it is made inside the loop, after the
    // library has started, and the table itself owns no visitor.
    const struct {
        const char* name;
        std::function<GOVisitorBase*()> make;
        std::vector<Step> steps;
    } kCases[] = {
        {"into the box", [] { return new GOVMoveObjectsInOutBox(0, true, false); }, kInOutBox},
        {"out of the box", [] { return new GOVMoveObjectsInOutBox(0, false, true); }, kInOutBox},
        {"scale",
         [] { return new GOVChangeScaleSelection(); },
         {kDuplicate,
          {Step::kPageIfSelected, 1},
          kOr,
          {Step::kClipIfSelected, 0},
          kOr,
          {Step::kContentsFromForm, 1},
          kAnd,
          kSelf,
          kRemoveTop}},
        {"selection to form",
         [] { return new GOVChangeSelectionToForm(); },
         {kSelectAll,
          {Step::kLastAdded, 0},
          kRemoveTop,
          kDuplicate,
          {Step::kContentsFromForm, 0},
          kOr,
          {Step::kIsolateClips, 1},
          kSelf,
          kRemoveTop}},
        {"line-art crop", [] { return new GOVChangeCropLineArtToClip(); }, kMarkingAdded},
        {"line-art crop into copies",
         [] { return new GOVChangeCropLineArtToClip(true, true, 0, true, false, true); },
         kMarkingAdded},
        {"combination into a copy",
         [] { return new GOVChangeCombineLineArt(GOVChangeCombineLineArt::kIntersect, true); },
         kMarkingAdded},
        {"combination in place",
         [] { return new GOVChangeCombineLineArt(GOVChangeCombineLineArt::kUnite, false); },
         {kSelf}},
        {"strokes to fills", [] { return new GOVChangeConvertStrokeToFill(); }, kMarkingAdded},
        {"stroke and fill apart", [] { return new GOVChangeSeparateStrokeAndFill(); },
         kMarkingAdded},
        {"varnish", [] { return new GOVChangeCreateVarnish(); }, kMarkingAdded},
        {"copied graphics", [] { return new GOVAddArbitraryObject(); }, kMarkingAdded},
        {"trace path",
         [] { return new GOVAddTracePath(); },
         {kSelectAll,
          {Step::kLastAdded, 0},
          kRemoveTop,
          kDuplicate,
          {Step::kPageIfSelected, 1},
          kOr,
          kSelf,
          kRemoveTop}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOVisitorBase> visitor(c.make());
        GTable<GOVisitorBase*> list;
        visitor->ExpandInto(list);
        // The table holds bare pointers that the test has to delete. They are taken over before
        // the length is asserted, because a failed assertion leaves the test at once and would
        // leak them.
        std::vector<std::unique_ptr<GOVisitorBase>> owned;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            owned.emplace_back(list[i]);
        // The loop below indexes owned by the number of expected steps, so a shorter list must
        // stop the test before it is read past its end.
        ASSERT_EQ(size_t(list.GetCount()), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_TRUE(IsStep(owned[i].get(), c.steps[i], *visitor)) << "step " << i;
    }
    // The box move keeps its direction in the clone it runs.
    GOVMoveObjectsInOutBox outOf(0, false, false);
    GTable<GOVisitorBase*> list;
    outOf.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    // The same eight steps as kInOutBox, in which the clone of the edit is at index 6, just before
    // the closing kRemoveTop. The length is asserted first so that index 6 exists.
    ASSERT_EQ(list.GetCount(), 8);
    auto* clone = dynamic_cast<GOVMoveObjectsInOutBox*>(owned[6].get());
    ASSERT_NE(clone, nullptr);
    // The direction shows in two places, the flag and the id, and the clone has to carry both.
    EXPECT_FALSE(clone->IsMoveInto());
    EXPECT_EQ(clone->GetID(), GOVMoveObjectsInOutBox::kOutOfID);
    // Undone in the reverse order of the set-up, so the library is down before the creators it
    // registered from are removed.
    GOVLibraryShutdown();
    GOVRemoveEditingVisitors();
}

} // namespace goveditingvisitorstest
