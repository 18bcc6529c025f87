#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects images by their colour type: 1 image masks and one-component 1-bit images, 2 other
// images in DeviceGray or CalGray, 3 other images in any other space, 4 image masks, 5 images
// in an Indexed space that are no image masks. Any other type selects nothing.
class GOVSelectImageType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1227;
    enum : int32_t { kImageTypeTag = 1 };

    explicit GOVSelectImageType(int32_t imageType);
    GOVSelectImageType(const GOVSelectImageType& other);
    ~GOVSelectImageType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectImageInterface(GOImageInterface* image) override;

    int32_t GetImageType() const { return mImageType; }

private:
    int32_t mImageType;
};

void CreateSelectImageType(GOVisitorRegistration& registration);
