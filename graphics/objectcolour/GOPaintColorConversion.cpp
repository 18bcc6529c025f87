#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"

namespace {

// The object types of the conversion.
constexpr int32_t kPaintColorPathType = 1;
constexpr int32_t kPaintColorTextType = 2;
// Paths and text resolve through the settings for objects.
constexpr bool kPaintColorObjects = true;

// Converts the colour with the element's settings; the new colour when it changed.
bool PaintColorConverted(GAutoPtr<GOColorSpec>& out, const GOElement& element,
                         const GOColorSpec& colour, GOColorSpaceResource& target,
                         int32_t objectType) {
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    GOTintConversionSettings conversion;
    conversion.mObjectType = objectType;
    conversion.mColorManaged = settings && settings->ResolveSettingFlagFor(kPaintColorObjects);
    const int32_t intent = settings ? settings->ResolveSettingValue(kPaintColorObjects) : 0;
    conversion.mIntent =
        intent != 0 ? intent : RenderingIntentCodeOfName(element.GetRenderingIntent());
    const int32_t mode = element.GetBlackPointCompensation();
    conversion.mBlackPointCompensation =
        mode == 1 ? settings && settings->ResolveBlackPointCompensation() : mode == 2;
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    GTable<GFunction*> parts;
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        parts.Append(transfer[i].Get());
    conversion.mTransfer = &parts;
    conversion.mUndercolorRemoval = element.GetUndercolorRemoval();
    conversion.mBlackGeneration = element.GetBlackGeneration();
    bool changed = false;
    ConvertTintValueImp(out, changed, colour, target, conversion);
    return out.Get() != nullptr && changed;
}

template <typename Element>
bool PaintColorApply(Element& element, bool fill, const GOColorSpec& colour,
                     GOColorSpaceResource& target, int32_t objectType) {
    if (colour.GetColorSpace() == nullptr)
        return false;
    GAutoPtr<GOColorSpec> converted;
    if (!PaintColorConverted(converted, element, colour, target, objectType))
        return false;
    if (fill)
        element.SetFillColor(*converted);
    else
        element.SetStrokeColor(*converted);
    element.SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
    return true;
}

} // namespace

bool ConvertPaintColor(GOPath& path, GOColorSpaceResource& target, bool fill) {
    if (fill ? !path.IsFilled() : !path.IsStroked())
        return false;
    return PaintColorApply(path, fill, fill ? path.GetFillColor() : path.GetStrokeColor(), target,
                           kPaintColorPathType);
}

bool ConvertPaintColor(GOText& text, GOColorSpaceResource& target, bool fill) {
    if (fill ? !text.IsTextFilled() : !text.IsTextStroked())
        return false;
    return PaintColorApply(text, fill, fill ? text.GetFillColor() : text.GetStrokeColor(), target,
                           kPaintColorTextType);
}
