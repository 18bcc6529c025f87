#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The spot-colour items about the colorants of Separation and DeviceN spaces: colour names that
// end on the wrong colour-book suffix (with a fix that replaces it), ambiguous names, and
// alternate spaces other than the required one (with a fix that converts them to CMYK).

// "Spot color: bad suffix". A record holds version 2 only for the later suffixes 9 to 13.
class GpetSpotColorBadSuffix : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 60;
    enum : int32_t {
        // Whether the pane shows its settings section expanded; nothing else reads it.
        kExpandedKey = 11062,
        // The required suffix: 0 to 7 and 9 to 13 name one, 8 stands for any suffix.
        kSuffixKey = 11061,
        kFixKey = 11059,
    };
    enum : int32_t { kAnySuffix = 8 };

    // The suffix visitors' code of a choice; outside 0-13 the check takes "CV" (0) and the fix
    // any suffix (13).
    static int32_t SuffixCode(int32_t choice, bool fix);

    GpetSpotColorBadSuffix();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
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

// "Spot color: ambiguous": no settings of its own.
class GpetSpotColorAmbiguous : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 61;

    GpetSpotColorAmbiguous();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Spot color: alternate".
class GpetSpotColorAlternate : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 62;
    enum : int32_t { kFixKey = 11060 };

    GpetSpotColorAlternate();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
