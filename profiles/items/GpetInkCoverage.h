#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Ink coverage": the total area coverage of a page, measured in a square window, or the CMYK
// coverage of single objects, against a limit in percent, optionally within one page box.
class GpetInkCoverage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 49;
    enum : int32_t {
        // Stored and read, used by nothing else.
        kUnusedKey = 11010,
        kLimitKey = 11000,
        // 0 the page's total area coverage, 1 the coverage per object; others check nothing.
        kModeKey = 11014,
        // Per object only: measure in a window.
        kWindowKey = 11012,
        kWindowSideKey = 11013,
        kRestrictKey = 11001,
        // A page-box choice: 0 media, 1 crop, 2 trim, 3 bleed, 4 art.
        kBoxKey = 11002,
    };
    enum : int32_t { kModePage = 0, kModeObject = 1 };

    GpetInkCoverage();

    // -1 for the per-object coverage within a page box, else 0.
    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override { return -1; }
    // The page box the check keeps to: that of the choice when restricted, else the media box.
    int32_t GetPageBoxCode() const;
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
