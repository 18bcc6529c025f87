/*
 * Withdraws a document's PDF/X claim using the static helpers of GOVChangePDFXVersionKey, which do
 * the detecting and deleting. What is added here is the order of the two steps, the saving of the
 * XMP metadata after the first, and the reporting. The strategy limits the visit to the document,
 * and the class has no settings of its own.
 */
#include "visitors/output/GOVChangeRemovePDFXVersionKey.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"

namespace {
namespace changeremovepdfxversionkey {

const int32_t kClassVersion = 1;
const uint32_t kGOVChangeRemovePDFXVersionKeyWorkflowFlags = 0x120000;
const int32_t kGOVChangeRemovePDFXVersionKeyNameMessage = 474120;
const int32_t kRemovedMessage = 4311140;
const int32_t kGOVChangeRemovePDFXVersionKeyPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;

} // namespace changeremovepdfxversionkey
} // namespace

GOVChangeRemovePDFXVersionKey::GOVChangeRemovePDFXVersionKey() {
    using namespace changeremovepdfxversionkey;
    // ChangeDocument is the one change callback here, so content kinds are dropped and the
    // document kind is added.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeRemovePDFXVersionKeyPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeRemovePDFXVersionKeyWorkflowFlags);
}

GOVChangeRemovePDFXVersionKey::GOVChangeRemovePDFXVersionKey(
    const GOVChangeRemovePDFXVersionKey& other) = default;

GOVChangeRemovePDFXVersionKey::~GOVChangeRemovePDFXVersionKey() = default;

GOVisitorBase* GOVChangeRemovePDFXVersionKey::Clone() const {
    return new GOVChangeRemovePDFXVersionKey(*this);
}

int32_t GOVChangeRemovePDFXVersionKey::GetVersion() const {
    return changeremovepdfxversionkey::kClassVersion;
}

void GOVChangeRemovePDFXVersionKey::GetName(GString& out) const {
    LookupLocalizedString(changeremovepdfxversionkey::kGOVChangeRemovePDFXVersionKeyNameMessage, out);
}

void GOVChangeRemovePDFXVersionKey::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemovePDFXVersionKey::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemovePDFXVersionKey::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemovePDFXVersionKey::ChangeDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    // Collects the outcome so that the first step does not end the method. A document with both
    // legacy properties and a claim gets two instances but still returns 3; one with neither
    // returns 0.
    int32_t result = 0;
    if (GOVChangePDFXVersionKey::HasLegacyProperties(*document)) {
        GOVChangePDFXVersionKey::DeleteLegacyProperties(*document);
        // Saved inside the branch, so that a document without legacy properties is not saved by
        // this step.
        document->SaveXMPMetadata();
        AddOwnInstance();
        result = 3;
    }
    // Tested only now, so the answer reflects the document as the first step left it.
    if (GOVChangePDFXVersionKey::HasPDFXClaim(*document)) {
        GOVChangePDFXVersionKey::RemovePDFXClaim(*document);
        AddOwnInstance();
        result = 3;
    }
    return result;
}

void GOVChangeRemovePDFXVersionKey::ConfigurationCreated() {
    // Both steps count under this one message, so the report does not tell them apart.
    SetMessage(changeremovepdfxversionkey::kRemovedMessage);
}

void CreateChangeRemovePDFXVersionKey(GOVisitorRegistration&) {
    Register(new GOVChangeRemovePDFXVersionKey);
}
