/*
 * Wraps a form field around an implementation that the native factory makes in both constructors,
 * so Verify has either something to ask or a null that it answers with 0. A field made from a
 * document also marks that document as holding signatures.
 */
#include "model/elements/GOSignatureField.h"

#include "model/GOObjectKindSet.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOSignatureFieldImp.h"
#include "pdf/objects/GADoc.h"

namespace {

constexpr int32_t kSignaturesExist = 1;

} // namespace

GOSignatureField::GOSignatureField(const GADict& fieldDict, GOInteractiveFormField* parent)
    : GOInteractiveFormField(fieldDict, parent) {
    MakeSignatureImp();
}

GOSignatureField::GOSignatureField(const GADoc& doc, GOInteractiveFormField* parent,
                                   const GString& partialName)
    : GOInteractiveFormField(doc, parent, GBuffer("Sig"), partialName) {
    MakeSignatureImp();
    // The old flags are read first and the bit is added, so other bits survive: 2 becomes 3, and 3
    // stays 3.
    GOCachedFieldDict::SetSigFlags(doc, GOCachedFieldDict::GetSigFlags(doc) | kSignaturesExist);
}

GOSignatureField::~GOSignatureField() = default;

// Runs in the constructor body, since the factory is handed this field and needs its base part
// built.
void GOSignatureField::MakeSignatureImp() {
    mSignatureImp = GONativeObjectImpFactory::Instance()->CreateSignatureFieldImp(this);
}

const GOObjectKindSet& GOSignatureField::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOInteractiveFormField::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

int32_t GOSignatureField::Verify() {
    return mSignatureImp ? mSignatureImp->Verify() : 0;
}

GOInteractiveFormField* GOSignatureField::NewFieldOn(const GADict& fieldDict) const {
    return new GOSignatureField(fieldDict, nullptr);
}
