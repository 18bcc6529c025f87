#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Blurs every image, stencil masks and images inside soft masks included, with a Gaussian of
// the radius (a standard deviation in image samples).
class GOVChangeImageGaussianBlur : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4795;
    enum : int32_t { kRadiusTag = 1 };

    explicit GOVChangeImageGaussianBlur(double radius);
    GOVChangeImageGaussianBlur(const GOVChangeImageGaussianBlur& other);
    ~GOVChangeImageGaussianBlur() override;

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

    double GetRadius() const { return mRadius; }

private:
    double mRadius;
};

// Rewrites the image's samples blurred; an Indexed image ends in its base space at 8 bits.
void ApplyGaussianBlurToImage(GOImageInterface& image, double radius);

void CreateChangeImageGaussianBlur(GOVisitorRegistration& registration);
