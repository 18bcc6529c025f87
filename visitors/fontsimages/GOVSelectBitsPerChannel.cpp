/*
 * Selects images and inline images whose bits per component equal one configured number. The
 * number is held in a member, which the select methods compare, and mirrored in a named setting.
 * Publishing copies the member to the setting and LoadSettings copies it back, so code that
 * changes one side must call the matching method.
 */
#include "visitors/fontsimages/GOVSelectBitsPerChannel.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace selectbitsperchannel {

const uint32_t kSelectBitsPerChannelFlags = 0x1000;
const GBuffer kBitsPerChannelKey("BitsPerChannel");

GSharedObject<GValueImp> BitsPerChannelValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectbitsperchannel
} // namespace

GOVSelectBitsPerChannel::GOVSelectBitsPerChannel(int32_t bitsPerChannel)
    : mBitsPerChannel(bitsPerChannel) {
    // The member is already initialised here, so the declared default is the depth passed in.
    PublishDefaults();
    SetFlags(selectbitsperchannel::kSelectBitsPerChannelFlags);
    SetSubID(0);
}

GOVSelectBitsPerChannel::GOVSelectBitsPerChannel(const GOVSelectBitsPerChannel& other) = default;

GOVSelectBitsPerChannel::~GOVSelectBitsPerChannel() = default;

GOVisitorBase* GOVSelectBitsPerChannel::Clone() const {
    return new GOVSelectBitsPerChannel(*this);
}

void GOVSelectBitsPerChannel::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBitsTag, mBitsPerChannel);
}

bool GOVSelectBitsPerChannel::ReadSettings(const GOTaggedRecord& record) {
    // Starting from 0 keeps the depth held before the call from surviving into the loaded state.
    mBitsPerChannel = 0;
    record.ReadLong(kBitsTag, mBitsPerChannel);
    PublishValues();
    return true;
}

void GOVSelectBitsPerChannel::PublishDefaults() {
    DeclareSetting(selectbitsperchannel::kBitsPerChannelKey,
                   selectbitsperchannel::BitsPerChannelValue(mBitsPerChannel));
}

void GOVSelectBitsPerChannel::PublishValues() {
    SetSetting(selectbitsperchannel::kBitsPerChannelKey,
               selectbitsperchannel::BitsPerChannelValue(mBitsPerChannel));
}

void GOVSelectBitsPerChannel::LoadSettings() {
    // If the setting yields no int32_t, the current depth stays.
    if (const int32_t* bits =
            GetValueAs<int32_t>(GetSetting(selectbitsperchannel::kBitsPerChannelKey).Get()))
        mBitsPerChannel = *bits;
}

bool GOVSelectBitsPerChannel::SelectInlineImage(GOInlineImage* inlineImage) {
    // The match is exact: a setting of 8 selects 8-bit images but not 16-bit ones.
    return inlineImage && inlineImage->GetBitsPerComponent() == mBitsPerChannel;
}

bool GOVSelectBitsPerChannel::SelectImage(GOImage* image) {
    return image && image->GetBitsPerComponent() == mBitsPerChannel;
}
