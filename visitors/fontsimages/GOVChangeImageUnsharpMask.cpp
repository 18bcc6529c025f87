/*
 * Sharpens images with an unsharp mask and carries its amount, radius and threshold between
 * members, named settings, tagged records and report constants. The image hook skips what cannot
 * usefully be sharpened and hands the rest to a free function, which opens the samples, lays the
 * sharpening filter over them and stores the result in the same image. The members hold the values
 * in use and the settings table holds copies, so a change on one side must be published or loaded
 * to reach the other.
 */
#include "visitors/fontsimages/GOVChangeImageUnsharpMask.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/filters/GImageUnsharpMask.h"
#include "visitors/fontsimages/GOVImageSampleRewrite.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace imageunsharpmask {

const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 474040;
const int32_t kRecordMessage = 4311120;
const GBuffer kAmountKey("Amount");
const GBuffer kRadiusKey("Radius");
const GBuffer kThresholdKey("Threshold");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace imageunsharpmask
} // namespace

void ApplyUnsharpMaskToImage(GOImageInterface& image, int32_t amount, double radius,
                             int32_t threshold) {
    GOVImageSamples samples;
    GOVOpenImageSamples(image, true, samples);
    // release() empties samples.stream, so the samples cannot be read through it afterwards. Size,
    // components and bits stay behind and describe both what the filter takes in and what is
    // stored, because sharpening changes sample levels and not their layout.
    GImageUnsharpMask sharpened(samples.stream.release(), samples.size, samples.components,
                                samples.bits, amount, radius, threshold);
    GOVStoreImageSamples(image, sharpened, samples.size, samples.components, samples.bits,
                         samples.baseSpace.Get());
}

GOVChangeImageUnsharpMask::GOVChangeImageUnsharpMask(int32_t amount, double radius,
                                                     int32_t threshold)
    : mAmount(amount), mRadius(radius), mThreshold(threshold) {
    using namespace imageunsharpmask;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Comes after the initialiser list has filled the members, because the settings are declared
    // from them. The registered instance declares 50, 1.0 and 0.
    PublishDefaults();
}

GOVChangeImageUnsharpMask::GOVChangeImageUnsharpMask(const GOVChangeImageUnsharpMask& other) =
    default;

GOVChangeImageUnsharpMask::~GOVChangeImageUnsharpMask() = default;

GOVisitorBase* GOVChangeImageUnsharpMask::Clone() const {
    return new GOVChangeImageUnsharpMask(*this);
}

void GOVChangeImageUnsharpMask::GetName(GString& out) const {
    LookupLocalizedString(imageunsharpmask::kNameMessage, out);
}

void GOVChangeImageUnsharpMask::GetDescription(GString& out) const {
    LookupLocalizedString(imageunsharpmask::kNameMessage, out);
}

void GOVChangeImageUnsharpMask::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kAmountTag, mAmount);
    record.WriteDouble(kRadiusTag, mRadius);
    record.WriteLong(kThresholdTag, mThreshold);
}

bool GOVChangeImageUnsharpMask::ReadSettings(const GOTaggedRecord& record) {
    // Cleared so that no value held before the read can survive it. The fallback is therefore 0
    // and not the 50 and 1.0 of the registered instance.
    mAmount = 0;
    mRadius = 0;
    mThreshold = 0;
    record.ReadLong(kAmountTag, mAmount);
    record.ReadDouble(kRadiusTag, mRadius);
    record.ReadLong(kThresholdTag, mThreshold);
    PublishValues();
    return true;
}

void GOVChangeImageUnsharpMask::PublishDefaults() {
    using namespace imageunsharpmask;
    DeclareSetting(kAmountKey, LongValue(mAmount));
    DeclareSetting(kRadiusKey, DoubleValue(mRadius));
    DeclareSetting(kThresholdKey, LongValue(mThreshold));
}

void GOVChangeImageUnsharpMask::PublishValues() {
    using namespace imageunsharpmask;
    SetSetting(kAmountKey, LongValue(mAmount));
    SetSetting(kRadiusKey, DoubleValue(mRadius));
    SetSetting(kThresholdKey, LongValue(mThreshold));
}

void GOVChangeImageUnsharpMask::LoadSettings() {
    using namespace imageunsharpmask;
    // Each type must be the one the value was published with. Radius is published as a double, so
    // an integer stored under its key is passed over and mRadius keeps its value.
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kAmountKey).Get()))
        mAmount = *value;
    if (const double* value = GetValueAs<double>(GetSetting(kRadiusKey).Get()))
        mRadius = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kThresholdKey).Get()))
        mThreshold = *value;
}

int32_t GOVChangeImageUnsharpMask::ChangeImageInterface(GOImageInterface* image) {
    // At 1 bit a sample has just two levels, with nothing between them to sharpen towards.
    // Returning 0 reports no change and adds no record instance.
    if (!image || image->GetBitsPerComponent() == 1)
        return 0;
    ApplyUnsharpMaskToImage(*image, mAmount, mRadius, mThreshold);
    AddOwnInstance();
    return kChangedMask;
}

void GOVChangeImageUnsharpMask::ConfigurationCreated() {
    using namespace imageunsharpmask;
    SetMessage(kRecordMessage);
    LogNumberConstant(GName("Amount"), mAmount);
    LogNumberConstant(GName("Radius"), mRadius);
    LogNumberConstant(GName("Threshold"), mThreshold);
}

void CreateChangeImageUnsharpMask(GOVisitorRegistration&) {
    Register(new GOVChangeImageUnsharpMask(50, 1.0, 0));
}
