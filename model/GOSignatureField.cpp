/*
 * Builds signature fields over an existing dictionary or new in a document, and marks the document
 * only in the second case.
 */
#include "model/GOSignatureField.h"

#include "model/GOObjectKindSet.h"
#include "model/native/GOCachedFieldDict.h"
#include "pdf/objects/GADoc.h"

namespace {

constexpr int32_t kSignaturesExist = 1;

} // namespace

GOSignatureField::GOSignatureField(const GADict& fieldDict, GOInteractiveFormField* parent)
    : GOInteractiveFormField(fieldDict, parent) {}

GOSignatureField::GOSignatureField(const GADoc& doc, GOInteractiveFormField* parent,
                                   const GString& partialName)
    : GOInteractiveFormField(doc, parent, GBuffer("Sig"), partialName) {
    // The OR keeps flags that are already set: 2 becomes 3, and 3 stays 3.
    GOCachedFieldDict::SetSigFlags(doc, GOCachedFieldDict::GetSigFlags(doc) | kSignaturesExist);
}

GOSignatureField::~GOSignatureField() = default;

const GOObjectKindSet& GOSignatureField::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOInteractiveFormField::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOInteractiveFormField* GOSignatureField::NewFieldOn(const GADict& fieldDict) const {
    // Uses the dictionary constructor, so SigFlags is not touched, and the field starts without a
    // parent.
    return new GOSignatureField(fieldDict, nullptr);
}
