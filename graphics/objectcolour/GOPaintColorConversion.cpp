#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"

#include <cstdint>
#include <memory>

namespace {

// The object types of the conversion.
constexpr int32_t kPaintColorPathType = 1;
constexpr int32_t kPaintColorTextType = 2;
// Paths and text resolve through the settings for objects.
constexpr bool kPaintColorObjects = true;

// What the colour-management settings for objects resolve to, resolved again only once they
// have changed: every painted colour asks.
struct PaintColorSettings {
    uint64_t mGeneration = UINT64_MAX;
    bool mColorManaged = false;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
};

const PaintColorSettings& CurrentPaintColorSettings() {
    static PaintColorSettings kept;
    const uint64_t generation = GCColorManipulation::GetSettingsGeneration();
    if (kept.mGeneration != generation) {
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        kept.mColorManaged = settings && settings->ResolveSettingFlagFor(kPaintColorObjects);
        kept.mIntent = settings ? settings->ResolveSettingValue(kPaintColorObjects) : 0;
        kept.mBlackPointCompensation = settings && settings->ResolveBlackPointCompensation();
        kept.mGeneration = generation;
    }
    return kept;
}

// The new colour with the element's settings, when it changed: the value of the target's in
// value from the conversion between device spaces, else the colour spec in out.
bool PaintColorConverted(GAutoPtr<GOColorSpec>& out, std::unique_ptr<GOColorValue>& value,
                         const GOElement& element, const GOColorSpec& colour,
                         const GTable<GSharedObject<GOFunction>>& transfer,
                         GOColorSpaceResource& target, int32_t objectType) {
    const PaintColorSettings& settings = CurrentPaintColorSettings();
    GOTintConversionSettings conversion;
    conversion.mObjectType = objectType;
    conversion.mColorManaged = settings.mColorManaged;
    conversion.mIntent = settings.mIntent != 0
                             ? settings.mIntent
                             : RenderingIntentCodeOfName(element.GetRenderingIntent());
    const int32_t mode = element.GetBlackPointCompensation();
    conversion.mBlackPointCompensation = mode == 1 ? settings.mBlackPointCompensation : mode == 2;
    if (conversion.mColorManaged && transfer.GetCount() == 0 &&
        ConvertDeviceTintValue(value, colour, target, objectType, conversion.mIntent,
                               conversion.mBlackPointCompensation))
        return value != nullptr;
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
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    GAutoPtr<GOColorSpec> converted;
    std::unique_ptr<GOColorValue> value;
    if (!PaintColorConverted(converted, value, element, colour, transfer, target, objectType))
        return false;
    if (value) {
        // The value itself becomes the element's, with no colour spec made and copied for it.
        if (fill)
            element.TakeFillColor(&target, std::move(value));
        else
            element.TakeStrokeColor(&target, std::move(value));
    } else if (fill) {
        element.SetFillColor(*converted);
    } else {
        element.SetStrokeColor(*converted);
    }
    // An element without transfer functions has none to drop.
    if (transfer.GetCount() > 0)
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
