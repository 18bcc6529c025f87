/*
 * Blurs the samples of each image it is given and stores them back in the same image.
 * ChangeImageInterface passes the image to ApplyGaussianBlurToImage, a free function that needs no
 * visitor state and so can be used by itself, and then logs one instance. The radius is the one
 * setting: the constructor, ReadSettings and LoadSettings set it, and ConfigurationCreated logs it
 * once as a constant instead of with each image.
 */
#include "visitors/fontsimages/GOVChangeImageGaussianBlur.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/filters/GImageGaussianBlur.h"
#include "visitors/fontsimages/GOVImageSampleRewrite.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace imagegaussianblur {

const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 474030;
const int32_t kRecordMessage = 4311110;
const GBuffer kRadiusKey("Radius");

GSharedObject<GValueImp> RadiusValue(double radius) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(radius));
}

} // namespace imagegaussianblur
} // namespace

void ApplyGaussianBlurToImage(GOImageInterface& image, double radius) {
    GOVImageSamples samples;
    // The flag asks for Indexed samples to be expanded to their base space. Averaging palette
    // indices would give unrelated colours: the mean of entries 2 and 10 is entry 6, which need
    // not lie between them.
    GOVOpenImageSamples(image, true, samples);
    // The blur takes over the source stream. Size, components and bits are read from samples after
    // opening, so they describe the expanded data, and they serve again for storing because
    // blurring keeps the sample count.
    GImageGaussianBlur blurred(samples.stream.release(), samples.size, samples.components,
                               samples.bits, radius);
    GOVStoreImageSamples(image, blurred, samples.size, samples.components, samples.bits,
                         samples.baseSpace.Get());
}

GOVChangeImageGaussianBlur::GOVChangeImageGaussianBlur(double radius) : mRadius(radius) {
    using namespace imagegaussianblur;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVChangeImageGaussianBlur::GOVChangeImageGaussianBlur(const GOVChangeImageGaussianBlur& other) =
    default;

GOVChangeImageGaussianBlur::~GOVChangeImageGaussianBlur() = default;

GOVisitorBase* GOVChangeImageGaussianBlur::Clone() const {
    return new GOVChangeImageGaussianBlur(*this);
}

void GOVChangeImageGaussianBlur::GetName(GString& out) const {
    LookupLocalizedString(imagegaussianblur::kNameMessage, out);
}

void GOVChangeImageGaussianBlur::GetDescription(GString& out) const {
    LookupLocalizedString(imagegaussianblur::kNameMessage, out);
}

void GOVChangeImageGaussianBlur::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kRadiusTag, mRadius);
}

bool GOVChangeImageGaussianBlur::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that the radius held before cannot survive a record that supplies none.
    mRadius = 0;
    record.ReadDouble(kRadiusTag, mRadius);
    PublishValues();
    return true;
}

void GOVChangeImageGaussianBlur::PublishDefaults() {
    DeclareSetting(imagegaussianblur::kRadiusKey, imagegaussianblur::RadiusValue(mRadius));
}

void GOVChangeImageGaussianBlur::PublishValues() {
    SetSetting(imagegaussianblur::kRadiusKey, imagegaussianblur::RadiusValue(mRadius));
}

void GOVChangeImageGaussianBlur::LoadSettings() {
    // Without a stored value the current radius stays.
    if (const double* value = GetValueAs<double>(GetSetting(imagegaussianblur::kRadiusKey).Get()))
        mRadius = *value;
}

int32_t GOVChangeImageGaussianBlur::ChangeImageInterface(GOImageInterface* image) {
    if (!image)
        return 0;
    ApplyGaussianBlurToImage(*image, mRadius);
    AddOwnInstance();
    return kChangedMask;
}

void GOVChangeImageGaussianBlur::ConfigurationCreated() {
    SetMessage(imagegaussianblur::kRecordMessage);
    LogNumberConstant(GName("Radius"), mRadius);
}

void CreateChangeImageGaussianBlur(GOVisitorRegistration&) {
    // The 5.0 counts image samples, not points, so the visible blur depends on the placement: 5
    // points wide at 72 ppi, but 1 point at 360 ppi.
    Register(new GOVChangeImageGaussianBlur(5.0));
}
