#include "visitors/conformance/GOVCheckOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkoutputintent {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE1000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 476090;
const int32_t kNothingChosenMessage = 476091;
const int32_t kDocumentMessage = 4312645;
const int32_t kPageMessage = 4312646;
const GBuffer kDocumentKey("Document");
const GBuffer kPagesKey("Pages");

GSharedObject<GValueImp> CheckIntentFlag(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkoutputintent
} // namespace

GOVCheckOutputIntent::GOVCheckOutputIntent(bool document, bool pages)
    : mDocument(document), mPages(pages), mDocumentRecord(nullptr), mPageRecord(nullptr) {
    using namespace checkoutputintent;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind) |
                                     GOObjectKindSet(kPageContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVCheckOutputIntent::GOVCheckOutputIntent(const GOVCheckOutputIntent& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mDocument(other.mDocument),
      mPages(other.mPages), mDocumentRecord(nullptr), mPageRecord(nullptr) {}

GOVCheckOutputIntent::~GOVCheckOutputIntent() = default;

GOVisitorBase* GOVCheckOutputIntent::Clone() const {
    return new GOVCheckOutputIntent(*this);
}

int32_t GOVCheckOutputIntent::GetVersion() const {
    return checkoutputintent::kClassVersion;
}

void GOVCheckOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(checkoutputintent::kNameMessage, out);
}

bool GOVCheckOutputIntent::Validate(GString& why) const {
    if (mDocument || mPages)
        return true;
    LookupLocalizedString(checkoutputintent::kNothingChosenMessage, why);
    return false;
}

void GOVCheckOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kDocumentTag, mDocument);
    record.WriteBool(kPagesTag, mPages);
}

bool GOVCheckOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    mDocument = false;
    mPages = false;
    record.ReadBool(kDocumentTag, mDocument);
    record.ReadBool(kPagesTag, mPages);
    PublishValues();
    return true;
}

void GOVCheckOutputIntent::PublishDefaults() {
    using namespace checkoutputintent;
    DeclareSetting(kDocumentKey, CheckIntentFlag(mDocument));
    DeclareSetting(kPagesKey, CheckIntentFlag(mPages));
}

void GOVCheckOutputIntent::PublishValues() {
    using namespace checkoutputintent;
    SetSetting(kDocumentKey, CheckIntentFlag(mDocument));
    SetSetting(kPagesKey, CheckIntentFlag(mPages));
}

void GOVCheckOutputIntent::LoadSettings() {
    using namespace checkoutputintent;
    if (const bool* value = GetValueAs<bool>(GetSetting(kDocumentKey).Get()))
        mDocument = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kPagesKey).Get()))
        mPages = *value;
}

void GOVCheckOutputIntent::Report(GrRecordConfiguration* configuration) {
    AddInstance(configuration);
    SetViolated();
}

void GOVCheckOutputIntent::CheckDocument(GODocument* document) {
    if (mDocument && document != nullptr && document->GetOutputIntentCount() > 0)
        Report(mDocumentRecord);
}

void GOVCheckOutputIntent::CheckPage(GOPage* page) {
    if (mPages && page != nullptr && page->GetOutputIntentCount() > 0)
        Report(mPageRecord);
}

void GOVCheckOutputIntent::ConfigurationCreated() {
    using namespace checkoutputintent;
    mDocumentRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mDocumentRecord)
        SetRecordMessage(mDocumentRecord, kDocumentMessage);
    mPageRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mPageRecord)
        SetRecordMessage(mPageRecord, kPageMessage);
}

void CreateCheckOutputIntent(GOVisitorRegistration&) {
    Register(new GOVCheckOutputIntent(true, true));
}
