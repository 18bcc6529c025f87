/*
 * Encodes a PKCS#7 signature to DER and checks it over its content stream. Verify first asks
 * whether content and signature match, and only then, with usable anchors, runs a second pass that
 * also builds the signer's chain. Both passes go through VerifyOnce, which rewinds the shared
 * content stream, so its read position is not kept. The stored signer and further certificates are
 * only handed out and take no part in checking.
 */
#include "pdf/native/GOpenSSLPKCS7Imp.h"

#include "core/streams/GInStream.h"
#include "pdf/native/GOpenSSLX509CertificateImp.h"
#include "pdf/native/GStreamBIO.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace {

// Certificates of other implementations carry nothing OpenSSL can use.
X509* GOpenSSLPKCS7ImpX509Of(const GX509Certificate& certificate) {
    const auto* imp = dynamic_cast<const GOpenSSLX509CertificateImp*>(certificate.Get());
    return imp ? imp->GetX509() : nullptr;
}

} // namespace

GOpenSSLPKCS7Imp::GOpenSSLPKCS7Imp(GInStream* content, PKCS7* signature,
                                   const GX509Certificate& signer,
                                   const GTable<GX509Certificate>& further)
    : mContent(content), mSigner(signer), mFurther(further), mSignature(signature) {}

GOpenSSLPKCS7Imp::~GOpenSSLPKCS7Imp() {
    PKCS7_free(mSignature);
}

const GBuffer& GOpenSSLPKCS7Imp::GetDER() {
    if (!mDER.IsEmpty() || !mSignature)
        return mDER;
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        return mDER;
    // A failed encoding leaves mDER empty, so the next call tries again instead of keeping the
    // failure.
    if (i2d_PKCS7_bio(bio, mSignature) == 1) {
        char* data = nullptr;
        // The data pointer refers to the BIO's own memory, so the bytes must be copied before
        // BIO_free.
        const long length = BIO_get_mem_data(bio, &data);
        if (data && length > 0 && length <= 0x7FFFFFFF)
            mDER.Assign(data, static_cast<int32_t>(length));
    }
    BIO_free(bio);
    return mDER;
}

bool GOpenSSLPKCS7Imp::VerifyOnce(X509_STORE* store, int flags) {
    if (!mSignature || !mContent)
        return false;
    // An earlier pass leaves the stream at its end, and a digest over the remaining bytes would
    // not match.
    mContent->Rewind();
    BIO* content = NewInStreamBIO(mContent);
    if (!content)
        return false;
    // With no certificates passed in, OpenSSL looks for the signer's certificate among those
    // embedded in the signature.
    const bool verified =
        PKCS7_verify(mSignature, nullptr, store, content, nullptr, flags | PKCS7_BINARY) == 1;
    BIO_free(content);
    // A failed check is an answer, not an error: nothing may linger for the next caller.
    ERR_clear_error();
    return verified;
}

GSignatureCheck GOpenSSLPKCS7Imp::Verify(const GTable<GX509Certificate>& trusted) {
    // PKCS7_NOVERIFY skips the chain check, so failure here concerns the signature or content and
    // not trust.
    if (!VerifyOnce(nullptr, PKCS7_NOVERIFY))
        return GSignatureCheck::kBroken;
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return GSignatureCheck::kContentIntactSignerNotVerified;
    bool anchored = false;
    for (int32_t i = 0; i < trusted.GetCount(); ++i) {
        X509* anchor = GOpenSSLPKCS7ImpX509Of(trusted[i]);
        if (anchor && X509_STORE_add_cert(store, anchor) == 1)
            anchored = true;
    }
    // With an empty trusted table anchored stays false, the content is not read again and the
    // answer is kContentIntactSignerNotVerified.
    const bool chainVerified = anchored && VerifyOnce(store, 0);
    X509_STORE_free(store);
    return chainVerified ? GSignatureCheck::kValid
                         : GSignatureCheck::kContentIntactSignerNotVerified;
}
