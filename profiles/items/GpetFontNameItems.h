#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The items that look at fonts by name: every use of one named font, which the fix may replace
// by another font, and fonts that do or do not come from one vendor.

// "Font Name": a profile may hold one per font name.
class GpetFontName : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 92;
    enum : int32_t { kFontNameKey = 18020, kFixKey = 18021, kReplacementKey = 18022 };

    GpetFontName();

    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Font from Vendor": mode 0 reports the fonts of the vendor, any other mode those not of it.
class GpetFontFromVendor : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 91;
    enum : int32_t { kModeKey = 18002, kVendorKey = 18003 };

    GpetFontFromVendor();

    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
