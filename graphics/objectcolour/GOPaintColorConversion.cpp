#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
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

// The rendering-intent code of a path's or text's own intent, by the place of its name: the
// code of the place found last is kept, as the elements of a page mostly share one intent (per
// thread, so that two runs side by side never pair one's place with the other's code).
int32_t ElementIntentCode(const GOElement& element) {
    static const int32_t kUnsetCode = RenderingIntentCodeOfName(GBuffer());
    struct KeptIntent {
        int32_t slot = -1;
        int32_t code = 0;
    };
    thread_local KeptIntent kept;
    const int32_t slot = element.GetRenderingIntentSlot();
    if (slot < 0)
        return kUnsetCode;
    if (slot != kept.slot) {
        kept.code = RenderingIntentCodeOfName(element.GetRenderingIntent());
        kept.slot = slot;
    }
    return kept.code;
}

template <typename Element>
void PaintColorTake(Element& element, bool fill, GOColorSpaceResource& target,
                    const double* components, int32_t count) {
    // The components go into the element's colour, with no colour spec made and copied for
    // them: into the value it holds where that is of the target and its kind already.
    if (fill)
        element.SetFillDeviceComponents(&target, components, count);
    else
        element.SetStrokeDeviceComponents(&target, components, count);
}

// The general way (PaintColorApply has tried the conversion between device spaces where it
// applies): the element's transfer, black-generation and undercolour-removal functions
// go with the colour, and the converted colour spec replaces the element's. Kept out of line,
// so that the painted colours of the direct lane set up none of its tables.
template <typename Element>
[[gnu::noinline]] bool
PaintColorApplyGeneral(Element& element, bool fill, const GOColorSpec& colour,
                       GOColorSpaceResource& target, const GOTintConversionSettings& settings) {
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    GOTintConversionSettings conversion = settings;
    GTable<GFunction*> parts;
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        parts.Append(transfer[i].Get());
    conversion.mTransfer = &parts;
    conversion.mUndercolorRemoval = element.GetUndercolorRemoval();
    conversion.mBlackGeneration = element.GetBlackGeneration();
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, colour, target, conversion);
    if (converted.Get() == nullptr || !changed)
        return false;
    if (fill)
        element.SetFillColor(*converted);
    else
        element.SetStrokeColor(*converted);
    // An element without transfer functions has none to drop.
    if (transfer.GetCount() > 0)
        element.SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
    return true;
}

template <typename Element>
bool PaintColorApply(Element& element, bool fill, const GOColorSpec& colour,
                     GOColorSpaceResource& target, int32_t objectType) {
    if (colour.GetColorSpace() == nullptr)
        return false;
    const PaintColorSettings& kept = CurrentPaintColorSettings();
    GOTintConversionSettings settings;
    settings.mObjectType = objectType;
    settings.mColorManaged = kept.mColorManaged;
    settings.mIntent = kept.mIntent != 0 ? kept.mIntent : ElementIntentCode(element);
    const int32_t mode = element.GetBlackPointCompensation();
    settings.mBlackPointCompensation = mode == 1 ? kept.mBlackPointCompensation : mode == 2;
    // The converted colour is written into the document.
    settings.mFullPrecision = true;
    // Most painted colours: managed, without transfer functions, between device spaces.
    if (settings.mColorManaged && !element.HasTransferFunctions()) {
        double converted[4];
        int32_t count = 0;
        if (ConvertDeviceTintComponents(converted, count, colour, target, objectType,
                                        settings.mIntent, settings.mBlackPointCompensation,
                                        settings.mFullPrecision)) {
            if (count == 0)
                return false;
            PaintColorTake(element, fill, target, converted, count);
            return true;
        }
    }
    return PaintColorApplyGeneral(element, fill, colour, target, settings);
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
