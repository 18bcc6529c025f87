#include "model/resources/GOPageSignature.h"

#include "core/streams/GException.h"
#include "model/GOException.h"
#include "model/native/GOPageSignatureComparison.h"
#include "model/resources/GOPackedPageSignature.h"

#include <cstring>
#include <limits>

namespace {

constexpr int32_t kCheckValueSize = 4;

uint32_t RotateSignatureHash(uint32_t value, uint32_t bits) {
    bits &= 31u;
    return bits == 0 ? value : (value << bits) | (value >> (32u - bits));
}

void AppendSignatureWord(GBuffer& out, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    out.Append(bytes, 4);
}

uint32_t ReadSignatureWord(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Byte k of the word is lane k, whatever the host's byte order.
uint64_t LoadSignatureLanes(const uint8_t* bytes) {
    uint64_t word;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&word, bytes, sizeof word);
#else
    word = 0;
    for (int32_t i = 0; i < 8; ++i)
        word |= uint64_t(bytes[i]) << (8 * i);
#endif
    return word;
}

} // namespace

GOPageSignature::GOPageSignature() = default;

GOPageSignature::GOPageSignature(const GOPackedPageSignature& packed) {
    Unpack(packed);
}

GOPageSignature::GOPageSignature(const GOPageSignature& other)
    : mTokens(other.mTokens), mVersion(other.mVersion) {}

GOPageSignature& GOPageSignature::operator=(const GOPageSignature& other) {
    if (this != &other) {
        mTokens = other.mTokens;
        mVersion = other.mVersion;
        mObjectIndex.reset();
    }
    return *this;
}

GOPageSignature::~GOPageSignature() = default;

uint32_t GOPageSignature::ComputeCheckValue(const uint8_t* bytes, int32_t count) {
    // A rotation by four bits eight times over is no rotation, so every byte ends up rotated by
    // 4 * ((count - 1 - i) mod 8): the bytes of one residue mod 8 are XORed together first, a
    // lane of a 64-bit word each, and rotated into place at the end.
    const int64_t n = count < 0 ? 0 : count;
    uint64_t lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int64_t i = 0;
    for (; i + 64 <= n; i += 64) {
        for (int32_t k = 0; k < 8; ++k)
            lanes[k] ^= LoadSignatureLanes(bytes + i + 8 * k);
    }
    uint64_t acc = 0;
    for (uint64_t lane : lanes)
        acc ^= lane;
    for (; i < n; ++i)
        acc ^= uint64_t(bytes[i]) << (8 * (i % 8));
    uint32_t h = RotateSignatureHash(uint32_t(n), uint32_t((4 * n) % 32));
    for (int64_t lane = 0; lane < 8; ++lane) {
        const uint32_t value = uint32_t(acc >> (8 * lane)) & 0xFFu;
        const int64_t steps = ((n - 1 - lane) % 8 + 8) % 8;
        h ^= RotateSignatureHash(value, uint32_t(4 * steps));
    }
    return h;
}

void GOPageSignature::Pack(GOPackedPageSignature& out) const {
    int64_t size = kCheckValueSize;
    for (int32_t i = 0; i < mTokens.GetCount(); ++i)
        size += GOPageSignatureToken::CarriesOperand(mTokens[i].code) ? 5 : 1;
    if (size > std::numeric_limits<int32_t>::max() - 16)
        throw GMemoryException();
    GBuffer bytes;
    bytes.Reserve(int32_t(size));
    for (int32_t i = 0; i < mTokens.GetCount(); ++i) {
        const GOPageSignatureToken& token = mTokens[i];
        bytes.AppendByte(uint8_t(token.code));
        if (GOPageSignatureToken::CarriesOperand(token.code))
            AppendSignatureWord(bytes, uint32_t(token.operand));
    }
    AppendSignatureWord(
        bytes, ComputeCheckValue(reinterpret_cast<const uint8_t*>(bytes.Data()), bytes.Length()));
    out.bytes = std::move(bytes);
    out.version = mVersion;
}

void GOPageSignature::Unpack(const GOPackedPageSignature& packed) {
    const int32_t length = packed.bytes.Length();
    if (length == 0) {
        RemoveAll();
        return;
    }
    if (length < kCheckValueSize)
        throw GOSimpleException(kCorruptSignature);
    const auto* bytes = reinterpret_cast<const uint8_t*>(packed.bytes.Data());
    const int32_t end = length - kCheckValueSize;
    if (ReadSignatureWord(bytes + end) != ComputeCheckValue(bytes, end))
        throw GOSimpleException(kCorruptSignature);
    RemoveAll();
    // Every token takes five bytes at most: at least this many follow.
    mTokens.Reserve(end / 5);
    for (int32_t pos = 0; pos < end;) {
        GOPageSignatureToken token;
        token.code = bytes[pos++];
        if (GOPageSignatureToken::CarriesOperand(token.code)) {
            if (end - pos < 4)
                throw GOSimpleException(kCorruptSignature);
            token.operand = int32_t(ReadSignatureWord(bytes + pos));
            pos += 4;
        }
        mTokens.Append(token);
    }
    mVersion = packed.version;
}

int32_t GOPageSignature::IndexOf(const GOObject* object) const {
    if (object == nullptr)
        return -1;
    if (!mObjectIndex) {
        auto index = std::make_unique<ObjectIndex>();
        for (int32_t i = 0; i < mTokens.GetCount(); ++i) {
            if (mTokens[i].object != nullptr)
                index->emplace(mTokens[i].object, i);
        }
        mObjectIndex = std::move(index);
    }
    const auto found = mObjectIndex->find(object);
    return found == mObjectIndex->end() ? -1 : found->second;
}

int32_t GOPageSignature::FindToken(const GOPageSignatureToken& token, int32_t start) const {
    if (start < 0)
        return -1;
    for (int32_t i = start; i < mTokens.GetCount(); ++i) {
        if (mTokens[i].code == token.code && mTokens[i].operand == token.operand)
            return i;
    }
    return -1;
}

bool GOPageSignature::Compare(const GOPageSignature& newSignature,
                              std::multimap<int32_t, int32_t>& result, bool prefill) const {
    GOPageSignatureComparison comparison(*this, newSignature);
    return comparison.Run(result, prefill);
}

void GOPageSignature::SetPageIndex(int32_t index) {
    for (int32_t i = 0; i < mTokens.GetCount(); ++i) {
        if (mTokens[i].code == GOPageSignatureToken::kPage) {
            mTokens[i].operand = index;
            return;
        }
    }
}

void GOPageSignature::AppendToken(int32_t code, int32_t operand, GOObject* object) {
    GOPageSignatureToken token;
    token.code = code;
    token.operand = operand;
    token.object = object;
    mTokens.Append(token);
    // emplace keeps an earlier token of the object: the first one wins.
    if (mObjectIndex && object != nullptr)
        mObjectIndex->emplace(object, mTokens.GetCount() - 1);
}

void GOPageSignature::RemoveAll() {
    mTokens.RemoveAll();
    mObjectIndex.reset();
}
