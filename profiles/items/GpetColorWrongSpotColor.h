#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Wrong spot color": reports objects painted with the spot colour of a given name; its fix
// remaps that colour to its CMYK equivalent, to a CMYK colour of the user's choice, or to
// another spot colour with that colour as alternate. A profile may hold several, one per name.
class GpetColorWrongSpotColor : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 70;
    enum : int32_t {
        kNameKey = 11064,
        kFixKey = 11065,
        // 0 the CMYK equivalent; 1 the colour of the four percentages.
        kTargetKey = 11066,
        kCyanKey = 11067,
        kMagentaKey = 11068,
        kYellowKey = 11069,
        kBlackKey = 11070,
        kAsSpotKey = 11071,
        kSpotNameKey = 11072,
    };

    GpetColorWrongSpotColor();

    // How the fix remaps the colour: to the four percentages (2), to a spot colour of the
    // target name with them as alternate (3), else to its CMYK equivalent (1).
    int32_t GetRemapType() const;

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // Up to four instances from one legacy profile: 2 for each, then 0 with every instance's
    // keys removed.
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
