/*
 * Plays a gap-closing undo record back into the model while page and form contents are walked.
 * Entering a content switches its change tracking off and reinserts the paths taken out of it.
 * Visiting a path first reinserts its removed sub-paths and then swaps changed ones for their
 * saved copies. Leaving switches tracking on again and makes the record forget the content. The
 * record is consumed on the way, since entries are taken out of it rather than read.
 */
#include "visitors/bleed/GOVChangeUndoCloseGapsInContour.h"

#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/bleed/CloseGapsUndoRecord.h"

#include <memory>
#include <utility>

namespace {
namespace undoclosegaps {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;

} // namespace undoclosegaps
} // namespace

GOVChangeUndoCloseGapsInContour::GOVChangeUndoCloseGapsInContour(CloseGapsUndoRecord* record)
    : mRecord(record) {
    mStrategy.AddKinds(GOObjectKindSet(undoclosegaps::kPageContentKind) |
                       GOObjectKindSet(undoclosegaps::kFormContentKind));
}

GOVChangeUndoCloseGapsInContour::~GOVChangeUndoCloseGapsInContour() = default;

GOProcessingStrategy& GOVChangeUndoCloseGapsInContour::GetProcessingStrategy() {
    return mStrategy;
}

GExceptionHandler& GOVChangeUndoCloseGapsInContour::GetExceptionHandler() {
    return mHandler;
}

void GOVChangeUndoCloseGapsInContour::EnterPageContent(GOPageContent* pageContent) {
    Enter(pageContent);
}

void GOVChangeUndoCloseGapsInContour::EnterFormContent(GOFormContent* formContent) {
    Enter(formContent);
}

void GOVChangeUndoCloseGapsInContour::LeavePageContent(GOPageContent* pageContent) {
    Leave(pageContent);
}

void GOVChangeUndoCloseGapsInContour::LeaveFormContent(GOFormContent* formContent) {
    Leave(formContent);
}

void GOVChangeUndoCloseGapsInContour::Enter(GOContent* content) {
    if (!content)
        return;
    // Comes before the record check because Leave enables tracking even without a record.
    content->DisableChangeTracking();
    if (!mRecord)
        return;
    CloseGapsUndoRecord::RemovedPaths removed = mRecord->TakeRemovedPaths(content);
    // Removed from the last to the first: put back the other way round.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        content->InsertAt(it->first, std::move(it->second));
}

void GOVChangeUndoCloseGapsInContour::Leave(GOContent* content) {
    if (!content)
        return;
    content->EnableChangeTracking();
    if (mRecord)
        mRecord->ForgetContent(content);
}

void GOVChangeUndoCloseGapsInContour::VisitPath(GOPath* path) {
    if (!mRecord || !path)
        return;
    CloseGapsUndoRecord::RemovedSubPaths removed = mRecord->TakeRemovedSubPaths(path);
    // Runs backwards as in Enter: after removals at 3 and then 1, inserting at 1 first makes index
    // 3 right again.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        path->InsertSubPath(it->first, it->second.release());
    // Follows the reinsertion so that sub-paths just put back are looked up too. The key is the
    // sub-path now at the index, not the index itself.
    for (int32_t i = path->GetSubPathCount(); i-- > 0;) {
        std::unique_ptr<GOSubPath> saved = mRecord->TakeSavedSubPath(path->GetSubPath(i));
        if (saved)
            path->ReplaceSubPath(i, saved.release());
    }
}
