/*
 * Owns an EVP_PKEY and writes it as PKCS#8 PEM text encrypted with AES-256-CBC under the caller's
 * pass phrase, reporting failures as GCryptException.
 */
#include "pdf/native/GOpenSSLPrivateKeyImp.h"

#include "pdf/native/GCertificateLayer.h"
#include "pdf/native/GCryptException.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

GOpenSSLPrivateKeyImp::~GOpenSSLPrivateKeyImp() {
    EVP_PKEY_free(mKey);
}

GBuffer GOpenSSLPrivateKeyImp::GetPEM(const GBuffer& passPhrase) {
    // A clear key written out could end in a file or a log; only the encrypted form leaves.
    if (!mKey || passPhrase.IsEmpty())
        throw GCryptException(GCryptException::kInvalidArgument);
    // The secure-memory BIO uses OpenSSL's secure heap when the process has set one up, and
    // ordinary memory otherwise.
    BIO* bio = BIO_new(BIO_s_secmem());
    if (!bio)
        throw GCryptException(GCryptException::kUnsupportedPrivateKey, TakeOpenSSLErrorBytes());
    GBuffer pem;
    const bool written =
        PEM_write_bio_PKCS8PrivateKey(bio, mKey, EVP_aes_256_cbc(), passPhrase.Data(),
                                      passPhrase.Length(), nullptr, nullptr) == 1;
    if (written) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        if (data && length > 0 && length <= 0x7FFFFFFF)
            pem.Assign(data, static_cast<int32_t>(length));
    }
    // Freed before the check below, so the throw cannot leak the BIO; a failed write and an
    // unusable length both arrive there as an empty text.
    BIO_free(bio);
    if (pem.IsEmpty())
        throw GCryptException(GCryptException::kUnsupportedPrivateKey, TakeOpenSSLErrorBytes());
    return pem;
}
