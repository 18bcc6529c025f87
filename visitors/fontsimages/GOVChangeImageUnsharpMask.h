#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sharpens every image of more than 1 bit per component with an unsharp mask: amount in
// percent, radius in image samples, threshold in sample levels.
class GOVChangeImageUnsharpMask : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4796;
    enum : int32_t { kAmountTag = 1, kRadiusTag = 2, kThresholdTag = 3 };

    GOVChangeImageUnsharpMask(int32_t amount, double radius, int32_t threshold);
    GOVChangeImageUnsharpMask(const GOVChangeImageUnsharpMask& other);
    ~GOVChangeImageUnsharpMask() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    void ConfigurationCreated() override;

    int32_t GetAmount() const { return mAmount; }
    double GetRadius() const { return mRadius; }
    int32_t GetThreshold() const { return mThreshold; }

private:
    int32_t mAmount;
    double mRadius;
    int32_t mThreshold;
};

// Rewrites the image's samples sharpened; an Indexed image ends in its base space at 8 bits.
void ApplyUnsharpMaskToImage(GOImageInterface& image, int32_t amount, double radius,
                             int32_t threshold);

void CreateChangeImageUnsharpMask(GOVisitorRegistration& registration);
