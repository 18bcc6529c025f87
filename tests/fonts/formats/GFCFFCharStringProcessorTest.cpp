/*
 * Runs small charstrings through the CFF charstring interpreter and checks the events it raises,
 * the operand stack it leaves and the messages it reports. A FontSpec describes a font, MakeFont
 * turns it into a font set in memory, and a processor or tracker built on that set interprets
 * single glyphs. For the table tests a recording subclass writes each operator and width into one
 * string, and Interpret copies that string, the stack and the report texts into an Outcome. The
 * tracker tests ask instead which subroutines and glyphs were reached. The font set must outlive
 * the processor or tracker, which is given a plain pointer to it.
 */
#include "fonts/formats/GFCFFCharStringProcessor.h"

#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace cstest;

namespace {

// Keeps the order of the report, so comparing the result with a whole vector also catches a
// missing, extra or reordered message.
std::vector<std::string> FCFFCharStringProcessorTexts(const GTable<GLocalizedMessage>& messages) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(fonttest::Utf8(messages[i].GetText()));
    return out;
}

// A stream prints six significant digits by default and drops trailing zeros, so 1.5 gives "1.5"
// and 98304 gives "98304". Expected values with more than six digits would come out rounded or in
// exponent form.
std::string FCFFCharStringProcessorNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Records the events: "w100" for a width, "op22/1" for an operator with the operand count at the
// event, "op19[2]" for a mask with its byte count.
class FCFFCharStringProcessorRecorder : public GFCFFCharStringProcessor {
public:
    using GFCFFCharStringProcessor::GFCFFCharStringProcessor;

    // A two-byte operator arrives as 12 * 256 plus its second byte: hstem3, which is 12 2, is
    // recorded as op3074 and seac, 12 6, as op3078. For hintmask (19) and cntrmask (20) the length
    // of the mask is recorded instead of the operand count, because that length shows how many
    // stems were counted.
    void OnOperator(uint16_t code) override {
        if (code == 19 || code == 20)
            events += " op" + std::to_string(code) + "[" + std::to_string(mHintMask.Length()) + "]";
        else
            events += " op" + std::to_string(code) + "/" + std::to_string(mState.GetOperandCount());
    }
    // Like the operator events, this one starts with a space. Interpret strips the first space,
    // while tests that read the events directly have to expect it.
    void OnWidth(double width) override { events += " w" + FCFFCharStringProcessorNumber(width); }
    void OnOperand(double) override { ++operands; }

    // The operand stack as it was left: numbers, and "nan:<text>" for the rest.
    std::string Stack() const {
        // Runs from the bottom of the stack to the top. An entry that is not a number carries a
        // text saying why, and printing that text lets a test follow a failed computation through
        // later operators.
        std::string out;
        for (int32_t i = 0; i < mState.GetOperandCount(); ++i) {
            out += out.empty() ? "" : " ";
            if (mState.IsNumber(i))
                out += FCFFCharStringProcessorNumber(mState.operandValues[i]);
            else
                out += "nan:" + std::string(mState.operandMarks[i].Data(),
                                            size_t(mState.operandMarks[i].Length()));
        }
        return out;
    }

    std::string events;
    int32_t operands = 0;
};

// Holds copies of everything a test compares, so it stays valid after Interpret has destroyed the
// font set, the recorder and the report.
struct Outcome {
    bool ok = false;
    std::string events;
    std::string stack;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Builds the font, interprets one glyph and collects the results. The set is declared before the
// recorder and is therefore destroyed after it, which the recorder's plain pointer needs. The
// weight vector has to be set before ProcessGlyph, since blending happens while the charstring
// runs; without one the font has no master weights.
Outcome Interpret(const FontSpec& spec, int32_t glyph = 0,
                  const GTable<double>* weights = nullptr) {
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    FCFFCharStringProcessorRecorder recorder(set.get());
    if (weights)
        recorder.SetWeightVector(*weights);
    GFReport report;
    Outcome out;
    out.ok = recorder.ProcessGlyph(glyph, &report);
    // Drops the leading space of the first event. The check for an empty string is needed because
    // substr(1) throws on one.
    out.events = recorder.events.empty() ? "" : recorder.events.substr(1);
    out.stack = recorder.Stack();
    out.errors = FCFFCharStringProcessorTexts(report.GetErrors());
    out.warnings = FCFFCharStringProcessorTexts(report.GetWarnings());
    return out;
}

// With the default type of -1 the tests below get Type 2 behaviour: 16.16 numbers and biased
// subroutine numbers.
FontSpec OneGlyph(const std::string& charstring, int32_t type = -1) {
    FontSpec spec;
    spec.glyphs = {Charstring(charstring)};
    spec.charstringType = type;
    return spec;
}

// Takes the bytes exactly as given, for cases where the encoding itself matters, such as a number
// cut off in the middle.
FontSpec RawGlyph(const Bytes& bytes) {
    FontSpec spec;
    spec.glyphs = {bytes};
    return spec;
}

// The path names element 0 of CharStrings, so this text fits only charstrings that fail in glyph 0
// itself, not inside a subroutine.
const char* const kCorrupt = "TopDictIndex/0/CharStrings/0: corrupt char string";

// The first operator that clears the stack takes a surplus bottom operand as the width. rmoveto
// needs two operands, so "100 10 20 rmoveto" gives w100 and then op21/2. Once that operator has
// passed, a surplus operand is no longer a width: the second rmoveto of "10 20 rmoveto 5 10 20
// rmoveto" is recorded with all three operands. Path operators such as hlineto do not close the
// question, so a width may still follow them.
TEST(GFCFFCharStringProcessorTest, WidthsMasksAndOperatorEvents) {
    const struct {
        const char* name;
        std::string charstring;
        std::string events;
    } cases[] = {
        {"width before hmoveto", "100 50 hmoveto", "w100 op22/1"},
        {"width before rmoveto", "100 10 20 rmoveto", "w100 op21/2"},
        {"no width", "10 20 rmoveto", "op21/2"},
        {"path operators take no width and leave the rule open", "5 hlineto 100 10 20 rmoveto",
         "op6/1 w100 op21/2"},
        {"curves take no width", "1 2 3 4 vvcurveto 1 2 3 4 hhcurveto 10 20 rmoveto",
         "op26/4 op27/4 op21/2"},
        {"only the first clearing operator", "10 20 rmoveto 5 10 20 rmoveto", "op21/2 op21/3"},
        {"width with endchar", "300 endchar", "w300 op14/0"},
        {"nine stems take two mask bytes",
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 hstemhm hintmask #ff #80 endchar",
         "op18/18 op19[2] op14/0"},
        {"eight stems take one",
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 hstemhm cntrmask #ff endchar",
         "op18/16 op20[1] op14/0"},
        {"operands before a mask are vertical stems",
         "0 10 hstemhm 20 30 40 50 hintmask #c0 endchar", "op18/2 op3/4 op19[1] op14/0"},
        {"width before implicit stems", "99 20 30 hintmask #80 endchar",
         "w99 op3/2 op19[1] op14/0"},
        {"stem3 counts three stems", "1 2 3 4 5 6 hstem3 hintmask #e0 endchar",
         "op3074/6 op19[1] op14/0"},
        {"bytes after endchar are read", "endchar 1 2 rmoveto", "op14/0 op21/2"},
        {"obsolete operator 15 raises no event", "1 2 #0f 1 2 rmoveto", "op21/2"},
        {"return ends the element", "return 1 2 rmoveto", "op11/0"},
    };
    // The mask cases depend on the stem count, one bit per stem rounded up to whole bytes.
    // Eighteen operands of hstemhm are nine stems and take two bytes; sixteen are eight stems and
    // take one. Operands left before a hintmask are reported as a vstem event (op3) first and
    // count too: one stem from hstemhm plus two from "20 30 40 50" make three, still one byte. A
    // wrong count would make the interpreter read mask bytes as operators or the reverse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Interpret(OneGlyph(c.charstring));
        EXPECT_TRUE(out.ok);
        EXPECT_EQ(out.events, c.events);
        EXPECT_TRUE(out.errors.empty());
    }
}

// Operators that cannot produce a number leave a marked entry on the stack instead of failing, so
// these cases all succeed without errors. An unset storage cell, random, a division by zero and
// the root of a negative number each leave such a mark. Arithmetic on a mark hands its text on,
// and put, get and ifelse move it like any other value.
TEST(GFCFFCharStringProcessorTest, NumbersArithmeticStorageAndStack) {
    const struct {
        const char* name;
        FontSpec spec;
        std::string stack;
    } cases[] = {
        {"16.16 in Type 2", RawGlyph({255, 0, 1, 128, 0}), "1.5"},
        {"integer in Type 1",
         [] {
             // The same five bytes as the case before. 0x00018000 is 98304 as an integer, and
             // 98304 / 65536 = 1.5 as a 16.16 number, so only the charstring type decides the
             // result.
             FontSpec s = RawGlyph({255, 0, 1, 128, 0});
             s.charstringType = 1;
             return s;
         }(),
         "98304"},
        {"integer in type 0",
         [] {
             // 0xFFFFFFFE has to be read as a signed 32-bit value, which gives -2.
             FontSpec s = RawGlyph({255, 0xFF, 0xFF, 0xFF, 0xFE});
             s.charstringType = 0;
             return s;
         }(),
         "-2"},
        {"short forms", RawGlyph({32, 246, 247, 0, 250, 255, 251, 0, 254, 255, 28, 0x80, 0}),
         "-107 107 108 1131 -108 -1131 -32768"},
        {"sub", OneGlyph("1 2 sub"), "-1"},
        {"div", OneGlyph("6 3 div"), "2"},
        {"ifelse takes s1", OneGlyph("3 4 1 2 ifelse"), "3"},
        {"ifelse takes s2", OneGlyph("3 4 2 1 ifelse"), "4"},
        {"neg alone", OneGlyph("5 neg"), "-5"},
        {"not alone", OneGlyph("0 not"), "1"},
        {"abs add mul", OneGlyph("-3 abs 4 add 2 mul"), "14"},
        {"sqrt", OneGlyph("16 sqrt"), "4"},
        {"eq and or", OneGlyph("2 2 eq 1 0 and 1 0 or 0 0 or"), "1 0 1 0"},
        {"index 2", OneGlyph("10 20 30 2 index"), "10 20 30 10"},
        {"negative index copies the top", OneGlyph("10 20 30 -1 index"), "10 20 30 30"},
        {"roll up", OneGlyph("1 2 3 3 1 roll"), "3 1 2"},
        {"roll down", OneGlyph("1 2 3 3 -1 roll"), "2 3 1"},
        {"roll by more than N", OneGlyph("1 2 3 3 7 roll"), "3 1 2"},
        {"exch", OneGlyph("1 2 exch"), "2 1"},
        {"dup drop", OneGlyph("1 2 dup 3 drop"), "1 2 2"},
        {"put get", OneGlyph("7 0 put 0 get"), "7"},
        {"get before put", OneGlyph("0 get"), "nan:storage 0 not initialized"},
        {"a stored mark comes back", OneGlyph("random 3 put 3 get"),
         "nan:random operator not supported"},
        {"random", OneGlyph("random"), "nan:random operator not supported"},
        {"the text travels", OneGlyph("random 1 add"), "nan:random operator not supported"},
        {"the lower text when the top has none", OneGlyph("1 get 2 sub"),
         "nan:storage 1 not initialized"},
        {"division by zero", OneGlyph("1 0 div"), "nan:operand is not a number"},
        {"root of a negative number", OneGlyph("-4 sqrt"), "nan:operand is not a number"},
        {"ifelse picks a mark", OneGlyph("random 4 1 2 ifelse"),
         "nan:random operator not supported"},
        {"pop without othersubr results", OneGlyph("pop"), "nan:missing operands on T1 stack"},
        {"othersubr results come back in order", OneGlyph("1 2 3 3 9 callothersubr pop pop pop"),
         "1 2 3"},
        {"flex end keeps the lowest argument", OneGlyph("5 6 7 3 0 callothersubr pop pop"),
         "5 6 7"},
    };
    // The short number forms sit at the ends of their ranges. One byte gives b - 139, so 32 is
    // -107 and 246 is 107. Two bytes from 247 give (b - 247) * 256 + next + 108, so 250 255 is 768
    // + 255 + 108 = 1131, and those from 251 mirror this below zero. For roll, a shift of 7 over
    // three entries equals a shift of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Interpret(c.spec);
        EXPECT_TRUE(out.ok);
        EXPECT_EQ(out.stack, c.stack);
        EXPECT_TRUE(out.errors.empty()) << (out.errors.empty() ? "" : out.errors[0]);
    }
}

// The weights belong to two masters. The operands hold the value of the first master followed by
// differences to it, so only the second weight is multiplied in.
TEST(GFCFFCharStringProcessorTest, MultipleMasterBlend) {
    GTable<double> weights;
    weights.Append(0.25);
    weights.Append(0.75);
    // 100 + 0.75 * 40 = 130. In the next call the values 10 and 20 come first and their
    // differences 1 and 2 after them, giving 10 + 0.75 = 10.75 and 20 + 1.5 = 21.5.
    Outcome out = Interpret(OneGlyph("100 40 2 14 callothersubr pop"), 0, &weights);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.stack, "130");
    EXPECT_TRUE(out.warnings.empty());

    // Two values of two masters: the first blended value pops first.
    out = Interpret(OneGlyph("10 20 1 2 4 15 callothersubr pop pop"), 0, &weights);
    EXPECT_EQ(out.stack, "10.75 21.5");

    // A mismatch between the argument count and the number of masters is only a warning, and
    // interpretation goes on.
    const char* const kWrongCount =
        "TopDictIndex/0/CharStrings/0: wrong multiple master argument count";
    // No weight vector is passed here, so two arguments cannot be matched to masters. The glyph
    // still succeeds, and the lowest argument is what remains on the stack.
    out = Interpret(OneGlyph("100 40 2 14 callothersubr pop"));
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.warnings, std::vector<std::string>{kWrongCount});
    EXPECT_EQ(out.stack, "100");

    // One result from two masters takes two arguments; three are given.
    out = Interpret(OneGlyph("100 40 7 3 14 callothersubr pop"), 0, &weights);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.warnings, std::vector<std::string>{kWrongCount});
}

// Each case must fail with exactly one message. A marked entry that arithmetic would tolerate is
// an error where an integer is required, as in "0 get callsubr", and so are a fraction and a value
// too large for 32 bits: 30000 * 30000 * 30000 is 2.7e13. Other cases end in the middle of a
// number, an escape or a mask.
TEST(GFCFFCharStringProcessorTest, CorruptCharstringsAndUnknownOperators) {
    const struct {
        const char* name;
        FontSpec spec;
        std::string error;
    } cases[] = {
        {"index past the stack", OneGlyph("10 2 index"), kCorrupt},
        {"hstem with one operand", OneGlyph("10 hstem"), kCorrupt},
        {"rrcurveto with five", OneGlyph("1 2 3 4 5 rrcurveto"), kCorrupt},
        {"an unset cell as subroutine number", OneGlyph("0 get callsubr"), kCorrupt},
        {"a fraction as subroutine number", RawGlyph({255, 0, 1, 128, 0, 10}), kCorrupt},
        {"roll past the stack", OneGlyph("1 2 5 1 roll"), kCorrupt},
        {"a value beyond 32 bits is no integer", OneGlyph("30000 30000 mul 30000 mul callsubr"),
         kCorrupt},
        {"seac with a fraction", OneGlyph("0 0 0 65 1 2 div seac"), kCorrupt},
        {"escape at the end", RawGlyph({139, 12}), kCorrupt},
        {"shortint at the end", RawGlyph({28, 1}), kCorrupt},
        {"fixed at the end", RawGlyph({255, 0, 0, 1}), kCorrupt},
        {"two-byte number at the end", RawGlyph({247}), kCorrupt},
        {"mask past the end", OneGlyph("0 10 hstemhm hintmask"), kCorrupt},
        {"one operand before a mask", OneGlyph("10 hintmask #00"), kCorrupt},
        {"operator 2", RawGlyph({2}),
         "TopDictIndex/0/CharStrings/0: unsupported charstring operator 2"},
        {"operator 12 8", RawGlyph({12, 8}),
         "TopDictIndex/0/CharStrings/0: unsupported charstring operator 12 8"},
        {"no local subroutines",
         [] {
             // Without any Subrs entry the lookup itself fails. That differs from the following
             // case, where an INDEX is found but 0 plus the bias of 107 lies past its end.
             FontSpec s = OneGlyph("0 callsubr");
             s.hasLocalSubrs = false;
             return s;
         }(),
         "could not find local subroutines for TopDicts/0"},
        {"subroutine out of range", OneGlyph("0 callsubr"),
         "TopDictIndex/0/Private/Subrs: index out of bounds"},
        {"charstring type 3", OneGlyph("endchar", 3),
         "TopDictIndex/0/CharStringType: invalid char string type (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Interpret(c.spec);
        EXPECT_FALSE(out.ok);
        // Comparing the whole list also proves that one failure is reported once and not again on
        // the way out.
        EXPECT_EQ(out.errors, std::vector<std::string>{c.error});
    }
}

// An element with no bytes is a valid, empty program, whereas an index past the end is an error.
TEST(GFCFFCharStringProcessorTest, ElementsOutsideTheIndexAndEmptyElements) {
    FontSpec spec;
    // Glyph 0 has no bytes and glyph 1 is a lone endchar, so index 2 is the first one outside.
    spec.glyphs = {{}, {14}};
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringProcessor processor(set.get());
    GFReport report;
    processor.SetTarget(&report);
    const GFCFFIndex* charStrings = processor.GetCharStrings();
    ASSERT_NE(charStrings, nullptr);
    EXPECT_TRUE(processor.ProcessCharString(charStrings, 0, -1));
    EXPECT_FALSE(processor.ProcessCharString(charStrings, 2, -1));
    EXPECT_EQ(FCFFCharStringProcessorTexts(report.GetErrors()),
              std::vector<std::string>{"TopDictIndex/0/CharStrings: index out of bounds"});
    // From here on there is no report to write to, and processing all glyphs has to work with a
    // null one.
    processor.SetTarget(nullptr);
    EXPECT_TRUE(processor.ProcessAllGlyphs(nullptr));
    EXPECT_EQ(processor.GetCharstringType(-1), 2);
}

// A tracker tells which subroutine a call reached.
std::vector<int32_t> CalledLocals(const FontSpec& spec, bool& ok) {
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringTracker tracker(set.get());
    GFReport report;
    ok = tracker.TrackGlyph(0, &report);
    GTable<int32_t> used;
    // The indexes are positions in the INDEX, after the bias has been added, not the operands
    // written in the charstring. "-107 callsubr" in a small Type 2 font therefore shows up as 0.
    tracker.GetUsedIndexes(tracker.GetLocalSubrs(-1), used);
    return std::vector<int32_t>(used.GetElements(), used.GetElements() + used.GetCount());
}

// The number of subroutines alone selects the bias: 107 below 1240, 1131 below 33900, and 32768
// from there on. The cases use 1239, 1240 and 33900 because these are the counts next to the
// steps, and each calls the operand that maps to element 0. A Type 1 charstring uses the operand
// directly, so 5 reaches element 5, while type 0 is biased: -102 + 107 = 5.
TEST(GFCFFCharStringProcessorTest, SubroutineBias) {
    const struct {
        const char* name;
        int32_t subrs;
        std::string charstring;
        int32_t type;
        std::vector<int32_t> called;
    } cases[] = {
        {"1239 subroutines", 1239, "-107 callsubr endchar", -1, {0}},
        {"1240 subroutines", 1240, "-1131 callsubr endchar", -1, {0}},
        {"33900 subroutines", 33900, "-32768 callsubr endchar", -1, {0}},
        {"Type 1 has no bias", 10, "5 callsubr endchar", 1, {5}},
        {"type 0 is biased", 10, "-102 callsubr endchar", 0, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec spec = OneGlyph(c.charstring, c.type);
        spec.localSubrs = Returns(c.subrs);
        bool ok = false;
        EXPECT_EQ(CalledLocals(spec, ok), c.called);
        EXPECT_TRUE(ok);
    }
}

TEST(GFCFFCharStringProcessorTest, AccentComponents) {
    // The ISOAdobe charset gives glyph g the SID g: 'A' (code 65) is glyph 34, acute (code 194)
    // glyph 125.
    FontSpec spec;
    spec.glyphCount = 130;
    // Both forms of an accented glyph, seac and endchar with four operands. The first of five
    // operands is taken as the width, so seac is recorded as w0 and op3078/4 and the other glyph
    // as w50 and op14/4.
    spec.glyphs = {Charstring("0 10 0 65 194 seac"), Charstring("50 10 20 65 194 endchar")};
    // Fills up to index 33 with plain endchar glyphs, so that the next push_back lands on glyph
    // 34, the base letter. Its width of 500 and its move make it recognisable among the events.
    spec.glyphs.resize(34, Bytes{14});
    spec.glyphs.push_back(Charstring("500 10 20 rmoveto endchar"));

    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    FCFFCharStringProcessorRecorder recorder(set.get());
    GFReport report;
    EXPECT_TRUE(recorder.ProcessGlyph(0, &report));
    // Each component reports its own width.
    EXPECT_EQ(recorder.events, " w0 op3078/4 w500 op21/2 op14/0 op14/0");
    // The recorder keeps appending across calls. The report is not replaced either, so the check
    // for errors below covers both glyphs.
    recorder.events.clear();
    EXPECT_TRUE(recorder.ProcessGlyph(1, &report));
    EXPECT_EQ(recorder.events, " w50 op14/4 w500 op21/2 op14/0 op14/0");
    EXPECT_TRUE(report.GetErrors().GetCount() == 0);

    const struct {
        const char* name;
        std::string charstring;
        int32_t glyphs;
        bool cid;
        std::string error;
    } failures[] = {
        {"CID-keyed", "0 0 0 65 194 seac", 130, true,
         "TopDictIndex/0/CharStrings/0: CID-keyed fonts don't support seac"},
        {"code 300", "0 0 300 65 endchar", 130, false,
         "TopDictIndex/0/CharStrings/0: seac character code out of bounds (300)"},
        {"no glyph for the code", "0 0 0 65 194 seac", 10, false,
         "TopDictIndex/0/CharStrings/0: missing glyph for seac character code (65)"},
    };
    // Each failure stops at the first problem. With only 10 glyphs neither 34 nor 125 exists, yet
    // just the base code 65 is reported. Code 300 is refused before any glyph lookup because
    // character codes fit in one byte.
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        FontSpec failing;
        failing.glyphs = {Charstring(c.charstring)};
        failing.glyphCount = c.glyphs;
        failing.cid = c.cid;
        const Outcome out = Interpret(failing);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.errors, std::vector<std::string>{c.error});
    }
}

// Charstrings that would recurse without end or multiply their calls have to be stopped with a
// single error. The fan-out case matters because its nesting is finite: a check for recursion
// alone would let it run.
TEST(GFCFFCharStringProcessorTest, HostileCharstringsEndQuickly) {
    FontSpec self = OneGlyph("-107 callsubr endchar");
    // -107 plus the bias of 107 is 0, so this subroutine calls itself.
    self.localSubrs = {Charstring("-107 callsubr")};

    // Every subroutine calls the next one 30 times: 30^9 calls unless something stops them.
    FontSpec fanOut = OneGlyph("-107 callsubr endchar");
    for (int32_t i = 0; i < 9; ++i) {
        std::string calls;
        // Subroutine i reaches i + 1 once the bias is added: for i = 0 the operand is -106 and
        // -106 + 107 = 1. The last of the nine calls element 9, the plain return appended after
        // the loop.
        for (int32_t k = 0; k < 30; ++k)
            calls += std::to_string(i + 1 - 107) + " callsubr ";
        fanOut.localSubrs.push_back(Charstring(calls));
    }
    fanOut.localSubrs.push_back({11});

    // Code 65 is glyph 34, and glyph 34 is built from code 65 twice, so it is its own base and its
    // own accent.
    FontSpec selfAccent;
    selfAccent.glyphCount = 40;
    selfAccent.glyphs.resize(34, Bytes{14});
    selfAccent.glyphs.push_back(Charstring("0 0 0 65 65 seac"));

    const struct {
        const char* name;
        FontSpec spec;
        int32_t glyph;
        std::string error;
    } cases[] = {
        {"a subroutine calling itself", self, 0,
         "TopDictIndex/0/Private/Subrs/0: corrupt char string"},
        {"deep fan-out", fanOut, 0, "corrupt char string"},
        {"an accent made of itself", selfAccent, 34,
         "TopDictIndex/0/CharStrings/34: corrupt char string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Outcome out = Interpret(c.spec, c.glyph);
        // The limit is generous enough for a slow machine but far too short for 30^9, roughly
        // 2e13, calls.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_FALSE(out.ok);
        ASSERT_EQ(out.errors.size(), 1u);
        // Looks for a part of the message only, since the fan-out case does not fix the subroutine
        // at which the interpreter gives up.
        EXPECT_NE(out.errors[0].find(c.error), std::string::npos) << out.errors[0];
    }
}

TEST(GFCFFCharStringProcessorTest, FontDictionariesThroughFDSelect) {
    FontSpec spec;
    spec.glyphCount = 12;
    spec.fontDicts = 2;
    // Format 3 with one range: it starts at glyph 0, selects font DICT 1 and ends before glyph 10.
    // Glyphs 10 and 11 lie behind the last range and are expected to fall back to font DICT 0.
    spec.fdSelect = {3, 0, 1, 0, 0, 1, 0, 10};
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringProcessor processor(set.get());
    GFReport report;
    processor.SetTarget(&report);
    for (int32_t glyph = 0; glyph < 12; ++glyph) {
        SCOPED_TRACE(glyph);
        // Starts at -2, which is no valid answer, so a call that returns true without writing the
        // index is noticed.
        int32_t fontDict = -2;
        EXPECT_TRUE(processor.GetFontDictIndex(glyph, fontDict));
        EXPECT_EQ(fontDict, glyph < 10 ? 1 : 0);
    }
    int32_t fontDict = -2;
    EXPECT_FALSE(processor.GetFontDictIndex(12, fontDict));
    EXPECT_EQ(FCFFCharStringProcessorTexts(report.GetErrors()),
              std::vector<std::string>{"invalid glyph ID (12)"});

    // A font DICT past the FDArray, and the Subrs lookup that names the font DICT.
    EXPECT_EQ(processor.GetCharstringType(2), -1);
    processor.SetTarget(nullptr);

    const struct {
        const char* name;
        Bytes fdSelect;
        std::string error;
    } broken[] = {
        {"format 0 too short", {0, 1, 1}, "TopDictIndex/0/FDSelect: not enough data"},
        {"format 3 too short",
         {3, 0, 2, 0, 0, 1, 0, 10},
         "TopDictIndex/0/FDSelect: not enough data"},
        {"format 1", {1, 0}, "TopDictIndex/0/FDSelect: corrupt data"},
        {"no bytes", {0}, "TopDictIndex/0/FDSelect: not enough data"},
    };
    // With 12 glyphs, format 0 needs 12 bytes after the format byte, and the first case has two.
    // The format 3 case announces two ranges but has bytes for one. Format 1 does not exist and
    // counts as corrupt data, not as missing data.
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        // Copies the working spec, so that FDSelect is the only difference and the error can come
        // from nowhere else.
        FontSpec bad = spec;
        bad.fdSelect = c.fdSelect;
        std::unique_ptr<GFCFFFontSet> badSet = MakeFont(bad);
        GFCFFCharStringProcessor badProcessor(badSet.get());
        GFReport badReport;
        // Glyphs without a font DICT are skipped; the problem is reported for each.
        badProcessor.ProcessAllGlyphs(&badReport);
        ASSERT_FALSE(badReport.GetErrors().GetCount() == 0);
        EXPECT_EQ(FCFFCharStringProcessorTexts(badReport.GetErrors())[0], c.error);
    }

    GTable<uint8_t> fontDicts;
    fontDicts.Append(1);
    fontDicts.Append(0);
    fontDicts.Append(2);
    // Starts with other content to show that the encoder replaces the buffer and does not append
    // to it. The result is a format byte of 0 followed by one byte per glyph.
    GBuffer encoded("junk");
    GFCFFCharStringProcessor::EncodeFDSelectFormat0(fontDicts, encoded);
    EXPECT_EQ(encoded, GBuffer("\x00\x01\x00\x02", 4));

    FontSpec noSubrs = spec;
    noSubrs.hasLocalSubrs = false;
    // Format 0 with all 12 glyphs assigned to font DICT 1, so the error must name FDArray/1 and
    // not the Top DICT.
    noSubrs.fdSelect = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    noSubrs.glyphs = {Charstring("0 callsubr")};
    const Outcome out = Interpret(noSubrs);
    EXPECT_EQ(out.errors, std::vector<std::string>{
                              "could not find local subroutines for TopDicts/0/FDArray/1"});
}

// An element is marked only when it has run to its end, with the subroutines it calls marked
// before it. With ten subroutines the bias is 107, so glyph 0 reaches global 3 (-104 + 107) and
// local 5 (-102 + 107). Glyph 1 completes the same global call and then meets the unsupported
// operator 2.
TEST(GFCFFCharStringTrackerTest, MarksWhatCompletedBottomUp) {
    FontSpec spec;
    spec.glyphs = {Charstring("-104 callgsubr -102 callsubr endchar"),
                   Charstring("-104 callgsubr #02"), Charstring("1 2 rmoveto")};
    spec.globalSubrs = Returns(10);
    spec.localSubrs = Returns(10);
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringTracker tracker(set.get());
    const GFCFFIndex* charStrings = tracker.GetCharStrings();
    const GFCFFIndex* locals = tracker.GetLocalSubrs(-1);

    GFReport first;
    EXPECT_TRUE(tracker.TrackGlyph(0, &first));
    EXPECT_TRUE(tracker.IsUsed(&set->globalSubrs, 3));
    EXPECT_TRUE(tracker.IsUsed(locals, 5));
    EXPECT_TRUE(tracker.IsUsed(charStrings, 0));
    EXPECT_TRUE(tracker.GlyphHasNoErrors(0));

    GFReport second;
    EXPECT_FALSE(tracker.TrackGlyph(1, &second));
    // A completed subroutine call does not help the glyph: its own charstring failed, so it stays
    // unmarked.
    EXPECT_FALSE(tracker.IsUsed(charStrings, 1));
    EXPECT_FALSE(tracker.GlyphHasNoErrors(1));
    const std::vector<std::string> errors = FCFFCharStringProcessorTexts(second.GetErrors());
    ASSERT_EQ(errors.size(), 1u);

    // A second call interprets nothing again and hands out the same problems.
    GFReport again;
    EXPECT_FALSE(tracker.TrackGlyph(1, &again));
    EXPECT_EQ(FCFFCharStringProcessorTexts(again.GetErrors()), errors);
    // Checked after two TrackGlyph calls, so a repeated call that held on to one more reference
    // would show up here.
    EXPECT_EQ(tracker.FindGlyphRecord(1)->GetRefCount(), 2);

    // Glyph 2 has not been tracked yet. False therefore means "not known to be free of errors",
    // not "has errors", and looking for its record does not create one.
    EXPECT_FALSE(tracker.GlyphHasNoErrors(2));
    EXPECT_EQ(tracker.FindGlyphRecord(2).Get(), nullptr);

    // An index past the end is ignored: the list read back holds glyph 0 alone, without 100 and
    // without the failed glyph 1.
    tracker.MarkUsed(charStrings, 100);
    GTable<int32_t> used;
    tracker.GetUsedIndexes(charStrings, used);
    EXPECT_EQ(std::vector<int32_t>(used.GetElements(), used.GetElements() + used.GetCount()),
              std::vector<int32_t>{0});
    // The table still holds the previous result, so a count of 0 also shows that GetUsedIndexes
    // clears it first.
    tracker.GetUsedIndexes(&set->strings, used);
    EXPECT_EQ(used.GetCount(), 0);
    EXPECT_FALSE(tracker.IsUsed(&set->strings, 0));
}

// The components are reached through character codes and not through subroutine calls, yet they
// must be marked as well, because the accented glyph cannot be drawn without them. Codes 65 and
// 194 lead to glyphs 34 and 125, and the indexes come back in ascending order.
TEST(GFCFFCharStringTrackerTest, AccentedGlyphMarksItsComponents) {
    FontSpec spec;
    spec.glyphCount = 130;
    spec.glyphs = {Charstring("0 10 0 65 194 seac")};
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringTracker tracker(set.get());
    GFReport report;
    EXPECT_TRUE(tracker.TrackGlyph(0, &report));
    GTable<int32_t> used;
    tracker.GetUsedIndexes(tracker.GetCharStrings(), used);
    EXPECT_EQ(std::vector<int32_t>(used.GetElements(), used.GetElements() + used.GetCount()),
              (std::vector<int32_t>{0, 34, 125}));
}

} // namespace

namespace {

// The fuzz seed with subroutines, an accent and a custom Encoding is a sound program: its glyph 0
// reaches both subroutines and both components.
TEST(GFCFFCharStringTrackerTest, FuzzSeedProgramTracks) {
    const std::string bytes =
        fonttest::ReadWholeFile(QZV_SOURCE_DIR "/fuzz/corpus/CFFCharStrings/subrs-and-accents");
    ASSERT_FALSE(bytes.empty());
    // The reader works on pointers into this string, so the string must stay alive and unchanged
    // while the font is read.
    const auto* start = reinterpret_cast<const uint8_t*>(bytes.data());
    GFReport report;
    GFCFFObjectReader reader(start, start + bytes.size(), false, -1);
    std::unique_ptr<GFCFFFontSet> set;
    // Has to stop the test on failure, because the tracker below is built on the set that this
    // call fills.
    ASSERT_TRUE(reader.ReadFontSet(set, &report));
    GFCFFCharStringTracker tracker(set.get());
    EXPECT_TRUE(tracker.TrackGlyph(0, &report));
    // Reading and tracking share one report, so this covers both.
    EXPECT_FALSE(report.HasErrors());
    EXPECT_TRUE(tracker.IsUsed(tracker.GetLocalSubrs(-1), 0));
    EXPECT_TRUE(tracker.IsUsed(&set->globalSubrs, 0));
    EXPECT_TRUE(tracker.IsUsed(tracker.GetCharStrings(), 34));
    EXPECT_TRUE(tracker.IsUsed(tracker.GetCharStrings(), 125));
}

} // namespace

namespace {

// Each case takes a sound font and breaks one entry, so that the first error can be traced to that
// entry.
TEST(GFCFFCharStringProcessorTest, FontLookupProblems) {
    const struct {
        const char* name;
        std::function<void(GFCFFFontSet&)> damage;
        std::string error;
    } cases[] = {
        {"two Top DICTs",
         [](GFCFFFontSet& set) { set.topDicts.AppendDict(GSmartPtr<GFCFFObject>(new GFCFFDict)); },
         "unexpected amount of TopDicts"},
        {"no CharStrings",
         [](GFCFFFontSet& set) { set.topDicts.GetDict(0)->RemoveOperator(kCFFOpCharStrings); },
         "charstrings not found"},
        {"CharStrings that are no INDEX",
         [](GFCFFFontSet& set) {
             // Plain data of one byte stands where an INDEX object is expected, so the entry is
             // found but has the wrong kind. The Private and FDArray cases do the same with their
             // entries.
             set.topDicts.GetDict(0)->SetOperator(kCFFOpCharStrings, Data({14}),
                                                  CFFEntryKind::Offset);
         },
         "TopDictIndex/0/CharStrings: corrupt INDEX"},
        {"a Private that is no DICT",
         [](GFCFFFontSet& set) {
             set.topDicts.GetDict(0)->SetOperator(kCFFOpPrivate, Data({14}),
                                                  CFFEntryKind::SizeOffset);
         },
         "TopDictIndex/0/Private: corrupt DICT"},
        {"an FDArray that is no DICT INDEX",
         [](GFCFFFontSet& set) {
             set.topDicts.GetDict(0)->AddEntry(kCFFOpFDArray, Data({14}), CFFEntryKind::Offset);
             // FDSelect is needed as well: it sends glyph 0 to font DICT 0, which makes the lookup
             // go on to the FDArray.
             set.topDicts.GetDict(0)->AddEntry(kCFFOpFDSelect, Data({0, 0}), CFFEntryKind::Offset);
         },
         "TopDictIndex/0/FDArray: corrupt DICTINDEX"},
        {"a CharstringType of two numbers",
         [](GFCFFFontSet& set) {
             // 3072 + 6 is the two-byte DICT operator 12 6, CharstringType, which takes a single
             // number.
             set.topDicts.GetDict(0)->AddEntry(3072 + 6, Operands({1, 2}), CFFEntryKind::Operands);
         },
         "TopDictIndex/0/CharStringType: invalid char string type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With 200 subroutines the bias is 107, so the call reaches element 107 and is valid. Any
        // failure then comes from the damage and not from the charstring.
        FontSpec spec = OneGlyph("0 callsubr endchar");
        spec.localSubrs = Returns(200);
        std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
        // The damage is done before the processor is created, so the processor meets the broken
        // font from the start.
        c.damage(*set);
        GFCFFCharStringProcessor processor(set.get());
        GFReport report;
        EXPECT_FALSE(processor.ProcessGlyph(0, &report));
        ASSERT_GE(report.GetErrors().GetCount(), 1);
        // Compares the first message only, since one broken entry may lead to further ones.
        EXPECT_EQ(FCFFCharStringProcessorTexts(report.GetErrors())[0], c.error);
    }
}

} // namespace
