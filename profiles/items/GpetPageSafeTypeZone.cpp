/*
 * Checks for objects, or only text, that reach outside a zone made of one page box reduced by four
 * margins. The margins have a switch of their own, and the code that builds the visitor, compares
 * two items or writes the summary honours it, so stored margins have no effect while it is off.
 * Both comparisons share one helper that works out in a single pass whether the margins are equal
 * and whether this item is at least as strict. The item creates no fix visitor and adds only check
 * pieces to the summary.
 */
#include "profiles/items/GpetPageSafeTypeZone.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVCheckSafeTypeZone.h"

namespace {

enum : int32_t {
    kTextOutsideZone = 200584,
    kTextOfBox = 200585,
    kTextMargins = 200586,
    kGpetPageSafeTypeZoneTextLeft = 200587,
    kGpetPageSafeTypeZoneTextRight = 200588,
    kGpetPageSafeTypeZoneTextTop = 200589,
    kGpetPageSafeTypeZoneTextBottom = 200590,
    kGpetPageSafeTypeZoneTextInside = 200591,
    kGpetPageSafeTypeZoneTextOutside = 200592,
    kGpetPageSafeTypeZoneTextMirrored = 200551,
    kTextTextOnly = 200552,
};

using GpetPageSafeTypeZoneItem = GpetPageSafeTypeZone;

// The order has to match the labels in AppendSummary, which are paired with these keys by index.
const int32_t kMarginKeys[] = {GpetPageSafeTypeZoneItem::kLeftKey, GpetPageSafeTypeZoneItem::kRightKey, GpetPageSafeTypeZoneItem::kTopKey, GpetPageSafeTypeZoneItem::kBottomKey};

// A new item checks all objects against the bare media box: choice 0, margins switched off and all
// 0, no mirroring.
const GpetSettingSpec kGpetPageSafeTypeZoneSettings[] = {
    {GpetPageSafeTypeZoneItem::kBoxKey, GpetSettingSpec::kLong, 0},
    {GpetPageSafeTypeZoneItem::kMarginsKey, GpetSettingSpec::kBool, 0},
    {GpetPageSafeTypeZoneItem::kLeftKey, GpetSettingSpec::kDouble, 0},
    {GpetPageSafeTypeZoneItem::kRightKey, GpetSettingSpec::kDouble, 0},
    {GpetPageSafeTypeZoneItem::kTopKey, GpetSettingSpec::kDouble, 0},
    {GpetPageSafeTypeZoneItem::kBottomKey, GpetSettingSpec::kDouble, 0},
    {GpetPageSafeTypeZoneItem::kMirrorKey, GpetSettingSpec::kBool, 0},
    {GpetPageSafeTypeZoneItem::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetPageSafeTypeZoneItem::kTextOnlyKey, GpetSettingSpec::kBool, 0},
};

// The margins of an item that uses them; zeros for one that does not.
double Margin(const GpetProfileItem& item, int32_t key) {
    // An item with the switch off therefore compares equal to one with the switch on and four
    // zeros, even if it still stores a margin of 20.
    return ReadBoolSetting(item, GpetPageSafeTypeZoneItem::kMarginsKey) ? ReadDoubleSetting(item, key) : 0.0;
}

// Compares the margins of both items. Unless all four are equal it clears `equal`, and it clears
// `stricter` when one of this item's margins is smaller than the other's: a wider margin leaves a
// smaller zone and reports more. It never sets a flag.
void CompareMargins(bool& stricter, bool& equal, const GpetProfileItem& other,
                    const GpetProfileItem& item) {
    // The callers must set both flags to true beforehand. Own margins 10, 10, 10, 10 against 10,
    // 10, 10, 5 clear only equal, as none is smaller; 10, 10, 10, 4 against 10, 10, 10, 5 clear
    // both flags.
    bool same = true;
    bool smaller = false;
    for (int32_t key : kMarginKeys) {
        const double own = Margin(item, key);
        const double theirs = Margin(other, key);
        same = same && own == theirs;
        smaller = smaller || own < theirs;
    }
    // With equal margins both flags keep the values the caller gave them.
    if (same)
        return;
    equal = false;
    if (smaller)
        stricter = false;
}

// Mirroring counts only where both items use their margins.
bool MirrorsDiffer(const GpetProfileItem& item, const GpetProfileItem& other) {
    // If either item has its margins off, the answer is false and the margins alone decide, with
    // the switched-off side counting as zeros.
    return ReadBoolSetting(item, GpetPageSafeTypeZoneItem::kMarginsKey) && ReadBoolSetting(other, GpetPageSafeTypeZoneItem::kMarginsKey) &&
           ReadBoolSetting(item, GpetPageSafeTypeZoneItem::kMirrorKey) != ReadBoolSetting(other, GpetPageSafeTypeZoneItem::kMirrorKey);
}

} // namespace

GpetPageSafeTypeZone::GpetPageSafeTypeZone()
    : GpetProfileItem(kTypeID, 204647, 203483, false, true) {}

// The zone is the chosen box less the margins, which count only when switched on.
void GpetPageSafeTypeZone::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // 1 is the media box, which remains in place for a choice outside 0 to 4.
    int32_t box = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), box);
    // These zeros stay when the margins are off, and the zone is then the box itself.
    double margins[4] = {0, 0, 0, 0};
    if (ReadBoolSetting(*this, kMarginsKey)) {
        const int32_t keys[] = {kLeftKey, kRightKey, kTopKey, kBottomKey};
        for (int32_t i = 0; i < 4; ++i)
            margins[i] = ReadDoubleSetting(*this, keys[i]);
    }
    // The mirror flag is passed on even with the margins off; exchanging a left and a right of 0
    // changes nothing. The four margins are adjacent arguments of one type and must stay in the
    // order left, right, top, bottom.
    AddCheckVisitor(new GOVCheckSafeTypeZone(box, margins[0], margins[1], margins[2], margins[3],
                                             ReadBoolSetting(*this, kMirrorKey),
                                             ReadBoolSetting(*this, kTextOnlyKey)),
                    out);
}

void GpetPageSafeTypeZone::SetDefaults() {
    SetDefaultSettings(*this, kGpetPageSafeTypeZoneSettings);
}

bool GpetPageSafeTypeZone::Covers(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    // Zones based on different boxes are not ranked against each other, so the choices must be the
    // same.
    if (ReadLongSetting(*this, kBoxKey) != ReadLongSetting(other, kBoxKey))
        return false;
    // A check of text only reports less than one of all objects: where the other item checks
    // all objects this one must too.
    if (!ReadBoolSetting(other, kTextOnlyKey) && ReadBoolSetting(*this, kTextOnlyKey))
        return false;
    // If one item exchanges left and right on odd pages and the other does not, comparing margin
    // by margin would set different edges against each other.
    if (MirrorsDiffer(*this, other))
        return false;
    // CompareMargins only clears flags, so both start as true. The equal flag is needed for the
    // call but not for this result.
    bool stricter = true;
    bool equal = true;
    CompareMargins(stricter, equal, other, *this);
    return stricter;
}

bool GpetPageSafeTypeZone::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    // Unlike in Covers, the text-only switch must match in both directions, since equivalence has
    // to hold either way round.
    if (ReadLongSetting(*this, kBoxKey) != ReadLongSetting(other, kBoxKey) ||
        ReadBoolSetting(*this, kTextOnlyKey) != ReadBoolSetting(other, kTextOnlyKey))
        return false;
    if (MirrorsDiffer(*this, other))
        return false;
    bool stricter = true;
    bool equal = true;
    CompareMargins(stricter, equal, other, *this);
    // Only equality counts here; a stricter item is not equivalent.
    return equal;
}

void GpetPageSafeTypeZone::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPageSafeTypeZoneSettings);
}

// Uses the table that WriteSettings uses, so a setting has to be listed there to be stored and
// read back.
void GpetPageSafeTypeZone::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPageSafeTypeZoneSettings);
}

void GpetPageSafeTypeZone::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    int32_t code = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
    check.Add(GLocalizedMessage(kTextOutsideZone));
    check.Add(GLocalizedMessage(kTextOfBox));
    check.Add(PageBoxTypeMessage(code));
    // Margins appear only if they take part in the check. The stored values can be read directly
    // here, because the switch has already been tested.
    if (ReadBoolSetting(*this, kMarginsKey)) {
        const bool mirrored = ReadBoolSetting(*this, kMirrorKey);
        // Mirrored, the left value is labelled as the outside margin and the right value as the
        // inside one; top and bottom keep their labels.
        const int32_t labels[] = {mirrored ? kGpetPageSafeTypeZoneTextOutside : kGpetPageSafeTypeZoneTextLeft,
                                  mirrored ? kGpetPageSafeTypeZoneTextInside : kGpetPageSafeTypeZoneTextRight, kGpetPageSafeTypeZoneTextTop, kGpetPageSafeTypeZoneTextBottom};
        check.Add(GLocalizedMessage(kTextMargins));
        for (size_t i = 0; i < 4; ++i) {
            check.Add(GLocalizedMessage(labels[i]));
            check.Add(NumberMessage(ReadDoubleSetting(*this, kMarginKeys[i])));
        }
        if (mirrored)
            check.Add(GLocalizedMessage(kGpetPageSafeTypeZoneTextMirrored));
    }
    if (ReadBoolSetting(*this, kTextOnlyKey))
        check.Add(GLocalizedMessage(kTextTextOnly));
}

int32_t GpetPageSafeTypeZone::ImportLegacy(GmProfile& legacy) {
    // Each legacy key is the item's key plus 1968, for example 6044 and 8012 or 6051 and 8019.
    // kExpandedKey has no row, so the table carries over no pane state.
    static const GpetLegacySetting settings[] = {
        {kBoxKey, GpetSettingSpec::kLong, 8012},    {kMarginsKey, GpetSettingSpec::kBool, 8013},
        {kLeftKey, GpetSettingSpec::kDouble, 8014}, {kRightKey, GpetSettingSpec::kDouble, 8015},
        {kTopKey, GpetSettingSpec::kDouble, 8016},  {kBottomKey, GpetSettingSpec::kDouble, 8017},
        {kMirrorKey, GpetSettingSpec::kBool, 8018}, {kTextOnlyKey, GpetSettingSpec::kBool, 8019},
    };
    static const int32_t removed[] = {8011};
    return ImportTableLegacy(*this, legacy, 1005, 8011, settings, removed);
}
