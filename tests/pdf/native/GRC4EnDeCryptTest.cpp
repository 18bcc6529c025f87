/*
 * Checks an RC4 stream wrapped around a source stream against fixed key streams, a round trip and
 * its own output after repositioning. RC4 XORs data with a key stream fixed by key and position,
 * so source position and cipher state must move together through Read, Skip, Rewind and Clone.
 * Apply, the in-place form, has to give the same bytes.
 */
#include "pdf/native/GRC4EnDeCrypt.h"

#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using ciphertest::FromHex;
using ciphertest::ToHex;
using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::ToBuffer;

namespace {

std::string RC4EnDeCryptRead(GInStream& stream, int32_t n) {
    GBuffer out;
    stream.Read(out, n);
    return GBuffer::ToStdString(out);
}

// RFC 6229 key streams; skipping to the offset must advance the key stream like reading.
TEST(GRC4EnDeCryptTest, KeyStreamMatchesPublishedVectors) {
    struct Case {
        const char* key;
        int64_t offset;
        const char* keyStream;
    };
    const Case cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 1536, "d8729db41882259bee4f825325f5a130"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
        {"0102030405060708090a0b0c0d0e0f10", 1536, "ffa0b514647ec04f6306b892ae661181"},
        {"0102030405060708090a0b0c0d0e0f10", 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.offset));
        // XOR with zero yields the key stream itself; 5000 zeros cover the farthest read, which
        // ends at 4096 + 16 = 4112.
        GRC4EnDeCrypt cipher(NewSource(std::string(5000, '\0')), ToBuffer(FromHex(c.key)));
        EXPECT_EQ(cipher.Skip(c.offset), c.offset);
        EXPECT_EQ(ToHex(RC4EnDeCryptRead(cipher, 16)), c.keyStream);

        // Apply starts at position 0, so the buffer also holds the bytes before the offset: 1552
        // for offset 1536, the last 16 compared.
        std::string inPlace(static_cast<size_t>(c.offset) + 16, '\0');
        GRC4EnDeCrypt::Apply(ToBuffer(FromHex(c.key)), &inPlace[0],
                             static_cast<int32_t>(inPlace.size()));
        EXPECT_EQ(ToHex(inPlace.substr(static_cast<size_t>(c.offset))), c.keyStream);
    }
}

TEST(GRC4EnDeCryptTest, DecipheringTheCipherTextGivesThePlainText) {
    const std::string plain = filtertest::SampleData(70000);
    const GBuffer key = ToBuffer("Secret");
    GRC4EnDeCrypt encipher(NewSource(plain), key);
    const std::string cipherText = ReadAll(encipher, 777);
    ASSERT_EQ(cipherText.size(), plain.size());
    // A stream passing bytes through unchanged would also survive the round trip.
    EXPECT_NE(cipherText, plain);
    GRC4EnDeCrypt decipher(NewSource(cipherText), key);
    EXPECT_TRUE(filtertest::SameBytes(ReadAll(decipher), plain));
}

TEST(GRC4EnDeCryptTest, RewindSkipAndCloneKeepTheKeyStreamInStep) {
    const std::string plain = filtertest::SampleData(300);
    const GBuffer key = ToBuffer(FromHex("0102030405"));
    GRC4EnDeCrypt reference(NewSource(plain), key);
    const std::string all = ReadAll(reference);

    GRC4EnDeCrypt cipher(NewSource(plain), key);
    EXPECT_EQ(RC4EnDeCryptRead(cipher, 10), all.substr(0, 10));
    // Were only the source reset, bytes 0 to 9 would meet key stream bytes 10 to 19.
    cipher.Rewind();
    EXPECT_EQ(RC4EnDeCryptRead(cipher, 10), all.substr(0, 10));

    cipher.Rewind();
    EXPECT_EQ(cipher.Skip(7), 7);
    EXPECT_EQ(RC4EnDeCryptRead(cipher, 3), all.substr(7, 3));

    cipher.Rewind();
    RC4EnDeCryptRead(cipher, 100);
    std::unique_ptr<GInStream> clone(cipher.Clone());
    ASSERT_NE(clone, nullptr);
    // The clone is drained first: if it shared position or cipher state, the original could not
    // still deliver its 200 bytes.
    EXPECT_EQ(ReadAll(*clone), all.substr(100));
    EXPECT_EQ(ReadAll(cipher), all.substr(100));
}

TEST(GRC4EnDeCryptTest, EmptyKeyIsRefused) {
    // Nothing is read, so the error must come from the constructor.
    EXPECT_EQ(ciphertest::ThrownId([] { GRC4EnDeCrypt cipher(NewSource("abc"), GBuffer()); }),
              2463);
}

} // namespace
