/*
 * Carries one report context, as a message id or as free text, and pushes it onto the current
 * report database's configuration pool while a run prepares its logging. An id of 0 selects the
 * text, and saving, loading and pushing all follow that rule. The prototype made at the end
 * registers the action with the default context.
 */
#include "visitors/document/GOVSetReportContext.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GRDBCustomMessage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSetReportContextNameMessage = 433165;
const int32_t kGOVSetReportContextVersion = 2;
const int32_t kTagContextID = 0;
const int32_t kTagCustomText = 1;

} // namespace

GOVSetReportContext::GOVSetReportContext(int32_t contextId) : mContextID(contextId) {
    // With every object kind removed from its strategy, the action is left with no objects to
    // process. The cast is unchecked and relies on the base class having installed a
    // GOProcessingStrategyDefault.
    static_cast<GOProcessingStrategyDefault&>(GetProcessingStrategy())
        .RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    SetID(kVisitorID);
}

GOVSetReportContext::GOVSetReportContext(const GOVSetReportContext& other) = default;

GOVSetReportContext::~GOVSetReportContext() = default;

GOVisitorBase* GOVSetReportContext::Clone() const {
    return new GOVSetReportContext(*this);
}

int32_t GOVSetReportContext::GetVersion() const {
    return kGOVSetReportContextVersion;
}

void GOVSetReportContext::GetName(GString& out) const {
    LookupLocalizedString(kGOVSetReportContextNameMessage, out);
}

void GOVSetReportContext::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTagContextID, mContextID);
    if (mContextID == 0) {
        record.WriteText(kTagCustomText, mCustomText);
        return;
    }
    // The id alone is what the first version stored: older readers keep reading it.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSetReportContext::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // An unknown version leaves both members as they were and still counts as a successful read.
    if (version != 1 && version != 2)
        return true;
    if (version == 2)
        record.ReadText(kTagCustomText, mCustomText);
    // An absent id becomes 0, which means the custom text applies.
    if (!record.ReadLong(kTagContextID, mContextID))
        mContextID = 0;
    return true;
}

void GOVSetReportContext::PrepareRecordConfiguration() {
    if (IsCollectingAll()) {
        GOVSettings::PrepareRecordConfiguration();
        return;
    }
    GrReportDatabase* database = GrReportDatabase::Current();
    if (!database)
        return;
    GrConfigurationPool& pool = database->GetConfigurationPool();
    // A custom text for this id in the current language takes precedence; without one the id
    // itself is pushed, as it is when there are no custom messages.
    if (HasCustomMessages()) {
        const GString* text = GetCustomMessages()->GetCustomText(mContextID, GetCurrentLanguage());
        if (text)
            pool.PushContext(*text);
        else
            pool.PushContextID(mContextID);
        return;
    }
    if (mContextID == 0)
        pool.PushContext(mCustomText);
    else
        pool.PushContextID(mContextID);
}

void GOVSetReportContext::ConfigurationCreated() {
    // Id 0 stands for free text, so there is no message to attach.
    if (mContextID != 0)
        SetMessage(mContextID);
}

void CreateSetReportContext(GOVisitorRegistration&) {
    auto* prototype = new GOVSetReportContext(GOVSetReportContext::kDefaultContext);
    prototype->SetSubID(0);
    Register(prototype);
}
