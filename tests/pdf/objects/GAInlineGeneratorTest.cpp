#include "pdf/objects/GAInlineGenerator.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANull.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

std::string TextOf(const GAObject& object) {
    GBuffer out;
    GAInlineGenerator generator(out);
    GADeepProcessingStrategy strategy;
    object.Process(generator, strategy);
    return std::string(out.Data() ? out.Data() : "", static_cast<size_t>(out.Length()));
}

GBuffer AInlineGeneratorBytes(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

GString AInlineGeneratorUtf8(const char* text) {
    return GString(text, GUtf8EncodingGet(), false);
}

class GAInlineGeneratorTest : public ::testing::Test {
protected:
    GAString LiteralString(const std::string& bytes) const {
        return GAString(mDoc, AInlineGeneratorBytes(bytes), 0);
    }
    GAString HexString(const std::string& bytes) const {
        const GAString string(mDoc, AInlineGeneratorBytes(bytes), 0);
        string.SetWriteAsHex(true);
        return string;
    }
    GAName Name(const std::string& bytes) const {
        return GAName(mDoc, AInlineGeneratorBytes(bytes), 0);
    }
    GANumber Number(double value) const { return GANumber(mDoc, value, 0); }
    GAString TextString(const char* utf8, int32_t stringEncoding) const {
        mDoc.GetParams().mStringEncoding = stringEncoding;
        const GAString string(mDoc, AInlineGeneratorUtf8(utf8), 0);
        mDoc.GetParams().mStringEncoding = 0;
        return string;
    }

    GATestDocument mTestDoc;
    const GADoc& mDoc = mTestDoc.mDoc;
};

TEST_F(GAInlineGeneratorTest, WritesEachKindByteExact) {
    const double infinity = std::numeric_limits<double>::infinity();
    const GAArray rect(mDoc, 0);
    WriteRectToArray(rect, GRectBase<double>(-infinity, 0, infinity, 1.5));
    const GAArray nested(mDoc, 0);
    const GAArray inner(mDoc, 0);
    inner.Append(Number(1));
    inner.Append(GABool(mDoc, false, 0));
    nested.Append(inner);
    const GADict innerDict(mDoc, 0);
    innerDict.Put("K", Name("V"));
    nested.Append(innerDict);
    nested.Append(GAObject());
    const GADict single(mDoc, 0);
    single.Put("Filter", Name("DCT"));

    struct Case {
        const char* name;
        GAObject object;
        std::string expected;
    };
    const Case cases[] = {
        {"empty dictionary", GADict(mDoc, 0), "<< >>\n"},
        {"empty array", GAArray(mDoc, 0), "[ ]\n"},
        {"literal string", LiteralString("a(b"), "(a\\(b)\n"},
        {"hex string", HexString("a(b"), "<612862>"},
        {"hex string of high bytes", HexString("\xAB\x01\xFF"), "<ab01ff>"},
        {"empty literal string", LiteralString(""), "()\n"},
        {"empty hex string", HexString(""), "<>"},
        {"escapes and controls", LiteralString(std::string("(x)\\\b\t\n\f\r", 9)),
         "(\\(x\\)\\\\\\b\\t\\n\\f\\r)\n"},
        {"other bytes unchanged", LiteralString(std::string("\0\x01\x0B\x7F\xE9 %", 7)),
         std::string("(\0\x01\x0B\x7F\xE9 %)\n", 10)},
        {"name with space", Name("A B"), "/A#20B\n"},
        {"name delimiters upper-case", Name("#%()/<>[]{}\t\n\f\r"),
         "/#23#25#28#29#2F#3C#3E#5B#5D#7B#7D#09#0A#0C#0D\n"},
        {"name other bytes lower-case", Name(std::string("a\x01\x7F\xE9\xFF", 5)),
         "/a#01#7f#e9#ff\n"},
        {"integer", Number(10), "10\n"},
        {"negative real", Number(-3.25), "-3.25\n"},
        {"small real", Number(0.5), "0.5\n"},
        {"zero", Number(0), "0\n"},
        {"true", GABool(mDoc, true, 0), "true\n"},
        {"false", GABool(mDoc, false, 0), "false\n"},
        {"null", GAObject(), "null\n"},
        {"text string PDFDocEncoding", TextString("Caf\xC3\xA9", 0), "(Caf\xE9)\n"},
        {"text string UTF-16BE", TextString("\xCE\xA9(", 0),
         std::string("(\xFE\xFF\x03\xA9\x00\\()\n", 10)},
        {"text string UTF-8", TextString("\xC3\xA9", 1), "(\xEF\xBB\xBF\xC3\xA9)\n"},
        {"rectangle with infinities", rect, "[ -1000000000\n0\n1000000000\n1.5\n]\n"},
        {"one-key dictionary", single, "<< /Filter /DCT\n>>\n"},
        {"nested", nested, "[ [ 1\nfalse\n]\n<< /K /V\n>>\nnull\n]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.object), c.expected);
    }
}

// Keys come out in the dictionary's own slot order, whatever the order of insertion.
TEST_F(GAInlineGeneratorTest, WritesKeysInSlotOrder) {
    const GADict dict(mDoc, 0);
    const char* keys[] = {"Type", "W", "Subtype", "BBox", "Matrix", "Resources", "A#B"};
    for (const char* key : keys)
        dict.Put(key, Name(key));
    std::string expected = "<< ";
    GADictIterator entries(dict);
    GName key;
    while (entries.NextKey(key)) {
        GBuffer escaped;
        EscapePDFNameBytes(key.Text(), escaped);
        const std::string name = "/" + std::string(escaped.Data(), escaped.Length());
        expected += name + " " + name + "\n";
    }
    expected += ">>\n";
    EXPECT_EQ(TextOf(dict), expected);
    EXPECT_NE(expected.find("/A#23B /A#23B\n"), std::string::npos);
}

// An integer object and a real of the same value are written alike.
TEST_F(GAInlineGeneratorTest, WritesNumbersThroughTheirDoubleValue) {
    EXPECT_EQ(TextOf(Number(2)), TextOf(Number(2.0)));
    EXPECT_EQ(TextOf(Number(1.0 / 3.0)), "0.33333\n");
}

// The generator only appends: text already in the buffer stays.
TEST_F(GAInlineGeneratorTest, AppendsToTheBuffer) {
    GBuffer out("q ");
    GAInlineGenerator generator(out);
    GADeepProcessingStrategy strategy;
    GAObject(Name("Span")).Process(generator, strategy);
    EXPECT_EQ(std::string(out.Data(), out.Length()), "q /Span\n");
}

} // namespace
