/*
 * Builds the fix sequence of a standards item by appending visitors to a list owned by the caller,
 * in call order. Changes pass through the profile item's AddFixVisitor together with the logging
 * choice, selects go straight into the list, and a fix held by the item appends its own visitors
 * to the same list. Item, profile and list are kept as references, so all three must outlive the
 * context.
 */
#include "profiles/items/standards/StandardsFixContext.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {

// The trim box, as the region select and the move take page boxes.
constexpr int32_t kStandardsFixTrimBox = 4;

} // namespace

StandardsFixContext::StandardsFixContext(const GpetPDFStandardsProblemItem& item,
                                         const GmProfile& profile, bool logFixes,
                                         GOVisitorList& out)
    : mItem(item), mProfile(profile), mLogFixes(logFixes), mOut(out) {}

void StandardsFixContext::AddChange(GOVisitorBase* change) {
    GpetProfileItem::AddFixVisitor(change, mLogFixes, mOut);
}

void StandardsFixContext::AddSilentChange(GOVisitorBase* change) {
    // The add comes first because it is handed the logging choice; the flags cleared afterwards
    // then have the last word.
    AddChange(change);
    change->SetSeverityFlags(false);
}

void StandardsFixContext::AddSelect(GOVisitorBase* select) {
    mOut.Add(select);
}

void StandardsFixContext::AddOperator(int32_t code) {
    AddSelect(new GOVSelectOperator(code));
}

void StandardsFixContext::AddSetReportContext(int32_t context) {
    AddSelect(new GOVSetReportContext(context));
}

void StandardsFixContext::AddResetReportContext() {
    AddSelect(new GOVResetReportContext);
}

void StandardsFixContext::AddSelectAnnotation(int32_t kinds) {
    AddSelect(new GOVSelectAnnotation(kinds));
}

// The list receives the annotation select, the region select, the And joining them and then the
// move, so the move comes after the complete selection.
void StandardsFixContext::AddMove(int32_t kinds, int32_t region) {
    AddSelectAnnotation(kinds);
    auto* inRegion = new GOVSelectInRegion(kStandardsFixTrimBox, true, true, true, false);
    inRegion->SetUse(region);
    AddSelect(inRegion);
    AddOperator(GOVSelectOperator::kAnd);
    auto* move = new GOVMoveObjectsInOutBox(kStandardsFixTrimBox, false, true);
    move->SetUsePrintingArea();
    AddChange(move);
}

bool StandardsFixContext::AddFix(int32_t kind) {
    const GpetPDFStandardsFixesItem* fix = mItem.FindFix(kind);
    // An absent fix is an ordinary case: nothing is appended, and the caller learns of it from the
    // result.
    if (!fix)
        return false;
    fix->CreateFixVisitors(mProfile, mLogFixes, mOut);
    return true;
}
