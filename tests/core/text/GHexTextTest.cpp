#include "core/text/GHexText.h"

#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "tests/TestTools.h"
#include "tests/core/PythonScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string HexTextStr(const GBuffer& bytes) {
    return std::string(bytes.Data() ? bytes.Data() : "", static_cast<size_t>(bytes.Length()));
}

// Sets the process's line end for one test and puts the earlier one back.
class GHexTextTest : public ::testing::Test {
protected:
    void SetUp() override { GetLineEndStyle(mSavedCR, mSavedLF); }
    void TearDown() override { SetLineEndStyle(mSavedCR, mSavedLF); }

private:
    bool mSavedCR = false;
    bool mSavedLF = false;
};

// "~" in an expectation stands for the line end of the setting under test.
std::string WithLineEnd(const std::string& expected, const std::string& lineEnd) {
    std::string out;
    for (char c : expected) {
        if (c == '~')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

TEST_F(GHexTextTest, DecodesPairsAndEscapesUnderEveryLineEnd) {
    struct Case {
        const char* text;
        int32_t length; // -1: the whole text
        std::string expected;
    };
    const Case cases[] = {
        {"414a4B", -1, "AJK"},
        {"5c6e", -1, "~"},
        {"5c74", -1, "\t"},
        {"806e", -1, "~"},
        {"a56e", -1, "~"},
        {"A56E", -1, "~"},
        {"5c5c6e", -1, "\\~"},
        {"5c78", -1, "\\x"},
        {"5c", -1, "\\"},
        {"6e", -1, "n"},
        {"74", -1, "t"},
        {"415c6e42", -1, "A~B"},
        // The "n" an escape used up is no lead byte, and neither is the TAB.
        {"5c6e6e", -1, "~n"},
        {"5c746e", -1, "\tn"},
        {"5c6e5c74", -1, "~\t"},
        {"805c6e", -1, "\x80~"},
        // Invalid digits: 0xF in the high nibble, all bits in the low one.
        {"g1", -1, "\xF1"},
        {"1g", -1, "\xFF"},
        {"gg", -1, "\xFF"},
        {"414", -1, "A\xFF"},
        {"4", -1, "\xFF"},
        // Only the given length is read.
        {"414243", 4, "AB"},
        {"414243", 3, "A\xFF"},
        {"41", 0, ""},
        {"41", -7, ""},
    };
    struct Style {
        bool cr;
        bool lf;
        const char* lineEnd;
    };
    const Style styles[] = {
        {false, false, ""}, {true, false, "\r"}, {false, true, "\n"}, {true, true, "\r\n"}};
    for (const Style& style : styles) {
        SetLineEndStyle(style.cr, style.lf);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " length " + std::to_string(c.length) +
                         " line end " + std::to_string(std::strlen(style.lineEnd)) +
                         (style.cr ? " CR" : "") + (style.lf ? " LF" : ""));
            GBuffer out("stale");
            const int32_t length =
                c.length == -1 ? static_cast<int32_t>(std::strlen(c.text)) : c.length;
            DecodeEscapedHexText(c.text, length, out);
            EXPECT_EQ(HexTextStr(out), WithLineEnd(c.expected, style.lineEnd));
        }
    }
}

TEST_F(GHexTextTest, AppendsLowerCaseDigitsBehindEarlierContent) {
    struct Case {
        std::string source;
        std::string before;
        std::string expected;
    };
    const Case cases[] = {
        {std::string("\x00\xAB\xFF", 3), "", "00abff"},
        {std::string("\x00\xAB\xFF", 3), "x:", "x:00abff"},
        {"", "keep", "keep"},
        {"", "", ""},
        {"\x01\x23\x45\x67\x89\xAB\xCD\xEF\x10\x32\x54\x76\x98\xBA\xDC\xFE", "",
         "0123456789abcdef1032547698badcfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GBuffer out(c.before.data(), static_cast<int32_t>(c.before.size()));
        AppendHexText(GBuffer(c.source.data(), static_cast<int32_t>(c.source.size())), out);
        EXPECT_EQ(HexTextStr(out), c.expected);
    }
}

// Random buffers, some longer than one copy chunk of digits, against python3's bytes.hex().
TEST_F(GHexTextTest, AppendMatchesPythonBytesHex) {
    QZV_NEED_TOOLS(pythonscript::kPython);
    std::mt19937 random(68);
    const size_t lengths[] = {1, 2, 16, 255, 51199, 51200, 51201, 120000};
    std::string input;
    std::vector<std::string> sources;
    for (size_t length : lengths) {
        std::string bytes(length, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        sources.push_back(bytes);
        // One line per buffer: its bytes as decimal numbers.
        for (size_t i = 0; i < bytes.size(); ++i)
            input += (i ? " " : "") + std::to_string(static_cast<uint8_t>(bytes[i]));
        input += "\n";
    }
    std::string printed;
    ASSERT_TRUE(pythonscript::Run("import sys\n"
                                  "for line in sys.stdin:\n"
                                  "    print(bytes(int(v) for v in line.split()).hex())\n",
                                  input, printed));
    size_t start = 0;
    for (const std::string& bytes : sources) {
        SCOPED_TRACE(bytes.size());
        const size_t end = printed.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string expected = printed.substr(start, end - start);
        start = end + 1;

        GBuffer out("prefix");
        AppendHexText(GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())), out);
        ASSERT_EQ(HexTextStr(out).size(), 6 + 2 * bytes.size());
        EXPECT_TRUE(HexTextStr(out) == "prefix" + expected);
    }
}

} // namespace
