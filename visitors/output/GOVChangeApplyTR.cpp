/*
 * Works an element's transfer functions into its colours or image samples and then takes the
 * functions off the element, so that they do not act twice. Paths and text share ApplyToPaint;
 * images split into stencil masks, whose paint colour is converted, and sampled images, whose data
 * is. Each route first checks whether the colour spaces allow it and leaves the element untouched
 * if not. Outcomes are counted under two record configurations, one for applied functions and one
 * for those that could not be applied, which ConfigurationCreated sets up for the run. The purpose
 * mask and spot colour behaviour travel through named settings and tagged records.
 */
#include "visitors/output/GOVChangeApplyTR.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTransferApplication.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeapplytr {

const int32_t kNameMessage = 405430;
const int32_t kAppliedMessage = 4308494;
const int32_t kNotAppliedMessage = 4308611;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kDefaultPurpose =
    GOVChangeApplyTR::kPaths | GOVChangeApplyTR::kText | GOVChangeApplyTR::kImages;
enum : int32_t { kUnchanged = 0, kChanged = 3 };
// Classify passes on the result of CanApplyTransfers unchanged, so these values must agree with
// what that function returns.
enum : int32_t { kCannotApply = 0, kApply = 1, kLeaveAlone = 2 };

const GBuffer kPurposeKey("Purpose");
const GBuffer kSpotcolorBehaviourKey("SpotcolorBehaviour");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Call this only after the colours or samples have taken the functions, or when the functions are
// all identities; otherwise the appearance changes.
void RemoveTransfers(GOElement& element) {
    element.SetTransferFunctions(GOTransferList());
}

} // namespace changeapplytr
} // namespace

namespace catr = changeapplytr;

// The members are initialized before PublishDefaults runs, which declares the settings with their
// values.
GOVChangeApplyTR::GOVChangeApplyTR(int32_t purpose, int32_t spotcolorBehaviour)
    : mAppliedRecord(nullptr), mNotAppliedRecord(nullptr), mPurpose(purpose),
      mSpotcolorBehaviour(spotcolorBehaviour) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(catr::kWorkflowFlags);
}

// Record configurations belong to one run and are made again for the next.
GOVChangeApplyTR::GOVChangeApplyTR(const GOVChangeApplyTR& other)
    : GOVDefaultChange(other), mAppliedRecord(nullptr), mNotAppliedRecord(nullptr),
      mPurpose(other.mPurpose), mSpotcolorBehaviour(other.mSpotcolorBehaviour) {}

GOVChangeApplyTR::~GOVChangeApplyTR() = default;

GOVisitorBase* GOVChangeApplyTR::Clone() const {
    return new GOVChangeApplyTR(*this);
}

int32_t GOVChangeApplyTR::GetVersion() const {
    return 2;
}

void GOVChangeApplyTR::GetName(GString& out) const {
    LookupLocalizedString(catr::kNameMessage, out);
}

void GOVChangeApplyTR::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeApplyTR::PublishDefaults() {
    DeclareSetting(catr::kPurposeKey, catr::LongValue(mPurpose));
    DeclareSetting(catr::kSpotcolorBehaviourKey, catr::LongValue(mSpotcolorBehaviour));
}

void GOVChangeApplyTR::PublishValues() {
    SetSetting(catr::kPurposeKey, catr::LongValue(mPurpose));
    SetSetting(catr::kSpotcolorBehaviourKey, catr::LongValue(mSpotcolorBehaviour));
}

// The two settings treat a missing or wrongly typed value differently: the purpose keeps its
// present mask, while the spot colour behaviour falls back to kSpotsUnchanged.
void GOVChangeApplyTR::LoadSettings() {
    if (const int32_t* purpose = GetValueAs<int32_t>(GetSetting(catr::kPurposeKey).Get()))
        mPurpose = *purpose;
    const int32_t* behaviour = GetValueAs<int32_t>(GetSetting(catr::kSpotcolorBehaviourKey).Get());
    mSpotcolorBehaviour = behaviour ? *behaviour : kSpotsUnchanged;
}

void GOVChangeApplyTR::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
    // Never read; older readers expect them.
    for (int32_t tag = 2; tag <= 4; ++tag)
        record.WriteBool(tag, false);
    // The behaviour tag is written only when it differs from the default that ReadSettings
    // assumes.
    if (mSpotcolorBehaviour != kSpotsUnchanged) {
        record.WriteLong(kSpotcolorBehaviourTag, mSpotcolorBehaviour);
        return;
    }
    // With spot colours left alone a reader of the first version understands the record.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

// The behaviour is reset first, so a version 1 record, which is read without that tag, cannot
// inherit an earlier value. Other versions than 1 and 2 leave the purpose as it was. Publishing at
// the end brings the named settings in line with the members.
bool GOVChangeApplyTR::ReadSettings(const GOTaggedRecord& record) {
    mSpotcolorBehaviour = kSpotsUnchanged;
    const int32_t version = ReadVersions(record);
    if (version == 2)
        record.ReadLong(kSpotcolorBehaviourTag, mSpotcolorBehaviour);
    // A record without the tag keeps the mask.
    if (version == 1 || version == 2)
        record.ReadLong(kPurposeTag, mPurpose);
    PublishValues();
    return true;
}

// Either configuration may come back null, so a message is attached only to one that exists.
void GOVChangeApplyTR::ConfigurationCreated() {
    mAppliedRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mAppliedRecord)
        SetRecordMessage(mAppliedRecord, catr::kAppliedMessage);
    mNotAppliedRecord = CreateRecordConfiguration(GetReportMode(), catr::kAnticipatedFailure);
    if (mNotAppliedRecord)
        SetRecordMessage(mNotAppliedRecord, catr::kNotAppliedMessage);
}

// Counts one applied instance and supplies the hook's return value, so call it once per element,
// after the change is complete.
int32_t GOVChangeApplyTR::Applied() {
    AddInstance(mAppliedRecord);
    return catr::kChanged;
}

// A colour without a space cannot be converted and is treated as a failure to report.
int32_t GOVChangeApplyTR::Classify(const GOColorSpec& color) const {
    GOColorSpaceResource* space = color.GetColorSpace();
    return space ? CanApplyTransfers(*space, mSpotcolorBehaviour) : catr::kCannotApply;
}

// Stroke and fill share one transfer list, so the element is changed as a whole or not at all:
// both paints are classified before either is altered. The result is returned without counting
// success, which ChangePath and ChangeText do through Applied; a failure is counted here.
template <class Painted>
int32_t GOVChangeApplyTR::ApplyToPaint(Painted& element, bool strokeUsed, bool fillUsed) {
    GOTransferList transfers;
    element.GetTransferFunctions(transfers);
    if (transfers.GetCount() == 0)
        return catr::kUnchanged;
    // Identity functions alter no colour, so the list can go without looking at the colour spaces;
    // this still counts as a change.
    if (!HasNonIdentityTransfer(transfers)) {
        catr::RemoveTransfers(element);
        return catr::kChanged;
    }
    // A paint that is not used is rated kApply so that it cannot block the other. A path that is
    // only filled is converted even if its stroke colour has an unsuitable space.
    const int32_t stroke = strokeUsed ? Classify(element.GetStrokeColor()) : catr::kApply;
    const int32_t fill = fillUsed ? Classify(element.GetFillColor()) : catr::kApply;
    // Tested before kLeaveAlone, so a stroke that cannot be converted is reported even when the
    // fill is a spot colour to be left alone.
    if (stroke == catr::kCannotApply || fill == catr::kCannotApply) {
        AddInstance(mNotAppliedRecord);
        return catr::kUnchanged;
    }
    if (stroke == catr::kLeaveAlone || fill == catr::kLeaveAlone)
        return catr::kUnchanged;
    // The conversion needs the document's PDF object; leaving here, before the first colour is
    // set, keeps the element intact.
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return catr::kUnchanged;
    if (strokeUsed) {
        GOColorSpec color(element.GetStrokeColor());
        ApplyTransfersToColor(color, transfers, mSpotcolorBehaviour, document->GetPDFDoc());
        element.SetStrokeColor(color);
    }
    if (fillUsed) {
        GOColorSpec color(element.GetFillColor());
        ApplyTransfersToColor(color, transfers, mSpotcolorBehaviour, document->GetPDFDoc());
        element.SetFillColor(color);
    }
    // Removed only once both colours hold the converted values, as the list belongs to the element
    // and not to one paint.
    catr::RemoveTransfers(element);
    return catr::kChanged;
}

int32_t GOVChangeApplyTR::ChangePath(GOPath* path) {
    if ((mPurpose & kPaths) == 0)
        return catr::kUnchanged;
    if (ApplyToPaint(*path, path->IsStroked(), path->IsFilled()) != catr::kChanged)
        return catr::kUnchanged;
    return Applied();
}

int32_t GOVChangeApplyTR::ChangeText(GOText* text) {
    if ((mPurpose & kText) == 0)
        return catr::kUnchanged;
    if (ApplyToPaint(*text, text->IsTextStroked(), text->IsTextFilled()) != catr::kChanged)
        return catr::kUnchanged;
    return Applied();
}

// A stencil mask has no colours in its samples, so the functions are applied to the colour it is
// painted with. That colour is read and set through the image, while the transfer list sits on the
// element.
int32_t GOVChangeApplyTR::ApplyToStencil(GOImageInterface& image, GOElement& element) {
    GOTransferList transfers;
    element.GetTransferFunctions(transfers);
    if (transfers.GetCount() == 0)
        return catr::kUnchanged;
    if (HasNonIdentityTransfer(transfers)) {
        const int32_t fill = Classify(image.GetStencilColor());
        if (fill == catr::kCannotApply) {
            AddInstance(mNotAppliedRecord);
            return catr::kUnchanged;
        }
        GODocument* document = GOContextStack::CurrentDocument();
        // A spot colour left alone keeps its functions and is not reported, unlike the failure
        // above.
        if (fill == catr::kLeaveAlone || !document)
            return catr::kUnchanged;
        GOColorSpec color(image.GetStencilColor());
        ApplyTransfersToColor(color, transfers, mSpotcolorBehaviour, document->GetPDFDoc());
        image.SetStencilColor(color);
    }
    catr::RemoveTransfers(element);
    return Applied();
}

// DeviceN images are refused before CanApplyTransfers is asked, and an image without a colour
// space is refused too; both are reported and keep their functions.
int32_t GOVChangeApplyTR::ApplyToSamples(GOImageInterface& image, GOElement& element) {
    GOTransferList transfers;
    element.GetTransferFunctions(transfers);
    if (transfers.GetCount() == 0)
        return catr::kUnchanged;
    if (HasNonIdentityTransfer(transfers)) {
        GOColorSpaceResource* space = image.GetColorSpace();
        if (!space || space->GetType() == GOColorSpaceResource::kDeviceN ||
            CanApplyTransfers(*space, mSpotcolorBehaviour) == catr::kCannotApply) {
            AddInstance(mNotAppliedRecord);
            return catr::kUnchanged;
        }
        // Spots that their colours would leave alone are converted all the same: the samples
        // take the functions in their own space.
        GOColorSpaceResource* target = space;
        // The samples of an Indexed image are palette positions, on which a transfer function has
        // no meaning. The target is therefore the base space: an Indexed image over DeviceCMYK is
        // converted to DeviceCMYK.
        if (space->GetType() == GOColorSpaceResource::kIndexed && space->GetBaseSpace())
            target = space->GetBaseSpace();
        const GSharedObject<GOColorSpaceResource> held(target);
        // The call is not handed the transfer list, which is still on the element at this point;
        // keep the removal after it.
        ConvertColorSpaceResource(image, *held);
    }
    catr::RemoveTransfers(element);
    return Applied();
}

int32_t GOVChangeApplyTR::ChangeImageInterface(GOImageInterface* image) {
    if ((mPurpose & kImages) == 0)
        return catr::kUnchanged;
    GOElement* element = image->GetElement();
    if (!element)
        return catr::kUnchanged;
    // Masks must be told apart first, because ApplyToSamples would report an image without a
    // colour space as a failure.
    return image->IsImageMask() ? ApplyToStencil(*image, *element)
                                : ApplyToSamples(*image, *element);
}

// The purpose mask has no say here: a shading with a non-empty list loses it and is counted, and
// its colours are not converted.
int32_t GOVChangeApplyTR::ChangeShading(GOShading* shading) {
    GOTransferList transfers;
    shading->GetTransferFunctions(transfers);
    if (transfers.GetCount() == 0)
        return catr::kUnchanged;
    catr::RemoveTransfers(*shading);
    return Applied();
}

// The registered instance handles paths, text and images and leaves spot colours alone until other
// settings are loaded.
void CreateChangeApplyTR(GOVisitorRegistration&) {
    Register(
        new GOVChangeApplyTR(changeapplytr::kDefaultPurpose, GOVChangeApplyTR::kSpotsUnchanged));
}
