#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GX509CertificateImp.h"

#include <cstdint>

// What checking a signature found. A signature whose content digest matches proves only that
// the content is unchanged since someone holding the embedded certificate's key signed it; who
// that was is known only when the certificate chains up to a certificate the caller trusts.
enum class GSignatureCheck : int32_t {
    kBroken = 0,
    kContentIntactSignerNotVerified = 1,
    kValid = 2,
};

// A detached PKCS#7 signature over a content stream, reached through counted handles
// (GPKCS7).
class GPKCS7Imp {
public:
    GPKCS7Imp() = default;
    GPKCS7Imp(const GPKCS7Imp&) = delete;
    GPKCS7Imp& operator=(const GPKCS7Imp&) = delete;
    virtual ~GPKCS7Imp();

    // The signature's DER bytes, made once.
    virtual const GBuffer& GetDER() = 0;
    // Reads the content from its start. kValid needs the signer's chain to verify against the
    // trusted certificates; without any the answer is at best
    // kContentIntactSignerNotVerified.
    virtual GSignatureCheck Verify(const GTable<GX509Certificate>& trusted) = 0;
    virtual GX509Certificate GetSignerCertificate() = 0;
    virtual const GTable<GX509Certificate>& GetCertificates() = 0;
};

using GPKCS7 = GSmartPtr<GPKCS7Imp>;
