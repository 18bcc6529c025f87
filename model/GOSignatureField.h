#pragma once

#include "model/GOInteractiveFormField.h"

// A field of type /Sig. Its PDF-backed signing implementation comes with the digital-signature
// support; until then the field is the plain field of kind 80.
class GOSignatureField : public GOInteractiveFormField {
public:
    static constexpr int32_t kKind = 80;

    GOSignatureField(const GADict& fieldDict, GOInteractiveFormField* parent);
    // A new field of type Sig; the document's /AcroForm /SigFlags gets bit 1 (signatures
    // exist).
    GOSignatureField(const GADoc& doc, GOInteractiveFormField* parent, const GString& partialName);
    ~GOSignatureField() override;

    // Kinds 1, 76 and 80.
    const GOObjectKindSet& GetKindSet() const override;

protected:
    GOInteractiveFormField* NewFieldOn(const GADict& fieldDict) const override;
};
