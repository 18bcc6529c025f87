/*
 * Flags output intents at two levels, the document and the single page, each switched by its own
 * bool. The two bools live in the members and, under the keys Document and Pages, in the settings;
 * kLevels moves them between members, settings and stored records. ConfigurationCreated fills the
 * two record pointers, so it has to run before CheckDocument and CheckPage, which report through
 * them.
 */
#include "visitors/conformance/GOVCheckOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/conformance/GOVOutputIntentLevels.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkoutputintent {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE1000;
const int32_t kNameMessage = 476090;
const int32_t kNothingChosenMessage = 476091;
const int32_t kDocumentMessage = 4312645;
const int32_t kPageMessage = 4312646;
const GBuffer kDocumentKey("Document");
const GBuffer kPagesKey("Pages");
// Must stay below the two keys: objects at namespace scope in one file are constructed in the
// order they are defined, and this one takes both keys in its constructor.
const GOVOutputIntentLevels kLevels(kDocumentKey, GOVCheckOutputIntent::kDocumentTag, kPagesKey,
                                    GOVCheckOutputIntent::kPagesTag);

} // namespace checkoutputintent
} // namespace

GOVCheckOutputIntent::GOVCheckOutputIntent(bool document, bool pages)
    : mDocument(document), mPages(pages), mDocumentRecord(nullptr), mPageRecord(nullptr) {
    GOVOutputIntentLevels::VisitDocumentAndPages(GetDefaultStrategy());
    SetID(kVisitorID);
    // Declares the settings with the values the members hold now, so the initializer list has to
    // have set both bools first.
    PublishDefaults();
    SetFlags(checkoutputintent::kWorkflowFlags);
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
    return GOVOutputIntentLevels::EitherChosen(mDocument, mPages,
                                               checkoutputintent::kNothingChosenMessage, why);
}

void GOVCheckOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    checkoutputintent::kLevels.Write(record, mDocument, mPages);
}

bool GOVCheckOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    checkoutputintent::kLevels.Read(record, mDocument, mPages);
    // Brings the settings into line with what was just read; otherwise a later LoadSettings would
    // put the earlier values back.
    PublishValues();
    return true;
}

void GOVCheckOutputIntent::PublishDefaults() {
    checkoutputintent::kLevels.Declare(*this, mDocument, mPages);
}

void GOVCheckOutputIntent::PublishValues() {
    checkoutputintent::kLevels.Publish(*this, mDocument, mPages);
}

void GOVCheckOutputIntent::LoadSettings() {
    checkoutputintent::kLevels.Load(*this, mDocument, mPages);
}

// Marks the check as violated along with adding the instance, so both levels fail in the same way.
void GOVCheckOutputIntent::Report(GrRecordConfiguration* configuration) {
    AddInstance(configuration);
    SetViolated();
}

void GOVCheckOutputIntent::CheckDocument(GODocument* document) {
    // The level switch is tested first and a null document is passed over, so one intent is enough
    // to report and none leaves the check unviolated.
    if (mDocument && document != nullptr && document->GetOutputIntentCount() > 0)
        Report(mDocumentRecord);
}

void GOVCheckOutputIntent::CheckPage(GOPage* page) {
    if (mPages && page != nullptr && page->GetOutputIntentCount() > 0)
        Report(mPageRecord);
}

void GOVCheckOutputIntent::ConfigurationCreated() {
    using namespace checkoutputintent;
    // Hands over both pointers to be filled, whichever levels are chosen; the switches are tested
    // only when checking.
    GOVOutputIntentLevels::CreateRecords(*this, kDocumentMessage, kPageMessage, mDocumentRecord,
                                         mPageRecord);
}

void CreateCheckOutputIntent(GOVisitorRegistration&) {
    // The prototype has both levels on, so it passes Validate as it stands.
    Register(new GOVCheckOutputIntent(true, true));
}
