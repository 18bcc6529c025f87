/*
 * Builds page signatures, lists of entries holding a code, an operand and an object pointer, and
 * checks how they are searched and turned into bytes and back. Helpers reduce packed forms and
 * signatures to plain vectors, so a test can compare whole lists at once. The stored form is the
 * entries' bytes followed by a four-byte check value, lowest byte first; object pointers are not
 * stored. A wrong check value leaves the target signature as it was, while an entry cut off behind
 * a right check value leaves the entries read so far. The last test runs a Python script, so it
 * needs the interpreter and the source tree.
 */
#include "model/resources/GOPageSignature.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/elements/GOMark.h"
#include "model/resources/GOPackedPageSignature.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagesignaturetest {

using Token = GOPageSignatureToken;

// Takes ints so that values up to 255 can be listed without narrowing casts. The default version 1
// is also the version a new signature starts with.
GOPackedPageSignature PackedOf(std::initializer_list<int> bytes, int32_t version = 1) {
    GOPackedPageSignature packed;
    for (int byte : bytes)
        packed.bytes.AppendByte(uint8_t(byte));
    packed.version = version;
    return packed;
}

// The cast to uint8_t keeps bytes from 0x80 up positive where char is signed: 0xed comes back as
// 237 and not as -19, so the expected lists can be written as plain unsigned values.
std::vector<int> BytesOf(const GOPackedPageSignature& packed) {
    std::vector<int> bytes;
    for (int32_t i = 0; i < packed.bytes.Length(); ++i)
        bytes.push_back(uint8_t(packed.bytes.Data()[i]));
    return bytes;
}

// Leaves the object pointers out, so a signature that was unpacked compares equal to the one it
// was packed from even though its objects are gone.
std::vector<std::pair<int32_t, int32_t>> EntriesOf(const GOPageSignature& signature) {
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (int32_t i = 0; i < signature.GetCount(); ++i)
        entries.emplace_back(signature.GetToken(i).code, signature.GetToken(i).operand);
    return entries;
}

// Answers the error id of the exception, or 0 if unpacking went through. The signature is taken by
// reference because the callers look at what a failed call left in it.
int32_t UnpackFailure(GOPageSignature& signature, const GOPackedPageSignature& packed) {
    try {
        signature.Unpack(packed);
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GOPageSignatureTest, PageEntryPacksToTheKnownBytes) {
    GOPageSignature signature;
    EXPECT_EQ(signature.GetVersion(), 1);
    signature.AppendToken(Token::kPage, 5, nullptr);
    GOPackedPageSignature packed;
    signature.Pack(packed);
    // One byte of code (13), four of operand with the lowest first (5 0 0 0), then the check value
    // 0x5d5000 as 0 80 93 0.
    EXPECT_EQ(BytesOf(packed), (std::vector<int>{13, 5, 0, 0, 0, 0, 80, 93, 0}));
    EXPECT_EQ(packed.version, 1);
}

// With no entries the check value is 0, and its four bytes are still written. An empty signature
// is therefore four bytes long, which is different from having no bytes at all.
TEST(GOPageSignatureTest, EmptySignaturePacksToFourZerosAndBack) {
    GOPageSignature signature;
    GOPackedPageSignature packed;
    signature.Pack(packed);
    EXPECT_EQ(BytesOf(packed), (std::vector<int>{0, 0, 0, 0}));

    GOPageSignature read;
    // An entry that must be gone afterwards: unpacking replaces the entries and does not add to
    // them.
    read.AppendToken(Token::kLeavePage, -1, nullptr);
    read.Unpack(packed);
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(GOPageSignatureTest, NoBytesEmptiesAndKeepsTheVersion) {
    GOPageSignature signature(PackedOf({13, 5, 0, 0, 0, 0, 80, 93, 0}, 7));
    ASSERT_EQ(signature.GetCount(), 1);
    EXPECT_EQ(signature.GetVersion(), 7);
    // Zero bytes are accepted as an empty signature, not reported as corrupt as one or three bytes
    // are. The version passed along with them, 3, is ignored and the 7 from before stays.
    signature.Unpack(PackedOf({}, 3));
    EXPECT_EQ(signature.GetCount(), 0);
    EXPECT_EQ(signature.GetVersion(), 7);
}

// The version is taken over as it is, 0 included, and the same bytes give the same entry under
// each of the three versions.
TEST(GOPageSignatureTest, UnpackTakesTheStoredVersion) {
    for (int32_t version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        const GOPageSignature signature(PackedOf({13, 5, 0, 0, 0, 0, 80, 93, 0}, version));
        EXPECT_EQ(signature.GetVersion(), version);
        EXPECT_EQ(EntriesOf(signature), (std::vector<std::pair<int32_t, int32_t>>{{13, 5}}));
        EXPECT_EQ(signature.GetToken(0).object, nullptr);
    }
}

// Changes one byte at a time, in the entries as well as in the check value, by four different bit
// patterns. Each change must be noticed before anything in the target is touched.
TEST(GOPageSignatureTest, DamagedBytesFail) {
    GOPageSignature signature;
    signature.AppendToken(Token::kPage, 2, nullptr);
    signature.AppendToken(Token::kPageContent, -1, nullptr);
    // 70000 is 0x11170, an operand that does not fit into two bytes.
    signature.AppendToken(Token::kText, 70000, nullptr);
    signature.AppendToken(Token::kClipReference, -1, nullptr);
    signature.AppendToken(Token::kLeavePage, -1, nullptr);
    GOPackedPageSignature packed;
    signature.Pack(packed);
    const auto entries = EntriesOf(signature);
    for (int32_t at = 0; at < packed.bytes.Length(); ++at) {
        for (int flip : {0x01, 0x10, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(flip));
            std::string bytes(packed.bytes.Data(), size_t(packed.bytes.Length()));
            bytes[size_t(at)] = char(uint8_t(bytes[size_t(at)]) ^ flip);
            GOPackedPageSignature damaged;
            damaged.bytes = GBuffer(bytes.data(), int32_t(bytes.size()));
            damaged.version = 1;
            GOPageSignature read(signature);
            // The damaged form carries version 1, so a 9 that is still there afterwards shows that
            // the version was not taken over before the check value had been compared.
            read.SetVersion(9);
            EXPECT_EQ(UnpackFailure(read, damaged), GOPageSignature::kCorruptSignature);
            EXPECT_EQ(EntriesOf(read), entries);
            EXPECT_EQ(read.GetVersion(), 9);
        }
    }
}

// Separates two kinds of failure. Fewer than four bytes cannot hold the check value and are
// refused before the entries change; a right check value lets reading begin, which empties the
// list first.
TEST(GOPageSignatureTest, ShortOrCutBytesFail) {
    struct Case {
        const char* name;
        GOPackedPageSignature packed;
        // The entries left behind: unchanged, or those read before the cut.
        std::vector<std::pair<int32_t, int32_t>> left;
    };
    // The state before each call. An entry stored as its code alone has the operand -1, as the
    // codes 15 and 14 read back below also show.
    const std::vector<std::pair<int32_t, int32_t>> before{{1, -1}, {15, -1}};
    // The check values are right: 0x1d for the one byte 13 (h = 1, then 16 ^ 13), 0x5fed00 for
    // the bytes 15 14 13 0 0.
    const Case cases[] = {
        {"one byte", PackedOf({0}), before},
        {"three bytes", PackedOf({0, 0, 0}), before},
        {"a page code cut off by the check value", PackedOf({13, 0x1d, 0, 0, 0}), {}},
        {"an operand cut off after two entries",
         PackedOf({15, 14, 13, 0, 0, 0x00, 0xed, 0x5f, 0x00}),
         {{15, -1}, {14, -1}}},
    };
    // In the last case 15 and 14 are read as whole entries, then 13 needs four operand bytes and
    // finds two before the check value. Reading must not run on into the check value to fill the
    // operand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPageSignature signature;
        signature.AppendToken(1, -1, nullptr);
        signature.AppendToken(15, -1, nullptr);
        EXPECT_EQ(UnpackFailure(signature, c.packed), GOPageSignature::kCorruptSignature);
        EXPECT_EQ(EntriesOf(signature), c.left);
        EXPECT_EQ(signature.GetVersion(), 1);
    }
}

// An entry matches when both code and operand are equal, and the search includes the entry at the
// start index itself.
TEST(GOPageSignatureTest, FindTokenLooksFromTheStart) {
    GOPageSignature signature;
    signature.AppendToken(Token::kPage, 0, nullptr);
    signature.AppendToken(Token::kText, 3, nullptr);
    signature.AppendToken(Token::kText, 4, nullptr);
    signature.AppendToken(Token::kText, 3, nullptr);
    struct Case {
        int32_t code;
        int32_t operand;
        int32_t start;
        int32_t found;
    };
    // The entries are page 0, text 3, text 4, text 3. Looking for text 3 from 1 gives 1, and from
    // 2 gives 3. A start at the count (4) or beyond it (9) finds nothing, and neither does -1,
    // although page 0 stands at the very front.
    const Case cases[] = {
        {Token::kText, 3, 0, 1},  {Token::kText, 3, 1, 1},   {Token::kText, 3, 2, 3},
        {Token::kText, 4, 0, 2},  {Token::kText, 5, 0, -1},  {Token::kText, 3, 4, -1},
        {Token::kText, 3, 9, -1}, {Token::kPage, 0, -1, -1}, {Token::kPath, 3, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ":" + std::to_string(c.operand) + " from " +
                     std::to_string(c.start));
        Token token;
        token.code = c.code;
        token.operand = c.operand;
        EXPECT_EQ(signature.FindToken(token, c.start), c.found);
    }
}

// Without a page entry the call changes nothing and adds none. With two, at 2 and 3, just the one
// at 2 gets the new operand.
TEST(GOPageSignatureTest, SetPageIndexChangesTheFirstPageEntryOnly) {
    GOPageSignature signature;
    signature.AppendToken(Token::kPageContent, -1, nullptr);
    signature.AppendToken(Token::kText, 3, nullptr);
    const auto before = EntriesOf(signature);
    signature.SetPageIndex(4);
    EXPECT_EQ(EntriesOf(signature), before);

    signature.AppendToken(Token::kPage, 1, nullptr);
    signature.AppendToken(Token::kPage, 1, nullptr);
    signature.SetPageIndex(4);
    EXPECT_EQ(signature.GetToken(2).operand, 4);
    EXPECT_EQ(signature.GetToken(3).operand, 1);
}

// The look-up goes by object address. The marks are declared before the signature, so they outlive
// the pointers it holds.
TEST(GOPageSignatureTest, IndexOfAnswersTheFirstEntryOfTheCurrentEntries) {
    GOMark first(GBuffer("A"), 0);
    GOMark second(GBuffer("B"), 0);
    GOMark later(GBuffer("C"), 0);
    GOPageSignature signature;
    signature.AppendToken(Token::kLevelOpened, -1, nullptr);
    signature.AppendToken(Token::kMarkPoint, -1, &first);
    signature.AppendToken(Token::kLevelOpen, -1, &second);
    signature.AppendToken(Token::kMarkPoint, -1, &first);
    EXPECT_EQ(signature.IndexOf(&first), 1);
    EXPECT_EQ(signature.IndexOf(&second), 2);
    EXPECT_EQ(signature.IndexOf(&later), -1);
    // The entry at 0 does have a null object, yet asking for null answers -1 and not 0.
    EXPECT_EQ(signature.IndexOf(nullptr), -1);

    // Entries appended after the first look-up are found too, and an earlier one still wins.
    signature.AppendToken(Token::kMarkPoint, -1, &later);
    signature.AppendToken(Token::kMarkPoint, -1, &second);
    EXPECT_EQ(signature.IndexOf(&later), 4);
    EXPECT_EQ(signature.IndexOf(&second), 2);

    // Unpacked entries have no objects: nothing of the old entries is answered.
    GOPackedPageSignature packed;
    signature.Pack(packed);
    signature.Unpack(packed);
    EXPECT_EQ(signature.IndexOf(&first), -1);
    EXPECT_EQ(signature.IndexOf(&later), -1);
}

// Random signatures packed by a script from the stored form's rule: our packing gives the same
// bytes, and unpacking them gives the same entries.
TEST(GOPageSignatureTest, PackedFormsMatchAnIndependentPacker) {
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/resources/page_signature_vectors.py",
                                       &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string line;
    int32_t count = 0;
    // Each line is the packed bytes in hex, then the entries as code:operand, separated by blanks.
    while (std::getline(lines, line)) {
        SCOPED_TRACE("line " + std::to_string(count));
        std::istringstream fields(line);
        std::string hex;
        fields >> hex;
        GOPackedPageSignature expected;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            expected.bytes.AppendByte(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
        expected.version = 1;
        GOPageSignature signature;
        std::string entry;
        while (fields >> entry) {
            // An entry such as 15:-1 splits at the colon into code 15 and operand -1; stoi reads
            // the sign.
            const size_t colon = entry.find(':');
            signature.AppendToken(std::stoi(entry.substr(0, colon)),
                                  std::stoi(entry.substr(colon + 1)), nullptr);
        }
        GOPackedPageSignature packed;
        signature.Pack(packed);
        EXPECT_EQ(BytesOf(packed), BytesOf(expected));
        // Unpacks the script's bytes, not ours, so reading is checked independently of packing.
        const GOPageSignature read(expected);
        EXPECT_EQ(EntriesOf(read), EntriesOf(signature));
        ++count;
    }
    // The number of lines the script must print; without this check, empty output would pass.
    EXPECT_EQ(count, 11);
}

} // namespace gopagesignaturetest
