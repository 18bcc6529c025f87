#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Page box layout": the layout of a page's boxes for screen viewing or for press, with a fix
// that rearranges the boxes in a wanted order.
class GpetPageBoxLayout : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 34;
    enum : int32_t {
        // 0 screen viewing, 1 press; the visitors take any other value for press.
        kPurposeKey = 6000,
        // Press: how far the bleed box must exceed the trim box, the media box the bleed box.
        kBleedOffsetKey = 6001,
        kMediaOffsetKey = 6002,
        // Press: 1 the crop box must equal the media box, any other value the trim box.
        kCropBoxKey = 6003,
        kFixKey = 6004,
        // The fix's wanted order of the boxes, five page-box choices.
        kFirstOrderKey = 6005,
        kLastOrderKey = 6009,
        // Whether the pane shows its settings section expanded; no visitor reads it.
        kExpandedKey = 6010,
    };
    enum : int32_t { kPurposeScreen = 0, kPurposePress = 1 };

    GpetPageBoxLayout();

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
