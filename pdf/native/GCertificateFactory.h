#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GPKCS7Imp.h"
#include "pdf/native/GPrivateKeyImp.h"
#include "pdf/native/GX509CertificateImp.h"

class GInStream;
class GString;

// A certificate and the private key that belongs to it.
struct GSigningIdentity {
    GX509Certificate mCertificate;
    GPrivateKey mPrivateKey;
};

// A text that does not parse gives an empty certificate.
GX509Certificate CreateCertificateFromPEM(const GBuffer& pemText);
GX509Certificate CreateEmptyCertificate();

// Throws GCryptException 10002 with OpenSSL's reason when the key cannot be read and OpenSSL
// says why; otherwise an unreadable text gives an empty key.
GPrivateKey CreatePrivateKeyFromPEM(const GBuffer& pemText, const GBuffer& passPhrase);
GPrivateKey CreateEmptyPrivateKey();

// Reads a signature over the borrowed content (which must outlive it). Throws GCryptException
// 10004 when the bytes do not parse and 10001 when they are not signed data.
GPKCS7 CreatePKCS7FromDER(GInStream* content, const GBuffer& derBytes);

// Signs the content, read from its start, with a detached signature carrying the signer's and
// the further certificates. The digest is one of "SHA-1", "SHA-256", "SHA-384", "SHA-512" and
// "RIPEMD-160", compared exactly (GCryptException 10003 otherwise). A signing that fails throws
// GCryptException 10000 with OpenSSL's reason; an empty key or certificate throws 10006.
GPKCS7 CreateDetachedSignature(GInStream* content, const GString& digestName,
                               const GPrivateKey& key, const GX509Certificate& signer,
                               const GTable<GX509Certificate>& further);

// Reads the certificate and key of a PKCS#12 file protected by the pass phrase. Failures throw
// GCustomException 2450 (or OpenSSLException, when OpenSSL gave a reason) naming the path.
GSigningIdentity LoadSigningIdentity(const GString& path, const GBuffer& passPhrase);
