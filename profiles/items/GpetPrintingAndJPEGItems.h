#pragma once

#include "profiles/items/GpetDocumentStateItems.h"
#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// Two small items without a fix: the permission for high-resolution printing, and JPEG images
// compressed beyond a chosen ratio.

// "Security: High-resolution printing": by default reports documents that do not allow it.
class GpetHighResolutionPrinting : public GpetSecurityPermissionItem {
public:
    static constexpr int32_t kTypeID = 20;
    enum : int32_t { kModeKey = 3049 };
    // The high-resolution printing permission of the permission check.
    enum : int32_t { kPermissionKind = 2 };

    GpetHighResolutionPrinting();

    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "JPEG compression ratio": JPEG images compressed with a higher ratio than the threshold.
class GpetImageJPEGCompRatio : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 107;
    enum : int32_t { kRatioKey = 26000 };

    GpetImageJPEGCompRatio();

    int32_t GetClassCode() const override { return 0; }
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
