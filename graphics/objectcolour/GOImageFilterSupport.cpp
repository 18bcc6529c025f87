/*
 * Reads ranges, component counts and colorant names from colour space resources, merges ink values
 * in a pixel, and turns a conversion description into an engine converter. The readers empty their
 * table before any test, so a space that does not fit leaves no old values behind. The converter
 * is built in a fixed order: profiles of both sides, then the device link found through the key
 * those lookups share, then the check for missing profiles, and last the request to the factory.
 */
#include "graphics/objectcolour/GOImageFilterSupport.h"

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilter.h"
#include "model/resources/GOSpecialColorSpace.h"

void ReadSpaceComponentRanges(GOColorSpaceResource* space, GTable<double>& ranges) {
    ranges.RemoveAll();
    if (!space || !space->IsUniform())
        return;
    // The cast is unchecked and relies on the IsUniform test above.
    static_cast<GOUniformColorSpace*>(space)->GetComponentRanges(ranges);
    // Callers halve the count to get the number of components, so a list of odd length is dropped
    // whole.
    if (ranges.GetCount() % 2 != 0)
        ranges.RemoveAll();
}

void ReadComponentRanges(GOImageFilter* filter, GTable<double>& ranges) {
    ranges.RemoveAll();
    if (filter)
        ReadSpaceComponentRanges(filter->GetColorSpace(), ranges);
}

int32_t ComponentCountOfSpace(GOColorSpaceResource* space) {
    if (!space || !space->IsUniform())
        return 0;
    return static_cast<GOUniformColorSpace*>(space)->GetComponentCount();
}

bool ReadColorantNames(GOColorSpaceResource* space, GTable<GBuffer>& names) {
    names.RemoveAll();
    if (!space || (space->GetType() != GOColorSpaceResource::kSeparation &&
                   space->GetType() != GOColorSpaceResource::kDeviceN))
        return false;
    // The type test alone does not prove the class; if the cast fails, the names stay empty and
    // the result is false.
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (!special)
        return false;
    special->GetColorantNames(names);
    return true;
}

int32_t ProcessColorantPosition(const GBuffer& name) {
    static const char* const kProcessNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t i = 0; i < 4; ++i)
        if (name == GBuffer(kProcessNames[i]))
            return i;
    return -1;
}

void ScreenCombine(GTable<double>& pixel, double value, int32_t index) {
    if (index < 0)
        return;
    // With an empty pixel and index 2, two zeros are appended here and the value then becomes the
    // third entry.
    while (pixel.GetCount() < index)
        pixel.Append(0.0);
    if (pixel.GetCount() == index) {
        pixel.Append(value);
        return;
    }
    // 0.5 over 0.5 gives 1 - 0.5 * 0.5 = 0.75. A zero put in as a gap filler gives 1 - 1 * (1 - b)
    // = b, so a value that arrives later for that index is stored as it is.
    pixel[index] = 1.0 - (1.0 - pixel[index]) * (1.0 - value);
}

void MakeFilterConverter(GSmartPtr<GCConverter>& out, const GCColorSpace& source,
                         const GCColorSpace& target, const GOFilterConversion& conversion) {
    // Emptied first, so that an exception below does not leave the caller with its previous
    // converter.
    out = GSmartPtr<GCConverter>();
    GCDeviceLinkKey key;
    GOProfileHandle sourceProfile;
    GOProfileHandle targetProfile;
    // The device formulas use no profile; a side in the engine's XYZ space takes the settings'
    // XYZ profile inside the engine.
    const bool withProfiles = conversion.mWithProfiles && conversion.mUseICC;
    // Both lookups get the same key, and it must have passed through them before the device link
    // is asked for.
    if (withProfiles && source.GetType() != kGCXYZ)
        SelectCurrentConversionProfile(sourceProfile, source, conversion.mObjectType, true, &key);
    if (withProfiles && target.GetType() != kGCXYZ)
        SelectCurrentConversionProfile(targetProfile, target, conversion.mObjectType, false, &key);
    GOProfileHandle deviceLink;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation && withProfiles)
        deviceLink = manipulation->GetDeviceLinkProfile(key, conversion.mObjectType);
    // A device link makes the profiles of the two sides optional, hence the check comes after its
    // lookup. With mUseICC set and mWithProfiles off, both handles are still null here, so a side
    // outside XYZ raises the error.
    if (conversion.mUseICC && deviceLink.IsNull()) {
        if (sourceProfile.IsNull() && source.GetType() != kGCXYZ)
            RaiseMissingProfileError(source.GetType());
        if (targetProfile.IsNull() && target.GetType() != kGCXYZ)
            RaiseMissingProfileError(target.GetType());
    }
    const GCSourceObjectInfo info(conversion.mObjectType, source, sourceProfile);
    GCConversionRequest request(info, target, targetProfile, conversion.mIntent);
    request.SetBlackPointCompensation(conversion.mBlackPointCompensation);
    request.SetFullPrecision(conversion.mFullPrecision);
    if (!deviceLink.IsNull())
        request.SetDeviceLink(deviceLink);
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (conversion.mUseICC) {
        // ICC conversion has no fallback factory, unlike the device formulas below.
        if (!factory)
            throw GCSimpleException(GCException::kEngineUnavailable);
        factory->CreateICCConverter(out, request);
    } else {
        // The device formulas are those of every factory; without one installed, those of the
        // factory that converts without ICC profiles serve.
        GCDefaultConverterFactory deviceFormulas;
        (factory ? factory : &deviceFormulas)->CreateConverter(out, request);
    }
}
