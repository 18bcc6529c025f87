#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Gives each image XObject above the target resolution (or, with ConvertToRGB, outside the RGB
// and grey families) a copy of itself as an alternate image: resampled to the target
// resolution where it lies above it, and converted to DeviceRGB when ConvertToRGB is set.
class GOVChangeAddImageAlternates : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3231;
    enum : int32_t {
        kMethodTag = 1,
        kResolutionTag = 2,
        kThresholdTag = 3,
        kThresholdEnabledTag = 4,
        kConvertToRGBTag = 5
    };

    GOVChangeAddImageAlternates(int32_t method, int32_t resolution, bool thresholdEnabled,
                                int32_t threshold, bool convertToRGB);
    GOVChangeAddImageAlternates(const GOVChangeAddImageAlternates& other);
    ~GOVChangeAddImageAlternates() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeImage(GOImage* image) override;
    void ConfigurationCreated() override;

    bool NeedsAlternate(GOImage& image);

    int32_t GetMethod() const { return mMethod; }
    int32_t GetResolution() const { return mResolution; }
    bool GetThresholdEnabled() const { return mThresholdEnabled; }
    int32_t GetThreshold() const { return mThreshold; }
    bool GetConvertToRGB() const { return mConvertToRGB; }

private:
    int32_t mMethod;
    int32_t mResolution;
    bool mThresholdEnabled;
    int32_t mThreshold;
    bool mConvertToRGB;
};

void CreateChangeAddImageAlternates(GOVisitorRegistration& registration);
