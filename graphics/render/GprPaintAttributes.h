#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOFunction.h"

#include <cstdint>

class GFunction;
class GOColorSpaceResource;
class GOColorSpec;
class GOElement;

// The colour-management attributes of one painted object: how its colour reaches the raster's
// channels. Gathered once per object; copies share the counted functions.
class GprPaintAttributes {
public:
    // Kind 3, nothing managed, intent 0, no functions.
    GprPaintAttributes();
    GprPaintAttributes(const GprPaintAttributes& other);
    GprPaintAttributes& operator=(const GprPaintAttributes& other);
    ~GprPaintAttributes();

    // The attributes of a page element for its fill (flag set) or its stroke, from the element's
    // graphics state and the colour settings. Images, shadings, forms and Type 3 text are asked
    // for their fill.
    static GprPaintAttributes ForElement(GOElement& element, bool fill);
    // The attributes of a colour of the space painted without an element: treated like an
    // image's, without functions.
    static GprPaintAttributes ForColorSpace(GOColorSpaceResource* space);

    // The conversion object type (1 paths, 2 text, 3 images, 4 image masks, 5 forms, 6
    // shadings, 0 others).
    int32_t GetObjectColorKind() const { return mObjectColorKind; }
    bool GetKOnly() const { return mKOnly != 0; }
    bool GetColorManaged() const { return mColorManaged != 0; }
    // 1 perceptual, 2 saturation, 3 relative, 4 absolute colorimetric; 0 only for a bare space
    // when no setting names one.
    int32_t GetRenderingIntent() const { return mRenderingIntent; }
    bool GetBlackPointCompensation() const { return mBlackPointCompensation != 0; }
    // None, one, or four (entries possibly null).
    const GTable<GSharedObject<GOFunction>>& GetTransferFunctions() const { return mTransfer; }
    // The same functions as the colour engine takes them, borrowed from this object.
    const GTable<GFunction*>& GetTransferTable() const { return mTransferTable; }
    bool HasTransferFunctions() const { return mTransfer.GetCount() > 0; }
    GSharedObject<GOFunction> GetUndercolorRemoval() const { return mUndercolorRemoval; }
    GSharedObject<GOFunction> GetBlackGeneration() const { return mBlackGeneration; }
    GFunction* GetUndercolorRemovalFunction() const;
    GFunction* GetBlackGenerationFunction() const;

    void SetKOnly(bool on) { mKOnly = on ? 1 : 0; }
    void SetColorManaged(bool on) { mColorManaged = on ? 1 : 0; }
    void SetRenderingIntent(int32_t intent) { mRenderingIntent = intent; }
    void SetBlackPointCompensation(bool on) { mBlackPointCompensation = on ? 1 : 0; }
    void SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions);

private:
    int32_t mObjectColorKind;
    uint8_t mKOnly;
    uint8_t mColorManaged;
    int32_t mRenderingIntent;
    GTable<GSharedObject<GOFunction>> mTransfer;
    GSharedObject<GOFunction> mUndercolorRemoval;
    GSharedObject<GOFunction> mBlackGeneration;
    uint8_t mBlackPointCompensation;
    GTable<GFunction*> mTransferTable;
};

// Whether the colour paints black ink only: DeviceGray, or DeviceCMYK with cyan, magenta and
// yellow exactly 0, after patterns and Indexed spaces are resolved to what they paint.
bool GprIsKOnlyColor(const GOColorSpec& color);
// The same for the colour a page element paints with (its fill or stroke, an image mask's
// colour, the space of an image, shading or group form); false for other elements.
bool GprElementIsKOnly(GOElement& element, bool fill);
