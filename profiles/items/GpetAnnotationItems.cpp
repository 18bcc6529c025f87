/*
 * Implements four profile items on annotations: two that look for chosen annotation kinds, one for
 * external hyperlinks and one for the print setting. Each item keeps its choices as keyed settings
 * and builds its check visitors, fix visitors and summary pieces from them on demand. The two type
 * items first fold their kind switches into one bit mask, and an empty mask means no visitors at
 * all. Fixes add a selection first and the changing visitor last. Per-item tables drive defaults,
 * writing and reading; legacy import uses separate tables that map old setting ids to the same
 * keys.
 */
#include "profiles/items/GpetAnnotationItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVChangeAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckExternalLink.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByPrint.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

#include <iterator>
#include <memory>

namespace {

// The two type items share kTextContainsType and kTextRemoveOffending, so a change to either id
// shows in both summaries.
enum : int32_t {
    kTextContainsType = 202610,
    kTextNote = 202611,
    kTextMarkup = 202612,
    kTextHyperlink = 202614,
    kTextRestrict = 202615,
    kTextInside = 202616,
    kTextOutside = 202617,
    kTextRemoveOffending = 202650,
    kTextMoveOffending = 202651,
    kTextExternalLink = 202632,
    kTextRemoveExternalLink = 202658,
    kTextSetTo = 202627,
    kTextPrint = 202628,
    kTextNotPrinting = 202629,
    kTextRemovePrintOffending = 202652,
    kTextChangeToNonPrinting = 202657,
    kTextChangeToPrint = 202656,
};

// The report text of each external hyperlink the fix removes.
constexpr int32_t kTextRemovedExternalLink = 4308230;

// These masks share no bit with each other or with the masks in kOtherKinds, so no annotation kind
// is claimed by two switches or by both type items.
constexpr int32_t kNoteMask = 0x1;
constexpr int32_t kMarkupMask = 0x2395ff0;
constexpr int32_t kLinkMask = 0x2;

// The page-box choice as its name.
GLocalizedMessage BoxMessage(int32_t choice) {
    // The code starts at 1 so that it is defined before it is passed by reference. GetPageBoxCode
    // translates the choice the same way, which keeps the box named in the summary the one the
    // visitors use.
    int32_t code = 1;
    ItemComparatorToCode(choice, code);
    return PageBoxTypeMessage(code);
}

// When the other item has a switch on, this one has it on too.
template <size_t N>
bool CoversSwitches(const GpetProfileItem& item, const GpetProfileItem& other,
                    const int32_t (&keys)[N]) {
    // Extra switches on this item do no harm. Example: an item with notes and links on covers one
    // with only notes on, but not the other way round.
    for (int32_t key : keys) {
        if (ReadBoolSetting(other, key) && !ReadBoolSetting(item, key))
            return false;
    }
    return true;
}

template <size_t N>
bool SameSwitches(const GpetProfileItem& item, const GpetProfileItem& other,
                  const int32_t (&keys)[N]) {
    // Unlike in CoversSwitches, a switch that is on in just one of the items, whichever it is,
    // makes them differ.
    for (int32_t key : keys) {
        if (ReadBoolSetting(other, key) != ReadBoolSetting(item, key))
            return false;
    }
    return true;
}

// Text type.

const GpetSettingSpec kTextTypeSettings[] = {
    {GpetAnnotationsTextType::kTextNoteKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsTextType::kMarkupKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsTextType::kLinkKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsTextType::kRestrictKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsTextType::kSideKey, GpetSettingSpec::kLong, 0},
    {GpetAnnotationsTextType::kBoxKey, GpetSettingSpec::kLong, 0},
    {GpetAnnotationsTextType::kRemoveKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsTextType::kMoveKey, GpetSettingSpec::kBool, 0},
};

// The switches that Covers and IsEquivalentTo look at. The restriction, the box and the fix
// settings take no part in either comparison.
const int32_t kTextKindKeys[] = {GpetAnnotationsTextType::kTextNoteKey,
                                 GpetAnnotationsTextType::kMarkupKey,
                                 GpetAnnotationsTextType::kLinkKey};

// Other type: the switches in their stored order, each with its kinds and its summary piece.
struct OtherKind {
    int32_t mKey;
    // One switch may stand for several annotation kinds, so this can hold more than one bit; the
    // multimedia entry has three.
    int32_t mMask;
    int32_t mTextID;
};

// GetKindMask and AppendSummary both walk this table, so its order is also the order of the kinds
// in the summary text.
const OtherKind kOtherKinds[] = {
    {GpetAnnotationsOtherType::kMultimediaKey, 0x800000c, 202659},
    {GpetAnnotationsOtherType::k3DKey, 0x5000000, 202660},
    {GpetAnnotationsOtherType::kTrapNetKey, 0x8000, 202622},
    {GpetAnnotationsOtherType::kPrinterMarkKey, 0x20000, 202623},
    {GpetAnnotationsOtherType::kAttachmentKey, 0x2000, 202624},
    {GpetAnnotationsOtherType::kScreenKey, 0x400000, 202640},
    {GpetAnnotationsOtherType::kWatermarkKey, 0x800000, 202641},
    {GpetAnnotationsOtherType::kCustomKey, 0x40000000, 202625},
};

// The keys of kOtherKinds again, as the plain array the comparison helpers take. A kind added
// there must be added here too, or the comparisons will not notice it.
const int32_t kOtherKindKeys[] = {
    GpetAnnotationsOtherType::kMultimediaKey, GpetAnnotationsOtherType::k3DKey,
    GpetAnnotationsOtherType::kTrapNetKey,    GpetAnnotationsOtherType::kPrinterMarkKey,
    GpetAnnotationsOtherType::kAttachmentKey, GpetAnnotationsOtherType::kScreenKey,
    GpetAnnotationsOtherType::kWatermarkKey,  GpetAnnotationsOtherType::kCustomKey,
};

// The multimedia and 3D switches must stay the first two entries, because the version 1 reading
// skips exactly two.
const GpetSettingSpec kOtherTypeSettings[] = {
    {GpetAnnotationsOtherType::kMultimediaKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::k3DKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kTrapNetKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kPrinterMarkKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kAttachmentKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kScreenKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kWatermarkKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kCustomKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsOtherType::kRemoveKey, GpetSettingSpec::kBool, 0},
};

// The settings a version-1 record holds besides its one multimedia switch.
const GpetSettingSpec* const kOtherTypeAfterMultimedia = kOtherTypeSettings + 2;
// Nine entries less the two skipped ones leave seven. The 2 here and the 2 in the pointer above
// belong together: changing just one would drop a setting or run past the end of the table.
constexpr size_t kOtherTypeAfterMultimediaCount = std::size(kOtherTypeSettings) - 2;

const GpetSettingSpec kHyperlinkSettings[] = {
    {GpetAnnotationsHyperlink::kRemoveKey, GpetSettingSpec::kBool, 0},
};

// By default the item looks for annotations that print, with the fix off and removal as its
// method.
const GpetSettingSpec kPrintSettings[] = {
    {GpetAnnotationsPrintSetting::kPrintStateKey, GpetSettingSpec::kLong, 0},
    {GpetAnnotationsPrintSetting::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationsPrintSetting::kFixMethodKey, GpetSettingSpec::kLong, 0},
};

} // namespace

// Text type.

GpetAnnotationsTextType::GpetAnnotationsTextType()
    : GpetProfileItem(kTypeID, 204739, 203841, true, true) {}

// Example: with notes and links on, the result is 0x1 | 0x2 = 0x3. A result of 0 means no kind was
// chosen, and both visitor methods then add nothing.
int32_t GpetAnnotationsTextType::GetKindMask() const {
    int32_t mask = 0;
    if (ReadBoolSetting(*this, kTextNoteKey))
        mask |= kNoteMask;
    if (ReadBoolSetting(*this, kMarkupKey))
        mask |= kMarkupMask;
    if (ReadBoolSetting(*this, kLinkKey))
        mask |= kLinkMask;
    return mask;
}

// The annotations inside the box (side 0) or outside it, as the region select's hit types
// overlapping and not inside; annotations take part, clipping paths not.
int32_t GpetAnnotationsTextType::GetPageBoxCode() const {
    int32_t box = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), box);
    return box;
}

GOVisitorBase* GpetAnnotationsTextType::MakeRegionSelect() const {
    // The check and the fix both call this, so they look at the same region. Each call makes a new
    // visitor, which the caller passes straight to the list. Any side other than 0 counts as
    // outside.
    return new GOVSelectInRegion(GetPageBoxCode(), ReadLongSetting(*this, kSideKey) == 0, true,
                                 true, false);
}

void GpetAnnotationsTextType::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t mask = GetKindMask();
    if (mask == 0)
        return;
    // Without a restriction a select-all operator takes the place of the region, so the type check
    // has a selection before it in either case.
    if (ReadBoolSetting(*this, kRestrictKey))
        out.Add(MakeRegionSelect());
    else
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddCheckVisitor(new GOVCheckAnnotationType(mask), out);
}

void GpetAnnotationsTextType::CreateFixVisitors(const GmProfile&, bool report,
                                                GOVisitorList& out) const {
    const bool restricted = ReadBoolSetting(*this, kRestrictKey);
    // The move counts only with a restriction, since without a box there is no side to move to. A
    // stored move switch on an unrestricted item is therefore ignored.
    const bool fix =
        ReadBoolSetting(*this, kRemoveKey) || (restricted && ReadBoolSetting(*this, kMoveKey));
    const int32_t mask = GetKindMask();
    // Leaves before anything is added, so no selection ends up in the list without a fix visitor
    // to follow it.
    if (!fix || mask == 0)
        return;
    if (restricted) {
        out.Add(MakeRegionSelect());
        out.Add(new GOVSelectAnnotation(mask));
        // Reduces the two selections above to the annotations that are both in the region and of a
        // chosen kind. Without it the two would not be joined.
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    } else {
        out.Add(new GOVSelectAnnotation(mask));
    }
    // Removal wins over the move when both are asked for.
    if (ReadBoolSetting(*this, kRemoveKey)) {
        GpetProfileItem::AddFixVisitor(new GOVRemoveAnnot, report, out);
        return;
    }
    // The side test is the reverse of the one in MakeRegionSelect, because annotations go to the
    // side where they were not found. Side 0 selects those inside and passes false, which moves
    // them out; side 1 passes true and brings them in.
    GpetProfileItem::AddFixVisitor(
        new GOVMoveObjectsInOutBox(GetPageBoxCode(), ReadLongSetting(*this, kSideKey) != 0, true),
        report, out);
}

int32_t GpetAnnotationsTextType::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kTextNoteKey, GpetSettingSpec::kBool, 28001},
        {kMarkupKey, GpetSettingSpec::kBool, 28002},
        {kLinkKey, GpetSettingSpec::kBool, 28003},
        {kRestrictKey, GpetSettingSpec::kBool, 28004},
        {kSideKey, GpetSettingSpec::kLong, 28005},
        {kBoxKey, GpetSettingSpec::kLong, 28006},
        {kRemoveKey, GpetSettingSpec::kBool, 28200},
        {kMoveKey, GpetSettingSpec::kBool, 28201},
    };
    // Holds 28000, the id given to the import on its own, and each id that the table above reads.
    static const int32_t removed[] = {28000, 28001, 28002, 28003, 28004,
                                      28005, 28006, 28200, 28201};
    return ImportTableLegacy(*this, legacy, 1025, 28000, settings, removed);
}

void GpetAnnotationsTextType::SetDefaults() {
    SetDefaultSettings(*this, kTextTypeSettings);
}

bool GpetAnnotationsTextType::Covers(const GpetProfileItem& other, const GmProfile&,
                                     const GmProfile&) const {
    return CoversSwitches(*this, other, kTextKindKeys);
}

bool GpetAnnotationsTextType::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                             const GmProfile&) const {
    return SameSwitches(*this, other, kTextKindKeys);
}

void GpetAnnotationsTextType::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kTextTypeSettings);
}

void GpetAnnotationsTextType::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kTextTypeSettings);
}

void GpetAnnotationsTextType::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    // This lead-in is added even when no kind is on, so the check summary is never empty.
    check.Add(GLocalizedMessage(kTextContainsType));
    if (ReadBoolSetting(*this, kTextNoteKey))
        check.Add(GLocalizedMessage(kTextNote));
    if (ReadBoolSetting(*this, kMarkupKey))
        check.Add(GLocalizedMessage(kTextMarkup));
    if (ReadBoolSetting(*this, kLinkKey))
        check.Add(GLocalizedMessage(kTextHyperlink));
    const bool restricted = ReadBoolSetting(*this, kRestrictKey);
    const int32_t side = ReadLongSetting(*this, kSideKey);
    const GLocalizedMessage box = BoxMessage(ReadLongSetting(*this, kBoxKey));
    if (restricted) {
        check.Add(GLocalizedMessage(kTextRestrict));
        // A side other than 0 or 1 adds no word for the side, but the box name still follows.
        if (side == 0)
            check.Add(GLocalizedMessage(kTextInside));
        else if (side == 1)
            check.Add(GLocalizedMessage(kTextOutside));
        check.Add(box);
    }
    if (ReadBoolSetting(*this, kRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveOffending));
    if (restricted && ReadBoolSetting(*this, kMoveKey)) {
        // The annotations go to the other side of the box.
        GLocalizedMessage move(kTextMoveOffending);
        // Each branch adds exactly one argument, an empty one for an unknown side, so that the box
        // name added below is always the second argument of the message.
        if (side == 0)
            move.AddMessageArgument(GLocalizedMessage(kTextOutside));
        else if (side == 1)
            move.AddMessageArgument(GLocalizedMessage(kTextInside));
        else
            move.AddMessageArgument(GLocalizedMessage());
        move.AddMessageArgument(box);
        summary.mFixPieces.Add(move);
    }
}

// Other type.

GpetAnnotationsOtherType::GpetAnnotationsOtherType()
    : GpetProfileItem(kTypeID, 204740, 203841, true, true) {}

// Example: with 3D and attachments on, the result is 0x5000000 | 0x2000 = 0x5002000.
int32_t GpetAnnotationsOtherType::GetKindMask() const {
    int32_t mask = 0;
    for (const OtherKind& kind : kOtherKinds) {
        if (ReadBoolSetting(*this, kind.mKey))
            mask |= kind.mMask;
    }
    return mask;
}

void GpetAnnotationsOtherType::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t mask = GetKindMask();
    if (mask != 0)
        AddCheckVisitor(new GOVCheckAnnotationType(mask), out);
}

void GpetAnnotationsOtherType::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    const int32_t mask = GetKindMask();
    // Both conditions are needed: the remove switch alone, with no kind chosen, must not lead to a
    // removal.
    if (!ReadBoolSetting(*this, kRemoveKey) || mask == 0)
        return;
    out.Add(new GOVSelectAnnotation(mask));
    GpetProfileItem::AddFixVisitor(new GOVRemoveAnnot, report, out);
}

int32_t GpetAnnotationsOtherType::ImportLegacy(GmProfile& legacy) {
    // The legacy layout has one switch, 28008, for multimedia and 3D together, so both settings
    // are read from it. A legacy profile with it on gives an item with both on.
    static const GpetLegacySetting settings[] = {
        {kMultimediaKey, GpetSettingSpec::kBool, 28008},
        {k3DKey, GpetSettingSpec::kBool, 28008},
        {kTrapNetKey, GpetSettingSpec::kBool, 28009},
        {kPrinterMarkKey, GpetSettingSpec::kBool, 28010},
        {kAttachmentKey, GpetSettingSpec::kBool, 28011},
        {kScreenKey, GpetSettingSpec::kBool, 34011},
        {kWatermarkKey, GpetSettingSpec::kBool, 34010},
        {kCustomKey, GpetSettingSpec::kBool, 28012},
        {kRemoveKey, GpetSettingSpec::kBool, 28202},
    };
    static const int32_t removed[] = {28007, 28008, 28009, 28010, 28011,
                                      34011, 34010, 28012, 28202};
    return ImportTableLegacy(*this, legacy, 1025, 28007, settings, removed);
}

void GpetAnnotationsOtherType::SetDefaults() {
    SetDefaultSettings(*this, kOtherTypeSettings);
}

bool GpetAnnotationsOtherType::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return CoversSwitches(*this, other, kOtherKindKeys);
}

bool GpetAnnotationsOtherType::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return SameSwitches(*this, other, kOtherKindKeys);
}

void GpetAnnotationsOtherType::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kOtherTypeSettings);
    // Version 1 has a single switch for multimedia and 3D, and reading gives both its value. With
    // both off nothing is lost that way. With only multimedia on, a version 1 reading would turn
    // 3D on as well, and with only 3D on it would lose it, so either switch asks for version 2.
    const bool newer = ReadBoolSetting(*this, kMultimediaKey) || ReadBoolSetting(*this, k3DKey);
    record.WriteLong(GOTaggedRecord::kTagVersions, newer ? 2 : 1);
}

void GpetAnnotationsOtherType::ReadSettings(const GOTaggedRecord& record) {
    // Only version 1 needs the special path; any other version number is read with the full table.
    if (ReadVersion(record) != 1) {
        ReadTableSettings(*this, record, kOtherTypeSettings);
        return;
    }
    bool multimedia = false;
    // A record without the multimedia switch counts as having it off.
    if (!record.ReadBool(kMultimediaKey, multimedia))
        multimedia = false;
    SetSetting(kMultimediaKey, MakeSettingValue<bool>(multimedia));
    SetSetting(k3DKey, MakeSettingValue<bool>(multimedia));
    // Starts after the first two entries, so the 3D switch, which a version 1 record does not
    // hold, is not looked up and keeps the value just set from the multimedia switch.
    ReadTableSettings(*this, record, kOtherTypeAfterMultimedia, kOtherTypeAfterMultimediaCount);
}

void GpetAnnotationsOtherType::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextContainsType));
    for (const OtherKind& kind : kOtherKinds) {
        if (ReadBoolSetting(*this, kind.mKey))
            summary.mCheckPieces.Add(GLocalizedMessage(kind.mTextID));
    }
    if (ReadBoolSetting(*this, kRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveOffending));
}

// External hyperlink.

GpetAnnotationsHyperlink::GpetAnnotationsHyperlink()
    : GpetProfileItem(kTypeID, 204748, 203843, true, true) {}

void GpetAnnotationsHyperlink::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The fix selects with the same link kinds. Keep the two alike, or the fix would remove other
    // links than those the check reports.
    AddCheckVisitor(new GOVCheckExternalLink(GOVSelectExtLinkAnnot::kAllLinkKinds), out);
}

void GpetAnnotationsHyperlink::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kRemoveKey))
        return;
    out.Add(new GOVSelectExtLinkAnnot(GOVSelectExtLinkAnnot::kAllLinkKinds));
    // The smart pointer owns the visitor while its messages are being changed, so an exception
    // there does not leak it. The tool refers to the visitor and lives in an inner block, so it is
    // gone before the pointer is released to AddFixVisitor.
    auto remove = std::make_unique<GOVRemoveAnnot>();
    {
        // Every removal reads as the removal of an external hyperlink.
        GOCustomiseRDBMessagesTool messages(*remove);
        messages.SetAllTexts(kTextRemovedExternalLink);
        messages.Apply();
    }
    GpetProfileItem::AddFixVisitor(remove.release(), report, out);
}

int32_t GpetAnnotationsHyperlink::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kRemoveKey, GpetSettingSpec::kBool, 28205}};
    static const int32_t removed[] = {28015, 28205};
    return ImportTableLegacy(*this, legacy, 1025, 28015, settings, removed);
}

void GpetAnnotationsHyperlink::SetDefaults() {
    SetDefaultSettings(*this, kHyperlinkSettings);
}

void GpetAnnotationsHyperlink::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kHyperlinkSettings);
}

void GpetAnnotationsHyperlink::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kHyperlinkSettings);
}

void GpetAnnotationsHyperlink::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextExternalLink));
    if (ReadBoolSetting(*this, kRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveExternalLink));
}

// Print setting.

GpetAnnotationsPrintSetting::GpetAnnotationsPrintSetting()
    : GpetProfileItem(kTypeID, 204738, 203842, true, true) {}

void GpetAnnotationsPrintSetting::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // State 0 means annotations that print; any other value makes the check look for those that do
    // not.
    AddCheckVisitor(new GOVCheckAnnotPrintSetting(ReadLongSetting(*this, kPrintStateKey) == 0),
                    out);
}

void GpetAnnotationsPrintSetting::CreateFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    const int32_t method = ReadLongSetting(*this, kFixMethodKey);
    // A method other than 0 or 1 adds no visitor, not even the selection, so an unexpected stored
    // value changes nothing in the document.
    if (!ReadBoolSetting(*this, kFixKey) || (method != 0 && method != 1))
        return;
    const bool printing = ReadLongSetting(*this, kPrintStateKey) == 0;
    // Selects the annotations in the state the check reports. Example: state 0 with method 1
    // selects the printing ones and then sets them to non-printing, as the change visitor gets the
    // opposite of the state.
    out.Add(new GOVSelectAnnotationByPrint(printing));
    if (method == 0)
        GpetProfileItem::AddFixVisitor(new GOVRemoveAnnot, report, out);
    else
        GpetProfileItem::AddFixVisitor(new GOVChangeAnnotPrintSetting(!printing), report, out);
}

int32_t GpetAnnotationsPrintSetting::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kPrintStateKey, GpetSettingSpec::kLong, 28014}};
    static const int32_t keep[] = {28203, 28204};
    GString text;
    // The string is only a buffer that both calls share, so each value is turned into a bool
    // before the next call uses it again.
    const bool remove = legacy.GetSettingString(text, 28203).ToInt() != 0;
    const bool flip = legacy.GetSettingString(text, 28204).ToInt() != 0;
    // Read before the common import removes them; T and U together leave the fix off.
    const int32_t answer = ImportTableLegacy(*this, legacy, 1025, 28013, settings, keep);
    if (answer == 1) {
        // The fix is on when exactly one legacy switch is set: removal alone gives method 0, the
        // change of state alone gives method 1. Neither or both give an inactive fix with method
        // 0. These two settings are not in the table because each depends on both legacy values.
        SetSetting(kFixKey, MakeSettingValue<bool>(remove != flip));
        SetSetting(kFixMethodKey, MakeSettingValue<int32_t>(flip && !remove ? 1 : 0));
    }
    return answer;
}

void GpetAnnotationsPrintSetting::SetDefaults() {
    SetDefaultSettings(*this, kPrintSettings);
}

bool GpetAnnotationsPrintSetting::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                 const GmProfile&) const {
    // Only the state looked for counts; two items that differ just in their fix are equivalent.
    return ReadLongSetting(*this, kPrintStateKey) == ReadLongSetting(other, kPrintStateKey);
}

void GpetAnnotationsPrintSetting::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kPrintSettings);
}

void GpetAnnotationsPrintSetting::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kPrintSettings);
}

void GpetAnnotationsPrintSetting::AppendSummary(GpetItemSummary& summary) const {
    const int32_t state = ReadLongSetting(*this, kPrintStateKey);
    summary.mCheckPieces.Add(GLocalizedMessage(kTextSetTo));
    if (state == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextPrint));
    else if (state == 1)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextNotPrinting));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // A method other than 0 or 1 adds no fix piece, in step with CreateFixVisitors, which adds no
    // visitor for it.
    const int32_t method = ReadLongSetting(*this, kFixMethodKey);
    if (method == 0) {
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemovePrintOffending));
    } else if (method == 1) {
        // The text names the state the annotations are changed to, so it is the opposite of the
        // one looked for. A state other than 0 or 1 still adds a piece, but an empty one.
        if (state == 0)
            summary.mFixPieces.Add(GLocalizedMessage(kTextChangeToNonPrinting));
        else if (state == 1)
            summary.mFixPieces.Add(GLocalizedMessage(kTextChangeToPrint));
        else
            summary.mFixPieces.Add(GLocalizedMessage());
    }
}
