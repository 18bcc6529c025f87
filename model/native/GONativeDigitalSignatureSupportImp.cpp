#include "model/native/GONativeDigitalSignatureSupportImp.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GAString.h"

#include <memory>
#include <string>

namespace {

constexpr int32_t kSupportDidSaveSignal = 706;

void SupportSendFieldMessage(int32_t id, const GADict& field) {
    GSignal<GADocDigSignatureMessage>::Get(id)->Send(
        GADocDigSignatureMessage{field.GetDoc(), field, GAObject()});
}

// The last element of /Fields that is a dictionary named by /T; empty when none is.
GADict SupportFindTopLevelField(const GAArray& fields, const GString& name) {
    for (int32_t i = fields.GetCount() - 1; i >= 0; --i) {
        const GAObject element = fields.Get(i);
        if (element.GetType() != GAObjectImp::kDict)
            continue;
        const GADict dict(element);
        GString partial;
        if (dict.TryGetText("T", partial) && partial == name)
            return dict;
    }
    return GADict();
}

// A widget of the field: its own dictionary merged with the field's, or a kid of it.
bool SupportIsWidgetOf(GOAnnotation& annotation, const GADict& field) {
    const GADict& dict = annotation.GetDict();
    const GAObject subtype = dict.Get("Subtype");
    if (subtype.GetType() != GAObjectImp::kName || !GAName(subtype).EqualsChars("Widget"))
        return false;
    if (dict == field)
        return true;
    const GAObject parent = dict.Get("Parent");
    return parent.GetType() == GAObjectImp::kDict && parent.GetImp() == field.GetImp();
}

} // namespace

// ---- The patcher

GONativeDigitalSignatureSupportImp::DigSigPatcher::DigSigPatcher(
    const GADoc& doc, const GString& fieldName, const GX509Certificate& certificate,
    const GPrivateKey& key, const GString& digestName)
    : mDoc(doc), mFieldName(fieldName), mCertificate(certificate), mKey(key),
      mDigestName(digestName) {
    Connect(kSupportDidSaveSignal);
}

GONativeDigitalSignatureSupportImp::DigSigPatcher::~DigSigPatcher() = default;

void GONativeDigitalSignatureSupportImp::DigSigPatcher::Receive(
    int32_t, const GADocDidSaveMessage& message) {
    if (!mDoc.IsValid() || !message.mDoc.IsValid() || message.mDoc.GetImp() != mDoc.GetImp())
        return;
    Disconnect(kSupportDidSaveSignal);
    mActed = true;
    // The save itself went well: a failure to sign is the signed save's to report, not the
    // writer's.
    try {
        SignField();
    } catch (const GException& e) {
        mFailed = true;
        mFailureText = e.GetFullMessageText();
    }
}

void GONativeDigitalSignatureSupportImp::DigSigPatcher::SignField() {
    GTable<GSharedObject<GOInteractiveFormField>> fields;
    GOObjectFactory::Instance()->GetFormManager(mDoc)->FindFieldsByType(
        fields, GBuffer("Sig"), GOInteractiveFormManager::kAllFields);
    for (int32_t i = fields.GetCount() - 1; i >= 0; --i) {
        if (!(fields[i]->GetFullName() == mFieldName))
            continue;
        auto* field = dynamic_cast<GOSignatureField*>(fields[i].Get());
        if (field) {
            field->SignAndPatch(mCertificate, mKey, mDigestName);
            return;
        }
    }
    mFailed = true;
    mFailureText = GString("the signature field was not found after the save");
}

bool GONativeDigitalSignatureSupportImp::PatchByteRange(GAPDFFile& file, int64_t offset,
                                                        int32_t width, int64_t r0, int64_t r1,
                                                        int64_t r2, int64_t r3) {
    std::string text = "[" + std::to_string(r0) + " " + std::to_string(r1) + " " +
                       std::to_string(r2) + " " + std::to_string(r3);
    if (width <= 0 || text.size() >= static_cast<size_t>(width))
        return false;
    text += "]";
    text.resize(static_cast<size_t>(width), ' ');
    const GBuffer bytes(text.data(), static_cast<int32_t>(text.size()));
    file.SetPosition(offset);
    if (file.Write(bytes) != bytes.Length())
        throw GCustomException(1130606, GString("the signed file could not be written"));
    return true;
}

// ---- Fields

void GONativeDigitalSignatureSupportImp::CreateSignatureField(const GADoc& doc,
                                                              const GString& fieldName,
                                                              int32_t pageIndex, int32_t x1,
                                                              int32_t y1, int32_t x2, int32_t y2,
                                                              const GADict& appearance) {
    doc.InvalidatePermissions();
    GADict fieldDict;
    {
        GODocument document(doc, false);
        const int32_t count = document.GetPageCount();
        if (pageIndex < 0 || pageIndex >= count)
            return;
        const GSharedObject<GOPage> page = document.GetPage(pageIndex);
        const GSharedObject<GOInteractiveFormField> field =
            GOObjectFactory::Instance()->GetFormManager(doc)->CreateSignatureField(fieldName,
                                                                                   nullptr);
        const GRectBase<double> rect(x1, y1, x2, y2);
        auto widget = std::make_unique<GOAnnotWidget>(doc, rect);
        widget->SetAppearanceDict(appearance);
        widget->SetFormField(field.Get(), true);
        page->AddAnnotation(std::move(widget));
        fieldDict = field->GetDict();
    }
    SupportSendFieldMessage(GADocDigSignatureMessage::kDidCreateField, fieldDict);
}

void GONativeDigitalSignatureSupportImp::RemoveSignatureField(const GADoc& doc,
                                                              const GString& fieldName) {
    doc.InvalidatePermissions();
    const GAObject acroForm = doc.GetRoot().Get("AcroForm");
    if (acroForm.GetType() != GAObjectImp::kDict)
        return;
    const GAObject fieldsObject = GADict(acroForm).Get("Fields");
    if (fieldsObject.GetType() != GAObjectImp::kArray)
        return;
    const GADict field = SupportFindTopLevelField(GAArray(fieldsObject), fieldName);
    if (!field.IsValid())
        return;
    {
        GODocument document(doc, false);
        for (int32_t i = document.GetPageCount() - 1; i >= 0; --i) {
            const GSharedObject<GOPage> page = document.GetPage(i);
            const GTable<GOAnnotation*> annotations = page->GetAnnotations();
            for (int32_t k = annotations.GetCount() - 1; k >= 0; --k) {
                if (SupportIsWidgetOf(*annotations[k], field))
                    page->RemoveAnnotation(annotations[k]);
            }
        }
    }
    GOObjectFactory::Instance()->GetFormManager(doc)->RemoveField(field);
    const GAObject fields = GADict(acroForm).Get("Fields");
    if (fields.GetType() == GAObjectImp::kArray && GAArray(fields).GetCount() == 0)
        doc.GetRoot().Remove("AcroForm");
    SupportSendFieldMessage(GADocDigSignatureMessage::kDidRemoveField, field);
}
