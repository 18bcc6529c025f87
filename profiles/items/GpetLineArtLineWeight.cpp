/*
 * Checks paths for lines thinner than a limit and can give them a new width, either among all
 * paths or only among objects on several colour plates. The plate select comes from a maker shared
 * by all items, which has to be installed before a restricted item creates visitors. The limit and
 * the fix width are separate settings, which shapes the fix, the record format and the legacy
 * import. Reading and writing keep to two record versions, where the older one lets the limit
 * stand for both widths.
 */
#include "profiles/items/GpetLineArtLineWeight.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <string>

namespace {

constexpr int32_t kGpetLineArtLineWeightNameID = 204712;
constexpr int32_t kGpetLineArtLineWeightDescriptionID = 203681;
// ReadSettings compares record versions with 2 to decide where the fix width comes from, so
// raising this number calls for a look at that test and at CanWriteAsVersion1.
constexpr int32_t kGpetLineArtLineWeightNewestVersion = 2;

enum : int32_t {
    kTextThinnerThan = 202510,
    kTextOnlyObjects = 202565,
    kTextWithAtLeast = 202460,
    kTextPlates = 202461,
    kTextSetWidth = 202564,
};

// Holds the one maker for the whole process. As a local static it is built on first use, so a
// maker can be installed from another file's start-up code whatever the order of initialisation.
// It is returned by reference so that the setter can replace it.
std::unique_ptr<GpetColorPlatesSelectMaker>& GpetLineArtLineWeightMakerSlot() {
    static std::unique_ptr<GpetColorPlatesSelectMaker> maker;
    return maker;
}

// A setting that is absent, or does not hold a double, reads as 0.0, so callers cannot tell it
// from a stored zero.
double ReadDouble(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const double* value = stored ? GetValueAs<double>(stored->Get()) : nullptr;
    return value ? *value : 0.0;
}

// Bindings are looked up by the setting's key written in decimal, so kFixWidthKey is sought as
// "23011". The cast is there because the getter is not const; an item without bindings returns
// before reaching it.
bool IsBound(const GpetProfileItem& item, int32_t key) {
    if (!item.HasVariableBindings())
        return false;
    const GName name(std::to_string(key).c_str());
    return const_cast<GpetProfileItem&>(item).GetVariableBindings().Find(name) != nullptr;
}

} // namespace

GpetColorPlatesSelectMaker::~GpetColorPlatesSelectMaker() = default;

GpetLineArtLineWeight::GpetLineArtLineWeight()
    : GpetProfileItem(kTypeID, kGpetLineArtLineWeightNameID, kGpetLineArtLineWeightDescriptionID, true, false) {}

void GpetLineArtLineWeight::SetColorPlatesSelectMaker(
    std::unique_ptr<GpetColorPlatesSelectMaker> maker) {
    // The former maker is destroyed here. After a null maker, restricted items throw again when
    // they create visitors.
    GpetLineArtLineWeightMakerSlot() = std::move(maker);
}

// Gives 2 for every item, even one whose record goes out as version 1; that choice is made per
// record in WriteSettings.
int32_t GpetLineArtLineWeight::GetVersion() const {
    return kGpetLineArtLineWeightNewestVersion;
}

int32_t GpetLineArtLineWeight::GetClassCode() const {
    return -1;
}

int32_t GpetLineArtLineWeight::GetClassFlag() const {
    return -1;
}

// Selects objects on at least the stored number of plates, counting both fill and stroke: with 2,
// an object on two or three plates is taken and one on a single plate is not. A maker that returns
// null is treated like a missing one. Both throws come before the list is touched, and the list
// receives the visitor through release.
void GpetLineArtLineWeight::AppendPlatesSelect(GOVisitorList& out) const {
    const GpetColorPlatesSelectMaker* maker = GpetLineArtLineWeightMakerSlot().get();
    if (!maker)
        ThrowVisitorsNotAvailable();
    std::unique_ptr<GOVisitorBase> select = maker->CreateSelectNumOfColorPlates(
        GComparatorBase::kGreaterThanOrEqual, ReadLongSetting(*this, kPlatesKey), 1, 1);
    if (!select)
        ThrowVisitorsNotAvailable();
    out.Add(select.release());
}

void GpetLineArtLineWeight::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    const double limit = ReadDouble(*this, kLimitKey);
    // A restricted item selects by plates alone and leaves the comparison with the limit to the
    // check that follows. An unrestricted one selects by the same limit that the check is given.
    if (ReadBoolSetting(*this, kRestrictedKey))
        AppendPlatesSelect(out);
    else
        out.Add(new GOVSelectLineWidth(GComparatorBase::kLessThan, limit));
    // Severity and sign-off are set by hand and have to be in place before the check goes into the
    // list.
    auto* check = new GOVCheckLineWidth(limit, GOVCheckLineWidth::kMinimum);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

void GpetLineArtLineWeight::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The thin paths are found with the check's limit, not with the new width.
    const double limit = ReadDouble(*this, kLimitKey);
    // A change has no limit of its own to test, so the width select is needed here even in the
    // restricted case. The operator must come after both selects, since it joins their results.
    // With limit 0.14 and 2 plates, a 0.1 line on one plate stays as it is, while a 0.1 line on
    // three plates gets the fix width.
    if (ReadBoolSetting(*this, kRestrictedKey)) {
        AppendPlatesSelect(out);
        out.Add(new GOVSelectLineWidth(GComparatorBase::kLessThan, limit));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    } else {
        out.Add(new GOVSelectLineWidth(GComparatorBase::kLessThan, limit));
    }
    auto* change = new GOVChangeLineWidth(ReadDouble(*this, kFixWidthKey));
    change->SetSeverityFlags(report);
    out.Add(change);
}

// Imports one old check per call, the plain one before the restricted one, and returns 0 once
// neither is left.
int32_t GpetLineArtLineWeight::ImportLegacy(GmProfile& legacy) {
    // The fix width comes from the first check's width in both.
    static const GpetLegacySetting thin[] = {
        {kLimitKey, GpetSettingSpec::kDouble, 23001},
        {kFixKey, GpetSettingSpec::kBool, 23200},
        {kFixWidthKey, GpetSettingSpec::kDouble, 23001},
    };
    // The limit of this check is its own 23003, yet the fix width is 23001 from the other check.
    // If 23001 holds 0.2 and 23003 holds 0.1, the new item looks for lines below 0.1 and sets them
    // to 0.2.
    static const GpetLegacySetting plates[] = {
        {kLimitKey, GpetSettingSpec::kDouble, 23003},
        {kPlatesKey, GpetSettingSpec::kLong, 23004},
        {kFixKey, GpetSettingSpec::kBool, 23201},
        {kFixWidthKey, GpetSettingSpec::kDouble, 23001},
    };
    static const GpetLegacyInstance instances[] = {{23000, thin, 3}, {23002, plates, 4}};
    const int32_t imported = ImportFirstLegacyInstance(*this, legacy, 1020, instances, 2);
    if (imported >= 0) {
        // Index 1 is the row of the plates check, so the order of the instances decides which item
        // becomes restricted.
        SetSetting(kRestrictedKey, MakeSettingValue<bool>(imported == 1));
        return 2;
    }
    // These keys go only on the call that imports nothing. Both checks read 23001, so removing it
    // after the first would take the fix width from the second.
    for (const int32_t key : {23000, 23002, 23001, 23003, 23004, 23200, 23201})
        legacy.RemoveSetting(key);
    return 0;
}

// Both widths start at 0.14, so a fresh item without bound widths can be written as version 1.
void GpetLineArtLineWeight::SetDefaults() {
    SetSetting(kLimitKey, MakeSettingValue<double>(0.14));
    SetSetting(kRestrictedKey, MakeSettingValue<bool>(false));
    SetSetting(kPlatesKey, MakeSettingValue<int32_t>(0));
    SetSetting(kStoredFlagKey, MakeSettingValue<bool>(true));
    SetSetting(kFixKey, MakeSettingValue<bool>(false));
    SetSetting(kFixWidthKey, MakeSettingValue<double>(0.14));
}

// A bound width rules version 1 out even if the two numbers agree now, because a variable may give
// either width another value later. The comparison allows a small tolerance, unlike the exact one
// in IsEquivalentTo.
bool GpetLineArtLineWeight::CanWriteAsVersion1() const {
    if (IsBound(*this, kFixWidthKey) || IsBound(*this, kLimitKey))
        return false;
    return GComparisonTolerance::IsNearlyEqual(ReadDouble(*this, kLimitKey),
                                               ReadDouble(*this, kFixWidthKey));
}

// All settings are written whichever version applies, the fix width included. The version tag is
// added at the end, and only when the older version can hold the item.
void GpetLineArtLineWeight::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kLimitKey, ReadDouble(*this, kLimitKey));
    record.WriteBool(kRestrictedKey, ReadBoolSetting(*this, kRestrictedKey));
    record.WriteLong(kPlatesKey, ReadLongSetting(*this, kPlatesKey));
    record.WriteBool(kStoredFlagKey, ReadBoolSetting(*this, kStoredFlagKey));
    record.WriteBool(kFixKey, ReadBoolSetting(*this, kFixKey));
    record.WriteDouble(kFixWidthKey, ReadDouble(*this, kFixWidthKey));
    if (CanWriteAsVersion1())
        record.WriteLong(GOTaggedRecord::kTagVersions, 1);
}

// A value missing from the record becomes 0 or false and not the value from SetDefaults: without a
// stored limit the item gets 0.0, not 0.14.
void GpetLineArtLineWeight::ReadSettings(const GOTaggedRecord& record) {
    const auto readDouble = [&](int32_t key) {
        double value = 0.0;
        if (!record.ReadDouble(key, value))
            value = 0.0;
        return value;
    };
    const auto readBool = [&](int32_t key) {
        bool value = false;
        if (!record.ReadBool(key, value))
            value = false;
        SetSetting(key, MakeSettingValue<bool>(value));
    };
    // The limit is kept in a local because it may be needed again below as the fix width of an
    // older record.
    const double limit = readDouble(kLimitKey);
    SetSetting(kLimitKey, MakeSettingValue<double>(limit));
    readBool(kRestrictedKey);
    int32_t plates = 0;
    if (!record.ReadLong(kPlatesKey, plates))
        plates = 0;
    SetSetting(kPlatesKey, MakeSettingValue<int32_t>(plates));
    readBool(kStoredFlagKey);
    readBool(kFixKey);
    // Version 1 fixed the paths to the limit itself.
    const double fixWidth = ReadVersion(record) < 2 ? limit : readDouble(kFixWidthKey);
    SetSetting(kFixWidthKey, MakeSettingValue<double>(fixWidth));
}

// The plate count matters only when both items are restricted: two unrestricted items with counts
// 2 and 3 and the same limit are equivalent. The fix switch and the fix width are not compared.
bool GpetLineArtLineWeight::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                           const GmProfile&) const {
    const bool restricted = ReadBoolSetting(*this, kRestrictedKey);
    if (ReadDouble(*this, kLimitKey) != ReadDouble(other, kLimitKey) ||
        restricted != ReadBoolSetting(other, kRestrictedKey))
        return false;
    return !restricted || ReadLongSetting(*this, kPlatesKey) == ReadLongSetting(other, kPlatesKey);
}

bool GpetLineArtLineWeight::Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                                   const GmProfile& otherProfile) const {
    const double limit = ReadDouble(*this, kLimitKey);
    const double otherLimit = ReadDouble(other, kLimitKey);
    const bool restricted = ReadBoolSetting(*this, kRestrictedKey);
    const bool otherRestricted = ReadBoolSetting(other, kRestrictedKey);
    // Two plain items need a strictly higher limit, so equal limits cover in neither direction.
    if (!restricted && !otherRestricted)
        return limit > otherLimit;
    // A restriction leaves out the objects of fewer plates: an item without one reports all the
    // other reports once its limit is as high, and one with it never covers an item without.
    if (!restricted)
        return limit >= otherLimit;
    if (!otherRestricted)
        return false;
    // Fewer plates and a higher limit both widen the report: limit 0.2 with 2 plates covers limit
    // 0.14 with 3. Either value may be equal, so the last test keeps two equivalent items from
    // covering each other.
    return limit >= otherLimit &&
           ReadLongSetting(*this, kPlatesKey) <= ReadLongSetting(other, kPlatesKey) &&
           !IsEquivalentTo(other, ownProfile, otherProfile);
}

// The plate texts appear only for a restricted item. The fix text shows the fix width, which may
// differ from the limit given in the check text.
void GpetLineArtLineWeight::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextThinnerThan));
    summary.mCheckPieces.Add(NumberMessage(ReadDouble(*this, kLimitKey)));
    if (ReadBoolSetting(*this, kRestrictedKey)) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextOnlyObjects));
        summary.mCheckPieces.Add(GLocalizedMessage(kTextWithAtLeast));
        summary.mCheckPieces.Add(LongTextMessage(ReadLongSetting(*this, kPlatesKey)));
        summary.mCheckPieces.Add(GLocalizedMessage(kTextPlates));
    }
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GLocalizedMessage fix(kTextSetWidth);
    fix.AddNumberArgument(ReadDouble(*this, kFixWidthKey));
    fix.AddArgument(GString());
    summary.mFixPieces.Add(fix);
}
