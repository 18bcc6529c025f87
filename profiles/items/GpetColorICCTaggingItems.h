#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The ICC tagging items: objects tagged with an ICC profile that the profile does not want
// (text and line art, images), and objects not tagged with the target profile of the profile's
// colour management (text and line art, images).

// "ICC: unwanted profile text/lineart".
class GpetColorICCTaggedText : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 135;
    enum : int32_t { kFixKey = 11091 };

    GpetColorICCTaggedText();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "ICC: unwanted profile image".
class GpetColorICCTaggedImage : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 136;
    enum : int32_t { kFixKey = 11092 };

    GpetColorICCTaggedImage();

    int32_t GetClassCode() const override { return 3; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// The two "wrong profile" items, one design for two roles: text and line art, or images. The
// required tagging is 0 (any ICC profile is enough) or 1 (the colour management's target
// profile is required).
class GpetColorICCWrongProfileItem : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // The fix needs exactly one colour-management item whose switch for the role is on.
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

    int32_t GetRequiredTaggingKey() const { return mRequiredKey; }
    int32_t GetFixKey() const { return mFixKey; }
    bool IsImageRole() const { return mImages; }

protected:
    GpetColorICCWrongProfileItem(int32_t typeID, int32_t nameID, int32_t descriptionID, bool images,
                                 int32_t requiredKey, int32_t fixKey, int32_t checkTextID,
                                 int32_t fixTextID);

private:
    bool mImages;
    int32_t mRequiredKey;
    int32_t mFixKey;
    int32_t mCheckTextID;
    int32_t mFixTextID;
};

// "ICC: wrong profile text/lineart".
class GpetColorICCXText : public GpetColorICCWrongProfileItem {
public:
    static constexpr int32_t kTypeID = 73;
    enum : int32_t { kRequiredTaggingKey = 11087, kFixKey = 11089 };

    GpetColorICCXText();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "ICC: wrong profile images".
class GpetColorICCXImage : public GpetColorICCWrongProfileItem {
public:
    static constexpr int32_t kTypeID = 74;
    enum : int32_t { kRequiredTaggingKey = 11088, kFixKey = 11090 };

    GpetColorICCXImage();
    int32_t ImportLegacy(GmProfile& legacy) override;
};
