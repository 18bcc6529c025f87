/*
 * Implements the settings steps as no-ops, so defaulting, writing and reading leave both the item
 * and the record untouched, and builds the summary from the text id handed to the constructor.
 */
#include "profiles/items/GpetSeverityOnlyItem.h"

#include "profiles/items/GpetItemSummary.h"

GpetSeverityOnlyItem::GpetSeverityOnlyItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                           int32_t checkTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, false, true), mCheckTextID(checkTextID) {}

void GpetSeverityOnlyItem::SetDefaults() {}

void GpetSeverityOnlyItem::WriteSettings(const GOTaggedRecord&) const {}

void GpetSeverityOnlyItem::ReadSettings(const GOTaggedRecord&) {}

void GpetSeverityOnlyItem::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
}
