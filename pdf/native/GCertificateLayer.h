#pragma once

#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

// Texts of the certificate layer's messages that are filled with a path or an OpenSSL text.
enum GCertificateMessage : int32_t {
    kCertMessageWithOpenSSLError = 10050,
    kCertCouldNotOpen = 10051,
    kCertNoPKCS12 = 10052,
    kCertParseError = 10053,
    kCertPrivateKeyParseError = 10054,
    kCertNoPrivateKey = 10055,
    kCertCertificateParseError = 10056,
    kCertNoCertificate = 10057,
};

// The counted start and end of the certificate layer. The first start starts the foundation,
// prepares OpenSSL once per process (ciphers, digests and error strings), loads the legacy
// provider beside the default one so that RC2-protected PKCS#12 files open, makes the stream BIO
// methods and registers the layer's texts; the end that balances it unloads the legacy provider,
// frees the BIO methods and ends the foundation.
bool InitCertificateLayer();
void TerminateCertificateLayer();
int32_t GetCertificateLayerInitCount();

// The text of the oldest error in the thread's OpenSSL error queue, taken off the queue; empty
// when the queue is empty.
GBuffer TakeOpenSSLErrorBytes();
GString TakeOpenSSLErrorText();
