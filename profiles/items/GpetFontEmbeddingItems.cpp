/*
 * Turns the settings of four font embedding items into lists of visitors that select texts, then
 * check or change the embedding of their fonts. The selections are written in postfix order: each
 * select adds a result, and the operators after it combine the latest results, so the order of the
 * Add calls is the logic itself. A list has to be down to one combined selection before its check
 * or fix visitor is added at the end. Two of the items keep their settings in tables, so that
 * defaults, writing and reading work from the same keys and types.
 */
#include "profiles/items/GpetFontEmbeddingItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

namespace {

enum : int32_t {
    kTextNotEmbedded = 201012,
    kTextIgnoreStandard = 201013,
    kTextIgnoreEmulated = 201014,
    kTextIgnoreOutside = 201015,
    kTextEmbedFont = 201041,
    kTextCompletely = 201018,
    kTextSubset = 201019,
    kTextEmbeddedFontIs = 201017,
    kTextComplete = 201042,
    kTextSubsetKind = 201043,
    kTextSubsetFont = 201046,
    kTextCompletelyEmbedFont = 201045,
};

// Embed kinds of the embedding change: complete, complete for subset fonts, subset of
// complete fonts, subset.
enum : int32_t {
    // The kind has to suit the state of the selected fonts: 0 and 3 are used here for fonts not
    // yet embedded, 2 and 4 for fonts already embedded the other way.
    kEmbedCompletely = 0,
    kEmbedSubsetCompletely = 2,
    kEmbedAsSubset = 3,
    kEmbedSubsetOfComplete = 4,
};
// The embedding change reports the fonts it could not embed, and keeps the glyphs of every
// text the selection reaches.
constexpr bool kEmbedReportsFailures = true;
constexpr int32_t kEmbedGlyphSetHandling = 1;
// Composite fonts of all types, for the font-type select.
constexpr int32_t kEmbeddingCompositeKind = 3;

// An operator works on results already in the list, so it has to be added after the selections it
// combines.
void GpetFontEmbeddingAddOperator(int32_t code, GOVisitorList& out) {
    out.Add(new GOVSelectOperator(code));
}

// The selection with the operator that keeps what the previous selection holds and it does
// not: it, NOT, AND.
void GpetFontEmbeddingAddExcept(GOVisitorBase* select, GOVisitorList& out) {
    // With A already in the list and B passed in, the list becomes A, B, NOT, AND, which reads as
    // A AND (NOT B). NOT has to come first, as it applies to the latest selection alone. The list
    // must already hold a selection, or AND has no left side.
    out.Add(select);
    GpetFontEmbeddingAddOperator(GOVSelectOperator::kNot, out);
    GpetFontEmbeddingAddOperator(GOVSelectOperator::kAnd, out);
}

// The texts' content objects join the selection, so that the change reaches the objects that
// hold the texts.
void GpetFontEmbeddingAddParents(GOVisitorList& out) {
    // Call this once the selection is finished. The parents are joined by OR, so an exception
    // added later with AND would also filter the parent objects and not just the texts.
    out.Add(new GOVSelectParentContentObject);
    GpetFontEmbeddingAddOperator(GOVSelectOperator::kOr, out);
}

// Defaults, writing and reading share this table, so a setting added here takes part in all three.
// Covers, IsEquivalentTo, the summary and the legacy import name their keys themselves and need
// their own change.
const GpetSettingSpec kNotEmbeddedSettings[] = {
    {GpetFontNotEmbedded::kIgnoreStandardKey, GpetSettingSpec::kBool, 0},
    {GpetFontNotEmbedded::kIgnoreEmulatedKey, GpetSettingSpec::kBool, 0},
    {GpetFontNotEmbedded::kIgnoreOutsideKey, GpetSettingSpec::kBool, 0},
    {GpetFontNotEmbedded::kPageBoxKey, GpetSettingSpec::kLong, 2},
    {GpetFontNotEmbedded::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetFontNotEmbedded::kEmbedHowKey, GpetSettingSpec::kLong, 0},
};

// By default the item reports subset fonts and its fix is off.
const GpetSettingSpec kCompletelySettings[] = {
    {GpetFontsEmbeddedCompletely::kModeKey, GpetSettingSpec::kLong,
     GpetFontsEmbeddedCompletely::kReportSubset},
    {GpetFontsEmbeddedCompletely::kFixKey, GpetSettingSpec::kBool, 0},
};

} // namespace

// Not embedded.

GpetFontNotEmbedded::GpetFontNotEmbedded() : GpetProfileItem(kTypeID, 204690, 203525, true, true) {}

int32_t GpetFontNotEmbedded::GetPageBoxCode() const {
    // The code is preset to 1, the media box, and this value stands when the stored choice is not
    // one the conversion knows.
    int32_t code = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kPageBoxKey), code);
    return code;
}

// The texts in fonts not embedded, less the exceptions switched on.
void GpetFontNotEmbedded::AddNotEmbeddedSelection(GOVisitorList& out) const {
    // However many exceptions are on, this leaves a single combined selection. With the first two
    // on, the list reads: not embedded, standard, NOT, AND, can be emulated, NOT, AND.
    out.Add(new GOVSelectFontEmbedded(false));
    if (ReadBoolSetting(*this, kIgnoreStandardKey))
        GpetFontEmbeddingAddExcept(new GOVSelectFontStandard14, out);
    if (ReadBoolSetting(*this, kIgnoreEmulatedKey))
        GpetFontEmbeddingAddExcept(new GOVSelectFontCanBeEmulated, out);
    // This exception is phrased the other way round: it selects what lies in the box and keeps it
    // with a plain AND, so it needs no NOT.
    if (ReadBoolSetting(*this, kIgnoreOutsideKey)) {
        // Inside or overlapping the box; clipping paths count, annotations do not.
        out.Add(new GOVSelectInRegion(GetPageBoxCode(), true, true, false, true));
        GpetFontEmbeddingAddOperator(GOVSelectOperator::kAnd, out);
    }
}

void GpetFontNotEmbedded::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Check and fix start from the same selection, so the fix reaches the texts the check looks
    // at, with the same exceptions.
    AddNotEmbeddedSelection(out);
    AddCheckVisitor(new GOVCheckFontEmbedded(true, false), out);
}

// Any way of embedding other than completely embeds a subset.
void GpetFontNotEmbedded::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    // With the fix switched off the list stays untouched, without even a selection.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddNotEmbeddedSelection(out);
    GpetFontEmbeddingAddParents(out);
    // Setting 0 gives kind 0 and setting 1 gives kind 3. The two converting kinds, 2 and 4, are
    // not needed, as the selected fonts are not embedded yet.
    const int32_t kind =
        ReadLongSetting(*this, kEmbedHowKey) == 0 ? kEmbedCompletely : kEmbedAsSubset;
    AddFixVisitor(new GOVChangeEmbedFont(kind, kEmbedReportsFailures, kEmbedGlyphSetHandling),
                  report, out);
}

void GpetFontNotEmbedded::SetDefaults() {
    SetDefaultSettings(*this, kNotEmbeddedSettings);
}

bool GpetFontNotEmbedded::Covers(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    // This item covers the other when it has no exception the other lacks and at least one fewer.
    // If the other ignores standard fonts and this one ignores nothing, the result is true. If
    // this one ignores emulated fonts instead, the first key sets stricter, but the second returns
    // false.
    bool stricter = false;
    for (const int32_t key : {kIgnoreStandardKey, kIgnoreEmulatedKey, kIgnoreOutsideKey}) {
        const bool own = ReadBoolSetting(*this, key);
        const bool others = ReadBoolSetting(other, key);
        // The page boxes need no comparison when only the other item ignores texts outside a box:
        // this item then looks everywhere, whatever box the other one uses. They matter only when
        // both have the exception on.
        if (others && !own)
            stricter = true;
        else if (own && !others)
            return false;
        else if (own && key == kIgnoreOutsideKey &&
                 ReadLongSetting(*this, kPageBoxKey) != ReadLongSetting(other, kPageBoxKey))
            return false;
    }
    // Items with the same exceptions end here with false, since neither is stricter;
    // IsEquivalentTo answers for that case.
    return stricter;
}

bool GpetFontNotEmbedded::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                         const GmProfile&) const {
    // Only what the check reports counts. Two items that differ just in the fix or in how it
    // embeds are equivalent.
    for (const int32_t key : {kIgnoreStandardKey, kIgnoreEmulatedKey, kIgnoreOutsideKey})
        if (ReadBoolSetting(*this, key) != ReadBoolSetting(other, key))
            return false;
    // The loop has shown that both items agree on the outside exception, so testing this item's
    // setting is enough. While it is off the page box has no effect, and boxes 1 and 2 would still
    // be equivalent.
    return !ReadBoolSetting(*this, kIgnoreOutsideKey) ||
           ReadLongSetting(*this, kPageBoxKey) == ReadLongSetting(other, kPageBoxKey);
}

void GpetFontNotEmbedded::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kNotEmbeddedSettings);
}

void GpetFontNotEmbedded::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kNotEmbeddedSettings);
}

void GpetFontNotEmbedded::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNotEmbedded));
    if (ReadBoolSetting(*this, kIgnoreStandardKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreStandard));
    if (ReadBoolSetting(*this, kIgnoreEmulatedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreEmulated));
    // The box name completes the text before it, so the two pieces have to stay together and in
    // this order.
    if (ReadBoolSetting(*this, kIgnoreOutsideKey)) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreOutside));
        summary.mCheckPieces.Add(PageBoxTypeMessage(GetPageBoxCode()));
    }
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextEmbedFont));
    const int32_t how = ReadLongSetting(*this, kEmbedHowKey);
    if (how == 0)
        summary.mFixPieces.Add(GLocalizedMessage(kTextCompletely));
    else if (how == 1)
        summary.mFixPieces.Add(GLocalizedMessage(kTextSubset));
}

// Embedded although it can be emulated.

GpetFontsEmbeddedAcrobatFont::GpetFontsEmbeddedAcrobatFont()
    : GpetSingleFixItem(kTypeID, 204705, 203520, kFixKey, 201010, 201056) {}

void GpetFontsEmbeddedAcrobatFont::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The selection asks only whether a font can be emulated. Whether it is embedded is left to
    // the check, whose first argument is the opposite of the one in the not embedded item.
    out.Add(new GOVSelectFontCanBeEmulated);
    AddCheckVisitor(new GOVCheckFontEmbedded(false, false), out);
}

// The fonts a viewer can emulate lose their embedded programs.
void GpetFontsEmbeddedAcrobatFont::CreateFixVisitors(const GmProfile&, bool report,
                                                     GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectFontCanBeEmulated);
    AddFixVisitor(new GOVUnEmbedFont(true), report, out);
}

// Embedded completely or as a subset.

GpetFontsEmbeddedCompletely::GpetFontsEmbeddedCompletely()
    : GpetProfileItem(kTypeID, 204703, 203524, true, true) {}

// Every mode other than reporting complete fonts reports the subsets.
void GpetFontsEmbeddedCompletely::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The check tells complete fonts from subsets, so the selection needs only to leave out fonts
    // that are not embedded.
    out.Add(new GOVSelectFontEmbedded(true));
    AddCheckVisitor(
        new GOVCheckFontComplSubset(ReadLongSetting(*this, kModeKey) == kReportComplete, false),
        out);
}

// Complete fonts become subsets; or subsets, composite fonts left alone, are embedded
// completely.
void GpetFontsEmbeddedCompletely::CreateFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectFontEmbedded(true));
    // This kind holds for the mode that reports complete fonts; the other branch replaces it.
    // Selection and kind have to change together, or the change would get fonts in the wrong
    // state.
    int32_t kind = kEmbedSubsetOfComplete;
    if (ReadLongSetting(*this, kModeKey) == kReportComplete) {
        GpetFontEmbeddingAddExcept(new GOVSelectFontSubsetted, out);
    } else {
        // The list reads: embedded, subsetted, AND, composite, NOT, AND. What remains are embedded
        // subsets whose fonts are not composite, and kind 2 embeds these completely.
        out.Add(new GOVSelectFontSubsetted);
        GpetFontEmbeddingAddOperator(GOVSelectOperator::kAnd, out);
        GpetFontEmbeddingAddExcept(new GOVSelectFontType(kEmbeddingCompositeKind), out);
        kind = kEmbedSubsetCompletely;
    }
    GpetFontEmbeddingAddParents(out);
    AddFixVisitor(new GOVChangeEmbedFont(kind, kEmbedReportsFailures, kEmbedGlyphSetHandling),
                  report, out);
}

void GpetFontsEmbeddedCompletely::SetDefaults() {
    SetDefaultSettings(*this, kCompletelySettings);
}

bool GpetFontsEmbeddedCompletely::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                 const GmProfile&) const {
    // The fix setting is left out, so an item with its fix on is equivalent to one that only
    // checks in the same mode.
    return ReadLongSetting(*this, kModeKey) == ReadLongSetting(other, kModeKey);
}

void GpetFontsEmbeddedCompletely::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kCompletelySettings);
}

void GpetFontsEmbeddedCompletely::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kCompletelySettings);
}

void GpetFontsEmbeddedCompletely::AppendSummary(GpetItemSummary& summary) const {
    // The check and the fix treat every mode other than 0 as the subset mode; so does the
    // summary.
    const bool complete = ReadLongSetting(*this, kModeKey) == kReportComplete;
    summary.mCheckPieces.Add(GLocalizedMessage(kTextEmbeddedFontIs));
    summary.mCheckPieces.Add(GLocalizedMessage(complete ? kTextComplete : kTextSubsetKind));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(
            GLocalizedMessage(complete ? kTextSubsetFont : kTextCompletelyEmbedFont));
}

// Completely embedded composite fonts.

GpetFontsEmbeddedForComposite::GpetFontsEmbeddedForComposite()
    : GpetSeverityOnlyItem(kTypeID, 204704, 203526, 201020) {}

// The embedded composite fonts; the findings speak of composite fonts.
void GpetFontsEmbeddedForComposite::CreateCheckVisitors(const GmProfile&,
                                                        GOVisitorList& out) const {
    // Two selections and one AND leave the embedded composite fonts. The first argument of the
    // check is the one the item above passes when it reports complete fonts.
    out.Add(new GOVSelectFontEmbedded(true));
    out.Add(new GOVSelectFontType(kEmbeddingCompositeKind));
    GpetFontEmbeddingAddOperator(GOVSelectOperator::kAnd, out);
    AddCheckVisitor(new GOVCheckFontComplSubset(true, true), out);
}

// Each row pairs a setting of this item with the legacy key its value comes from. The removed list
// names those keys and also 21001, which is passed separately and has no row. The items here that
// share group 1018 list different keys, so importing one does not remove what another still has to
// read.
int32_t GpetFontNotEmbedded::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kIgnoreStandardKey, GpetSettingSpec::kBool, 21002},
        {kIgnoreEmulatedKey, GpetSettingSpec::kBool, 21003},
        {kIgnoreOutsideKey, GpetSettingSpec::kBool, 21004},
        {kPageBoxKey, GpetSettingSpec::kLong, 21005},
        {kFixKey, GpetSettingSpec::kBool, 21201},
        {kEmbedHowKey, GpetSettingSpec::kLong, 21202},
    };
    static const int32_t removed[] = {21001, 21002, 21003, 21004, 21005, 21201, 21202};
    return ImportTableLegacy(*this, legacy, 1018, 21001, settings, removed);
}

int32_t GpetFontsEmbeddedAcrobatFont::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 21200},
    };
    static const int32_t removed[] = {21000, 21200};
    return ImportTableLegacy(*this, legacy, 1018, 21000, settings, removed);
}

// The mode comes from 21007 and the fix from 21203; 21006 belongs to the item as a whole and fills
// no setting.
int32_t GpetFontsEmbeddedCompletely::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kModeKey, GpetSettingSpec::kLong, 21007},
        {kFixKey, GpetSettingSpec::kBool, 21203},
    };
    static const int32_t removed[] = {21006, 21007, 21203};
    return ImportTableLegacy(*this, legacy, 1018, 21006, settings, removed);
}

int32_t GpetFontsEmbeddedForComposite::ImportLegacy(GmProfile& legacy) {
    // With no settings to carry over, both tables are null with a count of 0.
    return ImportTableLegacy(*this, legacy, {1018, 32000, nullptr, 0, nullptr, 0});
}
