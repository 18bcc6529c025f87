/*
 * Applies one matrix per page to whatever is selected there. The page hook must run first, because
 * it builds the matrix visitor that the element, sub-path and clip hooks use; until then, and
 * again after the page is left, those hooks return 0 and change nothing. Derived classes supply
 * the matrix, can measure the selection with SelectionBox, and can use ExpandAround to put a clone
 * into a run list between visitors that prepare and restore the selection.
 */
#include "visitors/document/GOVGroupMatrixChange.h"

#include "core/containers/GTable.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVChangeMatrix.h"

namespace {

const int32_t kGOVGroupMatrixChangeMode = 1002;
const int32_t kGOVGroupMatrixChangePageContents = 6;
const int32_t kGOVGroupMatrixChangeFormContents = 7;
const int32_t kGOVGroupMatrixChangeClips = 47;
const int32_t kGOVGroupMatrixChangeSubPaths = 17;

} // namespace

GOVGroupMatrixChange::GOVGroupMatrixChange() {
    mStrategy.AddKinds(GOObjectKindSet(kGOVGroupMatrixChangePageContents) |
                       GOObjectKindSet(kGOVGroupMatrixChangeFormContents) |
                       GOObjectKindSet(kGOVGroupMatrixChangeClips) |
                       GOObjectKindSet(kGOVGroupMatrixChangeSubPaths));
}

// The matrix visitor stays null, so a clone does nothing to objects until its own ChangePage has
// run.
GOVGroupMatrixChange::GOVGroupMatrixChange(const GOVGroupMatrixChange& other)
    : GOVDefaultChange(other) {}

GOVGroupMatrixChange::~GOVGroupMatrixChange() = default;

GRectBase<double> GOVGroupMatrixChange::SelectionBox(GOPage& page, bool visible) {
    GRectBase<double> box(0, 0, 0, 0);
    if (visible) {
        // The objects of a selected form count as selected: the expansions of the turn and the
        // mirror deselect them so that the form moves whole, yet they are what shows of it.
        const GOVGetClippedBoundingBox::Predicate accept = [](GOContentObject* object) {
            if (object->IsSelected())
                return true;
            // An unselected object counts as soon as one form around it, at whatever depth, is
            // selected. With two nested forms of which only the outer is selected, the objects of
            // the inner one are accepted.
            for (int32_t i = 0; i < GOContextStack::GetFormDepth(); ++i) {
                const GOForm* form = GOContextStack::FormAt(i);
                if (form != nullptr && form->IsSelected())
                    return true;
            }
            return false;
        };
        GOVGetClippedBoundingBox measure(accept, true, &box);
        page.Process(measure);
    } else {
        GOVGetFixedBoundingBox measure(true, true, &box, nullptr);
        page.Process(measure);
    }
    return box;
}

int32_t GOVGroupMatrixChange::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    bool displaySpace = false;
    const GMatrix m = MakeMatrix(*page, displaySpace);
    // Replaces the visitor of an earlier page. The page hook itself returns 0 and counts no
    // instance, since nothing has been changed yet.
    mMatrix = std::make_unique<GOVChangeMatrix>(m, displaySpace, kGOVGroupMatrixChangeMode);
    return 0;
}

int32_t GOVGroupMatrixChange::ChangeElement(GOElement* element) {
    if (!mMatrix || element == nullptr)
        return 0;
    element->Process(*mMatrix);
    AddOwnInstance();
    return 3;
}

int32_t GOVGroupMatrixChange::ChangeSubPath(GOSubPath* subPath) {
    if (!mMatrix || subPath == nullptr)
        return 0;
    // When the owner path is selected, ChangeElement already runs the matrix over the path.
    // Running it here as well would transform the same points twice, so that a shift by 10 would
    // become one by 20.
    const GOPathBase* path = subPath->GetOwnerPath();
    if (path != nullptr && path->IsSelected())
        return 0;
    subPath->Process(*mMatrix);
    AddOwnInstance();
    return 3;
}

int32_t GOVGroupMatrixChange::ChangeClip(GOClippingObject* clip) {
    if (!mMatrix || clip == nullptr)
        return 0;
    // Clips are handed to the matrix visitor's own strategy instead of being processed directly as
    // elements and sub-paths are.
    mMatrix->GetProcessingStrategy().FirstVisitOfClipState(clip, *mMatrix);
    AddOwnInstance();
    return 3;
}

int32_t GOVGroupMatrixChange::ChangeClipText(GOClipText* clipText) {
    return ChangeClip(clipText);
}

int32_t GOVGroupMatrixChange::ChangeClipPath(GOClipPath* clipPath) {
    return ChangeClip(clipPath);
}

void GOVGroupMatrixChange::LeavePage(GOPage* page) {
    mMatrix.reset();
    GOVDefaultChange::LeavePage(page);
}

// The run list works on a stack of selections. The top is duplicated, pages are combined into the
// duplicate with Or, the optional form step narrows it with And, the clone runs on the result, and
// removing the top brings the untouched selection back. A step added here must leave the stack as
// deep as it found it, or the last operator removes the wrong selection.
void GOVGroupMatrixChange::ExpandAround(GTable<GOVisitorBase*>& runList, bool formContents) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kDuplicateTop));
    append(std::make_unique<GOVSelectPageIfObjSel>(true));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kOr));
    if (formContents) {
        append(std::make_unique<GOVSelectContentsFromForm>(1));
        append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kAnd));
    }
    runList.Append(Clone());
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
}
