/*
 * Builds the check sequence of a standards item by appending visitors to a list owned by the
 * caller. The constructor reads the item's severity and sign-off once and joins the violation flag
 * it is given, so the checks added later are stamped from these stored values. Selects, operators
 * and report contexts go into the list untouched. Order of calls is order in the list: a report
 * context opens a group, selects and the operators joining them follow, then the check, then the
 * reset. The list is held by reference and must outlive the context.
 */
#include "profiles/items/standards/StandardsCheckContext.h"

#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileItem.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <algorithm>

StandardsCheckContext::StandardsCheckContext(const GpetProfileItem& item,
                                             const GOPDFXSupport::GOPartialPDFXCheck& violation,
                                             GOVisitorList& out)
    : mLevel(GpetProfileItem::kLogOff), mSignOff(false), mOut(out) {
    item.GetLogSeverity(mLevel, mSignOff);
    mViolation.SetSharedState(violation);
}

void StandardsCheckContext::Share(GOVisitorBase* check) const {
    // The cast finds out at run time whether the check has the flag's base class. A check without
    // it is simply left alone, and the callers still add it.
    if (auto* partial = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(check))
        partial->SetSharedState(mViolation);
}

void StandardsCheckContext::AddCheck(GOVisitorBase* check) {
    Share(check);
    AddUnsharedCheck(check);
}

void StandardsCheckContext::AddUnsharedCheck(GOVisitorBase* check) {
    check->SetSeverity(mLevel);
    check->SetAllowSignOff(mSignOff);
    mOut.Add(check);
}

void StandardsCheckContext::AddCautionCheck(GOVisitorBase* check) {
    Share(check);
    // The smaller level wins: an item level of 3 is lowered to 2, while a level of 1 stays 1.
    check->SetSeverity(std::min(mLevel, kCautionLevel));
    check->SetAllowSignOff(false);
    mOut.Add(check);
}

void StandardsCheckContext::AddSelect(GOVisitorBase* select) {
    mOut.Add(select);
}

void StandardsCheckContext::AddOperator(int32_t code) {
    AddSelect(new GOVSelectOperator(code));
}

void StandardsCheckContext::AddSetReportContext(int32_t context) {
    AddSelect(new GOVSetReportContext(context));
}

void StandardsCheckContext::AddResetReportContext() {
    AddSelect(new GOVResetReportContext);
}

void StandardsCheckContext::AddSelectAnnotation(int32_t kinds) {
    AddSelect(new GOVSelectAnnotation(kinds));
}

void StandardsCheckContext::AddCheckActions(const GTable<int32_t>& allowed) {
    AddCheck(new GOVCheckActions(allowed));
}

void StandardsCheckContext::AddCheckDocEncryption(int32_t type, bool mustBe) {
    AddCheck(new GOVCheckDocEncryption(type, GBuffer(), mustBe));
}

void StandardsCheckContext::AddOverprintModeGroups(int32_t intentVersion,
                                                   const std::function<void()>& beforeCheck) {
    // The output-intent colour code of CMYK: the rules hold where the intent is CMYK.
    constexpr int32_t kCMYKIntent = 4;
    // One row per group. Spaces 6 and 4 stand in the first pair of arguments for fills, in the
    // second for strokes and in the third for the rest; the other places hold -1.
    struct Group {
        int32_t context;
        int32_t spaces[6];
        bool images;
        bool fill;
        bool stroke;
    };
    // The report contexts of fills, strokes and the rest.
    static const Group kGroups[] = {
        {4310990, {6, 4, -1, -1, -1, -1}, false, true, false},
        {4310991, {-1, -1, 6, 4, -1, -1}, false, false, true},
        {4310992, {-1, -1, -1, -1, 6, 4}, true, true, true},
    };
    for (const Group& g : kGroups) {
        AddSetReportContext(g.context);
        AddSelect(new GOVSelectByOutputIntentCS(kCMYKIntent, intentVersion));
        AddSelect(new GOVSelectByColorSpace(g.spaces[0], g.spaces[1], g.spaces[2], g.spaces[3],
                                            g.spaces[4], g.spaces[5]));
        AddOperator(GOVSelectOperator::kAnd);
        // The And above has already joined the intent and colour-space selects, so the image
        // select needs an And of its own to narrow that result.
        if (g.images) {
            AddSelect(new GOVSelectImageType(4));
            AddOperator(GOVSelectOperator::kAnd);
        }
        // An empty std::function tests false here; calling it would throw std::bad_function_call.
        if (beforeCheck)
            beforeCheck();
        AddCheck(new GOVCheckOverprintMode(g.fill, g.stroke, 0));
        // Closes the group, so that its context does not carry over to whatever is appended next.
        AddResetReportContext();
    }
}
