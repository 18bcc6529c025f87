#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The transparency items: transparency as such, transparent objects that use a spot colour or
// are set to overprint, and the blending colour space of transparent pages. The three
// specialised items fix nothing while the profile's first transparency item removes all
// transparency.

// "Transparency".
class GpetTransparency : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 81;
    enum : int32_t { kFixKey = 17000 };

    GpetTransparency();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// A specialised item with two fix switches: remove the transparency of the objects found, and
// change their overprint.
class GpetTransparencyTwoFixes : public GpetProfileItem {
public:
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

protected:
    // contextID names the findings; overprintRequest is what the overprint fix asks for the
    // fill and the stroke; a leading select-all starts the fix's selection afresh.
    GpetTransparencyTwoFixes(int32_t typeID, int32_t nameID, int32_t descriptionID,
                             int32_t removeKey, int32_t overprintKey, int32_t checkTextID,
                             int32_t overprintTextID, int32_t contextID, int32_t overprintRequest,
                             bool leadingSelectAll);

private:
    // Narrows the transparent objects to those the item is about.
    virtual void AppendMatchSelect(GOVisitorList& out) const = 0;
    // The transparent objects the item is about, the contents of forms included.
    void AppendFoundSelection(GOVisitorList& out) const;

    int32_t mContextID;
    int32_t mOverprintRequest;
    bool mLeadingSelectAll;
    int32_t mRemoveKey;
    int32_t mOverprintKey;
    int32_t mCheckTextID;
    int32_t mOverprintTextID;
};

// "Transparency with spot color": the overprint fix sets overprint on.
class GpetTransparencyWithSpotColor : public GpetTransparencyTwoFixes {
public:
    static constexpr int32_t kTypeID = 82;
    enum : int32_t { kRemoveKey = 17001, kOverprintKey = 17002 };

    GpetTransparencyWithSpotColor();

    int32_t GetClassCode() const override { return 0; }
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    void AppendMatchSelect(GOVisitorList& out) const override;
};

// "Transparency with overprint": the overprint fix sets overprint off.
class GpetTransparencyWithOverprint : public GpetTransparencyTwoFixes {
public:
    static constexpr int32_t kTypeID = 83;
    enum : int32_t { kRemoveKey = 17003, kOverprintKey = 17004 };

    GpetTransparencyWithOverprint();

    int32_t GetClassCode() const override { return -1; }
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    void AppendMatchSelect(GOVisitorList& out) const override;
};

// "No blending color space": the fix sets 0 DeviceGray, 1 DeviceRGB or 2 (and any other value)
// DeviceCMYK.
class GpetTransparencyBlendingCS : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 84;
    enum : int32_t { kFixKey = 17005, kSpaceKey = 17006 };

    GpetTransparencyBlendingCS();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
