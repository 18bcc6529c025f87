#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveoutputintent {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE1000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 476280;
const int32_t kNothingChosenMessage = 476281;
const int32_t kDocumentMessage = 4312640;
const int32_t kPageMessage = 4312641;
const GBuffer kDocumentKey("Document");
const GBuffer kPagesKey("Pages");

GSharedObject<GValueImp> RemoveIntentFlag(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace changeremoveoutputintent
} // namespace

GOVChangeRemoveOutputIntent::GOVChangeRemoveOutputIntent(bool document, bool pages)
    : mDocument(document), mPages(pages), mDocumentRecord(nullptr), mPageRecord(nullptr) {
    using namespace changeremoveoutputintent;
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind) |
                          GOObjectKindSet(kPageContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveOutputIntent::GOVChangeRemoveOutputIntent(const GOVChangeRemoveOutputIntent& other)
    : GOVDefaultChange(other), mDocument(other.mDocument), mPages(other.mPages),
      mDocumentRecord(nullptr), mPageRecord(nullptr) {}

GOVChangeRemoveOutputIntent::~GOVChangeRemoveOutputIntent() = default;

GOVisitorBase* GOVChangeRemoveOutputIntent::Clone() const {
    return new GOVChangeRemoveOutputIntent(*this);
}

int32_t GOVChangeRemoveOutputIntent::GetVersion() const {
    return changeremoveoutputintent::kClassVersion;
}

void GOVChangeRemoveOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(changeremoveoutputintent::kNameMessage, out);
}

bool GOVChangeRemoveOutputIntent::Validate(GString& why) const {
    if (mDocument || mPages)
        return true;
    LookupLocalizedString(changeremoveoutputintent::kNothingChosenMessage, why);
    return false;
}

void GOVChangeRemoveOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kDocumentTag, mDocument);
    record.WriteBool(kPagesTag, mPages);
}

bool GOVChangeRemoveOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    mDocument = false;
    mPages = false;
    record.ReadBool(kDocumentTag, mDocument);
    record.ReadBool(kPagesTag, mPages);
    PublishValues();
    return true;
}

void GOVChangeRemoveOutputIntent::PublishDefaults() {
    using namespace changeremoveoutputintent;
    DeclareSetting(kDocumentKey, RemoveIntentFlag(mDocument));
    DeclareSetting(kPagesKey, RemoveIntentFlag(mPages));
}

void GOVChangeRemoveOutputIntent::PublishValues() {
    using namespace changeremoveoutputintent;
    SetSetting(kDocumentKey, RemoveIntentFlag(mDocument));
    SetSetting(kPagesKey, RemoveIntentFlag(mPages));
}

void GOVChangeRemoveOutputIntent::LoadSettings() {
    using namespace changeremoveoutputintent;
    if (const bool* value = GetValueAs<bool>(GetSetting(kDocumentKey).Get()))
        mDocument = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kPagesKey).Get()))
        mPages = *value;
}

int32_t GOVChangeRemoveOutputIntent::ChangeDocument(GODocument* document) {
    if (!mDocument || document == nullptr || !document->RemoveAllOutputIntents())
        return 0;
    AddInstance(mDocumentRecord);
    return 3;
}

int32_t GOVChangeRemoveOutputIntent::ChangePage(GOPage* page) {
    if (!mPages || page == nullptr || !page->RemoveAllOutputIntents())
        return 0;
    AddInstance(mPageRecord);
    return 3;
}

void GOVChangeRemoveOutputIntent::ConfigurationCreated() {
    using namespace changeremoveoutputintent;
    mDocumentRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mDocumentRecord)
        SetRecordMessage(mDocumentRecord, kDocumentMessage);
    mPageRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mPageRecord)
        SetRecordMessage(mPageRecord, kPageMessage);
}

void CreateChangeRemoveOutputIntent(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveOutputIntent(true, true));
}
