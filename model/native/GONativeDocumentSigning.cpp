// The signed save of the native document.
#include "model/native/GONativeDocumentImp.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOSigningRequest.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GONativeDigitalSignatureSupportImp.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

namespace {

// Identifies the localized text for a field that was not found; the field's name is put in as its
// argument.
constexpr int32_t kSignedSaveSignatureNotFound = 1130600;
// AppendOnly: the file may only grow by updates from now on.
constexpr int32_t kSignedSaveSigFlagAppendOnly = 2;
// Room beyond a trial signature's size: signing times and digests are of fixed size, so a
// signature of the same credentials differs by a few bytes at most.
constexpr int32_t kSignedSaveReservationMargin = 256;

// The last top-level signature field whose full name is the name; null when none is.
GOSignatureField* SignedSaveFindSigningField(const GADoc& doc, const GString& name,
                                             GSharedObject<GOInteractiveFormField>& holder) {
    // This table ends with the function, so holder takes a reference to the field found. The
    // returned pointer is good only as long as the caller keeps holder.
    GTable<GSharedObject<GOInteractiveFormField>> fields;
    GOObjectFactory::Instance()->GetFormManager(doc)->FindFieldsByType(
        fields, GBuffer("Sig"), GOInteractiveFormManager::kAllFields);
    for (int32_t i = fields.GetCount() - 1; i >= 0; --i) {
        auto* field = dynamic_cast<GOSignatureField*>(fields[i].Get());
        if (field && field->GetFullName() == name) {
            holder = fields[i];
            return field;
        }
    }
    return nullptr;
}

// The bytes /Contents reserves: a trial signature with the credentials, and a margin.
int32_t SignedSaveSignatureReservation(const GSigningIdentity& identity,
                                       const GString& digestName) {
    // Really signs a short sample with the private key, so an exception from signing comes up
    // here, before the document is written. The sample's length hardly matters, since a detached
    // signature does not contain the signed bytes.
    const GBuffer sample("the size of a signature of these credentials");
    GMemoryInStream content(sample);
    const int32_t length =
        CreateDetachedSignature(&content, digestName, identity.mPrivateKey, identity.mCertificate,
                                GTable<GX509Certificate>())
            ->GetDER()
            .Length();
    // A trial signature of 1800 bytes asks for 2056, which is raised to the field's minimum when
    // that is larger.
    const int32_t wanted = length + kSignedSaveReservationMargin;
    return wanted < GOSignatureField::kMinimumContentsLength
               ? GOSignatureField::kMinimumContentsLength
               : wanted;
}

void SignedSaveSendSigned(int32_t id, const GADoc& doc, const GADict& field,
                          const GAObject& value) {
    GSignal<GADocDigSignatureMessage>::Get(id)->Send(GADocDigSignatureMessage{doc, field, value});
}

} // namespace

// Runs in two stages: the try block prepares the field and saves with the patcher listening, and
// the rest sends the signals and makes up for a save that did not happen. The four flags carry the
// outcome across, because the objects of the try block are gone by then.
void GONativeDocumentImp::SaveSigned(const GADocSaveParams& params, GOSigningRequest& request) {
    const GADoc doc = mDocument->GetPDFDoc();
    const GString& name = request.GetFieldName();
    bool notFound = false;
    bool loaded = false;
    bool saved = false;
    bool patchFailed = false;
    try {
        GSharedObject<GOInteractiveFormField> holder;
        GOSignatureField* field = SignedSaveFindSigningField(doc, name, holder);
        if (!field) {
            GString text = GetLocalizedString(kSignedSaveSignatureNotFound);
            text.ReplaceArgs(name);
            request.Notify(text);
            notFound = true;
        } else {
            GPathName credentials;
            GBuffer password;
            request.TakeCredentials(credentials, password);
            GSigningIdentity identity;
            try {
                identity = LoadSigningIdentity(credentials.GetString(), password);
            } catch (...) {
                // The password is wiped on this path too, whatever type the exception has, before
                // the outer handler sees it.
                GOSigningRequest::Wipe(password);
                throw;
            }
            GOSigningRequest::Wipe(password);
            // From here on a failure is also reported by signal; earlier ones reach only the
            // request's sink.
            loaded = true;
            // The space for the signature must be in the field before the save, because the
            // patcher fills it in the finished file.
            field->PrepareSignatureValue(
                identity.mCertificate,
                SignedSaveSignatureReservation(identity, request.GetDigestName()));
            // Flags already set are kept: 1 becomes 3.
            GOCachedFieldDict::SetSigFlags(doc, GOCachedFieldDict::GetSigFlags(doc) |
                                                    kSignedSaveSigFlagAppendOnly);
            // Must exist before Save and outlive it, as it acts on the message sent once the file
            // is written. Its result is read before it goes out of scope.
            GONativeDigitalSignatureSupportImp::DigSigPatcher patcher(
                doc, name, identity.mCertificate, identity.mPrivateKey, request.GetDigestName());
            doc.Save(params);
            // Set only when Save has returned, so an exception before this point leads to the
            // plain save at the end.
            saved = true;
            // The file is written but not signed: that is a failure of signing, not of saving.
            if (!patcher.HasActed() || patcher.HasFailed()) {
                patchFailed = true;
                request.Notify(patcher.HasFailed() ? patcher.GetFailureText()
                                                   : GString("the signed file was not patched"));
            }
        }
    } catch (const GException& e) {
        request.Notify(e.GetFullMessageText());
    }
    // This save stands outside the try block, so its exceptions go to the caller and not to the
    // request's sink. No signal is sent, as there is no field to name.
    if (notFound) {
        doc.Save(params);
        return;
    }

    // The field is looked up again because the first holder ended with the try block. If the
    // search fails, the dictionary stays invalid and no signal is sent.
    GSharedObject<GOInteractiveFormField> holder;
    GOSignatureField* field = nullptr;
    try {
        field = SignedSaveFindSigningField(doc, name, holder);
    } catch (const GException& e) {
        request.Notify(e.GetFullMessageText());
    }
    const GADict fieldDict = field ? field->GetDict() : GADict();
    if (saved) {
        // Returns even without a field: the file has been written, and going on would save it a
        // second time.
        if (!fieldDict.IsValid())
            return;
        if (patchFailed)
            SignedSaveSendSigned(GADocDigSignatureMessage::kSigningFailed, doc, fieldDict,
                                 GAObject());
        else
            SignedSaveSendSigned(GADocDigSignatureMessage::kDidSaveSigned, doc, fieldDict,
                                 fieldDict.Get("V"));
        return;
    }
    // The failure is signalled before the document is saved without a signature, with a null value
    // in place of /V.
    if (loaded && fieldDict.IsValid())
        SignedSaveSendSigned(GADocDigSignatureMessage::kSigningFailed, doc, fieldDict, GAObject());
    doc.Save(params);
}
