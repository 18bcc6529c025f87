/*
 * Runs the built-in operators by id on literal operands and compares the kind, printed text and
 * dimension of the result, or the error raised. Most tests are tables handed to RunCases, which
 * makes one call of vtest::RunOperator for each row. Tests about errors and laziness call
 * RunOperator themselves, or evaluate an operator against a ListArguments that records which
 * operands were asked for. The registry tests start from CreateOperator instead and check which id
 * the instance reports and whether it is a GvOperatorUnknown, the class that stands in for an id
 * nobody registered.
 */
#include "variables/GvMessages.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"

#include "tests/TestTools.h"
#include "tests/variables/OperatorTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vtest::ListArguments;
using vtest::Operand;
using vtest::Utf8;

// Takes the part of the id after the common prefix, dots included: Id("substring.after") is
// com.ostrivo.operator.substring.after.
GName Id(const char* suffix) {
    GName name;
    name.Assign(GBuffer("com.ostrivo.operator.") + GBuffer(suffix));
    return name;
}

// One evaluation with its complete outcome. Numbers are compared as they print, so 4.5 must come
// out as "4.5"; the kind is what tells a real 5 from a text "5".
struct Case {
    const char* name;
    const char* op;
    std::vector<Operand> operands;
    GvValueKind kind;
    const char* text;
    // Power of length in the result: 0 for a plain number, 1 for a length, 2 for an area. It can
    // be negative: 8 divided by a length has dimension -1.
    int32_t dimension;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The rows share the same EXPECT lines, so the row's name in the trace is what tells which
        // of them failed.
        SCOPED_TRACE(c.name);
        // Catching inside the loop turns an exception into a failure of its own row, and the rows
        // after it still run.
        try {
            const GvResultValue result = vtest::RunOperator(Id(c.op), c.operands);
            EXPECT_EQ(result.GetKind(), c.kind);
            EXPECT_EQ(Utf8(result.ToString()), c.text);
            EXPECT_EQ(result.GetDimension(), c.dimension);
        } catch (const GException& e) {
            ADD_FAILURE() << "threw " << e.GetErrorId();
        }
    }
}

// The number is stored as given, with dimension 1; for an area the rows build a GvResultValue with
// dimension 2 directly.
const GvResultValue Length(double points) {
    return GvResultValue(GvValue(points), 1);
}

// Operands fold from left to right: 10 - 3 - 2.5 is 4.5. An empty text adds nothing and true
// counts as 1. Without operands, add and subtract give 0, while multiply, divide and modulo give
// 1. Multiplying adds dimensions (1 + 1 = 2) and dividing subtracts them (2 - 1 = 1). Modulo
// truncates, so -7 by 3 is -1 and not 2. One fitting divisor is enough for multipleof: 10 by 3
// leaves 1, but by 5 leaves 0. A zero divisor makes multipleof false, where divide and modulo
// raise an error.
TEST(GvBuiltInOperatorsTest, Arithmetic) {
    RunCases({
        {"add with an empty text", "add", {"5", ""}, kGvReal, "5", 0},
        {"add of nothing", "add", {}, kGvReal, "0", 0},
        {"add of lengths", "add", {Length(2), Length(3)}, kGvReal, "5", 1},
        {"add of booleans", "add", {true, true}, kGvReal, "2", 0},
        {"subtract in order", "subtract", {10, 3, 2.5}, kGvReal, "4.5", 0},
        {"subtract of nothing", "subtract", {}, kGvReal, "0", 0},
        {"multiply of nothing", "multiply", {}, kGvReal, "1", 0},
        {"length times number", "multiply", {Length(2), 3}, kGvReal, "6", 1},
        {"length times length", "multiply", {Length(2), Length(3)}, kGvReal, "6", 2},
        {"divide alone", "divide", {10}, kGvReal, "10", 0},
        {"divide", "divide", {10, 4}, kGvReal, "2.5", 0},
        {"area by length", "divide", {GvResultValue(GvValue(8.0), 2), Length(2)}, kGvReal, "4", 1},
        {"number by length", "divide", {8, Length(2)}, kGvReal, "4", -1},
        {"divide of nothing", "divide", {}, kGvReal, "1", 0},
        {"modulo keeps the dividend's sign", "modulo", {-7, 3}, kGvReal, "-1", 0},
        {"modulo of reals", "modulo", {5.5, 2}, kGvReal, "1.5", 0},
        {"modulo drops the dimension", "modulo", {Length(7), 4}, kGvReal, "3", 0},
        {"modulo of nothing", "modulo", {}, kGvReal, "1", 0},
        {"multipleof by the second divisor", "multipleof", {10, 3, 5}, kGvBoolean, "true", 0},
        {"multipleof by zero", "multipleof", {10, 0}, kGvBoolean, "false", 0},
        {"multipleof alone", "multipleof", {10}, kGvBoolean, "false", 0},
    });
}

// An unreadable operand is refused even when it stands alone, as "x" for multiply or "z" for
// modulo, so the first operand is converted before a second is needed. The message then carries a
// display name that can differ from the id, 'Multiple of' for multipleof. The dimension and
// zero-divisor messages are general and name no operator. Mixing a length with a plain number
// fails in either order.
TEST(GvBuiltInOperatorsTest, ArithmeticErrorsNameTheOperator) {
    struct ErrorCase {
        const char* op;
        std::vector<Operand> operands;
        int32_t id;
        // Compared as a whole, so a change of wording or punctuation in the message breaks the
        // row.
        const char* message;
    };
    const ErrorCase cases[] = {
        {"add",
         {"5", "abc"},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Add'."},
        {"subtract",
         {1, GvValue()},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Subtract'."},
        {"multiply",
         {"x"},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Multiply'."},
        {"divide",
         {"1", "y"},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Divide'."},
        {"modulo",
         {"z"},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Modulo'."},
        {"multipleof",
         {"q", 2},
         kGvUnsupportedParameters,
         "Unsupported parameters while evaluating 'Multiple of'."},
        {"add", {Length(1), 5}, kGvCalculationDimension, "Incorrect dimensions for calculation."},
        {"subtract",
         {5, Length(1)},
         kGvCalculationDimension,
         "Incorrect dimensions for calculation."},
        {"divide", {10, 0}, kGvDivideByZero, "Error while evaluating variable: divide by zero."},
        {"modulo", {7, 0}, kGvDivideByZero, "Error while evaluating variable: divide by zero."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.op);
        try {
            vtest::RunOperator(Id(c.op), c.operands);
            // Reached when the operator returns normally; without it, a row whose error has gone
            // missing would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const GvException& e) {
            EXPECT_EQ(e.GetErrorId(), c.id);
            EXPECT_EQ(Utf8(e.GetMessageText()), c.message);
        }
    }
}

// A number error stops at the operand where it occurs: later operands are never asked for.
TEST(GvBuiltInOperatorsTest, ArithmeticStopsAtTheFirstBadOperand) {
    // Evaluated by hand instead of through RunOperator, because the argument list has to outlive
    // the call to be questioned afterwards.
    GAutoPtr<GvOperator> add = CreateOperator(Id("add"));
    vtest::NoEnvironment environment;
    ListArguments arguments({1, "bad", Operand::Failing()});
    GvResultValue result;
    EXPECT_THROW(add->Evaluate(result, environment, arguments), GvException);
    // The throw alone would not prove an early stop, because the failing operand raises a
    // GvException too. Index 2 is that operand, and it must have been requested zero times.
    EXPECT_EQ(arguments.Asked(2), 0);
}

// The first operand is compared with each of the others, and with none the answer is true. Numbers
// closer than 0.001 count as equal, which also keeps them from being greater or less: 5 against
// 4.9995 differs by just 0.0005. When one side is a number, the other is read as a number and an
// unreadable text gives 0, so "abc" equals 0 here although add refuses it. Texts have no
// alphabetical order: "a" is not less than "b".
TEST(GvBuiltInOperatorsTest, Comparisons) {
    RunCases({
        {"equals within 0.001", "equals", {1, 1.0005}, kGvBoolean, "true", 0},
        {"equals beyond 0.001", "equals", {1, 1.002}, kGvBoolean, "false", 0},
        {"equals ignores case", "equals", {"Abc", "aBC"}, kGvBoolean, "true", 0},
        {"equals alone", "equals", {"abc"}, kGvBoolean, "true", 0},
        {"boolean and text", "equals", {true, "TRUE"}, kGvBoolean, "true", 0},
        {"boolean and number", "equals", {true, 1}, kGvBoolean, "true", 0},
        {"no number reads 0", "equals", {"abc", 0}, kGvBoolean, "true", 0},
        {"number and text", "equals", {2, "2.0004"}, kGvBoolean, "true", 0},
        {"every operand", "equals", {"a", "A", "b"}, kGvBoolean, "false", 0},
        {"greater but nearly equal", "greaterthan", {5, 4.9995}, kGvBoolean, "false", 0},
        {"greater", "greaterthan", {5, 4.9}, kGvBoolean, "true", 0},
        {"greater alone", "greaterthan", {5}, kGvBoolean, "true", 0},
        {"greater than every", "greaterthan", {5, 1, 6}, kGvBoolean, "false", 0},
        {"less", "lessthan", {4.9, 5}, kGvBoolean, "true", 0},
        {"less but nearly equal", "lessthan", {4.9995, 5}, kGvBoolean, "false", 0},
        {"less of texts", "lessthan", {"a", "b"}, kGvBoolean, "false", 0},
    });
}

// The tests beginswith, endswith and contains take the subject first and are satisfied by one of
// the later operands; with none they are false. The substring operators turn this round: search
// text or range first, subjects after it. Case is folded for matching, beyond ASCII as well, so Ü
// is found by ü. An empty text counts as an ending of "a".
TEST(GvBuiltInOperatorsTest, TextTestsAndExtraction) {
    // In "ab-cd-ef", after cuts behind the first "-" and gives "cd-ef", before cuts at the last
    // and gives "ab-cd". Occurrences do not overlap: "aba" is found in "ababa" at 0 but not again
    // at 2, so nothing precedes it. An empty search text returns the first subject whole. Ranges
    // count from 1 and include both ends. Subjects are joined with a blank first: "abc de" from
    // position 5 is "de". The order within a range list is ignored, so "3,1" gives "ac".
    RunCases({
        {"begins with, folded", "beginswith", {"Report.pdf", "REP"}, kGvBoolean, "true", 0},
        {"begins with a longer text", "beginswith", {"ab", "abc"}, kGvBoolean, "false", 0},
        {"ends with nothing", "endswith", {"a", ""}, kGvBoolean, "true", 0},
        {"ends with", "endswith", {"file.PDF", "x", ".pdf"}, kGvBoolean, "true", 0},
        {"contains some", "contains", {"abc", "x", "B"}, kGvBoolean, "true", 0},
        {"contains alone", "contains", {"abc"}, kGvBoolean, "false", 0},
        {"non-ASCII folds",
         "contains",
         {vtest::Text("GR\xC3\x9C\xC3\x9F"), vtest::Text("\xC3\xBC")},
         kGvBoolean,
         "true",
         0},
        {"after", "substring.after", {"-", "ab-cd-ef"}, kGvText, "cd-ef", 0},
        {"before the last", "substring.before", {"-", "ab-cd-ef"}, kGvText, "ab-cd", 0},
        {"after keeps case", "substring.after", {"X", "axb"}, kGvText, "b", 0},
        {"before, non-overlapping", "substring.before", {"aba", "ababa"}, kGvText, "", 0},
        {"before, first text that holds it",
         "substring.before",
         {"/", "none", "a/b/c"},
         kGvText,
         "a/b",
         0},
        {"after in none", "substring.after", {"z", "abc"}, kGvText, "", 0},
        {"after of nothing", "substring.after", {"z"}, kGvText, "", 0},
        {"after, empty search", "substring.after", {"", "abc"}, kGvText, "abc", 0},
        {"before, empty search ends", "substring.before", {"", "abc", "d"}, kGvText, "abc", 0},
        {"substring range", "substring", {"2-3", "abcdef"}, kGvText, "bc", 0},
        {"substring of the joined text", "substring", {"5-", "abc", "de"}, kGvText, "de", 0},
        {"substring in ascending order", "substring", {"3,1", "abc"}, kGvText, "ac", 0},
        {"substring beyond the text", "substring", {"9", "abc"}, kGvText, "", 0},
        {"substring of everything", "substring", {"-", "abc"}, kGvText, "abc", 0},
        {"substring of nothing", "substring", {"1-2"}, kGvText, "", 0},
    });
}

// Operands are joined with one blank before the operator works on them. That is why trim leaves
// three blanks in "a   b": one from the end of " a ", one from joining and one from the start of "
// b ". Simplify removes blanks at the ends and reduces inner runs to one; normalize reduces runs,
// tabs and line feeds included, but keeps one blank at each end.
TEST(GvBuiltInOperatorsTest, CaseAndWhiteSpace) {
    RunCases({
        {"lower, joined", "tolowercase", {"A", "B"}, kGvText, "a b", 0},
        {"upper", "touppercase", {vtest::Text("a\xC3\xA4"), 1.5}, kGvText, "A\xC3\x84 1.5", 0},
        {"trim leading", "whitespace.trimleading", {" \t a "}, kGvText, "a ", 0},
        {"trim trailing", "whitespace.trimtrailing", {" a \r\n"}, kGvText, " a", 0},
        {"trim", "whitespace.trim", {" a ", " b "}, kGvText, "a   b", 0},
        {"simplify", "whitespace.simplify", {"  a   b  "}, kGvText, "a b", 0},
        {"normalize", "whitespace.normalize", {"  a \t\n b  "}, kGvText, " a b ", 0},
        {"lower of nothing", "tolowercase", {}, kGvText, "", 0},
    });
}

// A text is true when it is not empty, whatever it says, so "false" and "0" are both true; the
// number 0.2 counts as false. The operands of "if" are pairs of condition and value, and a last
// one without a partner is the else: with {false, "x", "z"} the result is "z", and a single
// operand is an else by itself. If nothing is chosen, the result is an empty text. A chosen
// operand keeps its kind and dimension, so 7 stays an integer and a length stays a length.
TEST(GvBuiltInOperatorsTest, LogicChoiceAndSelection) {
    const GvResultValue length = Length(12);
    RunCases({
        {"and of nothing", "and", {}, kGvBoolean, "true", 0},
        {"or of nothing", "or", {}, kGvBoolean, "false", 0},
        {"not of nothing", "not", {}, kGvBoolean, "true", 0},
        {"a non-empty text is true", "not", {"false"}, kGvBoolean, "false", 0},
        {"an empty text is false", "or", {"", 0.2}, kGvBoolean, "false", 0},
        {"and", "and", {1, "0", true}, kGvBoolean, "true", 0},
        {"second pair", "if", {false, "x", true, "y"}, kGvText, "y", 0},
        {"no pair chosen", "if", {false, "x"}, kGvText, "", 0},
        {"else", "if", {false, "x", "z"}, kGvText, "z", 0},
        {"four without a choice", "if", {false, "x", false, "y"}, kGvText, "", 0},
        {"five: the else", "if", {false, "x", false, "y", 7}, kGvInteger, "7", 0},
        {"one operand", "if", {"x"}, kGvText, "x", 0},
        {"chosen keeps its dimension", "if", {true, length}, kGvReal, "12", 1},
        {"first of nothing", "first", {}, kGvBoolean, "false", 0},
        {"first keeps the dimension", "first", {length, 3}, kGvReal, "12", 1},
    });
}

// Operands after the chosen one are never evaluated.
TEST(GvBuiltInOperatorsTest, ShortCircuits) {
    struct LazyCase {
        const char* op;
        std::vector<Operand> operands;
    };
    // In each row the failing operand directly follows the one that settles the answer, so asking
    // for one operand too many throws. The "not" row shows that this operator looks at its first
    // operand and no further.
    const LazyCase cases[] = {
        {"if", {true, "a", Operand::Failing()}},
        {"and", {false, Operand::Failing()}},
        {"or", {1, Operand::Failing()}},
        {"contains", {"abc", "b", Operand::Failing()}},
        {"matchregexp", {"abc", "b", Operand::Failing()}},
        {"equals", {"a", "b", Operand::Failing()}},
        {"not", {true, Operand::Failing()}},
    };
    for (const LazyCase& c : cases) {
        SCOPED_TRACE(c.op);
        // The result is ignored here; what matters is that the failing operand was left alone.
        EXPECT_NO_THROW(vtest::RunOperator(Id(c.op), c.operands));
    }
    // An error of an operand that is evaluated passes through unchanged.
    try {
        // The condition is false, so "a" is passed over and the else, which fails, has to be
        // evaluated. Its own error id must arrive, not one substituted by "if".
        vtest::RunOperator(Id("if"), {false, "a", Operand::Failing()});
        ADD_FAILURE() << "no exception";
    } catch (const GvException& e) {
        EXPECT_EQ(e.GetErrorId(), ListArguments::kFailingOperandError);
    }
}

// Exit status 0 from grep means a match. Both texts are put between single quotes for the shell,
// so neither may contain one. Using '%s' keeps printf from interpreting backslashes or percent
// signs in the subject and adds no line end.
bool GrepFinds(const std::string& subject, const std::string& pattern) {
    int status = 0;
    vtest::RunCommand("printf '%s' '" + subject + "' | grep -qP '" + pattern + "'", &status);
    return status == 0;
}

TEST(GvBuiltInOperatorsTest, RegularExpressionsAgreeWithPerlGrep) {
    struct RegexCase {
        const char* subject;
        const char* pattern;
    };
    const RegexCase cases[] = {
        {"abc123", "[0-9]+"}, {"abc", "^b"},          {"Job_2024-05", "\\d{4}-\\d{2}$"},
        {"ABC", "abc"},       {"one two", "(?i)TWO"}, {"x.y", "x\\.y"},
        {"aaa", "^a{4}"},
    };
    // Without grep the patterns still run but their answers are not compared; the fixed
    // expectations further down apply in either case.
    const bool haveGrep = testtools::CanCompareWith({"grep"});
    for (const RegexCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The first pattern fits none of the subjects, so a true answer also shows that the
        // operator goes on to its next pattern.
        const GvResultValue result =
            vtest::RunOperator(Id("matchregexp"), {c.subject, "no-match-here", c.pattern});
        if (haveGrep) {
            EXPECT_EQ(result.ToBool(), GrepFinds(c.subject, c.pattern));
        }
    }
    // Here the pattern comes first. Without groups the whole match is returned; with groups their
    // texts are joined by blanks, "abc 123". A group that took no part still contributes an empty
    // text and its blank, hence " b" with the blank in front. Texts are tried in order until one
    // matches.
    RunCases({
        {"search", "searchregexp", {"[0-9]+", "abc123"}, kGvText, "123", 0},
        {"search groups", "searchregexp", {"([a-z]+)([0-9]+)", "abc123"}, kGvText, "abc 123", 0},
        {"unmatched group", "searchregexp", {"(a)|(b)", "b"}, kGvText, " b", 0},
        {"first text that matches", "searchregexp", {"[0-9]", "x", "y7"}, kGvText, "7", 0},
        {"no match", "searchregexp", {"[0-9]", "x"}, kGvText, "", 0},
        {"match of nothing", "matchregexp", {"abc"}, kGvBoolean, "false", 0},
    });
}

TEST(GvBuiltInOperatorsTest, BadPatternsAreEvaluationErrors) {
    // The last pattern is valid but backtracks beyond the engine's bound on this subject.
    const std::string subject(64, 'a');
    // The first three are malformed. The fourth asks for a "c" that the subject of 64 times "a"
    // lacks, so the starred groups can divide the letters in a huge number of ways before failing.
    const char* const patterns[] = {"(", "[a-", "a{2,1}", "(a*)*(a*)*(a*)*c"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        for (const char* op : {"matchregexp", "searchregexp"}) {
            try {
                // The two operators expect subject and pattern in opposite order.
                if (std::string(op) == "matchregexp")
                    vtest::RunOperator(Id(op), {subject.c_str(), pattern});
                else
                    vtest::RunOperator(Id(op), {pattern, subject.c_str()});
                ADD_FAILURE() << op << " did not throw";
            } catch (const GvException& e) {
                EXPECT_EQ(e.GetErrorId(), kGvInvalidRegularExpression);
            }
        }
    }
    // A subject beyond the bound is refused, not scanned.
    const std::string huge(2 << 20, 'a');
    EXPECT_THROW(vtest::RunOperator(Id("matchregexp"), {huge.c_str(), "b"}), GvException);
}

// The pairs are written out because no single rule turns one id into the other: AND, OR, NOT and
// IF are upper case, SearchRegExp is mixed, and the two substring ids have no "operator" part.
TEST(GvOperatorRegistryTest, LegacyIdsMakeNativeOperators) {
    struct IdCase {
        const char* legacy;
        const char* native;
    };
    const IdCase cases[] = {
        {"com.ostrivo.operator.javascript.beginswith", "com.ostrivo.operator.beginswith"},
        {"com.ostrivo.operator.javascript.contains", "com.ostrivo.operator.contains"},
        {"com.ostrivo.operator.javascript.endswith", "com.ostrivo.operator.endswith"},
        {"com.ostrivo.operator.javascript.equals", "com.ostrivo.operator.equals"},
        {"com.ostrivo.operator.javascript.greaterthan", "com.ostrivo.operator.greaterthan"},
        {"com.ostrivo.operator.javascript.lessthan", "com.ostrivo.operator.lessthan"},
        {"com.ostrivo.operator.javascript.matchregexp", "com.ostrivo.operator.matchregexp"},
        {"com.ostrivo.operator.javascript.multipleof", "com.ostrivo.operator.multipleof"},
        {"com.ostrivo.operator.javascript.AND", "com.ostrivo.operator.and"},
        {"com.ostrivo.operator.javascript.OR", "com.ostrivo.operator.or"},
        {"com.ostrivo.operator.javascript.NOT", "com.ostrivo.operator.not"},
        {"com.ostrivo.operator.javascript.IF", "com.ostrivo.operator.if"},
        {"com.ostrivo.operator.javascript.first", "com.ostrivo.operator.first"},
        {"com.ostrivo.operator.javascript.tolowercase", "com.ostrivo.operator.tolowercase"},
        {"com.ostrivo.operator.javascript.touppercase", "com.ostrivo.operator.touppercase"},
        {"com.ostrivo.javascript.substring.after", "com.ostrivo.operator.substring.after"},
        {"com.ostrivo.javascript.substring.before", "com.ostrivo.operator.substring.before"},
        {"com.ostrivo.operator.javascript.SearchRegExp", "com.ostrivo.operator.searchregexp"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.legacy);
        GAutoPtr<GvOperator> op = CreateOperator(GName(c.legacy));
        // The instance reports the native id, not the one it was requested by.
        EXPECT_EQ(op->GetOperatorType(), GName(c.native));
        // An unregistered id also yields an object, so a null check would prove nothing; the class
        // has to be tested.
        EXPECT_EQ(dynamic_cast<GvOperatorUnknown*>(op.Get()), nullptr);
    }
    // Ids are exact: the lower-case form of a legacy id is not registered.
    GAutoPtr<GvOperator> lower = CreateOperator(GName("com.ostrivo.operator.javascript.and"));
    EXPECT_NE(dynamic_cast<GvOperatorUnknown*>(lower.Get()), nullptr);
    // An unknown operator keeps exactly the id it was requested by, with no folding to the native
    // one.
    EXPECT_EQ(lower->GetOperatorType(), GName("com.ostrivo.operator.javascript.and"));
}

TEST(GvOperatorRegistryTest, EveryBuiltInIsRegisteredWithoutData) {
    const char* const suffixes[] = {"beginswith",
                                    "contains",
                                    "endswith",
                                    "equals",
                                    "greaterthan",
                                    "lessthan",
                                    "matchregexp",
                                    "multipleof",
                                    "and",
                                    "or",
                                    "not",
                                    "if",
                                    "first",
                                    "tolowercase",
                                    "touppercase",
                                    "whitespace.trimleading",
                                    "whitespace.trimtrailing",
                                    "whitespace.trim",
                                    "whitespace.simplify",
                                    "whitespace.normalize",
                                    "substring",
                                    "substring.after",
                                    "substring.before",
                                    "searchregexp",
                                    "multiply",
                                    "add",
                                    "subtract",
                                    "divide",
                                    "modulo"};
    // Guards this list against a lost or added line; it does not ask the registry how many
    // operators it holds.
    ASSERT_EQ(sizeof suffixes / sizeof suffixes[0], 29u);
    for (const char* suffix : suffixes) {
        SCOPED_TRACE(suffix);
        GAutoPtr<GvOperator> op = CreateOperator(Id(suffix));
        EXPECT_EQ(op->GetOperatorType(), Id(suffix));
        EXPECT_EQ(dynamic_cast<GvOperatorUnknown*>(op.Get()), nullptr);
        EXPECT_EQ(op->GetEnvironment(), GName("com.ostrivo.environment.default"));
        EXPECT_FALSE(op->HasData());
        // Operators without data accept 1 with a null source and refuse 2.
        EXPECT_TRUE(op->ReadDataFrom(nullptr, 1));
        EXPECT_FALSE(op->ReadDataFrom(nullptr, 2));
        // A clone must report the same id as the operator it was made from.
        GAutoPtr<GvOperator> clone = op->Clone();
        EXPECT_EQ(clone->GetOperatorType(), Id(suffix));
    }
    // The factory functions build operators directly, without an id lookup.
    EXPECT_FALSE(CreateAddOperator().IsNull());
    EXPECT_EQ(CreateMultipleOfOperator()->GetOperatorType(), Id("multipleof"));
    EXPECT_EQ(CreateNotOperator()->GetOperatorType(), Id("not"));
}

TEST(GvOperatorRegistryTest, UnknownOperatorsFailWhenEvaluated) {
    const GName id("com.example.operator.future");
    GAutoPtr<GvOperator> op = CreateOperator(id);
    // Where the built-ins refuse 2, an unknown operator accepts 7 and still calls its data
    // understood. Creating and reading it succeed; the error waits until evaluation.
    EXPECT_TRUE(op->ReadDataFrom(nullptr, 7));
    EXPECT_TRUE(op->IsDataUnderstood());
    try {
        vtest::RunOperator(id, {1});
        ADD_FAILURE() << "no exception";
    } catch (const GvException& e) {
        EXPECT_EQ(e.GetErrorId(), kGvUnknownOperator);
        // The full id appears in the message, after a CR LF that separates it from the general
        // sentence.
        EXPECT_EQ(Utf8(e.GetMessageText()),
                  "This variable is not fully supported by this version of the software.\r\n"
                  "The operator 'com.example.operator.future' is unknown.");
    }
}

TEST(GvOperatorRegistryTest, RegisteringAnIdAgainReplacesThePrototype) {
    // A registry of the test's own, so the invented id is not added to the one that CreateOperator
    // uses.
    GvOperatorRegistry registry(5);
    const GName id("com.example.operator.x");
    RegisterPrototypeAs(registry, id, GAutoPtr<GvOperator>(new GvOperatorUnknown(id)));
    // Stored under the same id but reporting "y", so the lookup below can tell which of the two
    // prototypes remains.
    RegisterPrototypeAs(registry, id, GAutoPtr<GvOperator>(new GvOperatorUnknown(GName("y"))));
    ASSERT_NE(registry.Find(id), nullptr);
    EXPECT_EQ((*registry.Find(id))->GetOperatorType(), GName("y"));
    // Next gives the first occupied slot from the given index on, or a negative number at the end,
    // so each search continues at i + 1. The values are plain pointers, and the test deletes them
    // itself.
    for (int32_t i = registry.Next(0); i >= 0; i = registry.Next(i + 1))
        delete registry.ValueAt(i);
}

} // namespace
