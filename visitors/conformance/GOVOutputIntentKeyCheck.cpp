#include "visitors/conformance/GOVOutputIntentKeyCheck.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"

namespace {
namespace outputintentkeycheck {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace outputintentkeycheck
} // namespace

GOVOutputIntentKeyCheck::GOVOutputIntentKeyCheck(int32_t visitorID,
                                                 bool (GOOutputIntent::*hasKey)() const,
                                                 const Messages& messages)
    : mHasKey(hasKey), mMessages(messages), mPageRecord(nullptr) {
    using namespace outputintentkeycheck;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind) |
                                     GOObjectKindSet(kPageContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(visitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVOutputIntentKeyCheck::GOVOutputIntentKeyCheck(const GOVOutputIntentKeyCheck& other)
    : GOVDefaultCheck(other), mHasKey(other.mHasKey), mMessages(other.mMessages),
      mPageRecord(nullptr) {}

GOVOutputIntentKeyCheck::~GOVOutputIntentKeyCheck() = default;

int32_t GOVOutputIntentKeyCheck::GetVersion() const {
    return outputintentkeycheck::kClassVersion;
}

void GOVOutputIntentKeyCheck::GetName(GString& out) const {
    LookupLocalizedString(mMessages.name, out);
}

void GOVOutputIntentKeyCheck::WriteSettings(const GOTaggedRecord&) const {}

bool GOVOutputIntentKeyCheck::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVOutputIntentKeyCheck::AnyHasKey(const GTable<GOOutputIntent*>& intents) const {
    for (int32_t i = 0; i < intents.GetCount(); ++i)
        if (intents[i] != nullptr && (intents[i]->*mHasKey)())
            return true;
    return false;
}

void GOVOutputIntentKeyCheck::CheckDocument(GODocument* document) {
    if (document == nullptr)
        return;
    GTable<GOOutputIntent*> intents;
    document->GetOutputIntents(intents);
    if (AnyHasKey(intents))
        AddOwnInstance();
}

void GOVOutputIntentKeyCheck::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    GTable<GOOutputIntent*> intents;
    page->GetOutputIntents(intents);
    if (AnyHasKey(intents))
        AddInstance(mPageRecord);
}

void GOVOutputIntentKeyCheck::ConfigurationCreated() {
    SetMessage(mMessages.document);
    mPageRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mPageRecord)
        SetRecordMessage(mPageRecord, mMessages.page);
}
