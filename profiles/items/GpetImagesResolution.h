#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Resolution": images whose resolution lies above, below or between limits, for colour and
// grayscale or for 1-bit images, optionally leaving out small images, soft masks and images on
// or off single-image pages; the fix downsamples. A profile may hold several, one per image kind
// and limit. The record carries the lowest version that holds the settings in use, so older
// readers still read it.
class GpetImagesResolution : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 137;
    enum : int32_t {
        kPaneExpandedKey = 26027,
        kImageKindKey = 26028,
        kComparisonKey = 26029,
        kLimitKey = 26030,
        kLowerLimitKey = 26031,
        kUpperLimitKey = 26032,
        kKeptKey = 26036,
        kIgnoreSmallKey = 26037,
        kSmallSizeKey = 26038,
        kPageKindKey = 26039,
        kIgnoreSoftMasksKey = 26040,
        kFixKey = 26033,
        kTargetKey = 26034,
        kMethodKey = 26035,
    };
    enum : int32_t {
        kAbove = 0,
        kBelow = 1,
        kBetween = 2,
        kAboveOrEqual = 3,
        kBelowOrEqual = 4,
    };

    GpetImagesResolution();

    int32_t GetVersion() const override { return 3; }
    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // One resolution item per call out of the four legacy resolution checks (a check with a
    // second limit gives two): 2 for each, 0 when none is left.
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The lowest record version that holds the settings in use: 2 for small images, the
    // comparisons with "or equal" and a page kind; 3 for ignoring soft masks.
    int32_t GetRecordVersion() const;

private:
    // The resolution check's image type for the image kind: 1 not 1-bit, 2 1-bit, -1 none.
    int32_t GetCheckImageType() const;
};
