/*
 * Compares the process colour space of DeviceN spaces with the colour kind of the document's
 * output intent. CheckDocument stores that kind, and the object handlers then pass the colour
 * spaces in use to ExamineColorSpace, which files a finding under one of three record
 * configurations. ConfigurationCreated makes those configurations, so both it and CheckDocument
 * have to run before the object handlers for their results to count.
 */
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkdevicenprocesscs {

const int32_t kNameMessage = 494230;
const int32_t kMismatchMessage = 4310125;
const int32_t kInvalidMessage = 4310126;
const int32_t kMissingProcessMessage = 4310127;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSoftMaskContentKind = 10;

// Null means that the kind has no device space to compare with; ExamineColorSpace then accepts any
// process space given as a name.
const char* DeviceSpaceOfKind(int32_t kind) {
    switch (kind) {
    case GOPDFXSupport::kIntentKindGray:
        return "DeviceGray";
    case GOPDFXSupport::kIntentKindCMYK:
        return "DeviceCMYK";
    case GOPDFXSupport::kIntentKindRGB:
        return "DeviceRGB";
    default:
        return nullptr;
    }
}

} // namespace checkdevicenprocesscs
} // namespace

GOVCheckDeviceNProcessCS::GOVCheckDeviceNProcessCS()
    : mOutputIntentColorKind(GOPDFXSupport::kIntentKindUnknown) {
    using namespace checkdevicenprocesscs;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// The bases are named because a hand-written copy constructor would otherwise default-construct
// them and lose their state. The three record pointers fall back to their null initialisers, so a
// clone has no configurations until ConfigurationCreated runs on it.
GOVCheckDeviceNProcessCS::GOVCheckDeviceNProcessCS(const GOVCheckDeviceNProcessCS& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mOutputIntentColorKind(GOPDFXSupport::kIntentKindUnknown) {}

GOVCheckDeviceNProcessCS::~GOVCheckDeviceNProcessCS() = default;

GOVisitorBase* GOVCheckDeviceNProcessCS::Clone() const {
    return new GOVCheckDeviceNProcessCS(*this);
}

void GOVCheckDeviceNProcessCS::GetName(GString& out) const {
    LookupLocalizedString(checkdevicenprocesscs::kNameMessage, out);
}

void GOVCheckDeviceNProcessCS::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckDeviceNProcessCS::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDeviceNProcessCS::ConfigurationCreated() {
    using namespace checkdevicenprocesscs;
    // Each kind of finding gets a record of its own, so that it can carry its own message. A
    // record that could not be made is null and gets none.
    mMismatch = CreateDefaultRecordConfiguration(GetSeverity());
    mInvalid = CreateDefaultRecordConfiguration(GetSeverity());
    mMissingProcess = CreateDefaultRecordConfiguration(GetSeverity());
    if (mMismatch)
        SetRecordMessage(mMismatch, kMismatchMessage);
    if (mInvalid)
        SetRecordMessage(mInvalid, kInvalidMessage);
    if (mMissingProcess)
        SetRecordMessage(mMissingProcess, kMissingProcessMessage);
}

void GOVCheckDeviceNProcessCS::CheckDocument(GODocument* document) {
    // Having no document counts as having no intent, which switches ExamineColorSpace off.
    mOutputIntentColorKind = document ? GOPDFXSupport::DocumentOutputIntentColorKind(*document, 0)
                                      : GOPDFXSupport::kIntentKindNone;
}

void GOVCheckDeviceNProcessCS::Report(GrRecordConfiguration* configuration) {
    AddInstance(configuration);
    SetViolated();
}

void GOVCheckDeviceNProcessCS::ExamineColorSpace(GOColorSpaceResource* space) {
    using namespace checkdevicenprocesscs;
    // Only this kind ends the examination. Other kinds without a device name still go on to the
    // array, invalid and missing-process findings.
    if (mOutputIntentColorKind == GOPDFXSupport::kIntentKindNone)
        return;
    // The cast gives null both for a null result and for a space of another class, so one test
    // covers the two.
    auto* deviceN = dynamic_cast<GOSpecialColorSpace*>(FindDeviceNSpace(space));
    if (!deviceN)
        return;
    try {
        const GAObject process = deviceN->GetNChannelProcess();
        if (process.GetType() == GAObjectImp::kDict) {
            const GAObject processSpace = GADict(process).Get(GName("ColorSpace"));
            if (processSpace.GetType() == GAObjectImp::kName) {
                // With a CMYK intent the name DeviceRGB is a mismatch and DeviceCMYK passes.
                const char* expected = DeviceSpaceOfKind(mOutputIntentColorKind);
                if (expected && !GAName(processSpace).EqualsChars(expected))
                    Report(mMismatch);
            } else if (processSpace.GetType() == GAObjectImp::kArray) {
                // An array is a parameterised space such as ICCBased, and it is reported without
                // being compared, even if its components would fit the intent.
                Report(mMismatch);
            } else {
                Report(mInvalid);
            }
            // A process dictionary settles the matter, whatever its space turned out to be; the
            // colorant names are looked at only without one.
            return;
        }
        if (!IsNChannelColorSpace(*deviceN))
            return;
        GTable<GBuffer> names;
        deviceN->GetColorantNames(names);
        const GAObject definitions = deviceN->GetDeviceNColorants();
        // Without a definitions dictionary every name counts as undefined, so the first one
        // already gives the finding.
        const bool hasDefinitions = definitions.GetType() == GAObjectImp::kDict;
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            GName key;
            key.Assign(names[i]);
            if (!hasDefinitions || !GADict(definitions).HasKey(key)) {
                // One finding per space is enough: with the names Cyan and Spot1 and a definition
                // for Spot1 only, Cyan is reported and the loop ends. A space with no names
                // reports nothing.
                Report(mMissingProcess);
                return;
            }
        }
    } catch (const GException&) {
        // A space whose attributes cannot be read gives no finding.
    }
}

void GOVCheckDeviceNProcessCS::CheckShading(GOShading* shading) {
    ExamineColorSpace(shading->GetColorSpace());
}

void GOVCheckDeviceNProcessCS::CheckImageInterface(GOImageInterface* image) {
    ExamineColorSpace(ImageColorSpaceOf(*image));
}

void GOVCheckDeviceNProcessCS::CheckText(GOText* text) {
    // Fill and stroke are examined separately, so one text object can give two findings, and text
    // that is neither filled nor stroked gives none.
    if (text->IsTextFilled())
        ExamineColorSpace(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        ExamineColorSpace(text->GetStrokeColor().GetColorSpace());
}

void GOVCheckDeviceNProcessCS::CheckPath(GOPath* path) {
    if (path->IsFilled())
        ExamineColorSpace(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        ExamineColorSpace(path->GetStrokeColor().GetColorSpace());
}

void CreateCheckDeviceNProcessCS(GOVisitorRegistration&) {
    Register(new GOVCheckDeviceNProcessCS());
}
