#include "core/streams/GMD5Context.h"

#include <cstring>

namespace {

// Words are little-endian in the message whatever the machine's order.
inline uint32_t GMD5ContextLoadLE(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void GMD5ContextStoreLE(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline uint32_t GMD5ContextRotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

inline void Step(uint32_t& a, uint32_t b, uint32_t f, uint32_t x, uint32_t k, int s) {
    a = b + GMD5ContextRotl(a + f + x + k, s);
}

#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

void Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = GMD5ContextLoadLE(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    Step(a, b, MD5_F(b, c, d), x[0], 0xd76aa478, 7);
    Step(d, a, MD5_F(a, b, c), x[1], 0xe8c7b756, 12);
    Step(c, d, MD5_F(d, a, b), x[2], 0x242070db, 17);
    Step(b, c, MD5_F(c, d, a), x[3], 0xc1bdceee, 22);
    Step(a, b, MD5_F(b, c, d), x[4], 0xf57c0faf, 7);
    Step(d, a, MD5_F(a, b, c), x[5], 0x4787c62a, 12);
    Step(c, d, MD5_F(d, a, b), x[6], 0xa8304613, 17);
    Step(b, c, MD5_F(c, d, a), x[7], 0xfd469501, 22);
    Step(a, b, MD5_F(b, c, d), x[8], 0x698098d8, 7);
    Step(d, a, MD5_F(a, b, c), x[9], 0x8b44f7af, 12);
    Step(c, d, MD5_F(d, a, b), x[10], 0xffff5bb1, 17);
    Step(b, c, MD5_F(c, d, a), x[11], 0x895cd7be, 22);
    Step(a, b, MD5_F(b, c, d), x[12], 0x6b901122, 7);
    Step(d, a, MD5_F(a, b, c), x[13], 0xfd987193, 12);
    Step(c, d, MD5_F(d, a, b), x[14], 0xa679438e, 17);
    Step(b, c, MD5_F(c, d, a), x[15], 0x49b40821, 22);

    Step(a, b, MD5_G(b, c, d), x[1], 0xf61e2562, 5);
    Step(d, a, MD5_G(a, b, c), x[6], 0xc040b340, 9);
    Step(c, d, MD5_G(d, a, b), x[11], 0x265e5a51, 14);
    Step(b, c, MD5_G(c, d, a), x[0], 0xe9b6c7aa, 20);
    Step(a, b, MD5_G(b, c, d), x[5], 0xd62f105d, 5);
    Step(d, a, MD5_G(a, b, c), x[10], 0x02441453, 9);
    Step(c, d, MD5_G(d, a, b), x[15], 0xd8a1e681, 14);
    Step(b, c, MD5_G(c, d, a), x[4], 0xe7d3fbc8, 20);
    Step(a, b, MD5_G(b, c, d), x[9], 0x21e1cde6, 5);
    Step(d, a, MD5_G(a, b, c), x[14], 0xc33707d6, 9);
    Step(c, d, MD5_G(d, a, b), x[3], 0xf4d50d87, 14);
    Step(b, c, MD5_G(c, d, a), x[8], 0x455a14ed, 20);
    Step(a, b, MD5_G(b, c, d), x[13], 0xa9e3e905, 5);
    Step(d, a, MD5_G(a, b, c), x[2], 0xfcefa3f8, 9);
    Step(c, d, MD5_G(d, a, b), x[7], 0x676f02d9, 14);
    Step(b, c, MD5_G(c, d, a), x[12], 0x8d2a4c8a, 20);

    Step(a, b, MD5_H(b, c, d), x[5], 0xfffa3942, 4);
    Step(d, a, MD5_H(a, b, c), x[8], 0x8771f681, 11);
    Step(c, d, MD5_H(d, a, b), x[11], 0x6d9d6122, 16);
    Step(b, c, MD5_H(c, d, a), x[14], 0xfde5380c, 23);
    Step(a, b, MD5_H(b, c, d), x[1], 0xa4beea44, 4);
    Step(d, a, MD5_H(a, b, c), x[4], 0x4bdecfa9, 11);
    Step(c, d, MD5_H(d, a, b), x[7], 0xf6bb4b60, 16);
    Step(b, c, MD5_H(c, d, a), x[10], 0xbebfbc70, 23);
    Step(a, b, MD5_H(b, c, d), x[13], 0x289b7ec6, 4);
    Step(d, a, MD5_H(a, b, c), x[0], 0xeaa127fa, 11);
    Step(c, d, MD5_H(d, a, b), x[3], 0xd4ef3085, 16);
    Step(b, c, MD5_H(c, d, a), x[6], 0x04881d05, 23);
    Step(a, b, MD5_H(b, c, d), x[9], 0xd9d4d039, 4);
    Step(d, a, MD5_H(a, b, c), x[12], 0xe6db99e5, 11);
    Step(c, d, MD5_H(d, a, b), x[15], 0x1fa27cf8, 16);
    Step(b, c, MD5_H(c, d, a), x[2], 0xc4ac5665, 23);

    Step(a, b, MD5_I(b, c, d), x[0], 0xf4292244, 6);
    Step(d, a, MD5_I(a, b, c), x[7], 0x432aff97, 10);
    Step(c, d, MD5_I(d, a, b), x[14], 0xab9423a7, 15);
    Step(b, c, MD5_I(c, d, a), x[5], 0xfc93a039, 21);
    Step(a, b, MD5_I(b, c, d), x[12], 0x655b59c3, 6);
    Step(d, a, MD5_I(a, b, c), x[3], 0x8f0ccc92, 10);
    Step(c, d, MD5_I(d, a, b), x[10], 0xffeff47d, 15);
    Step(b, c, MD5_I(c, d, a), x[1], 0x85845dd1, 21);
    Step(a, b, MD5_I(b, c, d), x[8], 0x6fa87e4f, 6);
    Step(d, a, MD5_I(a, b, c), x[15], 0xfe2ce6e0, 10);
    Step(c, d, MD5_I(d, a, b), x[6], 0xa3014314, 15);
    Step(b, c, MD5_I(c, d, a), x[13], 0x4e0811a1, 21);
    Step(a, b, MD5_I(b, c, d), x[4], 0xf7537e82, 6);
    Step(d, a, MD5_I(a, b, c), x[11], 0xbd3af235, 10);
    Step(c, d, MD5_I(d, a, b), x[2], 0x2ad7d2bb, 15);
    Step(b, c, MD5_I(c, d, a), x[9], 0xeb86d391, 21);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

} // namespace

void GMD5Init(GMD5Context& context) {
    context.mState[0] = 0x67452301;
    context.mState[1] = 0xefcdab89;
    context.mState[2] = 0x98badcfe;
    context.mState[3] = 0x10325476;
    context.mCount[0] = 0;
    context.mCount[1] = 0;
}

void GMD5Update(GMD5Context& context, const void* data, uint32_t length) {
    if (length == 0)
        return;
    const auto* input = static_cast<const unsigned char*>(data);
    uint32_t fill = (context.mCount[0] >> 3) & 0x3F;
    const uint32_t bits = length << 3;
    context.mCount[0] += bits;
    if (context.mCount[0] < bits)
        ++context.mCount[1];
    context.mCount[1] += length >> 29;

    const uint32_t room = 64 - fill;
    uint32_t i = 0;
    if (length >= room) {
        std::memcpy(context.mBuffer + fill, input, room);
        Transform(context.mState, context.mBuffer);
        for (i = room; length - i >= 64; i += 64)
            Transform(context.mState, input + i);
        fill = 0;
    }
    std::memcpy(context.mBuffer + fill, input + i, length - i);
}

void GMD5Final(unsigned char digest[16], GMD5Context& context) {
    unsigned char bitCount[8];
    GMD5ContextStoreLE(bitCount, context.mCount[0]);
    GMD5ContextStoreLE(bitCount + 4, context.mCount[1]);

    static const unsigned char kPadding[64] = {0x80};
    const uint32_t fill = (context.mCount[0] >> 3) & 0x3F;
    GMD5Update(context, kPadding, fill < 56 ? 56 - fill : 120 - fill);
    GMD5Update(context, bitCount, 8);

    for (int i = 0; i < 4; ++i)
        GMD5ContextStoreLE(digest + 4 * i, context.mState[i]);
    std::memset(&context, 0, sizeof(context));
}
