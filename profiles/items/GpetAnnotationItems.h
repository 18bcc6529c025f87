#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

class GOVisitorBase;

// The annotation items: reports of annotations of chosen kinds (text-type and other-type), of
// external hyperlinks and of annotations by their print flag, each with a fix that removes the
// annotations found (or moves them, or flips their print flag).

// "Text type": notes, markup and link annotations, optionally only inside or outside a page box.
class GpetAnnotationsTextType : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 121;
    enum : int32_t {
        kTextNoteKey = 28000,
        kMarkupKey = 28001,
        kLinkKey = 28002,
        kRestrictKey = 28003,
        // 0 inside the box, any other value outside it.
        kSideKey = 28004,
        // A page-box choice: 0 media, 1 crop, 2 trim, 3 bleed, 4 art.
        kBoxKey = 28005,
        kRemoveKey = 28014,
        kMoveKey = 28015,
    };

    GpetAnnotationsTextType();

    // The annotation kinds the switched-on settings ask for.
    int32_t GetKindMask() const;
    // The page box (1 media to 5 bleed) of the box choice; an unknown choice is the media box.
    int32_t GetPageBoxCode() const;

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

private:
    // The select of the annotations on the chosen side of the box.
    GOVisitorBase* MakeRegionSelect() const;
};

// "Other type": multimedia, 3D, trap network, printer mark, attachment, screen, watermark and
// custom annotations. Version-1 records knew one multimedia switch for both multimedia
// settings; an item that leaves both off still writes that version.
class GpetAnnotationsOtherType : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 122;
    enum : int32_t {
        kMultimediaKey = 28006,
        k3DKey = 28018,
        kTrapNetKey = 28007,
        kPrinterMarkKey = 28008,
        kAttachmentKey = 28009,
        kScreenKey = 28013,
        kWatermarkKey = 28012,
        kCustomKey = 28010,
        kRemoveKey = 28016,
    };

    GpetAnnotationsOtherType();

    int32_t GetKindMask() const;

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "External hyperlink": links to other documents, launched files and web addresses.
class GpetAnnotationsHyperlink : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 139;
    enum : int32_t { kRemoveKey = 3 };

    GpetAnnotationsHyperlink();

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

// "Print setting": annotations set to print, or not set to print.
class GpetAnnotationsPrintSetting : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 123;
    enum : int32_t {
        // 0 annotations set to print; 1 annotations not set to print.
        kPrintStateKey = 0,
        kFixKey = 1,
        // 0 removes the annotation; 1 flips its print flag.
        kFixMethodKey = 2,
    };

    GpetAnnotationsPrintSetting();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
