/*
 * Judges the colour spaces that objects paint in against the output intents and default spaces in
 * force where the object lies. The visit methods keep mStack in step with the traversal, and the
 * Check methods fetch an object's spaces and hand them to ReportFirstViolation, which asks
 * IsViolating. The verdict depends on the stack at that moment, so each level entered must be left
 * again. The version is not stored as such: the stack's mode and intent kind stand for it, and the
 * published code is rebuilt from them.
 */
#include "visitors/output/GOVCheckPDFXDeviceColors.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionValue.h"

namespace {
namespace checkpdfxdevicecolors {

const int32_t kClassVersion = 1;
const uint32_t kGOVCheckPDFXDeviceColorsWorkflowFlags = 0xE3FE1000;
const int32_t kGOVCheckPDFXDeviceColorsSubID = 3;
const int32_t kGOVCheckPDFXDeviceColorsNameMessage = 476960;
const int32_t kGOVCheckPDFXDeviceColorsDescriptionMessage = 476961;
const int32_t kDocumentIntentMessage = 4313700;
const int32_t kEffectiveIntentMessage = 4313701;
const int32_t kSoftMaskContentKind = 10;
// Colorant sorts of ClassifyColorantName.
const int32_t kProcessColorant = 4;
// Base spaces are outside data and may lead back to themselves.
const int32_t kMaxBaseSteps = 16;

const GBuffer kVersionKey("PDFXVersion");

} // namespace checkpdfxdevicecolors
} // namespace

GOVCheckPDFXDeviceColors::GOVCheckPDFXDeviceColors(int32_t version)
    : mStack(ModeOfVersion(version)) {
    using namespace checkpdfxdevicecolors;
    SetVersion(version);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPDFXDeviceColorsWorkflowFlags);
    SetSubID(kGOVCheckPDFXDeviceColorsSubID);
    // Must follow SetVersion, because the published code is derived from the stack's mode and
    // intent kind. Called from a constructor, it runs this class's version even if a derived class
    // overrides it.
    PublishDefaults();
}

GOVCheckPDFXDeviceColors::GOVCheckPDFXDeviceColors(const GOVCheckPDFXDeviceColors& other) = default;

GOVCheckPDFXDeviceColors::~GOVCheckPDFXDeviceColors() = default;

// The PDF/A codes also take the default case; what sets them apart is the intent kind that
// SetVersion stores beside the mode.
int32_t GOVCheckPDFXDeviceColors::ModeOfVersion(int32_t version) {
    switch (version) {
    case GOPDFXSupport::kPDFX4:
    case GOPDFXSupport::kPDFX4p:
        return GOOutputIntentStack::kDocumentOnly;
    case GOPDFXSupport::kPDFX6:
    case GOPDFXSupport::kPDFX6p:
        return GOOutputIntentStack::kEffective;
    default:
        return GOOutputIntentStack::kDocumentAndGroups;
    }
}

void GOVCheckPDFXDeviceColors::SetVersion(int32_t version) {
    mStack.SetMode(ModeOfVersion(version));
    // Storing 0 for the other versions clears a PDF/A kind left from an earlier setting.
    mStack.SetIntentKind(GOPDFXSupport::IsPDFAVersion(version) ? version : 0);
}

int32_t GOVCheckPDFXDeviceColors::GetPDFAVersion() const {
    return GOPDFXSupport::IsPDFAVersion(mStack.GetIntentKind()) ? mStack.GetIntentKind() : 0;
}

// The PDF/A code is asked first, since the mode alone cannot tell one PDF/A version from another.
// The p variants are not kept apart: PDF/X-4p is stored as kDocumentOnly and published as PDF/X-4,
// which leads back to the same mode when loaded.
int32_t GOVCheckPDFXDeviceColors::PublishedVersion() const {
    if (GetPDFAVersion() != 0)
        return GetPDFAVersion();
    return GetMode() == GOOutputIntentStack::kDocumentOnly ? GOPDFXSupport::kPDFX4
                                                           : GOPDFXSupport::kPDFX6;
}

GOVisitorBase* GOVCheckPDFXDeviceColors::Clone() const {
    return new GOVCheckPDFXDeviceColors(*this);
}

int32_t GOVCheckPDFXDeviceColors::GetVersion() const {
    return checkpdfxdevicecolors::kClassVersion;
}

void GOVCheckPDFXDeviceColors::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxdevicecolors::kGOVCheckPDFXDeviceColorsNameMessage, out);
}

void GOVCheckPDFXDeviceColors::GetDescription(GString& out) const {
    LookupLocalizedString(checkpdfxdevicecolors::kGOVCheckPDFXDeviceColorsDescriptionMessage, out);
    // The looked-up text is a template; the version name can be filled in only after the lookup
    // has replaced out.
    out.ReplaceArgs(GOPDFXSupport::VersionName(PublishedVersion()));
}

void GOVCheckPDFXDeviceColors::PublishDefaults() {
    using namespace checkpdfxdevicecolors;
    // The value is wrapped as PDFXVersion, not as a plain long, and LoadSettings asks for exactly
    // that type. The two must change together.
    DeclareSetting(kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOPDFXSupport::PDFXVersion>(
                       GOPDFXSupport::PDFXVersion(PublishedVersion()))));
}

void GOVCheckPDFXDeviceColors::PublishValues() {
    using namespace checkpdfxdevicecolors;
    SetSetting(kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOPDFXSupport::PDFXVersion>(
                   GOPDFXSupport::PDFXVersion(PublishedVersion()))));
}

void GOVCheckPDFXDeviceColors::LoadSettings() {
    const auto* version = GetValueAs<GOPDFXSupport::PDFXVersion>(
        GetSetting(checkpdfxdevicecolors::kVersionKey).Get());
    // A setting that does not yield a PDFXVersion is no error here; it is treated as version code
    // 0.
    SetVersion(version != nullptr ? int32_t(*version) : 0);
}

void GOVCheckPDFXDeviceColors::WriteSettings(const GOTaggedRecord& record) const {
    // The mode is written instead of the version, so PDF/X-4 and PDF/X-4p give the same record.
    record.WriteLong(kModeTag, GetMode());
    if (GetPDFAVersion() != 0)
        record.WriteLong(kPDFAVersionTag, GetPDFAVersion());
}

bool GOVCheckPDFXDeviceColors::ReadSettings(const GOTaggedRecord& record) {
    // Starts from the current mode, and an unknown value is dropped: a stored 7 leaves the stack
    // as it was.
    int32_t mode = GetMode();
    // A mode outside the three known ones would judge by rules no version has.
    if (record.ReadLong(kModeTag, mode) && mode >= GOOutputIntentStack::kDocumentAndGroups &&
        mode <= GOOutputIntentStack::kEffective)
        mStack.SetMode(mode);
    // Unlike the mode, the PDF/A code starts from 0 rather than from the current value, so the
    // visitor's earlier kind does not carry over into a record without one.
    int32_t pdfa = 0;
    record.ReadLong(kPDFAVersionTag, pdfa);
    mStack.SetIntentKind(GOPDFXSupport::IsPDFAVersion(pdfa) ? pdfa : 0);
    // Comes last because the published code depends on both the mode and the intent kind just
    // read.
    PublishValues();
    return true;
}

void GOVCheckPDFXDeviceColors::ConfigurationCreated() {
    using namespace checkpdfxdevicecolors;
    // Only the document-only mode has its own message; the other two modes share one.
    SetMessage(GetMode() == GOOutputIntentStack::kDocumentOnly ? kDocumentIntentMessage
                                                               : kEffectiveIntentMessage);
}

void GOVCheckPDFXDeviceColors::VisitDocument(GODocument* document) {
    // The stack is entered before the base class is called, here and in the other entering
    // methods, so that whatever the base does already sees the new level.
    mStack.EnterDocument(document);
    GOVDefaultCheck::VisitDocument(document);
}

void GOVCheckPDFXDeviceColors::VisitPage(GOPage* page) {
    mStack.EnterPage(page);
    GOVDefaultCheck::VisitPage(page);
}

void GOVCheckPDFXDeviceColors::EnterPageContent(GOPageContent* pageContent) {
    mStack.EnterPageContent(pageContent);
    GOVDefaultCheck::EnterPageContent(pageContent);
}

void GOVCheckPDFXDeviceColors::EnterFormContent(GOFormContent* formContent) {
    mStack.EnterFormContent(formContent);
    GOVDefaultCheck::EnterFormContent(formContent);
}

void GOVCheckPDFXDeviceColors::LeavePageContent(GOPageContent* pageContent) {
    // Leaving runs in the opposite order: the base class finishes while the level is still in
    // force, and only then is it dropped. LeaveContent serves page and form content alike, so a
    // missed or extra call would shift the state for everything visited afterwards.
    GOVDefaultCheck::LeavePageContent(pageContent);
    mStack.LeaveContent();
}

void GOVCheckPDFXDeviceColors::LeavePage(GOPage* page) {
    GOVDefaultCheck::LeavePage(page);
    mStack.LeavePage();
}

void GOVCheckPDFXDeviceColors::LeaveFormContent(GOFormContent* formContent) {
    GOVDefaultCheck::LeaveFormContent(formContent);
    mStack.LeaveContent();
}

void GOVCheckPDFXDeviceColors::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    mStack.LeaveDocument();
}

bool GOVCheckPDFXDeviceColors::HasCMYKCharacterization() const {
    GBuffer profileID;
    GBuffer checksum;
    // Only whether a four-component profile is found matters; the identity and checksum are
    // discarded.
    return mStack.GetProfileIdentity(4, profileID, checksum);
}

// True when nothing replaces the device space of that many components: either there is no default
// space, or the default is itself a device space and characterises nothing.
bool GOVCheckPDFXDeviceColors::DefaultIsDevice(int32_t components) const {
    GOColorSpaceResource* space = mStack.GetDefaultSpace(components);
    return space == nullptr || GOOutputIntentLevel::IsDeviceSpace(*space);
}

// Follows Indexed and pattern spaces down to the space that decides. For Indexed over DeviceRGB,
// step 0 moves to the base and step 1 returns DefaultIsDevice(3). A null space, a missing base and
// a chain still undecided after 16 steps all count as not violating.
bool GOVCheckPDFXDeviceColors::IsViolating(GOColorSpaceResource* space) const {
    using namespace checkpdfxdevicecolors;
    for (int32_t step = 0; space != nullptr && step < kMaxBaseSteps; ++step) {
        switch (space->GetType()) {
        case GOColorSpaceResource::kIndexed:
        case GOColorSpaceResource::kShadingPattern:
        case GOColorSpaceResource::kUncoloredTilingPattern: {
            GOColorSpaceResource* base = space->GetBaseSpace();
            // Ends a space that is its own base at once; longer loops are ended by the step limit.
            if (base == space)
                return false;
            space = base;
            // Inside the switch this continues the for loop, so the step is counted.
            continue;
        }
        case GOColorSpaceResource::kDeviceGray:
            // Gray has two ways to pass, a calibrated default or a CMYK profile, whereas RGB and
            // CMYK depend on their default space alone. With no gray default but a CMYK profile,
            // the terms are true and false, so gray is accepted.
            return DefaultIsDevice(1) && !HasCMYKCharacterization();
        case GOColorSpaceResource::kDeviceRGB:
            return DefaultIsDevice(3);
        case GOColorSpaceResource::kDeviceCMYK:
            return DefaultIsDevice(4);
        case GOColorSpaceResource::kSeparation:
        case GOColorSpaceResource::kDeviceN:
            // The kinds are a bit set: 5 contains bit 4 and needs the CMYK profile, while 3 does
            // not and passes without one.
            return (space->GetColorantKinds() & kProcessColorant) != 0 &&
                   !HasCMYKCharacterization();
        default:
            return false;
        }
    }
    return false;
}

// Stops at the first violation, so a path whose fill and stroke both break the rule yields one
// instance, not two.
void GOVCheckPDFXDeviceColors::ReportFirstViolation(GOColorSpaceResource* first,
                                                    GOColorSpaceResource* second) {
    for (GOColorSpaceResource* space : {first, second}) {
        if (space == nullptr)
            continue;
        bool violating = false;
        try {
            // The try block lies inside the loop, so a first space that cannot be read does not
            // keep the second from being judged.
            violating = IsViolating(space);
        } catch (const GException&) {
            // A space that cannot be read is no device colour we can name.
            violating = false;
        }
        if (violating) {
            AddOwnInstance();
            SetViolated();
            return;
        }
    }
}

void GOVCheckPDFXDeviceColors::CheckPage(GOPage* page) {
    // The group colour space is asked for only when the page is a transparency group; a group
    // without one passes null, which is skipped.
    if (page != nullptr && page->IsTransparencyGroup())
        ReportFirstViolation(page->GetGroupColorSpace(), nullptr);
}

void GOVCheckPDFXDeviceColors::CheckForm(GOForm* form) {
    if (form != nullptr && form->IsTransparencyGroup())
        ReportFirstViolation(form->GetGroupColorSpace(), nullptr);
}

void GOVCheckPDFXDeviceColors::CheckShading(GOShading* shading) {
    if (shading != nullptr)
        ReportFirstViolation(shading->GetColorSpace(), nullptr);
}

void GOVCheckPDFXDeviceColors::CheckImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return;
    // An image mask has no colour space of its own. It is painted in the current colour, so that
    // colour's space is judged instead.
    ReportFirstViolation(image->IsImageMask() ? image->GetStencilColor().GetColorSpace()
                                              : image->GetColorSpace(),
                         nullptr);
}

void GOVCheckPDFXDeviceColors::CheckPath(GOPath* path) {
    if (path == nullptr)
        return;
    // A colour that is set but not painted with must not count. A path that is only filled passes
    // null for the stroke, even if its stroke colour is DeviceRGB.
    ReportFirstViolation(path->IsFilled() ? path->GetFillColor().GetColorSpace() : nullptr,
                         path->IsStroked() ? path->GetStrokeColor().GetColorSpace() : nullptr);
}

void GOVCheckPDFXDeviceColors::CheckText(GOText* text) {
    if (text == nullptr)
        return;
    // Text that is neither filled nor stroked, such as invisible text, passes two nulls and is
    // never reported.
    ReportFirstViolation(text->IsTextFilled() ? text->GetFillColor().GetColorSpace() : nullptr,
                         text->IsTextStroked() ? text->GetStrokeColor().GetColorSpace() : nullptr);
}

void CreateCheckPDFXDeviceColors(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXDeviceColors(GOPDFXSupport::kPDFX4));
}
