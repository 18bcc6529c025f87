#pragma once

#include "model/native/GOSignatureFieldImp.h"
#include "pdf/native/GPKCS7Imp.h"

#include <cstdint>

class GOInteractiveFormField;

// Checks the signature of a field over the document's file as stored. The signature counts only
// when its byte range starts at 0, leaves out exactly the /Contents string, reaches the end of a
// revision (a "%%EOF" line) and lies inside the file.
class GONativeSignatureFieldImp : public GOSignatureFieldImp {
public:
    // Borrows the field, which outlives its implementation.
    explicit GONativeSignatureFieldImp(GOInteractiveFormField* field) : mField(field) {}

    // A file that cannot be opened raises the file stream's exception; every other failure
    // answers 0.
    int32_t Verify() override;
    // What the last Verify found: kBroken until then and whenever it answered 0. A signature
    // that verifies is kContentIntactSignerNotVerified: nobody has said the signer is trusted.
    GSignatureCheck GetCheckResult() const { return mCheck; }

private:
    GOInteractiveFormField* mField;
    GSignatureCheck mCheck = GSignatureCheck::kBroken;
};
