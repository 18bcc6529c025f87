/*
 * Feeds byte strings held in memory to the object checker and compares what it reports. The lower
 * level is tested as a sequence of token codes with their values; above it, CheckObject reads one
 * whole object and reports its first token, error flags, end offsets and the values of the keys it
 * was asked to capture. One checker may be used for several objects in turn, but the keys to
 * capture must be registered before the check that should report them.
 */
#include "pdf/native/GAObjectChecker.h"

#include "tests/pdf/native/MemoryPDFFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Checker = GAObjectChecker;
using Result = GAObjectCheckResult;

// Reads tokens until the end of input, which is not put in the result, so an empty vector means
// that the first token was already the end.
std::vector<int32_t> Tokens(const std::string& bytes) {
    repairtest::MemoryPDFFile file(bytes);
    Checker checker(&file);
    checker.StartAt(nullptr, nullptr, 0);
    std::vector<int32_t> tokens;
    // The bound and the position check deal with a token that consumes nothing and would otherwise
    // loop forever: the check names the token, and the bound ends the loop.
    for (int guard = 0; guard < 1000; ++guard) {
        const int64_t before = checker.GetPosition();
        const int32_t token = checker.NextToken();
        if (token == Checker::kEndOfInput)
            return tokens;
        EXPECT_GT(checker.GetPosition(), before) << "token " << token << " made no progress";
        tokens.push_back(token);
    }
    ADD_FAILURE() << "the tokens do not end";
    return tokens;
}

void AddRepairKeys(Checker& checker) {
    for (const char* key : {"Length", "Linearized", "Type", "Prev", "XRefStm"})
        checker.AddCapturedKey(GName(key));
}

} // namespace

TEST(GAObjectCheckerTest, TokenCodes) {
    // Some rows lean on details. The white space row gives its length because it holds a NUL byte;
    // its first five bytes form one token and the vertical tab is an error. A stream keyword takes
    // its line end with it, so stream with a lone CR leaves an error and then a separate line end.
    // A line end may stand inside a header, as in 6, LF, 1 obj, while 7 0 Rx falls back to two
    // integers and an error. An unterminated string gives no token at all, only the end of input.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int32_t> expected;
    } cases[] = {
        {"line ends", "\n\r\n\r", {Checker::kEndOfLine, Checker::kEndOfLine, Checker::kEndOfLine}},
        {"white space run",
         std::string(" \t\f\0 \x0b", 6),
         {Checker::kWhiteSpace, Checker::kError}},
        {"comment stops before the line end",
         "% a (b\r\n",
         {Checker::kComment, Checker::kEndOfLine}},
        {"keywords",
         "null true false endstream endobj",
         {Checker::kNull, Checker::kWhiteSpace, Checker::kBool, Checker::kWhiteSpace,
          Checker::kBool, Checker::kWhiteSpace, Checker::kEndStream, Checker::kWhiteSpace,
          Checker::kEndObj}},
        {"stream needs LF or CR LF",
         "stream\nstream\r\nstream\r",
         {Checker::kStream, Checker::kStream, Checker::kError, Checker::kEndOfLine}},
        {"strings",
         "(a(b)\\)c)<41 4\n2><4G>",
         {Checker::kLiteralString, Checker::kHexString, Checker::kBadHexString, Checker::kError}},
        {"structure",
         "<<[]>>",
         {Checker::kDictOpen, Checker::kArrayOpen, Checker::kArrayClose, Checker::kDictClose}},
        {"name with escapes", "/A#20B/C", {Checker::kName, Checker::kName}},
        {"numbers",
         "12 -3 +4 .5 -6.25",
         {Checker::kInteger, Checker::kWhiteSpace, Checker::kInteger, Checker::kWhiteSpace,
          Checker::kInteger, Checker::kWhiteSpace, Checker::kReal, Checker::kWhiteSpace,
          Checker::kReal}},
        {"malformed numbers and words",
         "1.2.3 12ab - abc )",
         {Checker::kError, Checker::kWhiteSpace, Checker::kError, Checker::kWhiteSpace,
          Checker::kError, Checker::kWhiteSpace, Checker::kError, Checker::kWhiteSpace,
          Checker::kError}},
        {"reference and header",
         "5 0 R 6\n1 obj 7 0 Rx",
         {Checker::kReference, Checker::kWhiteSpace, Checker::kObjectHeader, Checker::kWhiteSpace,
          Checker::kInteger, Checker::kWhiteSpace, Checker::kInteger, Checker::kWhiteSpace,
          Checker::kError}},
        {"integer beyond 64 bits", "99999999999999999999", {Checker::kError}},
        {"unterminated string", "(abc", {}},
        {"lone >", ">a", {Checker::kError, Checker::kError}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Tokens(test.bytes), test.expected);
    }
}

TEST(GAObjectCheckerTest, NameBytesAndNumberValues) {
    repairtest::MemoryPDFFile file("/A#20B#zz 123 -4.5 9 2 R");
    Checker checker(&file);
    checker.StartAt(nullptr, nullptr, 0);
    ASSERT_EQ(checker.NextSignificantToken(), Checker::kName);
    // #20 is decoded to a space, while #zz is no hexadecimal escape and stays as written.
    EXPECT_EQ(GBuffer::ToStdString(checker.GetNameBytes()), "A B#zz");
    ASSERT_EQ(checker.NextSignificantToken(), Checker::kInteger);
    EXPECT_EQ(checker.GetInteger(), 123);
    ASSERT_EQ(checker.NextSignificantToken(), Checker::kReal);
    EXPECT_DOUBLE_EQ(checker.GetReal(), -4.5);
    ASSERT_EQ(checker.NextSignificantToken(), Checker::kReference);
    // For a reference GetInteger gives the object number, here the 9 of 9 2 R.
    EXPECT_EQ(checker.GetInteger(), 9);
    EXPECT_EQ(checker.GetGeneration(), 2);
}

TEST(GAObjectCheckerTest, ChecksObjects) {
    // Ten bytes, so that Length 10 is correct and Length 9 stops before the last digit, where no
    // endstream follows.
    const std::string data = "0123456789";
    // The value -2 in end leaves the end unchecked. A dictionary followed by a stream reports
    // kStream as its first token, not kDictOpen. With an indirect Length the check stops where the
    // data begins and raises no flag: offset 24 is the 17 bytes of the dictionary plus the 7 of
    // stream and its line end. 100 nested arrays pass and 101 are malformed.
    const struct {
        const char* name;
        std::string body;
        int32_t firstToken;
        uint32_t flags;
        // Where the object ends; -1 for the end of the body, 0 when the check failed.
        int64_t end;
    } cases[] = {
        {"integer", " 12 endobj", Checker::kInteger, 0, -1},
        {"simple values in an array", "[null true 1 -2.5 (s) <41> /N 3 0 R]\nendobj",
         Checker::kArrayOpen, 0, -1},
        {"nested dictionary", "<</A<</B[<<>>]>>>>endobj", Checker::kDictOpen, 0, -1},
        {"comments and line ends between tokens", "% c\r\n<< /A % d\n 1 >>\r\nendobj",
         Checker::kDictOpen, 0, -1},
        {"stream with a correct Length",
         "<</Length 10>>stream\r\n" + data + "\r\nendstream\r\nendobj", Checker::kStream, 0, -1},
        {"stream without line end before endstream",
         "<</Length 10>>stream\n" + data + "endstream endobj", Checker::kStream, 0, -1},
        {"Length one byte short", "<</Length 9>>stream\n" + data + "\nendstream\nendobj",
         Checker::kStream, Result::kNoEndStream | Result::kNoEndObj, -2},
        {"Length beyond the file", "<</Length 99999999999>>stream\n" + data, Checker::kStream,
         Result::kNoEndStream, -1},
        {"indirect Length ends at the data",
         "<</Length 8 0 R>>stream\n" + data + "\nendstream\nendobj", Checker::kStream, 0, 24},
        {"stream without Length", "<</Filter/X>>stream\n" + data + "\nendstream\nendobj",
         Checker::kStream, Result::kMalformed, 0},
        {"negative Length", "<</Length -5>>stream\n" + data, Checker::kStream, Result::kMalformed,
         0},
        {"real Length", "<</Length 5.0>>stream\n" + data, Checker::kStream, Result::kMalformed, 0},
        {"nested Length does not count", "<</D<</Length 2>>>>stream\n" + data, Checker::kStream,
         Result::kMalformed, 0},
        {"stream then a lone CR", "<</Length 10>>stream\r" + data, Checker::kDictOpen,
         Result::kNoEndObj, -2},
        {"next header instead of endobj", "<</A 1>>\n13 0 obj <<>> endobj", Checker::kDictOpen,
         Result::kNoEndObj, -2},
        {"endstream then no endobj", "<</Length 10>>stream\n" + data + "\nendstream\n4 0 obj",
         Checker::kStream, Result::kNoEndObj, -2},
        {"empty object", "\nendobj", Checker::kEndObj, Result::kMalformed, 0},
        {"key that is not a name", "<<1 2>>endobj", Checker::kDictOpen, Result::kMalformed, 0},
        {"unclosed dictionary", "<</A 1", Checker::kDictOpen, Result::kMalformed, 0},
        {"bad hexadecimal string", "[<4x>]endobj", Checker::kArrayOpen, Result::kMalformed, 0},
        {"header as a value", "1 0 obj endobj", Checker::kObjectHeader, Result::kMalformed, 0},
        {"unbalanced ]", "<<]>>endobj", Checker::kDictOpen, Result::kMalformed, 0},
        {"nesting at the bound", std::string(100, '[') + std::string(100, ']') + "endobj",
         Checker::kArrayOpen, 0, -1},
        {"nesting beyond the bound", std::string(101, '[') + std::string(101, ']') + "endobj",
         Checker::kArrayOpen, Result::kMalformed, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Once read from the file, once starting from a few bytes held in memory.
        for (const size_t held : {size_t(0), size_t(3)}) {
            SCOPED_TRACE(held);
            repairtest::MemoryPDFFile file(test.body);
            Checker checker(&file);
            AddRepairKeys(checker);
            // The held bytes are the first bytes of the file itself, so they stand for position 0
            // and reading must pass from memory to the file after 3 bytes, for <</Length in the
            // middle of a token. Both runs must give the same result.
            const char* cursor = held ? test.body.data() : nullptr;
            const Result& result = checker.CheckObject(cursor, cursor + held, 0);
            EXPECT_EQ(result.mFirstToken, test.firstToken);
            EXPECT_EQ(result.mFlags, test.flags);
            if (test.end == -1) {
                EXPECT_EQ(result.mObjectEnd, int64_t(test.body.size()));
            } else if (test.end >= 0) {
                EXPECT_EQ(result.mObjectEnd, test.end);
            }
        }
    }
}

TEST(GAObjectCheckerTest, CapturesTopLevelKeysOnly) {
    // #6c is the letter l, so the name must come out as Catalog. The Type and Length inside Kids
    // lie further down and must not replace those of the outer dictionary, and Other was not asked
    // for.
    const std::string body = "<</Type/Cata#6cog/Prev 1234/Linearized 1.0/XRefStm 5 0 R"
                             "/Kids[<</Type/Page/Length 3>>]/Length 0/Other 7>>stream\n"
                             "\nendstream endobj";
    repairtest::MemoryPDFFile file(body);
    Checker checker(&file);
    AddRepairKeys(checker);
    // Type is already registered; asking twice must not capture it twice, so the count stays 5.
    checker.AddCapturedKey(GName("Type"));
    const Result& result = checker.CheckObject(nullptr, nullptr, 0);
    ASSERT_EQ(result.mFlags, 0u);
    EXPECT_EQ(result.mCaptured.Count(), 5);

    const Result::Value* type = result.mCaptured.Find(GName("Type"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->mCode, Checker::kName);
    EXPECT_EQ(type->mName, GName("Catalog"));
    const Result::Value* prev = result.mCaptured.Find(GName("Prev"));
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->mCode, Checker::kInteger);
    EXPECT_EQ(prev->mInteger, 1234);
    const Result::Value* linearized = result.mCaptured.Find(GName("Linearized"));
    ASSERT_NE(linearized, nullptr);
    EXPECT_EQ(linearized->mCode, Checker::kReal);
    EXPECT_DOUBLE_EQ(linearized->mReal, 1.0);
    const Result::Value* xrefStm = result.mCaptured.Find(GName("XRefStm"));
    ASSERT_NE(xrefStm, nullptr);
    EXPECT_EQ(xrefStm->mCode, Checker::kReference);
    const Result::Value* length = result.mCaptured.Find(GName("Length"));
    ASSERT_NE(length, nullptr);
    // 0 is the outer Length; the nested page's 3 would show here if the levels were mixed up.
    EXPECT_EQ(length->mInteger, 0);
}

TEST(GAObjectCheckerTest, ResultsOfOneCheckDoNotLeakIntoTheNext) {
    const std::string bytes = "<</Length 3>>stream\nabc\nendstream endobj <</Type/X>> endobj";
    repairtest::MemoryPDFFile file(bytes);
    Checker checker(&file);
    AddRepairKeys(checker);
    ASSERT_EQ(checker.CheckObject(nullptr, nullptr, 0).mFlags, 0u);
    // The second object starts at 41. Its value ends at 52, right after >>, and the object at 59,
    // after endobj; the Length captured by the first check must be gone.
    const Result& second = checker.CheckObject(nullptr, nullptr, int64_t(bytes.find("<</Type")));
    EXPECT_EQ(second.mFlags, 0u);
    EXPECT_EQ(second.mFirstToken, Checker::kDictOpen);
    EXPECT_EQ(second.mCaptured.Find(GName("Length")), nullptr);
    EXPECT_EQ(second.mValueEnd, int64_t(bytes.find(" endobj", bytes.find("<</Type"))));
    EXPECT_EQ(second.mObjectEnd, int64_t(bytes.size()));
}
