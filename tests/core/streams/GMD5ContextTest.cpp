#include "core/streams/GMD5Context.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string MD5ContextHex(const unsigned char digest[16]) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

std::string DigestInPieces(const std::string& message, size_t piece) {
    GMD5Context context;
    GMD5Init(context);
    for (size_t pos = 0; pos < message.size(); pos += piece) {
        const size_t n = message.size() - pos < piece ? message.size() - pos : piece;
        GMD5Update(context, message.data() + pos, static_cast<uint32_t>(n));
    }
    unsigned char digest[16];
    GMD5Final(digest, context);
    return MD5ContextHex(digest);
}

struct DigestCase {
    std::string message;
    const char* digest;
};

// The test suite of RFC 1321, then the padding boundaries (digests from Python's hashlib).
const DigestCase kMD5ContextCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
};

TEST(GMD5ContextTest, DigestsMatchTheReferenceWhateverThePieceSize) {
    for (const DigestCase& c : kMD5ContextCases) {
        for (size_t piece : {size_t(1000000), size_t(1), size_t(63), size_t(64), size_t(65)}) {
            SCOPED_TRACE(std::to_string(c.message.size()) + " bytes in pieces of " +
                         std::to_string(piece));
            EXPECT_EQ(DigestInPieces(c.message, piece), c.digest);
        }
    }
}

TEST(GMD5ContextTest, BufferAndStreamDigestsMatchTheReference) {
    std::vector<DigestCase> cases(std::begin(kMD5ContextCases), std::end(kMD5ContextCases));
    // A million bytes: many 1024-byte blocks of the stream form (the digest is the well-known
    // one of the MD5 test vectors).
    cases.push_back({std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"});
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.message.size()) + " bytes");
        const GBuffer message(c.message.data(), static_cast<int32_t>(c.message.size()));
        GBuffer digest("stale");
        GBuffer::ComputeMD5(message, digest);
        ASSERT_EQ(digest.Length(), 16);
        EXPECT_EQ(MD5ContextHex(reinterpret_cast<const unsigned char*>(digest.Data())), c.digest);

        // The stream form digests the rest of the stream only: three bytes already read are
        // not part of it.
        const GBuffer prefixed = GBuffer("xyz") + message;
        GMemoryInStream stream(prefixed);
        ASSERT_EQ(stream.Skip(3), 3);
        GBuffer streamDigest("stale");
        GInStream::ComputeMD5(stream, streamDigest);
        ASSERT_EQ(streamDigest.Length(), 16);
        EXPECT_EQ(MD5ContextHex(reinterpret_cast<const unsigned char*>(streamDigest.Data())),
                  c.digest);
    }
}

TEST(GMD5ContextTest, FinalWipesTheContextAndInitStartsAfresh) {
    GMD5Context context;
    GMD5Init(context);
    GMD5Update(context, "abc", 3);
    unsigned char digest[16];
    GMD5Final(digest, context);

    const auto* bytes = reinterpret_cast<const unsigned char*>(&context);
    for (size_t i = 0; i < sizeof(context); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;

    GMD5Init(context);
    GMD5Update(context, "abc", 3);
    GMD5Final(digest, context);
    EXPECT_EQ(MD5ContextHex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
