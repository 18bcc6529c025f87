/*
 * Checks an AES stream that enciphers or deciphers whatever its source stream yields, in ECB or
 * CBC mode, with or without padding. Nearly every test goes through one helper that builds a new
 * stream, drains it and returns the bytes, so results can be compared as strings. In CBC mode the
 * enciphered form carries its 16-byte vector in front, which is why deciphering calls pass an
 * empty vector and why expected sizes include 16 extra bytes. Failures are compared by error id,
 * with 0 standing for no exception.
 */
#include "pdf/native/GAESEnDeCrypt.h"

#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using ciphertest::FromHex;
using ciphertest::ThrownId;
using ciphertest::ToHex;
using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::ToBuffer;

namespace {

constexpr int32_t kEncrypt = GAESEnDeCrypt::kEncrypt;
constexpr int32_t kDecrypt = GAESEnDeCrypt::kDecrypt;
constexpr int32_t kECB = GAESEnDeCrypt::kModeECB;
constexpr int32_t kCBC = GAESEnDeCrypt::kModeCBC;

const char kKey128[] = "2b7e151628aed2a6abf7158809cf4f3c";

// Builds a new stream for each call, so no chaining state passes from one call to the next. The
// request is the size asked for in each read, not a limit on the result: the stream is read to its
// end either way. An exception from construction or from reading reaches the caller, so tests of
// failures wrap the whole call.
std::string Cipher(const std::string& input, const std::string& key, int32_t direction,
                   int32_t mode, const std::string& iv, bool padding, int32_t request = 65536) {
    GAESEnDeCrypt stream(NewSource(input), ToBuffer(key), direction, mode, ToBuffer(iv), padding);
    return ReadAll(stream, request);
}

// FIPS-197 appendix C (ECB, single blocks) and SP 800-38A F.2 (CBC, four blocks), both ways,
// read whole and in 5-byte pieces.
TEST(GAESEnDeCryptTest, MatchesPublishedVectors) {
    struct Case {
        const char* name;
        int32_t mode;
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipher;
    };
    const char* const kSP800Plain =
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
    // The ECB cases leave the vector empty, so their expected output is the cipher text alone: 16
    // bytes, against 16 + 64 for the CBC cases.
    const Case cases[] = {
        {"FIPS-197 AES-128", kECB, "000102030405060708090a0b0c0d0e0f", "",
         "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"FIPS-197 AES-192", kECB, "000102030405060708090a0b0c0d0e0f1011121314151617", "",
         "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"FIPS-197 AES-256", kECB,
         "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        {"SP 800-38A CBC-AES128", kCBC, kKey128, "000102030405060708090a0b0c0d0e0f", kSP800Plain,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"SP 800-38A CBC-AES256", kCBC,
         "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "000102030405060708090a0b0c0d0e0f", kSP800Plain,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = FromHex(c.key);
        const std::string iv = FromHex(c.iv);
        // Enciphering in CBC mode puts the vector in front; deciphering takes it from there.
        const std::string expected = iv + FromHex(c.cipher);
        // 5 does not divide 16, so these reads stop inside blocks and the stream has to keep the
        // rest of a block for the next read.
        for (int32_t request : {65536, 5}) {
            SCOPED_TRACE(request);
            EXPECT_EQ(ToHex(Cipher(FromHex(c.plain), key, kEncrypt, c.mode, iv, false, request)),
                      ToHex(expected));
            EXPECT_EQ(ToHex(Cipher(expected, key, kDecrypt, c.mode, "", false, request)), c.plain);
        }
    }
}

// The padded layout: vector, then the data padded to whole blocks with k bytes of value k
// (a whole block when the data already fills whole blocks).
TEST(GAESEnDeCryptTest, PaddingRoundTripsAndHasTheStandardLayout) {
    const std::string key = FromHex(kKey128);
    // The lengths sit on both sides of the block borders at 16 and 32, with 0 for empty data and
    // 5000 for a run of many blocks.
    for (size_t length : {0, 1, 15, 16, 17, 31, 32, 100, 5000}) {
        SCOPED_TRACE(length);
        const std::string plain = filtertest::SampleData(length, 7);
        const std::string sealed = Cipher(plain, key, kEncrypt, kCBC, "", true);
        // Integer division makes the pad at least one byte: length 15 gives 16, while 16 gives 32
        // and 0 gives 16.
        const size_t padded = (length / 16 + 1) * 16;
        ASSERT_EQ(sealed.size(), 16 + padded);

        // Deciphering with padding off leaves the pad bytes in the output, where their count and
        // value can be compared.
        const std::string unpadded = Cipher(sealed, key, kDecrypt, kCBC, "", false);
        ASSERT_EQ(unpadded.size(), padded);
        EXPECT_EQ(unpadded.substr(0, length), plain);
        const char pad = static_cast<char>(padded - length);
        EXPECT_EQ(unpadded.substr(length), std::string(padded - length, pad));

        EXPECT_TRUE(filtertest::SameBytes(Cipher(sealed, key, kDecrypt, kCBC, "", true), plain));
    }
}

TEST(GAESEnDeCryptTest, ChunkedReadsEqualOneRead) {
    const std::string key = FromHex(kKey128);
    const std::string plain = filtertest::SampleData(100003, 3);
    const std::string iv(16, '\x42');
    // The vector is fixed because one made by the stream would differ between calls, and the
    // enciphered outputs below could not be compared.
    const std::string sealed = Cipher(plain, key, kEncrypt, kCBC, iv, true);
    // The sizes fall below, on and just past 16 and 4096; 4113 is 4096 + 17. The last, 1048576,
    // exceeds the whole output, which is 16 + 100016 bytes enciphered.
    for (int32_t request : {1, 5, 16, 17, 4095, 4096, 4113, 1 << 20}) {
        SCOPED_TRACE(request);
        EXPECT_TRUE(
            filtertest::SameBytes(Cipher(plain, key, kEncrypt, kCBC, iv, true, request), sealed));
        EXPECT_TRUE(
            filtertest::SameBytes(Cipher(sealed, key, kDecrypt, kCBC, "", true, request), plain));
    }
}

// Deciphering with padding: what a damaged or foreign final block gives.
TEST(GAESEnDeCryptTest, DecipheringChecksTheFinalBlock) {
    const std::string key = FromHex(kKey128);
    const std::string iv(16, '\x01');
    const std::string body(16, 'x');
    struct Case {
        const char* name;
        std::string lastPlainBlock;
        int32_t error;
        size_t delivered; // of body + last block, when no error
    };
    // The last byte of the final block gives the pad length k, from which the outcome follows.
    // With 3, the last three bytes would all have to be 3, so 1 2 3 is refused. With 2, 32 - 2 =
    // 30 bytes remain, and with 16 the whole last block goes, leaving the body.
    const Case cases[] = {
        {"pad of 17", std::string(15, 'a') + "\x11", 2452, 0},
        {"pad 3 over 1 2 3", std::string(13, 'a') + "\x01\x02\x03", 2452, 0},
        {"pad 0 removes nothing", std::string(15, 'a') + std::string(1, '\0'), 0, 32},
        {"pad 16", std::string(16, '\x10'), 0, 16},
        {"pad 2", std::string(14, 'a') + "\x02\x02", 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Padding is off here so that the hand-made last block is enciphered as it stands, with no
        // valid pad block added behind it.
        const std::string sealed = Cipher(body + c.lastPlainBlock, key, kEncrypt, kCBC, iv, false);
        std::string plain;
        EXPECT_EQ(ThrownId([&] { plain = Cipher(sealed, key, kDecrypt, kCBC, "", true); }),
                  c.error);
        // When the call throws, the assignment to plain never happens, so there is nothing to
        // compare.
        if (c.error == 0) {
            EXPECT_EQ(plain, (body + c.lastPlainBlock).substr(0, c.delivered));
        }
    }

    // This is 48 bytes: vector, body and a full block of padding. Cut to 40 it ends 8 bytes into
    // the last block, which gives 2453 with padding on or off. Cut to 9 it does not even hold a
    // vector, which gives 2452.
    const std::string sealed = Cipher(body, key, kEncrypt, kCBC, iv, true);
    EXPECT_EQ(ThrownId([&] { Cipher(sealed.substr(0, 40), key, kDecrypt, kCBC, "", true); }), 2453);
    EXPECT_EQ(ThrownId([&] { Cipher(sealed.substr(0, 40), key, kDecrypt, kCBC, "", false); }),
              2453);
    EXPECT_EQ(ThrownId([&] { Cipher(sealed.substr(0, 9), key, kDecrypt, kCBC, "", true); }), 2452);
    // No data at all is no vector and no blocks: nothing to deliver.
    EXPECT_EQ(Cipher("", key, kDecrypt, kCBC, "", true), "");
    // A vector without blocks is empty data too.
    EXPECT_EQ(Cipher(iv, key, kDecrypt, kCBC, "", true), "");
}

TEST(GAESEnDeCryptTest, KeysAndVectorsOfWrongLengthAreRefused) {
    struct Case {
        size_t keyLength;
        size_t ivLength;
        int32_t error;
    };
    // Keys of 16, 24 and 32 bytes pass. A vector may be empty, in which case the stream makes one,
    // or exactly 16 bytes long.
    const Case cases[] = {
        {0, 0, 2463},  {8, 0, 2463},   {15, 0, 2463}, {40, 0, 2463},
        {16, 8, 2462}, {16, 17, 2462}, {24, 0, 0},    {32, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keyLength) + "/" + std::to_string(c.ivLength));
        EXPECT_EQ(ThrownId([&] {
                      Cipher("data", std::string(c.keyLength, 'k'), kEncrypt, kCBC,
                             std::string(c.ivLength, 'v'), true);
                  }),
                  c.error);
    }
    // Without padding, enciphering does not make up bytes it did not read.
    EXPECT_EQ(ThrownId([&] { Cipher("short", std::string(16, 'k'), kEncrypt, kECB, "", false); }),
              2462);
}

TEST(GAESEnDeCryptTest, FreshVectorsDiffer) {
    const std::string key = FromHex(kKey128);
    const std::string first = Cipher("", key, kEncrypt, kCBC, "", true);
    const std::string second = Cipher("", key, kEncrypt, kCBC, "", true);
    // Empty input still yields a vector and one whole block of padding, 16 + 16 bytes.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
}

TEST(GAESEnDeCryptTest, RewindAndCloneContinueConsistently) {
    const std::string key = FromHex(kKey128);
    const std::string plain = filtertest::SampleData(10000, 5);
    for (int32_t direction : {kEncrypt, kDecrypt}) {
        SCOPED_TRACE(direction);
        const std::string input =
            direction == kEncrypt ? plain : Cipher(plain, key, kEncrypt, kCBC, "", true);
        // The empty vector means two things here: enciphering makes its own, deciphering reads it
        // from the front of the input.
        GAESEnDeCrypt stream(NewSource(input), ToBuffer(key), direction, kCBC, GBuffer(), true);
        const std::string all = ReadAll(stream, 333);
        stream.Rewind();
        // A vector made at construction stays in use.
        EXPECT_TRUE(filtertest::SameBytes(ReadAll(stream, 1000), all));

        stream.Rewind();
        GBuffer first;
        // 21 is 16 + 5, so the clone is taken in the middle of a block. It must carry over the
        // undelivered bytes and the chaining state as well as the source position.
        ASSERT_EQ(stream.Read(first, 21), 21);
        std::unique_ptr<GInStream> clone(stream.Clone());
        ASSERT_NE(clone, nullptr);
        // The clone is drained before the original, so the next check also shows that reading the
        // clone does not move the original.
        EXPECT_TRUE(filtertest::SameBytes(ReadAll(*clone, 7), all.substr(21)));
        EXPECT_TRUE(filtertest::SameBytes(ReadAll(stream, 4096), all.substr(21)));
    }
}

} // namespace
