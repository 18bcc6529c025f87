#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Objects outside page box": page objects lying completely outside a chosen page box, with a
// fix that removes them.
class GpetObjectsOutsidePageBox : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 44;
    enum : int32_t {
        // A page-box choice: 0 media, 1 crop, 2 trim, 3 bleed, 4 art; others the media box.
        kBoxKey = 6043,
        kFixKey = 6056,
    };

    GpetObjectsOutsidePageBox();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
