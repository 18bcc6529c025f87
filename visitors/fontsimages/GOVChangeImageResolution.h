#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

class GOResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Resamples every image whose effective resolution differs from the target resolution to that
// resolution (only those above the threshold when it is enabled). An image XObject's soft mask
// follows at the same pixel size, Indexed images are resampled in their base space unless they
// are subsampled or carry a colour-key mask, and an image XObject placed several times at the
// same new size is resampled once per run.
class GOVChangeImageResolution : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2052;
    enum : int32_t { kMethodTag = 1, kResolutionTag = 2, kThresholdTag = 3, kThresholdEnabledTag = 4 };
    // The resampler's methods.
    enum Method : int32_t {
        kAverage = 0,
        kSubsampling = 1,
        kBicubic = 2,
        kBilinear = 3,
        kBicubicBSpline = 4,
    };

    GOVChangeImageResolution(int32_t method, int32_t resolution, bool thresholdEnabled,
                             int32_t threshold);
    // The settings copied; the cache and the records not.
    GOVChangeImageResolution(const GOVChangeImageResolution& other);
    ~GOVChangeImageResolution() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeInlineImage(GOInlineImage* inlineImage) override;
    int32_t ChangeImage(GOImage* image) override;
    void ConfigurationCreated() override;

    // The pixel size that brings the image to the target resolution where it lies above the
    // threshold in force, and the resolutions that size achieves. Sizes come from files and
    // matrices: a side beyond 2^31 - 1 samples, or more samples than an image filter may hold,
    // raises an exception instead.
    void ComputeNewSize(GOImageInterface& image, std::pair<int32_t, int32_t>& size,
                        int32_t& achievedX, int32_t& achievedY) const;
    // Resamples the image (and an image XObject's soft mask) when it needs it and reports it;
    // 3 when it changed, else 0.
    int32_t ResampleIfNeeded(GOImageInterface& image);
    static void ResampleImage(GOImageInterface& image, const std::pair<int32_t, int32_t>& size,
                              int32_t method);

    int32_t GetMethod() const { return mMethod; }
    int32_t GetResolution() const { return mResolution; }
    bool GetThresholdEnabled() const { return mThresholdEnabled; }
    int32_t GetThreshold() const { return mThreshold; }
    int32_t GetCacheCount() const { return int32_t(mCache.size()); }
    GrRecordConfiguration* GetExactConfiguration() const { return mExact; }
    GrRecordConfiguration* GetApproximateConfiguration() const { return mApproximate; }

private:
    int32_t ThresholdInForce() const { return mThresholdEnabled ? mThreshold : 0; }
    void Report(int32_t achievedX, int32_t achievedY);

    int32_t mMethod;
    int32_t mResolution;
    bool mThresholdEnabled;
    int32_t mThreshold;
    // (old resource, new width, new height) -> the old resource (held) and its resampled one.
    std::map<std::tuple<GOResource*, int32_t, int32_t>,
             std::pair<GSharedObject<GOResource>, GSharedObject<GOResource>>>
        mCache;
    GrRecordConfiguration* mExact;
    GrRecordConfiguration* mApproximate;
};

void CreateChangeImageResolution(GOVisitorRegistration& registration);
