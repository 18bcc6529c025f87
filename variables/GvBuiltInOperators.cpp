// The built-in operators of the registry: arithmetic with length dimensions, comparisons with a
// tolerance, case-insensitive text tests, regular expressions, text extraction, case and white
// space, logic, a conditional and a selector.

#include "variables/GvEnvironmentDefault.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvResultValue.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GRange.h"
#include "core/text/GBuffer.h"
#include "core/text/GRegex.h"
#include "core/text/GUnicodeForm.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Longer subjects are refused rather than handed to the backtracking engine.
constexpr int32_t kMaxRegexSubjectBytes = 1 << 20;

// --- Operand conventions ----------------------------------------------------------------------

GvResultValue Operand(GvArguments& arguments, int32_t index) {
    // A rule calls this when it reaches an operand, so one that returns early never asks for the
    // operands after it.
    GvResultValue value;
    arguments.Evaluate(value, index);
    return value;
}

GString OperandText(GvArguments& arguments, int32_t index) {
    return Operand(arguments, index).ToString();
}

// Copies the text into 16-bit units so that the standard string searches can work on it. The byte
// count is twice the unit count, and an empty text skips the copy.
std::u16string Units(const GString& text) {
    const GUnicodeForm form(text);
    std::u16string units(size_t(form.Units()), u'\0');
    if (!units.empty())
        std::memcpy(&units[0], form.Data(), units.size() * 2);
    return units;
}

// The way back from Units: the length is passed in bytes, so three units give 6.
GString FromUnits(const std::u16string& units) {
    return GString(units.data(), int(units.size() * 2), GUnicodeEncodingGet(), true);
}

// Both sides of a text test pass through here, which makes the test ignore case. The caller's text
// stays as it is because a copy is lowered.
std::u16string Folded(const GString& text) {
    GString lower(text);
    lower.ToLower();
    return Units(lower);
}

// Gathers the operands from the given index to the last into one text with a single space between
// neighbours. SubstringRule starts at 1 because its operand 0 is the range; the case and white
// space rules start at 0.
GString JoinedText(GvArguments& arguments, int32_t first) {
    GTable<GString> texts;
    for (int32_t i = first; i < arguments.GetCount(); ++i)
        texts.Append(OperandText(arguments, i));
    GString joined;
    texts.Join(GString(" "), joined);
    return joined;
}

// The number of an arithmetic operand: an empty text is 0; anything else that is no number
// stops the evaluation, naming the operator.
double NumberOf(const GvResultValue& value, int32_t displayNameId) {
    // This test has to come before the conversion, whose failure flag would otherwise decide what
    // happens to an empty text.
    if (value.GetKind() == kGvText && value.GetText().IsEmpty())
        return 0;
    bool ok = false;
    const double number = value.ToNumberOrDefault(&ok);
    if (!ok)
        throw GvException(kGvUnsupportedParameters, GLocalizedMessage(displayNameId));
    return number;
}

// A text is true as soon as it has content, so the texts "0" and "false" are both true. Values of
// another kind are judged by their own conversion.
bool TruthOf(const GvResultValue& value) {
    if (value.GetKind() == kGvText)
        return !value.GetText().IsEmpty();
    return value.ToBool();
}

// Looks at the kind and not at the content: a text "5" is not numeric here. EqualsRule relies on
// this to choose between comparing texts and comparing numbers.
bool IsNumericKind(const GvValue& value) {
    const GvValueKind kind = value.GetKind();
    return kind == kGvReal || kind == kGvInteger || kind == kGvInteger64;
}

// A difference that is not a number counts as nearly equal.
bool NearlyEqual(double a, double b) {
    // The tolerance is absolute: 1 and 1.0005 are nearly equal, 1 and 1.002 are not. The negated
    // form matters, because a comparison with NaN is false and the negation turns that into true.
    return !(std::fabs(a - b) > 0.001);
}

// The Set helpers overwrite the caller's result and hand the same reference back, so a rule can
// set its answer and return in one statement. Texts and truth values get dimension 0.
GvResultValue& SetText(GvResultValue& result, const GString& text) {
    result = GvResultValue(GvValue(text), 0);
    return result;
}

GvResultValue& SetBool(GvResultValue& result, bool value) {
    result = GvResultValue(GvValue(value), 0);
    return result;
}

// The dimension is the exponent of the length: multiplying two operands of dimension 1 ends here
// with 2, and dividing them ends with 0.
GvResultValue& SetReal(GvResultValue& result, double value, int32_t dimension) {
    result = GvResultValue(GvValue(value), dimension);
    return result;
}

// Patterns and subjects are matched as UTF-8, so the subject limit counts bytes and not
// characters.
GBuffer Utf8(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

// The core's regular expressions fail with their own id; the variables report theirs.
template <typename Call>
auto WithRegexErrors(Call call) -> decltype(call()) {
    // Wraps compiling as well as searching, since either can raise the regular expression error.
    // The result of the call is passed through unchanged.
    try {
        return call();
    } catch (const GException& e) {
        if (e.GetErrorId() == kRegexFailure)
            throw GvException(kGvInvalidRegularExpression);
        // Errors of another id go on as the same exception object, with their id intact.
        throw;
    }
}

// A pattern compiled once per operator engine when the operator runs in one; compiled for this
// call otherwise.
GRegex Compiled(GvEnvironment& environment, const GBuffer& pattern) {
    // Both returns must yield the same type, or the return type of the lambda cannot be deduced.
    // Compiling inside the wrapper gives a bad pattern the same error id with and without the
    // cache.
    return WithRegexErrors([&] {
        if (auto* cache = dynamic_cast<GvEnvironmentDefault*>(&environment))
            return cache->CompiledRegex(pattern);
        return GRegex(pattern);
    });
}

// The limit is 1 << 20 = 1048576 bytes, and a subject of exactly that length still passes. A
// longer one raises the same error id as an invalid pattern.
void CheckSubject(const GBuffer& subject) {
    if (subject.Length() > kMaxRegexSubjectBytes)
        throw GvException(kGvInvalidRegularExpression);
}

// --- The operator classes ---------------------------------------------------------------------

// An operator whose whole behaviour is a stateless rule; the id it was made under is its type.
template <typename Rule>
class OperatorFunctor : public GvOperator {
public:
    // The id is kept per object, because these rules carry none themselves; Functor composes it.
    explicit OperatorFunctor(const GName& type) : mType(type) {}
    GName GetOperatorType() const override { return mType; }
    // A new rule object is made for each evaluation, so a member added to a rule would not keep
    // its value from one evaluation to the next.
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override {
        return Rule()(result, environment, arguments);
    }
    // The copy has to receive the id, since nothing else in the object tells which operator it is.
    GAutoPtr<GvOperator> Clone() const override {
        return GAutoPtr<GvOperator>(new OperatorFunctor<Rule>(mType));
    }

private:
    GName mType;
};

// Operators with a class of their own: the same shape, a fixed id.
template <typename Rule>
class NamedOperator : public GvOperator {
public:
    // The id comes from the rule, so a rule used with this class must declare kType or the code
    // does not compile.
    GName GetOperatorType() const override { return GName(Rule::kType); }
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override {
        return Rule()(result, environment, arguments);
    }
    GAutoPtr<GvOperator> Clone() const override {
        return GAutoPtr<GvOperator>(new NamedOperator<Rule>());
    }
};

// --- Arithmetic -------------------------------------------------------------------------------

struct AddRule {
    // The first operand fixes the dimension and each later one must match it: dimensions 1 and 1
    // add up to dimension 1, while 1 and 0 raise kGvCalculationDimension. Without operands the sum
    // is 0 with dimension 0.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        double sum = 0;
        int32_t dimension = 0;
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            const GvResultValue operand = Operand(arguments, i);
            // The number is checked before the dimension, so an operand that fails both tests is
            // reported as unsupported. An empty text adds 0 but still has to match in dimension.
            sum += NumberOf(operand, kGvNameAdd);
            if (i == 0)
                dimension = operand.GetDimension();
            else if (operand.GetDimension() != dimension)
                throw GvException(kGvCalculationDimension);
        }
        return SetReal(result, sum, dimension);
    }
};

// Takes the later operands from the first, left to right: 10, 3, 2 gives 7 and then 5. A single
// operand comes back with its sign unchanged, and no operands give 0.
struct SubtractRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        double difference = 0;
        int32_t dimension = 0;
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            const GvResultValue operand = Operand(arguments, i);
            const double number = NumberOf(operand, kGvNameSubtract);
            // The first operand is the starting value and the reference for the dimension, so it
            // must skip both the check and the subtraction below.
            if (i == 0) {
                difference = number;
                dimension = operand.GetDimension();
                continue;
            }
            if (operand.GetDimension() != dimension)
                throw GvException(kGvCalculationDimension);
            difference -= number;
        }
        return SetReal(result, difference, dimension);
    }
};

// Dimensions are added and need not match: 2 with dimension 1 times 3 with dimension 1 is 6 with
// dimension 2. The product starts at 1, which is also the result without operands.
struct MultiplyRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        double product = 1;
        int32_t dimension = 0;
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            const GvResultValue operand = Operand(arguments, i);
            product *= NumberOf(operand, kGvNameMultiply);
            dimension += operand.GetDimension();
        }
        return SetReal(result, product, dimension);
    }
};

// Divides left to right and subtracts dimensions: 12 with dimension 2, divided by 3 with dimension
// 1 and then by a plain 2, gives 2 with dimension 1. A plain number divided by a length ends with
// dimension -1.
struct DivideRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        // The same value MultiplyRule gives without operands; the code below needs at least
        // operand 0.
        if (arguments.GetCount() == 0)
            return SetReal(result, 1, 0);
        const GvResultValue first = Operand(arguments, 0);
        double quotient = NumberOf(first, kGvNameDivide);
        int32_t dimension = first.GetDimension();
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GvResultValue operand = Operand(arguments, i);
            const double number = NumberOf(operand, kGvNameDivide);
            // Only an exact zero is refused, without the tolerance of the comparisons. An empty
            // text as divisor counts as 0 and ends here too.
            if (number == 0)
                throw GvException(kGvDivideByZero);
            quotient /= number;
            dimension -= operand.GetDimension();
        }
        return SetReal(result, quotient, dimension);
    }
};

// Each remainder is the dividend of the next step: 17, 10, 4 gives 7 and then 3. The result
// carries dimension 0 whatever its operands had.
struct ModuloRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() == 0)
            return SetReal(result, 1, 0);
        double remainder = NumberOf(Operand(arguments, 0), kGvNameModulo);
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const double number = NumberOf(Operand(arguments, i), kGvNameModulo);
            if (number == 0)
                throw GvException(kGvDivideByZero);
            // The remainder takes the sign of the dividend, so -7 and 3 give -1 and not 2.
            remainder = std::fmod(remainder, number);
        }
        return SetReal(result, remainder, 0);
    }
};

// True when operand 0 is a multiple of at least one later operand: 12, 5, 4 leaves 2 for the 5 and
// 0 for the 4, so the answer is true. A dividend of 0 is a multiple of any finite divisor other
// than 0.
struct MultipleOfRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        // The dividend is asked for inside the loop, so a lone operand is not evaluated at all and
        // the answer is false.
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const double dividend = NumberOf(Operand(arguments, 0), kGvNameMultipleOf);
            const double divisor = NumberOf(Operand(arguments, i), kGvNameMultipleOf);
            // A divisor of 0 gives NaN, which never equals 0: that operand does not count.
            if (std::fmod(dividend, divisor) == 0)
                return SetBool(result, true);
        }
        return SetBool(result, false);
    }
};

// --- Comparisons ------------------------------------------------------------------------------

struct EqualsRule {
    static constexpr const char* kType = "com.ostrivo.operator.equals";
    // Measures each later operand against the first, and the first mismatch decides. With fewer
    // than two operands there is nothing to differ, so the answer is true.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetBool(result, true);
        const GvResultValue first = Operand(arguments, 0);
        // The first operand's kind, folded text and number are worked out once, because each pass
        // of the loop may need either form.
        const bool firstNumeric = IsNumericKind(first);
        const std::u16string firstText = Folded(first.ToString());
        const double firstNumber = first.ToNumberOrDefault();
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GvResultValue other = Operand(arguments, i);
            // The way of comparing is chosen for each pair: only when neither side is numeric do
            // the folded texts count, so "ABC" equals "abc". One numeric side is enough to compare
            // both as numbers with the tolerance.
            if (!firstNumeric && !IsNumericKind(other)) {
                if (Folded(other.ToString()) != firstText)
                    return SetBool(result, false);
            } else if (!NearlyEqual(firstNumber, other.ToNumberOrDefault())) {
                return SetBool(result, false);
            }
        }
        return SetBool(result, true);
    }
};

// Compares operand 0 with each later operand and not neighbours with each other: 5, 1, 3 passes as
// greater although 1 is below 3. Operands are converted without asking for the failure flag, so
// unlike in arithmetic a text that is no number raises no error here.
template <bool kGreater>
struct CompareRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetBool(result, true);
        const double a = Operand(arguments, 0).ToNumberOrDefault();
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const double b = Operand(arguments, i).ToNumberOrDefault();
            // The order test alone would let ties through. The tolerance makes the comparison
            // strict: 5 is not greater than 4.9995, since the two differ by only 0.0005.
            if ((kGreater ? b > a : b < a) || NearlyEqual(a, b))
                return SetBool(result, false);
        }
        return SetBool(result, true);
    }
};

// Adds only the id, which NamedOperator reads; the comparison itself is inherited.
struct GreaterThanRule : CompareRule<true> {
    static constexpr const char* kType = "com.ostrivo.operator.greaterthan";
};

struct LessThanRule : CompareRule<false> {
    static constexpr const char* kType = "com.ostrivo.operator.lessthan";
};

// --- Text tests -------------------------------------------------------------------------------

enum class TextTest { kBegins, kEnds, kContains };

// Operand 0 is the subject and the others are candidates, one of which has to pass. The test is
// fixed at compile time, so the three operators share this body. An empty candidate passes each of
// the three tests.
template <TextTest kTest>
struct TextTestRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetBool(result, false);
        const std::u16string subject = Folded(OperandText(arguments, 0));
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const std::u16string candidate = Folded(OperandText(arguments, i));
            bool passes = false;
            // Apart from the search for a contained text, the lengths have to be compared first:
            // for a longer candidate the start position of the end test would wrap around. With
            // "report.pdf" and ".pdf" that position is 10 - 4 = 6.
            if (kTest == TextTest::kContains)
                passes = subject.find(candidate) != std::u16string::npos;
            else if (candidate.size() <= subject.size())
                passes = kTest == TextTest::kBegins
                             ? subject.compare(0, candidate.size(), candidate) == 0
                             : subject.compare(subject.size() - candidate.size(), candidate.size(),
                                               candidate) == 0;
            if (passes)
                return SetBool(result, true);
        }
        return SetBool(result, false);
    }
};

// --- Regular expressions ----------------------------------------------------------------------

struct MatchRegExpRule {
    // The subject comes first and the patterns follow; one match is enough. Patterns after the
    // matching one are not compiled, so an error in them is not reported.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment& environment,
                              GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetBool(result, false);
        const GBuffer subject = Utf8(OperandText(arguments, 0));
        // Refuses an oversized subject before any pattern is evaluated or compiled.
        CheckSubject(subject);
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GRegex pattern = Compiled(environment, Utf8(OperandText(arguments, i)));
            // Compiled already translates errors in the pattern; the search needs its own wrapper
            // because the engine can also fail while matching.
            if (WithRegexErrors([&] { return pattern.Search(subject); }))
                return SetBool(result, true);
        }
        return SetBool(result, false);
    }
};

// The operand order is the reverse of MatchRegExpRule: the pattern comes first, then the subjects.
// The first subject that matches gives the result, and the rest are not evaluated.
struct SearchRegExpRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment& environment,
                              GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetText(result, GString());
        const GBuffer patternText = Utf8(OperandText(arguments, 0));
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GString subject = OperandText(arguments, i);
            // Encoded only to measure it, because the limit is in bytes while the search below
            // takes the text itself.
            CheckSubject(Utf8(subject));
            const GRegex pattern = Compiled(environment, patternText);
            GTable<GString> groups;
            if (!WithRegexErrors([&] { return pattern.SearchGroups(subject, groups); }))
                continue;
            // Without capture groups the single entry at index 0 is the answer.
            if (groups.GetCount() <= 1)
                return SetText(result, groups.GetCount() == 1 ? groups[0] : GString());
            GTable<GString> captured;
            // Starts at 1 to leave out entry 0 once there are captures. The pattern
            // "([0-9]+)-([0-9]+)" on "10-20" therefore gives "10 20".
            for (int32_t g = 1; g < groups.GetCount(); ++g)
                captured.Append(groups[g]);
            GString joined;
            captured.Join(GString(" "), joined);
            return SetText(result, joined);
        }
        return SetText(result, GString());
    }
};

// --- Text extraction --------------------------------------------------------------------------

struct SubstringAfterRule {
    // Returns what follows the first occurrence of operand 0 in the first later operand that
    // contains it. Searching "key: " in "Key: Value" finds position 0, skips 5 units and gives
    // "Value". An empty search text is found at 0 and selects the whole of operand 1.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetText(result, GString());
        const std::u16string search = Folded(OperandText(arguments, 0));
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GString text = OperandText(arguments, i);
            const size_t found = Folded(text).find(search);
            // The cut is made in the unfolded text, so the result keeps its capitals.
            if (found != std::u16string::npos)
                return SetText(result, FromUnits(Units(text).substr(found + search.size())));
        }
        return SetText(result, GString());
    }
};

// Unlike SubstringAfterRule this cuts at the last occurrence: "/" in "a/b/c" gives "a/b" here and
// "b/c" there. Texts without the search text are passed over, and if none has it the result is
// empty.
struct SubstringBeforeRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetText(result, GString());
        const std::u16string search = Folded(OperandText(arguments, 0));
        for (int32_t i = 1; i < arguments.GetCount(); ++i) {
            const GString text = OperandText(arguments, i);
            // An empty search text would be found at the same place forever: it selects the
            // whole text.
            if (search.empty())
                return SetText(result, text);
            const std::u16string folded = Folded(text);
            size_t last = std::u16string::npos;
            // Each search resumes behind the previous hit, so overlapping occurrences do not
            // count: "aa" in "aaa" is found at 0 only, where a search from the end would find 1.
            for (size_t at = folded.find(search); at != std::u16string::npos;
                 at = folded.find(search, at + search.size()))
                last = at;
            if (last != std::u16string::npos)
                return SetText(result, FromUnits(Units(text).substr(0, last)));
        }
        return SetText(result, GString());
    }
};

struct SubstringRule {
    static constexpr const char* kType = "com.ostrivo.operator.substring";
    // Operand 0 names the positions to keep and the others form the text. Positions count 16-bit
    // units from 1 and include the spaces put between operands.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() < 2)
            return SetText(result, GString());
        const std::u16string text = Units(JoinedText(arguments, 1));
        GRange selection;
        selection.Parse(OperandText(arguments, 0));
        if (text.empty())
            return SetText(result, GString());
        GRange whole;
        // The length is capped before it is narrowed to 32 bits. Intersecting with 1 to the text
        // length keeps the intervals inside the text, which the copy below relies on.
        whole.AddFirstLast(1, int32_t(std::min<size_t>(text.size(), INT32_MAX - 2)));
        const GRange chosen = selection.Intersect(whole);
        std::u16string out;
        for (int32_t r = 0; r < chosen.GetIntervalCount(); ++r) {
            int32_t first = 0;
            int64_t length = 0;
            chosen.GetRange(r, first, length);
            // A position below 1 would wrap around when it is turned into a zero-based index.
            if (first < 1 || length <= 0)
                continue;
            // For "abcdef" an interval with first 2 and length 3 copies from index 1 and adds
            // "bcd". Several intervals are joined without a separator.
            out.append(text, size_t(first - 1), size_t(length));
        }
        return SetText(result, FromUnits(out));
    }
};

// --- Case and white space ---------------------------------------------------------------------

struct ToLowerRule {
    // The operands are joined first, so "A" and "B" give the one text "a b".
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.ToLower();
        return SetText(result, text);
    }
};

struct ToUpperRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.ToUpper();
        return SetText(result, text);
    }
};

// Turns each run of white space into one space: a tab followed by two line feeds becomes a single
// space. The text goes to UTF-8 for the replacement and is decoded again afterwards.
GString ReplaceSpaceRuns(const GString& text) {
    GBuffer replaced;
    WithRegexErrors([&] {
        RegexReplace(replaced, Utf8(text), GBuffer("[[:space:]]+"), GBuffer(" "));
        return true;
    });
    return GString(replaced, GUtf8EncodingGet(), true);
}

struct TrimLeadingRule {
    static constexpr const char* kType = "com.ostrivo.operator.whitespace.trimleading";
    // Trimming comes after joining, so only the start of the first operand loses its space: " a"
    // and " b" join to " a  b" and end as "a  b".
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.TrimLeft();
        return SetText(result, text);
    }
};

struct TrimTrailingRule {
    static constexpr const char* kType = "com.ostrivo.operator.whitespace.trimtrailing";
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.TrimRight();
        return SetText(result, text);
    }
};

struct TrimRule {
    static constexpr const char* kType = "com.ostrivo.operator.whitespace.trim";
    // As with the one-sided rules, only the outer ends of the joined text change; runs inside it
    // stay.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.TrimLeft();
        text.TrimRight();
        return SetText(result, text);
    }
};

struct SimplifyRule {
    static constexpr const char* kType = "com.ostrivo.operator.whitespace.simplify";
    // The ends are trimmed before runs are collapsed, because collapsing alone would leave one
    // space at each end: "  a   b " becomes "a b".
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        GString text = JoinedText(arguments, 0);
        text.TrimLeft();
        text.TrimRight();
        return SetText(result, ReplaceSpaceRuns(text));
    }
};

struct NormalizeRule {
    static constexpr const char* kType = "com.ostrivo.operator.whitespace.normalize";
    // Collapses without trimming, so "  a   b " keeps one space at either end and becomes " a b ".
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        return SetText(result, ReplaceSpaceRuns(JoinedText(arguments, 0)));
    }
};

// --- Logic, choice and selection --------------------------------------------------------------

struct AndRule {
    // Stops at the first false operand and leaves the rest unevaluated. Without operands the
    // answer is true.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            if (!TruthOf(Operand(arguments, i)))
                return SetBool(result, false);
        }
        return SetBool(result, true);
    }
};

struct OrRule {
    // Stops at the first true operand. Without operands the answer is false, the opposite of
    // AndRule.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            if (TruthOf(Operand(arguments, i)))
                return SetBool(result, true);
        }
        return SetBool(result, false);
    }
};

struct NotRule {
    // Looks at operand 0 only. A missing operand counts as false, so its negation is true.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() == 0)
            return SetBool(result, true);
        return SetBool(result, !TruthOf(Operand(arguments, 0)));
    }
};

// Condition and value pairs, then an optional else operand.
struct IfRule {
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        const int32_t count = arguments.GetCount();
        // With a single operand this stays 0, so that operand is the else value and is returned
        // without being tested.
        int32_t elseIndex = 0;
        if (count >= 2) {
            int32_t i = 0;
            while (true) {
                // Only the value belonging to the first true condition is evaluated. It goes
                // straight into the result, not through a Set helper that would fix its kind or
                // dimension.
                if (TruthOf(Operand(arguments, i)))
                    return arguments.Evaluate(result, i + 1);
                // Moves on only if another complete pair exists, so i + 1 is a valid index in each
                // pass. With 5 operands i goes from 0 to 2 and stops there, since 2 + 3 reaches 5.
                if (i + 3 >= count)
                    break;
                i += 2;
            }
            // The place after the last pair: with 5 operands it is 4 and holds the else value;
            // with 4 it is also 4, which lies past the end and leads to the empty text.
            elseIndex = i + 2;
        }
        if (elseIndex < count)
            return arguments.Evaluate(result, elseIndex);
        return SetText(result, GString());
    }
};

struct FirstRule {
    // Operands after the first are ignored and not evaluated.
    GvResultValue& operator()(GvResultValue& result, GvEnvironment&, GvArguments& arguments) {
        if (arguments.GetCount() == 0)
            return SetBool(result, false);
        return arguments.Evaluate(result, 0);
    }
};

template <typename Rule>
GAutoPtr<GvOperator> Functor(const char* suffix) {
    // The suffix is appended to the common prefix, so "add" becomes "com.ostrivo.operator.add". A
    // suffix may contain dots itself.
    GName type;
    type.Assign(GBuffer("com.ostrivo.operator.") + GBuffer(suffix));
    return GAutoPtr<GvOperator>(new OperatorFunctor<Rule>(type));
}

template <typename Rule>
GAutoPtr<GvOperator> Named() {
    return GAutoPtr<GvOperator>(new NamedOperator<Rule>());
}

// One older id and the id of the operator that answers for it.
struct LegacyId {
    const char* legacy;
    const char* native;
};

// The pairs are written out because no single rewriting covers them: some ids differ in case, and
// the two substring ids have no "operator" part. Each native id must be one that RegisterOperators
// registers.
const LegacyId kLegacyIds[] = {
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

} // namespace

// The registry has to be created before it is fetched and filled. An operator that is not
// registered here gets no entry from this function, even if its rule exists above.
void RegisterOperators() {
    CreateOperatorRegistry();
    GvOperatorRegistry& registry = *GetOperatorRegistry();
    RegisterPrototype(registry, Functor<TextTestRule<TextTest::kBegins>>("beginswith"));
    RegisterPrototype(registry, Functor<TextTestRule<TextTest::kContains>>("contains"));
    RegisterPrototype(registry, Functor<TextTestRule<TextTest::kEnds>>("endswith"));
    RegisterPrototype(registry, Named<EqualsRule>());
    RegisterPrototype(registry, Named<GreaterThanRule>());
    RegisterPrototype(registry, Named<LessThanRule>());
    RegisterPrototype(registry, Functor<MatchRegExpRule>("matchregexp"));
    RegisterPrototype(registry, Functor<MultipleOfRule>("multipleof"));
    RegisterPrototype(registry, Functor<AndRule>("and"));
    RegisterPrototype(registry, Functor<OrRule>("or"));
    RegisterPrototype(registry, Functor<NotRule>("not"));
    RegisterPrototype(registry, Functor<IfRule>("if"));
    RegisterPrototype(registry, Functor<FirstRule>("first"));
    RegisterPrototype(registry, Functor<ToLowerRule>("tolowercase"));
    RegisterPrototype(registry, Functor<ToUpperRule>("touppercase"));
    RegisterPrototype(registry, Named<TrimLeadingRule>());
    RegisterPrototype(registry, Named<TrimTrailingRule>());
    RegisterPrototype(registry, Named<TrimRule>());
    RegisterPrototype(registry, Named<SimplifyRule>());
    RegisterPrototype(registry, Named<NormalizeRule>());
    RegisterPrototype(registry, Named<SubstringRule>());
    RegisterPrototype(registry, Functor<SubstringAfterRule>("substring.after"));
    RegisterPrototype(registry, Functor<SubstringBeforeRule>("substring.before"));
    RegisterPrototype(registry, Functor<SearchRegExpRule>("searchregexp"));
    // The ids of these five arithmetic operators are spelled out again in GetArithmeticCode, so a
    // changed suffix has to be changed there as well.
    RegisterPrototype(registry, Functor<MultiplyRule>("multiply"));
    RegisterPrototype(registry, Functor<AddRule>("add"));
    RegisterPrototype(registry, Functor<SubtractRule>("subtract"));
    RegisterPrototype(registry, Functor<DivideRule>("divide"));
    RegisterPrototype(registry, Functor<ModuloRule>("modulo"));
    // Runs last because CreateOperator is asked for the native ids, which must be in the registry
    // by then.
    for (const LegacyId& id : kLegacyIds)
        RegisterPrototypeAs(registry, GName(id.legacy), CreateOperator(GName(id.native)));
}
