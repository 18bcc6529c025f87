#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

// Makes the inventory visitors of the report details. The document visitors install one at
// their start.
class GpetGeneralVisitorMaker {
public:
    virtual ~GpetGeneralVisitorMaker();
    // Appends the inventory visitor of a report-detail setting (2002 fonts ... 2019 page colour
    // type), logged as fixes are.
    virtual void CreateInventoryVisitor(int32_t detailKey, GOVisitorList& out) const = 0;
};

// "General": the settings that apply to a whole profile: whether fixes are allowed and logged,
// whether findings may be signed off, which details the preflight report includes, what a
// partially locked profile still lets the user change, which sections of the editor's general
// pane are open, and which page box defines the page size for the page checks.
//
// The record carries the lowest version that holds the report details in use, so that older
// readers keep reading profiles that do not use the newer details.
class GpetGeneral : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 141;
    static constexpr int32_t kCategory = 115;
    static constexpr int32_t kPageCategory = 102;
    enum : int32_t {
        kAllowFixesKey = 2000,
        kLogFixesKey = 2001,
        kFontsKey = 2002,
        kImagesKey = 2003,
        kColorKey = 2004,
        kOPIKey = 2005,
        kLockedAllowFixesKey = 2006,
        kLockedReportKey = 2007,
        kPageBoxesKey = 2008,
        kOutputIntentKey = 2009,
        kAllowSignOffKey = 2010,
        kLockedSignOffKey = 2011,
        kPropertiesOpenKey = 2012,
        kDescriptionOpenKey = 2013,
        kPermissionsOpenKey = 2014,
        kProblemHandlingOpenKey = 2015,
        kReportOpenKey = 2016,
        // Details that need item versions 2, 3 and 4.
        kInksKey = 2017,
        kLayersKey = 2018,
        kPageColorTypeKey = 2019,
        // 0 media, 1 crop, 2 trim, 3 bleed, 4 art box.
        kPageBoxKey = 6011,
    };

    GpetGeneral();

    static void SetVisitorMaker(std::unique_ptr<GpetGeneralVisitorMaker> maker);

    int32_t GetVersion() const override;
    int32_t GetClassCode() const override;
    // Appends an inventory visitor per report detail that is on, through the installed maker;
    // without one it throws rather than leave details out of the report.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    // Present in every legacy profile: always 1. Allow fixes and sign-off are inverted from
    // 2000 and 38100 only when those are held ("1" exactly turns them off).
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // 1 to 4: the version that holds the newest report detail that is on.
    int32_t GetWrittenVersion() const;
    // The report-detail settings that are on, in the order their visitors run.
    void GetReportDetails(GTable<int32_t>& out) const;
};
