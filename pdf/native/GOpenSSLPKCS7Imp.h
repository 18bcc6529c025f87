#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GPKCS7Imp.h"

#include <openssl/pkcs7.h>
#include <openssl/types.h>

class GInStream;

// A detached PKCS#7 signature held as an OpenSSL PKCS7 object, which this object owns, over a
// borrowed content stream that must outlive it.
class GOpenSSLPKCS7Imp : public GPKCS7Imp {
public:
    // Takes the signature over and keeps counted copies of the certificates.
    GOpenSSLPKCS7Imp(GInStream* content, PKCS7* signature, const GX509Certificate& signer,
                     const GTable<GX509Certificate>& further);
    ~GOpenSSLPKCS7Imp() override;

    const GBuffer& GetDER() override;
    GSignatureCheck Verify(const GTable<GX509Certificate>& trusted) override;
    GX509Certificate GetSignerCertificate() override { return mSigner; }
    const GTable<GX509Certificate>& GetCertificates() override { return mFurther; }

private:
    // Whether the signature verifies over the content read from its start; a store also checks
    // the signer's chain.
    bool VerifyOnce(X509_STORE* store, int flags);

    GInStream* mContent;
    GX509Certificate mSigner;
    GTable<GX509Certificate> mFurther;
    GBuffer mDER;
    PKCS7* mSignature;
};
