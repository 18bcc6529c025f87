#pragma once

#include "core/text/GBuffer.h"
#include "pdf/native/GX509CertificateImp.h"

#include <openssl/types.h>

// A certificate held as an OpenSSL X509 object.
class GOpenSSLX509CertificateImp : public GX509CertificateImp {
public:
    // Parses the PEM text; a text that does not parse leaves the certificate empty.
    explicit GOpenSSLX509CertificateImp(const GBuffer& pemText);
    // Wraps the object; when owned it is freed with this one, otherwise it must outlive it.
    GOpenSSLX509CertificateImp(X509* certificate, bool owned);
    ~GOpenSSLX509CertificateImp() override;

    GBuffer GetPEM() override;
    const GX509CertificateInfo& GetInfo() override;

    // Null for an empty certificate.
    X509* GetX509() const { return mCertificate; }

private:
    GBuffer mText;
    bool mInfoRead = false;
    GX509CertificateInfo mInfo;
    X509* mCertificate = nullptr;
    bool mOwned = false;
};
