/*
 * Builds the checks that report fonts by kind, by OpenType embedding or by missing characters,
 * most of them through one font-type visitor that takes a kind and two flags for leaving fonts
 * out. TrueType and Type 1 share a base class that finds its settings through keys given at
 * construction, while kinds without settings share a base that picks the check by type ID.
 * Composite and corrupt fonts keep their settings in tables used for defaults, writing and
 * reading. Only the item for OpenType embedding can also add a fix.
 */
#include "profiles/items/GpetFontTypeItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextCompositeUsed = 200814,
    kTextTrueTypeBased = 200830,
    kTextType1Based = 200831,
    kTextAllComposite = 200832,
    kTextCorrupt = 206100,
    kTextIgnoreSubsetRemoved = 206101,
};

// A new item checks all composite fonts, the widest of the three restrictions.
const GpetSettingSpec kCompositeSettings[] = {
    {GpetFontComposite::kRestrictionKey, GpetSettingSpec::kLong, GpetFontComposite::kAllComposite},
};

// The font kinds of the font-type check.
enum : int32_t {
    // These numbers go to GOVCheckFontType and are not the restriction values that
    // GpetFontComposite stores; CreateCheckVisitors of that class translates between the two.
    kFontKindType1 = 1,
    kFontKindType3 = 2,
    kFontKindAllComposite = 3,
    kFontKindMultipleMaster = 4,
    kFontKindTrueType = 5,
    kFontKindType1Composite = 6,
    kFontKindTrueTypeComposite = 7,
};

// The default 1 turns the setting on, so glyphs removed by subsetting are not counted unless the
// user asks for them.
const GpetSettingSpec kCorruptSettings[] = {
    {GpetFontCorrupt::kIgnoreSubsetRemovedKey, GpetSettingSpec::kBool, 1},
};

} // namespace

// TrueType and Type 1.

GpetFontKindItem::GpetFontKindItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                   int32_t ignoreCompositeKey, int32_t expandedKey,
                                   int32_t checkTextID, int32_t fontKind)
    : GpetProfileItem(typeID, nameID, descriptionID, false, true),
      mIgnoreCompositeKey(ignoreCompositeKey), mExpandedKey(expandedKey), mCheckTextID(checkTextID),
      mFontKind(fontKind) {}

// One body serves both kinds because the keys come from the object: a TrueType item reads 18004
// and 18005, a Type 1 item 18006 and 18007.
void GpetFontKindItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckFontType(mFontKind, ReadBoolSetting(*this, GetIgnoreCompositeKey()),
                                         ReadBoolSetting(*this, GetIgnoreOpenTypeKey())),
                    out);
}

// Both groups are included by default. The expanded setting is only the state of the pane, so
// neither the check nor the comparisons read it.
void GpetFontKindItem::SetDefaults() {
    SetSetting(GetIgnoreCompositeKey(), MakeSettingValue<bool>(false));
    SetSetting(GetIgnoreOpenTypeKey(), MakeSettingValue<bool>(false));
    SetSetting(mExpandedKey, MakeSettingValue<bool>(true));
}

// The other item is read with this item's keys, so it has to be of the same type; a Type 1 item,
// for instance, keeps these flags under different keys.
bool GpetFontKindItem::Covers(const GpetProfileItem& other, const GmProfile&,
                              const GmProfile&) const {
    // Stricter when this item leaves out no group the other checks and checks one the other
    // leaves out.
    bool stricter = false;
    // With own flags (off, off) and the other's (on, off) the result is true. With own (off, on)
    // and the other's (on, off) the first key sets stricter, but the second returns false, since
    // each item then checks something the other leaves out. Equal flags give false; that case
    // belongs to IsEquivalentTo.
    for (const int32_t key : {GetIgnoreCompositeKey(), GetIgnoreOpenTypeKey()}) {
        const bool own = ReadBoolSetting(*this, key);
        const bool others = ReadBoolSetting(other, key);
        if (others && !own)
            stricter = true;
        else if (own != others)
            return false;
    }
    return stricter;
}

// As in Covers, the same type is assumed. Items that differ only in whether their options section
// is open are equivalent.
bool GpetFontKindItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return ReadBoolSetting(*this, GetIgnoreCompositeKey()) ==
               ReadBoolSetting(other, GetIgnoreCompositeKey()) &&
           ReadBoolSetting(*this, GetIgnoreOpenTypeKey()) ==
               ReadBoolSetting(other, GetIgnoreOpenTypeKey());
}

// The expanded state is saved too, although it has no effect on the check, so that the pane opens
// as it was left.
void GpetFontKindItem::WriteSettings(const GOTaggedRecord& record) const {
    for (const int32_t key : {GetIgnoreCompositeKey(), GetIgnoreOpenTypeKey(), mExpandedKey})
        record.WriteBool(key, ReadBoolSetting(*this, key));
}

void GpetFontKindItem::ReadSettings(const GOTaggedRecord& record) {
    // This table must not become static: its keys come from the object, and a static one would
    // keep those of the first item read, so that a Type 1 item could be read with the TrueType
    // keys.
    const GpetSettingSpec settings[] = {
        {GetIgnoreCompositeKey(), GpetSettingSpec::kBool, 0},
        {GetIgnoreOpenTypeKey(), GpetSettingSpec::kBool, 0},
        {mExpandedKey, GpetSettingSpec::kBool, 0},
    };
    ReadTableSettings(*this, record, settings);
}

void GpetFontKindItem::AppendSummary(GpetItemSummary& summary) const {
    AppendFontTypeMessages(mCheckTextID, ReadBoolSetting(*this, GetIgnoreCompositeKey()),
                           ReadBoolSetting(*this, GetIgnoreOpenTypeKey()), summary);
}

GpetFontTrueType::GpetFontTrueType()
    : GpetFontKindItem(kTypeID, 204674, 203500, kIgnoreCompositeKey, kExpandedKey, 200810,
                       kFontKindTrueType) {}

GpetFontType1::GpetFontType1()
    : GpetFontKindItem(kTypeID, 204675, 203501, kIgnoreCompositeKey, kExpandedKey, 200811,
                       kFontKindType1) {}

// Type 3, Multiple Master and City fonts.

// Type 3 and Multiple Master fonts leave composite fonts out; City fonts have a check of their
// own.
void GpetFixedFontKindItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The default case stands for City fonts, so a further subclass needs a case of its own here
    // or it silently gets the City check.
    switch (GetID()) {
    case GpetFontType3::kTypeID:
        // The two flags are those of GpetFontKindItem, in the same order: composite fonts are left
        // out, fonts embedded as OpenType are not.
        AddCheckVisitor(new GOVCheckFontType(kFontKindType3, true, false), out);
        break;
    case GpetFontMultipleMaster::kTypeID:
        AddCheckVisitor(new GOVCheckFontType(kFontKindMultipleMaster, true, false), out);
        break;
    default:
        AddCheckVisitor(new GOVCheckCityFonts, out);
        break;
    }
}

GpetFontType3::GpetFontType3() : GpetFixedFontKindItem(kTypeID, 204676, 203502, 200812) {}

GpetFontMultipleMaster::GpetFontMultipleMaster()
    : GpetFixedFontKindItem(kTypeID, 204677, 203503, 200813) {}

GpetFontCity::GpetFontCity() : GpetFixedFontKindItem(kTypeID, 204683, 203507, 200820) {}

// Composite fonts.

GpetFontComposite::GpetFontComposite() : GpetProfileItem(kTypeID, 204686, 203504, false, true) {}

// Any restriction other than the two font technologies checks all composite fonts.
void GpetFontComposite::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Stored restriction and font kind are numbered differently: kTrueTypeBased, 0, becomes kind 7
    // and kType1Based, 1, becomes kind 6. Starting from kind 3 gives any unknown stored value the
    // widest check.
    int32_t kind = kFontKindAllComposite;
    switch (ReadLongSetting(*this, kRestrictionKey)) {
    case kTrueTypeBased:
        kind = kFontKindTrueTypeComposite;
        break;
    case kType1Based:
        kind = kFontKindType1Composite;
        break;
    default:
        break;
    }
    AddCheckVisitor(new GOVCheckFontType(kind, true, false), out);
}

void GpetFontComposite::SetDefaults() {
    SetDefaultSettings(*this, kCompositeSettings);
}

// Only the unrestricted item covers another, and only a restricted one. TrueType-based and Type
// 1-based exclude each other, and two unrestricted items are equivalent rather than covering.
bool GpetFontComposite::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    return ReadLongSetting(*this, kRestrictionKey) == kAllComposite &&
           ReadLongSetting(other, kRestrictionKey) != kAllComposite;
}

bool GpetFontComposite::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    return ReadLongSetting(*this, kRestrictionKey) == ReadLongSetting(other, kRestrictionKey);
}

void GpetFontComposite::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kCompositeSettings);
}

void GpetFontComposite::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kCompositeSettings);
}

void GpetFontComposite::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextCompositeUsed));
    // Unlike the check, which treats an unknown restriction as all composite fonts, the summary
    // adds no second piece for it.
    switch (ReadLongSetting(*this, kRestrictionKey)) {
    case kTrueTypeBased:
        summary.mCheckPieces.Add(GLocalizedMessage(kTextTrueTypeBased));
        break;
    case kType1Based:
        summary.mCheckPieces.Add(GLocalizedMessage(kTextType1Based));
        break;
    case kAllComposite:
        summary.mCheckPieces.Add(GLocalizedMessage(kTextAllComposite));
        break;
    default:
        break;
    }
}

// Fonts embedded as OpenType.

GpetFontEmbeddedOpenType::GpetFontEmbeddedOpenType()
    : GpetSingleFixItem(kTypeID, 204691, 203536, kFixKey, 201050, 201056) {}

void GpetFontEmbeddedOpenType::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckOpenTypeEmbedded(false), out);
}

// The fonts embedded as OpenType lose their embedded programs.
void GpetFontEmbeddedOpenType::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    // With the fix setting off the item adds neither the selector nor the fix, so it only reports.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The selector has to come before the unembedding, which is meant only for the fonts embedded
    // as OpenType.
    out.Add(new GOVSelectOpenTypeEmbedded(true));
    AddFixVisitor(new GOVUnEmbedFont(false), report, out);
}

// Corrupt fonts.

GpetFontCorrupt::GpetFontCorrupt() : GpetProfileItem(kTypeID, 206103, 206102, false, true) {}

// The setting says what to ignore, the visitor's argument the opposite, hence the negation: the
// default true reaches the visitor as false.
void GpetFontCorrupt::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckMissingCharacters(!ReadBoolSetting(*this, kIgnoreSubsetRemovedKey)),
                    out);
}

void GpetFontCorrupt::SetDefaults() {
    SetDefaultSettings(*this, kCorruptSettings);
}

void GpetFontCorrupt::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kCorruptSettings);
}

void GpetFontCorrupt::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kCorruptSettings);
}

// The second piece appears only while subset glyphs are ignored, which is the default.
void GpetFontCorrupt::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextCorrupt));
    if (ReadBoolSetting(*this, kIgnoreSubsetRemovedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreSubsetRemoved));
}

// Legacy numbers and current keys overlap without meaning the same: 18000 is this item's legacy
// number, yet also the value of kExpandedKey. The legacy flags 34004 and 34005 go to keys 18004
// and 18005, and the expanded state has no legacy source.
int32_t GpetFontTrueType::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kIgnoreCompositeKey, GpetSettingSpec::kBool, 34004},
        {kIgnoreOpenTypeKey, GpetSettingSpec::kBool, 34005},
    };
    static const int32_t removed[] = {18000, 34004, 34005};
    return ImportTableLegacy(*this, legacy, 1015, 18000, settings, removed);
}

// Follows the TrueType import with the next numbers: 18001 for the item, 34006 and 34007 for its
// flags.
int32_t GpetFontType1::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kIgnoreCompositeKey, GpetSettingSpec::kBool, 34006},
        {kIgnoreOpenTypeKey, GpetSettingSpec::kBool, 34007},
    };
    static const int32_t removed[] = {18001, 34006, 34007};
    return ImportTableLegacy(*this, legacy, 1015, 18001, settings, removed);
}

// Having no settings, the item passes null tables with count 0, and its number 18002 is all that
// identifies it.
int32_t GpetFontType3::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1015, 18002, nullptr, 0, nullptr, 0});
}

int32_t GpetFontMultipleMaster::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1015, 18003, nullptr, 0, nullptr, 0});
}

// City fonts do not directly follow Multiple Master at 18003: 18004 belongs to composite fonts,
// and 18005 to 18007 to the vendor item.
int32_t GpetFontCity::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1015, 18008, nullptr, 0, nullptr, 0});
}

int32_t GpetFontComposite::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRestrictionKey, GpetSettingSpec::kLong, 34008},
    };
    static const int32_t removed[] = {18004, 34008};
    return ImportTableLegacy(*this, legacy, 1015, 18004, settings, removed);
}

// This item is imported under 1018, not under 1015 like the other font kinds here. Of its two
// numbers, 34009 identifies the item and 34203 holds the fix switch.
int32_t GpetFontEmbeddedOpenType::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 34203},
    };
    static const int32_t removed[] = {34009, 34203};
    return ImportTableLegacy(*this, legacy, 1018, 34009, settings, removed);
}
