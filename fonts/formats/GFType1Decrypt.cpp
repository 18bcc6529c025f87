/*
 * Undoes Type 1 encryption by XORing each cipher byte with the high byte of a 16-bit running key,
 * then deriving the next key from that cipher byte. Because the key depends on the bytes before
 * it, data has to be processed in order from its start. The eexec path first settles whether the
 * section is hexadecimal or binary, turns digits into bytes if needed, then decrypts and drops the
 * lead-in.
 */
#include "fonts/formats/GFType1Decrypt.h"

#include "core/text/GBuffer.h"

#include <limits>
#include <vector>

namespace {

constexpr uint32_t kC1 = 52845;
constexpr uint32_t kC2 = 22719;

// The cipher's next key after the cipher byte c: (c + r) * 52845 + 22719 modulo 2^16, worked out
// in unsigned 32 bits (the product exceeds a signed int).
uint16_t NextKey(uint8_t c, uint16_t r) {
    return uint16_t((uint32_t(c) + uint32_t(r)) * kC1 + kC2);
}

int32_t GFType1DecryptHexValue(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool GFType1DecryptIsWhite(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

} // namespace

uint16_t GFType1Decrypt(const uint8_t* in, int64_t length, uint16_t key, uint8_t* out) {
    uint16_t r = key;
    for (int64_t i = 0; i < length; ++i) {
        // The cipher byte is saved before the write because out may be in, and the next key needs
        // the cipher byte, not the plain one.
        const uint8_t c = in[i];
        out[i] = uint8_t(c ^ (r >> 8));
        r = NextKey(c, r);
    }
    return r;
}

uint16_t GFType1Decrypt(uint8_t* bytes, int64_t length, uint16_t key) {
    return GFType1Decrypt(bytes, length, key, bytes);
}

bool GFType1DecryptCharString(const uint8_t* in, int64_t length, int32_t skip, GBuffer& out) {
    if (skip < 0)
        skip = 0;
    // As skip is at least 0 here, this also turns away a negative length.
    if (length < skip || length > std::numeric_limits<int32_t>::max())
        return false;
    uint16_t r = kType1CharStringKey;
    const int32_t start = out.Length();
    out.Reserve(start + int32_t(length - skip));
    for (int64_t i = 0; i < length; ++i) {
        const uint8_t c = in[i];
        if (i >= skip)
            out.AppendByte(uint8_t(c ^ (r >> 8)));
        // Skipped bytes still advance the key; without that, the first kept byte would decrypt
        // wrongly.
        r = NextKey(c, r);
    }
    return true;
}

void GFType1DecodeHex(const uint8_t* data, int64_t length, int64_t limit, GBuffer& out) {
    // Holds the first digit of a pair, or -1 when none is waiting. White space leaves it alone, so
    // "4 1" still gives 4 * 16 + 1 = 65.
    int32_t high = -1;
    for (int64_t i = 0; i < length && out.Length() < limit; ++i) {
        const int32_t v = GFType1DecryptHexValue(data[i]);
        if (v < 0) {
            if (GFType1DecryptIsWhite(data[i]))
                continue;
            break;
        }
        if (high < 0) {
            high = v;
        } else {
            if (out.Length() >= std::numeric_limits<int32_t>::max() - 2)
                break;
            out.AppendByte(uint8_t(high * 16 + v));
            high = -1;
        }
    }
}

bool GFType1DecryptEexec(const uint8_t* data, int64_t length, GBuffer& out) {
    out.SetLength(0);
    int64_t at = 0;
    while (at < length && GFType1DecryptIsWhite(data[at]))
        ++at;
    bool hex = length - at >= 4;
    for (int64_t i = at; hex && i < at + 4; ++i)
        hex = GFType1DecryptHexValue(data[i]) >= 0;
    GBuffer decoded;
    const uint8_t* cipher = data + at;
    int64_t cipherLength = length - at;
    if (hex) {
        GFType1DecodeHex(data + at, length - at, std::numeric_limits<int64_t>::max(), decoded);
        cipher = reinterpret_cast<const uint8_t*>(decoded.Data());
        cipherLength = decoded.Length();
    } else {
        // A binary section starts with its first cipher byte, which may look like white space.
        cipher = data;
        cipherLength = length;
    }
    // Exactly four cipher bytes succeed with an empty out; ten give six. The upper bound keeps the
    // int32_t cast below exact.
    if (cipherLength < 4 || cipherLength - 4 > std::numeric_limits<int32_t>::max() - 2)
        return false;
    std::vector<uint8_t> plain(static_cast<size_t>(cipherLength));
    GFType1Decrypt(cipher, cipherLength, kType1EexecKey, plain.data());
    out.Assign(plain.data() + 4, int32_t(cipherLength - 4));
    return true;
}
