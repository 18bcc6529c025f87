#include "core/streams/GMD4.h"

#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MD4Hex(const unsigned char digest[16]) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

std::string Digest(const std::string& message) {
    GMD4 md4;
    md4.Init();
    md4.Update(GBuffer(message.data(), static_cast<int32_t>(message.size())));
    unsigned char digest[16];
    md4.Final(digest);
    return MD4Hex(digest);
}

TEST(GMD4Test, TheTestSuiteOfTheStandardGivesItsDigests) {
    struct Case {
        const char* message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "043f8582f241db351ce627e153e7f0e4"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Digest(c.message), c.digest);
    }
}

TEST(GMD4Test, SplittingTheInputAnywhereGivesTheSameDigest) {
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>('A' + (i * 7) % 26);
    const std::string whole = Digest(message);
    for (size_t split : {size_t(0), size_t(1), size_t(55), size_t(56), size_t(63), size_t(64),
                         size_t(65), size_t(128), size_t(299)}) {
        SCOPED_TRACE(split);
        GMD4 md4;
        md4.Update(message.data(), static_cast<unsigned>(split));
        md4.Update(message.data() + split, static_cast<unsigned>(message.size() - split));
        unsigned char digest[16];
        md4.Final(digest);
        EXPECT_EQ(MD4Hex(digest), whole);
    }
}

} // namespace
