/*
 * Runs RC4 over a source stream as it is read, or over a block of memory in one call. SetKey
 * builds the 256-byte table from the key, and Transform XORs bytes with the key stream while
 * advancing the state. That state must stay in step with the source's position, which is why
 * Rewind and Clone handle both together.
 */
#include "pdf/native/GRC4EnDeCrypt.h"

#include "core/streams/GException.h"

#include <openssl/crypto.h>

#include <utility>

namespace {

// No key, nothing to key the cipher with.
constexpr int32_t kGRC4EnDeCryptIncorrectKeyLength = 2463;

} // namespace

GRC4EnDeCrypt::GRC4EnDeCrypt(GInStream* source, const GBuffer& key)
    : mSource(source), mKey(key), mState() {
    if (key.IsEmpty()) {
        // The destructor does not run when a constructor throws, so the source already taken over
        // must be deleted here.
        delete source;
        mSource = nullptr;
        throw GSimpleException(kGRC4EnDeCryptIncorrectKeyLength);
    }
    SetKey(mState, mKey);
}

GRC4EnDeCrypt::~GRC4EnDeCrypt() {
    delete mSource;
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on an object about to
    // die.
    OPENSSL_cleanse(&mState, sizeof mState);
    if (mKey.Length() > 0)
        OPENSSL_cleanse(mKey.WritableCStr(), static_cast<size_t>(mKey.Length()));
}

GInStream* GRC4EnDeCrypt::Clone() {
    GInStream* source = mSource->Clone();
    if (source == nullptr)
        return nullptr;
    auto* clone = new GRC4EnDeCrypt(source, mKey);
    // The constructor keyed the clone from the start; copying the state moves it to this stream's
    // place in the key stream.
    clone->mState = mState;
    return clone;
}

int32_t GRC4EnDeCrypt::Read(GBuffer& out, int32_t n) {
    const int32_t got = mSource->Read(out, n);
    if (got > 0)
        Transform(mState, reinterpret_cast<uint8_t*>(out.WritableCStr()), out.Length());
    return got;
}

void GRC4EnDeCrypt::Rewind() {
    mSource->Rewind();
    SetKey(mState, mKey);
}

void GRC4EnDeCrypt::Apply(const GBuffer& key, void* bytes, int32_t n) {
    if (key.IsEmpty())
        throw GSimpleException(kGRC4EnDeCryptIncorrectKeyLength);
    State state;
    SetKey(state, key);
    Transform(state, static_cast<uint8_t*>(bytes), n);
    OPENSSL_cleanse(&state, sizeof state);
}

// The key must not be empty, since its first byte is read unconditionally; both callers' paths
// check this first.
void GRC4EnDeCrypt::SetKey(State& state, const GBuffer& key) {
    const auto* keyBytes = reinterpret_cast<const uint8_t*>(key.Data());
    const int32_t keyLength = key.Length();
    for (int32_t i = 0; i < 256; ++i)
        state.mTable[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    int32_t k = 0;
    for (int32_t i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + state.mTable[i] + keyBytes[k]);
        std::swap(state.mTable[i], state.mTable[j]);
        // A short key repeats: with 5 key bytes, round 5 uses byte 0 again.
        if (++k == keyLength)
            k = 0;
    }
    state.mI = 0;
    state.mJ = 0;
}

void GRC4EnDeCrypt::Transform(State& state, uint8_t* bytes, int32_t n) {
    uint8_t i = state.mI;
    uint8_t j = state.mJ;
    uint8_t* table = state.mTable;
    for (int32_t pos = 0; pos < n; ++pos) {
        i = static_cast<uint8_t>(i + 1);
        const uint8_t a = table[i];
        j = static_cast<uint8_t>(j + a);
        const uint8_t b = table[j];
        table[i] = b;
        table[j] = a;
        // Sums wrap modulo 256, so a = 200 and b = 100 pick table entry 44.
        bytes[pos] ^= table[static_cast<uint8_t>(a + b)];
    }
    // Storing the indices lets the next call continue the key stream, so splitting the data
    // differently gives the same result.
    state.mI = i;
    state.mJ = j;
}
