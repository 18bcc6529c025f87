#pragma once

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "model/content/GOContentObject.h"

#include <cstdint>
#include <memory>

class GMatrix;
class GOPathBase;
class GQuad;

// One sub-path of a path or clip path: its packed segments and their box, cached. Every edit
// clears the box and is reported to the owning path, which tells its content. A sub-path placed
// in a path reads and changes the path's marked content rather than its own.
class GOSubPath : public GOContentObject {
public:
    static constexpr int32_t kKind = 17;

    GOSubPath() = default;
    explicit GOSubPath(GOPathSegments segments) : mSegments(std::move(segments)) {}
    // The segments, with the selection, user flags and marked-content state (shared) of the
    // model: geometry read in bulk shares one empty state rather than make one per sub-path.
    GOSubPath(const GOSubPath& model, GOPathSegments segments)
        : GOContentObject(model), mSegments(std::move(segments)) {}
    // Segments, selection, user flags and marked content; no owner, no box.
    GOSubPath(const GOSubPath& other);
    // As the copy, with the marked content cloned with the strategy.
    GOSubPath(const GOSubPath& other, GOCloneStrategy& strategy);
    ~GOSubPath() override;

    // Kinds 1, 12 and 17.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // VisitSubPath; a failure goes to the visitor's exception handler.
    void Process(GOVisitor& visitor) override;
    // Passed on to the owning path; a sub-path without one tells nobody.
    void NotifyChanged() override;

    // A rectangle counts four, a closepath none.
    virtual int32_t CountSegments() const;
    // The box in the spaces of GOElement::GetBBox. The segments under the owner's matrix; for
    // the sub-path of a stroked path, the painted box of the sub-path alone, stroke included.
    virtual void GetBBox(GRectBase<double>& box, int32_t space);
    // A box inside the rectangle hits and one apart misses, without looking closer; otherwise
    // the exact test of the rectangle mapped back from the space, against the filled area of a
    // clip's sub-path when fill is set (its outline otherwise).
    virtual bool HitTest(const GRectBase<double>& rect, int32_t space, bool fill);
    // The exact test against the painted area of the sub-path under its owner's state.
    virtual bool IntersectsQuad(const GQuad& quad, bool fill);
    virtual bool IntersectsQuad(const GQuad& quad);
    virtual void CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                         const GPointBase<double>& end);
    virtual void CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end);
    virtual void CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end);
    virtual void LineTo(const GPointBase<double>& point);
    // The following three replace all segments.
    virtual void SetMoveTo(const GPointBase<double>& point);
    virtual void SetRect(const GRectBase<double>& rect);
    virtual void SetRect(const GPointBase<double>& corner, const GPointBase<double>& size);
    virtual void GetFirstPoint(GPointBase<double>& point) const;
    // False when there are no segments.
    virtual bool GetLastPoint(GPointBase<double>& point) const;
    virtual void ClosePath();
    // The last segment closes the sub-path or is a rectangle.
    virtual bool IsClosed() const;
    // Drops the closepaths at the end; a closing rectangle becomes its open corners.
    virtual void Open();
    // The same outline run backwards, through an editable sub-path.
    virtual void Reverse();
    // The segments rewritten from the nodes of an editable sub-path: stray bytes and curves
    // without their control points are dropped.
    virtual void Simplify();
    virtual const GOPathSegments& GetSegments() const;
    virtual GOSubPath* Transform(const GMatrix& matrix);

    // Owned by the path, when there is one.
    const GOMarkedContentLevels& GetMarkedContent() const override;
    void ModifyMarkedContent(const GOMarkedContentLevels& levels) override;
    GSharedObject<GOMarkedContentState> GetMarkedContentState() const override;
    void SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state) override;

    // The geometry part of the path or clip path that holds this sub-path; null for a sub-path
    // not placed in one. Set by the path when it takes the sub-path in.
    GOPathBase* GetOwnerPath() const { return mOwnerPath; }
    void SetOwnerPath(GOPathBase* owner) { mOwnerPath = owner; }
    // Forgets the cached box.
    void ClearBBox() { mBBox = GRectBase<double>(); }

protected:
    // For the editable sub-path, which rewrites the segments from its nodes.
    GOPathSegments& EditSegments() { return mSegments; }
    // Clears the boxes and tells the owner.
    void Edited();

private:
    // The element that carries the owning path; null without one.
    GOContentObject* OwnerCarrier() const;

    GOPathBase* mOwnerPath = nullptr;
    GOPathSegments mSegments;
    GRectBase<double> mBBox;
};
