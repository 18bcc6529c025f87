#pragma once

#include "model/elements/GOInteractiveFormField.h"
#include "pdf/native/GPrivateKeyImp.h"
#include "pdf/native/GX509CertificateImp.h"

#include <cstdint>
#include <memory>

class GOSignatureFieldImp;
class GString;

// A field of type /Sig. Its PDF-backed implementation (from the native factory) checks its
// signature; preparing a signature value and signing the saved file are the signed save's steps.
class GOSignatureField : public GOInteractiveFormField {
public:
    static constexpr int32_t kKind = 80;
    // The smallest reservation for the signature under /Contents, in bytes.
    static constexpr int32_t kMinimumContentsLength = 1200;
    // How far from the signature dictionary's start the placeholders are looked for, besides
    // the hexadecimal digits of the reservation.
    static constexpr int32_t kPlaceholderWindow = 3000;

    GOSignatureField(const GADict& fieldDict, GOInteractiveFormField* parent);
    // A new field of type Sig; the document's /AcroForm /SigFlags gets bit 1 (signatures
    // exist).
    GOSignatureField(const GADoc& doc, GOInteractiveFormField* parent, const GString& partialName);
    ~GOSignatureField() override;

    // Kinds 1, 76 and 80.
    const GOObjectKindSet& GetKindSet() const override;

    // 1 when the signature verifies over the file as stored (the signer is not checked against
    // trusted certificates: see the implementation's check result), 0 otherwise.
    int32_t Verify();
    // Null when the factory made none.
    GOSignatureFieldImp* GetSignatureImp() const { return mSignatureImp.get(); }

    // Replaces /V by a new indirect signature dictionary whose /ByteRange and /Contents are
    // placeholders (contentsLength zero bytes, at least kMinimumContentsLength), named after the
    // certificate's subject. Sends 749 and 750 around the removal of an old value, then 744.
    void PrepareSignatureValue(const GX509Certificate& certificate, int32_t contentsLength);
    // After the document was written: finds the placeholders of /V in the file, writes the byte
    // range, signs the two ranges with the digest and writes the signature; the file is on the
    // disk and /V read again afterwards. Every failure raises an exception, and nothing is
    // written before the placeholders were found exactly as prepared.
    void SignAndPatch(const GX509Certificate& certificate, const GPrivateKey& key,
                      const GString& digestName);

protected:
    GOInteractiveFormField* NewFieldOn(const GADict& fieldDict) const override;

private:
    void MakeSignatureImp();
    void PatchSignedFile(const GX509Certificate& certificate, const GPrivateKey& key,
                         const GString& digestName);

    std::unique_ptr<GOSignatureFieldImp> mSignatureImp;
};
