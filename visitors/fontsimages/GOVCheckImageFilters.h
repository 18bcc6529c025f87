#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOImageInterface;
class GOVisitorRegistration;

// Reports images compressed with unwanted filters (the bits of GOVImageFilterCodes in a mask),
// one finding per unwanted filter under the filter's name; with the mask's sign bit only images
// all of whose filters are unwanted; mask 0 reports the images without any filter. Optionally
// an image XObject without a finding is judged again by its soft mask's filters.
class GOVCheckImageFilters : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 2088;
    enum : int32_t { kMaskTag = 1, kSoftMaskTag = 2 };

    GOVCheckImageFilters(int32_t filterMask, bool checkSoftMasks);
    GOVCheckImageFilters(const GOVCheckImageFilters& other);
    ~GOVCheckImageFilters() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckInlineImage(GOInlineImage* inlineImage) override;
    void CheckImage(GOImage* image) override;
    void ConfigurationCreated() override;

    int32_t GetFilterMask() const { return mFilterMask; }
    bool GetCheckSoftMasks() const { return mCheckSoftMasks; }

    // The report name's message of a filter type code.
    static int32_t FilterNameMessage(int32_t code);

private:
    // Whether a finding was made.
    bool TestFilters(GOImageInterface& image);

    int32_t mFilterMask;
    bool mCheckSoftMasks;
};

void CreateCheckImageFilters(GOVisitorRegistration& registration);
