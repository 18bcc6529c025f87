#pragma once

#include "core/containers/GDict.h"
#include "core/geometry/GRectBase.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/bleed/GOVGetElementIntersectionsWithEdge.h"
#include "visitors/framework/GOVComparator.h"

#include <cstdint>
#include <vector>

class GOBleedDecisions;
class GOClipPath;
class GOOCGroup;

// Decides, in one walk over a page, what every painted element needs on each side so that the
// artwork reaches the bleed box, and records it in the page's decisions. Geometry is in display
// space. One instance serves one page.
class GOVCollectBleedDecisions : public GOVDefault {
public:
    // The record is borrowed.
    explicit GOVCollectBleedDecisions(GOBleedDecisions& decisions);
    ~GOVCollectBleedDecisions() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPage(GOPage* page) override;
    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;
    void VisitImage(GOImage* image) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitShading(GOShading* shading) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;

    // The area the element really paints, its painted region's bounds when the page walk found
    // one, else its clipped box within the enclosing forms.
    GRectBase<double> ElementBox(GOElement& element);
    // Edges at or outside the inner line whose bleed edge lies further out move to it.
    GRectBase<double> SnapToBleed(const GRectBase<double>& rect) const;
    // The box that moving rectangle edges (the element's own rectangle, rectangular clips,
    // enclosing form boxes) out to the bleed edge would give.
    GRectBase<double> EffectiveBox(GOElement& element);
    bool AllSubPathsOutside(GOPath& path, const GRectBase<double>& rect);
    void Decide(GOElement& element, int32_t side);

private:
    void DecideAllSides(GOElement& element);
    void RecordAllSides(GOElement& element, int32_t decision);
    GRectBase<double> ClipPathBox(GOClipPath& clip) const;
    void IntersectWithClip(GRectBase<double>& box, GOClippingObject* clip) const;
    bool Outside(double u, double v, int32_t side) const;
    bool AtOrOutside(double u, double v, int32_t side) const;
    bool IsHidden(GOElement& element) const;

    GOBleedDecisions* mDecisions;
    GOVElementCompounds mEdgeAreas;
    std::vector<GRectBase<double>> mFormBounds;
    std::vector<GRectBase<double>> mFormEffectiveBounds;
    std::vector<uint8_t> mFormSkewed;
    GOVComparator mLess;
    GOVComparator mLessEqual;
    bool mHasOptionalContent = false;
    GDict<GOOCGroup*, bool> mStates;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
