/*
 * Finds objects whose DeviceN space carries a process colour space that disagrees with the
 * document's output intent. SelectDocument stores the intent's colour kind and must run before the
 * objects are visited. Each object override first checks that kind and gives up when there is no
 * intent; only then does HasMismatchedProcessSpace look into the space. That order matters,
 * because the helper itself does not treat a missing intent as a reason to answer false.
 */
#include "visitors/output/GOVSelectDeviceNProcessCS.h"

#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace selectdevicenprocesscs {

const uint32_t kWorkflowFlags = 0x1000;
const char* const kName = "Select incorrectly defined process color spaces in DeviceN";
const char* const kDescription =
    "Select objects that use a DeviceN color space containing a process color space which does "
    "not match the PDF/X Output Intent";

// The device space an output intent of the colour kind stands for; null for kind 1 (unknown).
const char* DeviceSpaceOfKind(int32_t kind) {
    switch (kind) {
    case GOPDFXSupport::kIntentKindGray:
        return "DeviceGray";
    case GOPDFXSupport::kIntentKindCMYK:
        return "DeviceCMYK";
    case GOPDFXSupport::kIntentKindRGB:
        return "DeviceRGB";
    // Null also comes back for the kind "none", and HasMismatchedProcessSpace takes a null name as
    // a mismatch.
    default:
        return nullptr;
    }
}

} // namespace selectdevicenprocesscs
} // namespace

GOVSelectDeviceNProcessCS::GOVSelectDeviceNProcessCS()
    : mOutputIntentColorKind(GOPDFXSupport::kIntentKindNone) {
    SetID(kVisitorID);
    SetFlags(selectdevicenprocesscs::kWorkflowFlags);
    SetSubID(0);
}

// A clone selects nothing until its own SelectDocument has found an intent.
GOVSelectDeviceNProcessCS::GOVSelectDeviceNProcessCS(const GOVSelectDeviceNProcessCS& other)
    : GOVDefaultSelect(other), mOutputIntentColorKind(GOPDFXSupport::kIntentKindNone) {}

GOVSelectDeviceNProcessCS::~GOVSelectDeviceNProcessCS() = default;

GOVisitorBase* GOVSelectDeviceNProcessCS::Clone() const {
    return new GOVSelectDeviceNProcessCS(*this);
}

void GOVSelectDeviceNProcessCS::GetName(GString& out) const {
    out = GString(selectdevicenprocesscs::kName);
}

void GOVSelectDeviceNProcessCS::GetDescription(GString& out) const {
    out = GString(selectdevicenprocesscs::kDescription);
}

// There are no options to save; the colour kind is read anew from each document.
void GOVSelectDeviceNProcessCS::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectDeviceNProcessCS::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectDeviceNProcessCS::HasMismatchedProcessSpace(GOColorSpaceResource* space) const {
    GOColorSpaceResource* deviceN = FindDeviceNSpace(space);
    if (!deviceN)
        return false;
    try {
        const GAObject process = deviceN->GetNChannelProcess();
        // A plain DeviceN space may do without a process dictionary, so its absence counts against
        // NChannel spaces only.
        if (process.GetType() != GAObjectImp::kDict)
            return IsNChannelColorSpace(*deviceN);
        const GAObject processSpace = GADict(process).Get(GName("ColorSpace"));
        // Comes before the test for an unknown intent, so a process space given as an array, such
        // as an ICCBased one, is a mismatch whatever the kind of the intent.
        if (processSpace.GetType() != GAObjectImp::kName)
            return true;
        // With an unknown intent there is no device space to compare with, so any named process
        // space passes.
        if (mOutputIntentColorKind == GOPDFXSupport::kIntentKindUnknown)
            return false;
        const char* expected = selectdevicenprocesscs::DeviceSpaceOfKind(mOutputIntentColorKind);
        // Example: a CMYK intent expects "DeviceCMYK"; a process space "DeviceRGB" differs and
        // gives true, while "DeviceCMYK" gives false.
        return !expected || !GAName(processSpace).EqualsChars(expected);
    } catch (const GException&) {
        // An unreadable process entry counts as absent.
        return IsNChannelColorSpace(*deviceN);
    }
}

bool GOVSelectDeviceNProcessCS::SelectShading(GOShading* shading) {
    // Without this guard, an NChannel space lacking a process dictionary would be selected even in
    // a document that has no intent.
    return mOutputIntentColorKind != GOPDFXSupport::kIntentKindNone &&
           HasMismatchedProcessSpace(shading->GetColorSpace());
}

bool GOVSelectDeviceNProcessCS::SelectImageInterface(GOImageInterface* image) {
    return mOutputIntentColorKind != GOPDFXSupport::kIntentKindNone &&
           HasMismatchedProcessSpace(ImageColorSpaceOf(*image));
}

bool GOVSelectDeviceNProcessCS::SelectText(GOText* text) {
    if (mOutputIntentColorKind == GOPDFXSupport::kIntentKindNone)
        return false;
    // Stopping after a matching fill loses nothing here, because the check only reads the space
    // and records nothing.
    return (text->IsTextFilled() &&
            HasMismatchedProcessSpace(text->GetFillColor().GetColorSpace())) ||
           (text->IsTextStroked() &&
            HasMismatchedProcessSpace(text->GetStrokeColor().GetColorSpace()));
}

bool GOVSelectDeviceNProcessCS::SelectPath(GOPath* path) {
    if (mOutputIntentColorKind == GOPDFXSupport::kIntentKindNone)
        return false;
    return (path->IsFilled() && HasMismatchedProcessSpace(path->GetFillColor().GetColorSpace())) ||
           (path->IsStroked() && HasMismatchedProcessSpace(path->GetStrokeColor().GetColorSpace()));
}

bool GOVSelectDeviceNProcessCS::SelectDocument(GODocument* document) {
    // Assigned on every call, so the kind of an earlier document never carries over; a null
    // document switches the selection off.
    mOutputIntentColorKind = document ? GOPDFXSupport::DocumentOutputIntentColorKind(*document, 0)
                                      : GOPDFXSupport::kIntentKindNone;
    return false;
}

void CreateSelectDeviceNProcessCS(GOVisitorRegistration&) {
    Register(new GOVSelectDeviceNProcessCS());
}
