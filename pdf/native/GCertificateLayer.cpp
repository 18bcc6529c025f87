#include "pdf/native/GCertificateLayer.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/platform/GFoundationStart.h"
#include "pdf/native/GStreamBIO.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>

namespace {

int32_t GCertificateLayerSInitCount = 0;
bool sOpenSSLPrepared = false;
// The legacy provider is the layer's own and goes with its last end.
OSSL_PROVIDER* sLegacyProvider = nullptr;

const GStringTableBuiltInEntry kCertificateMessages[] = {
    {10000, "An error occured while encrypting/decrypting"},
    {10001, "Unsupported PKCS#7 object"},
    {10002, "Unsupported private key"},
    {10003, "Unsupported algorithm"},
    {10004, "Decoding error"},
    {10005, "Data contains unknown ASN.1 Object ID"},
    {10006, "Invalid argument"},
    {10007, "Encoding error"},
    {10050, "%1 : %2"},
    {10051, "could not open %1"},
    {10052, "%1 did not contain a valid pkcs12 structure"},
    {10053, "error while parsing %1"},
    {10054, "error while parsing private key from %1"},
    {10055, "%1 did not contain a private key"},
    {10056, "error while parsing public key certificate from %1"},
    {10057, "%1 did not contain a public key certificate"},
};

bool PrepareOpenSSL() {
    if (sOpenSSLPrepared)
        return true;
    if (OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr) !=
            1 ||
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) != 1)
        return false;
    sOpenSSLPrepared = true;
    return true;
}

// Without the legacy provider PKCS#12 files protected with RC2 do not open; a system without it
// still signs and verifies. A plain load would switch the default provider off for the whole
// process (OpenSSL only falls back to it while nothing was loaded explicitly), so the default
// one is kept active beside it, and stays when the legacy one goes.
void LoadLegacyProvider() {
    sLegacyProvider = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    if (!sLegacyProvider)
        ERR_clear_error();
}

void UnloadLegacyProvider() {
    if (sLegacyProvider)
        OSSL_PROVIDER_unload(sLegacyProvider);
    sLegacyProvider = nullptr;
}

} // namespace

bool InitCertificateLayer() {
    if (GCertificateLayerSInitCount > 0) {
        ++GCertificateLayerSInitCount;
        return true;
    }
    if (!FoundationStart())
        return false;
    if (!PrepareOpenSSL() || !CreateStreamBIOMethods()) {
        FreeStreamBIOMethods();
        FoundationEnd();
        return false;
    }
    LoadLegacyProvider();
    RegisterStringTable(
        "enUS", "WinAnsiEncoding", kCertificateMessages,
        static_cast<int32_t>(sizeof(kCertificateMessages) / sizeof(kCertificateMessages[0])),
        false);
    GCertificateLayerSInitCount = 1;
    return true;
}

void TerminateCertificateLayer() {
    if (GCertificateLayerSInitCount <= 0 || --GCertificateLayerSInitCount > 0)
        return;
    UnloadLegacyProvider();
    FreeStreamBIOMethods();
    FoundationEnd();
}

int32_t GetCertificateLayerInitCount() {
    return GCertificateLayerSInitCount;
}

GBuffer TakeOpenSSLErrorBytes() {
    const unsigned long error = ERR_get_error();
    if (error == 0)
        return GBuffer();
    char text[256];
    ERR_error_string_n(error, text, sizeof(text));
    return GBuffer(text);
}

GString TakeOpenSSLErrorText() {
    return GString(TakeOpenSSLErrorBytes(), GAsciiEncodingGet(), true);
}
