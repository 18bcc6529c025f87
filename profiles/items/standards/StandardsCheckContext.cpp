#include "profiles/items/standards/StandardsCheckContext.h"

#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileItem.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOVSelectOperator.h"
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
