#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"

#include <cstdint>

// The image-geometry items: images whose placement rotates them, scales them differently in x
// and y, or shears them.

// "Image is rotated": every rotation off the right angles, or with the limit on only those
// below the limit once reduced to 0-45 degrees. A limit of 45 or more limits nothing.
class GpetImagesRotatedImage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 114;
    enum : int32_t { kLimitOnKey = 26023, kLimitKey = 26024 };

    GpetImagesRotatedImage();

    // The limit on and below 45 degrees.
    bool IsLimited() const;

    int32_t GetClassCode() const override { return 3; }
    int32_t GetClassFlag() const override { return -1; }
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

// "Image is scaled": images scaled differently in x and y, with the limit on only by more than
// the limit in percent. A limit of 0 limits nothing.
class GpetImagesScaled : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 120;
    enum : int32_t { kLimitOnKey = 26025, kLimitKey = 26026 };

    GpetImagesScaled();

    // The limit on and above 0 percent.
    bool IsLimited() const;

    int32_t GetClassCode() const override { return 3; }
    int32_t GetClassFlag() const override { return -1; }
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

// "Image is sheared": no settings of its own.
class GpetImagesSkewed : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 118;

    GpetImagesSkewed();

    int32_t GetClassCode() const override { return 3; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
