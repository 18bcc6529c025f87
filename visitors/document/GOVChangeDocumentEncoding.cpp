/*
 * Adds or strips the ASCII encoding of a document's streams by handing the work to a temporary
 * GOVCompressStreams at the end of the document. One purpose number picks the direction. It is
 * held in mPurpose, mirrored in the Purpose setting and stored in the tagged record. ReadSettings
 * publishes what it has read and LoadSettings copies the setting back, which keeps member and
 * setting in step.
 */
#include "visitors/document/GOVChangeDocumentEncoding.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changedocumentencoding {

const int32_t kNameMessage = 405200;
const int32_t kAppliedMessage = 4308431;
const int32_t kRemovedMessage = 4308432;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kPurposeKey("Purpose");

} // namespace changedocumentencoding
} // namespace

GOVChangeDocumentEncoding::GOVChangeDocumentEncoding(int32_t purpose) : mPurpose(purpose) {
    // The work happens in EndOfDocument, so the strategy drops page and soft mask contents and
    // asks for the document kind.
    mStrategy.RemoveKinds(GOObjectKindSet(changedocumentencoding::kPageContentKind) |
                          GOObjectKindSet(changedocumentencoding::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changedocumentencoding::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changedocumentencoding::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeDocumentEncoding::GOVChangeDocumentEncoding(const GOVChangeDocumentEncoding& other) =
    default;

GOVChangeDocumentEncoding::~GOVChangeDocumentEncoding() = default;

GOVisitorBase* GOVChangeDocumentEncoding::Clone() const {
    return new GOVChangeDocumentEncoding(*this);
}

int32_t GOVChangeDocumentEncoding::GetVersion() const {
    return 1;
}

int32_t GOVChangeDocumentEncoding::ModificationFlags() const {
    return kModifiesPageContents;
}

void GOVChangeDocumentEncoding::GetName(GString& out) const {
    LookupLocalizedString(changedocumentencoding::kNameMessage, out);
}

void GOVChangeDocumentEncoding::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeDocumentEncoding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVChangeDocumentEncoding::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    PublishValues();
    return true;
}

void GOVChangeDocumentEncoding::PublishDefaults() {
    DeclareSetting(changedocumentencoding::kPurposeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVChangeDocumentEncoding::PublishValues() {
    SetSetting(changedocumentencoding::kPurposeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVChangeDocumentEncoding::LoadSettings() {
    // Without a value the current purpose stays, unlike settings that fall back to zero.
    if (const int32_t* purpose =
            GetValueAs<int32_t>(GetSetting(changedocumentencoding::kPurposeKey).Get()))
        mPurpose = *purpose;
}

int32_t GOVChangeDocumentEncoding::EndOfDocument(GODocument* document) {
    // Only 112 removes; 111 and every other number turn the flag on.
    const bool ascii = mPurpose != kRemoveASCII;
    // The helper lives for this one call, so nothing carries over from one document to the next.
    GOVCompressStreams compress(ascii, ascii, false, false);
    // Only a result of 3 counts as a change; otherwise no instance is added and 0 goes back.
    if (compress.EndOfDocument(document) != 3)
        return 0;
    AddOwnInstance();
    return 3;
}

void GOVChangeDocumentEncoding::ConfigurationCreated() {
    // A purpose other than 111 or 112 sets no message here.
    if (mPurpose == kApplyASCII)
        SetMessage(changedocumentencoding::kAppliedMessage);
    else if (mPurpose == kRemoveASCII)
        SetMessage(changedocumentencoding::kRemovedMessage);
}

void CreateChangeDocumentEncoding(GOVisitorRegistration&) {
    // The registered prototype removes the encoding until ReadSettings or LoadSettings brings
    // another purpose.
    Register(new GOVChangeDocumentEncoding(GOVChangeDocumentEncoding::kRemoveASCII));
}
