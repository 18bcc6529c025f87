/*
 * Resamples images whose effective resolution exceeds the threshold on at least one axis, aiming
 * at a target resolution. An image XObject enters through ChangeImage, which first looks for an
 * earlier result in mCache; an inline image goes straight to ResampleIfNeeded. There the
 * resolution decides whether anything happens, ComputeNewSize picks the sample counts,
 * ResampleImage rewrites the samples, and Report logs how close the result came. ComputeNewSize
 * changes nothing in the visitor, so ChangeImage can call it ahead of the change to build its
 * cache key. The two records that Report uses are created in ConfigurationCreated.
 */
#include "visitors/fontsimages/GOVChangeImageResolution.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/filters/GImageResampler.h"
#include "pdf/filters/GImageSampleLayout.h"
#include "report/values/GrValueNumber.h"
#include "visitors/fontsimages/GOVImageSampleRewrite.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <limits>

namespace {
namespace imageresolution {

const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 410345;
const int32_t kExactMessage = 4308116;
const int32_t kApproximateMessage = 4309780;
const int32_t kImageDimensionsUnusable = 1116000;
const GBuffer kMethodKey("ResampleMethod");
const GBuffer kResolutionKey("ResamplePPI");
const GBuffer kThresholdKey("Threshold");
const GBuffer kThresholdEnabledKey("ThresholdEnabled");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Extents are computed from floating-point resolutions, so they are compared with zero under a
// tolerance before anything divides by them.
bool NoExtent(double extent) {
    return GComparisonTolerance::IsNearlyEqual(extent, 0.0);
}

// The integer part of value + 0.5 as a side of at least 1; a side that no image can have ends
// the change.
int64_t RoundedSide(double value) {
    const double rounded = std::trunc(value + 0.5);
    // Written as a negated <= so that NaN, for which every comparison is false, is refused as
    // well. Ordinary values round half up: 12.5 gives 13, and 0.3 gives 0, which is raised to 1.
    if (!(rounded <= double(std::numeric_limits<int32_t>::max())))
        throw GOSimpleException(kImageDimensionsUnusable);
    return rounded < 1 ? 1 : int64_t(rounded);
}

// The resolution, rounded to whole ppi, that this many samples give over an extent in points: 150
// samples over 100 points give 108. Without an extent the answer is 0. Large results are capped
// before the cast, since converting an out-of-range double to int32_t is undefined.
int32_t Achieved(int64_t samples, double extent) {
    if (NoExtent(extent))
        return 0;
    const double value = std::trunc(double(samples) / extent * 72.0 + 0.5);
    return value >= double(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : int32_t(value);
}

} // namespace imageresolution
} // namespace

GOVChangeImageResolution::GOVChangeImageResolution(int32_t method, int32_t resolution,
                                                   bool thresholdEnabled, int32_t threshold)
    : mMethod(method), mResolution(resolution), mThresholdEnabled(thresholdEnabled),
      mThreshold(threshold), mExact(nullptr), mApproximate(nullptr) {
    using namespace imageresolution;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

// The cache is left out, so a copy starts with an empty one. The record pointers start null, and
// Report logs nothing for the copy until its own ConfigurationCreated has run.
GOVChangeImageResolution::GOVChangeImageResolution(const GOVChangeImageResolution& other)
    : GOVDefaultChange(other), mMethod(other.mMethod), mResolution(other.mResolution),
      mThresholdEnabled(other.mThresholdEnabled), mThreshold(other.mThreshold), mExact(nullptr),
      mApproximate(nullptr) {}

GOVChangeImageResolution::~GOVChangeImageResolution() = default;

GOVisitorBase* GOVChangeImageResolution::Clone() const {
    return new GOVChangeImageResolution(*this);
}

void GOVChangeImageResolution::GetName(GString& out) const {
    LookupLocalizedString(imageresolution::kNameMessage, out);
}

void GOVChangeImageResolution::GetDescription(GString& out) const {
    LookupLocalizedString(imageresolution::kNameMessage, out);
}

void GOVChangeImageResolution::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMethodTag, mMethod);
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kThresholdTag, mThreshold);
    record.WriteBool(kThresholdEnabledTag, mThresholdEnabled);
}

bool GOVChangeImageResolution::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first, so that no earlier setting survives a record that lacks its tag.
    mMethod = 0;
    mResolution = 0;
    mThreshold = 0;
    mThresholdEnabled = false;
    record.ReadLong(kMethodTag, mMethod);
    record.ReadLong(kResolutionTag, mResolution);
    record.ReadLong(kThresholdTag, mThreshold);
    record.ReadBool(kThresholdEnabledTag, mThresholdEnabled);
    PublishValues();
    return true;
}

void GOVChangeImageResolution::PublishDefaults() {
    using namespace imageresolution;
    DeclareSetting(kMethodKey, LongValue(mMethod));
    DeclareSetting(kResolutionKey, LongValue(mResolution));
    DeclareSetting(kThresholdKey, LongValue(mThreshold));
    DeclareSetting(kThresholdEnabledKey, BoolValue(mThresholdEnabled));
}

void GOVChangeImageResolution::PublishValues() {
    using namespace imageresolution;
    SetSetting(kMethodKey, LongValue(mMethod));
    SetSetting(kResolutionKey, LongValue(mResolution));
    SetSetting(kThresholdKey, LongValue(mThreshold));
    SetSetting(kThresholdEnabledKey, BoolValue(mThresholdEnabled));
}

void GOVChangeImageResolution::LoadSettings() {
    using namespace imageresolution;
    const int32_t* method = GetValueAs<int32_t>(GetSetting(kMethodKey).Get());
    // A missing method falls back to 0, while the other three settings keep their current values
    // when missing.
    mMethod = method ? *method : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kThresholdKey).Get()))
        mThreshold = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kThresholdEnabledKey).Get()))
        mThresholdEnabled = *value;
}

void GOVChangeImageResolution::ComputeNewSize(GOImageInterface& image,
                                              std::pair<int32_t, int32_t>& size,
                                              int32_t& achievedX, int32_t& achievedY) const {
    using namespace imageresolution;
    const std::pair<int32_t, int32_t> old = image.GetSize();
    const double threshold = ThresholdInForce();
    const double target = mResolution;
    double x = 0;
    double y = 0;
    image.GetEffectiveResolution(x, y);
    // The extents in points of the width and height edges, as the resolution measured them.
    const double w = x > 0 ? double(old.first) / x * 72.0 : 0.0;
    // A resolution of 0 gives an extent of 0, which the steps below treat as a side that cannot be
    // measured.
    const double h = y > 0 ? double(old.second) / y * 72.0 : 0.0;
    // An axis above the threshold gets the samples its extent needs at the target; the other keeps
    // its count, at least 1. For example, 1000 samples at 144 ppi span 500 points, so a target of
    // 72 gives 500 samples.
    int64_t n = x > threshold ? RoundedSide(target * w / 72.0) : (old.first < 1 ? 1 : old.first);
    int64_t m =
        y > threshold ? RoundedSide(target * h / 72.0) : (old.second < 1 ? 1 : old.second);
    // Rounding can miss the target by a little, so the sides are stepped afterwards. Shrinking
    // ends at or below the target, growing at or above it. If one side rose and the other fell
    // with the threshold disabled, neither applies and the rounded counts stand.
    const bool shrink = mThresholdEnabled ||
                        (n <= old.first && m <= old.second && (n < old.first || m < old.second));
    const bool grow = !mThresholdEnabled && n >= old.first && m >= old.second;
    if (shrink) {
        for (;;) {
            bool decreased = false;
            // With target 100 and an extent of 11.2 points, n starts at 16, which achieves 103,
            // and drops to 15, which achieves 96. A side kept for being under the threshold is
            // lowered here too if it is still above the target. The limit of 1 ends the loop for
            // tiny extents.
            if (Achieved(n, w) > target && n > 1) {
                --n;
                decreased = true;
            }
            if (Achieved(m, h) > target && m > 1) {
                --m;
                continue;
            }
            if (!decreased)
                break;
        }
    } else if (grow) {
        for (;;) {
            bool increased = false;
            // A side without extent has an achieved resolution of 0 however many samples it gets,
            // so without this test it would grow until RoundedSide throws.
            if (!NoExtent(w) && Achieved(n, w) < target) {
                // For a whole number RoundedSide changes nothing; it is there for its upper limit,
                // which stops a side from growing past int32_t.
                n = RoundedSide(double(n + 1));
                increased = true;
            }
            if (!NoExtent(h) && Achieved(m, h) < target) {
                m = RoundedSide(double(m + 1));
                increased = true;
            }
            if (!increased)
                break;
        }
    }
    // The new samples must fit what an image filter may hold.
    GImageSampleLayout::CheckedProduct(n, m);
    // The casts cannot overflow: each side comes from an int32_t size or from RoundedSide, and
    // shrinking only lowers it.
    size = {int32_t(n), int32_t(m)};
    achievedX = Achieved(n, w);
    achievedY = Achieved(m, h);
}

void GOVChangeImageResolution::ResampleImage(GOImageInterface& image,
                                             const std::pair<int32_t, int32_t>& size,
                                             int32_t method) {
    bool deIndex = false;
    // Methods other than subsampling mix neighbouring samples, which is meaningless for palette
    // indices, so an Indexed image is expanded to its base space first. With a colour key mask the
    // method changes instead, for this image alone.
    if (method != kSubsampling && GOVImageIsIndexed(image)) {
        auto* xobject = dynamic_cast<GOImage*>(&image);
        // Subsampling keeps every sample an index that the colour key can name.
        if (xobject && xobject->HasColorKeyMask())
            method = kSubsampling;
        else
            deIndex = true;
    }
    GOVImageSamples samples;
    GOVOpenImageSamples(image, deIndex, samples);
    // The resampler takes over the source stream. Components and bits come from the opened
    // samples, because expanding an Indexed image can change both.
    GImageResampler resampled(samples.stream.release(), samples.size, samples.components,
                              samples.bits, size, method);
    GOVStoreImageSamples(image, resampled, size, samples.components, samples.bits,
                         samples.baseSpace.Get());
}

int32_t GOVChangeImageResolution::ResampleIfNeeded(GOImageInterface& image) {
    double x = 0;
    double y = 0;
    image.GetEffectiveResolution(x, y);
    const double threshold = ThresholdInForce();
    // One axis above the threshold is enough to go on; ComputeNewSize then treats the axes
    // separately.
    if (x <= threshold && y <= threshold)
        return 0;
    // Both axes must be within half a ppi of the target to be left alone: for 72, an image at 72.4
    // by 71.6 stays, one at 72.4 by 73 is resampled.
    if (std::fabs(x - mResolution) <= 0.5 && std::fabs(y - mResolution) <= 0.5)
        return 0;
    std::pair<int32_t, int32_t> size;
    int32_t achievedX = 0;
    int32_t achievedY = 0;
    ComputeNewSize(image, size, achievedX, achievedY);
    ResampleImage(image, size, mMethod);
    auto* xobject = dynamic_cast<GOImage*>(&image);
    if (xobject && xobject->HasSoftMask()) {
        // The soft mask is given the same sample counts as the image, whatever size it had. Its
        // resource is set again afterwards because resampling works on a separate GOImage and may
        // give that one a new resource.
        GOImage mask(xobject->GetSoftMask());
        ResampleImage(mask, size, mMethod);
        xobject->SetSoftMask(mask.GetImageResource());
    }
    Report(achievedX, achievedY);
    return kChangedMask;
}

int32_t GOVChangeImageResolution::ChangeInlineImage(GOInlineImage* inlineImage) {
    return inlineImage ? ResampleIfNeeded(*inlineImage) : 0;
}

int32_t GOVChangeImageResolution::ChangeImage(GOImage* image) {
    if (!image)
        return 0;
    std::pair<int32_t, int32_t> size;
    int32_t achievedX = 0;
    int32_t achievedY = 0;
    // The size is needed before the lookup, since one resource placed at two scales needs two
    // different replacements. It is therefore computed for images that turn out to need no change
    // as well.
    ComputeNewSize(*image, size, achievedX, achievedY);
    GOResource* old = image->GetResource();
    const auto key = std::make_tuple(old, size.first, size.second);
    const auto found = mCache.find(key);
    if (found != mCache.end()) {
        // A cached replacement already includes the resampled soft mask, so nothing but the report
        // remains to be done for this placement.
        image->SetResource(found->second.second.Get());
        Report(achievedX, achievedY);
        return kChangedMask;
    }
    // Taken before the change, which may drop the image's own reference. The cache entry then
    // keeps the old resource alive, so its address, part of the key, cannot be reused by another
    // resource.
    const GSharedObject<GOResource> held(old);
    const int32_t result = ResampleIfNeeded(*image);
    // Cached only if the image now points to another resource; an unchanged pointer would leave no
    // replacement to hand out.
    if (result == kChangedMask && image->GetResource() != old)
        mCache.emplace(key, std::make_pair(held, GSharedObject<GOResource>(image->GetResource())));
    return result;
}

void GOVChangeImageResolution::Report(int32_t achievedX, int32_t achievedY) {
    const double target = mResolution;
    // Both axes must be less than 10% off. For a target of 72, achieved values from 65 to 79
    // qualify, while 64 is off by 11% and counts as approximate. A side without extent achieves 0
    // and so is approximate too. The test for 0 comes first to keep the division valid.
    if (target != 0 && std::fabs(target - achievedX) / target < 0.1 &&
        std::fabs(target - achievedY) / target < 0.1) {
        if (mExact && IsRecordEnabled(mExact))
            AddInstance(mExact);
        // Leaves even when the exact record is absent or disabled, so a close result is not logged
        // as approximate instead.
        return;
    }
    if (!mApproximate || !IsRecordEnabled(mApproximate))
        return;
    const GName keyX("ActualPPIX");
    const GName keyY("ActualPPIY");
    AddInstance(mApproximate);
    if (IsKeyEnabled(mApproximate, keyX))
        AddValue(mApproximate, keyX, GrValueRef(new GrValueNumber(achievedX)));
    AddInstance(mApproximate);
    if (IsKeyEnabled(mApproximate, keyY))
        AddValue(mApproximate, keyY, GrValueRef(new GrValueNumber(achievedY)));
}

void GOVChangeImageResolution::ConfigurationCreated() {
    using namespace imageresolution;
    mExact = CreateDefaultRecordConfiguration(GetSeverity());
    if (mExact)
        SetRecordMessage(mExact, kExactMessage);
    // Either record may be null, which is why Report tests both pointers before use. The target is
    // the same for all images, so it is stored once as a constant, while the achieved values go
    // with the instances.
    mApproximate = CreateDefaultRecordConfiguration(GetSeverity());
    if (!mApproximate)
        return;
    SetRecordMessage(mApproximate, kApproximateMessage);
    const GName key("RequiredPPI");
    if (IsRecordEnabled(mApproximate) && IsKeyEnabled(mApproximate, key))
        SetRecordConstant(mApproximate, key, new GrValueNumber(mResolution));
}

void CreateChangeImageResolution(GOVisitorRegistration&) {
    // The registered instance aims at 72 ppi with the threshold disabled; the 100 is the stored
    // threshold value that comes with it.
    Register(new GOVChangeImageResolution(GOVChangeImageResolution::kBicubicBSpline, 72, false, 100));
}
