#include "variables/GvLockEnvelope.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/streams/GMD5Context.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GString.h"
#include "pdf/native/GAESEnDeCrypt.h"
#include "pdf/native/GASecureRandom.h"

#include <openssl/evp.h>

#include <new>

namespace {

constexpr int32_t kRandomALength = 11;
constexpr int32_t kRandomBLength = 5;
constexpr int32_t kDigestOffset = 11;
constexpr int32_t kSaltOffset = 27;
constexpr int32_t kCheckOffset = 43;
constexpr int32_t kRandomBOffset = 59;
constexpr int kLockIterations = 100000;

// Mixed into the cipher key, so that a key is never just a digest of what the header shows.
const unsigned char kKeyConstant[16] = {0x51, 0x7a, 0x56, 0x2d, 0x76, 0x61, 0x72, 0x2d,
                                        0x6c, 0x6f, 0x63, 0x6b, 0x2d, 0x6b, 0x65, 0x79};

struct Md5 {
    Md5() { GMD5Init(context); }
    Md5& Add(const void* data, int32_t length) {
        if (length > 0)
            GMD5Update(context, data, uint32_t(length));
        return *this;
    }
    Md5& Add(const GBuffer& bytes) { return Add(bytes.Data(), bytes.Length()); }
    GBuffer Final() {
        unsigned char digest[16];
        GMD5Final(digest, context);
        return GBuffer(digest, 16);
    }
    GMD5Context context;
};

GBuffer Slice(const GBuffer& bytes, int32_t offset, int32_t length) {
    return GBuffer(bytes.Data() + offset, length);
}

// Each 16-byte value is masked with a digest of A, B and a label of its own, so it comes back
// from A and B alone.
GBuffer Mask(const GBuffer& value, const GBuffer& a, const GBuffer& b, char label) {
    const GBuffer mask = Md5().Add(a).Add(b).Add(&label, 1).Final();
    GBuffer masked(value);
    for (int32_t i = 0; i < masked.Length() && i < mask.Length(); ++i)
        masked.WritableCStr()[i] = char(masked.Data()[i] ^ mask.Data()[i]);
    return masked;
}

GBuffer CheckValue(const GBuffer& a, const GBuffer& digest, const GBuffer& salt, const GBuffer& b,
                   const char* body, int32_t bodyLength) {
    return Md5().Add(a).Add(digest).Add(salt).Add(b).Add(body, bodyLength).Final();
}

GBuffer CipherKey(const GBuffer& digest, const GBuffer& salt) {
    return Md5().Add(digest).Add(salt).Add(kKeyConstant, 16).Final();
}

GBuffer ReadAll(GInStream& stream) {
    GBuffer all;
    GBuffer chunk;
    while (stream.Read(chunk, 65536) > 0)
        all += chunk;
    return all;
}

} // namespace

GBuffer GvRandomBytes(int32_t count) {
    GBuffer bytes;
    if (count <= 0)
        return bytes;
    bytes.SetLength(count);
    GASecureRandomBytes(bytes.WritableCStr(), count, false);
    return bytes;
}

GBuffer GvMakeSalt() {
    return GvRandomBytes(kGvSaltLength);
}

GBuffer GvLockDigest(const GString& password, const GBuffer& salt) {
    const GBuffer utf8 = password.Encode(GUtf8EncodingGet());
    unsigned char digest[kGvLockDigestLength];
    if (PKCS5_PBKDF2_HMAC(utf8.Data(), utf8.Length(),
                          reinterpret_cast<const unsigned char*>(salt.Data()), salt.Length(),
                          kLockIterations, EVP_sha256(), kGvLockDigestLength, digest) != 1)
        throw GSimpleException(GException::kGeneral);
    return GBuffer(digest, kGvLockDigestLength);
}

GBuffer GvWriteEnvelope(const GBuffer& digest, const GBuffer& salt, const GBuffer& inner) {
    GMemoryInStream source(inner);
    GAESEnDeCrypt cipher(source, CipherKey(digest, salt), GAESEnDeCrypt::kEncrypt,
                         GAESEnDeCrypt::kModeCBC, GBuffer(), true);
    const GBuffer body = ReadAll(cipher);
    const GBuffer a = GvRandomBytes(kRandomALength);
    const GBuffer b = GvRandomBytes(kRandomBLength);
    GBuffer envelope;
    envelope += a;
    envelope += Mask(digest, a, b, 'd');
    envelope += Mask(salt, a, b, 's');
    envelope += CheckValue(a, digest, salt, b, body.Data(), body.Length());
    envelope += b;
    envelope += body;
    return envelope;
}

bool GvOpenEnvelope(const GBuffer& envelope, GBuffer& digest, GBuffer& salt, GBuffer& inner) {
    digest.SetLength(0);
    salt.SetLength(0);
    inner.SetLength(0);
    if (envelope.Length() < kGvEnvelopeHeaderLength)
        return false;
    const GBuffer a = Slice(envelope, 0, kRandomALength);
    const GBuffer b = Slice(envelope, kRandomBOffset, kRandomBLength);
    const GBuffer openDigest = Mask(Slice(envelope, kDigestOffset, 16), a, b, 'd');
    const GBuffer openSalt = Mask(Slice(envelope, kSaltOffset, 16), a, b, 's');
    const char* body = envelope.Data() + kGvEnvelopeHeaderLength;
    const int32_t bodyLength = envelope.Length() - kGvEnvelopeHeaderLength;
    if (CheckValue(a, openDigest, openSalt, b, body, bodyLength) !=
        Slice(envelope, kCheckOffset, 16))
        return false;
    try {
        const GBuffer cipherText(body, bodyLength);
        GMemoryInStream source(cipherText);
        GAESEnDeCrypt cipher(source, CipherKey(openDigest, openSalt), GAESEnDeCrypt::kDecrypt,
                             GAESEnDeCrypt::kModeCBC, GBuffer(), true);
        inner = ReadAll(cipher);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // A body cut short, or one whose padding is wrong: the envelope is unusable.
        inner.SetLength(0);
        return false;
    }
    digest = openDigest;
    salt = openSalt;
    return true;
}
