#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class CloseGapsUndoRecord;
class GOContent;

// Puts back what a gap closing with an undo record changed on a page: the removed paths at their
// places in their contents, the removed sub-paths at theirs in their paths, and every changed
// sub-path as its saved copy. Change tracking stays off while it works, so the contents count as
// they were before the gap closing, apart from what the gap closing itself marked.
class GOVChangeUndoCloseGapsInContour : public GOVDefault {
public:
    // The record is borrowed and must outlive the walk.
    explicit GOVChangeUndoCloseGapsInContour(CloseGapsUndoRecord* record);
    ~GOVChangeUndoCloseGapsInContour() override;

    GOProcessingStrategy& GetProcessingStrategy() override;
    GExceptionHandler& GetExceptionHandler() override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void VisitPath(GOPath* path) override;

private:
    void Enter(GOContent* content);
    void Leave(GOContent* content);

    CloseGapsUndoRecord* mRecord;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
