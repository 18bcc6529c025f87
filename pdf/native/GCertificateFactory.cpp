#include "pdf/native/GCertificateFactory.h"

#include "core/encodings/GPlatformEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GInStream.h"
#include "core/text/GString.h"
#include "pdf/native/GCertificateLayer.h"
#include "pdf/native/GCryptException.h"
#include "pdf/native/GOpenSSLPKCS7Imp.h"
#include "pdf/native/GOpenSSLPrivateKeyImp.h"
#include "pdf/native/GOpenSSLX509CertificateImp.h"
#include "pdf/native/GStreamBIO.h"
#include "pdf/native/OpenSSLException.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Detached, content copied byte for byte, no signed attributes, no S/MIME capabilities.
constexpr int kSigningFlags = PKCS7_DETACHED | PKCS7_BINARY | PKCS7_NOATTR | PKCS7_NOSMIMECAP;

struct DigestName {
    const char* mName;
    const char* mOpenSSLName;
};

// Every digest, SHA-1 included, is passed explicitly: left to itself OpenSSL would pick the
// key's default (SHA-256), and a caller who asked for SHA-1 would get something else.
const DigestName kDigests[] = {
    {"SHA-1", "SHA1"},     {"SHA-256", "SHA256"},       {"SHA-384", "SHA384"},
    {"SHA-512", "SHA512"}, {"RIPEMD-160", "RIPEMD160"},
};

X509* X509Of(const GX509Certificate& certificate) {
    const auto* imp = dynamic_cast<const GOpenSSLX509CertificateImp*>(certificate.Get());
    return imp ? imp->GetX509() : nullptr;
}

EVP_PKEY* GCertificateFactoryKeyOf(const GPrivateKey& key) {
    const auto* imp = dynamic_cast<const GOpenSSLPrivateKeyImp*>(key.Get());
    return imp ? imp->GetKey() : nullptr;
}

// The pass phrase as OpenSSL's callback hands it over, so that bytes of any value and length
// pass (a zero byte included) without a terminated copy.
int PassPhraseCallback(char* out, int size, int, void* data) {
    const GBuffer* passPhrase = static_cast<const GBuffer*>(data);
    if (!passPhrase || !out || size <= 0 || passPhrase->Length() > size)
        return -1;
    std::memcpy(out, passPhrase->Data(), static_cast<size_t>(passPhrase->Length()));
    return passPhrase->Length();
}

GString FilledText(int32_t id, const GString& path) {
    GString text = GetLocalizedString(id);
    text.ReplaceArgs(path);
    return text;
}

[[noreturn]] void ThrowWithPath(int32_t id, const GString& path) {
    throw GCustomException(GException::kGeneral, FilledText(id, path));
}

// Adopts the X509 (a reference the caller took) into a counted handle.
GX509Certificate AdoptCertificate(X509* certificate) {
    return GX509Certificate(new GOpenSSLX509CertificateImp(certificate, true));
}

// A certificate held by a signature; the handle keeps its own reference, so it stays usable
// after the signature is gone.
GX509Certificate ShareCertificate(X509* certificate) {
    if (X509_up_ref(certificate) != 1)
        throw GCryptException(GCryptException::kDecodingError, TakeOpenSSLErrorBytes());
    return AdoptCertificate(certificate);
}

PKCS7* SignPKCS7WithDigest(X509* certificate, EVP_PKEY* key, STACK_OF(X509) * further, BIO* content,
                           const EVP_MD* digest, int flags) {
    PKCS7* signature = PKCS7_sign(nullptr, nullptr, nullptr, nullptr, flags | PKCS7_PARTIAL);
    if (!signature)
        return nullptr;
    // Checks that the key belongs to the certificate and adds the certificate.
    bool made = PKCS7_sign_add_signer(signature, certificate, key, digest, flags) != nullptr;
    for (int i = 0; made && i < sk_X509_num(further); ++i)
        made = PKCS7_add_certificate(signature, sk_X509_value(further, i)) == 1;
    if (made)
        made = PKCS7_final(signature, content, flags) == 1;
    if (!made) {
        PKCS7_free(signature);
        return nullptr;
    }
    return signature;
}

// Frees what the PKCS#12 file gave on every path.
struct PKCS12Parts {
    FILE* mFile = nullptr;
    PKCS12* mStructure = nullptr;
    EVP_PKEY* mKey = nullptr;
    X509* mCertificate = nullptr;

    PKCS12Parts() = default;
    PKCS12Parts(const PKCS12Parts&) = delete;
    PKCS12Parts& operator=(const PKCS12Parts&) = delete;
    ~PKCS12Parts() {
        EVP_PKEY_free(mKey);
        X509_free(mCertificate);
        PKCS12_free(mStructure);
        if (mFile)
            std::fclose(mFile);
    }
};

} // namespace

GX509Certificate CreateCertificateFromPEM(const GBuffer& pemText) {
    return GX509Certificate(new GOpenSSLX509CertificateImp(pemText));
}

GX509Certificate CreateEmptyCertificate() {
    return GX509Certificate(new GOpenSSLX509CertificateImp(nullptr, false));
}

GPrivateKey CreatePrivateKeyFromPEM(const GBuffer& pemText, const GBuffer& passPhrase) {
    ERR_clear_error();
    BIO* bio = BIO_new_mem_buf(pemText.Data(), pemText.Length());
    EVP_PKEY* key = nullptr;
    if (bio) {
        key = PEM_read_bio_PrivateKey(bio, nullptr, PassPhraseCallback,
                                      const_cast<GBuffer*>(&passPhrase));
        BIO_free(bio);
    }
    if (!key && ERR_peek_error() != 0)
        throw GCryptException(GCryptException::kUnsupportedPrivateKey, TakeOpenSSLErrorBytes());
    return GPrivateKey(new GOpenSSLPrivateKeyImp(key));
}

GPrivateKey CreateEmptyPrivateKey() {
    return GPrivateKey(new GOpenSSLPrivateKeyImp(nullptr));
}

GPKCS7 CreatePKCS7FromDER(GInStream* content, const GBuffer& derBytes) {
    ERR_clear_error();
    BIO* bio = BIO_new_mem_buf(derBytes.Data(), derBytes.Length());
    PKCS7* signature = bio ? d2i_PKCS7_bio(bio, nullptr) : nullptr;
    BIO_free(bio);
    if (!signature)
        throw GCryptException(GCryptException::kDecodingError, TakeOpenSSLErrorBytes());
    // The signer and certificate lists exist only in signed data; reading them from another
    // kind would read a different member of OpenSSL's union.
    if (!PKCS7_type_is_signed(signature) || !signature->d.sign) {
        PKCS7_free(signature);
        throw GCryptException(GCryptException::kUnsupportedPKCS7);
    }
    GX509Certificate signer;
    GTable<GX509Certificate> further;
    try {
        STACK_OF(X509)* signers = PKCS7_get0_signers(signature, nullptr, 0);
        X509* first = sk_X509_num(signers) > 0 ? sk_X509_value(signers, 0) : nullptr;
        sk_X509_free(signers);
        ERR_clear_error();
        if (first)
            signer = ShareCertificate(first);
        STACK_OF(X509)* certificates = signature->d.sign->cert;
        for (int i = 0; i < sk_X509_num(certificates); ++i) {
            X509* certificate = sk_X509_value(certificates, i);
            if (!first || X509_cmp(certificate, first) != 0)
                further.Append(ShareCertificate(certificate));
        }
        return GPKCS7(new GOpenSSLPKCS7Imp(content, signature, signer, further));
    } catch (...) {
        PKCS7_free(signature);
        throw;
    }
}

GPKCS7 CreateDetachedSignature(GInStream* content, const GString& digestName,
                               const GPrivateKey& key, const GX509Certificate& signer,
                               const GTable<GX509Certificate>& further) {
    const char* openSSLName = nullptr;
    for (const DigestName& digest : kDigests) {
        if (digestName == GString(digest.mName))
            openSSLName = digest.mOpenSSLName;
    }
    if (!openSSLName)
        throw GCryptException(GCryptException::kUnsupportedAlgorithm);
    X509* certificate = X509Of(signer);
    EVP_PKEY* privateKey = GCertificateFactoryKeyOf(key);
    if (!content || !certificate || !privateKey)
        throw GCryptException(GCryptException::kInvalidArgument);

    ERR_clear_error();
    EVP_MD* digest = EVP_MD_fetch(nullptr, openSSLName, nullptr);
    if (!digest)
        throw GCryptException(GCryptException::kUnsupportedAlgorithm, TakeOpenSSLErrorBytes());
    STACK_OF(X509)* stack = sk_X509_new_null();
    bool stacked = stack != nullptr;
    for (int32_t i = 0; stacked && i < further.GetCount(); ++i) {
        X509* other = X509Of(further[i]);
        if (other)
            stacked = sk_X509_push(stack, other) > 0;
    }
    PKCS7* signature = nullptr;
    if (stacked) {
        content->Rewind();
        BIO* bio = NewInStreamBIO(content);
        if (bio)
            signature =
                SignPKCS7WithDigest(certificate, privateKey, stack, bio, digest, kSigningFlags);
        BIO_free(bio);
    }
    sk_X509_free(stack);
    EVP_MD_free(digest);
    // An empty signature must never pass for a made one.
    if (!signature)
        throw GCryptException(GCryptException::kCryptFailed, TakeOpenSSLErrorBytes());
    ERR_clear_error();
    return GPKCS7(new GOpenSSLPKCS7Imp(content, signature, signer, further));
}

GSigningIdentity LoadSigningIdentity(const GString& path, const GBuffer& passPhrase) {
    GSigningIdentity identity;
    identity.mCertificate = CreateEmptyCertificate();
    identity.mPrivateKey = CreateEmptyPrivateKey();

    const GBuffer nativePath = path.Encode(GetSystemAnsiEncoding());
    const std::string fileName(nativePath.Data() ? nativePath.Data() : "",
                               static_cast<size_t>(nativePath.Length()));
    PKCS12Parts parts;
    if (fileName.empty() || fileName.find('\0') != std::string::npos)
        ThrowWithPath(kCertCouldNotOpen, path);
    parts.mFile = std::fopen(fileName.c_str(), "rb");
    if (!parts.mFile)
        ThrowWithPath(kCertCouldNotOpen, path);
    ERR_clear_error();
    parts.mStructure = d2i_PKCS12_fp(parts.mFile, nullptr);
    if (!parts.mStructure) {
        ERR_clear_error();
        ThrowWithPath(kCertNoPKCS12, path);
    }
    // PKCS12_parse wants a terminated text; the copy is wiped as soon as it is read.
    std::string pass(passPhrase.Data() ? passPhrase.Data() : "",
                     static_cast<size_t>(passPhrase.Length()));
    const int parsed =
        PKCS12_parse(parts.mStructure, pass.c_str(), &parts.mKey, &parts.mCertificate, nullptr);
    OPENSSL_cleanse(&pass[0], pass.size());
    if (parsed != 1)
        throw OpenSSLException(FilledText(kCertParseError, path));
    if (!parts.mKey)
        ThrowWithPath(kCertNoPrivateKey, path);
    if (!parts.mCertificate)
        ThrowWithPath(kCertNoCertificate, path);
    ERR_clear_error();

    // The key stays an OpenSSL object: a clear PEM copy in memory is one more place to leak it.
    identity.mPrivateKey = GPrivateKey(new GOpenSSLPrivateKeyImp(parts.mKey));
    parts.mKey = nullptr;
    identity.mCertificate = AdoptCertificate(parts.mCertificate);
    parts.mCertificate = nullptr;
    return identity;
}
