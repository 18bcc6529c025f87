#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

// The name fields of a certificate's issuer, and the common name of its subject (the signer a
// signature names); a field the name lacks stays empty.
struct GX509CertificateInfo {
    GString mCommonName;
    GString mOrganisation;
    GString mOrganisationalUnit;
    GBuffer mCountry;
    // The first common-name entry of the subject that converts to UTF-8 and is not empty.
    GString mSubjectCommonName;
};

// A public-key certificate, reached through counted handles (GX509Certificate).
class GX509CertificateImp {
public:
    GX509CertificateImp() = default;
    GX509CertificateImp(const GX509CertificateImp&) = delete;
    GX509CertificateImp& operator=(const GX509CertificateImp&) = delete;
    virtual ~GX509CertificateImp();

    // The certificate as PEM text; empty for a certificate without contents.
    virtual GBuffer GetPEM() = 0;
    virtual const GX509CertificateInfo& GetInfo() = 0;
};

using GX509Certificate = GSmartPtr<GX509CertificateImp>;
