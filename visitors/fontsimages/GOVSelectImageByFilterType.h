#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOImageInterface;
class GOVisitorRegistration;

// Selects the images whose filter chain uses filters of the types of a filter mask (the bits of
// GOVImageFilterCodes): one filter in the mask suffices, or, with the mask's sign bit, every
// filter must be in it; mask 0 selects the images without any filter. Optionally an image
// XObject that fails is tested again through its soft mask's filters.
class GOVSelectImageByFilterType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3146;
    enum : int32_t { kMaskTag = 1, kSoftMaskTag = 2 };

    GOVSelectImageByFilterType(int32_t filterMask, bool checkSoftMaskFilters);
    GOVSelectImageByFilterType(const GOVSelectImageByFilterType& other);
    ~GOVSelectImageByFilterType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectInlineImage(GOInlineImage* inlineImage) override;
    bool SelectImage(GOImage* image) override;

    int32_t GetFilterMask() const { return mFilterMask; }
    bool GetCheckSoftMaskFilters() const { return mCheckSoftMaskFilters; }

    // The filter test of one image under a mask.
    static bool MatchesFilters(GOImageInterface& image, int32_t mask);

private:
    int32_t mFilterMask;
    bool mCheckSoftMaskFilters;
};

// The settings version a filter mask record needs: 4 with soft masks, 3 with the sign bit, 2
// with a bit above bit 7, else 1. The image filter check stores its mask the same way.
int32_t GOVFilterMaskRecordVersion(int32_t mask, bool softMasks);

void CreateSelectImageByFilterType(GOVisitorRegistration& registration);
