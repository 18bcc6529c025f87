// Type 1 decryption of a real font's eexec section, binary and hexadecimal (t1ascii), checked
// against what t1disasm prints for the same font, and of one subroutine.
#include "fonts/formats/GFType1Decrypt.h"
#include "core/text/GBuffer.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns what follows the first "eexec" and its line ends, or an empty string if the word is
// missing. Skipping carriage returns and line feeds can't eat cipher text, because the Type 1
// format forbids white space as its first byte.
std::string EexecSection(const std::string& program) {
    const size_t at = program.find("eexec");
    if (at == std::string::npos)
        return std::string();
    size_t start = at + 5;
    while (start < program.size() && (program[start] == '\r' || program[start] == '\n'))
        ++start;
    return program.substr(start);
}

// A refused section is recorded as a test failure but doesn't stop the caller, which then compares
// whatever the buffer holds.
std::string Decrypted(const std::string& section) {
    GBuffer out;
    EXPECT_TRUE(GFType1DecryptEexec(reinterpret_cast<const uint8_t*>(section.data()),
                                    int64_t(section.size()), out));
    return GBuffer::ToStdString(out);
}

TEST(GFType1DecryptTest, EexecSectionsDecryptAsT1disasmShowsThem) {
    const std::string font = fonttest::kNimbusSansType1;
    const std::string disassembled = fonttest::Shell("t1disasm '" + font + "'");
    // Makes sure that t1disasm ran and that the font has the values expected below, so a missing
    // tool isn't mistaken for a decryption error.
    ASSERT_NE(disassembled.find("/BlueValues [-23 0 524 539 729 741 709 723] def"),
              std::string::npos);
    const std::string pfa = fonttest::ScratchPath("NimbusSans.pfa");
    fonttest::Shell("t1ascii '" + font + "' '" + pfa + "'");
    const struct {
        const char* name;
        std::string program;
    } cases[] = {
        {"binary", fonttest::ReadWholeFile(font)},
        {"hexadecimal", fonttest::ReadWholeFile(pfa)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Decrypted(EexecSection(c.program));
        // The text has to begin right at "dup /Private", which shows that the four random bytes at
        // the front of an eexec section were dropped.
        EXPECT_EQ(text.rfind("dup /Private", 0), 0u) << text.substr(0, 40);
        EXPECT_NE(text.find("/BlueValues [-23 0 524 539 729 741 709 723] def"), std::string::npos);
        EXPECT_NE(text.find("/password 5839 def"), std::string::npos);
    }
}

TEST(GFType1DecryptTest, SubroutineDecryptsWithoutItsLenIVBytes) {
    const std::string text =
        Decrypted(EexecSection(fonttest::ReadWholeFile(fonttest::kNimbusSansType1)));
    // Subroutine 0 of every flex-capable font: 3 0 callothersubr pop pop setcurrentpoint return.
    const size_t at = text.find("dup 0 15 RD ");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 12 characters long, so the cipher starts just behind it. Its 15
    // bytes are 4 lenIV bytes and the 11 bytes expected below, where a number n is stored as 139 +
    // n: 0x8E is 3 and 0x8B is 0.
    const auto* cipher = reinterpret_cast<const uint8_t*>(text.data() + at + 12);
    GBuffer plain;
    ASSERT_TRUE(GFType1DecryptCharString(cipher, 15, 4, plain));
    const uint8_t expected[] = {0x8E, 0x8B, 0x0C, 0x10, 0x0C, 0x11, 0x0C, 0x11, 0x0C, 0x21, 0x0B};
    EXPECT_EQ(GBuffer::ToStdString(plain),
              std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    GBuffer none;
    // Three bytes can't hold the four lenIV bytes, so the call fails and leaves the output empty.
    EXPECT_FALSE(GFType1DecryptCharString(cipher, 3, 4, none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(GFType1DecryptTest, TooShortSectionsAreRefused) {
    // The third section is hexadecimal and comes to three bytes once its white space is skipped.
    // Like the others it is shorter than the four leading bytes.
    const char* const sections[] = {"", "\x01\x02\x03", "  ab12 \n 34"};
    for (const char* section : sections) {
        SCOPED_TRACE(section);
        // Starts with content, to show that a refusal also empties the output.
        GBuffer out("left over");
        EXPECT_FALSE(GFType1DecryptEexec(reinterpret_cast<const uint8_t*>(section),
                                         int64_t(std::string(section).size()), out));
        EXPECT_TRUE(out.IsEmpty());
    }
}

TEST(GFType1DecryptTest, CipherAgreesWithFontToolsForEveryByteAndKey) {
    // Every cipher byte, under keys for which (c + r) * 52845 passes 31 bits, in one piece
    // and in two (the running key carries on), against fontTools' own cipher.
    std::string cipher;
    for (int32_t round = 0; round < 3; ++round)
        for (int32_t c = 255; c >= 0; --c)
            cipher.push_back(char(c));
    // At the top of the range, (255 + 65535) * 52845 is 3476672550, above the signed 32-bit limit
    // of 2147483647. The run of 0xFF bytes holds the cipher byte at its maximum while the key
    // changes.
    cipher += std::string(64, '\xFF');
    const std::string path = fonttest::ScratchPath("cipher.bin");
    fonttest::WriteWholeFile(path, cipher);
    const std::string expected = fonttest::Python(R"(
import sys
from fontTools.misc.eexec import decrypt
data = open(sys.argv[1], 'rb').read()
for key in (55665, 4330, 65535):
    plain, r = decrypt(data, key)
    print(plain.hex(), r)
)",
                                                  path);
    static const char kHex[] = "0123456789abcdef";
    const auto hex = [](const std::string& bytes) {
        std::string out;
        for (const char byte : bytes) {
            out.push_back(kHex[uint8_t(byte) >> 4]);
            out.push_back(kHex[uint8_t(byte) & 15]);
        }
        return out;
    };
    std::string actual;
    const auto* in = reinterpret_cast<const uint8_t*>(cipher.data());
    for (const uint16_t key : {uint16_t(55665), uint16_t(4330), uint16_t(65535)}) {
        std::string plain(cipher.size(), '\0');
        auto* out = reinterpret_cast<uint8_t*>(&plain[0]);
        // The returned key is the state after 300 bytes. Passing it to the second call must give
        // the same result as decrypting the 832 bytes at once.
        const uint16_t middle = GFType1Decrypt(in, 300, key, out);
        const uint16_t last =
            GFType1Decrypt(in + 300, int64_t(cipher.size()) - 300, middle, out + 300);
        // The final key is part of the line, so a wrong running key is noticed even when the plain
        // text agrees.
        actual += hex(plain) + " " + std::to_string(last) + "\n";
    }
    EXPECT_EQ(actual, expected);
    // A charstring: the charstring key's plain text without its four leading bytes.
    GBuffer charString;
    ASSERT_TRUE(GFType1DecryptCharString(in, int64_t(cipher.size()), 4, charString));
    // The second line belongs to key 4330, the charstring key. Skipping 8 hex digits drops the
    // four leading bytes and leaves 2 * 828 digits to compare.
    const size_t second = expected.find('\n') + 1;
    EXPECT_EQ(hex(GBuffer::ToStdString(charString)),
              expected.substr(second + 8, 2 * (cipher.size() - 4)));
}

} // namespace
