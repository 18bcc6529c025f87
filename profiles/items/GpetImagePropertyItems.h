#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

class GOVisitorBase;

// The items that report a property of images (and, for OPI, of forms): 16 bits per channel,
// flipped images, OPI information, OPI of another version than the one required, OPI whose
// high-resolution image is missing, and alternate images.

// A property with a fixed check and no settings of its own.
class GpetImagePropertyItem : public GpetSeverityOnlyItem {
public:
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;

protected:
    using GpetSeverityOnlyItem::GpetSeverityOnlyItem;

private:
    // The property's check, before it takes the item's severity.
    virtual GOVisitorBase* MakeCheckVisitor() const = 0;
};

// "16 bits per channel".
class GpetImages16BitsPerChannel : public GpetImagePropertyItem {
public:
    static constexpr int32_t kTypeID = 113;

    GpetImages16BitsPerChannel();

    int32_t GetClassCode() const override { return 0; }
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    GOVisitorBase* MakeCheckVisitor() const override;
};

// "Image is flipped".
class GpetImagesFlipped : public GpetImagePropertyItem {
public:
    static constexpr int32_t kTypeID = 116;

    GpetImagesFlipped();

    int32_t GetClassCode() const override { return 3; }
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    GOVisitorBase* MakeCheckVisitor() const override;
};

// "OPI is missing".
class GpetImagesOPIMissing : public GpetImagePropertyItem {
public:
    static constexpr int32_t kTypeID = 115;

    GpetImagesOPIMissing();

    int32_t GetClassCode() const override { return 0; }
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    GOVisitorBase* MakeCheckVisitor() const override;
};

// "OPI": the fix removes the OPI information.
class GpetImagesOPI : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 108;
    enum : int32_t { kFixKey = 26018 };

    GpetImagesOPI();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "OPI is incompatible": OPI that is not of the required version: 0 version 1.3, 1 version 2.0,
// 2 either of them.
class GpetImagesIncompatibleOPI : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 117;
    enum : int32_t { kVersionKey = 26019 };
    enum : int32_t { kVersion13 = 0, kVersion20 = 1, kBothVersions = 2 };

    GpetImagesIncompatibleOPI();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Alternate images": every image with alternates, or only those with an alternate that is the
// default for printing; the fix removes the alternates and keeps one image.
class GpetImagesAlternateImages : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 109;
    enum : int32_t { kPrintingDefaultOnlyKey = 26020, kFixKey = 26021, kKeepKey = 26022 };

    GpetImagesAlternateImages();

    int32_t GetClassCode() const override { return 0; }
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
};
