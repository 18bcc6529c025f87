#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Safe type zone": objects (or only text) reaching outside a chosen page box reduced by four
// margins. No fix.
class GpetPageSafeTypeZone : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 45;
    enum : int32_t {
        // A page-box choice: 0 media, 1 crop, 2 trim, 3 bleed, 4 art; others the media box.
        kBoxKey = 6044,
        // Without margins the zone is the box itself.
        kMarginsKey = 6045,
        kLeftKey = 6046,
        kRightKey = 6047,
        kTopKey = 6048,
        kBottomKey = 6049,
        // Left and right exchanged on the odd pages (counted from 0).
        kMirrorKey = 6050,
        // Whether the pane shows its settings section expanded; no visitor reads it.
        kExpandedKey = 6037,
        kTextOnlyKey = 6051,
    };

    GpetPageSafeTypeZone();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
