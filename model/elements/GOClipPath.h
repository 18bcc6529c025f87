#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GOMatrixState.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOPathBase.h"

#include <cstdint>
#include <memory>

class GOGraphicsState;
class GOPathSegments;

// A path used as a clip: what "W" and "W*" leave in the graphics state. Besides the sub-paths
// it keeps the matrix in force when the clip was set, shared with graphics states, and the
// fill rule that decides which side is inside.
class GOClipPath : public GOClippingObject, public GOPathBase {
public:
    static constexpr int32_t kKind = 22;

    // Every constructor takes the default state's matrix part and fill rule 0.
    // No sub-paths.
    GOClipPath();
    // A copy of every sub-path of the path, and the marked content and compatibility level of
    // the element that carries it.
    explicit GOClipPath(const GOPathBase& path);
    // The segments split into sub-paths, unmapped.
    explicit GOClipPath(const GOPathSegments& segments);
    // The clipping-object part and the sub-paths cloned with the strategy, the matrix part
    // shared, the fill rule copied.
    GOClipPath(const GOClipPath& other, GOCloneStrategy& strategy);
    ~GOClipPath() override;

    // Kinds 1, 12, 20, 22 and 47.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Inside an object context of the clip: the sub-paths when the strategy wants kind 17,
    // then VisitClipPath; failures of the visit and of leaving the context go to the visitor's
    // exception handler.
    void Process(GOVisitor& visitor) override;
    // Nothing when the content already is the owner; else the clip's and every sub-path's.
    void SetOwnerContent(GOContent* content) override;
    bool Contains(const GOClippingObject* clip) const override;
    // The exact test of the clip's outline stroked 1 unit wide, and with fill of its inside by
    // the fill rule too.
    using GOClippingObject::IntersectsQuad;
    bool IntersectsQuad(const GQuad& quad, bool fill) override;
    // The area the rule fills, without the outline; a clip without a rule fills by nonzero
    // winding.
    bool MeetsPolygon(const GQuad& quad) override;
    bool HasClips() const override;
    bool ContainsText() const override;
    // The path base's box.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    GMatrix GetMatrix() const override;
    bool IsSelected() const override;
    GOContentObject* GetOwnerElement() override { return this; }
    const GOContentObject* GetOwnerElement() const override { return this; }
    // Tells the owning content.
    void Changed() override;
    // 0 none, 1 nonzero winding, 2 even-odd.
    int32_t GetFillRule() const override;

    // Stores the rule (0 none, 1 nonzero winding, 2 even-odd) and tells the owner.
    virtual void SetFillRule(int32_t rule);
    // Shares the state's matrix part and takes its fill mode as the rule, which it answers.
    virtual int32_t SetFromGraphicsState(const GOGraphicsState& state);
    // The clip's matrix part and its rule as the state's fill mode.
    virtual void FillGraphicsState(GOGraphicsState& state) const;
    // A new matrix part when the current one is shared, else the part is overwritten; the
    // boxes are cleared and the owner told.
    virtual void SetMatrix(const GMatrix& matrix);
    // Shares the part; the boxes are cleared and the owner told.
    virtual void SetMatrixState(GOMatrixState* part);

    GOMatrixState* GetMatrixState() const { return mMatrix.Get(); }

private:
    GSharedObject<GOMatrixState> mMatrix;
    int32_t mFillRule = 0;
};
