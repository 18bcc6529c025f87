#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"

#include <cstdint>
#include <utility>

class GOObject;
class GOPage;

// The selected line art of a page as contours: one compound (a table of closed sub-paths in
// display space, also inside forms) per selected unfilled path. What cannot be a contour goes to
// the problem list with its reason.
class GetSelectedContoursVisitor : public GOVDefault {
public:
    // A compound: one segment buffer per closed sub-path.
    using Compound = GTable<GOPathSegments>;
    enum Problem : int32_t {
        kNotLineArt = 0,
        kNotClosed = 1,
        kTooFewNodes = 2,
        kFilled = 3,
    };
    using ProblemList = GTable<std::pair<int32_t, GOObject*>>;

    // Everything is borrowed; the object set may be null.
    GetSelectedContoursVisitor(GTable<Compound>* contours, GOVBleedObjectSet* objects,
                               ProblemList* problems);
    ~GetSelectedContoursVisitor() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void EnterPageContent(GOPageContent* pageContent) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPath(GOPath* path) override;
    void VisitElement(GOElement* element) override;

    void AddContour(GOSubPath* subPath);

private:
    GTable<Compound>* mContours;
    GOVBleedObjectSet* mObjects;
    ProblemList* mProblems;
    void AddProblem(int32_t reason, GOObject* object);

    Compound mCurrent;
    // Sub-paths came through VisitSubPath since the last path: the path does not add its
    // sub-paths again.
    bool mSubPathsSeen = false;
    // Objects already listed as problems, each listed once.
    GOVBleedObjectSet mListed;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// Runs the visitor over the page's content: the table, the set and the list are emptied first.
void CollectPageContours(GOPage* page, GTable<GetSelectedContoursVisitor::Compound>& contours,
                         GOVBleedObjectSet* objects,
                         GetSelectedContoursVisitor::ProblemList& problems);
