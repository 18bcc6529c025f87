/*
 * Checks GOSimpleContentLexer by turning its token stream into one line of text and comparing that
 * with an expected line. LexerStreams makes document streams from plain strings, Describe drains
 * the lexer up to token 86, and Problems then lists the problem codes the lexer holds. One table
 * of cases serves two tests: once as written, and once pushed up against the 65536-byte block
 * boundary. The remaining tests cover the message sent for unterminated strings and the byte-level
 * calls ReadByte, StepBack and AtEnd.
 */
#include "model/content/GOSimpleContentLexer.h"

#include "core/containers/GSignal.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimplecontentlexertest {

namespace {

// Owns both the document and the streams made in it. The tests declare it before the lexer, so it
// is destroyed after the lexer that reads from it.
class LexerStreams {
public:
    explicit LexerStreams(const std::vector<std::string>& parts)
        : mDoc(GADocFactory::GetDefault()->NewDocument()) {
        // The length is passed explicitly, so zero bytes inside a part reach the stream instead of
        // ending it.
        for (const std::string& part : parts)
            mStreams.Append(
                CreateStreamFromBuffer(mDoc, GBuffer(part.data(), int32_t(part.size()))));
    }
    const GTable<GAObject>& Get() const { return mStreams; }

private:
    // Must stay declared before mStreams: members are built in order and destroyed in reverse, so
    // the streams go before their document.
    GADoc mDoc;
    GTable<GAObject> mStreams;
};

std::string Escaped(const GBuffer& bytes) {
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // The unsigned cast makes a byte such as 0xFF compare as 255 and print as two digits; a
        // negative value would print as more.
        const uint8_t byte = uint8_t(bytes.Data()[i]);
        // The backslash is escaped too (as \x5C), so a backslash in the result can only begin an
        // escape and two different inputs never give the same text.
        if (byte < 32 || byte > 126 || byte == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += char(byte);
        }
    }
    return out;
}

// Each token as its code, with the value fetched after names, strings and numbers.
std::string Describe(GOSimpleContentLexer& lexer) {
    std::string out;
    // The bound turns a lexer that never reports its end into a failed comparison, through the
    // "(no end)" suffix, rather than a test that hangs.
    for (int guard = 0; guard < 100000; ++guard) {
        const int32_t token = lexer.NextToken();
        if (!out.empty())
            out += ' ';
        char text[64];
        switch (token) {
        case 0:
            out += "/" + Escaped(lexer.GetName());
            break;
        case 1:
            out += (lexer.IsHexString() ? "<" : "(") + Escaped(lexer.GetString()) +
                   (lexer.IsHexString() ? ">" : ")");
            break;
        case 6:
            // Ten significant digits are enough to show 2147483648 in full and to keep
            // 0.1234567891 exact; the default six would round both.
            std::snprintf(text, sizeof text, "r%.10g", lexer.GetReal());
            out += text;
            break;
        case 7:
            out += "i" + std::to_string(lexer.GetInteger());
            break;
        default:
            out += std::to_string(token);
        }
        // Tested after the token is written, so every complete description finishes with 86.
        if (token == 86)
            return out;
    }
    return out + " (no end)";
}

// Codes are single digits joined in ascending order, so "" means none of 0 to 4 was recorded. The
// tests call it after Describe, when the whole input has been read.
std::string Problems(const GOSimpleContentLexer& lexer) {
    std::string out;
    for (int32_t code = 0; code <= 4; ++code) {
        if (lexer.GetProblems().Contains(code))
            out += std::to_string(code);
    }
    return out;
}

// One input and its expected results: tokens is in the format of Describe, problems in that of
// Problems. The label only identifies the case in failure output.
struct LexCase {
    const char* label;
    std::vector<std::string> streams;
    std::string tokens;
    std::string problems;
};

// Keeps the text of each message received, in order of arrival, and ignores the integer that comes
// with it.
class Collector : public GReceiver<GString> {
public:
    void Receive(int32_t, const GString& message) override { mMessages.push_back(message); }
    std::vector<GString> mMessages;
};

} // namespace

static std::vector<LexCase> SyntaxCases() {
    // The lengths sit on either side of two limits: names of 127 bytes and strings of 32767 pass,
    // and one byte more records problem 4 or 3 while the value is still returned whole.
    const std::string name127(127, 'N');
    const std::string name128(128, 'N');
    const std::string string32767(32767, 's');
    const std::string string32768(32768, 's');
    std::string hex32767;
    for (int i = 0; i < 32767; ++i)
        hex32767 += "73";
    // Some results worth tracing: joined streams are separated by a space, so "1 0 0 1 0" and "0
    // cm" give six integers, not a "00". In "\7777" three octal digits make 511, cut to the byte
    // FF, and the last 7 is literal. In "<41 42 4>" the odd final digit is completed with 0,
    // giving 40, "@". In "/A#4#42" the first # lacks two hexadecimal digits and stays, while #42
    // becomes B.
    const std::vector<LexCase> cases = {
        {"two streams", {"0 0 m", "10 10 l S"}, "i0 i0 36 i10 i10 35 44 86", ""},
        {"numbers split by the join", {"1 0 0 1 0", "0 cm"}, "i1 i0 i0 i1 i0 i0 10 86", ""},
        {"comment", {"q % a comment\nQ"}, "9 8 86", ""},
        {"comment to the end", {"q %x"}, "9 86", ""},
        {"nested literal", {"(a(b)c)"}, "(a(b)c) 86", ""},
        {"line continuation", {"(a\\\nb)"}, "(ab) 86", ""},
        {"octal escapes", {"(\\101\\0053\\7777)"}, "(A\\x053\\xFF7) 86", ""},
        {"escapes",
         {"(\\n\\r\\t\\b\\f\\(\\)\\\\\\q)"},
         "(\\x0A\\x0D\\x09\\x08\\x0C()\\x5Cq) 86",
         ""},
        {"line ends", {"(a\r\nb\rc\nd)"}, "(a\\x0Ab\\x0Ac\\x0Ad) 86", ""},
        {"hex string", {"<41 42 4>"}, "<AB@> 86", ""},
        {"hex with a stray byte", {"<4x1>"}, "<A> 86", ""},
        {"name escapes", {"/A#42 /A#4 /A#G /A# /A#4#42 /#"}, "/AB /A#4 /A#G /A# /A#4B /# 86", ""},
        {"name ends", {"/a/b[/c]"}, "/a /b 2 /c 3 86", ""},
        {"integer limits", {"2147483647 -2147483648"}, "i2147483647 i-2147483648 86", ""},
        {"above the limit", {"2147483648"}, "r2147483648 86", "1"},
        {"below the limit", {"-2147483649"}, "r-2147483649 86", "2"},
        {"reals", {"1.5 -.25 +3. . 0.1234567891"}, "r1.5 r-0.25 r3 r0 r0.1234567891 86", ""},
        {"lone sign", {"- +"}, "i0 i0 86", ""},
        {"no exponent", {"1e5 12abc 1.2.3"}, "84 84 84 86", ""},
        {"marked content", {"BDC BMC BX EMC EX MP DP"}, "77 76 79 78 80 74 75 86", ""},
        {"broken B", {"BDx Bx B "}, "84 84 46 86", ""},
        {"d family", {"d0 d1 d Tj Tjx"}, "82 83 14 56 84 86", ""},
        {"S and s", {"SC SCN sc scn S s sh SCx"}, "21 30 20 29 44 38 81 84 86", ""},
        {"f and F", {"f F f* false fal"}, "43 43 42 72 84 86", ""},
        {"keywords", {"true null nu tx"}, "71 73 84 84 86", ""},
        {"single capitals", {"T E D C I P R r"}, "84 84 84 84 84 84 84 84 86", ""},
        {"text operators",
         {"BT T* Tc Td TD Tf TJ TL Tm Tr Ts Tw Tz ' \" ET"},
         "49 51 52 53 54 55 57 58 59 60 61 62 63 64 65 50 86",
         ""},
        {"graphics operators",
         {"q Q cm gs i J j w M k K cs CS g G rg RG ri c v y h re b* b n B* W* W Do BI ID EI PS"},
         "9 8 10 11 12 13 15 16 17 18 19 22 23 24 25 26 27 28 31 32 33 34 37 39 40 41 45 47 48 "
         "66 67 68 69 70 86",
         ""},
        {"brackets", {"[<<>>]<</A 1>>"}, "2 4 5 3 4 /A i1 5 86", ""},
        {"stray bytes", {") { } > x"}, "84 84 84 84 84 86", ""},
        {"operator before a delimiter", {"m(x)l/a"}, "36 (x) 35 /a 86", ""},
        {"zero bytes", {std::string("q\0Q", 3)}, "9 8 86", ""},
        {"name of 127 bytes", {"/" + name127}, "/" + name127 + " 86", ""},
        {"name of 128 bytes", {"/" + name128}, "/" + name128 + " 86", "4"},
        {"string of 32767 bytes", {"(" + string32767 + ")"}, "(" + string32767 + ") 86", ""},
        {"string of 32768 bytes", {"(" + string32768 + ")"}, "(" + string32768 + ") 86", "3"},
        // Hexadecimal strings count their decoded bytes: 32767 of "73" pass, 32768 do not.
        {"hex string of 32767 bytes", {"<" + hex32767 + ">"}, "<" + string32767 + "> 86", ""},
        {"hex string of 32768 bytes", {"<" + hex32767 + "73>"}, "<" + string32768 + "> 86", "3"},
        {"empty", {}, "86", ""},
        {"empty streams", {"", "", "q"}, "9 86", ""},
    };
    return cases;
}

TEST(GOSimpleContentLexerTest, TokensOfTheSyntax) {
    for (const LexCase& c : SyntaxCases()) {
        LexerStreams streams(c.streams);
        GOSimpleContentLexer lexer(streams.Get());
        EXPECT_EQ(Describe(lexer), c.tokens) << c.label;
        EXPECT_EQ(Problems(lexer), c.problems) << c.label;
        // Asking again after the end must keep giving 86.
        EXPECT_EQ(lexer.NextToken(), 86) << c.label;
        EXPECT_EQ(lexer.NextToken(), 86) << c.label;
    }
}

TEST(GOSimpleContentLexerTest, UnterminatedStringsSendOneMessage) {
    struct Case {
        const char* text;
        std::string tokens;
        std::string problems;
    };
    // The bytes read so far still form a token. A lone backslash at the end is dropped, and "<414"
    // decodes as 41 and 40.
    const std::vector<Case> cases = {
        {"q (abc", "9 (abc) 86", "0"},
        {"(ab\\", "(ab) 86", "0"},
        // A hexadecimal string left open is as unterminated as a literal one.
        {"<414", "<A@> 86", "0"},
    };
    for (const Case& c : cases) {
        Collector collector;
        // Connected before the lexer exists, so a message sent at any point in its life is
        // counted.
        collector.Connect(300);
        LexerStreams streams({c.text});
        GOSimpleContentLexer lexer(streams.Get());
        EXPECT_EQ(Describe(lexer), c.tokens) << c.text;
        EXPECT_EQ(Problems(lexer), c.problems) << c.text;
        // An assertion rather than an expectation, because the next line indexes the first message
        // and must not run on an empty list.
        ASSERT_EQ(collector.mMessages.size(), 1u) << c.text;
        EXPECT_TRUE(collector.mMessages[0] == GString("Unterminated string")) << c.text;
    }
}

// Every case again, placed so that it straddles the block boundary at 65536 and, in a second
// form, so that the join of two streams falls just before it.
TEST(GOSimpleContentLexerTest, ConstructsAcrossTheBlockBoundaryAndTheJoin) {
    for (const LexCase& c : SyntaxCases()) {
        // Only single-stream cases can be padded this way, and the size test leaves out the very
        // long strings. The count is checked first, since the "empty" case has no element 0.
        if (c.streams.size() != 1 || c.streams[0].size() > 1000)
            continue;
        // With "true" at offset 65534, "tr" ends the first block and "ue" begins the second. In
        // the two-stream form the joining space takes position 65534 and the text starts one byte
        // later. Leading spaces yield no tokens, so the expected text is unchanged.
        for (int32_t offset = 65530; offset <= 65538; ++offset) {
            const std::string padding(size_t(offset), ' ');
            const std::vector<std::vector<std::string>> forms = {{padding + c.streams[0]},
                                                                 {padding, c.streams[0]}};
            for (const std::vector<std::string>& form : forms) {
                LexerStreams streams(form);
                GOSimpleContentLexer lexer(streams.Get());
                EXPECT_EQ(Describe(lexer), c.tokens)
                    << c.label << " at " << offset << " in " << form.size() << " streams";
                EXPECT_EQ(Problems(lexer), c.problems) << c.label << " at " << offset;
            }
        }
    }
}

// Byte access over two streams whose join space is the last byte of the first block.
TEST(GOSimpleContentLexerTest, ByteAccessStepsBackAcrossTheBoundaryAndAtTheEnd) {
    // Bytes 0 to 65534 come from the first stream, the joining space is byte 65535, and "xyz"
    // fills 65536 to 65538. The cycling letters make neighbouring bytes differ, so a position
    // wrong by one shows up.
    std::string first(65535, 'a');
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = char('a' + i % 26);
    const std::string joined = first + " xyz";
    LexerStreams streams({first, "xyz"});
    GOSimpleContentLexer lexer(streams.Get());
    for (size_t i = 0; i < 65530; ++i)
        ASSERT_EQ(lexer.ReadByte(), uint8_t(joined[i])) << i;
    // Each byte near the boundary is read, given back and read again.
    for (size_t i = 65530; i < joined.size(); ++i) {
        ASSERT_EQ(lexer.ReadByte(), uint8_t(joined[i])) << i;
        lexer.StepBack();
        // Holds for the last byte too: giving back the final "z" must undo the end state.
        EXPECT_FALSE(lexer.AtEnd()) << i;
        ASSERT_EQ(lexer.ReadByte(), uint8_t(joined[i])) << i;
        if (i == 65536) {
            // Two steps back from the second block's first byte return to the first block.
            lexer.StepBack();
            lexer.StepBack();
            // These two reads also restore the position to 65537, which the loop expects for its
            // next byte.
            ASSERT_EQ(lexer.ReadByte(), uint8_t(' '));
            ASSERT_EQ(lexer.ReadByte(), uint8_t('x'));
        }
    }
    // The end is reported as soon as the last byte is read, without a further read, and no joining
    // space follows the last stream.
    EXPECT_TRUE(lexer.AtEnd());
    EXPECT_EQ(lexer.ReadByte(), 0);
    // A step back after the end meets the end again.
    lexer.StepBack();
    EXPECT_TRUE(lexer.AtEnd());
    EXPECT_EQ(lexer.ReadByte(), 0);
    EXPECT_EQ(lexer.NextToken(), 86);
}

TEST(GOSimpleContentLexerTest, ZeroBytesOfTheDataAreNotTheEnd) {
    // The explicit length of 2 keeps the zero byte, which a plain literal conversion would drop.
    LexerStreams streams({std::string("a\0", 2)});
    GOSimpleContentLexer lexer(streams.Get());
    EXPECT_EQ(lexer.ReadByte(), 'a');
    // This 0 is data and the one read below means the end; the value is the same, so only AtEnd,
    // asked before a read, tells them apart.
    EXPECT_EQ(lexer.ReadByte(), 0);
    EXPECT_TRUE(lexer.AtEnd());
    EXPECT_EQ(lexer.ReadByte(), 0);
    EXPECT_TRUE(lexer.AtEnd());
}

} // namespace gosimplecontentlexertest
