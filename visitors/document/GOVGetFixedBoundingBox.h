#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

// Gathers the union and the intersection of the page-space boxes of the elements (only the
// selected ones, on request, and then also selected sub-paths of unselected paths) and, on
// request, of the clip paths and clip texts. Clips and form boxes cut the elements' boxes only
// in clipping mode; an unbounded box that nothing limits is left out.
class GOVGetFixedBoundingBox : public GOVisitorBase {
public:
    // Both targets may be null; each counted box is also united into, or intersected with, them.
    GOVGetFixedBoundingBox(bool onlySelected, bool includeClipObjects,
                           GRectBase<double>* unionTarget, GRectBase<double>* intersectionTarget);
    // The flags, the boxes so far and the targets; an empty stack.
    GOVGetFixedBoundingBox(const GOVGetFixedBoundingBox& other);
    ~GOVGetFixedBoundingBox() override;

    // Before the run.
    void SetUseClipping(bool useClipping) { mUseClipping = useClipping; }
    // The union: (0, 0, 0, 0) when nothing counted. True when it is not upside down.
    bool GetBoundingBox(GRectBase<double>& out) const;
    // The intersection: unbounded when nothing counted, (0, 0, 0, 0) once empty.
    bool GetIntersectionBox(GRectBase<double>& out) const;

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
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitElement(GOElement* element) override;

private:
    void Count(const GRectBase<double>& box);
    void CountClip(GOClippingObject* clip);
    GRectBase<double> Top() const;
    void PopLimit();

    bool mOnlySelected;
    bool mIncludeClipObjects;
    bool mUseClipping;
    GRectBase<double> mUnion;
    GRectBase<double> mIntersection;
    GRectBase<double>* mUnionTarget;
    GRectBase<double>* mIntersectionTarget;
    GTable<GRectBase<double>> mBoxes;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
