/*
 * Ends a report context at the moment the run prepares its logging, without visiting any object.
 * All the effect is in PrepareRecordConfiguration, which pops one context from the current report
 * database's configuration pool, so its place in the run relative to the visitor that opened the
 * context matters.
 */
#include "visitors/document/GOVResetReportContext.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVResetReportContextNameMessage = 433170;

} // namespace

GOVResetReportContext::GOVResetReportContext() {
    // With every kind removed no object is offered to this visitor. The cast relies on the
    // inherited strategy being a GOProcessingStrategyDefault.
    static_cast<GOProcessingStrategyDefault&>(GetProcessingStrategy())
        .RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    SetID(kVisitorID);
}

GOVResetReportContext::GOVResetReportContext(const GOVResetReportContext& other) = default;

GOVResetReportContext::~GOVResetReportContext() = default;

GOVisitorBase* GOVResetReportContext::Clone() const {
    return new GOVResetReportContext(*this);
}

void GOVResetReportContext::GetName(GString& out) const {
    LookupLocalizedString(kGOVResetReportContextNameMessage, out);
}

void GOVResetReportContext::WriteSettings(const GOTaggedRecord&) const {}

bool GOVResetReportContext::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVResetReportContext::PrepareRecordConfiguration() {
    // Nothing is popped while everything is being collected, nor when there is no current
    // database.
    if (IsCollectingAll())
        return;
    if (GrReportDatabase* database = GrReportDatabase::Current())
        database->GetConfigurationPool().PopContext();
}

void CreateResetReportContext(GOVisitorRegistration&) {
    auto* prototype = new GOVResetReportContext;
    prototype->SetSubID(0);
    Register(prototype);
}
