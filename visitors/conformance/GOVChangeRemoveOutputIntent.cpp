/*
 * Drops output intents at two levels, the document and the single page, each switched by its own
 * flag and reported to its own record configuration. One constant helper, kLevels, moves the two
 * flags between the fields, the stored record and the published settings, so that the tags and
 * keys are stated in one place. ConfigurationCreated supplies the records that ChangeDocument and
 * ChangePage add their instances to.
 */
#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/conformance/GOVOutputIntentLevels.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveoutputintent {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE1000;
const int32_t kNameMessage = 476280;
const int32_t kNothingChosenMessage = 476281;
const int32_t kDocumentMessage = 4312640;
const int32_t kPageMessage = 4312641;
const GBuffer kDocumentKey("Document");
const GBuffer kPagesKey("Pages");
// Objects in one source file are constructed in the order of their definitions, so the two keys
// have to stay above this line.
const GOVOutputIntentLevels kLevels(kDocumentKey, GOVChangeRemoveOutputIntent::kDocumentTag,
                                    kPagesKey, GOVChangeRemoveOutputIntent::kPagesTag);

} // namespace changeremoveoutputintent
} // namespace

GOVChangeRemoveOutputIntent::GOVChangeRemoveOutputIntent(bool document, bool pages)
    : mDocument(document), mPages(pages), mDocumentRecord(nullptr), mPageRecord(nullptr) {
    GOVOutputIntentLevels::VisitDocumentAndPages(mStrategy);
    SetID(kVisitorID);
    // Declares the settings from the two flags, which the initializer list has already set. Inside
    // a constructor the call reaches this class's version, not that of a derived class.
    PublishDefaults();
    SetFlags(changeremoveoutputintent::kWorkflowFlags);
}

// Spelled out because a defaulted copy would take over the record pointers, and two visitors would
// then report to the same records.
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
    return GOVOutputIntentLevels::EitherChosen(
        mDocument, mPages, changeremoveoutputintent::kNothingChosenMessage, why);
}

void GOVChangeRemoveOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    changeremoveoutputintent::kLevels.Write(record, mDocument, mPages);
}

bool GOVChangeRemoveOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    changeremoveoutputintent::kLevels.Read(record, mDocument, mPages);
    // Has to follow the read; published earlier, the settings would still show the old flags.
    PublishValues();
    return true;
}

void GOVChangeRemoveOutputIntent::PublishDefaults() {
    changeremoveoutputintent::kLevels.Declare(*this, mDocument, mPages);
}

void GOVChangeRemoveOutputIntent::PublishValues() {
    changeremoveoutputintent::kLevels.Publish(*this, mDocument, mPages);
}

void GOVChangeRemoveOutputIntent::LoadSettings() {
    changeremoveoutputintent::kLevels.Load(*this, mDocument, mPages);
}

int32_t GOVChangeRemoveOutputIntent::ChangeDocument(GODocument* document) {
    // The last operand is the removal itself, so the order matters: with the flag off or no
    // document, evaluation stops before anything is removed.
    if (!mDocument || document == nullptr || !document->RemoveAllOutputIntents())
        return 0;
    AddInstance(mDocumentRecord);
    return 3;
}

int32_t GOVChangeRemoveOutputIntent::ChangePage(GOPage* page) {
    if (!mPages || page == nullptr || !page->RemoveAllOutputIntents())
        return 0;
    // Added once per page that lost its intents: three such pages give three instances on the same
    // record.
    AddInstance(mPageRecord);
    return 3;
}

void GOVChangeRemoveOutputIntent::ConfigurationCreated() {
    using namespace changeremoveoutputintent;
    // Fills both record pointers, which are null from construction until this call.
    GOVOutputIntentLevels::CreateRecords(*this, kDocumentMessage, kPageMessage, mDocumentRecord,
                                         mPageRecord);
}

void CreateChangeRemoveOutputIntent(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveOutputIntent(true, true));
}
