/*
 * Looks at the colour spaces that shadings, images, texts and paths paint with and reports those
 * that lead to a DeviceN space with a non-standard process dictionary. The Check methods only pick
 * the spaces, while ExamineColorSpace decides and reports. The check keeps no state of its own
 * between calls, so there are no settings to write or read.
 */
#include "visitors/conformance/GOVCheckNChannel.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace checknchannel {

const int32_t kNameMessage = 433205;
const int32_t kRecordMessage = 4309585;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSoftMaskContentKind = 10;

} // namespace checknchannel
} // namespace

GOVCheckNChannel::GOVCheckNChannel() {
    using namespace checknchannel;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The removal has to follow the addition: adding all contents afterwards could bring the soft
    // mask kind back.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckNChannel::GOVCheckNChannel(const GOVCheckNChannel& other) = default;

GOVCheckNChannel::~GOVCheckNChannel() = default;

GOVisitorBase* GOVCheckNChannel::Clone() const {
    return new GOVCheckNChannel(*this);
}

void GOVCheckNChannel::GetName(GString& out) const {
    LookupLocalizedString(checknchannel::kNameMessage, out);
}

void GOVCheckNChannel::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckNChannel::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckNChannel::ConfigurationCreated() {
    SetMessage(checknchannel::kRecordMessage);
}

// A space for which FindDeviceNSpace yields nothing passes without a report. Each call adds at
// most one instance.
void GOVCheckNChannel::ExamineColorSpace(GOColorSpaceResource* space) {
    GOColorSpaceResource* deviceN = FindDeviceNSpace(space);
    if (deviceN && deviceN->HasNonStandardProcess()) {
        AddOwnInstance();
        SetViolated();
    }
}

// The shading is dereferenced at once, so callers must pass one that is not null; the same holds
// for the other Check methods here.
void GOVCheckNChannel::CheckShading(GOShading* shading) {
    ExamineColorSpace(shading->GetColorSpace());
}

void GOVCheckNChannel::CheckImageInterface(GOImageInterface* image) {
    ExamineColorSpace(ImageColorSpaceOf(*image));
}

// Fill and stroke are examined apart and only when the text paints with them, so a colour that is
// set but unused is not reported. A text filled and stroked in the same offending space gives two
// instances.
void GOVCheckNChannel::CheckText(GOText* text) {
    if (text->IsTextFilled())
        ExamineColorSpace(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        ExamineColorSpace(text->GetStrokeColor().GetColorSpace());
}

void GOVCheckNChannel::CheckPath(GOPath* path) {
    if (path->IsFilled())
        ExamineColorSpace(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        ExamineColorSpace(path->GetStrokeColor().GetColorSpace());
}

void CreateCheckNChannel(GOVisitorRegistration&) {
    Register(new GOVCheckNChannel());
}
