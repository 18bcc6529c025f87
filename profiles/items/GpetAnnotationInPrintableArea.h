#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Annotation in printable area": reports annotations (trap networks aside) that lie inside the
// printable area of a page; its fix removes them or moves them out of it. For comparisons only
// whether an item is an error counts, and a profile may say the same through its three
// annotation items.
class GpetAnnotationInPrintableArea : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 6;
    enum : int32_t {
        kFixKey = 30039,
        // 0 removes the annotations; any other value moves them out of the printable area.
        kFixMethodKey = 30040,
    };

    GpetAnnotationInPrintableArea();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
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
