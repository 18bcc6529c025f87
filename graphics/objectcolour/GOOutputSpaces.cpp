/*
 * Chooses the colour space resource that output colours are expressed in. A configured profile of
 * the wanted kind is preferred, as an ICCBased space copied into the target document; if there is
 * none or the copy fails, a built-in space of that kind is used. The page variant only finds the
 * document and passes the work on. Separation spaces for single process inks are made here too.
 */
#include "graphics/objectcolour/GOOutputSpaces.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOColorKinds.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAScratchDoc.h"

#include <memory>

namespace outputspaces {

// Kinds other than CMYK and RGB count as gray, in line with the default branches of the fallbacks
// below.
std::unique_ptr<GCColorSpace> DeviceSpaceOfKind(int32_t kind) {
    switch (kind) {
    case kGOColorKindCMYK:
        return std::make_unique<GCDeviceCMYK>();
    case kGOColorKindRGB:
        return std::make_unique<GCDeviceRGB>();
    default:
        return std::make_unique<GCDeviceGray>();
    }
}

// The ICCBased space of the profile made (once) in the scratch document, copied into doc.
GOColorSpaceResource* CopyOfProfileSpace(const GOProfileHandle& profile, const GADoc& doc) {
    // Each failure in this function returns null, which callers take as the signal to use their
    // fallback space.
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (map == nullptr)
        return nullptr;
    GAArray scratchArray;
    map->GetSpaceForProfile(scratchArray, profile, GetSharedScratchDoc());
    if (!scratchArray.IsValid() || scratchArray.IsNull())
        return nullptr;
    GOColorSpaceResource* scratchSpace =
        GOObjectFactory::Instance()->GetColorSpaceResource(scratchArray, false);
    if (scratchSpace == nullptr)
        return nullptr;
    // The space found so far belongs to the shared scratch document, so it is cloned together with
    // its resources for use in doc.
    GOCloneStrategyDeepRes strategy(doc, false);
    return dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(scratchSpace));
}

} // namespace outputspaces

// A page without a document gets a space made in the shared scratch document.
void GetOutputSpaceForPage(GSharedObject<GOColorSpaceResource>& out, int32_t kind, GOPage& page) {
    GODocument* document = page.GetDocument();
    GetOutputSpaceForDocument(out, kind, &page,
                              document != nullptr ? document->GetPDFDoc() : GetSharedScratchDoc());
}

void GetWorkingColorSpace(GSharedObject<GOColorSpaceResource>& out, int32_t family, GOPage& page) {
    out = nullptr;
    GODocument* document = page.GetDocument();
    if (GCColorManipulation* settings = GCColorManipulation::Instance()) {
        const GOProfileHandle profile = settings->GetWorkingProfile(family, true, true);
        // The profile must be of the family asked for; a CMYK profile returned for RGB is passed
        // over and the device space used.
        if (!profile.IsNull() && profile->HasColorKind() && profile->GetColorKind() == family)
            out = outputspaces::CopyOfProfileSpace(
                profile, document != nullptr ? document->GetPDFDoc() : GetSharedScratchDoc());
        // Reached with null both when no profile fitted and when the copy failed; the device space
        // follows in either case.
        if (!out.IsNull())
            return;
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (family) {
    case kGOColorKindCMYK:
        out = factory->GetDeviceCMYKSpace();
        break;
    case kGOColorKindRGB:
        out = factory->GetDeviceRGBSpace();
        break;
    default:
        out = factory->GetDeviceGraySpace();
        break;
    }
}

void GetOutputSpaceForDocument(GSharedObject<GOColorSpaceResource>& out, int32_t kind, GOPage* page,
                               const GADoc& doc) {
    out = nullptr;
    const std::unique_ptr<GCColorSpace> device = outputspaces::DeviceSpaceOfKind(kind);
    GOProfileHandle profile;
    SelectConversionProfileForPage(profile, page, *device, kGOConvertImage, false, nullptr);
    // The same test as for working spaces: a profile that does not state its kind, or states
    // another, is not used.
    if (!profile.IsNull() && profile->HasColorKind() && profile->GetColorKind() == kind) {
        out = outputspaces::CopyOfProfileSpace(profile, doc);
        if (!out.IsNull())
            return;
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (kind) {
    case kGOColorKindCMYK:
        out = factory->GetDeviceCMYKSpace();
        break;
    case kGOColorKindRGB:
        // The RGB fallback is a CalRGB space created in doc, whereas GetWorkingColorSpace falls
        // back to DeviceRGB.
        out = GOObjectFactory::CreateCalRGBSpace(doc);
        break;
    default:
        out = factory->GetDeviceGraySpace();
        break;
    }
}

// Indexes 0 to 3 create a separation for that process ink, 4 hands back the given space, and
// others, such as -1 or 5, give null.
void MakeProcessSeparationSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                                int32_t index, const GSharedObject<GOColorSpaceResource>& given) {
    static const char* const kProcessNames[] = {"Cyan", "Magenta", "Yellow", "Black"};
    if (index == 4) {
        out = given;
        return;
    }
    if (index < 0 || index > 3) {
        out = nullptr;
        return;
    }
    double full[4] = {0, 0, 0, 0};
    // Sets the CMYK colour of the full tint: index 1 gives 0, 1, 0, 0 for Magenta. The range test
    // above must come first, as the index goes straight into the array.
    full[index] = 1;
    out = GOObjectFactory::CreateSeparationSpace(doc, GBuffer(kProcessNames[index]), full[0],
                                                 full[1], full[2], full[3]);
}
