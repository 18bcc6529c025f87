/*
 * Finds the plain counterpart of an ICCBased space and names the process colorants. The profile's
 * kind is asked first and the component count only when that gives no answer.
 */
#include "graphics/objectcolour/GODeviceSpaceLookups.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace devicespacelookups {

// Engine kinds of the ICC engine spaces.
enum : int32_t {
    // Compared with the results of GetEngineKindForICCSpace, so these numbers have to stay equal
    // to the engine's own.
    kICCGray = 10,
    kICCRGB = 11,
    kICCCMYK = 12,
    kICCLab = 13,
};

GOColorSpaceResource* LabSpaceOfProfile(GOColorSpaceResource& space, const GADoc& doc) {
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    GAArray array;
    space.GetPDFArray(array);
    GetProfileForSpace(profile, array);
    // No profile gives null, which the caller passes on as an empty handle.
    if (profile.IsNull())
        return nullptr;
    const GCICCProfile::XYZ white = profile->GetWhitePointTag();
    const GCICCProfile::XYZ black = profile->GetBlackPointTag();
    const double whitePoint[3] = {white.mX, white.mY, white.mZ};
    const double blackPoint[3] = {black.mX, black.mY, black.mZ};
    return GOObjectFactory::CreateLabSpaceWithPoints(doc, whitePoint, blackPoint);
}

const char* FamilyByComponentCount(GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    // A space that is not uniform counts as 0 components and, like a count of 2, has no family.
    switch (uniform != nullptr ? uniform->GetComponentCount() : 0) {
    case 1:
        return "DeviceGray";
    case 3:
        return "DeviceRGB";
    case 4:
        return "DeviceCMYK";
    default:
        return nullptr;
    }
}

} // namespace devicespacelookups

void GetDeviceSpaceEquivalent(GSharedObject<GOColorSpaceResource>& out,
                              GOColorSpaceResource& space) {
    out = nullptr;
    // The name or Lab space made below belongs to the document that holds the source space.
    const GADoc doc = space.GetPDFObject().GetDoc();
    const char* family = nullptr;
    switch (GetEngineKindForICCSpace(space)) {
    case devicespacelookups::kICCGray:
        family = "DeviceGray";
        break;
    case devicespacelookups::kICCRGB:
        family = "DeviceRGB";
        break;
    case devicespacelookups::kICCCMYK:
        family = "DeviceCMYK";
        break;
    case devicespacelookups::kICCLab:
        out = devicespacelookups::LabSpaceOfProfile(space, doc);
        return;
    default:
        // An unreadable profile arrives here as kind 0. The count cannot tell Lab from RGB, so
        // three components give DeviceRGB.
        family = devicespacelookups::FamilyByComponentCount(space);
        break;
    }
    if (family == nullptr)
        return;
    const GAName name(doc, GBuffer(family), GAObjectImp::kCreateDirect);
    out = GOObjectFactory::Instance()->GetColorSpaceResource(name, false);
}

const GBuffer& GetProcessColorantName(int32_t index) {
    // Built on the first call and kept, so the returned references stay valid. Indices such as -1
    // or 4 share one empty name.
    static const GBuffer kNames[] = {GBuffer("Cyan"), GBuffer("Magenta"), GBuffer("Yellow"),
                                     GBuffer("Black")};
    static const GBuffer kEmpty;
    return index >= 0 && index < 4 ? kNames[index] : kEmpty;
}
