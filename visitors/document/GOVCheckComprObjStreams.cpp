/*
 * Walks the PDF objects of a document with a compression visitor and reports the document when
 * that visitor has found compressed storage that counts. One flag decides how much of the object
 * tree is left out and which description is shown. The flag lives in a member and in a published
 * setting: PublishDefaults and PublishValues copy the member out, and LoadSettings copies the
 * setting back. CheckDocument reads only the member, so a changed setting takes effect after
 * LoadSettings.
 */
#include "visitors/document/GOVCheckComprObjStreams.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVCheckObjectCompression.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkcomprobjstreams {

const int32_t kNameMessage = 492985;
const int32_t kPDFXDescriptionMessage = 492986;
const int32_t kRecordMessage = 4309109;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kCheckAccordingPDFXKey("CheckAccordingPDFX");

} // namespace checkcomprobjstreams
} // namespace

// The flag is set in the initialiser list because PublishDefaults, at the end, declares its
// current value as the default. Page and soft-mask contents are taken out of the strategy and the
// document kind is put in, since the test runs in CheckDocument.
GOVCheckComprObjStreams::GOVCheckComprObjStreams(bool checkAccordingPDFX)
    : mCheckAccordingPDFX(checkAccordingPDFX) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkcomprobjstreams::kPageContentKind) |
                                     GOObjectKindSet(checkcomprobjstreams::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkcomprobjstreams::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkcomprobjstreams::kWorkflowFlags);
    PublishDefaults();
}

GOVCheckComprObjStreams::GOVCheckComprObjStreams(const GOVCheckComprObjStreams& other) = default;

GOVCheckComprObjStreams::~GOVCheckComprObjStreams() = default;

GOVisitorBase* GOVCheckComprObjStreams::Clone() const {
    return new GOVCheckComprObjStreams(*this);
}

void GOVCheckComprObjStreams::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kCheckAccordingPDFXTag, mCheckAccordingPDFX);
}

bool GOVCheckComprObjStreams::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kCheckAccordingPDFXTag, mCheckAccordingPDFX);
    // Brings the published setting in line with the flag just read; without it a later
    // LoadSettings could put the old value back.
    PublishValues();
    return true;
}

void GOVCheckComprObjStreams::PublishDefaults() {
    DeclareSetting(checkcomprobjstreams::kCheckAccordingPDFXKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckAccordingPDFX)));
}

void GOVCheckComprObjStreams::PublishValues() {
    SetSetting(checkcomprobjstreams::kCheckAccordingPDFXKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckAccordingPDFX)));
}

void GOVCheckComprObjStreams::LoadSettings() {
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkcomprobjstreams::kCheckAccordingPDFXKey).Get()))
        mCheckAccordingPDFX = *value;
}

void GOVCheckComprObjStreams::CheckDocument(GODocument* document) {
    const GADoc& doc = document->GetPDFDoc();
    GAVCheckObjectCompression compression;
    GAPartialProcessingStrategy strategy(false, false);
    // Keys added here are the ones the walk leaves out, so the flag narrows the walk by one more
    // key.
    strategy.AddKey(GName("Metadata"));
    if (mCheckAccordingPDFX)
        strategy.AddKey(GName("StructTreeRoot"));
    {
        GProgressSection section(0.0);
        doc.Process(compression, strategy);
    }
    // A compressed object is enough by itself. A candidate counts only in an unmodified document:
    // with no compressed object, one candidate and IsModified() true, the method returns without a
    // report.
    if (!compression.FoundCompressedObject() &&
        !(compression.FoundCandidate() && !doc.IsModified()))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckComprObjStreams::GetName(GString& out) const {
    LookupLocalizedString(checkcomprobjstreams::kNameMessage, out);
}

void GOVCheckComprObjStreams::GetDescription(GString& out) const {
    // With the flag off there is no separate text, so the name serves as the description.
    LookupLocalizedString(mCheckAccordingPDFX ? checkcomprobjstreams::kPDFXDescriptionMessage
                                              : checkcomprobjstreams::kNameMessage,
                          out);
}

void GOVCheckComprObjStreams::ConfigurationCreated() {
    SetMessage(checkcomprobjstreams::kRecordMessage);
}

void CreateCheckComprObjStreams(GOVisitorRegistration&) {
    Register(new GOVCheckComprObjStreams(false));
}
