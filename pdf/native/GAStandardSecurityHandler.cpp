/*
 * Implements password-based PDF encryption: it opens existing encryption dictionaries, makes new
 * ones for a save, and ciphers strings and streams. Revisions 2 to 4 derive the file key from the
 * user password with MD5 and RC4, while revision 6 uses a random file key, stored encrypted under
 * each password. Opening and changing passwords both work on a second handler that is assigned to
 * this one only after the last check, so a failure leaves the old state. The entries depend on one
 * another, so the order in which SetPasswords computes them matters. Afterwards the file key,
 * version and methods are all that the cipher calls need.
 */
#include "pdf/native/GAStandardSecurityHandler.h"

#include "core/encodings/GStringPrep.h"
#include "core/streams/GException.h"
#include "core/streams/GMD5Context.h"
#include "core/streams/GMemoryInStream.h"
#include "pdf/native/GAESEnDeCrypt.h"
#include "pdf/native/GAEncryptDict.h"
#include "pdf/native/GASecureRandom.h"
#include "pdf/native/GRC4EnDeCrypt.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAString.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The standard's password padding string.
const uint8_t kPasswordPad[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                  0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                  0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

// Every permission except document assembly and the two lowest bits.
constexpr int32_t kPermissionsAllButAssembly = -1028;
// Printing, high-quality printing, modifying, copying, annotating, form filling and
// accessibility.
constexpr int32_t kPermissionsWithoutOwner = 0xB3C;

constexpr int32_t kRevision6PasswordLimit = 127;

// Indexes into GASecurityOptions::mValues.
enum { kLevel, kPrinting, kChanges, kCopying, kMetadata };

// Marked noreturn so that a function may end in it without a return value, as CipherFor does.
[[noreturn]] void Fail(int32_t errorId) {
    throw GAExLowLevel(errorId);
}

void Wipe(GBuffer& bytes) {
    // The bytes are overwritten before the length drops to 0, since afterwards they could no
    // longer be reached. OPENSSL_cleanse is used because a plain memset of memory about to be
    // dropped may be optimized away.
    if (bytes.Length() > 0)
        OPENSSL_cleanse(bytes.WritableCStr(), static_cast<size_t>(bytes.Length()));
    bytes.SetLength(0);
}

const uint8_t* Bytes(const GBuffer& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.Data());
}

uint8_t* WritableBytes(GBuffer& bytes) {
    return reinterpret_cast<uint8_t*>(bytes.WritableCStr());
}

// A buffer that wipes itself: for keys and passwords on the stack.
struct SecretBuffer {
    GBuffer mBytes;
    SecretBuffer() = default;
    explicit SecretBuffer(const GBuffer& bytes) : mBytes(bytes) {}
    ~SecretBuffer() { Wipe(mBytes); }
    // Every secret has one holder that wipes it; copies have to be asked for through the explicit
    // constructor.
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
};

// The result has exactly 32 bytes. "abc" gives its 3 bytes and the first 29 of the padding, an
// empty password the whole padding, and a password of 40 bytes only its first 32. A password that
// is already padded therefore comes out unchanged, which CheckOwnerPassword relies on.
GBuffer PadPassword(const GBuffer& password) {
    GBuffer padded;
    const int32_t take = std::min(password.Length(), 32);
    padded.Append(password.Data(), take);
    padded.Append(kPasswordPad, 32 - take);
    return padded;
}

// Calls to Add can be chained, and the context is wiped with the object. Finish ends the digest,
// so each digest takes a new object, as the loops of 50 passes show.
class MD5 {
public:
    MD5() { GMD5Init(mContext); }
    ~MD5() { OPENSSL_cleanse(&mContext, sizeof mContext); }
    MD5& Add(const void* bytes, int32_t n) {
        if (n > 0)
            GMD5Update(mContext, bytes, static_cast<uint32_t>(n));
        return *this;
    }
    MD5& Add(const GBuffer& bytes) { return Add(bytes.Data(), bytes.Length()); }
    GBuffer Finish() {
        unsigned char digest[16];
        GMD5Final(digest, mContext);
        GBuffer out(digest, 16);
        OPENSSL_cleanse(digest, sizeof digest);
        return out;
    }

private:
    GMD5Context mContext;
};

// RC4 is its own inverse: the same call with the same key encrypts and decrypts, so the code needs
// no direction for it.
void RC4InPlace(const GBuffer& key, GBuffer& bytes) {
    if (bytes.Length() > 0)
        GRC4EnDeCrypt::Apply(key, WritableBytes(bytes), bytes.Length());
}

// RC4 with the key XOR-ed with each pass number in turn.
void RC4Passes(const GBuffer& key, GBuffer& bytes, int32_t first, int32_t last) {
    // Both ends are included and the direction follows from them: 1 to 19 encrypts, 19 to 0 undoes
    // it. Pass 0 leaves the key as it is and so reverses the plain RC4InPlace that came before
    // pass 1.
    const int32_t step = first <= last ? 1 : -1;
    SecretBuffer passKey(key);
    for (int32_t pass = first;; pass += step) {
        uint8_t* passBytes = WritableBytes(passKey.mBytes);
        // Each pass starts from the original key, not from the key of the pass before: a key byte
        // 0x5A becomes 0x59 in pass 3.
        for (int32_t i = 0; i < key.Length(); ++i)
            passBytes[i] = static_cast<uint8_t>(Bytes(key)[i] ^ pass);
        RC4InPlace(passKey.mBytes, bytes);
        if (pass == last)
            break;
    }
}

// Lowest byte first: -1028 is 0xFFFFFBFC and gives FC FB FF FF with a count of 4. With a count of
// 3, object number 300 gives 2C 01 00 and higher bits are dropped.
void AppendLittleEndian(GBuffer& out, uint32_t value, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        out.AppendByte(static_cast<uint8_t>(value >> (8 * i)));
}

// One pass of AES without padding over whole blocks: CBC with the vector, or ECB without one.
GBuffer AESBlocks(const GBuffer& key, const GBuffer& iv, const GBuffer& data, bool encrypt) {
    const EVP_CIPHER* cipher = nullptr;
    const bool cbc = !iv.IsEmpty();
    // Any length other than 16 selects AES-256, which reads 32 key bytes, so callers must pass a
    // key of 16 or 32 bytes.
    if (key.Length() == 16)
        cipher = cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    else
        cipher = cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                       EVP_CIPHER_CTX_free);
    GBuffer out;
    out.SetLength(data.Length());
    int written = 0;
    // With padding off, one update call puts out every whole block and no final call is needed.
    // Data that is not a multiple of 16 bytes leaves written short of the length and fails here.
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), cbc ? Bytes(iv) : nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_CipherUpdate(context.get(), WritableBytes(out), &written, Bytes(data), data.Length()) !=
            1 ||
        written != data.Length())
        Fail(GAException::kEncryptionTrailer);
    return out;
}

// A vector of full length is needed even though it is zero, because AESBlocks takes an empty one
// as the request for ECB.
GBuffer ZeroVector() {
    GBuffer zero;
    zero.SetLength(16);
    std::memset(zero.WritableCStr(), 0, 16);
    return zero;
}

GBuffer Digest(const EVP_MD* md, const GBuffer& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.Data(), static_cast<size_t>(data.Length()), digest, &length, md, nullptr) !=
        1)
        Fail(GAException::kEncryptionTrailer);
    GBuffer out(digest, static_cast<int32_t>(length));
    OPENSSL_cleanse(digest, sizeof digest);
    return out;
}

// The revision-6 password hash: SHA-256 of the input, then rounds of AES-128-CBC over 64
// repetitions and a SHA-2 digest chosen by the cipher text, at least 64 of them.
GBuffer Hash6(const GBuffer& password, const GBuffer& salt, const GBuffer& userKey) {
    // The user entries pass an empty userKey, the owner entries the 48 bytes of U. The first
    // digest has 32 bytes; later rounds may leave 48 or 64, of which the first 16 serve as key and
    // the next 16 as vector.
    SecretBuffer k(Digest(EVP_sha256(), password + salt + userKey));
    SecretBuffer repeated;
    for (int32_t round = 1;; ++round) {
        SecretBuffer once(password + k.mBytes + userKey);
        repeated.mBytes.SetLength(0);
        // Repeating 64 times also makes the length a multiple of 16, whatever the password's
        // length: 5 bytes of password and 32 of digest give 64 * 37 = 2368 bytes, or 148 blocks.
        for (int32_t i = 0; i < 64; ++i)
            repeated.mBytes += once.mBytes;
        const SecretBuffer e(
            AESBlocks(k.mBytes.Mid(0, 16), k.mBytes.Mid(16, 16), repeated.mBytes, true));
        // The first 16 bytes as a big-endian number modulo 3: 256 is 1 modulo 3.
        int32_t sum = 0;
        for (int32_t i = 0; i < 16; ++i)
            sum += Bytes(e.mBytes)[i];
        const EVP_MD* md = sum % 3 == 0 ? EVP_sha256() : sum % 3 == 1 ? EVP_sha384() : EVP_sha512();
        k.mBytes = Digest(md, e.mBytes);
        const int32_t last = Bytes(e.mBytes)[e.mBytes.Length() - 1];
        // The rounds count from 1, so the earliest end is round 64 with a last byte of at most 32.
        // A byte is at most 255, so round 287 is the latest possible end.
        if (round >= 64 && last <= round - 32)
            break;
    }
    return k.mBytes.Mid(0, 32);
}

// Strict UTF-8 to UTF-16 units in machine order; false for malformed text.
bool Utf8ToUnits(const GBuffer& text, GBuffer& out) {
    // For example C3 A9 gives 0x03 << 6 | 0x29 = 0xE9. On failure out may hold the units decoded
    // so far, so the result must be used only after true.
    const uint8_t* bytes = Bytes(text);
    const int32_t n = text.Length();
    for (int32_t i = 0; i < n;) {
        const uint8_t lead = bytes[i];
        uint32_t code = 0;
        int32_t extra = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1Fu;
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0Fu;
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07u;
            extra = 3;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes would be
        // read.
        if (n - i - 1 < extra)
            return false;
        for (int32_t k = 1; k <= extra; ++k) {
            const uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The lead bytes alone do not exclude overlong forms: E0 80 80 would decode to 0, below
        // the 0x800 that three bytes must reach. Values of the surrogate range are refused too, so
        // ED A0 80 fails.
        const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            // U+1F600 becomes 0xF600 here, whose upper ten bits 0x3D and lower ten bits 0x200 give
            // the pair D83D DE00.
            code -= 0x10000;
            out.AppendUInt16(static_cast<uint16_t>(0xD800 + (code >> 10)));
            out.AppendUInt16(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.AppendUInt16(static_cast<uint16_t>(code));
        }
        i += extra + 1;
    }
    return true;
}

// UTF-16 units (basic plane only, as the prepared text is) to UTF-8.
GBuffer UnitsToUtf8(const GBuffer& units) {
    GBuffer out;
    const int32_t count = units.Length() / 2;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t unit = 0;
        // Copied out instead of read through a pointer, as the buffer's bytes need not be aligned
        // for 16-bit access. The unit 0x00E9 becomes C3 A9.
        std::memcpy(&unit, units.Data() + 2 * i, 2);
        if (unit < 0x80) {
            out.AppendByte(static_cast<uint8_t>(unit));
        } else if (unit < 0x800) {
            out.AppendByte(static_cast<uint8_t>(0xC0 | (unit >> 6)));
            out.AppendByte(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            out.AppendByte(static_cast<uint8_t>(0xE0 | (unit >> 12)));
            out.AppendByte(static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            out.AppendByte(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
    }
    return out;
}

// The revision-6 form of a password: SASLprep over its characters, cut to 127 bytes.
GBuffer PreparePassword6(const GBuffer& password, bool rejectUnassigned) {
    if (password.IsEmpty())
        return GBuffer();
    SecretBuffer units;
    SecretBuffer prepared;
    if (!Utf8ToUnits(password, units.mBytes) ||
        !SASLPrep(units.mBytes, prepared.mBytes, rejectUnassigned))
        Fail(GAException::kPasswordSASLPrep);
    GBuffer utf8 = UnitsToUtf8(prepared.mBytes);
    // The cut counts bytes and may fall inside a character. That does no harm to matching, because
    // saving and opening cut at the same place.
    if (utf8.Length() > kRevision6PasswordLimit)
        utf8.SetLength(kRevision6PasswordLimit);
    return utf8;
}

// Version 3 and, below, revision 5 are left out, so files that use them are refused and not read
// with the wrong algorithm.
bool IsKnownVersion(int32_t v) {
    return v == 1 || v == 2 || v == 4 || v == 5;
}

bool IsKnownRevision(int32_t r) {
    return r == 2 || r == 3 || r == 4 || r == 6;
}

// A method that ciphers, and so needs a crypt filter naming it.
bool IsCipherMethod(int32_t method) {
    return method == GAStandardSecurityHandler::kMethodV2 ||
           method == GAStandardSecurityHandler::kMethodAESV2 ||
           method == GAStandardSecurityHandler::kMethodAESV3;
}

} // namespace

// A new handler is not usable yet: version 0 makes CipherFor throw, and without authentication
// both password getters answer false.
GAStandardSecurityHandler::GAStandardSecurityHandler()
    : mVersion(0), mKeyLength(0), mUserAuthenticated(false), mOwnerAuthenticated(false),
      mRevision(0), mPermissions(0), mEncryptMetadata(true), mStreamMethod(kMethodIdentity),
      mStringMethod(kMethodIdentity) {}

GAStandardSecurityHandler::GAStandardSecurityHandler(const GAStandardSecurityHandler& other) =
    default;

// Old secrets are wiped before the new ones come in, so the test for self-assignment is essential:
// without it the handler would wipe its own source. A field added to the class has to be added to
// this list as well, because the final step of opening and of SetPasswords goes through here.
GAStandardSecurityHandler&
GAStandardSecurityHandler::operator=(const GAStandardSecurityHandler& other) {
    if (this != &other) {
        Wipe();
        mFilter = other.mFilter;
        mVersion = other.mVersion;
        mKeyLength = other.mKeyLength;
        mOwnerPassword = other.mOwnerPassword;
        mUserPassword = other.mUserPassword;
        mUserAuthenticated = other.mUserAuthenticated;
        mOwnerAuthenticated = other.mOwnerAuthenticated;
        mFileKey = other.mFileKey;
        mFileId = other.mFileId;
        mFileKey6 = other.mFileKey6;
        mRevision = other.mRevision;
        mO = other.mO;
        mU = other.mU;
        mOE = other.mOE;
        mUE = other.mUE;
        mPermissions = other.mPermissions;
        mPerms = other.mPerms;
        mEncryptMetadata = other.mEncryptMetadata;
        mStreamMethod = other.mStreamMethod;
        mStringMethod = other.mStringMethod;
    }
    return *this;
}

GAStandardSecurityHandler::~GAStandardSecurityHandler() {
    Wipe();
}

// The leading :: selects the buffer function above; inside the class the plain name would find
// this method.
void GAStandardSecurityHandler::Wipe() {
    ::Wipe(mOwnerPassword);
    ::Wipe(mUserPassword);
    ::Wipe(mFileKey);
    ::Wipe(mFileKey6);
}

// Returns a new handler that the caller owns and that has accepted the password, or throws.
// keyLengthGuessed may be null.
GAStandardSecurityHandler* GAStandardSecurityHandler::Open(const GADict& encrypt,
                                                           const GBuffer& fileId,
                                                           const GBuffer& password,
                                                           bool* keyLengthGuessed) {
    if (keyLengthGuessed)
        *keyLengthGuessed = false;
    GAEncryptDict values;
    // These are starting values for the reader to replace. A revision that stays at -1 is refused
    // by IsKnownRevision on the path for older versions.
    values.mP = -1;
    values.mR = -1;
    try {
        ReadEncryptDict(encrypt, values);
    } catch (const GAExWrongObjectType&) {
        Fail(GAException::kEncryptionTrailer);
    }
    std::unique_ptr<GAStandardSecurityHandler> handler(new GAStandardSecurityHandler());
    // AES-256 files that leave streams and strings plain (encrypting only embedded files) are
    // still of revision 6, and their plain data must stay plain.
    if (values.mStreamMethod == kMethodAESV3 || values.mV == 5) {
        handler->OpenRevision6(values.mFilter, values.mO, values.mU, values.mOE, values.mUE,
                               values.mP, values.mPerms, fileId, values.mEncryptMetadata, password);
        // OpenRevision6 sets both methods to AES-256, so the values from the dictionary must be
        // put in after it returns.
        handler->mStreamMethod = values.mStreamMethod;
        handler->mStringMethod = values.mStringMethod;
    } else {
        const auto open = [&](int32_t keyLength) {
            handler->OpenRevision2To4(values.mFilter, values.mO, values.mU, fileId, values.mP,
                                      values.mR, keyLength, values.mV, values.mEncryptMetadata,
                                      values.mStreamMethod, values.mStringMethod, password);
        };
        // Revision 3 writers use 128-bit keys: a dictionary that lost its Length is tried so
        // before the password is refused.
        const bool mayGuess = values.mV == 2 && values.mR >= 3 && !values.mKeyLengthGiven;
        try {
            open(values.mKeyLength);
        } catch (const GAExLowLevel& e) {
            // Only a refused password leads to the second try; a malformed dictionary would fail
            // again in the same way. If 16 bytes fail too, that exception goes to the caller and
            // the flag stays false.
            if (!mayGuess || e.GetErrorId() != GAException::kUnknownPassword)
                throw;
            open(16);
            if (keyLengthGuessed)
                *keyLengthGuessed = true;
        }
    }
    return handler.release();
}

// The digest takes the padded password, O, the permissions, the file id and, where it applies, the
// metadata marker, in this fixed order. A change to any of them changes the key, so those fields
// must be final before this is called.
GBuffer GAStandardSecurityHandler::ComputeFileKey(const GBuffer& password) const {
    const int32_t n = mRevision == 2 ? 5 : mKeyLength;
    MD5 md5;
    md5.Add(PadPassword(password)).Add(mO);
    GBuffer p;
    AppendLittleEndian(p, static_cast<uint32_t>(mPermissions), 4);
    md5.Add(p).Add(mFileId);
    // Files that leave their metadata plain get a different key from revision 4 on. Earlier
    // revisions have no such marker, which is why ApplySecurityOptions raises the revision in that
    // case.
    if (mRevision >= 4 && !mEncryptMetadata)
        md5.Add("\xFF\xFF\xFF\xFF", 4);
    SecretBuffer key(md5.Finish());
    if (mRevision >= 3) {
        // Only the first n bytes go into each further pass, whereas ComputeOwnerKey hashes the
        // whole digest each time. With a key shorter than 16 bytes the two give different results,
        // so the loops cannot be shared.
        for (int32_t pass = 0; pass < 50; ++pass)
            key.mBytes = MD5().Add(key.mBytes.Data(), n).Finish();
    }
    return key.mBytes.Mid(0, n);
}

GBuffer GAStandardSecurityHandler::ComputeOwnerKey(const GBuffer& ownerPassword) const {
    SecretBuffer digest(MD5().Add(PadPassword(ownerPassword)).Finish());
    if (mRevision >= 3) {
        for (int32_t pass = 0; pass < 50; ++pass)
            digest.mBytes = MD5().Add(digest.mBytes).Finish();
    }
    return digest.mBytes.Mid(0, mRevision == 2 ? 5 : mKeyLength);
}

// O is the padded user password encrypted under a key made from the owner password, so whoever
// knows the owner password can recover the user password. Without an owner password the user
// password takes its place.
GBuffer GAStandardSecurityHandler::ComputeO(const GBuffer& ownerPassword,
                                            const GBuffer& userPassword) const {
    const SecretBuffer key(ComputeOwnerKey(ownerPassword.IsEmpty() ? userPassword : ownerPassword));
    GBuffer o = PadPassword(userPassword);
    RC4InPlace(key.mBytes, o);
    // Together with the plain pass above, these make 20 passes, which CheckOwnerPassword undoes by
    // counting from 19 down to 0.
    if (mRevision >= 3)
        RC4Passes(key.mBytes, o, 1, 19);
    return o;
}

// Revision 2 encrypts the fixed padding, so its 32 bytes depend on the key alone. Later revisions
// encrypt a 16-byte digest that also covers the file id.
GBuffer GAStandardSecurityHandler::ComputeU(const GBuffer& fileKey) const {
    GBuffer u;
    if (mRevision == 2) {
        u.Assign(kPasswordPad, 32);
        RC4InPlace(fileKey, u);
        return u;
    }
    u = MD5().Add(kPasswordPad, 32).Add(mFileId).Finish();
    RC4InPlace(fileKey, u);
    RC4Passes(fileKey, u, 1, 19);
    // Readers compare the first 16 bytes only; the rest is fixed filler.
    u.Append(kPasswordPad, 16);
    return u;
}

// Derives the key as if the password were right and checks whether it reproduces U. This uses the
// handler's own O, permissions, id and metadata flag, so these must be set first.
bool GAStandardSecurityHandler::CheckUserPassword(const GBuffer& password) const {
    const SecretBuffer key(ComputeFileKey(password));
    const GBuffer u = ComputeU(key.mBytes);
    const int32_t compared = mRevision == 2 ? 32 : 16;
    return mU.Length() >= compared && std::memcmp(u.Data(), mU.Data(), compared) == 0;
}

// Decrypting O with a wrong password gives 32 bytes of noise, so the result is tested as a user
// password. On success userPassword receives it in its padded 32-byte form; on failure it is left
// alone.
bool GAStandardSecurityHandler::CheckOwnerPassword(const GBuffer& password,
                                                   GBuffer& userPassword) const {
    const SecretBuffer key(ComputeOwnerKey(password));
    SecretBuffer user(mO);
    if (mRevision == 2)
        RC4InPlace(key.mBytes, user.mBytes);
    else
        RC4Passes(key.mBytes, user.mBytes, 19, 0);
    if (!CheckUserPassword(user.mBytes))
        return false;
    userPassword = user.mBytes;
    return true;
}

void GAStandardSecurityHandler::OpenRevision2To4(const GBuffer& filter, const GBuffer& o,
                                                 const GBuffer& u, const GBuffer& fileId, int32_t p,
                                                 int32_t r, int32_t keyLength, int32_t v,
                                                 bool encryptMetadata, int32_t streamMethod,
                                                 int32_t stringMethod, const GBuffer& password) {
    if (filter != GBuffer("Standard"))
        Fail(GAException::kUnknownSecurityHandler);
    if (!IsKnownVersion(v))
        Fail(GAException::kUnknownEncryptionVersion);
    if (!IsKnownRevision(r))
        Fail(GAException::kUnknownEncryptionRevision);
    // Lengths are in bytes here: 5 stands for a 40-bit key.
    if (v == 1)
        keyLength = 5;
    else if (v == 5)
        keyLength = 32;
    // AES-128 has one key length whatever Length says.
    if (v == 4 && (streamMethod == kMethodAESV2 || stringMethod == kMethodAESV2))
        keyLength = 16;
    if (o.Length() != 32 || u.Length() != 32)
        Fail(GAException::kEncryptionTrailer);
    // The key is cut from a 16-byte digest.
    if (keyLength < 5 || keyLength > 16 || r == 6)
        Fail(GAException::kEncryptionTrailer);

    // Everything is tried on a separate handler, which matters because Open may call this a second
    // time with another key length.
    GAStandardSecurityHandler candidate;
    candidate.mFilter = filter;
    candidate.mO = o;
    candidate.mU = u;
    candidate.mFileId = fileId;
    candidate.mPermissions = p;
    candidate.mRevision = r;
    candidate.mKeyLength = keyLength;
    candidate.mVersion = v;
    candidate.mEncryptMetadata = encryptMetadata;
    candidate.mStreamMethod = streamMethod;
    candidate.mStringMethod = stringMethod;

    const GBuffer empty;
    // The given password is tried first. If it is not the user password, the empty one may still
    // open the file, and then mUserPassword stays empty.
    if (!password.IsEmpty() && candidate.CheckUserPassword(password)) {
        candidate.mUserAuthenticated = true;
        candidate.mUserPassword = password;
    } else if (candidate.CheckUserPassword(empty)) {
        candidate.mUserAuthenticated = true;
    }
    SecretBuffer fromO;
    if (!password.IsEmpty() && candidate.CheckOwnerPassword(password, fromO.mBytes)) {
        // The empty password is tried for the owner role only once the user role is granted; it
        // does not open a file by itself on this path.
        candidate.mOwnerAuthenticated = true;
    } else if (candidate.mUserAuthenticated && candidate.CheckOwnerPassword(empty, fromO.mBytes)) {
        candidate.mOwnerAuthenticated = true;
    }
    // The file key is derived from the user password even when only the owner password was given.
    // The one recovered from O is therefore stored, or ComputeFileKey below would start from an
    // empty password.
    if (candidate.mOwnerAuthenticated && !candidate.mUserAuthenticated) {
        candidate.mUserAuthenticated = true;
        candidate.mUserPassword = fromO.mBytes;
    }
    // When one password serves both roles, mOwnerPassword stays empty, and ComputeO then falls
    // back to the user password.
    if (candidate.mOwnerAuthenticated && password != candidate.mUserPassword)
        candidate.mOwnerPassword = password;
    if (!candidate.mUserAuthenticated && !candidate.mOwnerAuthenticated)
        Fail(GAException::kUnknownPassword);
    candidate.mFileKey = candidate.ComputeFileKey(candidate.mUserPassword);
    *this = candidate;
}

// U consists of a 32-byte hash, 8 bytes of validation salt and 8 bytes of key salt. Only the first
// salt is used here; OpenRevision6 uses the one at 40 to unlock the file key. All 48 bytes must be
// present.
bool GAStandardSecurityHandler::CheckUserPassword6(const GBuffer& password) const {
    const GBuffer hash = Hash6(password, mU.Mid(32, 8), GBuffer());
    return std::memcmp(hash.Data(), mU.Data(), 32) == 0;
}

bool GAStandardSecurityHandler::CheckOwnerPassword6(const GBuffer& password) const {
    // The owner hash also covers all of U, so O is valid only together with the U it was made
    // with.
    const GBuffer hash = Hash6(password, mO.Mid(32, 8), mU.Mid(0, 48));
    return std::memcmp(hash.Data(), mO.Data(), 32) == 0;
}

// The block has 16 bytes: 4 of permissions, 4 of FF, the metadata letter, "adb" and 4 random ones.
// That is a single AES block, so it is encrypted without a vector. It must be made again whenever
// the permissions, the metadata flag or the file key change.
GBuffer GAStandardSecurityHandler::MakePerms() const {
    GBuffer block;
    AppendLittleEndian(block, static_cast<uint32_t>(mPermissions), 4);
    block.Append("\xFF\xFF\xFF\xFF", 4);
    block.AppendByte(mEncryptMetadata ? 'T' : 'F');
    block.Append("adb", 3);
    uint8_t filler[4];
    GASecureRandomBytes(filler, 4, false);
    block.Append(filler, 4);
    return AESBlocks(mFileKey6, GBuffer(), block, true);
}

void GAStandardSecurityHandler::OpenRevision6(const GBuffer& filter, const GBuffer& o,
                                              const GBuffer& u, const GBuffer& oe,
                                              const GBuffer& ue, int32_t p, const GBuffer& perms,
                                              const GBuffer& fileId, bool encryptMetadata,
                                              const GBuffer& password) {
    if (filter != GBuffer("Standard"))
        Fail(GAException::kUnknownSecurityHandler);
    // Text that is not valid UTF-8, or that SASLprep refuses, throws here and is not treated as a
    // wrong password.
    const SecretBuffer prepared(PreparePassword6(password, false));
    // Hashes and keys are cut from these: shorter values cannot be checked at all.
    if (o.Length() < 48 || u.Length() < 48 || oe.Length() < 32 || ue.Length() < 32 ||
        perms.Length() < 16)
        Fail(GAException::kEncryptionTrailer);

    GAStandardSecurityHandler candidate;
    candidate.mFilter = filter;
    candidate.mVersion = 5;
    candidate.mRevision = 6;
    candidate.mKeyLength = 32;
    candidate.mStreamMethod = kMethodAESV3;
    candidate.mStringMethod = kMethodAESV3;
    // Some files store these strings longer than needed. Cutting them matters for U above all, as
    // the owner hash takes exactly its first 48 bytes.
    candidate.mO = o.Mid(0, 48);
    candidate.mU = u.Mid(0, 48);
    candidate.mOE = oe.Mid(0, 32);
    candidate.mUE = ue.Mid(0, 32);
    candidate.mPermissions = p;
    candidate.mPerms = perms.Mid(0, 16);
    candidate.mFileId = fileId;
    candidate.mEncryptMetadata = encryptMetadata;

    const GBuffer empty;
    const GBuffer& given = prepared.mBytes;
    if (!given.IsEmpty() && candidate.CheckUserPassword6(given)) {
        candidate.mUserAuthenticated = true;
        candidate.mUserPassword = given;
    } else if (candidate.CheckUserPassword6(empty)) {
        candidate.mUserAuthenticated = true;
    }
    if (!given.IsEmpty() && candidate.CheckOwnerPassword6(given)) {
        candidate.mOwnerAuthenticated = true;
        candidate.mOwnerPassword = given;
    } else if (candidate.CheckOwnerPassword6(empty)) {
        candidate.mOwnerAuthenticated = true;
    }
    if (!candidate.mUserAuthenticated && !candidate.mOwnerAuthenticated)
        Fail(GAException::kUnknownPassword);

    SecretBuffer hash;
    // OE and UE hold the same file key, encrypted under the owner and the user password. The
    // owner's copy is used when that role was granted, since the user password may then be
    // unknown. Either way the key salt at 40 is used and not the validation salt at 32.
    if (candidate.mOwnerAuthenticated) {
        hash.mBytes = Hash6(candidate.mOwnerPassword, candidate.mO.Mid(40, 8), candidate.mU);
        candidate.mFileKey6 = AESBlocks(hash.mBytes, ZeroVector(), candidate.mOE, false);
    } else {
        hash.mBytes = Hash6(candidate.mUserPassword, candidate.mU.Mid(40, 8), GBuffer());
        candidate.mFileKey6 = AESBlocks(hash.mBytes, ZeroVector(), candidate.mUE, false);
    }
    // Decrypting Perms tests the new key: the letters "adb" at 9 to 11 appear only with the right
    // one. The letter at 8 must also agree with the metadata flag from the dictionary, which
    // anyone could edit.
    const GBuffer check = AESBlocks(candidate.mFileKey6, GBuffer(), candidate.mPerms, false);
    const uint8_t* checkBytes = Bytes(check);
    if (std::memcmp(checkBytes + 9, "adb", 3) != 0 ||
        checkBytes[8] != (encryptMetadata ? 'T' : 'F'))
        Fail(GAException::kEncryptionTrailer);
    const int32_t fromPerms =
        static_cast<int32_t>(uint32_t(checkBytes[0]) | uint32_t(checkBytes[1]) << 8 |
                             uint32_t(checkBytes[2]) << 16 | uint32_t(checkBytes[3]) << 24);
    // The encrypted permissions replace those of P, which stands unencrypted in the dictionary.
    // The bytes FC FB FF FF give -1028.
    candidate.mPermissions = fromPerms;
    *this = candidate;
}

// Starts from an empty handler with both roles granted, because SetPasswords refuses to work
// without the owner role. The permissions begin at 0 and the options add what they allow. The
// previous state is replaced only when SetPasswords has succeeded.
void GAStandardSecurityHandler::CreateForSave(const GBuffer& userPassword,
                                              const GBuffer& ownerPassword, const GBuffer& filter,
                                              const GBuffer& fileId,
                                              const GASecurityOptions& options) {
    GAStandardSecurityHandler fresh;
    fresh.mUserAuthenticated = true;
    fresh.mOwnerAuthenticated = true;
    fresh.mPermissions = 0;
    fresh.mEncryptMetadata = true;
    fresh.mStreamMethod = kMethodNone;
    fresh.mStringMethod = kMethodNone;
    fresh.mFilter = filter;
    fresh.mFileId = fileId;
    fresh.SetPasswords(&userPassword, &ownerPassword, &options);
    *this = fresh;
}

// A null password keeps the present one, while an empty one removes it. Null options leave level,
// permissions and metadata as they are. The entries are computed anew in every case.
void GAStandardSecurityHandler::SetPasswords(const GBuffer* userPassword,
                                             const GBuffer* ownerPassword,
                                             const GASecurityOptions* options) {
    if (!mOwnerAuthenticated)
        Fail(GAException::kPasswordChangeRights);
    // Worked on a copy, so that a failure leaves this handler as it was.
    GAStandardSecurityHandler next(*this);
    if (ownerPassword != nullptr)
        next.mOwnerPassword = *ownerPassword;
    if (userPassword != nullptr) {
        next.mUserPassword = *userPassword;
        next.mUserAuthenticated = true;
    }
    const int32_t level = options != nullptr ? options->mValues[kLevel] : 0;
    // A revision 6 handler stays one unless the options choose another level, whatever its
    // stream method: streams may be left plain while strings use AES-256, or the reverse.
    const bool aes256 = level == 4 || (level == 0 && next.mRevision == 6);
    // Equal passwords are stored as a user password alone. The permissions set here last only if
    // no options follow: ApplySecurityOptions sees an empty owner password and puts
    // kPermissionsWithoutOwner in their place.
    if (next.mOwnerPassword == next.mUserPassword) {
        ::Wipe(next.mOwnerPassword);
        if (aes256)
            next.mPermissions = kPermissionsAllButAssembly;
    }
    if (aes256) {
        // A file opened as owner only does not reveal its user password in revision 6. Going on
        // would replace it with an empty one, so the change is refused unless a new user password
        // is given or the present one is empty.
        if (!next.mUserAuthenticated && !next.CheckUserPasswordAnyRevision(GBuffer()))
            Fail(GAException::kOwnerPasswordChange);
        next.mOwnerPassword = PreparePassword6(next.mOwnerPassword, true);
        next.mUserPassword = PreparePassword6(next.mUserPassword, true);
        next.mFileKey6.SetLength(32);
        // The file key is a new one, so content ciphered by this handler before the call cannot be
        // deciphered with it afterwards.
        GASecureRandomBytes(next.mFileKey6.WritableCStr(), 32, true);
        // U comes before O, whose hashes cover it, and Perms comes last, because the options may
        // still change the permissions and the metadata flag that it encrypts.
        next.MakeUserEntries6();
        next.MakeOwnerEntries6();
        if (options != nullptr)
            next.ApplySecurityOptions(*options);
        next.mPerms = next.MakePerms();
    } else {
        // Here the options come first: revision, key length, permissions and metadata flag all
        // enter the key. O follows because the file key digests it, and U is last because it is
        // encrypted with that key.
        if (options != nullptr)
            next.ApplySecurityOptions(*options);
        next.mO = next.ComputeO(next.mOwnerPassword, next.mUserPassword);
        next.mFileKey = next.ComputeFileKey(next.mUserPassword);
        next.mU = next.ComputeU(next.mFileKey);
    }
    *this = next;
}

// The length test stands before CheckUserPassword6 because that reads U up to its 48th byte. A
// handler without a known revision answers false.
bool GAStandardSecurityHandler::CheckUserPasswordAnyRevision(const GBuffer& password) const {
    if (mRevision == 6)
        return mU.Length() >= 48 && CheckUserPassword6(password);
    return mRevision >= 2 && mRevision <= 4 && CheckUserPassword(password);
}

void GAStandardSecurityHandler::MakeUserEntries6() {
    uint8_t salts[16];
    GASecureRandomBytes(salts, 16, false);
    // Two salts are needed because the first hash is written to the file in plain sight. With a
    // single salt it would equal the key that protects the file key in UE.
    const GBuffer validationSalt(salts, 8);
    const GBuffer keySalt(salts + 8, 8);
    mU = Hash6(mUserPassword, validationSalt, GBuffer()) + validationSalt + keySalt;
    const SecretBuffer key(Hash6(mUserPassword, keySalt, GBuffer()));
    // The 32-byte file key fills two whole blocks, so UE has 32 bytes as well.
    mUE = AESBlocks(key.mBytes, ZeroVector(), mFileKey6, true);
}

void GAStandardSecurityHandler::MakeOwnerEntries6() {
    // Without an owner password the user password guards the owner rights too: an empty one
    // would let anybody open the file as owner and read the file key.
    const GBuffer& owner = mOwnerPassword.IsEmpty() ? mUserPassword : mOwnerPassword;
    uint8_t salts[16];
    GASecureRandomBytes(salts, 16, false);
    const GBuffer validationSalt(salts, 8);
    const GBuffer keySalt(salts + 8, 8);
    // mU is read here in its finished form, so MakeUserEntries6 has to run first; a later change
    // of U would make O and OE useless.
    mO = Hash6(owner, validationSalt, mU) + validationSalt + keySalt;
    const SecretBuffer key(Hash6(owner, keySalt, mU));
    mOE = AESBlocks(key.mBytes, ZeroVector(), mFileKey6, true);
}

// In each option 0 means not chosen and keeps the present value. The level is settled first, as
// the permission bits depend on the revision. A throw at the end may leave fields changed, which
// SetPasswords allows for by calling this on its copy.
void GAStandardSecurityHandler::ApplySecurityOptions(const GASecurityOptions& options) {
    const int32_t level = options.mValues[kLevel];
    const int32_t printing = options.mValues[kPrinting];
    const int32_t changes = options.mValues[kChanges];
    const int32_t copying = options.mValues[kCopying];
    const int32_t metadata = options.mValues[kMetadata];
    if (options.IsAllZero())
        return;
    // With nothing else chosen, metadata is encrypted for 1 and plain for any other value. Level 1
    // ends with the flag off whatever was asked, as its first two conditions cannot keep it on.
    if (level == 0 && printing == 0 && changes == 0 && copying == 0)
        mEncryptMetadata = metadata == 1;
    else if (metadata != 0)
        mEncryptMetadata = metadata == 1 && level != 1;
    else if (level == 1)
        mEncryptMetadata = false;

    switch (level) {
    case 1:
        mVersion = 1;
        mRevision = 2;
        mKeyLength = 5;
        break;
    case 2:
        mKeyLength = 16;
        // Version 2 has no way to say that metadata is plain: WriteEncryptDict writes that entry
        // for versions 4 and 5, and the key marker starts at revision 4. So plain metadata moves
        // level 2 up to version 4, still with RC4.
        mVersion = mEncryptMetadata ? 2 : 4;
        mRevision = mEncryptMetadata ? 3 : 4;
        break;
    case 3:
        mVersion = 4;
        mRevision = 4;
        mKeyLength = 16;
        break;
    case 4:
        mVersion = 5;
        mRevision = 6;
        mKeyLength = 32;
        break;
    default:
        break;
    }
    if (level >= 1 && level <= 4) {
        // Indexed by level - 1. Level 0 skips this block, so streams and strings keep the methods
        // they had, even two different ones.
        const int32_t methods[] = {kMethodV2, kMethodV2, kMethodAESV2, kMethodAESV3};
        if (mVersion == 4 || mVersion == 5 || level <= 2) {
            mStreamMethod = methods[level - 1];
            mStringMethod = methods[level - 1];
        }
    }

    // Restrictions need an owner password to lift them; without one the fixed set is used and the
    // choices are ignored.
    if (!mOwnerPassword.IsEmpty()) {
        const bool from3 = mRevision >= 3;
        const bool level1 = level == 1;
        struct Category {
            int32_t mChoice;
            int32_t mClears;
            int32_t mSets[7];
        };
        // Each row holds a choice, the bits its category owns, and the bits to set for choices 0
        // to 6. In a new handler, where the permissions are 0, level 4 with printing 3 and copying
        // 2 gives 0x804 | 0x210 = 0xA14.
        const Category categories[] = {
            {printing, 0x004 | 0x800, {0, 0, 0x004, from3 ? 0x804 : 0x004, 0, 0, 0}},
            {changes,
             0x008 | 0x020 | 0x100 | 0x400,
             {0, 0, level1 ? 0 : 0x400, level1 ? 0 : 0x100, level1 ? 0x008 : 0,
              0x020 | (from3 ? 0x100 : 0), 0x008 | 0x020 | (from3 ? 0x100 : 0)}},
            {copying, 0x010 | 0x200, {0, 0, from3 ? 0x210 : 0x010, level1 ? 0 : 0x200, 0, 0, 0}},
        };
        for (const Category& category : categories) {
            if (category.mChoice == 0)
                continue;
            // All bits of the category go first, so that a stricter choice takes rights away. From
            // 0xFFFFFFFC, printing 2 gives 0xFFFFF7F8 and then 0xFFFFF7FC. A choice outside 1 to 6
            // leaves them all cleared.
            mPermissions &= ~category.mClears;
            if (category.mChoice > 0 && category.mChoice < 7)
                mPermissions |= category.mSets[category.mChoice];
            if (mStreamMethod == kMethodAESV3 && mFileKey6.Length() == 32)
                mPerms = MakePerms();
        }
    } else {
        mPermissions = kPermissionsWithoutOwner;
    }

    // Checked after the level was applied, so this judges the resulting combination, including a
    // version carried over under level 0.
    if (mFilter != GBuffer("Standard"))
        Fail(GAException::kUnknownSecurityHandler);
    if (!IsKnownVersion(mVersion))
        Fail(GAException::kUnknownEncryptionVersion);
    if (!IsKnownRevision(mRevision))
        Fail(GAException::kUnknownEncryptionRevision);
    if (mVersion == 1)
        mKeyLength = 5;
    else if (mVersion == 5)
        mKeyLength = 32;
}

bool GAStandardSecurityHandler::GetOwnerPassword(GBuffer& out) const {
    if (!mOwnerAuthenticated)
        return false;
    // An empty result with true can mean that the user password serves both roles, as SetPasswords
    // stores it that way.
    out = mOwnerPassword;
    return true;
}

bool GAStandardSecurityHandler::GetUserPassword(GBuffer& out) const {
    if (!mUserAuthenticated)
        return false;
    // For revisions 2 to 4 opened with the owner password alone, this is the padded 32-byte form,
    // which works as a password but is not the text once typed.
    out = mUserPassword;
    return true;
}

// Each object gets its own key from the file key, the low three bytes of its number and two of its
// generation. Data must therefore be ciphered under the number it has in the file at hand; an
// object that is renumbered needs encrypting anew.
GBuffer GAStandardSecurityHandler::ObjectKey(uint32_t objectNumber, uint16_t generation,
                                             bool aes) const {
    MD5 md5;
    md5.Add(mFileKey);
    GBuffer id;
    AppendLittleEndian(id, objectNumber, 3);
    AppendLittleEndian(id, generation, 2);
    md5.Add(id);
    if (aes)
        md5.Add("sAlT", 4);
    // Five bytes more than the file key, but no more than the digest has: a 5-byte key gives 10, a
    // 16-byte key 16.
    return md5.Finish().Mid(0, std::min(mFileKey.Length() + 5, 16));
}

// The version decides before the method does: 1 and 2 use RC4 whatever the method fields say. In 4
// and 5 a method that does not belong to the version leaves the data plain.
int32_t GAStandardSecurityHandler::CipherFor(int32_t method) const {
    switch (mVersion) {
    case 1:
    case 2:
        return kMethodV2;
    case 4:
        return method == kMethodV2 || method == kMethodAESV2 ? method : kMethodIdentity;
    case 5:
        return method == kMethodAESV3 ? method : kMethodIdentity;
    default:
        Fail(GAException::kUnknownEncryptionVersion);
    }
}

void GAStandardSecurityHandler::CipherString(GBuffer& bytes, uint32_t objectNumber,
                                             uint16_t generation, int32_t direction) const {
    const int32_t cipher = CipherFor(mStringMethod);
    if (cipher == kMethodIdentity)
        return;
    if (cipher == kMethodV2) {
        const SecretBuffer key(ObjectKey(objectNumber, generation, false));
        RC4InPlace(key.mBytes, bytes);
        return;
    }
    // AES-256 uses the file key directly, so number and generation play no part there.
    const SecretBuffer key(cipher == kMethodAESV3 ? mFileKey6
                                                  : ObjectKey(objectNumber, generation, true));
    GMemoryInStream source(bytes);
    GAESEnDeCrypt aes(source, key.mBytes, direction, GAESEnDeCrypt::kModeCBC, GBuffer(), true);
    // The result is collected apart, because bytes is still the source while the cipher reads. It
    // is swapped in at the end, so an exception during the copy leaves the string as it was.
    GBuffer result;
    aes.CopyAllTo(result);
    bytes.Swap(result);
}

void GAStandardSecurityHandler::DecryptString(GBuffer& bytes, uint32_t objectNumber,
                                              uint16_t generation) const {
    CipherString(bytes, objectNumber, generation, GAESEnDeCrypt::kDecrypt);
}

void GAStandardSecurityHandler::EncryptString(GBuffer& bytes, uint32_t objectNumber,
                                              uint16_t generation) const {
    CipherString(bytes, objectNumber, generation, GAESEnDeCrypt::kEncrypt);
}

// The caller hands source over and goes on with the returned stream. That is source itself when
// the data stays plain, and otherwise a cipher stream reading from it, which does its work as it
// is read.
GInStream* GAStandardSecurityHandler::CipherStream(GInStream* source, uint32_t objectNumber,
                                                   uint16_t generation, int32_t direction) const {
    int32_t cipher = kMethodIdentity;
    try {
        cipher = CipherFor(mStreamMethod);
    } catch (...) {
        // The caller has given source away and gets nothing back on an exception, so it is deleted
        // here.
        delete source;
        throw;
    }
    if (cipher == kMethodIdentity)
        return source;
    if (cipher == kMethodV2) {
        const SecretBuffer key(ObjectKey(objectNumber, generation, false));
        return new GRC4EnDeCrypt(source, key.mBytes);
    }
    const SecretBuffer key(cipher == kMethodAESV3 ? mFileKey6
                                                  : ObjectKey(objectNumber, generation, true));
    return new GAESEnDeCrypt(source, key.mBytes, direction, GAESEnDeCrypt::kModeCBC, GBuffer(),
                             true);
}

GInStream* GAStandardSecurityHandler::DecryptStream(GInStream* source, uint32_t objectNumber,
                                                    uint16_t generation) const {
    return CipherStream(source, objectNumber, generation, GAESEnDeCrypt::kDecrypt);
}

GInStream* GAStandardSecurityHandler::EncryptStream(GInStream* source, uint32_t objectNumber,
                                                    uint16_t generation) const {
    return CipherStream(source, objectNumber, generation, GAESEnDeCrypt::kEncrypt);
}

void GAStandardSecurityHandler::WriteEncryptDict(const GADict& encrypt) const {
    const GADoc doc = encrypt.GetDoc();
    auto name = [&](const char* text) { return GAName(doc, GBuffer(text), 0); };
    auto number = [&](int32_t value) { return GANumber(doc, value, 0); };
    auto string = [&](const GBuffer& bytes) { return GAString(doc, bytes, 0); };
    encrypt.Put("Filter", GAName(doc, mFilter, 0));
    encrypt.Put("V", number(mVersion));
    // The dictionary counts the key length in bits: 16 bytes are written as 128.
    encrypt.Put("Length", number(mKeyLength * 8));
    encrypt.Put("R", number(mRevision));
    encrypt.Put("P", number(mPermissions));
    encrypt.Put("O", string(mO));
    encrypt.Put("U", string(mU));
    // Versions 1 and 2 end here, as they know no crypt filters and RC4 is implied.
    if (mVersion != 4 && mVersion != 5)
        return;
    encrypt.Put("EncryptMetadata", GABool(doc, mEncryptMetadata, 0));
    // Streams and strings ciphered by different methods (read from a file that had them so)
    // need a crypt filter each: one shared filter would send one of them through the wrong
    // cipher.
    const bool separate = mStreamMethod != mStringMethod && IsCipherMethod(mStreamMethod) &&
                          IsCipherMethod(mStringMethod);
    // With AESV2 for streams and V2 for strings, StmF names StdCF and StrF names StrCF. With one
    // method for both, StdCF is put twice with the same content. When just one of them ciphers, it
    // uses StdCF and the other is named Identity or gets no entry.
    const struct {
        const char* mKey;
        int32_t mMethod;
        const char* mFilter;
    } filters[] = {{"StmF", mStreamMethod, "StdCF"},
                   {"StrF", mStringMethod, separate ? "StrCF" : "StdCF"}};
    const GADict cf(doc, 0);
    for (const auto& filter : filters) {
        if (filter.mMethod == kMethodIdentity) {
            encrypt.Put(filter.mKey, name("Identity"));
        } else if (IsCipherMethod(filter.mMethod)) {
            encrypt.Put(filter.mKey, name(filter.mFilter));
            const char* cfm = filter.mMethod == kMethodV2      ? "V2"
                              : filter.mMethod == kMethodAESV2 ? "AESV2"
                                                               : "AESV3";
            const GADict crypt(doc, 0);
            crypt.Put("CFM", name(cfm));
            cf.Put(filter.mFilter, crypt);
        }
    }
    // Left out when neither method ciphers, since no entry would refer to it.
    if (cf.GetCount() > 0)
        encrypt.Put("CF", cf);
    // Opening revision 6 needs all three: OE and UE hold the file key, and Perms confirms it.
    if (mVersion == 5) {
        encrypt.Put("OE", string(mOE));
        encrypt.Put("UE", string(mUE));
        encrypt.Put("Perms", string(mPerms));
    }
}
