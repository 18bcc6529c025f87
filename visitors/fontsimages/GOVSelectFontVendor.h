#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOFontResource;

// The select of the font vendor check: selects the texts and clipping texts whose font is not
// from the vendor (MustBeFromVendor set) or, the other way round, is from it. A font is from
// the vendor when the first of its program's vendor name, manufacturer and designer texts that
// it has names the vendor; a program with none of them is judged by its notice text, and for an
// Adobe vendor also by the standard 14 font names. A font without a program is from no vendor.
// Lives only inside its check: it has no id.
class GOVSelectFontVendor : public GOVDefaultSelect {
public:
    enum : int32_t { kVendorNameTag = 1, kMustBeFromVendorTag = 2 };

    GOVSelectFontVendor(const GString& vendorName, bool mustBeFromVendor);
    GOVSelectFontVendor(const GOVSelectFontVendor& other);
    ~GOVSelectFontVendor() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    const GString& GetVendorName() const { return mVendorName; }
    bool GetMustBeFromVendor() const { return mMustBeFromVendor; }
    static bool IsFromVendor(GOFontResource& font, const GString& vendorName);

private:
    GString mVendorName;
    bool mMustBeFromVendor;
};
