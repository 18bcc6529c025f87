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

// The new colour with the element's settings, in out, when it changed.
bool PaintColorConverted(GAutoPtr<GOColorSpec>& out, const GOElement& element,
                         const GOColorSpec& colour, GOColorSpaceResource& target,
                         int32_t objectType) {
    const PaintColorSettings& settings = CurrentPaintColorSettings();
    GOTintConversionSettings conversion;
    conversion.mObjectType = objectType;
    conversion.mColorManaged = settings.mColorManaged;
    conversion.mIntent = settings.mIntent != 0 ? settings.mIntent
                                               : RenderingIntentCodeOfName(element.GetRenderingIntent());
    const int32_t mode = element.GetBlackPointCompensation();
    conversion.mBlackPointCompensation =
        mode == 1 ? settings.mBlackPointCompensation : mode == 2;
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    if (conversion.mColorManaged && transfer.GetCount() == 0) {
        std::unique_ptr<GOColorValue> value;
        if (ConvertDeviceTintValue(value, colour, target, objectType, conversion.mIntent,
                                   conversion.mBlackPointCompensation)) {
            if (!value)
                return false;
            out = GAutoPtr<GOColorSpec>(new GOColorSpec(&target, std::move(value)));
            return out->GetValue() != nullptr;
        }
    }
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
