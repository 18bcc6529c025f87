#include "pdf/objects/GAPDFObjectChecker.h"

#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int32_t> Codes(const GAPDFObjectChecker& checker) {
    std::vector<int32_t> codes;
    const GTable<GAPDFObjectFinding>& findings = checker.GetFindings();
    for (int32_t i = 0; i < findings.GetCount(); ++i)
        codes.push_back(findings[i].GetCode());
    return codes;
}

std::string Repeat(const std::string& piece, int32_t n) {
    std::string out;
    for (int32_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

std::string APDFObjectCheckerName(int32_t length) {
    return "/" + std::string(static_cast<size_t>(length), 'N');
}

std::string Dict(int32_t entries, const std::string& lastValue) {
    std::string out = "<<";
    for (int32_t i = 0; i + 1 < entries; ++i)
        out += "/K" + std::to_string(i) + " 1 ";
    return out + "/Last " + lastValue + ">>";
}

struct APDFObjectCheckerCase {
    const char* name;
    std::string before; // the bytes before the object
    std::string object;
    int64_t length; // -1 for an object that is not a stream
    std::vector<int32_t> codes;
};

} // namespace

TEST(GAPDFObjectCheckerTest, Findings) {
    const std::string end = "\r\nendobj\r\n";
    const APDFObjectCheckerCase cases[] = {
        {"clean", "\n", "12 0 obj\r\n<</A 1>>" + end, -1, {}},
        {"no EOL before", " ", "12 0 obj\r\n<</A 1>>" + end, -1, {1}},
        {"two spaces after the number", "\n", "12  0 obj\r\n1" + end, -1, {5}},
        {"tab before obj", "\n", "12 0\tobj\r\n1" + end, -1, {}},
        {"two spaces before obj", "\n", "12 0  obj\r\n1" + end, -1, {9}},
        {"< before obj", "\n", "12 0<obj\r\n1" + end, -1, {8}},
        {"no number", "\n", "obj\r\n1" + end, -1, {2}},
        {"no generation", "\n", "12 x obj\r\n1" + end, -1, {6}},
        {"no obj keyword", "\n", "12 0 foo\r\n1" + end, -1, {10}},
        {"obj glued to the dictionary", "\n", "12 0 obj<</A 1>>" + end, -1, {11}},
        {"bad reference", "\n", "1 0 obj\n[1 R]" + end, -1, {12}},
        {"odd hex string", "\n", "1 0 obj\n<12345>" + end, -1, {13}},
        {"bad hex digit", "\n", "1 0 obj\n<12g4>" + end, -1, {14}},
        // The six white-space characters of ISO 32000-1 7.2.2 are no digits of a hex string.
        {"form feed in a hex string", "\n", "1 0 obj\n<12\f34>" + end, -1, {}},
        {"white space of every kind in a hex string",
         "\n",
         std::string("1 0 obj\n<1\f2\t3\r\n4 5\0") + "6>" + end,
         -1,
         {}},
        {"form feed beside an odd count", "\n", "1 0 obj\n<12\f345>" + end, -1, {13}},
        {"integer above 2^31-1", "\n", "1 0 obj\n2147483648" + end, -1, {27}},
        {"largest integer", "\n", "1 0 obj\n2147483647" + end, -1, {}},
        {"integer below -2^31", "\n", "1 0 obj\n-2147483649" + end, -1, {26}},
        {"name of 127 bytes", "\n", "1 0 obj\n" + APDFObjectCheckerName(127) + end, -1, {}},
        {"name of 128 bytes", "\n", "1 0 obj\n" + APDFObjectCheckerName(128) + end, -1, {29}},
        {"escaped name of 127 bytes", "\n", "1 0 obj\n/#41" + std::string(126, 'N') + end, -1, {}},
        {"array of 8191 integers", "\n", "1 0 obj\n[" + Repeat("7 ", 8191) + "]" + end, -1, {}},
        {"array of 8192 integers", "\n", "1 0 obj\n[" + Repeat("7 ", 8192) + "]" + end, -1, {28}},
        {"array of 8193 integers", "\n", "1 0 obj\n[" + Repeat("7 ", 8193) + "]" + end, -1, {28}},
        {"array of 5000 references",
         "\n",
         "1 0 obj\n[" + Repeat("3 0 R ", 5000) + "]" + end,
         -1,
         {}},
        {"dictionary of 4095 entries", "\n", "1 0 obj\n" + Dict(4095, "1") + end, -1, {}},
        {"4095 entries ending in a reference",
         "\n",
         "1 0 obj\n" + Dict(4095, "5 0 R") + end,
         -1,
         {}},
        {"4095 entries ending in a name", "\n", "1 0 obj\n" + Dict(4095, "/N") + end, -1, {}},
        {"dictionary of 4096 entries", "\n", "1 0 obj\n" + Dict(4096, "(s)") + end, -1, {30}},
        {"no EOL before endobj", "\n", "1 0 obj\n1 endobj\n", -1, {21}},
        {"junk before endobj", "\n", "1 0 obj\n1\n] endobj\n", -1, {20}},
        {"no endobj", "\n", "1 0 obj\n1\nfoo\n", -1, {22}},
        {"nothing after endobj", "\n", "1 0 obj\n1\nendobj", -1, {23}},
        {"clean stream", "\n", "1 0 obj\n<</Length 4>>\nstream\r\nabcd\nendstream" + end, 4, {}},
        {"Length one short",
         "\n",
         "1 0 obj\n<</Length 3>>\nstream\nabcd\nendstream" + end,
         3,
         {25}},
        {"Length one long", "\n", "1 0 obj\n<</Length 5>>\nstream\nabcd\nendstream" + end, 5, {17}},
        {"CR alone after stream", "\n", "1 0 obj\n<<>>\nstream\rabcd\nendstream" + end, 4, {15}},
        {"space after stream", "\n", "1 0 obj\n<<>>\nstream abcd\nendstream" + end, 4, {16}},
        {"no stream keyword", "\n", "1 0 obj\n<<>>\nendobj\n", 4, {24}},
        {"no endstream", "\n", "1 0 obj\n<<>>\nstream\nabcd\nxyz endobj\n", 4, {25, 19}},
    };
    for (const APDFObjectCheckerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAMemoryPDFFile file(c.before + c.object);
        GAPDFObjectChecker checker(file, static_cast<int64_t>(c.before.size()));
        if (c.length < 0)
            checker.CheckObject();
        else
            checker.CheckStreamObject(c.length);
        EXPECT_EQ(c.codes, Codes(checker));
    }
}

// Strings are measured by the bytes they stand for: escapes and hex digit pairs count once, a
// backslash before a line end not at all; a string at the limit passes, one byte more does not.
TEST(GAPDFObjectCheckerTest, StringsLongerThanTheLimitAreRecorded) {
    struct Case {
        const char* name;
        std::string value;
        int64_t limit;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {"literal at the limit", "(" + std::string(100, 'a') + ")", 100, {}},
        {"literal one over", "(" + std::string(101, 'a') + ")", 100, {31}},
        {"no limit", "(" + std::string(70000, 'a') + ")", 0, {}},
        {"octal escapes count once", "(" + Repeat("\\101", 100) + ")", 100, {}},
        {"escaped parentheses and nesting", "(" + Repeat("\\(", 49) + "(x)" + ")", 52, {}},
        {"escaped parentheses one over", "(" + Repeat("\\(", 50) + "(x)" + ")", 52, {31}},
        {"line continuations count nothing", "(" + Repeat("ab\\\n", 50) + ")", 100, {}},
        {"spaces count", "(" + Repeat("a ", 50) + "b)", 100, {31}},
        {"hex at the limit", "<" + std::string(200, 'A') + ">", 100, {}},
        {"hex one over, odd", "<" + std::string(201, 'A') + ">", 100, {13, 31}},
        {"a string in an array", "[(" + std::string(101, 'a') + ")]", 100, {31}},
    };
    const std::string end = "\nendobj\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAMemoryPDFFile file("\n1 0 obj\n" + c.value + end);
        GAPDFObjectChecker checker(file, 1);
        checker.SetMaxStringBytes(c.limit);
        checker.CheckObject();
        EXPECT_EQ(c.codes, Codes(checker));
    }
}

TEST(GAPDFObjectCheckerTest, LocationNamesTheSteps) {
    const std::string before = "%PDF-1.4\n";
    GAMemoryPDFFile file(before + "4 0 obj\n<</Kids [1 0 R 2 0 R <AG>]>>\nendobj\n");
    GAPDFObjectChecker checker(file, static_cast<int64_t>(before.size()));
    EXPECT_NE(0, checker.CheckObject());
    ASSERT_EQ(1, checker.GetFindings().GetCount());
    const GAPDFObjectFinding& finding = checker.GetFindings()[0];
    EXPECT_EQ(1001014, finding.GetMessageID());
    EXPECT_EQ("9 /Kids [2]", GBuffer::ToStdString(finding.GetLocation()));
}

TEST(GAPDFObjectCheckerTest, HostileInputEndsTheCheckQuietly) {
    const struct {
        const char* name;
        std::string object;
    } cases[] = {
        {"deep nesting", "1 0 obj\n" + std::string(100000, '[')},
        {"unterminated string", "1 0 obj\n(abc"},
        {"unterminated dictionary", "1 0 obj\n<</A"},
        {"integer beyond 63 bits", "1 0 obj\n99999999999999999999999\nendobj\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAMemoryPDFFile file(c.object);
        GAPDFObjectChecker checker(file, 0);
        EXPECT_EQ(0, checker.CheckStreamObject(10));
    }
}
