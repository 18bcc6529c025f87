/*
 * Works on a shallow copy of an image, resamples and recolours that copy as the settings ask, and
 * attaches its stream to the image as an alternate. ChangeImage is the entry; NeedsAlternate
 * decides whether the image qualifies, and nothing is attached when a later step gives up. The
 * settings exist twice: as fields, which the work reads, and as published values. PublishDefaults
 * and PublishValues carry the fields outwards, LoadSettings carries them back, and WriteSettings
 * and ReadSettings move the same fields through a tagged record.
 */
#include "visitors/fontsimages/GOVChangeAddImageAlternates.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAStream.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
namespace addimagealternates {

const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 492945;
const int32_t kRecordMessage = 4308534;
const int32_t kRGBFamilyBit = 0x1;
const int32_t kGrayFamilyBit = 0x8;
const GBuffer kMethodKey("ResampleMethod");
const GBuffer kResolutionKey("ResamplePPI");
const GBuffer kThresholdKey("ResampleThreshold");
const GBuffer kThresholdEnabledKey("ResampleThresholdEnabled");
const GBuffer kConvertToRGBKey("ConvertToRGB");

// The wrapped type must stay int32_t, because LoadSettings asks for the value back through
// GetValueAs<int32_t>.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace addimagealternates
} // namespace

GOVChangeAddImageAlternates::GOVChangeAddImageAlternates(int32_t method, int32_t resolution,
                                                         bool thresholdEnabled, int32_t threshold,
                                                         bool convertToRGB)
    : mMethod(method), mResolution(resolution), mThresholdEnabled(thresholdEnabled),
      mThreshold(threshold), mConvertToRGB(convertToRGB) {
    using namespace addimagealternates;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    SetID(kVisitorID);
    // Comes after the initialiser list because it publishes the fields' values. Called from a
    // constructor, it runs this class's version even if a derived class overrides it.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeAddImageAlternates::GOVChangeAddImageAlternates(const GOVChangeAddImageAlternates& other) =
    default;

GOVChangeAddImageAlternates::~GOVChangeAddImageAlternates() = default;

GOVisitorBase* GOVChangeAddImageAlternates::Clone() const {
    return new GOVChangeAddImageAlternates(*this);
}

void GOVChangeAddImageAlternates::GetName(GString& out) const {
    LookupLocalizedString(addimagealternates::kNameMessage, out);
}

void GOVChangeAddImageAlternates::GetDescription(GString& out) const {
    GetName(out);
}

// Each tag must match the one ReadSettings uses for the same field.
void GOVChangeAddImageAlternates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMethodTag, mMethod);
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kThresholdTag, mThreshold);
    record.WriteBool(kThresholdEnabledTag, mThresholdEnabled);
    record.WriteBool(kConvertToRGBTag, mConvertToRGB);
}

bool GOVChangeAddImageAlternates::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first, so a field that the record does not fill ends as 0 or false and not as the
    // value it had before.
    mMethod = 0;
    mResolution = 0;
    mThreshold = 0;
    mThresholdEnabled = false;
    mConvertToRGB = false;
    record.ReadLong(kMethodTag, mMethod);
    record.ReadLong(kResolutionTag, mResolution);
    record.ReadLong(kThresholdTag, mThreshold);
    record.ReadBool(kThresholdEnabledTag, mThresholdEnabled);
    record.ReadBool(kConvertToRGBTag, mConvertToRGB);
    // Brings the published settings into line with the fields; otherwise a later LoadSettings
    // would put the earlier values back.
    PublishValues();
    return true;
}

void GOVChangeAddImageAlternates::PublishDefaults() {
    using namespace addimagealternates;
    DeclareSetting(kMethodKey, LongValue(mMethod));
    DeclareSetting(kResolutionKey, LongValue(mResolution));
    DeclareSetting(kThresholdKey, LongValue(mThreshold));
    DeclareSetting(kThresholdEnabledKey, BoolValue(mThresholdEnabled));
    DeclareSetting(kConvertToRGBKey, BoolValue(mConvertToRGB));
}

void GOVChangeAddImageAlternates::PublishValues() {
    using namespace addimagealternates;
    SetSetting(kMethodKey, LongValue(mMethod));
    SetSetting(kResolutionKey, LongValue(mResolution));
    SetSetting(kThresholdKey, LongValue(mThreshold));
    SetSetting(kThresholdEnabledKey, BoolValue(mThresholdEnabled));
    SetSetting(kConvertToRGBKey, BoolValue(mConvertToRGB));
}

void GOVChangeAddImageAlternates::LoadSettings() {
    using namespace addimagealternates;
    // The method falls back to 0 when GetValueAs gives null, while the four settings below then
    // keep their current field value.
    const int32_t* method = GetValueAs<int32_t>(GetSetting(kMethodKey).Get());
    mMethod = method ? *method : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kThresholdKey).Get()))
        mThreshold = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kThresholdEnabledKey).Get()))
        mThresholdEnabled = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kConvertToRGBKey).Get()))
        mConvertToRGB = *value;
}

bool GOVChangeAddImageAlternates::NeedsAlternate(GOImage& image) {
    using namespace addimagealternates;
    double x = 0;
    double y = 0;
    image.GetEffectiveResolution(x, y);
    // Either axis alone can qualify the image. The margin of 2 keeps out images barely above the
    // target: with a target of 72, a resolution of 74 does not count and 74.5 does.
    if (x > mResolution + 2.0 || y > mResolution + 2.0)
        return true;
    if (!mConvertToRGB || image.IsImageMask())
        return false;
    GOColorSpaceResource* space = GOColorSpaceResource::ResolveBaseSpace(image.GetColorSpace());
    if (!space)
        return false;
    // This test accepts whole families and is looser than the exact DeviceRGB and DeviceGray test
    // in ChangeImage. A space with either bit does not qualify an image by itself, but may still
    // be converted once the resolution has qualified it.
    const int32_t type = space->GetType();
    return (type & (kRGBFamilyBit | kGrayFamilyBit)) == 0;
}

int32_t GOVChangeAddImageAlternates::ChangeImage(GOImage* image) {
    if (!image || !NeedsAlternate(*image))
        return 0;
    GOCloneStrategyShallow strategy;
    // The unique_ptr owns the copy through every early return; the cast pointer below only borrows
    // it.
    std::unique_ptr<GOObject> cloned = image->Clone(strategy);
    auto* copy = dynamic_cast<GOImage*>(cloned.get());
    if (!copy)
        return 0;
    double x = 0;
    double y = 0;
    image->GetEffectiveResolution(x, y);
    const double threshold = mThresholdEnabled ? mThreshold : 0;
    const double best = std::max(x, y);
    // The higher axis decides, and it has to exceed the target by at least 1. With a target of 72
    // and no threshold, 60 by 150 is resampled because of the 150, while 72.5 is not; with a
    // threshold of 100 enabled, 90 is not either.
    if (best > threshold && best > mResolution && std::fabs(best - mResolution) >= 1.0) {
        GOVChangeImageResolution resampler(mMethod, mResolution, false, int32_t(threshold));
        resampler.ResampleIfNeeded(*copy);
    }
    if (mConvertToRGB && !copy->IsImageMask()) {
        GOColorSpaceResource* space = copy->GetColorSpace();
        // An indexed space is judged by the base space of its palette, so an indexed DeviceRGB
        // image needs no conversion.
        if (space && space->GetType() == GOColorSpaceResource::kIndexed)
            space = space->GetBaseSpace();
        const int32_t type = space ? space->GetType() : 0;
        if (type != GOColorSpaceResource::kDeviceRGB && type != GOColorSpaceResource::kDeviceGray) {
            GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();
            // Giving up here drops the copy and leaves the image without a new alternate, even if
            // the copy was already resampled.
            if (!rgb || !ConvertColorSpaceResource(*copy, *rgb))
                return 0;
        }
    }
    GOImageResource* made = copy->GetImageResource();
    if (!made)
        return 0;
    image->AddAlternate(made->GetStream());
    AddOwnInstance();
    return kChangedMask;
}

void GOVChangeAddImageAlternates::ConfigurationCreated() {
    SetMessage(addimagealternates::kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    LogNumberConstant(GName("ResamplePPI"), mResolution);
    LogBool(GName("ConvertToRGB"), mConvertToRGB);
    LogNumberConstant(GName("ResampleThreshold"), mThreshold);
    LogBool(GName("ResampleThresholdEnabled"), mThresholdEnabled);
}

void CreateChangeAddImageAlternates(GOVisitorRegistration&) {
    // The arguments are method 4, target 72, threshold off, threshold value 100 and conversion on.
    // The 100 is published as a default, but ChangeImage works with 0 until the threshold is
    // enabled.
    Register(new GOVChangeAddImageAlternates(4, 72, false, 100, true));
}
