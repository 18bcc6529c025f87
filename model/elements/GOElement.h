#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMatrixState.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOTransparencyState.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GOCloneStrategy;
class GOColorSpaceResource;
class GOFunction;
class GOGraphicsState;
class GOHalftone;
class GOSoftMaskDict;
class GOVisitor;
class GQuad;

// A content object that paints: path, text, shading, image or XObject. It holds the parts of
// the graphics state every painted object has: the matrix, the clip and the transparency part,
// each shared with the elements read under the same state and copied before a change.
class GOElement : public GOContentObject {
public:
    static constexpr int32_t kKind = 18;

    // The default graphics state's matrix and transparency parts (fresh ones while there is no
    // default); no clip.
    GOElement();
    // The state's matrix part, transparency part and clip, shared.
    explicit GOElement(const GOGraphicsState& state);
    // The matrix part shared, the transparency part copied with the strategy, the clip the
    // strategy's clip state for the other's.
    GOElement(const GOElement& other, GOCloneStrategy& strategy);
    // Releases the clip first, then the transparency part, then the matrix part.
    ~GOElement() override;

    // The content object's kinds and 18.
    const GOObjectKindSet& GetKindSet() const override;
    // Passed on to the clip; nothing when the content already is the owner.
    void SetOwnerContent(GOContent* content) override;

    // The painted extent: space 0 in the element's own coordinates, 1 mapped through the
    // content matrix of the walk, 2 through its page matrix.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
    // A box inside the rectangle hits and one apart misses; otherwise the exact test of the
    // rectangle, mapped back from the walk's content (1) or page (2) space.
    virtual bool HitTest(const GRectBase<double>& rect, int32_t space);
    // The box test of a hit test: 1 when the box lies inside the rectangle, 0 when they are
    // apart, -1 when they overlap; the quad then holds the rectangle mapped back from the walk's
    // content (1) or page (2) space for the exact test.
    static int32_t MatchHitBox(const GRectBase<double>& box, const GRectBase<double>& rect,
                               int32_t space, GQuad& quad);
    // The exact test against a closed four-point outline in the element's space; each painted
    // class answers its own from its geometry.
    virtual bool IntersectsQuad(const GQuad& quad) = 0;
    virtual GOClippingObject* GetClipState() const;
    // Nothing, and no notification, when the clip already is the clip state.
    virtual void SetClipState(GOClippingObject* clip);
    // Clips accumulate in one plain clipping group of the element's own.
    virtual void AddClip(GOClippingObject* clip);
    // Whether the clip was the clip state or was found in the clipping group; the owner is
    // told in every case.
    virtual bool RemoveClip(const GOClippingObject* clip);
    virtual void SetStrokeOverprint(bool on);
    virtual void SetFillOverprint(bool on);
    virtual void SetOverprintMode(bool on);
    virtual void SetRenderingIntent(const GBuffer& name);
    virtual bool GetStrokeOverprint() const;
    virtual bool GetFillOverprint() const;
    virtual bool GetOverprintMode() const;
    virtual GBuffer GetRenderingIntent() const;
    // A new matrix part when the current one is shared; the owner is told after.
    virtual void SetMatrix(const GMatrix& matrix);
    virtual GMatrix GetMatrix() const;
    virtual void SetAlphaIsShape(bool shape);
    virtual void SetFillAlpha(double alpha);
    virtual void SetStrokeAlpha(double alpha);
    virtual void SetBlendMode(const GBuffer& name);
    // An empty list gives "Normal".
    virtual void SetBlendModes(const GTable<GBuffer>& names);
    virtual bool GetAlphaIsShape() const;
    virtual double GetFillAlpha() const;
    virtual double GetStrokeAlpha() const;
    virtual GBuffer GetBlendMode() const;
    virtual GOSoftMaskDict* GetSoftMask() const;
    // With a mask, the soft-mask matrix becomes a copy of the element's matrix.
    virtual void SetSoftMask(GOSoftMaskDict* mask);
    virtual GMatrix GetSoftMaskMatrix() const;
    // Only while a soft mask is set.
    virtual void SetSoftMaskMatrix(const GMatrix& matrix);
    // Shares the state's matrix part, transparency part and clip.
    virtual void SetFromGraphicsState(const GOGraphicsState& state);
    // Stores the element's matrix part, transparency part and clip into the state, shared.
    virtual void FillGraphicsState(GOGraphicsState& state) const;
    // The clip through the strategy's first visit; its answer becomes the clip.
    virtual void ProcessClipState(GOVisitor& visitor);
    // The soft mask's content once per walk, when the strategy wants soft-mask contents.
    virtual void ProcessSoftMask(GOVisitor& visitor);

    void GetBlendModes(GTable<GBuffer>& names) const { mTransparency->GetBlendModes(names); }
    GOFunction* GetBlackGeneration() const { return mTransparency->GetBlackGeneration(); }
    void SetBlackGeneration(GOFunction* function);
    GOFunction* GetUndercolorRemoval() const { return mTransparency->GetUndercolorRemoval(); }
    void SetUndercolorRemoval(GOFunction* function);
    void GetTransferFunctions(GTable<GSharedObject<GOFunction>>& functions) const {
        mTransparency->GetTransferFunctions(functions);
    }
    bool HasTransferFunctions() const { return mTransparency->HasTransferFunctions(); }
    // The place of the transparency part's intent name (GOTransparencyState); -1 when none is
    // set. Elements that take their intent from elsewhere (images) answer GetRenderingIntent.
    int32_t GetRenderingIntentSlot() const { return mTransparency->GetRenderingIntentSlot(); }
    void SetTransferFunction(GOFunction* function);
    // 0, 1 or 4 entries; any other count changes nothing.
    void SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions);
    // The null object when none is set.
    const GAObject& GetHalftone() const { return mTransparency->GetHalftoneObject(); }
    // A name (such as /Default) stores the null object.
    void SetHalftone(const GAObject& object);
    void SetHalftone(const GOHalftone* halftone);
    // The factory's halftone of a stored dictionary or stream (borrowed), else null.
    GOHalftone* GetHalftoneObject() const { return mTransparency->GetHalftone(); }
    void GetHalftonePhase(uint16_t& x, uint16_t& y) const { mTransparency->GetHalftonePhase(x, y); }
    void SetHalftonePhase(uint16_t x, uint16_t y);
    void SetHalftoneOrigin(double x, double y);
    void GetHalftoneOrigin(double& x, double& y) const { mTransparency->GetHalftoneOrigin(x, y); }
    void RemoveHalftoneOrigin();
    // True while no origin is set.
    bool GetHalftoneOriginMode() const { return !mTransparency->IsHalftoneOriginSet(); }
    // 0 off, 1 default, 2 on.
    int32_t GetBlackPointCompensation() const { return mTransparency->GetBlackPointCompensation(); }
    void SetBlackPointCompensation(int32_t value);
    bool HasBlackPointCompensation() const { return mTransparency->IsBlackPointCompensationSet(); }
    void RemoveBlackPointCompensation();
    double GetSmoothness() const { return mTransparency->GetSmoothness(); }
    void SetSmoothness(double smoothness);
    void MakeTransparencyUnique();

    // Whether the element's stroke has to become an object of its own, apart from its fill. An
    // opaque stroke (alpha exactly 1) blended "Normal" or "Compatible", without soft mask and
    // without stroke overprint never does. Any other stroke does, unless both overprints are on
    // and the two alphas are equal: then only an ICCBased stroke does, when the innermost
    // enclosing transparency group (a form element that is a group, else the page) has another
    // group colour space, or none. An element in no page or group form never blends in another
    // space. Elements carry no colour part yet: the caller gives the stroke's colour space (null
    // for none).
    static bool NeedsSeparateStroke(const GOElement& element,
                                    const GOColorSpaceResource* strokeSpace);

    GOMatrixState* GetMatrixState() const { return mMatrix.Get(); }
    GOTransparencyState* GetTransparencyState() const { return mTransparency.Get(); }

private:
    // Tells the owner, makes the transparency part the element's own and answers it.
    GOTransparencyState& WritableTransparency();

    GSharedObject<GOMatrixState> mMatrix;
    GSharedObject<GOTransparencyState> mTransparency;
    GSharedObject<GOClippingObject> mClip;
};
