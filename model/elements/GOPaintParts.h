#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GOColorState.h"
#include "model/content/GOLineState.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
class GOGraphicsState;
class GOObjectKindSet;
class GOVisitor;

// The line part (stroke parameters and paint flags) and the colour part that paths and texts
// paint with, with the setters and getters both elements offer.
//
// The parts are shared with the other elements read under the same state; a setter gives the
// element a part of its own before it writes (WritableLinePart, WritableColorPart), so that the
// others keep their values. A change of the stroke's shape (width, cap, join, miter limit) first
// drops what the element caches of its painted shape (StrokeShapeChanged); every change then
// tells the owning content (PaintPartsChanged).
class GOPaintParts {
public:
    virtual void SetStrokeColor(const GOColorSpec& color);
    virtual void SetStrokeColorSpace(GOColorSpaceResource* space);
    virtual void SetStrokeColorValue(std::unique_ptr<GOColorValue> value);
    virtual void SetFillColor(const GOColorSpec& color);
    virtual void SetFillColorSpace(GOColorSpaceResource* space);
    virtual void SetFillColorValue(std::unique_ptr<GOColorValue> value);
    // The space and the value itself (as the space adopts it), without a copy of the value:
    // otherwise as SetStrokeColor and SetFillColor with a colour spec of the two.
    void TakeStrokeColor(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value);
    void TakeFillColor(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value);
    // The space and a device value of the components (one: a tint, three: RGB, four: CMYK),
    // otherwise as TakeStrokeColor and TakeFillColor with such a value; a value of that space and
    // kind the element holds on its own takes the components in place, with no value made. Any
    // other count changes nothing.
    void SetStrokeDeviceComponents(GOColorSpaceResource* space, const double* components,
                                   int32_t count);
    void SetFillDeviceComponents(GOColorSpaceResource* space, const double* components,
                                 int32_t count);
    virtual void SetLineWidth(double width);
    virtual void SetLineCap(int32_t cap);
    virtual void SetLineJoin(int32_t join);
    virtual void SetMiterLimit(double limit);
    virtual void SetFlatness(double flatness);
    // 0 off, 1 not set, 2 on.
    virtual void SetStrokeAdjustment(int32_t adjustment);
    virtual const GOColorSpec& GetStrokeColor() const;
    virtual const GOColorSpec& GetFillColor() const;
    virtual double GetLineWidth() const;
    virtual int32_t GetLineCap() const;
    virtual int32_t GetLineJoin() const;
    // A shared empty list for a solid line.
    virtual const GTable<double>& GetDashArray() const;
    virtual double GetDashPhase() const;
    virtual double GetMiterLimit() const;
    virtual double GetFlatness() const;
    virtual int32_t GetStrokeAdjustment() const;

    // The element's matrix (its element part's).
    virtual GMatrix GetMatrix() const = 0;
    // Whether the element is selected (its selectable part's).
    virtual bool IsSelected() const = 0;

    // The kinds that make a painted element walk its clip state, and its colour spaces.
    static const GOObjectKindSet& ClipKinds();
    static const GOObjectKindSet& ColorKinds();

    const GSharedObject<GOLineState>& GetLinePart() const { return mLinePart; }
    const GSharedObject<GOColorState>& GetColorPart() const { return mColorPart; }

protected:
    // No parts yet: the element takes them once its bases are made.
    GOPaintParts() = default;
    // The line part shared, the colour part cloned with the strategy (its spaces those the
    // strategy answers).
    GOPaintParts(const GOPaintParts& other, GOCloneStrategy& strategy);
    // Releases the colour part, then the line part.
    virtual ~GOPaintParts();

    // The default graphics state's parts; new empty parts where it has none.
    void TakeDefaultParts();
    // The state's parts; new empty parts where it has none.
    void TakeStateParts(const GOGraphicsState& state);
    // The state's line part, when it has one.
    void TakeStateLinePart(const GOGraphicsState& state);
    // The state's colour part, when it has one.
    void TakeStateColorPart(const GOGraphicsState& state);
    // Both parts into the state.
    void FillStateParts(GOGraphicsState& state) const;

    // The width as seen through the element's matrix (VisualLineScale); setting it under a
    // matrix that flattens the diagonal to a point (scale 0) leaves the width as it is, as no
    // finite width would show as the one asked for.
    void SetWidthSeenThroughMatrix(double width);
    double GetWidthSeenThroughMatrix() const;
    // An empty list makes the line solid; the phase is stored either way. Not a change of the
    // stroke's shape: the caller drops its caches where its shape depends on the dashes.
    void SetDashParts(const GTable<double>& dashes, double phase);

    GOLineState& WritableLinePart();
    GOColorState& WritableColorPart();

    // The fill colour's space when filled, then the stroke colour's when stroked, each offered to
    // the walk's strategy as its options say; a replacement is registered always and installed
    // only on a selected element.
    void OfferColorSpaces(GOVisitor& visitor, bool filled, bool stroked);

    // Drops the element's cached boxes or outline.
    virtual void StrokeShapeChanged() = 0;
    // Tells the owning content.
    virtual void PaintPartsChanged() = 0;

private:
    GSharedObject<GOLineState> mLinePart;
    GSharedObject<GOColorState> mColorPart;
};
