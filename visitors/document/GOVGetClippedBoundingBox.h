#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <functional>

class GOClippingObject;
class GOContentObject;

// Unites into the caller's rectangle the page-space boxes of the content objects it accepts,
// each cut by its clip, by the boxes of the forms around it and, on request, by the page's crop
// box (itself cut by the media box). The rectangle is never reset: the caller starts it at
// (0, 0, 0, 0), which stays when nothing is found. Run over a page, or over one object.
class GOVGetClippedBoundingBox : public GOVisitorBase {
public:
    using Predicate = std::function<bool(GOContentObject*)>;

    GOVGetClippedBoundingBox(Predicate accept, bool clipToPageBox, GRectBase<double>* result);
    // Only selected objects, or all of them.
    GOVGetClippedBoundingBox(bool onlySelected, bool clipToPageBox, GRectBase<double>* result);
    GOVGetClippedBoundingBox(bool onlySelected, GRectBase<double>* result);
    // The same predicate, flag and rectangle; an empty box stack.
    GOVGetClippedBoundingBox(const GOVGetClippedBoundingBox& other);
    ~GOVGetClippedBoundingBox() override;

    // The box cut by the clip (none: uncut), then, with toPage, mapped to page space and cut by
    // the innermost enclosing limit; a box within 1.6e-5 of zero on all four edges is nothing.
    GRectBase<double> ClipBox(const GRectBase<double>& box, GOClippingObject* clip, bool toPage);

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    bool ModifiesDocument() const override;
    int32_t GetCategory() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override;
    GExceptionHandler& GetExceptionHandler() override;

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void VisitPath(GOPath* path) override;
    void VisitElement(GOElement* element) override;

private:
    Predicate mAccept;
    bool mClipToPageBox;
    GRectBase<double>* mResult;
    GTable<GRectBase<double>> mBoxes;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
