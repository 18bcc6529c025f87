#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts and clipping texts whose font is not from the given vendor (the flag set)
// or, the other way round, is from it; the fonts are judged by an attached GOVSelectFontVendor.
// Both settings live in one setting, CheckFontData, a pair of the vendor name and the flag.
class GOVCheckFontVendor : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3188;
    enum : int32_t { kVendorNameTag = 1, kMustBeFromVendorTag = 2 };

    GOVCheckFontVendor(const GString& vendorName, bool mustBeFromVendor);
    GOVCheckFontVendor(const GOVCheckFontVendor& other);
    ~GOVCheckFontVendor() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    const GString& GetVendorName() const { return mVendorName; }
    bool GetMustBeFromVendor() const { return mMustBeFromVendor; }

private:
    void AttachSelect();

    GString mVendorName;
    bool mMustBeFromVendor;
};

void CreateCheckFontVendor(GOVisitorRegistration& registration);
