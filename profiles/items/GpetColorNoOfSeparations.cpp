/*
 * Implements an item that reports documents by their number of separations. The settings live in
 * the base item under numeric keys; SetDefaults, ReadSettings and ImportLegacy fill them, and the
 * check, summary, record and comparison are derived from them. CreateCheckVisitors puts a
 * selection ahead of the check and hands the check the negated comparator. Compare weighs two
 * items first by switches, then by count ranges, then by excluded names, and feeds both Covers and
 * IsEquivalentTo. Process colours are kept as four switches, which the record folds into one where
 * they agree.
 */
#include "profiles/items/GpetColorNoOfSeparations.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GRange.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <iterator>

namespace {

using Item = GpetColorNoOfSeparations;

constexpr int32_t kGpetColorNoOfSeparationsNameID = 204719;
constexpr int32_t kGpetColorNoOfSeparationsDescriptionID = 203763;

enum : int32_t {
    kTextCountIs = 201514,
    kTextDontCountProcess = 201516,
    kTextDontCountAll = 201517,
    kTextDontCount = 201518,
    kTextDontCountZero = 201519,
    kGpetColorNoOfSeparationsTextRestrict = 201511,
};

// The process colours in their order, with their summary pieces.
const int32_t kProcessKeys[] = {Item::kCyanKey, Item::kMagentaKey, Item::kYellowKey,
                                Item::kBlackKey};
// AppendSummary walks this table and kProcessKeys with one index, so both must keep the same order
// and length.
const int32_t kProcessTextIDs[] = {201521, 201522, 201523, 201524};

// The settings in the order of their defaults; the continuation texts follow.
const GpetSettingSpec kGpetColorNoOfSeparationsSettings[] = {
    {Item::kComparatorKey, GpetSettingSpec::kLong, 4},
    {Item::kCountKey, GpetSettingSpec::kLong, 0},
    {Item::kAllProcessKey, GpetSettingSpec::kBool, 0},
    {Item::kExcludeAllKey, GpetSettingSpec::kBool, 0},
    {Item::kExcludeNamesKey, GpetSettingSpec::kBool, 0},
    {Item::kNamesKey, GpetSettingSpec::kText, 0},
    {Item::kRestrictKey, GpetSettingSpec::kBool, 0},
    {Item::kBoxKey, GpetSettingSpec::kLong, 0},
    {Item::kCyanKey, GpetSettingSpec::kBool, 0},
    {Item::kMagentaKey, GpetSettingSpec::kBool, 0},
    {Item::kYellowKey, GpetSettingSpec::kBool, 0},
    {Item::kBlackKey, GpetSettingSpec::kBool, 0},
    {Item::kExcludeZeroTintKey, GpetSettingSpec::kBool, 1},
    {Item::kExpandedKey, GpetSettingSpec::kBool, 1},
};

// The switches two items must share to be compared at all (the box only while restricted).
const int32_t kSharedSwitches[] = {
    Item::kAllProcessKey, Item::kCyanKey,       Item::kMagentaKey,         Item::kYellowKey,
    Item::kBlackKey,      Item::kExcludeAllKey, Item::kExcludeZeroTintKey, Item::kRestrictKey};

GString ReadText(const GOTaggedRecord& record, int32_t key) {
    GString text;
    if (!record.ReadText(key, text))
        text = GString();
    return text;
}

// A tag that cannot be read counts as false and not as the setting's default: kExcludeZeroTintKey
// defaults to 1, but becomes false when its tag fails to read.
bool ReadBool(const GOTaggedRecord& record, int32_t key) {
    bool value = false;
    return record.ReadBool(key, value) && value;
}

int32_t ReadLong(const GOTaggedRecord& record, int32_t key) {
    int32_t value = 0;
    return record.ReadLong(key, value) ? value : 0;
}

void StoreBool(GpetProfileItem& item, int32_t key, bool value) {
    item.SetSetting(key, MakeSettingValue<bool>(value));
}

void StoreLong(GpetProfileItem& item, int32_t key, int32_t value) {
    item.SetSetting(key, MakeSettingValue<int32_t>(value));
}

void StoreText(GpetProfileItem& item, int32_t key, const GString& value) {
    item.SetSetting(key, MakeSettingValue<GString>(value));
}

// Comparators that report low counts: 0 reports counts below the number, 1 also the number itself.
// Leaving out more names lowers a count and so can only add reports.
bool IsLess(int32_t comparator) {
    return comparator == 0 || comparator == 1;
}

// Comparators that report high counts: 4 reports counts above the number, 5 also the number
// itself. Here leaving out more names can only take reports away.
bool IsMore(int32_t comparator) {
    return comparator == 4 || comparator == 5;
}

// The entries are whole name texts, not single names, so one text "Gold, Silver" does not match
// two texts "Gold" and "Silver". Order and repeats do not matter, and an empty table lies within
// any list.
bool AllWithin(const GTable<GString>& entries, const GTable<GString>& list) {
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        if (list.IndexOf(entries[i]) < 0)
            return false;
    }
    return true;
}

void NameTexts(const GpetProfileItem& item, GTable<GString>& out) {
    out.RemoveAll();
    const GString first = ReadTextSetting(item, Item::kNamesKey);
    if (first.IsEmpty())
        return;
    out.Append(first);
    // A gap ends the list: with 11028 filled, 11029 empty and 11030 filled, the result is the
    // first text and that of 11028.
    for (int32_t key = Item::kFirstMoreNamesKey; key <= Item::kLastMoreNamesKey; ++key) {
        const GString more = ReadTextSetting(item, key);
        if (more.IsEmpty())
            break;
        out.Append(more);
    }
}

// Whether leaving out names keeps this item (X) at least as strict as the other (Y), and both
// equivalent: clears stricter and equivalent as the excluded names demand.
void CompareSpotExclusions(const Item& x, const GpetProfileItem& y, bool& stricter,
                           bool& equivalent) {
    const bool xNames = ReadBoolSetting(x, Item::kExcludeNamesKey);
    const bool yNames = ReadBoolSetting(y, Item::kExcludeNamesKey);
    const int32_t cX = ReadLongSetting(x, Item::kComparatorKey);
    const int32_t cY = ReadLongSetting(y, Item::kComparatorKey);
    // The flags arrive with the verdict on the counts and can only be cleared here. Without
    // excluded names on either side that verdict stands.
    if (!xNames && !yNames)
        return;
    if (xNames != yNames) {
        // Just one item leaves out names. If it is X, X counts lower and stays stricter only where
        // both report low counts; if it is Y, Y counts lower and X stays stricter only where both
        // report high counts.
        const bool sameFamily = xNames ? IsLess(cX) && IsLess(cY) : IsMore(cX) && IsMore(cY);
        equivalent = false;
        if (!sameFamily)
            stricter = false;
        return;
    }
    GTable<GString> lX;
    GTable<GString> lY;
    NameTexts(x, lX);
    NameTexts(y, lY);
    const bool less = IsLess(cX) && IsLess(cY);
    const bool more = IsMore(cX) && IsMore(cY);
    const bool equal = (cX == 2 && cY == 2) || (cX == 3 && cY == 3);
    if (more) {
        // Reporting high counts, X must leave out no text that Y counts. With X leaving out "Gold"
        // and Y "Gold" and "Silver" as two texts, X counts at least as many, so stricter stays and
        // only equivalent is cleared.
        if (!AllWithin(lX, lY))
            stricter = equivalent = false;
        else if (!AllWithin(lY, lX))
            equivalent = false;
    } else if (less) {
        // Reporting low counts turns the demand round: X must leave out every text that Y does.
        if (!AllWithin(lY, lX))
            stricter = equivalent = false;
        else if (!AllWithin(lX, lY))
            equivalent = false;
    } else if (equal) {
        // For "equal" and "not equal" a shift of the count by one can move a document in or out of
        // the report, so the texts must match both ways.
        if (!AllWithin(lX, lY) || !AllWithin(lY, lX))
            stricter = equivalent = false;
    } else {
        // Mixed relations, such as 0 against 2, allow no conclusion from the names, even if both
        // lists are the same.
        stricter = equivalent = false;
    }
}

} // namespace

GpetColorNoOfSeparations::GpetColorNoOfSeparations()
    : GpetProfileItem(kTypeID, kGpetColorNoOfSeparationsNameID, kGpetColorNoOfSeparationsDescriptionID, false, true) {}

int32_t GpetColorNoOfSeparations::GetRecordVersion() const {
    // Comparing each switch with cyan is enough to show that all four agree. Cyan and magenta on
    // with yellow off gives 2; all on or all off gives 1.
    const bool cyan = ReadBoolSetting(*this, kCyanKey);
    for (int32_t key : kProcessKeys) {
        if (ReadBoolSetting(*this, key) != cyan)
            return 2;
    }
    return 1;
}

void GpetColorNoOfSeparations::GetNameTexts(GTable<GString>& out) const {
    NameTexts(*this, out);
}

// The item names the count it reports; the check takes the count it accepts.
int32_t GpetColorNoOfSeparations::AcceptedCompare(int32_t comparator) {
    switch (comparator) {
    case 0:
        return GOVCheckNumSeparations::kGreaterOrEqual;
    case 1:
        return GOVCheckNumSeparations::kGreater;
    case 2:
        return GOVCheckNumSeparations::kNotEqual;
    case 3:
        return GOVCheckNumSeparations::kEqual;
    case 4:
        // With choice 4 and a count of 4, the check accepts up to 4 separations, so 5 are
        // reported.
        return GOVCheckNumSeparations::kLessOrEqual;
    case 5:
        return GOVCheckNumSeparations::kLess;
    default:
        return GOVCheckNumSeparations::kEqual;
    }
}

// The first text trimmed, then each text split at commas, every name trimmed, until the first
// empty continuation text; a blank first text gives no names.
void GpetColorNoOfSeparations::GetExcludedNames(GTable<GBuffer>& out) const {
    out.RemoveAll();
    GString text = ReadTextSetting(*this, kNamesKey);
    // Trimming before the loop test makes a first text of blanks count as empty; NameTexts tests
    // the same text untrimmed.
    text.TrimRight();
    text.TrimLeft();
    int32_t next = kFirstMoreNamesKey;
    while (!text.IsEmpty()) {
        GTable<GString> pieces;
        // "Gold, Silver" splits into "Gold" and " Silver"; the trims below remove the blank, so
        // the bytes hold the bare name.
        text.Split(GString(","), pieces, false);
        for (int32_t i = 0; i < pieces.GetCount(); ++i) {
            GString name = pieces[i];
            name.TrimLeft();
            name.TrimRight();
            GBuffer bytes;
            name.EncodeInto(bytes, GUtf8EncodingGet());
            out.Append(bytes);
        }
        text = next <= kLastMoreNamesKey ? ReadTextSetting(*this, next) : GString();
        ++next;
    }
}

void GpetColorNoOfSeparations::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kRestrictKey)) {
        // 1 stands if the conversion leaves the code alone; AppendSummary starts from the same
        // value, so that summary and check agree on the box.
        int32_t box = 1;
        ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), box);
        out.Add(new GOVSelectInRegion(box, true, true, false, false));
    } else {
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    }
    GTable<GBuffer> names;
    // The names go to the check even when they are not to be left out; the kExcludeNamesKey switch
    // passed beside them decides. The process colours come from their four switches, not from
    // kAllProcessKey.
    GetExcludedNames(names);
    AddCheckVisitor(new GOVCheckNumSeparations(
                        AcceptedCompare(ReadLongSetting(*this, kComparatorKey)),
                        ReadLongSetting(*this, kCountKey), ReadBoolSetting(*this, kCyanKey),
                        ReadBoolSetting(*this, kMagentaKey), ReadBoolSetting(*this, kYellowKey),
                        ReadBoolSetting(*this, kBlackKey),
                        ReadBoolSetting(*this, kExcludeZeroTintKey),
                        ReadBoolSetting(*this, kExcludeAllKey),
                        ReadBoolSetting(*this, kExcludeNamesKey), names, false),
                    out);
}

void GpetColorNoOfSeparations::SetDefaults() {
    SetDefaultSettings(*this, kGpetColorNoOfSeparationsSettings);
    // The settings table lacks the continuation texts, so without this loop a reset item would
    // keep names from its earlier state.
    for (int32_t key = kFirstMoreNamesKey; key <= kLastMoreNamesKey; ++key)
        StoreText(*this, key, GString());
}

void GpetColorNoOfSeparations::Compare(const GpetProfileItem& other, bool& stricter,
                                       bool& equivalent) const {
    stricter = equivalent = false;
    for (int32_t key : kSharedSwitches) {
        if (ReadBoolSetting(*this, key) != ReadBoolSetting(other, key))
            return;
    }
    // kRestrictKey is already known to be equal, so testing this item's is enough; with no
    // restriction the boxes may differ.
    if (ReadBoolSetting(*this, kRestrictKey) &&
        ReadLongSetting(*this, kBoxKey) != ReadLongSetting(other, kBoxKey))
        return;
    const int32_t n = ReadLongSetting(*this, kCountKey);
    const int32_t c = ReadLongSetting(*this, kComparatorKey);
    const int32_t otherN = ReadLongSetting(other, kCountKey);
    const int32_t otherC = ReadLongSetting(other, kComparatorKey);
    equivalent = ValueRangesEqual(n, otherN, c, otherC);
    GRange own;
    GRange others;
    ValueRangeOf(n, c, own);
    ValueRangeOf(otherN, otherC, others);
    // The other item's counts all lie within this item's: an empty set lies within any.
    stricter = others.GetCount() == 0 || (own.GetCount() != 0 && others.Compare(own) != 2);
    // Comes last because it only clears flags: run before the assignments above, its findings
    // would be overwritten.
    CompareSpotExclusions(*this, other, stricter, equivalent);
}

bool GpetColorNoOfSeparations::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    bool stricter = false;
    bool equivalent = false;
    Compare(other, stricter, equivalent);
    return stricter;
}

bool GpetColorNoOfSeparations::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    bool stricter = false;
    bool equivalent = false;
    Compare(other, stricter, equivalent);
    return equivalent;
}

void GpetColorNoOfSeparations::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = GetRecordVersion();
    record.WriteLong(kComparatorKey, ReadLongSetting(*this, kComparatorKey));
    record.WriteLong(kCountKey, ReadLongSetting(*this, kCountKey));
    // Version 1 stores cyan's switch for all four, which loses nothing because they agree; version
    // 2 writes false here and the four switches below. The stored kAllProcessKey itself is not
    // consulted.
    record.WriteBool(kAllProcessKey, version == 1 && ReadBoolSetting(*this, kCyanKey));
    record.WriteBool(kExcludeAllKey, ReadBoolSetting(*this, kExcludeAllKey));
    record.WriteBool(kExcludeNamesKey, ReadBoolSetting(*this, kExcludeNamesKey));
    record.WriteText(kNamesKey, ReadTextSetting(*this, kNamesKey));
    for (int32_t key = kFirstMoreNamesKey; key <= kLastMoreNamesKey; ++key)
        record.WriteText(key, ReadTextSetting(*this, key));
    record.WriteBool(kRestrictKey, ReadBoolSetting(*this, kRestrictKey));
    record.WriteLong(kBoxKey, ReadLongSetting(*this, kBoxKey));
    // With black alone left out, the record holds false for the single switch and false, false,
    // false, true for the four.
    if (version == 2) {
        for (int32_t key : kProcessKeys)
            record.WriteBool(key, ReadBoolSetting(*this, key));
    }
    record.WriteBool(kExcludeZeroTintKey, ReadBoolSetting(*this, kExcludeZeroTintKey));
    record.WriteBool(kExpandedKey, ReadBoolSetting(*this, kExpandedKey));
    // ReadSettings picks the layout by this tag, so it must carry the version the tags above were
    // written for.
    record.WriteLong(GOTaggedRecord::kTagVersions, version);
}

void GpetColorNoOfSeparations::ReadSettings(const GOTaggedRecord& record) {
    // Each setting of the table is overwritten, also when its tag cannot be read, so no earlier
    // value of them survives.
    StoreLong(*this, kComparatorKey, ReadLong(record, kComparatorKey));
    StoreLong(*this, kCountKey, ReadLong(record, kCountKey));
    StoreBool(*this, kExcludeAllKey, ReadBool(record, kExcludeAllKey));
    StoreBool(*this, kExcludeNamesKey, ReadBool(record, kExcludeNamesKey));
    StoreText(*this, kNamesKey, ReadText(record, kNamesKey));
    const bool allProcess = ReadBool(record, kAllProcessKey);
    StoreBool(*this, kAllProcessKey, allProcess);
    // A version-1 record's one switch stands for all four process colours, whatever other
    // tags it holds.
    const bool separate = ReadVersion(record) >= 2;
    for (int32_t key : kProcessKeys)
        StoreBool(*this, key, separate ? ReadBool(record, key) : allProcess);
    for (int32_t key = kFirstMoreNamesKey; key <= kLastMoreNamesKey; ++key)
        StoreText(*this, key, ReadText(record, key));
    StoreBool(*this, kRestrictKey, ReadBool(record, kRestrictKey));
    StoreLong(*this, kBoxKey, ReadLong(record, kBoxKey));
    StoreBool(*this, kExcludeZeroTintKey, ReadBool(record, kExcludeZeroTintKey));
    StoreBool(*this, kExpandedKey, ReadBool(record, kExpandedKey));
}

void GpetColorNoOfSeparations::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextCountIs));
    check.Add(ComparisonMessage(ReadLongSetting(*this, kComparatorKey)));
    check.Add(LongTextMessage(ReadLongSetting(*this, kCountKey)));
    for (size_t i = 0; i < std::size(kProcessKeys); ++i) {
        if (!ReadBoolSetting(*this, kProcessKeys[i]))
            continue;
        check.Add(GLocalizedMessage(kTextDontCountProcess));
        check.Add(GLocalizedMessage(kProcessTextIDs[i]));
    }
    if (ReadBoolSetting(*this, kExcludeAllKey))
        check.Add(GLocalizedMessage(kTextDontCountAll));
    if (ReadBoolSetting(*this, kExcludeNamesKey)) {
        check.Add(GLocalizedMessage(kTextDontCount));
        GTable<GString> texts;
        GetNameTexts(texts);
        GString joined;
        for (int32_t i = 0; i < texts.GetCount(); ++i) {
            // The texts are joined as stored, not split into names: "Gold" and "Silver, White"
            // give "Gold, Silver, White".
            if (i > 0)
                joined += GString(", ");
            joined += texts[i];
        }
        check.Add(joined.IsEmpty() ? GLocalizedMessage() : GLocalizedMessage(joined));
    }
    if (ReadBoolSetting(*this, kExcludeZeroTintKey))
        check.Add(GLocalizedMessage(kTextDontCountZero));
    if (ReadBoolSetting(*this, kRestrictKey)) {
        check.Add(GLocalizedMessage(kGpetColorNoOfSeparationsTextRestrict));
        int32_t code = 1;
        ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
        check.Add(PageBoxTypeMessage(code));
    }
}

int32_t GpetColorNoOfSeparations::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting leading[] = {
        {kComparatorKey, GpetSettingSpec::kLong, 12008},
        {kCountKey, GpetSettingSpec::kLong, 12009},
        {kAllProcessKey, GpetSettingSpec::kBool, 12010},
        {kExcludeAllKey, GpetSettingSpec::kBool, 12011},
        {kExcludeNamesKey, GpetSettingSpec::kBool, 12012},
        {kNamesKey, GpetSettingSpec::kText, 12013},
    };
    // The legacy profile knows one switch for all process colours.
    static const GpetLegacySetting trailing[] = {
        {kRestrictKey, GpetSettingSpec::kBool, 12014},
        {kBoxKey, GpetSettingSpec::kLong, 12015},
        {kCyanKey, GpetSettingSpec::kBool, 12010},
        {kMagentaKey, GpetSettingSpec::kBool, 12010},
        {kYellowKey, GpetSettingSpec::kBool, 12010},
        {kBlackKey, GpetSettingSpec::kBool, 12010},
        {kExcludeZeroTintKey, GpetSettingSpec::kBool, 38015},
    };
    constexpr int32_t kFirstLegacyName = 12018;
    constexpr int32_t kLastLegacyName = 12044;
    const bool present = IsLegacyCheckPresent(legacy, 1009, 12007);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 12007, true)));
        ImportLegacySettings(*this, legacy, leading, sizeof(leading) / sizeof(leading[0]));
        // A name text the legacy profile lacks leaves its setting as it was.
        for (int32_t key = kFirstLegacyName; key <= kLastLegacyName; ++key) {
            // The offset is 12018 - 11028 = 990, so legacy key 12018 goes to 11028 and 12044 to
            // 11054. Both ranges hold 27 keys and must change together.
            GString text;
            if (legacy.HasSetting(key))
                SetSetting(key - (kFirstLegacyName - kFirstMoreNamesKey),
                           MakeSettingValue<GString>(legacy.GetSettingString(text, key)));
        }
        ImportLegacySettings(*this, legacy, trailing, sizeof(trailing) / sizeof(trailing[0]));
    }
    // The keys are removed whether or not the check was present, and only after the reads above,
    // since 12010 alone feeds five settings.
    for (int32_t key = 12007; key <= 12015; ++key)
        legacy.RemoveSetting(key);
    for (int32_t key = kFirstLegacyName; key <= kLastLegacyName; ++key)
        legacy.RemoveSetting(key);
    legacy.RemoveSetting(38015);
    return present ? 1 : 0;
}
