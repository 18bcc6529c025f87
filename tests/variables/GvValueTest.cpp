/*
 * Pins how a single value converts between kinds, and how a result value, which adds a dimension,
 * becomes a length or another result type. The table tests build their inputs as rows, and a loop
 * runs the conversion under a SCOPED_TRACE that identifies the failing row. Length figures are
 * compared with the external units program, then with fixed numbers and error messages. One test
 * changes the program-wide comparison tolerance and has to put it back. The last tests fix the
 * names and codes of the variable types.
 */
#include "variables/GvValue.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvResultValue.h"
#include "variables/GvVariableTypes.h"

#include "tests/TestTools.h"
#include "tests/variables/VariablesTestSupport.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using vtest::Text;
using vtest::Utf8;

// The codes are written as plain numbers, so renumbering the enumeration fails here. The literal
// "a" has a second purpose: C++ prefers the built-in conversion from a pointer to bool over one
// through a class, and a string literal must not become a Boolean value.
TEST(GvValueTest, KindCodesAreFixed) {
    EXPECT_EQ(GvValue(1.5).GetKind(), 0);
    EXPECT_EQ(GvValue(int32_t(1)).GetKind(), 1);
    EXPECT_EQ(GvValue("a").GetKind(), 2);
    EXPECT_EQ(GvValue(true).GetKind(), 3);
    EXPECT_EQ(GvValue(int64_t(1)).GetKind(), 4);
    EXPECT_EQ(GvValue().GetKind(), 5);
    EXPECT_TRUE(GvValue().IsEmpty());
}

// A number becomes a 32-bit integer if it is integral and fits, else a 64-bit integer if that
// holds it, else it stays real. The rows sit on the edge: -2147483648 still fits 32 bits, while
// 2147483648 is one too many and moves up.
TEST(GvValueTest, FromNumberPicksTheNarrowestExactKind) {
    struct Case {
        double number;
        GvValueKind kind;
    };
    const Case cases[] = {
        {3.0, kGvInteger},
        {-2147483648.0, kGvInteger},
        {2147483648.0, kGvInteger64},
        {5000000000.0, kGvInteger64},
        {0.5, kGvReal},
        {1e300, kGvReal}, // integral, but beyond 64 bits
        {std::numeric_limits<double>::quiet_NaN(), kGvReal},
        {std::numeric_limits<double>::infinity(), kGvReal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(GvValue::FromNumber(c.number).GetKind(), c.kind);
    }
    EXPECT_EQ(GvValue::FromNumber(5000000000.0).GetInteger(), 5000000000LL);
}

// Reals are true when they round to something other than zero, with halves going up: 0.5 gives 1
// and is true, -0.5 gives 0 and is false, -0.6 gives -1 and is true. Among the texts, "FALSE", "0"
// and the empty one are false. Nothing is trimmed or read as a number, so "False " and "0.0" are
// true.
TEST(GvValueTest, ToBoolByKind) {
    struct Case {
        const char* name;
        GvValue value;
        bool expected;
    };
    const Case cases[] = {
        {"empty", GvValue(), false},
        {"real 0.4", GvValue(0.4), false},
        {"real -0.5", GvValue(-0.5), false},
        {"real 0.5", GvValue(0.5), true},
        {"real -0.6", GvValue(-0.6), true},
        {"NaN", GvValue(std::numeric_limits<double>::quiet_NaN()), true},
        {"integer 0", GvValue(int32_t(0)), false},
        {"integer64 -3", GvValue(int64_t(-3)), true},
        {"text FALSE", GvValue("FALSE"), false},
        {"text 0", GvValue("0"), false},
        {"empty text", GvValue(""), false},
        {"text False with a blank", GvValue("False "), true},
        {"text no", GvValue("no"), true},
        {"text 0.0", GvValue("0.0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToBool(), c.expected);
    }
}

// Reading a text as an integer is stricter than reading it as a number. Both allow blanks around
// it, but the integer form refuses a leading zero, a plus sign, "-0", a fraction, an exponent and
// a figure beyond 32 bits. Reals round with halves up, so 2.5 gives 3 and -2.5 gives -2. A 64-bit
// integer is cut to its low 32 bits and still reports success: 0x100000005 gives 5.
TEST(GvValueTest, NumberAndIntegerConversions) {
    struct Case {
        const char* name;
        GvValue value;
        double number;
        bool numberOk;
        int32_t integer;
        bool integerOk;
    };
    const Case cases[] = {
        {"empty", GvValue(), 0, false, 0, false},
        {"true", GvValue(true), 1, true, 1, true},
        {"text 12 between blanks", GvValue(" 12 "), 12, true, 12, true},
        {"text 012", GvValue("012"), 12, true, 0, false},
        {"text +12", GvValue("+12"), 12, true, 0, false},
        {"text -0", GvValue("-0"), 0, true, 0, false},
        {"text 1e3", GvValue("1e3"), 1000, true, 0, false},
        {"text 12abc", GvValue("12abc"), 0, false, 0, false},
        {"text 12.0", GvValue("12.0"), 12, true, 0, false},
        {"text .5", GvValue(".5"), 0.5, true, 0, false},
        {"text 5.", GvValue("5."), 5, true, 0, false},
        {"text with comma", GvValue("1,5"), 0, false, 0, false},
        {"text beyond 32 bits", GvValue("99999999999"), 99999999999.0, true, 0, false},
        {"real 2.5", GvValue(2.5), 2.5, true, 3, true},
        {"real -2.5", GvValue(-2.5), -2.5, true, -2, true},
        {"real 0.49", GvValue(0.49), 0.49, true, 0, true},
        {"beyond the doubles", GvValue("1e999"), HUGE_VAL, true, 0, false},
        {"below the doubles", GvValue("-1e-999"), 0, true, 0, false},
        {"long fraction below",
         GvValue("0.0000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000"
                 "0000000000000000000000000000000000000000000000000000001"),
         0, true, 0, false},
        {"integer64 keeps low bits", GvValue(int64_t(0x100000005LL)), 4294967301.0, true, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of the expected answer, so a conversion that never
        // writes it fails the check below.
        bool ok = !c.numberOk;
        EXPECT_DOUBLE_EQ(c.value.ToNumberOrDefault(&ok), c.number);
        EXPECT_EQ(ok, c.numberOk);
        ok = !c.integerOk;
        EXPECT_EQ(c.value.ToIntOrDefault(&ok), c.integer);
        EXPECT_EQ(ok, c.integerOk);
    }
}

// Reals that no integer holds saturate instead of converting with undefined behaviour.
TEST(GvValueTest, OutOfRangeRealsSaturateWithOkFalse) {
    struct Case {
        double real;
        int32_t int32;
        int64_t int64;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last row is 2 to the power of 63, one more than INT64_MAX. INT64_MAX has no exact double
    // and rounds up to this same figure, so a range check against it in doubles has to exclude
    // equality.
    const Case cases[] = {
        {nan, 0, 0},
        {1e300, INT32_MAX, INT64_MAX},
        {-1e300, INT32_MIN, INT64_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX, INT64_MAX},
        {9223372036854775808.0, INT32_MAX, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real);
        bool ok = true;
        EXPECT_EQ(GvValue(c.real).ToIntOrDefault(&ok), c.int32);
        EXPECT_FALSE(ok);
        // Set again because the first call has cleared it; otherwise the second EXPECT_FALSE would
        // pass on the old answer.
        ok = true;
        EXPECT_EQ(GvValue(c.real).ToInt64(&ok), c.int64);
        EXPECT_FALSE(ok);
    }
    bool ok = false;
    // The range applies to the rounded figure: 2147483647.4 lies above INT32_MAX but rounds to it,
    // so it converts and reports success.
    EXPECT_EQ(GvValue(2147483647.4).ToIntOrDefault(&ok), INT32_MAX);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GvValue(-9223372036854774784.0).ToInt64(&ok), -9223372036854774784LL);
    EXPECT_TRUE(ok);
}

// Reals are written with up to six decimals and no trailing zeros: 2.0 gives "2", 1/3 gives
// "0.333333" and 1e-7 vanishes to "0". The 64-bit row is the negative of 2 to the power of 53 plus
// one, which no double holds, so a path through a double would change its last digit.
TEST(GvValueTest, ToStringByKind) {
    struct Case {
        const char* name;
        GvValue value;
        const char* text;
    };
    const Case cases[] = {
        {"empty", GvValue(), ""},
        {"true", GvValue(true), "true"},
        {"false", GvValue(false), "false"},
        {"integer", GvValue(int32_t(-42)), "-42"},
        {"integer64", GvValue(int64_t(-9007199254740993LL)), "-9007199254740993"},
        {"real 1.5", GvValue(1.5), "1.5"},
        {"real 2.0", GvValue(2.0), "2"},
        {"real 0.1", GvValue(0.1), "0.1"},
        {"real 100", GvValue(100.0), "100"},
        {"real 1e-7", GvValue(1e-7), "0"},
        {"real -0.0", GvValue(-0.0), "-0"},
        {"real 1/3", GvValue(1.0 / 3.0), "0.333333"},
        {"text", GvValue(Text("\xC3\xA4 b ")), "\xC3\xA4 b "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(c.value.ToString()), c.text);
    }
}

// The right side is converted to the kind of the left one and then compared, so the operator is
// not symmetric. Real 1 equals the text "1.0", which reads as 1, but the text "1.0" differs from
// real 1, which is written as "1". If the right side has no such conversion the two differ, as
// with real 0 and an empty value, or integer 12 and "012".
TEST(GvValueTest, EqualityFollowsTheLeftKind) {
    struct Case {
        const char* name;
        GvValue left;
        GvValue right;
        bool equal;
    };
    const Case cases[] = {
        {"real 0.1 and text", GvValue(0.1), GvValue("0.1"), true},
        {"real 1 and text 1.0", GvValue(1.0), GvValue("1.0"), true},
        {"text 1.0 and real 1", GvValue("1.0"), GvValue(1.0), false},
        {"true and yes", GvValue(true), GvValue("yes"), true},
        {"empty and empty", GvValue(), GvValue(), true},
        {"empty and empty text", GvValue(), GvValue(""), false},
        {"empty text and empty", GvValue(""), GvValue(), true},
        {"integer and text", GvValue(int32_t(12)), GvValue(" 12 "), true},
        {"integer and text 012", GvValue(int32_t(12)), GvValue("012"), false},
        {"integer and real 11.6", GvValue(int32_t(12)), GvValue(11.6), true},
        {"real within tolerance", GvValue(1.0), GvValue(1.00001), true},
        {"real beyond tolerance", GvValue(1.0), GvValue(1.00002), false},
        {"real and empty", GvValue(0.0), GvValue(), false},
        {"integer64 and text", GvValue(int64_t(5000000000LL)), GvValue("5000000000"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(GvValueTest, RealEqualityUsesTheProgramWideTolerance) {
    // The tolerance is shared by the whole program and would leak into later tests, so the old one
    // is kept. The expectation before the restoring call records a failure without leaving the
    // test, so the old value still comes back.
    const double saved = GComparisonTolerance::GetTolerance();
    GComparisonTolerance::SetTolerance(0.5);
    EXPECT_TRUE(GvValue(1.0) == GvValue(1.4));
    GComparisonTolerance::SetTolerance(saved);
    EXPECT_FALSE(GvValue(1.0) == GvValue(1.4));
}

// A text qualifies if it is a number followed by a unit of letters, with blanks allowed before,
// between and after. A tab is no blank here, and a value that is not a text fails whatever it
// holds.
TEST(GvValueTest, NumberWithUnit) {
    struct Case {
        const char* name;
        GvValue value;
        bool expected;
    };
    const Case cases[] = {
        {"12 mm", GvValue("12 mm"), true},
        {"1e3pt", GvValue("1e3pt"), true},
        {"-4in", GvValue("-4in"), true},
        {"blanks around", GvValue("  7.5  cm "), true},
        {"a bare number", GvValue("12"), false},
        {"a bare unit", GvValue("mm"), false},
        {"unit with a digit", GvValue("12 mm2"), false},
        {"decimal comma", GvValue("1,5 mm"), false},
        {"tab before the unit", GvValue("12\tmm"), false},
        {"not a text", GvValue(12.0), false},
        {"empty", GvValue(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.IsNumberWithUnit(), c.expected);
    }
}

// Points per unit as GNU units gives them; PostScript points, picas of 12 of them.
double UnitsFactor(const char* unitsExpression) {
    const std::string out = vtest::RunCommand(std::string("units -t -d 15 '") + unitsExpression +
                                              "' postscriptpoint 2>/dev/null");
    // When units prints nothing, strtod gives 0. The caller's tolerance is a share of the expected
    // figure and shrinks to 0 as well, so such a row fails instead of passing.
    return std::strtod(out.c_str(), nullptr);
}

TEST(GvResultValueTest, LengthsAgreeWithGnuUnits) {
    QZV_NEED_TOOLS("units");
    // The default unit counts only for a text without a unit of its own: "12" with "in" is 864
    // points, while "2.5 cm" ignores its "pt". With no default either, as for "7", the number is
    // taken as points.
    struct Case {
        const char* text;
        const char* defaultUnit;
        const char* unitsExpression;
    };
    const Case cases[] = {
        {"12 mm", "", "12 mm"},     {"12 MM", "", "12 mm"},         {"12", "in", "12 inch"},
        {"2.5 cm", "pt", "2.5 cm"}, {"3p", "", "3 computerpica"},   {"0.25 m", "mm", "0.25 m"},
        {"1e1ft", "", "10 foot"},   {"7", "", "7 postscriptpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GvResultValue length =
            GvResultValue::ConvertToLength(GvResultValue(GvValue(c.text)), GString(c.defaultUnit));
        EXPECT_EQ(length.GetKind(), kGvReal);
        EXPECT_EQ(length.GetDimension(), 1);
        const double expected = UnitsFactor(c.unitsExpression);
        // The figure from units has 15 significant digits and may be off in the last one, so the
        // match is relative: at 864 points the two may differ by 8.64e-11.
        EXPECT_NEAR(length.GetReal(), expected, std::fabs(expected) * 1e-13);
    }
}

TEST(GvResultValueTest, LengthConversionEdgeCases) {
    // The figure the unit table gives for 12 mm, exactly.
    EXPECT_DOUBLE_EQ(
        GvResultValue::ConvertToLength(GvResultValue(GvValue("12 mm")), GString()).GetReal(),
        34.015748031496066);
    // A decimal comma makes the number part no number: the unit is ignored, "1,5" reads as 1.
    const GvResultValue comma =
        GvResultValue::ConvertToLength(GvResultValue(GvValue("1,5 mm")), GString("pt"));
    EXPECT_DOUBLE_EQ(comma.GetReal(), 1.0);
    // A length is already in points: the default unit does not scale it again.
    const GvResultValue length =
        GvResultValue::ConvertToLength(GvResultValue(GvValue(int32_t(2)), 1), GString("in"));
    EXPECT_DOUBLE_EQ(length.GetReal(), 2.0);
    EXPECT_EQ(length.GetDimension(), 1);
    // Booleans and empty values convert through their numbers.
    EXPECT_DOUBLE_EQ(
        GvResultValue::ConvertToLength(GvResultValue(GvValue(true)), GString()).GetReal(), 1.0);
}

// A conversion fails for an unknown unit or for a dimension that cannot be a length, here 2 and
// -1. A unit taken from the text is lower-cased before the lookup and the default unit is not, so
// "MM" fails as a default although "12 MM" is accepted as a text.
TEST(GvResultValueTest, LengthConversionErrors) {
    struct Case {
        const char* name;
        GvResultValue value;
        const char* defaultUnit;
        int32_t id;
        const char* message;
    };
    const Case cases[] = {
        {"unknown unit in the text", GvResultValue(GvValue("12 xx")), "", kGvUnsupportedUnit,
         "Unsupported unit type: xx."},
        {"unit is lower-cased", GvResultValue(GvValue("12 XX")), "", kGvUnsupportedUnit,
         "Unsupported unit type: xx."},
        {"default unit is exact", GvResultValue(GvValue(int32_t(3))), "MM", kGvUnsupportedUnit,
         "Unsupported unit type: MM."},
        {"area", GvResultValue(GvValue(4.0), 2), "", kGvLengthDimension,
         "Incorrect dimensions for variable of type Length."},
        {"inverse length", GvResultValue(GvValue(4.0), -1), "", kGvLengthDimension,
         "Incorrect dimensions for variable of type Length."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            GvResultValue::ConvertToLength(c.value, GString(c.defaultUnit));
            ADD_FAILURE() << "no exception";
        } catch (const GvException& e) {
            EXPECT_EQ(e.GetErrorId(), c.id);
            EXPECT_EQ(Utf8(e.GetMessageText()), c.message);
        }
    }
}

// Conversion to a number reads the numeric start of a text and ignores the rest, unlike
// ToNumberOrDefault, which refuses "12abc". Nothing is skipped in front, so " 12" gives 0. The
// dimension follows the target: a number keeps it, a string drops it to 0, a length sets it to 1.
// An unknown type code, here 17, leaves the value as a variant would.
TEST(GvResultValueTest, ConversionsToResultTypes) {
    struct Case {
        const char* name;
        GvResultValue value;
        int32_t resultType;
        GvValueKind kind;
        const char* text;
        int32_t dimension;
    };
    const Case cases[] = {
        {"text 12.5kg to number", GvResultValue(GvValue("12.5kg")), GvVariableTypes::kNumber,
         kGvReal, "12.5", 0},
        {"leading blank reads 0", GvResultValue(GvValue(" 12")), GvVariableTypes::kNumber,
         kGvInteger, "0", 0},
        {"beyond the doubles", GvResultValue(GvValue("1e999kg")), GvVariableTypes::kNumber, kGvReal,
         "inf", 0},
        {"abc reads 0", GvResultValue(GvValue("abc")), GvVariableTypes::kNumber, kGvInteger, "0",
         0},
        {"true to number", GvResultValue(GvValue(true)), GvVariableTypes::kNumber, kGvInteger, "1",
         0},
        {"empty to number", GvResultValue(GvValue()), GvVariableTypes::kNumber, kGvInteger, "0", 0},
        {"number keeps its dimension", GvResultValue(GvValue(2.5), 2), GvVariableTypes::kNumber,
         kGvReal, "2.5", 2},
        {"integer to string drops the dimension", GvResultValue(GvValue(int32_t(7)), 1),
         GvVariableTypes::kString, kGvText, "7", 0},
        {"text to boolean", GvResultValue(GvValue("false")), GvVariableTypes::kBoolean, kGvBoolean,
         "false", 0},
        {"variant keeps everything", GvResultValue(GvValue("x"), 3), GvVariableTypes::kVariant,
         kGvText, "x", 3},
        {"unknown type is variant", GvResultValue(GvValue(int32_t(1)), 1), 17, kGvInteger, "1", 1},
        {"length without unit", GvResultValue(GvValue("3")), GvVariableTypes::kLength, kGvReal, "3",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GvResultValue result = GvResultValue::Convert(c.value, c.resultType);
        EXPECT_EQ(result.GetKind(), c.kind);
        EXPECT_EQ(Utf8(result.ToString()), c.text);
        EXPECT_EQ(result.GetDimension(), c.dimension);
    }
}

// The position of a name in the array is its code, so the loop checks code to name and name to
// code at once. Parsing gives -1 for another letter case, a leading blank or an empty text, and a
// code outside 0 to 4 has an empty name.
TEST(GvVariableTypesTest, ResultNamesAreExact) {
    const char* const names[] = {"Number", "Length", "String", "Boolean", "Variant"};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utf8(GvVariableTypes::ResultName(i)), names[i]);
        EXPECT_EQ(GvVariableTypes::ParseResult(GString(names[i])), i);
    }
    EXPECT_EQ(GvVariableTypes::ParseResult(GString("number")), -1);
    EXPECT_EQ(GvVariableTypes::ParseResult(GString(" Number")), -1);
    EXPECT_EQ(GvVariableTypes::ParseResult(GString()), -1);
    EXPECT_TRUE(GvVariableTypes::ResultName(5).IsEmpty());
    EXPECT_TRUE(GvVariableTypes::ResultName(-1).IsEmpty());
    const GTable<int32_t>& editable = GvVariableTypes::EditableResults();
    // An assertion rather than an expectation, so that the reads below do not run past a shorter
    // table. Variant, code 4, is not in the list.
    ASSERT_EQ(editable.GetCount(), 4);
    EXPECT_EQ(editable[0], 0);
    EXPECT_EQ(editable[1], 1);
    EXPECT_EQ(editable[2], 2);
    EXPECT_EQ(editable[3], 3);
}

TEST(GvVariableTypesTest, DisplayNamesOfTypesKeptAsRead) {
    EXPECT_EQ(GvVariableTypes::GetTypeNameId(GName("com.ostrivo.variabletype.externalxml")),
              4380010);
    EXPECT_EQ(
        GvVariableTypes::GetTypeNameId(GName("com.ostrivo.variabletype.corrim.textwithvariables")),
        4380011);
    EXPECT_EQ(
        GvVariableTypes::GetTypeNameId(GName("com.ostrivo.variabletype.corrim.scriptexpression")),
        4380012);
    EXPECT_EQ(GvVariableTypes::GetTypeNameId(GName("com.ostrivo.variabletype.inline")), 0);
    EXPECT_EQ(GvVariableTypes::GetTypeNameId(GName("com.example.other")), 0);
}

} // namespace
