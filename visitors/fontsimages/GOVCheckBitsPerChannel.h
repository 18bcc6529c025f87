#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectBitsPerChannel;
class GOVisitorRegistration;

// Reports the images of one bit depth, found by its GOVSelectBitsPerChannel. Every settings
// operation goes to the select, which holds the setting and the stored tag; the depth the report
// names is the one the check was made with.
class GOVCheckBitsPerChannel : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3240;

    explicit GOVCheckBitsPerChannel(int32_t bitsPerChannel);
    GOVCheckBitsPerChannel(const GOVCheckBitsPerChannel& other);
    ~GOVCheckBitsPerChannel() override;

    GOVisitorBase* Clone() const override;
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

    int32_t GetBitsPerChannel() const { return mBitsPerChannel; }

private:
    GOVSelectBitsPerChannel* Select() const;

    int32_t mBitsPerChannel;
};

void CreateCheckBitsPerChannel(GOVisitorRegistration& registration);
