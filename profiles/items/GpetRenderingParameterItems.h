#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The rendering-parameter items: objects painted with a custom transfer function, halftone,
// undercolour removal or black generation, each looked at for one class of objects and with a
// fix that removes the parameter (the transfer function may be applied instead), and objects
// that set a halftone phase.

// A custom-parameter item: an object-class choice (0 text and line art, 1 images, any other
// value all objects) and a fix switch.
class GpetRenderingCustomParameter : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // An item of all objects covers one of text and line art or of images only.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetObjectClassKey() const { return mObjectClassKey; }
    int32_t GetFixKey() const { return mFixKey; }

protected:
    // The selection of the object class and the visitor that removes the parameter.
    void AddRemoveVisitors(bool report, GOVisitorList& out) const;

    GpetRenderingCustomParameter(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                 int32_t objectClassKey, int32_t fixKey, int32_t headingID,
                                 int32_t fixTextID);

private:
    int32_t mObjectClassKey;
    int32_t mFixKey;
    int32_t mHeadingID;
    int32_t mFixTextID;
};

// "Custom transfer curve": its fix removes the function (method 0) or applies it (method 1).
class GpetRenderingCustomXferCurve : public GpetRenderingCustomParameter {
public:
    static constexpr int32_t kTypeID = 75;
    enum : int32_t { kObjectClassKey = 16000, kFixKey = 16002, kMethodKey = 16003 };

    GpetRenderingCustomXferCurve();

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Custom halftone".
class GpetRenderingCustomHalftone : public GpetRenderingCustomParameter {
public:
    static constexpr int32_t kTypeID = 76;
    enum : int32_t { kObjectClassKey = 16001, kFixKey = 16004 };

    GpetRenderingCustomHalftone();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Custom UCR": its records keep the fix switch before the object class.
class GpetRenderingCustomUCR : public GpetRenderingCustomParameter {
public:
    static constexpr int32_t kTypeID = 77;
    enum : int32_t { kObjectClassKey = 16014, kFixKey = 16015 };

    GpetRenderingCustomUCR();

    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Custom BG": black generation.
class GpetRenderingCustomBG : public GpetRenderingCustomParameter {
public:
    static constexpr int32_t kTypeID = 93;
    enum : int32_t { kObjectClassKey = 16016, kFixKey = 16017 };

    GpetRenderingCustomBG();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Halftone phase".
class GpetRenderingHalftonePhase : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 94;
    enum : int32_t { kFixKey = 16018 };

    GpetRenderingHalftonePhase();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
