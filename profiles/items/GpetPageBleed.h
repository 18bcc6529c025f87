#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Bleed": objects close to the trim edge of a page must reach far enough beyond it into the
// bleed; the fix enlarges those that do not. Lengths are in points, as stored.
class GpetPageBleed : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 46;
    enum : int32_t {
        // How close to the left, right, top and bottom trim edge an object counts as close.
        kCloseLeftKey = 6058,
        kCloseRightKey = 6059,
        kCloseTopKey = 6060,
        kCloseBottomKey = 6061,
        // Left and right exchanged on the odd pages (counted from 0).
        kCloseMirrorKey = 6062,
        // The box the extension refers to: 0 the trim box, 1 the bleed box.
        kExtendBoxKey = 6063,
        // How far a close object must reach beyond each edge.
        kExtendLeftKey = 6064,
        kExtendRightKey = 6065,
        kExtendTopKey = 6066,
        kExtendBottomKey = 6067,
        kExtendMirrorKey = 6068,
        // Every sub-path on its own rather than the path as a whole.
        kSubPathsKey = 6070,
        kFixKey = 6069,
        // Whether the pane shows its settings section expanded; no visitor reads it.
        kExpandedKey = 6038,
    };

    GpetPageBleed();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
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
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
