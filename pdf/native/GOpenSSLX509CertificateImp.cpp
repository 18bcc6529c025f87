/*
 * Wraps an X509 object, parsed from PEM text or handed in, and gives back its PEM form and its
 * name fields. Parsing happens in the constructor, and a failure there shows only as a null
 * certificate, which the other methods answer with empty results. GetInfo reads the names on first
 * use and keeps them, while GetPEM encodes the certificate anew on each call and does not return
 * the text it was parsed from.
 */
#include "pdf/native/GOpenSSLX509CertificateImp.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <string>

namespace {

GBuffer ReadNameField(X509_NAME* name, int nid) {
    // With a null buffer the call only returns the length, without the terminator. A country "DE"
    // gives 2, so the buffer below takes 3 bytes and the result keeps 2.
    const int length = X509_NAME_get_text_by_NID(name, nid, nullptr, 0);
    if (length <= 0)
        return GBuffer();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int written = X509_NAME_get_text_by_NID(name, nid, &text[0], length + 1);
    if (written <= 0 || written > length)
        return GBuffer();
    return GBuffer(text.data(), written);
}

// The first common-name entry that converts to UTF-8 and is not empty: a name may hold several,
// in any of the ASN.1 string kinds, and only the conversion reads them all alike.
GBuffer ReadUtf8CommonName(X509_NAME* name) {
    // The search starts after the given index, so -1 begins at the first entry and passing the
    // last hit moves on to the next.
    int index = -1;
    while ((index = X509_NAME_get_index_by_NID(name, NID_commonName, index)) >= 0) {
        X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, index);
        ASN1_STRING* value = entry ? X509_NAME_ENTRY_get_data(entry) : nullptr;
        unsigned char* utf8 = nullptr;
        const int length = value ? ASN1_STRING_to_UTF8(&utf8, value) : -1;
        GBuffer text;
        if (length > 0 && utf8)
            text.Assign(reinterpret_cast<const char*>(utf8), length);
        // The conversion allocates its output, which is released on every round; freeing null does
        // nothing.
        OPENSSL_free(utf8);
        if (!text.IsEmpty())
            return text;
    }
    // Failed conversions can leave errors queued, which TakeOpenSSLErrorBytes would otherwise
    // report for a later, unrelated failure.
    ERR_clear_error();
    return GBuffer();
}

} // namespace

GOpenSSLX509CertificateImp::GOpenSSLX509CertificateImp(const GBuffer& pemText) : mText(pemText) {
    if (pemText.IsEmpty())
        return;
    // The BIO reads the buffer in place without copying, so pemText must stay unchanged until
    // BIO_free.
    BIO* bio = BIO_new_mem_buf(pemText.Data(), pemText.Length());
    if (!bio)
        return;
    mCertificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    mOwned = mCertificate != nullptr;
    BIO_free(bio);
}

// A null certificate is never marked as owned, whatever the caller passes.
GOpenSSLX509CertificateImp::GOpenSSLX509CertificateImp(X509* certificate, bool owned)
    : mCertificate(certificate), mOwned(owned && certificate) {}

GOpenSSLX509CertificateImp::~GOpenSSLX509CertificateImp() {
    if (mOwned)
        X509_free(mCertificate);
}

GBuffer GOpenSSLX509CertificateImp::GetPEM() {
    GBuffer pem;
    if (!mCertificate)
        return pem;
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        return pem;
    if (PEM_write_bio_X509(bio, mCertificate) == 1) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        if (data && length > 0 && length <= 0x7FFFFFFF)
            pem.Assign(data, static_cast<int32_t>(length));
    }
    BIO_free(bio);
    return pem;
}

const GX509CertificateInfo& GOpenSSLX509CertificateImp::GetInfo() {
    if (mInfoRead || !mCertificate)
        return mInfo;
    // Set before reading, so a certificate without some names is not searched again and its
    // missing fields stay empty.
    mInfoRead = true;
    if (X509_NAME* subject = X509_get_subject_name(mCertificate))
        mInfo.mSubjectCommonName = GString(ReadUtf8CommonName(subject), GUtf8EncodingGet(), true);
    X509_NAME* issuer = X509_get_issuer_name(mCertificate);
    if (!issuer)
        return mInfo;
    // Apart from mSubjectCommonName, the fields describe the issuer: mCommonName is the issuer's
    // common name, not the subject's.
    mInfo.mCommonName = GString(ReadNameField(issuer, NID_commonName), GAsciiEncodingGet(), true);
    mInfo.mOrganisation =
        GString(ReadNameField(issuer, NID_organizationName), GAsciiEncodingGet(), true);
    mInfo.mOrganisationalUnit =
        GString(ReadNameField(issuer, NID_organizationalUnitName), GAsciiEncodingGet(), true);
    mInfo.mCountry = ReadNameField(issuer, NID_countryName);
    return mInfo;
}
