/*
 * Holds the general settings of a profile: which fixes and sign-offs are allowed, which details a
 * report lists, which page box counts and which pane sections are open. For each report detail
 * switched on, a visitor is requested from a maker that is registered once for the whole process
 * and must be in place before such a check is built. Records are versioned by content, so writing
 * picks the lowest version that can hold the details in use, and reading fills whatever a record
 * lacks with off or 0. Comparison with another profile looks at the page box alone.
 */
#include "profiles/items/GpetGeneral.h"

#include "core/containers/GTable.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

constexpr int32_t kGpetGeneralNameID = 200100;
// Has to match the highest version in kVersionedDetails; a new versioned detail raises both.
constexpr int32_t kNewestVersion = 4;

enum : int32_t {
    kTextProblemHandling = 200134,
    kTextReport = 200135,
    kTextIncludeDetails = 200136,
};

// One row of the defaults table below, which SetDefaults walks through.
struct Setting {
    int32_t mKey;
    bool mDefault;
};

// Every bool setting in the order of the defaults; 6011 follows them.
const Setting kBoolSettings[] = {
    {GpetGeneral::kAllowFixesKey, true},
    {GpetGeneral::kAllowSignOffKey, true},
    {GpetGeneral::kLogFixesKey, true},
    {GpetGeneral::kFontsKey, true},
    {GpetGeneral::kImagesKey, true},
    {GpetGeneral::kColorKey, true},
    {GpetGeneral::kOPIKey, true},
    {GpetGeneral::kPageBoxesKey, true},
    {GpetGeneral::kOutputIntentKey, true},
    {GpetGeneral::kInksKey, false},
    {GpetGeneral::kLayersKey, true},
    {GpetGeneral::kPageColorTypeKey, true},
    {GpetGeneral::kPropertiesOpenKey, true},
    {GpetGeneral::kDescriptionOpenKey, false},
    {GpetGeneral::kPermissionsOpenKey, true},
    {GpetGeneral::kProblemHandlingOpenKey, true},
    {GpetGeneral::kReportOpenKey, true},
    {GpetGeneral::kLockedAllowFixesKey, false},
    {GpetGeneral::kLockedReportKey, false},
    {GpetGeneral::kLockedSignOffKey, false},
};
constexpr int32_t kDefaultPageBox = 2;

// The report details in the order of their visitors, with their names.
struct Detail {
    int32_t mKey;
    int32_t mTextID;
};
const Detail kVisitorOrder[] = {
    {GpetGeneral::kFontsKey, 200125},         {GpetGeneral::kColorKey, 200127},
    {GpetGeneral::kImagesKey, 200126},        {GpetGeneral::kOPIKey, 200128},
    {GpetGeneral::kPageBoxesKey, 200129},     {GpetGeneral::kOutputIntentKey, 200130},
    {GpetGeneral::kInksKey, 200148},          {GpetGeneral::kLayersKey, 200151},
    {GpetGeneral::kPageColorTypeKey, 200152},
};
// The summary names Images before Color.
const Detail kSummaryOrder[] = {
    {GpetGeneral::kFontsKey, 200125},         {GpetGeneral::kImagesKey, 200126},
    {GpetGeneral::kColorKey, 200127},         {GpetGeneral::kOPIKey, 200128},
    {GpetGeneral::kPageBoxesKey, 200129},     {GpetGeneral::kOutputIntentKey, 200130},
    {GpetGeneral::kInksKey, 200148},          {GpetGeneral::kLayersKey, 200151},
    {GpetGeneral::kPageColorTypeKey, 200152},
};

// The details that only newer records hold, with the version that brought each.
struct VersionedDetail {
    int32_t mKey;
    int32_t mVersion;
};
// Keep the rows in ascending version order: GetWrittenVersion takes the version of the last row
// that is on.
const VersionedDetail kVersionedDetails[] = {
    {GpetGeneral::kInksKey, 2}, {GpetGeneral::kLayersKey, 3}, {GpetGeneral::kPageColorTypeKey, 4}};

// Written before the versioned details, and after them.
const int32_t kLeadingKeys[] = {
    GpetGeneral::kAllowFixesKey, GpetGeneral::kAllowSignOffKey, GpetGeneral::kLogFixesKey,
    GpetGeneral::kFontsKey,      GpetGeneral::kImagesKey,       GpetGeneral::kColorKey,
    GpetGeneral::kOPIKey,        GpetGeneral::kPageBoxesKey,    GpetGeneral::kOutputIntentKey};
// WriteSettings and ReadSettings share this list and the one above, so a key added here is both
// saved and loaded.
const int32_t kTrailingKeys[] = {
    GpetGeneral::kPropertiesOpenKey,  GpetGeneral::kDescriptionOpenKey,
    GpetGeneral::kPermissionsOpenKey, GpetGeneral::kProblemHandlingOpenKey,
    GpetGeneral::kReportOpenKey,      GpetGeneral::kLockedAllowFixesKey,
    GpetGeneral::kLockedReportKey,    GpetGeneral::kLockedSignOffKey};

// The local static is built on first use, so registering a maker works even during the start-up of
// other static objects. The slot owns the maker and is empty until one is set.
std::unique_ptr<GpetGeneralVisitorMaker>& GpetGeneralMakerSlot() {
    static std::unique_ptr<GpetGeneralVisitorMaker> maker;
    return maker;
}

// The tests run in this order because a category without items may give no valid object, and only
// an array may be wrapped as GAArray. An empty array counts as holding nothing.
bool PageCategoryHoldsItems(const GmProfile& profile) {
    // Asking without create changes nothing.
    const GAObject items =
        const_cast<GmProfile&>(profile).GetCategoryItems(GpetGeneral::kPageCategory, false);
    return items.IsValid() && items.GetType() == GAObjectImp::kArray &&
           GAArray(items).GetCount() > 0;
}

} // namespace

GpetGeneralVisitorMaker::~GpetGeneralVisitorMaker() = default;

GpetGeneral::GpetGeneral() : GpetProfileItem(kTypeID, kGpetGeneralNameID, 0, true, true) {}

// Takes ownership and destroys the previous maker. Passing null empties the slot, after which a
// check with any report detail on ends in ThrowVisitorsNotAvailable.
void GpetGeneral::SetVisitorMaker(std::unique_ptr<GpetGeneralVisitorMaker> maker) {
    GpetGeneralMakerSlot() = std::move(maker);
}

// The newest version this class knows, not the one a given record gets; that one comes from
// GetWrittenVersion.
int32_t GpetGeneral::GetVersion() const {
    return kNewestVersion;
}

int32_t GpetGeneral::GetClassCode() const {
    return 0;
}

// Appends the keys of the details that are on, in visitor order, and leaves entries already in the
// table alone.
void GpetGeneral::GetReportDetails(GTable<int32_t>& out) const {
    for (const Detail& detail : kVisitorOrder) {
        if (ReadBoolSetting(*this, detail.mKey))
            out.Append(detail.mKey);
    }
}

void GpetGeneral::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    GTable<int32_t> details;
    GetReportDetails(details);
    // Leaving before the maker is looked up lets a profile without report details work even when
    // no maker is registered.
    if (details.GetCount() == 0)
        return;
    const GpetGeneralVisitorMaker* maker = GpetGeneralMakerSlot().get();
    // This call must not return, as the loop below uses the maker without another test.
    if (!maker)
        ThrowVisitorsNotAvailable();
    for (int32_t i = 0; i < details.GetCount(); ++i)
        maker->CreateInventoryVisitor(details[i], out);
}

void GpetGeneral::SetDefaults() {
    for (const Setting& setting : kBoolSettings)
        SetSetting(setting.mKey, MakeSettingValue<bool>(setting.mDefault));
    SetSetting(kPageBoxKey, MakeSettingValue<int32_t>(kDefaultPageBox));
}

int32_t GpetGeneral::ImportLegacy(GmProfile& legacy) {
    GString text;
    // The legacy setting has the opposite sense: "1" turns the new setting off and any other text
    // turns it on. Without the legacy setting the current value stays.
    const auto inverted = [&](int32_t key, int32_t legacyKey) {
        if (legacy.HasSetting(legacyKey))
            SetSetting(key, MakeSettingValue<bool>(
                                !(legacy.GetSettingString(text, legacyKey) == GString("1"))));
    };
    // Sets the key in every case, with no test for presence: a text that converts to 0 gives off,
    // any other number gives on.
    const auto on = [&](int32_t key, int32_t legacyKey) {
        SetSetting(key,
                   MakeSettingValue<bool>(legacy.GetSettingString(text, legacyKey).ToInt() != 0));
    };
    inverted(kAllowFixesKey, 2000);
    inverted(kAllowSignOffKey, 38100);
    on(kFontsKey, 2002);
    on(kImagesKey, 2003);
    on(kColorKey, 2004);
    on(kOPIKey, 2005);
    on(kPageBoxesKey, 38010);
    on(kOutputIntentKey, 38011);
    on(kLogFixesKey, 2001);
    // No legacy setting is read for these details, so they are switched off, although layers and
    // page color type are on by default. An imported item therefore starts out at written version
    // 1.
    for (const int32_t key : {kInksKey, kLayersKey, kPageColorTypeKey})
        SetSetting(key, MakeSettingValue<bool>(false));
    on(kLockedAllowFixesKey, 38000);
    on(kLockedReportKey, 38001);
    on(kLockedSignOffKey, 38101);
    SetSetting(kPageBoxKey, MakeSettingValue<int32_t>(legacy.GetSettingString(text, 7000).ToInt()));
    // Removal waits until all values have been read. The list has to name every legacy key used
    // above, or the key stays behind in the legacy profile.
    for (const int32_t key :
         {2000, 38100, 2002, 2003, 2004, 2005, 38010, 38011, 2001, 38000, 38001, 38101, 7000})
        legacy.RemoveSetting(key);
    return 1;
}

// Gives the lowest version that can hold the details in use. With layers on and page color type
// off the result is 3, whatever inks says; with all three off it is 1.
int32_t GpetGeneral::GetWrittenVersion() const {
    int32_t version = 1;
    for (const VersionedDetail& detail : kVersionedDetails) {
        if (ReadBoolSetting(*this, detail.mKey))
            version = detail.mVersion;
    }
    return version;
}

void GpetGeneral::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t key : kLeadingKeys)
        record.WriteBool(key, ReadBoolSetting(*this, key));
    // A detail that is off is simply not written, since reading takes a missing value as off. With
    // inks off and layers on, the record has version 3 and no inks entry, and inks still loads as
    // off.
    for (const VersionedDetail& detail : kVersionedDetails) {
        if (ReadBoolSetting(*this, detail.mKey))
            record.WriteBool(detail.mKey, true);
    }
    for (int32_t key : kTrailingKeys)
        record.WriteBool(key, ReadBoolSetting(*this, key));
    record.WriteLong(kPageBoxKey, ReadLongSetting(*this, kPageBoxKey));
    record.WriteLong(GOTaggedRecord::kTagVersions, GetWrittenVersion());
}

void GpetGeneral::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersion(record);
    // A missing value becomes off, not the default from kBoolSettings, so a record without the
    // fonts entry loads with fonts off.
    const auto readBool = [&](int32_t key) {
        bool value = false;
        if (!record.ReadBool(key, value))
            value = false;
        SetSetting(key, MakeSettingValue<bool>(value));
    };
    for (int32_t key : kLeadingKeys)
        readBool(key);
    // A detail newer than the record's version is set to off without looking in the record, so no
    // earlier value of the item survives the load.
    for (const VersionedDetail& detail : kVersionedDetails) {
        if (version >= detail.mVersion)
            readBool(detail.mKey);
        else
            SetSetting(detail.mKey, MakeSettingValue<bool>(false));
    }
    for (int32_t key : kTrailingKeys)
        readBool(key);
    // As with the bool settings, a missing page box becomes 0 and not kDefaultPageBox.
    int32_t pageBox = 0;
    if (!record.ReadLong(kPageBoxKey, pageBox))
        pageBox = 0;
    SetSetting(kPageBoxKey, MakeSettingValue<int32_t>(pageBox));
}

// Without the page category on in both profiles the page box does not matter, and the item counts
// as covering. Otherwise the boxes must be the same.
bool GpetGeneral::Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                         const GmProfile& otherProfile) const {
    if (!ownProfile.IsCategoryOn(kPageCategory) || !otherProfile.IsCategoryOn(kPageCategory))
        return true;
    return ReadLongSetting(*this, kPageBoxKey) == ReadLongSetting(other, kPageBoxKey);
}

bool GpetGeneral::IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                                 const GmProfile& otherProfile) const {
    const bool ownOn = ownProfile.IsCategoryOn(kPageCategory);
    const bool otherOn = otherProfile.IsCategoryOn(kPageCategory);
    // With pages checked on both sides the boxes decide: 2 against 2 is equivalent, 2 against 0 is
    // not.
    if (ownOn && otherOn)
        return ReadLongSetting(*this, kPageBoxKey) == ReadLongSetting(other, kPageBoxKey);
    // The page box matters only through the page items of the profile that checks pages.
    if (ownOn)
        return !PageCategoryHoldsItems(ownProfile);
    // Mirrors the case above, so the result does not depend on which profile is asked. With the
    // category off on both sides the items are equivalent.
    if (otherOn)
        return !PageCategoryHoldsItems(otherProfile);
    return true;
}

void GpetGeneral::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& out = summary.mCheckPieces;
    const bool allowFixes = ReadBoolSetting(*this, kAllowFixesKey);
    const bool allowSignOff = ReadBoolSetting(*this, kAllowSignOffKey);
    const bool logFixes = ReadBoolSetting(*this, kLogFixesKey);
    // The heading goes in only if at least one of its three entries follows.
    if (allowFixes || allowSignOff || logFixes) {
        out.Add(GLocalizedMessage(kTextProblemHandling));
        if (allowFixes)
            out.Add(GLocalizedMessage(200138));
        if (allowSignOff)
            out.Add(GLocalizedMessage(200139));
        if (logFixes)
            out.Add(GLocalizedMessage(200123));
    }
    // A separate pass, because both report headings must precede the details and are left out when
    // no detail is on.
    bool anyDetail = false;
    for (const Detail& detail : kSummaryOrder)
        anyDetail |= ReadBoolSetting(*this, detail.mKey);
    if (!anyDetail)
        return;
    out.Add(GLocalizedMessage(kTextReport));
    out.Add(GLocalizedMessage(kTextIncludeDetails));
    for (const Detail& detail : kSummaryOrder) {
        if (ReadBoolSetting(*this, detail.mKey))
            out.Add(GLocalizedMessage(detail.mTextID));
    }
}
