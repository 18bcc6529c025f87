#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The page-size items: a page box of a given size, or a page height (width) that fits a grid of
// rows (columns). The page box they check is the general item's.

// "Page size": width and height within a precision, optionally in either orientation. A record
// holds the oldest version that keeps its values: 1 without precision and orientation (5.0 and
// ignored), 2 with the precision, 3 with both.
class GpetPageSize : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 38;
    enum : int32_t {
        kWidthKey = 6012,
        kHeightKey = 6013,
        kPrecisionKey = 6072,
        kIgnoreOrientationKey = 6073,
        kFixKey = 6018,
        // 0 hands the page to the page transform; others place the content as the anchor says.
        kContentKey = 6032,
        // The anchor choice 0 to 4 of the content in the new box.
        kAnchorKey = 6029,
    };

    GpetPageSize();

    // The record version the settings need.
    int32_t GetStoredVersion() const;

    int32_t GetVersion() const override { return 3; }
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

// The grid items: a cell size and spacing along one direction, the fix fitting the page to the
// grid unless the profile's page-size item fixes the size.
class GpetPageSizeFitToGrid : public GpetProfileItem {
public:
    // The settings and summary pieces of one direction.
    struct Keys {
        int32_t mCellKey;
        int32_t mSpacingKey;
        int32_t mExpandedKey;
        int32_t mFixKey;
        int32_t mHeadingID;
        int32_t mCellTextID;
        int32_t mFixTextID;
    };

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
    void AppendSummary(GpetItemSummary& summary) const override;

protected:
    GpetPageSizeFitToGrid(int32_t typeID, int32_t nameID, int32_t descriptionID, const Keys& keys);

private:
    const Keys& mKeys;
};

// "Page size: fit to rows".
class GpetPageSizeFitToRows : public GpetPageSizeFitToGrid {
public:
    static constexpr int32_t kTypeID = 40;
    enum : int32_t { kHeightKey = 6016, kSpacingKey = 6017, kExpandedKey = 6035, kFixKey = 6031 };

    GpetPageSizeFitToRows();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Page size: fit to columns".
class GpetPageSizeFitToColumns : public GpetPageSizeFitToGrid {
public:
    static constexpr int32_t kTypeID = 39;
    enum : int32_t { kWidthKey = 6014, kSpacingKey = 6015, kExpandedKey = 6036, kFixKey = 6030 };

    GpetPageSizeFitToColumns();
    int32_t ImportLegacy(GmProfile& legacy) override;
};
