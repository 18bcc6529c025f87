// The object grammar: bytes in, the tree of file-backed objects out, described in a small text
// form of this test's own so that expectations are written independently of our writer.
#include "pdf/native/GAParseContext.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAStreamNativeImp.h"
#include "pdf/native/GAStringNativeImp.h"
#include "pdf/objects/GABoolImp.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumberImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GASimpleException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

GAObject AParseContextParse(const std::string& bytes) {
    // Adopted: a stream object keeps reading its data through a clone of the input.
    GMemoryInStream input(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
    return ParsePDFObject(input);
}

GAObject ParseRecovering(const std::string& bytes, bool& damaged) {
    GMemoryInStream input(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
    return ParsePDFObject(input, damaged);
}

std::string StreamData(const GAObject& object) {
    std::unique_ptr<GInStream> data(object->AsStream()->OpenData(false));
    GBuffer bytes;
    data->CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

std::string Escaped(const GBuffer& bytes) {
    std::string text;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.Data()[i]);
        if (c < 0x20 || c > 0x7E || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string Describe(GAObjectImp* object);

std::string Repeated(const std::string& text, int32_t times) {
    std::string repeated;
    for (int32_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::string DescribeDirect(GAObjectImp* object) {
    switch (object->GetType()) {
    case GAObjectImp::kNull:
        return "null";
    case GAObjectImp::kBool:
        return object->AsBool()->GetValue() ? "true" : "false";
    case GAObjectImp::kNumber: {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", object->AsNumber()->GetReal());
        return text;
    }
    case GAObjectImp::kString: {
        auto* string = static_cast<GAStringNativeImp*>(object->AsString());
        const std::string bytes = Escaped(string->GetStoredBytes());
        return string->IsWriteAsHex() ? "<" + bytes + ">" : "(" + bytes + ")";
    }
    case GAObjectImp::kName:
        return "/" + Escaped(static_cast<GANameNativeImp*>(object->AsName())->GetBytes());
    case GAObjectImp::kReference:
        return std::to_string(object->GetObjNum()) + " " + std::to_string(object->GetGenNum()) +
               " R";
    case GAObjectImp::kArray: {
        auto* array = static_cast<GAArrayNativeImp*>(object->AsArray());
        std::string text = "[";
        for (int32_t i = 0; i < array->GetCount(); ++i)
            text += (i ? " " : "") + Describe(array->GetStored(i));
        return text + "]";
    }
    case GAObjectImp::kDict: {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        // Sorted, so that the description does not depend on the table's slot order.
        std::vector<std::string> entries;
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1)) {
            entries.push_back("/" + Escaped(dict->KeyAtSlot(slot).Text()) + " " +
                              Describe(dict->StoredAtSlot(slot)));
        }
        std::sort(entries.begin(), entries.end());
        std::string text = "<<";
        for (const std::string& entry : entries)
            text += " " + entry;
        return text + " >>";
    }
    case GAObjectImp::kStream:
        return Describe(object->AsStream()->GetDict().GetImp()) + " stream";
    }
    return "?";
}

std::string Describe(GAObjectImp* object) {
    const bool indirect = object->GetType() != GAObjectImp::kNull &&
                          object->GetType() != GAObjectImp::kReference && object->IsIndirect();
    std::string text = DescribeDirect(object);
    if (indirect)
        text = std::to_string(object->GetObjNum()) + " " + std::to_string(object->GetGenNum()) +
               " obj " + text;
    return text;
}

void AParseContextExpectParserError(const std::string& bytes) {
    try {
        AParseContextParse(bytes);
        ADD_FAILURE() << "parsed";
    } catch (const GASimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kParserError);
    }
}

std::string Nested(const std::string& open, const std::string& close, int depth,
                   const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

} // namespace

TEST(GAParseContextTest, ReadsEachKindOfObject) {
    const std::pair<std::string, std::string> cases[] = {
        // Numbers: integers and reals are both doubles; no exponent form.
        {"42", "42"},
        {"-17", "-17"},
        {"+5", "5"},
        {"-.5", "-0.5"},
        {"+3.", "3"},
        {"7.", "7"},
        {"0.25 ", "0.25"},
        {"9223372036854775807", "9.2233720368547758e+18"},
        {"-9223372036854775808", "-9.2233720368547758e+18"},
        // Beyond 64 bits the digits read as a real instead of wrapping.
        {"9223372036854775808", "9.2233720368547758e+18"},
        {"-9223372036854775809", "-9.2233720368547758e+18"},
        {"[99999999999999999999999]", "[9.9999999999999992e+22]"},
        // Long digit strings round to the nearest double.
        {"100000000000000007629769841091887003294964970946560", "1.0000000000000001e+50"},
        {"0.1000000000000000055511151231257827021181583404541015625", "0.10000000000000001"},
        // Past the doubles' range: the largest double of the sign beyond it, zero of the sign
        // nearer zero than the least double; the least double itself is kept.
        {"1" + std::string(400, '0') + ".5", "1.7976931348623157e+308"},
        {"-" + std::string(400, '9') + ".", "-1.7976931348623157e+308"},
        {"." + std::string(400, '0') + "1", "0"},
        {"-0." + std::string(400, '0') + "1", "-0"},
        {"[0" + std::string(400, '0') + "." + std::string(400, '0') + "7]", "[0]"},
        {"0." + std::string(323, '0') + "5", "4.9406564584124654e-324"},
        // Keywords need no delimiter after them; the rest is only the lookahead.
        {"true", "true"},
        {"false]", "false"},
        {"truex", "true"},
        {"null", "null"},
        // Literal strings.
        {"(a(b)c)", "(a(b)c)"},
        {"(a\\\r\nb)", "(ab)"},
        {"(a\\\nb)", "(ab)"},
        {"(\\101\\7)", "(A\\x07)"},
        {"(\\0053)", "(\\x053)"},
        {"(\\777)", "(\\xFF)"},
        {"(\\q\\(\\)\\\\)", "(q()\\x5C)"},
        {"(\\n\\r\\t\\b\\f)", "(\\x0A\\x0D\\x09\\x08\\x0C)"},
        {"(x\r\ny\rz\nw)", "(x\\x0Ay\\x0Az\\x0Aw)"},
        {std::string("(a\0b)", 5), "(a\\x00b)"},
        {"()", "()"},
        // Hexadecimal strings.
        {"<48 65 6C6C 6F>", "<Hello>"},
        {"<ABC>", "<\\xAB\\xC0>"},
        {"<>", "<>"},
        {"<\n61\t62\r>", "<ab>"},
        // Names.
        {"/A#20B", "/A B"},
        {"/A#2", "/A#2"},
        {"/A#2G", "/A#2G"},
        {"/ ", "/"},
        {"/Type/Page", "/Type"},
        {"/a.b-c_d*e", "/a.b-c_d*e"},
        {"/AtTheEnd", "/AtTheEnd"},
        {"/", "/"},
        {"/\x80\xFF\xC3\xA9", "/\\x80\\xFF\\xC3\\xA9"},
        {"/#FF#80#7f", "/\\xFF\\x80\\x7F"},
        {"/A#00B", "/A\\x00B"},
        {std::string("/A\0B", 4), "/A"},
        {std::string(1, '/') + std::string(127, 'n'), "/" + std::string(127, 'n')},
        {std::string(1, '/') + std::string(300, '\xE4') + "]", "/" + Repeated("\\xE4", 300)},
        {"(\x80\xFF\xC3)", "(\\x80\\xFF\\xC3)"},
        {"%\xFF\x80\n/N", "/N"},
        // Comments are white space.
        {"% comment\r\n12", "12"},
        {"%a\r%b\n(s)", "(s)"},
        // Containers.
        {"[]", "[]"},
        {"[1 [2 (x)] /N]", "[1 [2 (x)] /N]"},
        {"[1 0 R 2 5 R]", "[1 0 R 2 5 R]"},
        {"[1 2 R]", "[1 2 R]"},
        {"[null true]", "[null true]"},
        {"<<>>", "<< >>"},
        {"<< /A 1 /A 2 >>", "<< /A 2 >>"},
        {"<< /A 1 /A null >>", "<< >>"},
        {"<< /B null /C (c) >>", "<< /C (c) >>"},
        {"<</A<</B[/C]>>>>", "<< /A << /B [/C] >> >>"},
        // References and indirect objects.
        {"1 0 R", "1 0 R"},
        {"1\n0\r\nR", "1 0 R"},
        {"536870911 65535 R", "536870911 65535 R"},
        {"1 0R", "1"},
        {"12 0 obj << /Type /Page /Kids [ 1 0 R 2 0 R ] >> endobj",
         "12 0 obj << /Kids [1 0 R 2 0 R] /Type /Page >>"},
        {"7 3 obj (s) endobj", "7 3 obj (s)"},
        {"8 0 obj [1] garbage", "8 0 obj [1]"},
        {"9 0 obj 42 endobj", "9 0 obj 42"},
        {"<< /A 1 >> endobj", "<< /A 1 >>"},
        // The lookahead after a complete object is not examined.
        {"<< /Size 3 >>\nstartxref\n123", "<< /Size 3 >>"},
        {"5 0 obj 42 garbage", "5 0 obj 42"},
        {"<< >> <4G>", "<< >>"},
        {"5 0 obj null endobj", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        try {
            const GAObject object = AParseContextParse(c.first);
            EXPECT_EQ(Describe(object.GetImp()), c.second);
        } catch (const GException& e) {
            ADD_FAILURE() << "threw " << e.GetErrorId();
        }
    }
}

TEST(GAParseContextTest, RejectsWhatIsNoObject) {
    const std::string cases[] = {
        "",
        "   ",
        "% only a comment",
        "[1e5]",
        "[1 0R]",
        "<4G>",
        "<41",
        "(unterminated",
        "(a\\",
        "ob",
        "tru",
        "fals",
        "nul",
        "endobj",
        "endstream",
        "]",
        ">>",
        ")",
        "{",
        ".",
        "-",
        "[1 2",
        "[/A",
        "<< /A",
        "<< /A >>",
        "<< 1 2 >>",
        "<< /A 1 /B >>",
        "<< /Length 10 >> stream\t",
        "<< /Length 10 >> streamx",
        "<< /Length 10 >> stream",
        "1 0 obj << /Length 10 >> stream  \t",
        // Containers hold direct objects and references only.
        "[1 12 0 obj 3 endobj]",
        "<< /A 1 0 obj 5 >>",
        "[<< /Length 1 >> stream\nX]",
        "<< /S << /Length 1 >> stream\nX >>",
        // Object numbers and generations that do not fit their fields.
        "[536870912 0 R]",
        "[1 65536 R]",
        "-1 0 obj 5",
        "1 65536 obj 5",
        // Object numbers and generations beyond 64 bits are no integers at all.
        "[99999999999999999999 0 R]",
        "[1 99999999999999999999 R]",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        AParseContextExpectParserError(c);
    }
}

TEST(GAParseContextTest, BoundsNestingAndHexStrings) {
    // Containers nest up to the bound; one more level fails instead of exhausting a later
    // walk's stack. The pending list must not overflow either: dictionaries hold their key.
    const int bound = GAParseContext::kMaxNesting;
    EXPECT_EQ(AParseContextParse(Nested("[", "]", bound)).GetType(), GAObjectImp::kArray);
    AParseContextExpectParserError(Nested("[", "]", bound + 1));
    AParseContextExpectParserError(Nested("[", "]", 20000));
    AParseContextExpectParserError(Nested("<< /K ", " >>", bound + 1, "1"));
    for (int depth : {10, 45, 60, bound}) {
        SCOPED_TRACE(depth);
        // Parses or fails cleanly, never overflowing the list.
        try {
            EXPECT_EQ(AParseContextParse(Nested("<< /K ", " >>", depth, "1")).GetType(),
                      GAObjectImp::kDict);
        } catch (const GASimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kParserError);
            EXPECT_GT(depth, 45);
        }
    }
    const std::string longest(2 * GAParseContext::kMaxHexStringLength, 'a');
    EXPECT_EQ(AParseContextParse("<" + longest + ">").GetType(), GAObjectImp::kString);
    AParseContextExpectParserError("<" + longest + "a>");
    AParseContextExpectParserError("<" + longest + "aa>");
}

TEST(GAParseContextTest, StreamDataStartsAfterTheLineEnd) {
    const struct {
        std::string input;
        std::string data;
    } cases[] = {
        {"<< /Length 5 >> stream\r\nHELLO\r\nendstream", "HELLO"},
        {"<< /Length 5 >> stream\nHELLO", "HELLO"},
        {"<< /Length 5 >> stream\r\nHELLOWORLD", "HELLO"},
        // A CR alone ends the line, even before data that starts with LF.
        {"<< /Length 3 >> stream\rABCDE", "ABC"},
        {"<< /Length 4 >>stream   \nDATA", "DATA"},
        {"1 0 obj<</Length 2>>stream\nXY\nendstream\nendobj", "XY"},
        // Length missing, negative, of another kind or unresolvable: no data.
        {"<< >> stream\nDATA", ""},
        {"<< /Length -1 >> stream\nDATA", ""},
        {"<< /Length (4) >> stream\nDATA", ""},
        {"<< /Length 9 0 R >> stream\nDATA", ""},
        // A Length beyond the input ends with the input.
        {"<< /Length 100 >> stream\nDATA", "DATA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const GAObject object = AParseContextParse(c.input);
        ASSERT_EQ(object.GetType(), GAObjectImp::kStream);
        std::unique_ptr<GInStream> data(object->AsStream()->OpenData(false));
        GBuffer bytes;
        data->CopyAllTo(bytes);
        EXPECT_EQ(GBuffer::ToStdString(bytes), c.data);
    }
}

TEST(GAParseContextTest, ParsesAgainAfterEveryOutcome) {
    // The scanner keeps no state from one parse to the next: neither the rest of the last
    // input, nor a half-read string, nor the open containers of a failed parse.
    AParseContextExpectParserError("[[[ (abc");
    EXPECT_EQ(Describe(AParseContextParse("(x)").GetImp()), "(x)");
    AParseContextExpectParserError("[/Name <41");
    EXPECT_EQ(Describe(AParseContextParse("[1] [2]").GetImp()), "[1]");
    EXPECT_EQ(Describe(AParseContextParse("[3]").GetImp()), "[3]");
    EXPECT_EQ(
        Describe(AParseContextParse(Nested("[", "]", GAParseContext::kMaxNesting)).GetImp()).size(),
        size_t(2 * GAParseContext::kMaxNesting));
}

namespace {

// Delivers its bytes, then fails.
class FailingStream : public GInStream {
public:
    explicit FailingStream(std::string prefix) : mPrefix(std::move(prefix)) {}
    GInStream* Clone() override { return nullptr; }
    int32_t Read(GBuffer& out, int32_t n) override {
        if (mDelivered)
            throw GSimpleException(GException::kGeneral);
        mDelivered = true;
        out.Assign(mPrefix.data(), std::min<int32_t>(n, static_cast<int32_t>(mPrefix.size())));
        return out.Length();
    }
    void Rewind() override { mDelivered = false; }

private:
    std::string mPrefix;
    bool mDelivered = false;
};

} // namespace

TEST(GAParseContextTest, PassesOnFailuresOfTheInput) {
    FailingStream input("[1 2 (abc");
    try {
        ParsePDFObject(input);
        ADD_FAILURE() << "parsed";
    } catch (const GASimpleException&) {
        ADD_FAILURE() << "reported as a parser error";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kGeneral);
    }
    // A stream object needs a clone of its input for the data window.
    FailingStream streamInput("<< /Length 1 >> stream\nX");
    EXPECT_THROW(ParsePDFObject(streamInput), GException);
    EXPECT_EQ(Describe(AParseContextParse("(after)").GetImp()), "(after)");
}

// Objects that break the grammar, recovered as far as the grammar allows. The expected objects are
// qpdf's (--show-object, --filtered-stream-data on files holding these objects), except where
// qpdf keeps a bad token as a string or invents a key (/QPDFFake1) for a value without one: here
// such a token is dropped. The strict parse refuses every one of them.
TEST(GAParseContextTest, RecoversDamagedObjectsWhereTheGrammarAllows) {
    const std::pair<std::string, std::string> cases[] = {
        // A bare word in a dictionary (a font name with a space in it).
        {"<< /Type /Font /Subtype /TrueType /BaseFont /A+Arial,Unicode MS /FirstChar 32 >>",
         "<< /BaseFont /A+Arial,Unicode /FirstChar 32 /Subtype /TrueType /Type /Font >>"},
        // A reference followed by a second generation and R: the first reference stays.
        {"<< /A 1 0 R 0 R /B 2 >>", "<< /A 1 0 R /B 2 >>"},
        {"[1 0 R 0 R]", "[1 0 R]"},
        {"<< /Annots [1 0 R 0 R 2 0 R] >>", "<< /Annots [1 0 R 2 0 R] >>"},
        // A bad value goes with its key; a bad token in an array goes alone.
        {"<< /A foo /B 1 >>", "<< /B 1 >>"},
        {"[1 foo 2]", "[1 2]"},
        {"<< /A 1e5 /B 2 >>", "<< /A 1 /B 2 >>"},
        {"<< /A << /B x /C 2 >> /D 3 >>", "<< /A << /C 2 >> /D 3 >>"},
        {"<< foo /A 1 >>", "<< /A 1 >>"},
        {"[foo]", "[]"},
        // Closers and delimiters out of place.
        {"<< /A 1 ] /B 2 >>", "<< /A 1 /B 2 >>"},
        {"<< /A 1 > /B 2 >>", "<< /A 1 /B 2 >>"},
        {"<< /A 1 ) /B 2 >>", "<< /A 1 /B 2 >>"},
        {"[1 2 >> 3]", "[1 2 3]"},
        {"<< /A {1} /B 2 >>", "<< /B 2 >>"},
        // A key without its value, a broken hexadecimal string.
        {"<< /A 1 /B >>", "<< /A 1 >>"},
        {"<< /A <4G> /B 2 >>", "<< /B 2 >>"},
        // "stream" glued to other letters is no keyword: the dictionary stands alone.
        {"<< /Length 5 >> streamhello\nendstream", "<< /Length 5 >>"},
        {"5 0 obj << /Length 5 >> streamhello\nendstream", "5 0 obj << /Length 5 >>"},
        // The damage lies inside the object, as deep as it may be.
        {"7 0 obj [[[1 x] 2] 3] endobj", "7 0 obj [[[1] 2] 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        bool damaged = false;
        try {
            const GAObject object = ParseRecovering(c.first, damaged);
            EXPECT_EQ(Describe(object.GetImp()), c.second);
        } catch (const GException& e) {
            ADD_FAILURE() << "threw " << e.GetErrorId();
        }
        EXPECT_TRUE(damaged);
        AParseContextExpectParserError(c.first);
    }
    // Sound objects are not damaged, whatever follows them.
    for (const std::string sound : {"<< /A [1 0 R] >> endobj", "[1 2] foo", "(x) )", "1 0 R 0 R"}) {
        SCOPED_TRACE(sound);
        bool damaged = true;
        ParseRecovering(sound, damaged);
        EXPECT_FALSE(damaged);
    }
}

// "stream" with a broken end of line: the data starts after the white space that follows the
// keyword on its line (qpdf --filtered-stream-data of the same objects).
TEST(GAParseContextTest, RecoversStreamsWithABrokenLineEnd) {
    const struct {
        std::string input;
        std::string data;
    } cases[] = {
        {"<< /Length 11 >> stream junk\nhello\nendstream", "junk\nhello\n"},
        {"<< /Length 5 >> stream\t\nhello\nendstream", "hello"},
        {"<< /Length 5 >> stream \t\r\nhello\nendstream", "hello"},
        {"<< /Length 5 >> stream\fhello\nendstream", "hello"},
        {"<< /Length 5 >> stream(ell)\nendstream", "(ell)"},
        {"<< /Length 5 >> stream", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        bool damaged = false;
        const GAObject object = ParseRecovering(c.input, damaged);
        EXPECT_TRUE(damaged);
        ASSERT_EQ(object.GetType(), GAObjectImp::kStream);
        EXPECT_EQ(StreamData(object), c.data);
        AParseContextExpectParserError(c.input);
    }
}

// Recovery never reads past the end of the object, and gives up on bytes that hold more errors
// than object: those stay no object at all.
TEST(GAParseContextTest, LeavesUnrecoverableObjectsUnread) {
    std::string junk = "<< /A 1";
    for (int i = 0; i < 40; ++i)
        junk += " x";
    const std::string cases[] = {
        "<< /A 1 /B 2 endobj",
        "<< /A 1 /B 2\nendstream",
        "[1 2",
        "<< /A [1 2 >>",
        // The next object's header, and the next object's keys, are not taken into this one.
        "<< /A 1\n5 0 obj << /Type /Catalog >> endobj",
        "<< /A 1 stream\nDATA\nendstream",
        junk + " >>",
        "foo",
        "",
        Nested("[", "]", GAParseContext::kMaxNesting + 1),
        "<< /A <" + std::string(2 * GAParseContext::kMaxHexStringLength + 2, 'a') + "> >>",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.substr(0, 60));
        bool damaged = false;
        try {
            ParseRecovering(c, damaged);
            ADD_FAILURE() << "parsed";
        } catch (const GASimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kParserError);
        }
    }
    // Whatever a failed recovery left behind does not reach the next parse.
    EXPECT_EQ(Describe(AParseContextParse("[1 (x)]").GetImp()), "[1 (x)]");
}

// A key given again replaces the value it had, however many keys came between (the table
// grows several times on the way) and whether it comes back once or often; the count is that of
// distinct keys.
TEST(GAParseContextTest, LaterEntriesOfAKeyReplaceEarlierOnes) {
    const struct {
        int32_t keys;
        std::vector<int32_t> repeated;
    } cases[] = {{2, {0}}, {5, {4, 0}}, {40, {0, 39, 17}}, {200, {0, 0, 199, 3, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string text = "<<";
        std::map<std::string, std::string> expected;
        for (int32_t i = 0; i < c.keys; ++i) {
            text += " /K" + std::to_string(i) + " " + std::to_string(i);
            expected["/K" + std::to_string(i)] = std::to_string(i);
        }
        for (size_t r = 0; r < c.repeated.size(); ++r) {
            const std::string key = "/K" + std::to_string(c.repeated[r]);
            const std::string value = "(r" + std::to_string(r) + ")";
            text += " " + key + " " + value;
            expected[key] = value;
        }
        const GAObject object = AParseContextParse(text + " >>");
        auto* dict = static_cast<GADictNativeImp*>(object.GetImp()->AsDict());
        std::map<std::string, std::string> found;
        int32_t count = 0;
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1)) {
            ++count;
            found["/" + Escaped(dict->KeyAtSlot(slot).Text())] = Describe(dict->StoredAtSlot(slot));
        }
        EXPECT_EQ(count, c.keys);
        EXPECT_EQ(dict->GetCount(), c.keys);
        EXPECT_EQ(found, expected);
        for (const auto& [key, value] : expected)
            EXPECT_EQ(Describe(dict->Get(GName(key.substr(1).c_str())).GetImp()), value) << key;
    }
}

// Each byte of input costs the scanner a bounded number of steps: NUL, which is white space but
// also the generated scanner's end-of-buffer mark, and tokens longer than one read of the
// input used to make it scan the same bytes again and again.
TEST(GAParseContextTest, ScansInLinearTime) {
    const int32_t n = 1 << 20;
    const std::string nuls(n, '\0');
    const struct {
        std::string input;
        std::string expected; // empty: the parse fails; "*": it succeeds
    } cases[] = {
        {"(" + nuls, ""},
        {"(" + nuls + ")", "*"},
        {"<< /A 1" + nuls + "/B 2 >>", "<< /A 1 /B 2 >>"},
        {"[1" + nuls + "0" + nuls + "R 7" + nuls + "]", "[1 0 R 7]"},
        {"[1 " + nuls + " 0 " + nuls + " obj]", ""},
        {"5" + nuls + "0" + nuls + "obj 8", "5 0 obj 8"},
        {"<" + nuls + "41" + nuls + ">", "<A>"},
        {"%" + nuls + "\n12", "12"},
        {"[/A" + nuls + "]", "[/A]"},
        {"(" + std::string(n, 'a') + ")", "*"},
        {"[1" + std::string(n, ' ') + "x]", ""},
        {"%" + std::string(n, 'c') + "\n12", "12"},
        {"[" + std::string(n, '7') + "]", "*"},
        {"/" + std::string(n, 'n'), "*"},
        {"/" + std::string(n, '\xE4'), "*"},
        {"(" + std::string(n, '\xFF') + ")", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Escaped(GBuffer(c.input.substr(0, 12).c_str())) + " ... " +
                     std::to_string(c.input.size()));
        const uint64_t before = GAObjectScannerSteps();
        try {
            const GAObject object = AParseContextParse(c.input);
            EXPECT_FALSE(c.expected.empty()) << "parsed";
            if (c.expected != "*") {
                EXPECT_EQ(Describe(object.GetImp()), c.expected);
            }
        } catch (const GASimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kParserError);
            EXPECT_TRUE(c.expected.empty()) << "failed";
        }
        const uint64_t steps = GAObjectScannerSteps() - before;
        EXPECT_LE(steps, 8 * uint64_t(c.input.size()));
    }
}

namespace {

// Every native object of the tree in the order the containers hold them, with the identity
// word and generation it carries: the number an indirect object passes down to its direct
// objects, the direct flag, and a reference's own target.
void ListIdentities(GAObjectImp* object, std::string& out) {
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
    if (!native) {
        out += "- ";
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%08X/%u ", native->GetRefWord(),
                  unsigned(native->GetGeneration()));
    out += text;
    if (object->GetType() == GAObjectImp::kArray) {
        auto* array = static_cast<GAArrayNativeImp*>(object->AsArray());
        for (int32_t i = 0; i < array->GetCount(); ++i)
            ListIdentities(array->GetStored(i), out);
    } else if (object->GetType() == GAObjectImp::kDict) {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1))
            ListIdentities(dict->StoredAtSlot(slot), out);
    } else if (object->GetType() == GAObjectImp::kStream) {
        ListIdentities(object->AsStream()->GetDict().GetImp(), out);
    }
}

// The object as described, its identities, and whether it was damaged; "fails" when it is no
// object.
std::string ParsedDescription(const std::string& bytes) {
    std::string text;
    try {
        bool damaged = false;
        const GAObject object = ParseRecovering(bytes, damaged);
        text = Describe(object.GetImp()) + (damaged ? " (damaged) " : " ");
        ListIdentities(object.GetImp(), text);
    } catch (const GASimpleException& e) {
        text = "fails " + std::to_string(e.GetErrorId());
    }
    return text;
}

// ParsedDescription of the bytes on the path before the one `set` switches on; the path is on
// again after.
std::string ParsedOnThePathBefore(void (*set)(bool), const std::string& bytes) {
    set(false);
    const std::string text = ParsedDescription(bytes);
    set(true);
    return text;
}

// The object as described, its identities, and whether it was damaged; "fails" when it is no
// object.
std::string ParsedWith(const std::string& bytes, bool numberedWhileBuilding) {
    GAParseContext::SetNumberedWhileBuilding(numberedWhileBuilding);
    std::string text = ParsedDescription(bytes);
    GAParseContext::SetNumberedWhileBuilding(true);
    return text;
}

} // namespace

// The direct objects of an indirect object are made with its number as soon as its header is
// read; before, the finished object was walked to give it to them. Both give every one the
// same identity, whatever the object holds, however deep, and however the parse recovered.
TEST(GAParseContextTest, DirectObjectsNumberedWhileBuildingAsByTheWalk) {
    const std::string deep =
        Nested("[", "]", 60, "<< /A " + Nested("<< /B ", " >>", 20, "1") + " >>");
    const std::string cases[] = {
        "12 3 obj << /Type /Page /Kids [1 0 R 2 0 R] /MediaBox [0 0 612.5 792] >> endobj",
        "7 0 obj [1 (s) <41> /N true false null 4 0 R [[]] << >>] endobj",
        "9 2 obj << /A << /B << /C [/D << /E (x) >>] >> >> /F 5 >> endobj",
        "5 0 obj << /Length 3 /DecodeParms << /Columns 4 >> /Filter [/FlateDecode] >>\n"
        "stream\nabc\nendstream endobj",
        "6 0 obj << /Length 3 >> stream \t\nabc endstream",
        "8 1 obj 42 endobj",
        "8 1 obj (text) endobj",
        "8 1 obj /Name endobj",
        "8 1 obj 3 0 R endobj",
        "8 1 obj null endobj",
        "0 0 obj << /A [1] >> endobj",
        "0 7 obj << /A [1] >> endobj",
        "536870911 65535 obj << /A [<< /B 1 >>] >> endobj",
        // Identities that do not fit make no object at all.
        "536870912 0 obj << /A [1] >> endobj",
        "1 65536 obj << /A [1] >> endobj",
        // Recovered damage: the tokens dropped take no number with them.
        "3 0 obj << /A 1 /B ) /C [1 } 2] /D << /E ] >> >> endobj",
        "3 0 obj [1 (a) ) 2 /N >> 3] endobj",
        "4 0 obj << /A 1 /A [2] /B null /C << /D 1 >> /C 5 >> endobj",
        // Objects without a header keep no number.
        "<< /A << /B [1 2] >> >>",
        "[1 [2 [3]]]",
        "12 0 obj " + deep + " endobj",
        "13 0 obj " + Nested("[", "]", 101) + " endobj",
        // Headers met inside the object: in a container, at its top, in a string or stream data.
        "1 0 obj << /A 2 0 obj << /B [1] >> endobj",
        "1 0 obj [1 2 0 obj [3]] endobj",
        "1 0 obj 2 0 obj [1] endobj endobj",
        "1 0 obj 2 5 obj << /A [1] >> endobj",
        "1 0 obj (2 0 obj [1]) endobj",
        "1 0 obj << /Length 13 >> stream\n2 0 obj [1]\nendstream endobj",
        // Identities that are no identities, and headers without content.
        "-1 0 obj [1] endobj",
        "1 -1 obj [1] endobj",
        "1 0 obj",
        "1 0 obj endobj",
        "1 0 obj << /A [1]",
        // Keys with escapes: a NUL byte, bad and cut escapes, an empty key.
        "1 0 obj << /A#00B [1] /#zz [2] /# << /C 3 >> /A#4 [4] / [5] /B#4 >> endobj",
        // Repeated keys whose values are containers, the first one dropped.
        "1 0 obj << /K [1] /K << /L [2] >> /K [[3]] >> endobj",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.substr(0, 80));
        const std::string walked = ParsedWith(c, false);
        EXPECT_EQ(ParsedWith(c, true), walked);
        // Parsing again after the other path leaves nothing behind.
        EXPECT_EQ(ParsedWith(c, false), walked);
    }
    // The walk gives the number to every direct object: one that kept none would show above as a
    // difference only if the new path lost it, so the walk's own result is checked once.
    EXPECT_EQ(ParsedWith("2 4 obj << /A [/N << /B 1 >>] >> endobj", false),
              "2 4 obj << /A [/N << /B 1 >>] >> 00000002/4 80000002/4 80000002/4 80000002/4 "
              "80000002/4 ");
}

// Dictionary keys are put in from their bytes; before, each was made a name object first. The
// dictionaries are the same, and so is where a parse gives up: a key waiting for its value
// counts against the bound of objects waiting for their container as its name object did, also
// after recovery dropped it with a bad value.
TEST(GAParseContextTest, KeysWithoutNameObjectsAsWithThem) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"keys", "<< /Type /Page /A#20B 1 /#41 (x) /C null /D [/E << /F /G >>] >>"},
        {"repeated key", "<< /K 1 /K << /K 2 >> /K 3 >>"},
        {"key at the end", "<< /K"},
        {"key without value", "<< /K >>"},
        {"bad values", "<< /A ) /B 1 /C } /D [1 ) 2] >>"},
        {"stream after a key with #", "3 0 obj << /Length#20 3 /Length 3 >> stream\nabcendstream"},
        {"name values", "[/A /B#20C /D]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string named =
            ParsedOnThePathBefore(GAParseContext::SetKeysWithoutNameObjects, c.bytes);
        EXPECT_EQ(ParsedDescription(c.bytes), named);
    }
    // Nested dictionaries with an entry before the nested one: each level holds its dictionary
    // and its open key, so the bound is met before the nesting bound; bad values dropped with
    // their keys on the way count too.
    for (const std::string& level : {std::string("<< /P 1 /A "), std::string("<< /A "),
                                     std::string("<< /P ) /Q 1 /A "), std::string("[1 << /A ")}) {
        for (const int32_t depth : {30, 32, 33, 34, 48, 49, 50, 51, 66, 67, 99}) {
            SCOPED_TRACE(level + "x " + std::to_string(depth));
            const std::string bytes = Nested(level, " >>", depth, "7");
            const std::string named =
                ParsedOnThePathBefore(GAParseContext::SetKeysWithoutNameObjects, bytes);
            EXPECT_EQ(ParsedDescription(bytes), named);
        }
    }
}

// A key read when the objects waiting for their container already fill the bound fails the
// parse, also when its value would add no object of its own (null is the shared object, which
// never waits): the bound is met at the key itself, on either path, and one level less parses.
TEST(GAParseContextTest, KeyAtTheBoundFailsWhateverItsValue) {
    // Each level waits with its dictionary and its open key; the innermost dictionary holds
    // three keys dropped with bad values, which wait until the parse ends, so that its last
    // key is the hundredth at 48 levels and the most that wait at any time before it.
    const struct {
        int32_t depth;
        const char* inner;
        bool parses;
    } cases[] = {
        {47, "null", true}, {48, "null", false}, {49, "null", false},
        {47, "7", true},    {48, "7", false},    {47, "[]", true},
    };
    for (const auto& c : cases) {
        const std::string bytes =
            Nested("<< /P 1 /A ", " >>", c.depth,
                   std::string("<< /P 1 /Z ) /Y ) /X ) /B ") + c.inner + " >>");
        for (const bool withoutNameObjects : {false, true}) {
            SCOPED_TRACE(std::to_string(c.depth) + " levels, " + c.inner +
                         (withoutNameObjects ? ", keys from their bytes" : ", name objects"));
            GAParseContext::SetKeysWithoutNameObjects(withoutNameObjects);
            const std::string parsed = ParsedDescription(bytes);
            GAParseContext::SetKeysWithoutNameObjects(true);
            EXPECT_EQ(parsed.rfind("fails", 0) != 0, c.parses) << parsed.substr(0, 60);
        }
    }
}

// The buffers that carry names and strings out of the scanner go back to it and are filled again
// by later tokens; before, each token had one of its own. The objects are the same, also where a
// buffer is given back on an error, after a long token grew it past what is kept, and with more
// keys open at once than buffers kept.
TEST(GAParseContextTest, KeptScannerBytesAsFreshOnes) {
    const std::string longName = "/" + std::string(3000, 'N');
    const std::string longString = "(" + std::string(5000, 's') + ")";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"keys and names", "<< /Type /Page /Parent 3 0 R /A#20B /C#41 /D [/E /F#00G] /H /I >>"},
        {"strings", "[(abc) (a\\)b\\(c\\n\\101) <414243> <4> () <> (x(y)z) (\\\r\n) (\\0001)]"},
        {"short after long", "[" + longName + " /A " + longString + " (b) /C " + longName + "]"},
        {"long keys", "<< " + longName + " 1 " + longName + "X (v) /K " + longString + " >>"},
        {"nested keys", Nested("<< /Key", " >>", 20, "/Value")},
        {"nested names", Nested("[/N /M#20 (s) ", "]", 30, "/Inner")},
        {"dropped values", "<< /A ) /B (x) /C } /D <4G> /E [/F ) /G] /H#4 /I >>"},
        {"cut string", "<< /A (abc"},
        {"cut hex string", "<< /A <41 42"},
        {"cut name", "[/A /B#4"},
        {"key at the end", "<< /A /B /C"},
        {"stream", "4 0 obj << /Length 3 /Filter /FlateDecode /N (s) >> stream\nabcendstream"},
        {"too many pending", Nested("<< /P (p) /A ", " >>", 60, "/Z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fresh =
            ParsedOnThePathBefore(GAParseContext::SetScannerBytesKept, c.bytes);
        // Twice: the second parse fills the buffers the first one gave back.
        EXPECT_EQ(ParsedDescription(c.bytes), fresh);
        EXPECT_EQ(ParsedDescription(c.bytes), fresh);
    }
    // One case after another, each starting with the buffers every earlier one left.
    std::vector<std::string> fresh;
    GAParseContext::SetScannerBytesKept(false);
    for (const auto& c : cases)
        fresh.push_back(ParsedDescription(c.bytes));
    GAParseContext::SetScannerBytesKept(true);
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ParsedDescription(cases[i].bytes), fresh[i]);
    }
}

// A real of few digits is its digits' value divided by a power of ten; before, every real went
// to the general decimal conversion. Both give the same double, to the last bit, at the edges of
// the division's exactness (2^53 as the digits' value, 22 digits after the point), past them,
// for signs, zeros and reals cut short, and for many reals of random digits and points.
TEST(GAParseContextTest, ShortRealsDividedAsConverted) {
    std::vector<std::string> reals = {"0.5",
                                      "-0.5",
                                      "+0.5",
                                      ".5",
                                      "-.5",
                                      "5.",
                                      "-0.0",
                                      "0.",
                                      "-.0",
                                      "+.0",
                                      "000.000",
                                      "0.1",
                                      "0.2",
                                      "0.3",
                                      "3.14159",
                                      "612.5",
                                      "-792.000001",
                                      "1.7976931348623157",
                                      "9007199254740992.",
                                      "9007199254740993.",
                                      "9007199254740991.5",
                                      "900719925474099.3",
                                      "0.9007199254740992",
                                      "0.9007199254740993",
                                      "1.0000000000000000000000",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "123456789.0123456",
                                      "99999999999999999999",
                                      "123456789012345678901234567890",
                                      "00000000000000000001.5",
                                      "4.35",
                                      "0.1e1",
                                      "1.2.3"};
    // Past 2^53 only once the leading zeros are left out, both edges at once, a point after many
    // zeros, and integer parts beyond the doubles.
    for (const std::string& real :
         {std::string("0009007199254740993."), std::string("-00000000000000000000000000000.25"),
          std::string("0.0000009007199254740992"), std::string("-0.0000009007199254740993"),
          std::string("0.000000900719925474099"), std::string("5.0000000000000000000000000000"),
          std::string("+.0000000000000000000000000005"), "1" + std::string(400, '0') + ".5",
          "-" + std::string(400, '9') + ".", "." + std::string(400, '0') + "1"})
        reals.push_back(real);
    uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int32_t i = 0; i < 3000; ++i) {
        const int32_t count = 1 + int32_t(next() % 24);
        const int32_t point = int32_t(next() % uint64_t(count + 1));
        std::string text = next() % 4 == 0 ? "-" : "";
        for (int32_t d = 0; d < count; ++d) {
            if (d == point)
                text += '.';
            text += char('0' + next() % 10);
        }
        if (point == count)
            text += '.';
        reals.push_back(text);
    }
    for (size_t first = 0; first < reals.size(); first += 100) {
        std::string array = "[";
        for (size_t i = first; i < std::min(reals.size(), first + 100); ++i)
            array += reals[i] + " ";
        array += "]";
        SCOPED_TRACE(array.substr(0, 120));
        const std::string converted =
            ParsedOnThePathBefore(GAParseContext::SetShortRealDivided, array);
        EXPECT_EQ(ParsedDescription(array), converted);
        EXPECT_EQ(converted.rfind("fails", 0), std::string::npos);
    }
}

// The buffers the scanner keeps for later tokens are few and small whatever the tokens were
// (many keys open at once, names and strings far past what is kept), the path before neither
// takes nor gives any of them, and the layer's end frees them.
TEST(GAParseContextTest, KeptScannerBytesStayFewAndSmall) {
    const std::string longName = "/" + std::string(3000, 'N');
    const std::string longString = "(" + std::string(5000, 's') + ")";
    const int64_t bound = 8 * 1024;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nested keys", Nested("<< /Key", " >>", 40, "/Value")},
        {"long tokens",
         Nested("<< " + longName + " " + longString + " /K" + longName, " >>", 12, longString)},
        {"keys open at a cut long string", Nested("<< /K ", "", 9) + longString.substr(0, 4000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAParseContext::SetScannerBytesKept(true);
        bool damaged = false;
        try {
            ParseRecovering(c.bytes, damaged);
        } catch (const GASimpleException&) {
        }
        const int64_t kept = GAObjectScannerKeptBytes();
        EXPECT_GT(kept, 0);
        EXPECT_LE(kept, bound);
        GAParseContext::SetScannerBytesKept(false);
        try {
            ParseRecovering(c.bytes, damaged);
        } catch (const GASimpleException&) {
        }
        EXPECT_EQ(GAObjectScannerKeptBytes(), kept);
    }
    GAParseContext::SetScannerBytesKept(true);
    GAParseContext::Remove();
    EXPECT_EQ(GAObjectScannerKeptBytes(), 0);
    GAParseContext::Install();
    EXPECT_EQ(DescribeDirect(AParseContextParse("<< /A (a) /B /C >>").GetImp()),
              "<< /A (a) /B /C >>");
    EXPECT_GT(GAObjectScannerKeptBytes(), 0);
}
