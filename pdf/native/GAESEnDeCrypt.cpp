/*
 * Ciphers a source stream with AES through OpenSSL while the caller reads. Read pulls chunks with
 * Fill, sends whole blocks through Process, parks bytes that cannot go yet in mPending and surplus
 * output in mLeftover, and lets Finish deal with padding at the end of the data. The CBC state
 * between two calls lives in mChain, not in the OpenSSL context, so a clone can build a new
 * context from the key and carry on in mid-stream. SetUpKey must have run before any block is
 * processed, and PrepareVector resets the reading state both at construction and on Rewind.
 */
#include "pdf/native/GAESEnDeCrypt.h"

#include "core/streams/GException.h"
#include "pdf/native/GASecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kGAESEnDeCryptInvalidDataToDecode = 2452;
constexpr int32_t kUnexpectedEnd = 2453;
constexpr int32_t kInvalidDataToEncode = 2462;
constexpr int32_t kIncorrectKeyLength = 2463;

// AES works on 16-byte blocks whatever the key length, so the initialisation vector has this size
// too.
constexpr int32_t kBlock = 16;
// The source is read in chunks of at least this size, so that small reads of the caller do not
// become small reads of a file.
constexpr int32_t kMinFill = 4096;
// A multiple of the block size, so a full chunk is whole blocks. Read also subtracts it when it
// limits the size of a request.
constexpr int32_t kMaxFill = 1 << 20;

// The key length is in bytes. A mode other than CBC gets the ECB cipher, and a length other than
// 16, 24 or 32 throws 2463.
const EVP_CIPHER* CipherFor(int32_t keyLength, int32_t mode) {
    const bool cbc = mode == GAESEnDeCrypt::kModeCBC;
    switch (keyLength) {
    case 16:
        return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
        return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
        return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
        throw GSimpleException(kIncorrectKeyLength);
    }
}

// Uses OPENSSL_cleanse because the compiler may drop an ordinary memset on memory that is not read
// again.
void WipeBuffer(GBuffer& bytes) {
    if (bytes.Length() > 0)
        OPENSSL_cleanse(bytes.WritableCStr(), static_cast<size_t>(bytes.Length()));
}

} // namespace

GAESEnDeCrypt::GAESEnDeCrypt(GInStream& source, const GBuffer& key, int32_t direction, int32_t mode,
                             const GBuffer& iv, bool padding)
    : mSource(&source), mOwnsSource(false), mKey(key), mDirection(direction), mMode(mode),
      mPadding(padding), mVector(iv), mLeftoverPos(0), mEnd(false), mFinished(false),
      mContext(nullptr) {
    // The destructor does not run for an object whose constructor throws, so the handler frees the
    // context and wipes the key copy itself. mContext may still be null there, which
    // EVP_CIPHER_CTX_free accepts.
    try {
        SetUpKey();
        PrepareVector();
    } catch (...) {
        EVP_CIPHER_CTX_free(mContext);
        WipeBuffer(mKey);
        throw;
    }
}

GAESEnDeCrypt::GAESEnDeCrypt(GInStream* source, const GBuffer& key, int32_t direction, int32_t mode,
                             const GBuffer& iv, bool padding)
    : mSource(source), mOwnsSource(true), mKey(key), mDirection(direction), mMode(mode),
      mPadding(padding), mVector(iv), mLeftoverPos(0), mEnd(false), mFinished(false),
      mContext(nullptr) {
    try {
        SetUpKey();
        PrepareVector();
    } catch (...) {
        EVP_CIPHER_CTX_free(mContext);
        WipeBuffer(mKey);
        // Ownership has already passed to this object, so a failed set-up deletes the source and
        // the caller must not do so again.
        delete source;
        throw;
    }
}

// PrepareVector is not called here: it would drop the copied chain and pending bytes and, when
// deciphering, read another vector from the source. The copied state fits only a source that
// stands where the other one does. mChunk is left out because Read moves its unused bytes to
// mPending before returning.
GAESEnDeCrypt::GAESEnDeCrypt(const GAESEnDeCrypt& other, GInStream* source, CloneTag)
    : mSource(source), mOwnsSource(true), mKey(other.mKey), mDirection(other.mDirection),
      mMode(other.mMode), mPadding(other.mPadding), mVector(other.mVector), mChain(other.mChain),
      mPending(other.mPending), mLeftover(other.mLeftover), mLeftoverPos(other.mLeftoverPos),
      mEnd(other.mEnd), mFinished(other.mFinished), mContext(nullptr) {
    try {
        SetUpKey();
    } catch (...) {
        EVP_CIPHER_CTX_free(mContext);
        WipeBuffer(mKey);
        delete source;
        throw;
    }
}

GAESEnDeCrypt::~GAESEnDeCrypt() {
    // Freeing the context wipes the key schedule.
    EVP_CIPHER_CTX_free(mContext);
    WipeBuffer(mKey);
    if (mOwnsSource)
        delete mSource;
}

GInStream* GAESEnDeCrypt::Clone() {
    GInStream* source = mSource->Clone();
    if (source == nullptr)
        return nullptr;
    return new GAESEnDeCrypt(*this, source, CloneTag());
}

void GAESEnDeCrypt::SetUpKey() {
    // Chosen before the context is allocated, so a bad key length throws while mContext is still
    // null.
    const EVP_CIPHER* cipher = CipherFor(mKey.Length(), mMode);
    mContext = EVP_CIPHER_CTX_new();
    if (mContext == nullptr)
        throw GMemoryException();
    const int encrypt = mDirection == kEncrypt ? 1 : 0;
    // Only the key and direction are set here; Process supplies the vector. OpenSSL's own padding
    // is off because Finish handles it, and with it on a deciphering update could keep back a
    // block, which Process would take for a failure.
    if (EVP_CipherInit_ex(mContext, cipher, nullptr,
                          reinterpret_cast<const unsigned char*>(mKey.Data()), nullptr,
                          encrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(mContext, 0) != 1)
        throw GSimpleException(kIncorrectKeyLength);
}

void GAESEnDeCrypt::PrepareVector() {
    mPending.SetLength(0);
    mLeftover.SetLength(0);
    mLeftoverPos = 0;
    mChain.SetLength(0);
    mEnd = false;
    mFinished = false;
    if (mMode != kModeCBC)
        return;
    if (mDirection == kEncrypt) {
        // A random vector is drawn only while mVector is empty. It stays there, so reading again
        // after Rewind gives the same cipher text.
        if (mVector.IsEmpty()) {
            mVector.SetLength(kBlock);
            GASecureRandomBytes(mVector.WritableCStr(), kBlock, false);
        }
        if (mVector.Length() != kBlock)
            throw GSimpleException(kInvalidDataToEncode);
        mChain = mVector;
        // Queued as output not yet delivered, so the first 16 bytes read are the vector itself.
        mLeftover = mVector;
        return;
    }
    // A vector passed to the constructor is ignored when deciphering. An empty source is accepted
    // and later reads as the end, while 1 to 15 bytes throw 2452.
    mVector.SetLength(0);
    GBuffer head;
    mSource->Read(head, kBlock);
    if (head.Length() > 0 && head.Length() < kBlock)
        throw GSimpleException(kGAESEnDeCryptInvalidDataToDecode);
    mVector = head;
    mChain = mVector;
}

void GAESEnDeCrypt::Fill(int32_t wanted) {
    // Rounds up to whole blocks and adds one for the block that may be held back: 5000 wanted
    // gives 5008 + 16 = 5024, while 100 gives 128 and is raised to 4096.
    int64_t ask = (int64_t(wanted) + kBlock - 1) / kBlock * kBlock + kBlock;
    ask = std::min<int64_t>(std::max<int64_t>(ask, kMinFill), kMaxFill);
    const int32_t got = mSource->Read(mChunk, static_cast<int32_t>(ask));
    if (got <= 0)
        mChunk.SetLength(0);
    // A short read is the end of the data.
    if (got < ask)
        mEnd = true;
}

bool GAESEnDeCrypt::HoldsBackLastBlock() const {
    return !mEnd && mDirection == kDecrypt && mPadding;
}

// The count must be a multiple of 16. In CBC mode each call loads mChain as the vector and leaves
// the last cipher text block there for the next call: taken from the input when deciphering, from
// the output when enciphering. The -1 keeps the direction set in SetUpKey.
void GAESEnDeCrypt::Process(const char* bytes, int32_t count, GBuffer& out) {
    if (count <= 0)
        return;
    const int32_t start = out.Length();
    out.SetLength(start + count);
    auto* target = reinterpret_cast<unsigned char*>(out.WritableCStr()) + start;
    const auto* input = reinterpret_cast<const unsigned char*>(bytes);
    const bool cbc = mMode == kModeCBC;
    if (cbc && EVP_CipherInit_ex(mContext, nullptr, nullptr, nullptr,
                                 reinterpret_cast<const unsigned char*>(mChain.Data()), -1) != 1)
        throw GSimpleException(mDirection == kEncrypt ? kInvalidDataToEncode
                                                      : kGAESEnDeCryptInvalidDataToDecode);
    if (cbc && mDirection == kDecrypt)
        mChain.Assign(input + count - kBlock, kBlock);
    int written = 0;
    if (EVP_CipherUpdate(mContext, target, &written, input, count) != 1 || written != count)
        throw GSimpleException(mDirection == kEncrypt ? kInvalidDataToEncode
                                                      : kGAESEnDeCryptInvalidDataToDecode);
    if (cbc && mDirection == kEncrypt)
        mChain.Assign(target + count - kBlock, kBlock);
}

bool GAESEnDeCrypt::ProcessPending(GBuffer& out, bool moreFollows) {
    int32_t count = mPending.Length() / kBlock * kBlock;
    // Until the end is known, the last whole block may be the padded one: keep it back.
    if (!moreFollows && HoldsBackLastBlock() && count > 0 && count == mPending.Length())
        count -= kBlock;
    if (count <= 0)
        return false;
    Process(mPending.Data(), count, out);
    mPending.Remove(0, count);
    return true;
}

void GAESEnDeCrypt::Finish(GBuffer& out, bool processedLast) {
    mFinished = true;
    const int32_t rest = mPending.Length();
    if (mDirection == kEncrypt) {
        if (!mPadding) {
            if (rest != 0)
                throw GSimpleException(kInvalidDataToEncode);
            return;
        }
        // Between 1 and 16 bytes, each holding the count: 5 bytes left get 11 bytes of value 11,
        // and none left get a full block of 16s, so that deciphering can always tell padding from
        // data.
        const int32_t pad = kBlock - rest % kBlock;
        for (int32_t i = 0; i < pad; ++i)
            mPending.AppendByte(static_cast<uint8_t>(pad));
        Process(mPending.Data(), kBlock, out);
        mPending.SetLength(0);
        return;
    }
    if (rest != 0)
        throw GSimpleException(kUnexpectedEnd);
    if (!mPadding || !processedLast)
        return;
    // The final block is still whole at the end of out, because HoldsBackLastBlock kept it from
    // being delivered earlier. With 5 data bytes in it, the last 11 bytes must all be 11, and out
    // shrinks by 11.
    const auto* last = reinterpret_cast<const uint8_t*>(out.Data()) + out.Length() - kBlock;
    const uint8_t pad = last[kBlock - 1];
    if (pad > kBlock)
        throw GSimpleException(kGAESEnDeCryptInvalidDataToDecode);
    for (int32_t i = kBlock - pad; i < kBlock; ++i) {
        if (last[i] != pad)
            throw GSimpleException(kGAESEnDeCryptInvalidDataToDecode);
    }
    out.SetLength(out.Length() - pad);
}

int32_t GAESEnDeCrypt::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    if (n <= 0)
        return -1;
    // A read may overshoot by a chunk and a block; the total must stay a 32-bit length.
    n = std::min(n, INT32_MAX - kMaxFill - 2 * kBlock);
    if (mLeftoverPos < mLeftover.Length()) {
        const int32_t take = std::min(n, mLeftover.Length() - mLeftoverPos);
        out.Assign(mLeftover.Data() + mLeftoverPos, take);
        mLeftoverPos += take;
    }
    while (out.Length() < n && !mFinished) {
        bool processed = false;
        if (!mEnd) {
            Fill(n - out.Length());
            const char* data = mChunk.Data();
            const int32_t length = mChunk.Length();
            int32_t used = 0;
            // The bytes left over from the last chunk go first, completed to whole blocks.
            if (!mPending.IsEmpty() && length > 0) {
                // Completes a partial block only: 5 pending bytes take 11 more, while a whole
                // block held back takes none. If mPending is still not empty after the next step,
                // the chunk is used up, so the order of the bytes is kept.
                used = std::min(length, (kBlock - mPending.Length() % kBlock) % kBlock);
                mPending.Append(data, used);
            }
            processed = ProcessPending(out, used < length);
            // The rest of the chunk is ciphered where it lies.
            if (mPending.IsEmpty()) {
                // With 4096 unused bytes and padding to remove, 4080 are ciphered and 16 wait.
                // With 4085 the 5 odd bytes already show that more must follow, so all 255 whole
                // blocks go.
                int32_t count = (length - used) / kBlock * kBlock;
                if (HoldsBackLastBlock() && count > 0 && count == length - used)
                    count -= kBlock;
                Process(data + used, count, out);
                processed = processed || count > 0;
                used += count;
            }
            mPending.Append(data + used, length - used);
        }
        if (mEnd) {
            // ProcessPending stands first so that it runs even when processed is already true.
            processed = ProcessPending(out, false) || processed;
            Finish(out, processed);
        }
    }
    // Only reached with the old mLeftover used up, since a request it could fill leaves out at
    // exactly n bytes. Replacing it therefore loses nothing.
    if (out.Length() > n) {
        // Small reads are served from here without copying the rest each time.
        out.MidInto(n, -1, mLeftover);
        mLeftoverPos = 0;
        out.SetLength(n);
    }
    return out.IsEmpty() ? -1 : out.Length();
}

void GAESEnDeCrypt::Rewind() {
    // The source goes back first, because PrepareVector reads the vector from its start when
    // deciphering.
    mSource->Rewind();
    PrepareVector();
}
