/*
 * Reports images of a given bit depth, while leaving the decision which images qualify to an
 * attached GOVSelectBitsPerChannel. The constructor creates that select, and the settings methods
 * pass through Select() to reach it. The image callbacks therefore test nothing themselves: they
 * add an instance and mark the check as violated.
 */
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectBitsPerChannel.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkbitsperchannel {

const uint32_t kCheckBitsPerChannelFlags = 0x1000;
const int32_t kCheckBitsPerChannelName = 492980;
const int32_t kCheckBitsPerChannelMessage = 4309107;

} // namespace checkbitsperchannel
} // namespace

GOVCheckBitsPerChannel::GOVCheckBitsPerChannel(int32_t bitsPerChannel)
    : mBitsPerChannel(bitsPerChannel) {
    SetID(kVisitorID);
    // The select must be attached before PublishDefaults, which forwards to it and would silently
    // publish nothing if none were there.
    SetSelectVisitor(new GOVSelectBitsPerChannel(bitsPerChannel));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    PublishDefaults();
    SetFlags(checkbitsperchannel::kCheckBitsPerChannelFlags);
    SetSubID(0);
}

GOVCheckBitsPerChannel::GOVCheckBitsPerChannel(const GOVCheckBitsPerChannel& other) = default;

GOVCheckBitsPerChannel::~GOVCheckBitsPerChannel() = default;

GOVisitorBase* GOVCheckBitsPerChannel::Clone() const {
    return new GOVCheckBitsPerChannel(*this);
}

// Gives null when no select is attached or it has another type, so callers test the result before
// use.
GOVSelectBitsPerChannel* GOVCheckBitsPerChannel::Select() const {
    return dynamic_cast<GOVSelectBitsPerChannel*>(GetSelectVisitor());
}

void GOVCheckBitsPerChannel::GetName(GString& out) const {
    LookupLocalizedString(checkbitsperchannel::kCheckBitsPerChannelName, out);
}

void GOVCheckBitsPerChannel::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckBitsPerChannel::WriteSettings(const GOTaggedRecord& record) const {
    if (GOVSelectBitsPerChannel* select = Select())
        select->WriteSettings(record);
}

// Without a select there is nothing to read and the call counts as a success; otherwise the
// select's own result is passed on.
bool GOVCheckBitsPerChannel::ReadSettings(const GOTaggedRecord& record) {
    GOVSelectBitsPerChannel* select = Select();
    return !select || select->ReadSettings(record);
}

void GOVCheckBitsPerChannel::PublishDefaults() {
    if (GOVSelectBitsPerChannel* select = Select())
        select->PublishDefaults();
}

void GOVCheckBitsPerChannel::PublishValues() {
    if (GOVSelectBitsPerChannel* select = Select())
        select->PublishValues();
}

void GOVCheckBitsPerChannel::LoadSettings() {
    if (GOVSelectBitsPerChannel* select = Select())
        select->LoadSettings();
}

void GOVCheckBitsPerChannel::CheckInlineImage(GOInlineImage*) {
    AddOwnInstance();
    SetViolated();
}

// The image is not examined here because the depth was already tested by the select, so being
// called is itself the finding.
void GOVCheckBitsPerChannel::CheckImage(GOImage*) {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckBitsPerChannel::ConfigurationCreated() {
    SetMessage(checkbitsperchannel::kCheckBitsPerChannelMessage);
    LogNumberConstant(GName("BitsPerChannel"), mBitsPerChannel);
}

// The registered instance looks for images with 16 bits per channel.
void CreateCheckBitsPerChannel(GOVisitorRegistration&) {
    Register(new GOVCheckBitsPerChannel(16));
}
