#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The spot-colour items: objects painted with a spot colour (on the whole page or within a page
// box), and objects within a page box painted with the spot colour "All". Page boxes are kept
// as page-box choices: 0 media, 1 crop, 2 trim, 3 bleed, 4 art.

// "Spot color".
class GpetColorSpotColor : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 58;
    enum : int32_t {
        // Whether the pane shows its option group expanded.
        kExpandedKey = 11018,
        kRestrictKey = 11016,
        kBoxKey = 11017,
        kFixKey = 11057,
    };

    GpetColorSpotColor();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    // Within the chosen box when restricted, else every object.
    void AddSelection(GOVisitorList& out) const;
};

// "Spot color "All"".
class GpetColorSpotColorAll : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 59;
    enum : int32_t {
        kBoxKey = 11019,
        kFixKey = 11058,
    };

    GpetColorSpotColorAll();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
