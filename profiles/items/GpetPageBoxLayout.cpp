/*
 * Checks how the boxes of a page relate to each other, for screen viewing or for press, and can
 * rearrange them in a chosen order. The stored settings are first reduced to a small set of
 * visitor arguments, which the check and the fix share; only the fix also reads the five order
 * settings. For the screen purpose these arguments are constants, and the comparisons and the
 * summary therefore leave the offsets and the crop rule aside there. Defaults, writing and reading
 * all run over one settings table.
 */
#include "profiles/items/GpetPageBoxLayout.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"

namespace {

enum : int32_t {
    kTextLayout = 203100,
    kTextScreen1 = 203011,
    kTextScreen2 = 203094,
    kTextScreen3 = 203022,
    kTextPress = 203099,
    kTextPress1 = 203093,
    kTextPress2 = 203092,
    kTextBleedOffset = 203090,
    kTextMediaOffset = 203091,
    kTextCropBox = 203087,
    kTextCropIsTrim = 203088,
    kTextCropIsMedia = 203089,
    kTextChangeLayout = 203098,
    kTextScreenName = 203084,
    kTextPressOrder = 203085,
    kTextScreenOrder = 203086,
};

using GpetPageBoxLayoutItem = GpetPageBoxLayout;

// The keys 6005 to 6009 are the order slots from kFirstOrderKey to kLastOrderKey. Their defaults
// 2, 1, 0, 3, 4 are page-box choices and mean trim, crop, media, bleed, art. A new item is set to
// press, with offsets of 0 and the crop box equal to the media box.
const GpetSettingSpec kGpetPageBoxLayoutSettings[] = {
    {GpetPageBoxLayoutItem::kPurposeKey, GpetSettingSpec::kLong, 1},
    {GpetPageBoxLayoutItem::kBleedOffsetKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBoxLayoutItem::kMediaOffsetKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBoxLayoutItem::kCropBoxKey, GpetSettingSpec::kLong, 1},
    {GpetPageBoxLayoutItem::kFixKey, GpetSettingSpec::kBool, 0},
    {6005, GpetSettingSpec::kLong, 2},
    {6006, GpetSettingSpec::kLong, 1},
    {6007, GpetSettingSpec::kLong, 0},
    {6008, GpetSettingSpec::kLong, 3},
    {6009, GpetSettingSpec::kLong, 4},
    {GpetPageBoxLayoutItem::kExpandedKey, GpetSettingSpec::kBool, 1},
};

// The layout the visitors check: screen viewing for purpose 0 (offsets 0, the crop box equal
// to the media box), else press with the item's offsets and crop-box rule.
struct GpetPageBoxLayoutArguments {
    // 777 for screen viewing, 778 for press.
    int32_t mPurpose;
    // The media offset comes before the bleed offset here, the reverse of the settings keys. The
    // struct is filled by position, so exchanging the two fields would silently exchange the
    // offsets.
    double mMinMediaOffset;
    double mMinBleedOffset;
    // 7778 asks for a crop box equal to the media box, 7777 for one equal to the trim box.
    int32_t mCropRule;
};

GpetPageBoxLayoutArguments GpetPageBoxLayoutArgumentsOf(const GpetProfileItem& item) {
    // Offsets stored while the purpose is screen stay in the item but have no effect on the
    // visitors.
    if (ReadLongSetting(item, GpetPageBoxLayoutItem::kPurposeKey) == 0)
        return {777, 0, 0, 7778};
    // A press item with a bleed offset of 9, a media offset of 12 and crop choice 1 gives 778, 12,
    // 9, 7778. Crop choice 0 would give 7777 in the last place.
    return {778, ReadDoubleSetting(item, GpetPageBoxLayoutItem::kMediaOffsetKey),
            ReadDoubleSetting(item, GpetPageBoxLayoutItem::kBleedOffsetKey),
            ReadLongSetting(item, GpetPageBoxLayoutItem::kCropBoxKey) == 1 ? 7778 : 7777};
}

} // namespace

GpetPageBoxLayout::GpetPageBoxLayout() : GpetProfileItem(kTypeID, 204638, 203473, true, true) {}

void GpetPageBoxLayout::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const GpetPageBoxLayoutArguments a = GpetPageBoxLayoutArgumentsOf(*this);
    AddCheckVisitor(
        new GOVCheckPageBoxLayout(a.mPurpose, a.mMinMediaOffset, a.mMinBleedOffset, a.mCropRule, 0),
        out);
}

// The boxes rearranged in the wanted order of the five choices; no trim box is added.
void GpetPageBoxLayout::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Taken from the same function as the check's arguments, so the fix aims at the layout that
    // the check tests.
    const GpetPageBoxLayoutArguments a = GpetPageBoxLayoutArgumentsOf(*this);
    GTable<GOPage::PageBoxType> order;
    // Relies on the five order keys being consecutive numbers, 6005 to 6009. The table gets
    // exactly five entries in slot order, and a box chosen in two slots is entered twice.
    for (int32_t key = kFirstOrderKey; key <= kLastOrderKey; ++key) {
        // The preset is what remains for a choice outside 0 to 4, so such a slot counts as the
        // media box.
        int32_t code = GOPage::kMediaBox;
        ItemComparatorToCode(ReadLongSetting(*this, key), code);
        order.Append(GOPage::PageBoxType(code));
    }
    AddFixVisitor(new GOVChangePageBoxLayout(a.mPurpose, a.mMinMediaOffset, a.mMinBleedOffset,
                                             a.mCropRule, &order, 0, false, 0, 0, 0, 0),
                  report, out);
}

void GpetPageBoxLayout::SetDefaults() {
    SetDefaultSettings(*this, kGpetPageBoxLayoutSettings);
}

bool GpetPageBoxLayout::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    if (ReadLongSetting(*this, kPurposeKey) != ReadLongSetting(other, kPurposeKey) ||
        ReadLongSetting(other, kPurposeKey) == kPurposeScreen)
        return true;
    // Only items with the same purpose, other than screen, get this far. Different crop choices
    // ask for different boxes, so neither is the stricter one.
    if (ReadLongSetting(*this, kCropBoxKey) != ReadLongSetting(other, kCropBoxKey))
        return false;
    // The offsets are minimums, so a larger one reports more, and both must be at least as large.
    // Media 12 and bleed 9 cover media 10 and bleed 9; media 12 and bleed 8 do not.
    return ReadDoubleSetting(*this, kMediaOffsetKey) >= ReadDoubleSetting(other, kMediaOffsetKey) &&
           ReadDoubleSetting(*this, kBleedOffsetKey) >= ReadDoubleSetting(other, kBleedOffsetKey);
}

bool GpetPageBoxLayout::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    if (ReadLongSetting(*this, kPurposeKey) != ReadLongSetting(other, kPurposeKey))
        return false;
    // Two screen items give the visitors identical arguments whatever else they store, so the
    // remaining settings are not compared.
    if (ReadLongSetting(other, kPurposeKey) == kPurposeScreen)
        return true;
    if (ReadLongSetting(*this, kCropBoxKey) != ReadLongSetting(other, kCropBoxKey))
        return false;
    // Exact equality is needed. The fix switch and the wanted order play no part, as neither
    // changes what is checked.
    return ReadDoubleSetting(*this, kBleedOffsetKey) == ReadDoubleSetting(other, kBleedOffsetKey) &&
           ReadDoubleSetting(*this, kMediaOffsetKey) == ReadDoubleSetting(other, kMediaOffsetKey);
}

void GpetPageBoxLayout::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPageBoxLayoutSettings);
}

void GpetPageBoxLayout::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPageBoxLayoutSettings);
}

void GpetPageBoxLayout::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    const int32_t purpose = ReadLongSetting(*this, kPurposeKey);
    check.Add(GLocalizedMessage(kTextLayout));
    if (purpose == kPurposeScreen) {
        for (int32_t id : {kTextScreen1, kTextScreen2, kTextScreen3})
            check.Add(GLocalizedMessage(id));
    } else if (purpose == kPurposePress) {
        // kTextBleedOffset has to stay last in this list, because the number added after the loop
        // belongs to it.
        for (int32_t id : {kTextPress, kTextPress1, kTextPress2, kTextBleedOffset})
            check.Add(GLocalizedMessage(id));
        check.Add(NumberMessage(ReadDoubleSetting(*this, kBleedOffsetKey)));
        check.Add(GLocalizedMessage(kTextMediaOffset));
        check.Add(NumberMessage(ReadDoubleSetting(*this, kMediaOffsetKey)));
        check.Add(GLocalizedMessage(kTextCropBox));
        const int32_t crop = ReadLongSetting(*this, kCropBoxKey);
        if (crop == 0)
            check.Add(GLocalizedMessage(kTextCropIsTrim));
        else if (crop == 1)
            check.Add(GLocalizedMessage(kTextCropIsMedia));
    }
    // Everything from here on describes the fix, so an item that only checks adds nothing to
    // mFixPieces.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    GLocalizedMessage change(kTextChangeLayout);
    // The name of the purpose is an argument inside the message rather than a piece of its own,
    // and it is attached before the message is added to the list.
    if (purpose == kPurposePress)
        change.AddMessageArgument(GLocalizedMessage(kTextPress));
    else if (purpose == kPurposeScreen)
        change.AddMessageArgument(GLocalizedMessage(kTextScreenName));
    fix.Add(change);
    // Each branch adds exactly one piece, an empty message for an unknown purpose. The fix part
    // thus has seven pieces in all cases: the change, this one and five box names.
    if (purpose == kPurposePress)
        fix.Add(GLocalizedMessage(kTextPressOrder));
    else if (purpose == kPurposeScreen)
        fix.Add(GLocalizedMessage(kTextScreenOrder));
    else
        fix.Add(GLocalizedMessage());
    // Translates the slots as CreateFixVisitors does, so the names appear in the order handed to
    // the visitor; with the defaults that is trim, crop, media, bleed, art.
    for (int32_t key = kFirstOrderKey; key <= kLastOrderKey; ++key) {
        int32_t code = 1;
        ItemComparatorToCode(ReadLongSetting(*this, key), code);
        fix.Add(PageBoxTypeMessage(code));
    }
}

// The overlap makes the columns easy to confuse: legacy 6004 holds the crop choice, while 6004 in
// the item is kFixKey. The order slots are consecutive on both sides, so kFirstOrderKey + 1, which
// is 6006, is filled from 6202.
int32_t GpetPageBoxLayout::ImportLegacy(GmProfile& legacy) {
    // The legacy keys share numbers with the item's own settings; they live apart.
    static const GpetLegacySetting settings[] = {
        {kPurposeKey, GpetSettingSpec::kLong, 6001},
        {kBleedOffsetKey, GpetSettingSpec::kDouble, 6002},
        {kMediaOffsetKey, GpetSettingSpec::kDouble, 6003},
        {kCropBoxKey, GpetSettingSpec::kLong, 6004},
        {kFixKey, GpetSettingSpec::kBool, 6200},
        {kFirstOrderKey, GpetSettingSpec::kLong, 6201},
        {kFirstOrderKey + 1, GpetSettingSpec::kLong, 6202},
        {kFirstOrderKey + 2, GpetSettingSpec::kLong, 6203},
        {kFirstOrderKey + 3, GpetSettingSpec::kLong, 6204},
        {kLastOrderKey, GpetSettingSpec::kLong, 6205},
    };
    // This 6000 is a legacy key and not kPurposeKey, although the numbers are equal.
    static const int32_t removed[] = {6000};
    return ImportTableLegacy(*this, legacy, 1003, 6000, settings, removed);
}
