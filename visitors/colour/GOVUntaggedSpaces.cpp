/*
 * Turns an ICCBased space into one that needs no profile. The embedded profile decides first, by
 * its colour kind. When it can't be read, is invalid or is of a kind not handled here, the
 * component count of the space decides instead. The result is a null handle where neither route
 * gives a space.
 */
#include "visitors/colour/GOVUntaggedSpaces.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

GAArray UntaggedSpacesPoint(const GADoc& doc, const GCICCProfile::XYZ& point) {
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double value : {point.mX, point.mY, point.mZ})
        array.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
    return array;
}

// Serves the fallback by component count; 2 components, for example, give nullptr, which the
// caller wraps into a null handle.
GOColorSpaceResource* UntaggedSpacesDevice(GOObjectFactory& factory, int32_t components) {
    switch (components) {
    case 1:
        return factory.GetDeviceGraySpace();
    case 3:
        return factory.GetDeviceRGBSpace();
    case 4:
        return factory.GetDeviceCMYKSpace();
    default:
        return nullptr;
    }
}

} // namespace

GSharedObject<GOColorSpaceResource> MakeUntaggedSpace(GOColorSpaceResource& space,
                                                      const GADoc& doc) {
    GSharedObject<GOColorSpaceResource> none;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GAObject& object = space.GetPDFObject();
    // The array test has to come before the object is wrapped as a GAArray below, and validity is
    // checked before the type is asked for.
    if (factory == nullptr || space.GetType() != GOColorSpaceResource::kICCBased ||
        !object.IsValid() || object.GetType() != GAObjectImp::kArray)
        return none;
    GSharedObject<GCICCProfile> profile;
    try {
        GetProfileForSpace(profile, GAArray(object));
    } catch (const GException&) {
        // Drops whatever the failed call may have left in the handle, so an unreadable profile is
        // treated like an absent one.
        profile = GSharedObject<GCICCProfile>();
    }
    const int32_t kind =
        !profile.IsNull() && profile->IsValid() ? profile->GetColorKind() : GCICCProfile::kKindNone;
    switch (kind) {
    case GCICCProfile::kKindGray:
        return GSharedObject<GOColorSpaceResource>(factory->GetDeviceGraySpace());
    case GCICCProfile::kKindRGB:
        return GSharedObject<GOColorSpaceResource>(factory->GetDeviceRGBSpace());
    case GCICCProfile::kKindCMYK:
        return GSharedObject<GOColorSpaceResource>(factory->GetDeviceCMYKSpace());
    case GCICCProfile::kKindLab: {
        // The Lab space is an array of the name and a parameter dictionary. No Range is put in, so
        // the PDF default of -100 to 100 applies to a and b.
        GADict parameters(doc, GAObjectImp::kCreateDirect);
        parameters.Put(GName("WhitePoint"), UntaggedSpacesPoint(doc, profile->GetWhitePointTag()));
        parameters.Put(GName("BlackPoint"), UntaggedSpacesPoint(doc, profile->GetBlackPointTag()));
        GAArray lab(doc, GAObjectImp::kCreateDirect);
        lab.Append(GAName(doc, GBuffer("Lab"), GAObjectImp::kCreateDirect));
        lab.Append(parameters);
        return GSharedObject<GOColorSpaceResource>(factory->GetColorSpaceResource(lab, false));
    }
    default:
        break;
    }
    // Reached without a usable profile and also for a valid one of another kind. A space with 4
    // components then becomes DeviceCMYK.
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (uniform == nullptr)
        return none;
    int32_t components = 0;
    try {
        components = uniform->GetComponentCount();
    } catch (const GException&) {
        return none;
    }
    return GSharedObject<GOColorSpaceResource>(UntaggedSpacesDevice(*factory, components));
}
