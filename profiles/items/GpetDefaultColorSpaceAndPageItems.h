#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The default-colour-space item and the page geometry items: default colour spaces that do not
// conform to PDF/X-3 (its fix installs ICC-based ones from three stored profiles), pages of
// different orientations and pages of different sizes.

// "Default color spaces".
class GpetDefaultColorSpace : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 8;
    enum : int32_t {
        kFixKey = 30041,
        // ICC profile settings, not values of the settings.
        kGrayProfileKey = 30042,
        kRGBProfileKey = 30043,
        kCMYKProfileKey = 30044,
    };

    GpetDefaultColorSpace();

    // Stores the colour engine's default gray, RGB and CMYK profiles under the profile
    // settings that hold none; a stored profile stays.
    void SetDefaultProfiles();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    // Writes the fix switch; the profiles are written with the item's ICC settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Different page orientations".
class GpetDifferentPageOrientations : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 37;
    enum : int32_t {
        // 0 landscape, 1 portrait, 2 the orientation most pages have.
        kOrientationKey = 6027,
        kFixKey = 6025,
    };

    GpetDifferentPageOrientations();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Different page sizes". The page box that defines a page's size comes from the profile's
// general item; a page-size item whose fix is on governs the fix instead of this item.
class GpetDifferentPageSize : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 36;
    enum : int32_t {
        kFixKey = 6018,
        // 0 the largest page, 1 the smallest page, 2 the custom size.
        kSizeKey = 6020,
        kWidthKey = 6021,
        kHeightKey = 6022,
        // An anchor choice: 0 lower left, 1 lower right, 2 upper left, 3 upper right, 4 center.
        kAnchorKey = 6023,
        // 1 moves the content to the anchor, 0 shrinks it to fit.
        kMoveKey = 6024,
    };

    GpetDifferentPageSize();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
