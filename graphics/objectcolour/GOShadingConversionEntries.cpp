/*
 * Chooses the tint function that takes a shading into a target space under the settings of the
 * current page element, then leaves the rebuilding to ConvertShading. Both entries first gather
 * those settings from the top of the context stack, so the element must be current when they are
 * called; otherwise the result stays null. A Separation target is reached through an intermediate
 * space, gray or the given lightness space, followed by a tint creator. Other targets use a
 * DeviceN route or the engine conversion directly.
 */
#include "graphics/objectcolour/GOShadingConversionEntries.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunctionPair.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GODeviceNRoutes.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOTintCreatorFunction.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAObject.h"

#include <memory>

namespace {

constexpr int32_t kShadingObjectType = 6;

// The settings of the current page element, or false when none is current.
struct ShadingElementSettings {
    bool mColorManaged = false;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
    // Holds shared references, whereas the two function pointers below are plain and are not
    // released here.
    GTable<GSharedObject<GOFunction>> mTransfer;
    GOFunction* mUndercolorRemoval = nullptr;
    GOFunction* mBlackGeneration = nullptr;
};

bool GatherShadingElementSettings(GOShadingResource& shading, GOColorSpaceResource& target,
                                  ShadingElementSettings& out) {
    // Tested first, so a shading that needs no conversion ends here without a look at the context
    // stack.
    if (!ShadingNeedsConversion(shading, target))
        return false;
    GOObject* current = GOContextStack::CurrentObject();
    if (!current || !current->GetKindSet().Intersects(GOObjectKindSet(GOElement::kKind)))
        return false;
    GOElement* element = dynamic_cast<GOElement*>(current);
    if (!element)
        return false;
    element->GetTransferFunctions(out.mTransfer);
    out.mBlackGeneration = element->GetBlackGeneration();
    out.mUndercolorRemoval = element->GetUndercolorRemoval();
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    const int32_t intent = settings ? settings->ResolveSettingValue(true) : 0;
    // A setting other than 0 overrides the element; 0, also used when there is no settings
    // instance, falls back to the element's own rendering intent.
    out.mIntent = intent != 0 ? intent : RenderingIntentCodeOfName(element->GetRenderingIntent());
    const int32_t mode = element->GetBlackPointCompensation();
    // Mode 1 defers to the global settings and is off without them; mode 2 is on regardless; any
    // other mode is off.
    out.mBlackPointCompensation =
        mode == 1 ? settings && settings->ResolveBlackPointCompensation() : mode == 2;
    out.mColorManaged = settings && settings->ResolveSettingFlagFor(true);
    return true;
}

std::unique_ptr<GOColorConvertorFunction> EngineConversion(GOColorSpaceResource& source,
                                                           GOColorSpaceResource& target,
                                                           const ShadingElementSettings& s) {
    return std::make_unique<GOColorConvertorFunction>(
        source, target, s.mColorManaged, s.mIntent, s.mBlackPointCompensation, s.mTransfer,
        s.mUndercolorRemoval, s.mBlackGeneration, kShadingObjectType, true);
}

} // namespace

void ConvertShadingResource(GAObject& result, GOShadingResource& shading,
                            GOColorSpaceResource& target) {
    result = GAObject();
    ShadingElementSettings settings;
    GOColorSpaceResource* source = shading.GetColorSpace();
    if (!source || !GatherShadingElementSettings(shading, target, settings))
        return;
    // Tested before the DeviceN case, so a DeviceN source with a Separation target also goes
    // through gray.
    if (target.GetType() == GOColorSpaceResource::kSeparation) {
        const std::unique_ptr<GOColorConvertorFunction> toGray =
            EngineConversion(*source, *GOObjectFactory::Instance()->GetDeviceGraySpace(), settings);
        GOTintCreatorFunction inverse(0);
        // The pair works on plain pointers to two locals, which therefore have to outlive the
        // ConvertShading call.
        GFunctionPair pair(toGray.get(), &inverse);
        // Passes false because pair lives on the stack and must not be deleted by ConvertShading.
        ConvertShading(result, shading, target, &pair, false);
        return;
    }
    if (source->GetType() == GOColorSpaceResource::kDeviceN) {
        std::unique_ptr<GFunction> route;
        MakeDeviceNRouteFunction(route, *source, target, settings.mIntent,
                                 settings.mBlackPointCompensation, settings.mTransfer,
                                 settings.mUndercolorRemoval, settings.mBlackGeneration, true);
        // An empty route is no failure: control falls through to the engine conversion below. A
        // route that was made is released to ConvertShading, which becomes its only owner.
        if (route) {
            ConvertShading(result, shading, target, route.release(), true);
            return;
        }
    }
    ConvertShading(result, shading, target, EngineConversion(*source, target, settings).release(),
                   true);
}

void ConvertShadingByLightness(GAObject& result, GOShadingResource& shading,
                               GOColorSpaceResource& target, GOColorSpaceResource& lightness) {
    result = GAObject();
    ShadingElementSettings settings;
    GOColorSpaceResource* source = shading.GetColorSpace();
    if (!source || !GatherShadingElementSettings(shading, target, settings))
        return;
    // Plain pointers to the functions that settings.mTransfer keeps alive. conversion refers to
    // this table by address, so the table and settings must both last until the lightness has been
    // computed.
    GTable<GFunction*> transfer;
    for (int32_t i = 0; i < settings.mTransfer.GetCount(); ++i)
        transfer.Append(settings.mTransfer[i].Get());
    GOTintConversionSettings conversion;
    // These are the same object type, intent, compensation and transfer settings that
    // EngineConversion receives below, so the lightness of the full tint and the lightness of the
    // shading's colours are found under matching conditions.
    conversion.mObjectType = kShadingObjectType;
    conversion.mColorManaged = settings.mColorManaged;
    conversion.mIntent = settings.mIntent;
    conversion.mBlackPointCompensation = settings.mBlackPointCompensation;
    conversion.mFullPrecision = true;
    conversion.mTransfer = &transfer;
    conversion.mUndercolorRemoval = settings.mUndercolorRemoval;
    conversion.mBlackGeneration = settings.mBlackGeneration;
    bool success = false;
    const double fullTint = GetFullTintLightness(
        target, GSharedObject<GOColorSpaceResource>(&lightness), conversion, success);
    const std::unique_ptr<GOColorConvertorFunction> toLightness =
        EngineConversion(*source, lightness, settings);
    // The full tint's lightness is the reference for the tint creator, so it has to be known
    // before the pair is built. The shading's colours go to lightness first and from there to a
    // tint of the target.
    GOTintCreatorFunction tint(1, fullTint);
    GFunctionPair pair(toLightness.get(), &tint);
    ConvertShading(result, shading, target, &pair, false);
}
