#pragma once

#include "core/containers/GTable.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPaintParts.h"
#include "model/resources/GOPathBase.h"

#include <cstdint>
#include <memory>

class GOGraphicsState;
class GOPathSegments;

// A path element: its sub-paths painted with its graphics state.
//
// The line part (stroke parameters and paint flags) and the colour part are the paint parts it
// shares with the other elements read under the same state (GOPaintParts); a change of the
// stroke's shape or of the dashes drops the cached boxes.
class GOPath : public GOElement, public GOPathBase, public GOPaintParts {
public:
    static constexpr int32_t kKind = 21;

    // The default graphics state's parts; no sub-paths.
    GOPath();
    // The state's parts; the segments mapped through the matrix and split into sub-paths.
    GOPath(const GOGraphicsState& state, const GOPathSegments& segments, const GMatrix& matrix);
    // The state's parts; a copy of every sub-path of the source, and the marked content and
    // compatibility level of the element that carries the source.
    GOPath(const GOPathBase& source, const GOGraphicsState& state);
    // The element part and the sub-paths cloned with the strategy, the line part shared, the
    // colour part cloned with the strategy (its spaces those the strategy answers).
    GOPath(const GOPath& other, GOCloneStrategy& strategy);

    // Kinds 1, 12, 18, 20 and 21.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state and the soft mask when the strategy wants their kinds, the colour spaces
    // when it wants colour-space or pattern kinds, the sub-paths when it wants kind 17, then
    // VisitPath; a failure of the visit goes to the visitor's exception handler.
    void Process(GOVisitor& visitor) override;
    // Nothing when the content already is the owner; else the element's and every sub-path's.
    void SetOwnerContent(GOContent* content) override;
    // The path base's box in space 0, 1 or 2.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    // The exact test of the painted path. A path that paints nothing is tested as a copy of it
    // stroked 1 unit wide; the path itself stays untouched.
    bool IntersectsQuad(const GQuad& quad) override;
    // The boxes of the path and of its sub-paths are cleared first.
    void SetMatrix(const GMatrix& matrix) override;
    GMatrix GetMatrix() const override;
    // The element's parts, then the state's line and colour parts, shared.
    void SetFromGraphicsState(const GOGraphicsState& state) override;
    void FillGraphicsState(GOGraphicsState& state) const override;
    bool IsSelected() const override;
    GOContentObject* GetOwnerElement() override { return this; }
    const GOContentObject* GetOwnerElement() const override { return this; }
    // Tells the owning content.
    void Changed() override;
    // 0 not filled, 1 nonzero winding, 2 even-odd.
    int32_t GetFillRule() const override;

    // The fill colour's space when the path is filled, then the stroke colour's when it is
    // stroked, each offered to the strategy as its options say; a replacement is registered
    // always and installed only on a selected path.
    virtual void ProcessColorResources(GOVisitor& visitor);
    virtual bool IsStroked() const;
    virtual bool IsFilled() const;
    virtual void SetPaintStroke(bool stroke);
    // 0 not filled, 1 nonzero winding, 2 even-odd; other values change no flag.
    virtual void SetPaintFill(int32_t fillRule);
    // A matrix that flattens the diagonal to a point (scale 0) leaves the width as it is: no
    // finite width would show as the one asked for.
    virtual void SetTransformedLineWidth(double width);
    // An empty list makes the line solid; the phase is stored either way.
    virtual void SetDash(const GTable<double>& dashes, double phase);
    // The width as seen through the element's matrix (VisualLineScale).
    virtual double GetTransformedLineWidth() const;

    // The line part's fill mode for a fill rule (0, 1 nonzero, 2 even-odd), and back; other
    // values give -1.
    static int32_t FillModeOfRule(int32_t rule);
    static int32_t RuleOfFillMode(int32_t mode);

protected:
    void StrokeShapeChanged() override;
    void PaintPartsChanged() override;
};
