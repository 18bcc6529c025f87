/*
 * Turns the item's settings into visitors that find annotations in the printable area and, when
 * the fix is on, remove them or move them out. Check and fix select with the same kind mask, so
 * both leave trap networks alone. One settings table feeds the defaults, the writing and the
 * reading of records, while the legacy import has its own table of old setting ids. For
 * equivalence only the error severity matters, and a profile can make up for an item that is no
 * error through its separate annotation items.
 */
#include "profiles/items/GpetAnnotationInPrintableArea.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {

constexpr int32_t kNameID = 204616;
constexpr int32_t kDescriptionID = 203888;

enum : int32_t {
    kTextInPrintableArea = 202851,
    kTextRemove = 202858,
    kTextMoveOutside = 202859,
};

// Every annotation kind but the trap networks, other subtypes included.
constexpr int32_t kGpetAnnotationInPrintableAreaKinds = 0x4fff7fff;
constexpr int32_t kGpetAnnotationInPrintableAreaTrimBox = 4;

// A setting missing from this table would get no default and be neither written nor read. The last
// column is the default: the fix starts off, with method 1, the move, already chosen.
const GpetSettingSpec kSettings[] = {
    {GpetAnnotationInPrintableArea::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetAnnotationInPrintableArea::kFixMethodKey, GpetSettingSpec::kLong, 1},
};

bool IsError(const GpetProfileItem& item) {
    return ReadLongSetting(item, GpetProfileItem::kSeverityKey) == GpetProfileItem::kSeverityError;
}

// The profile reports every annotation as an error through its three annotation items.
bool ReportsEveryAnnotationAsError(const GmProfile& profile) {
    return HasAnnotationCombination(profile) && IsAnnotationCombinationAtErrorLevel(profile);
}

} // namespace

GpetAnnotationInPrintableArea::GpetAnnotationInPrintableArea()
    : GpetProfileItem(kTypeID, kNameID, kDescriptionID, true, true) {}

void GpetAnnotationInPrintableArea::CreateCheckVisitors(const GmProfile&,
                                                        GOVisitorList& out) const {
    // The trap networks are kept out by this selection; the check itself is told only the area.
    out.Add(new GOVSelectAnnotation(kGpetAnnotationInPrintableAreaKinds));
    AddCheckVisitor(new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kPrintableArea), out);
}

// The annotations inside or overlapping the trim box go: out of the printable area, or away.
void GpetAnnotationInPrintableArea::CreateFixVisitors(const GmProfile&, bool report,
                                                      GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectAnnotation(kGpetAnnotationInPrintableAreaKinds));
    auto* region =
        new GOVSelectInRegion(kGpetAnnotationInPrintableAreaTrimBox, true, true, true, false);
    region->UpdateVeriformateFlags();
    out.Add(region);
    // Joins the two selections added above, the kinds and the region, so that the fix touches only
    // annotations found by both. It must come after them.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    if (ReadLongSetting(*this, kFixMethodKey) != 0) {
        auto* move = new GOVMoveObjectsInOutBox(kGpetAnnotationInPrintableAreaTrimBox, false, true);
        move->SetUsePrintingArea();
        AddFixVisitor(move, report, out);
    } else {
        AddFixVisitor(new GOVDefaultRemove, report, out);
    }
}

int32_t GpetAnnotationInPrintableArea::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 31211},
        {kFixMethodKey, GpetSettingSpec::kLong, 31212},
    };
    // Besides the two settings read by the table, the list names 31018, the id that is also handed
    // to the import on its own.
    static const int32_t removed[] = {31018, 31211, 31212};
    return ImportTableLegacy(*this, legacy, 1028, 31018, settings, removed);
}

void GpetAnnotationInPrintableArea::SetDefaults() {
    SetDefaultSettings(*this, kSettings);
}

bool GpetAnnotationInPrintableArea::IsEquivalentTo(const GpetProfileItem& other,
                                                   const GmProfile& ownProfile,
                                                   const GmProfile& otherProfile) const {
    // Severities other than error all count alike here. Example: this item is an error and the
    // other a warning, so otherProfile is asked whether it reports every annotation as an error;
    // with the severities swapped, ownProfile is asked.
    const bool ownError = IsError(*this);
    const bool otherError = IsError(other);
    if (ownError == otherError)
        return true;
    // The item that is no error checks the same when its profile reports every annotation as
    // an error by the annotation items.
    return ReportsEveryAnnotationAsError(ownError ? otherProfile : ownProfile);
}

bool GpetAnnotationInPrintableArea::Covers(const GpetProfileItem& other, const GmProfile&,
                                           const GmProfile& otherProfile) const {
    if (!IsError(other) || IsError(*this))
        return true;
    return ReportsEveryAnnotationAsError(otherProfile);
}

void GpetAnnotationInPrintableArea::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kSettings);
}

void GpetAnnotationInPrintableArea::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kSettings);
}

void GpetAnnotationInPrintableArea::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextInPrintableArea));
    // With the fix off the summary holds the check piece alone, whatever method is stored.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t method = ReadLongSetting(*this, kFixMethodKey);
    if (method == 0)
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemove));
    else if (method == 1)
        summary.mFixPieces.Add(GLocalizedMessage(kTextMoveOutside));
}
