#include "variables/GvvResultTypeChecks.h"
#include "variables/GvValue.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The variable editors' texts for these ids; that module registers them at its start.
const GStringTableBuiltInEntry kEditorTexts[] = {
    {4400030, "Number"},
    {4400031, "Length"},
    {4400032, "Text"},
    {4400033, "Boolean"},
    {4400069, "Variant"},
    {4400257, "Impossible result for number variable type."},
    {4400258, "Impossible result for length variable type."},
    {4400259, "Impossible result for boolean variable type."},
};

class GvvResultTypeChecksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kEditorTexts,
                            sizeof(kEditorTexts) / sizeof(kEditorTexts[0]), false);
    }
};

std::string GvvResultTypeChecksUtf8(const GString& text) {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    return std::string(reinterpret_cast<const char*>(bytes.Data()), size_t(bytes.Length()));
}

TEST_F(GvvResultTypeChecksTest, NamesEveryResultTypeAndNothingElse) {
    const struct {
        int32_t type;
        const char* name;
    } cases[] = {{0, "Number"},  {1, "Length"}, {2, "Text"}, {3, "Boolean"},
                 {4, "Variant"}, {-1, ""},      {5, ""},     {1000, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GvvResultTypeChecksUtf8(GetResultTypeName(c.type)), c.name);
    }
}

TEST_F(GvvResultTypeChecksTest, ChecksValuesAgainstEachResultType) {
    const std::string number = "Impossible result for number variable type.";
    const std::string length = "Impossible result for length variable type.";
    const std::string boolean = "Impossible result for boolean variable type.";
    const struct {
        const char* name;
        GvValue value;
        int32_t type;
        std::string message;
    } cases[] = {
        // Empty values suit every type.
        {"empty number", GvValue(), 0, ""},
        {"empty boolean", GvValue(), 3, ""},
        {"empty text for boolean", GvValue(GString("")), 3, ""},
        // Numbers.
        {"integer", GvValue(int32_t(12)), 0, ""},
        {"real", GvValue(2.5), 1, ""},
        {"number text", GvValue(" -1.5e3 "), 0, ""},
        {"word", GvValue("twelve"), 0, number},
        {"word as length", GvValue("twelve"), 1, length},
        {"boolean is no number", GvValue(true), 0, number},
        {"NaN", GvValue(std::numeric_limits<double>::quiet_NaN()), 0, number},
        {"range, larger bound first, blanks", GvValue("[ 5 , 2 ]"), 0, ""},
        {"range as length", GvValue("[1,2]"), 1, ""},
        {"range with three bounds", GvValue("[1,2,3]"), 0, number},
        {"range without bracket", GvValue("[1,2"), 0, number},
        {"range of words", GvValue("[a,b]"), 0, number},
        // Booleans: the engine's words and "0" only.
        {"true", GvValue(true), 3, ""},
        {"false", GvValue(false), 3, ""},
        {"text true", GvValue("true"), 3, ""},
        {"text false", GvValue("false"), 3, ""},
        {"text 0", GvValue("0"), 3, ""},
        {"text 1", GvValue("1"), 3, boolean},
        {"integer 1", GvValue(int32_t(1)), 3, boolean},
        {"capital True", GvValue("True"), 3, boolean},
        {"yes", GvValue("yes"), 3, boolean},
        // Text, Variant and unknown types accept anything.
        {"word as text", GvValue("anything"), 2, ""},
        {"word as variant", GvValue("anything"), 4, ""},
        {"word as unknown type", GvValue("anything"), 9, ""},
        {"word as any type", GvValue("anything"), -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GvvResultTypeChecksUtf8(CheckValueForResultType(c.value, c.type)), c.message);
    }
}

TEST_F(GvvResultTypeChecksTest, NumericValueIsANumberOrARange) {
    const struct {
        const char* name;
        GvValue value;
        bool numeric;
    } cases[] = {
        {"integer", GvValue(int32_t(-3)), true},
        {"64-bit integer", GvValue(int64_t(1) << 40), true},
        {"infinity", GvValue(std::numeric_limits<double>::infinity()), true},
        {"NaN", GvValue(std::nan("")), false},
        {"true", GvValue(true), false},
        {"empty", GvValue(), false},
        {"number text", GvValue("42"), true},
        {"range", GvValue("[0,1]"), true},
        {"too short", GvValue("[]"), false},
        {"unit text", GvValue("12 mm"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumericValue(c.value), c.numeric);
    }
}

} // namespace
