/*
 * Chooses how a DeviceN colour is converted by its Colorants attribute and builds the image filter
 * or tint function for that choice. Both builders ask the same chooser first, so the images and
 * the plain colours of one space take the same route. With one real colorant the work goes through
 * that colorant's own space; with several, the colours are mixed in XYZ. An output left empty
 * means no route, so callers have to test for it.
 */
#include "graphics/objectcolour/GODeviceNRoutes.h"

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/functions/GFunctionPPair.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GODeviceNFlatXYZBlender.h"
#include "graphics/objectcolour/GODeviceNToSpotFilter.h"
#include "graphics/objectcolour/GODeviceNXYZBlendFilter.h"
#include "graphics/objectcolour/GOImageFilterChain.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GONoneComponentRemover.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/content/GOImageFilterSource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAObjectImp.h"

using GOColorSupport::Private::GODeviceNFlatXYZBlender;
using GOColorSupport::Private::GODeviceNToSpotFilter;
using GOColorSupport::Private::GODeviceNXYZBlendFilter;

GODeviceNRoute ChooseDeviceNRoute(GOColorSpaceResource& source,
                                  GOColorSpaceResource** singleColorant) {
    if (singleColorant)
        *singleColorant = nullptr;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    if (!special || source.GetType() != GOColorSpaceResource::kDeviceN)
        return GODeviceNRoute::kNone;
    if (source.GetDeviceNColorants().GetType() != GAObjectImp::kDict)
        return GODeviceNRoute::kNone;
    // Bit 2 stands for an "All" colorant, bit 8 for a spot. Kinds 12 (process and spot) pass,
    // while 4 (process alone) and 10 ("All" with a spot) give no route.
    const int32_t kinds = source.GetColorantKinds();
    if ((kinds & 2) || !(kinds & 8))
        return GODeviceNRoute::kNone;
    GTable<GBuffer> names;
    ReadColorantNames(&source, names);
    GTable<GBuffer> real;
    // "None" entries are dropped before counting, so a space of "None" and "Gold" has one real
    // colorant. Equal names are not merged and count twice.
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (!(names[i] == GBuffer("None")))
            real.Append(names[i]);
    if (real.GetCount() == 1) {
        GOColorSpaceResource* own = special->GetColorantSpace(real[0]);
        if (!own)
            return GODeviceNRoute::kNone;
        if (singleColorant)
            *singleColorant = own;
        return GODeviceNRoute::kSingleColorant;
    }
    if (real.GetCount() == 0)
        return GODeviceNRoute::kNone;
    // Only spots need a space of their own here; process colorants are mixed through DeviceCMYK.
    for (int32_t i = 0; i < real.GetCount(); ++i)
        if (ClassifyColorantName(real[i]) == 8 && !special->GetColorantSpace(real[i]))
            return GODeviceNRoute::kNone;
    return GODeviceNRoute::kMixing;
}

void MakeDeviceNRouteFilter(std::unique_ptr<GOImageChainingFilter>& out, GOImageInterface& image,
                            GOColorSpaceResource& source, GOColorSpaceResource& target) {
    out.reset();
    switch (ChooseDeviceNRoute(source)) {
    case GODeviceNRoute::kSingleColorant: {
        // The spot filter comes first in the chain, because the conversion after it expects
        // samples of the colorant's own space, one per pixel.
        auto chain = std::make_unique<GOImageFilterChain>(std::make_unique<GODeviceNToSpotFilter>(
            std::make_unique<GOImageFilterSource>(image, true)));
        auto conversion = std::make_unique<GOVColorConversionFilter>(nullptr, image, target);
        // The route's samples are written into the document.
        conversion->SetFullPrecision(true);
        chain->Append(std::move(conversion));
        out = std::move(chain);
        return;
    }
    case GODeviceNRoute::kMixing:
        out = std::make_unique<GODeviceNXYZBlendFilter>(
            std::make_unique<GOImageFilterSource>(image, true), target);
        return;
    default:
        return;
    }
}

void MakeDeviceNRouteFunction(std::unique_ptr<GFunction>& out, GOColorSpaceResource& source,
                              GOColorSpaceResource& target, int32_t intent,
                              bool blackPointCompensation,
                              const GTable<GSharedObject<GOFunction>>& transfer,
                              GOFunction* undercolorRemoval, GOFunction* blackGeneration,
                              bool fullPrecision) {
    out.reset();
    GOColorSpaceResource* single = nullptr;
    const GODeviceNRoute route = ChooseDeviceNRoute(source, &single);
    if (route == GODeviceNRoute::kNone)
        return;
    // Both functions take one input per source component, "None" included, so the remover runs
    // first. The image filters need no such step: they skip "None" channels themselves.
    const GSmartPtr<GFunction> remover(new GONoneComponentRemover(source));
    GSmartPtr<GFunction> second;
    if (route == GODeviceNRoute::kSingleColorant) {
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        // Without a settings instance, ICC conversion is off.
        const bool useICC = settings && settings->ResolveSettingFlagFor(true);
        second = GSmartPtr<GFunction>(new GOColorConvertorFunction(
            *single, target, useICC, intent, blackPointCompensation, transfer, undercolorRemoval,
            blackGeneration, kGOConvertShading, fullPrecision));
    } else {
        // Mixing takes just the two spaces: intent, black point compensation, transfer functions
        // and full precision have no effect on this route.
        second = GSmartPtr<GFunction>(new GODeviceNFlatXYZBlender(source, target));
    }
    out = std::make_unique<GFunctionPPair>(remover, second);
}
