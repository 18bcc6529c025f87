#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The rendering-intent items: objects that use a rendering intent at all (with a fix that
// removes them), and text and line art or images that must use, or must not use, one intent
// (with a fix that sets one). While the profile's first rendering-intent item removes the
// intents, the wrong-intent items fix nothing.

// "Rendering intent".
class GpetRenderingIntent : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 78;
    enum : int32_t { kFixKey = 16013 };

    GpetRenderingIntent();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// A wrong-intent item: a requirement (0 must not use the intent, any other value must use it),
// an intent choice (0 absolute colorimetric, 1 relative colorimetric, 2 perceptual,
// 3 saturation), a fix switch and the replacement intent of requirement 0.
class GpetRenderingWrongIntent : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // An item that demands one intent reports every object of another one.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

protected:
    // The requirement's key; the intent, fix and replacement keys follow it.
    GpetRenderingWrongIntent(int32_t typeID, int32_t nameID, int32_t descriptionID,
                             int32_t firstKey, int32_t headingID);

private:
    bool IsImageItem() const;

    int32_t mFirstKey;
    int32_t mHeadingID;
};

// "Wrong intent text/line art".
class GpetRenderingWrongIntentText : public GpetRenderingWrongIntent {
public:
    static constexpr int32_t kTypeID = 79;
    enum : int32_t {
        kRequirementKey = 16005,
        kIntentKey = 16006,
        kFixKey = 16007,
        kReplacementKey = 16008
    };

    GpetRenderingWrongIntentText();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Wrong intent images".
class GpetRenderingWrongIntentImages : public GpetRenderingWrongIntent {
public:
    static constexpr int32_t kTypeID = 80;
    enum : int32_t {
        kRequirementKey = 16009,
        kIntentKey = 16010,
        kFixKey = 16011,
        kReplacementKey = 16012
    };

    GpetRenderingWrongIntentImages();
    int32_t ImportLegacy(GmProfile& legacy) override;
};
