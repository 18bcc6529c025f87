#include "graphics/functions/FunctionType4.h"
#include "graphics/functions/CalculatorProgram.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/ProcError.h"
#include "tests/TestTools.h"
#include "tests/graphics/functions/ReferenceRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using GraphicsTools::CalculatorProgram;
using GraphicsTools::CalculatorValue;
using GraphicsTools::FunctionType4;
using namespace functiontests;

constexpr double kFunctionType4NaN = std::numeric_limits<double>::quiet_NaN();
const std::string kEvaluationError = "Error in type 4 function evaluation: ";

// A calculator function with wide Domain and Range, so that only the program shapes results.
std::unique_ptr<FunctionType4> Calculator(const std::string& program, size_t inputs,
                                          size_t outputs) {
    auto f = std::make_unique<FunctionType4>();
    f->domain.assign(inputs, {-1e12, 1e12});
    f->range.clear();
    for (size_t i = 0; i < outputs; ++i)
        f->range.insert(f->range.end(), {-1e12, 1e12});
    f->SetProgram(program);
    f->Init();
    return f;
}

struct Result {
    std::vector<double> outputs;
    std::string error;
};

Result RunProgram(const std::string& program, const std::vector<double>& inputs, size_t outputs) {
    Result result;
    try {
        auto f = Calculator(program, inputs.size(), outputs);
        result.outputs.resize(outputs);
        f->Evaluate(inputs.data(), result.outputs.data());
    } catch (const GraphicsTools::Exception& e) {
        result.outputs.clear();
        result.error = e.Message();
    }
    return result;
}

// The stack a program leaves, with kinds, after running on the given inputs.
std::vector<CalculatorValue> StackAfter(const std::string& program,
                                        const std::vector<double>& inputs) {
    CalculatorProgram compiled;
    compiled.Compile(program);
    compiled.Run(inputs.data(), int32_t(inputs.size()));
    std::vector<CalculatorValue> stack;
    for (int32_t i = 0; i < compiled.StackCount(); ++i)
        stack.push_back(compiled.StackEntry(i));
    return stack;
}

std::string Inputs(const std::vector<double>& inputs) {
    std::string text;
    char number[64];
    for (double x : inputs) {
        std::snprintf(number, sizeof number, "%.9f ", x);
        text += number;
    }
    return text;
}

struct ReferenceCase {
    const char* program;
    std::vector<double> inputs;
    size_t outputs;
};

// Programs on which the calculator agrees with the PostScript interpreter.
const ReferenceCase kReferenceCases[] = {
    {"{ 1 index 1 index add }", {1, 2}, 3},
    {"{ dup mul }", {0.3}, 1},
    {"dup mul 0.5 mul", {0.7}, 1},
    {"{ 2 copy add 3 1 roll atan }", {0.3, 0.7}, 2},
    {"{ exch sub }", {0.25, 0.75}, 1},
    {"{ 3 1 roll }", {1, 2, 3}, 3},
    {"{ 3 -1 roll }", {1, 2, 3}, 3},
    {"{ 3 5 roll }", {1, 2, 3}, 3},
    {"{ 0 index 2 index }", {4, 5}, 4},
    {"{ pop dup }", {4, 5}, 2},
    {"{ sqrt }", {2}, 1},
    {"{ abs neg }", {-3.5}, 1},
    {"{ 0.5 exp }", {0.4}, 1},
    {"{ 3 exp }", {-1.5}, 1},
    {"{ ln }", {10}, 1},
    {"{ log }", {1234}, 1},
    {"{ dup sin exch cos }", {30}, 2},
    {"{ dup sin exch cos }", {-123.4}, 2},
    {"{ 0 -1 atan }", {0}, 2},
    {"{ -1 -1 atan 1 0 atan }", {0}, 3},
    {"{ dup floor exch dup ceiling exch truncate }", {-1.5}, 3},
    {"{ dup floor exch dup ceiling exch truncate }", {2.7}, 3},
    {"{ 2.4 round -2.6 round 7 round }", {0}, 4},
    {"{ cvi 7 cvr }", {3.75}, 2},
    {"{ 7 3 idiv -7 3 idiv 7 -3 idiv -7 3 mod 7 -3 mod }", {0}, 6},
    {"{ 12 10 and 12 10 or 12 10 xor 5 not }", {0}, 5},
    {"{ 1 3 bitshift 256 -4 bitshift 5 0 bitshift }", {0}, 4},
    {"{ dup 0.5 gt exch dup 0.5 ge exch dup 0.5 lt exch dup 0.5 le exch dup 0.5 eq exch 0.5 ne }",
     {0.5},
     6},
    {"{ true false and true false or true false xor true not }", {0}, 5},
    {"{ dup 0.5 gt { 1 } { 0 } ifelse }", {0.75}, 2},
    {"{ dup 0.5 gt { 1 } { 0 } ifelse }", {0.25}, 2},
    {"{ dup 0.5 lt { pop 0 } if }", {0.25}, 1},
    {"{ dup 0.5 lt { pop 0 } if }", {0.75}, 1},
    {"{ dup 0 gt { dup 1 gt { pop 2 } { 10 mul } ifelse } { neg } ifelse }", {0.5}, 1},
    {"{ .5 add -.25 add +3 add 5. add }", {1}, 1},
    {"{ 2 copy 3 div exch 4 div }", {1, 2}, 4},
    {"% the square\n{ dup mul % twice\r 1 add }", {3}, 1},
    {"{ 1 2 3 4 5 3 copy }", {0}, 9},
    {"{ 1.5 cvi 2.5 cvi }", {0}, 3},
    {"{ 7 -2 mul 3 -4 add 9 -9 sub 4 neg }", {0}, 5},
};

double ToNumber(const std::string& word) {
    if (word == "true")
        return 1;
    if (word == "false")
        return 0;
    return ParseNumber(word);
}

TEST(FunctionType4Test, MatchesGhostscript) {
    QZV_NEED_TOOLS("gs");
    std::string script;
    for (const ReferenceCase& c : kReferenceCases) {
        // A bare program text runs as the procedure it stands for.
        std::string program = c.program;
        if (program.find('{') != 0 && program.find("% ") != 0)
            program = "{ " + program + " }";
        script += "(CASE) = mark " + Inputs(c.inputs) + program +
                  " exec counttomark array astore { == } forall cleartomark\n";
    }
    script += "quit\n";
    const std::string path = testing::TempDir() + "calculator_reference.ps";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(script.data(), 1, script.size(), file);
    std::fclose(file);
    const std::vector<std::string> words =
        Words(RunCommand("gs -q -dNODISPLAY -dNOPAUSE -dBATCH '" + path + "'"));
    std::remove(path.c_str());
    size_t w = 0;
    for (const ReferenceCase& c : kReferenceCases) {
        SCOPED_TRACE(c.program);
        ASSERT_LT(w, words.size());
        ASSERT_EQ(words[w++], "CASE");
        std::vector<double> expected;
        while (w < words.size() && words[w] != "CASE")
            expected.push_back(ToNumber(words[w++]));
        ASSERT_EQ(expected.size(), c.outputs);
        const Result result = RunProgram(c.program, c.inputs, c.outputs);
        ASSERT_EQ(result.error, "");
        for (size_t i = 0; i < c.outputs; ++i) {
            // The interpreter computes in single precision.
            EXPECT_NEAR(result.outputs[i], expected[i],
                        2e-6 * std::max(1.0, std::fabs(expected[i])))
                << "output " << i;
        }
    }
}

TEST(FunctionType4Test, KindsAndDeliberateDifferences) {
    struct Case {
        const char* program;
        std::vector<double> inputs;
        std::vector<std::pair<int32_t, double>> stack;
    };
    const int32_t real = CalculatorValue::kReal, integer = CalculatorValue::kInteger,
                  boolean = CalculatorValue::kBoolean;
    const Case cases[] = {
        // cvi floors, round halves away from zero.
        {"1.5 cvi -1.5 cvi", {}, {{integer, 1}, {integer, -2}}},
        {"-2.5 round 2.5 round 3 round", {}, {{real, -3}, {real, 3}, {real, 3}}},
        // Booleans take part in arithmetic as 0 and 1.
        {"true 1 add", {}, {{real, 2}}},
        {"true 3 mul", {}, {{integer, 3}}},
        {"1 2 add 1 2.0 add 6 3 div", {}, {{integer, 3}, {real, 3}, {real, 2}}},
        {"7.6 2 idiv -7 2 mod", {}, {{integer, 4}, {integer, -1}}},
        {"-3 abs -3.5 abs true abs", {}, {{integer, 3}, {real, 3.5}, {boolean, 1}}},
        {"2 floor 2.5 truncate 2 ceiling", {}, {{integer, 2}, {real, 2}, {real, 2}}},
        {"true 6 and 3.4 5 and", {}, {{integer, 0}, {integer, 1}}},
        {"0 1 roll", {5}, {{real, 5}}},
        {"1 2 3 3 0 roll", {}, {{integer, 1}, {integer, 2}, {integer, 3}}},
        {"{ 1 } pop", {}, {}},
        // No exponent notation; a lone sign is 0 and a lone point 0.0.
        {"- + .", {}, {{integer, 0}, {integer, 0}, {real, 0}}},
        {"0.5", {}, {{real, 0.5}}},
        // Integers beyond 32 bits become defined values; sums beyond them become reals.
        {"2147483647 1 add -2147483648 1 sub", {}, {{real, 2147483648.0}, {real, -2147483649.0}}},
        {"65536 65536 mul 3 4 mul", {}, {{real, 4294967296.0}, {integer, 12}}},
        {"-2147483648 neg -2147483648 abs", {}, {{real, 2147483648.0}, {real, 2147483648.0}}},
        {"99999999999", {}, {{integer, 2147483647}}},
        {"3000000000.5 dup round exch dup floor exch dup ceiling exch truncate",
         {},
         {{real, 3000000001.0}, {real, 3000000000.0}, {real, 3000000001.0}, {real, 3000000000.0}}},
        {"1 31 bitshift 1 33 bitshift -8 -1 bitshift -8 -33 bitshift -1 -31 bitshift",
         {},
         {{integer, -2147483648.0}, {integer, 2}, {integer, -4}, {integer, -4}, {integer, -1}}},
        {"2147483647 -2147483648 bitshift", {}, {{integer, 2147483647}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::vector<CalculatorValue> stack = StackAfter(c.program, c.inputs);
        ASSERT_EQ(stack.size(), c.stack.size());
        for (size_t i = 0; i < stack.size(); ++i) {
            EXPECT_EQ(stack[i].kind, c.stack[i].first) << "entry " << i;
            EXPECT_EQ(CalculatorProgram::AsNumber(stack[i]), c.stack[i].second) << "entry " << i;
        }
    }
}

TEST(FunctionType4Test, EvaluationErrors) {
    const std::string underflow = kEvaluationError + "stack underflow";
    const std::string overflow = kEvaluationError + "stack overflow";
    const std::string range = kEvaluationError + "rangecheck error";
    const std::string type = kEvaluationError + "typecheck error";
    const std::string limit = kEvaluationError + "unknown error";
    std::string ninetyEight;
    for (int i = 0; i < 98; ++i)
        ninetyEight += "1 ";
    // Doubling: each level runs the level inside it twice, 2^40 runs in all.
    std::string doubling = "1 pop";
    for (int level = 0; level < 40; ++level)
        doubling = "{ " + doubling + " } dup true exch if true exch if";
    std::string deep = "1 pop";
    for (int level = 0; level < 100; ++level)
        deep = "true { " + deep + " } if";
    struct Case {
        std::string program;
        size_t inputs, outputs;
        std::string error;
    };
    const Case cases[] = {
        {"{ 1 0 div }", 1, 2, range},
        {"{ 1 0 idiv }", 1, 2, range},
        {"{ 1 0 mod }", 1, 2, range},
        {"{ 1 0.4 idiv }", 1, 2, range},
        {"{ -2147483648 -1 idiv }", 1, 2, range},
        {"{ -2147483648 -1 mod }", 1, 2, range},
        {"{ 3000000000.0 cvi }", 1, 2, range},
        {"{ -3000000000.0 cvi }", 1, 2, range},
        {"{ 3000000000.0 1 idiv }", 1, 2, range},
        {"{ cvi }", 1, 1, range}, // a NaN input
        {"{ -1 sqrt }", 1, 2, range},
        {"{ 0 0 atan }", 1, 2, range},
        {"{ 1 -1 copy }", 1, 2, range},
        {"{ -1 index }", 1, 1, range},
        {"{ 1 -1 2 roll }", 1, 1, range},
        {"{ 1 2.0 or }", 1, 2, type},
        {"{ 1 true xor }", 1, 2, type},
        {"{ 1.5 3 mod }", 1, 2, type},
        {"{ 1.5 not }", 1, 2, type},
        {"{ true neg }", 1, 2, type},
        {"{ true floor }", 1, 2, type},
        {"{ true cvi }", 1, 2, type},
        {"{ false cvr }", 1, 2, type},
        {"{ 1.0 2 bitshift }", 1, 2, type},
        {"{ 1 { 2 } if }", 1, 2, type},
        {"{ true 2 if }", 1, 2, type},
        {"{ true { 2 } 3 ifelse }", 1, 2, type},
        {"{ 1 { 2 } { 3 } ifelse }", 1, 2, type},
        {"{ pop pop }", 1, 1, underflow},
        {"{ add }", 1, 1, underflow},
        {"{ 2 copy }", 1, 1, underflow},
        {"{ 1 index }", 1, 1, underflow},
        {"{ 3 1 roll }", 1, 1, underflow},
        {"{ ifelse }", 1, 1, underflow},
        // 99 entries: copy would leave 100 and fails, while dup reaches 100.
        {ninetyEight + "1 copy", 1, 100, overflow},
        {ninetyEight + "dup", 1, 100, ""},
        {ninetyEight + "1 true", 1, 100, overflow},
        {ninetyEight + "0 index", 1, 100, overflow},
        {ninetyEight.substr(2) + "0 index", 1, 99, ""},
        {ninetyEight + "1 0 index", 1, 100, overflow},
        {"{ dup true exch if } dup true exch if", 1, 1, overflow},
        {deep, 1, 1, ""},
        {"true { " + deep + " } if", 1, 1, "syntax error"},
        {doubling, 1, 1, limit},
        {"{ 1 1 }", 1, 1, "Wrong number of outputs in Type 4 function"},
        {"{ pop }", 1, 1, "Wrong number of outputs in Type 4 function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.substr(0, 80));
        const Result result =
            RunProgram(c.program, std::vector<double>(c.inputs, kFunctionType4NaN), c.outputs);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(FunctionType4Test, CompilationErrorsAreSyntaxErrors) {
    std::string nested = "1";
    for (int level = 0; level < 101; ++level)
        nested = "{ " + nested + " }";
    std::string allowed = "1";
    for (int level = 0; level < 99; ++level)
        allowed = "{ " + allowed + " }";
    struct Case {
        std::string program;
        bool compiles;
    };
    const Case cases[] = {
        {"{ 1 2 add", false},
        {"{ 1 { 2 } ", false},
        {"{ 1.2.3 }", false},
        {"{ 1e5 }", false},
        {"{ exec }", false},
        {"{ abcdefghijklmnop }", false},
        {"{ dupdupdupdupdupdup }", false},
        {"{ 1 @ }", false},
        {"{ Add }", false},
        {"{ 1 \xC3\xA4 }", false},
        {nested, false},
        {allowed, true},
        {"1 add } garbage after the end", true},
        {"", true},
        {"} anything", true},
        {"% only a comment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.substr(0, 60));
        FunctionType4 f;
        std::string error;
        try {
            f.SetProgram(c.program);
        } catch (const GraphicsTools::Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.compiles ? "" : "syntax error");
        EXPECT_EQ(f.program != nullptr, c.compiles);
    }
}

TEST(FunctionType4Test, BracedAndBareProgramsCompileAlike) {
    const char* pairs[][2] = {
        {"{ dup mul }", "dup mul"},
        {"{ 1 add }", "1 add"},
        {"{ dup 0.5 gt { 1 } { 0 } ifelse }", "dup 0.5 gt { 1 } { 0 } ifelse"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[1]);
        CalculatorProgram braced, bare;
        braced.Compile(pair[0]);
        bare.Compile(pair[1]);
        ASSERT_EQ(braced.main.size(), bare.main.size());
        for (size_t i = 0; i < bare.main.size(); ++i) {
            EXPECT_EQ(braced.main[i].kind, bare.main[i].kind);
            EXPECT_EQ(CalculatorProgram::AsNumber(braced.main[i]),
                      CalculatorProgram::AsNumber(bare.main[i]));
        }
    }
    // Inner procedures are numbered first.
    CalculatorProgram program;
    program.Compile("true { { 1 } pop 7 } { 2 } ifelse");
    ASSERT_EQ(program.procedures.size(), 3u);
    ASSERT_EQ(program.main.size(), 4u);
    EXPECT_EQ(program.main[1].kind, CalculatorValue::kProcedureReference);
    EXPECT_EQ(program.main[1].index, 1);
    EXPECT_EQ(program.main[2].index, 2);
    EXPECT_EQ(program.procedures[1][0].kind, CalculatorValue::kProcedureReference);
    EXPECT_EQ(program.procedures[1][0].index, 0);
}

TEST(FunctionType4Test, NumbersIgnoreTheUserLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "needs the de_DE.utf8 locale";
    const Result result = RunProgram("{ 0.25 add 1.5 mul }", {0.5}, 1);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.outputs[0], 1.125);
}

TEST(FunctionType4Test, InitChecksInOrderAndClips) {
    struct Case {
        const char* name;
        bool program;
        std::vector<std::pair<double, double>> domain;
        std::vector<double> range;
        const char* message;
    };
    const Case cases[] = {
        {"nothing", false, {}, {}, "Type 4 function procedure not set up"},
        {"no program", false, {{0, 1}}, {0, 1}, "Type 4 function procedure not set up"},
        {"no domain", true, {}, {}, "Type 4 domain not set up"},
        {"no range", true, {{0, 1}}, {}, "Type 4 range not set up"},
        {"complete", true, {{0, 1}}, {0, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType4 f;
        if (c.program)
            f.SetProgram("{ dup mul }");
        f.domain = c.domain;
        f.range = c.range;
        std::string error;
        try {
            f.Init();
        } catch (const GraphicsTools::Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.message);
    }
    FunctionType4 f;
    f.SetProgram("{ 3 mul exch 2 mul }");
    f.domain = {{0, 1}, {0, 10}};
    f.range = {0, 5, -1, 1};
    f.Init();
    EXPECT_EQ(f.inputCount, 2);
    EXPECT_EQ(f.outputCount, 2);
    EXPECT_FALSE(f.IsLinear());
    const double inputs[2] = {4, 0.1};
    double outputs[2] = {};
    f.Evaluate(inputs, outputs);
    EXPECT_DOUBLE_EQ(outputs[0], 0.3); // 0.1 x 3, the first input clipped to 1 below it
    EXPECT_DOUBLE_EQ(outputs[1], 1.0); // 1 x 2 clipped to the Range
    auto scalar = Calculator("{ 2 mul }", 1, 1);
    scalar->EvaluateScalar(0.25, outputs);
    EXPECT_EQ(outputs[0], 0.5);
}

// Programs of plain real arithmetic and stack moves, evaluated the way shadings call them (one
// input, one output) and through Evaluate, clipped to Domain [0 1] and Range [-2 2.5], and also
// programs just outside that shape. The interpreter's own stack gives the same values.
TEST(FunctionType4Test, PlainArithmeticProgramsAgreeWithTheInterpreter) {
    struct Case {
        const char* program;
        double input;
        std::vector<double> outputs;
    };
    const Case cases[] = {
        {"{ dup mul 0.5 mul }", 0.75, {0.28125}},
        {"{ dup mul 0.5 mul }", 3, {0.5}},   // the input clipped to 1
        {"{ dup mul 0.5 mul }", -3, {0}},    // the input clipped to 0
        {"{ 2 mul }", 0.75, {1.5}},          // an integer meets a real
        {"{ 3 exch sub }", 0.75, {2.25}},
        {"{ 0.25 sub }", 0.75, {0.5}},
        {"{ 5 sub }", 0.75, {-2}},           // -4.25 clipped to the Range
        {"{ 10 mul }", 0.75, {2.5}},         // 7.5 clipped to the Range
        {"{ dup 2 add mul }", 0.75, {2.0625}},
        {"{ 1 add 2 3 mul pop }", 0.5, {1.5}}, // two integers: the interpreter runs it
        {"{ pop 2 }", 0.5, {2}},
        {"{ dup pop dup exch pop 1.5 add }", 0.25, {1.75}},
        {"{ 0.5 exch sub dup mul }", 0.25, {0.0625}},
        {"{ 2 1 add }", 0.75, {0.75, 2.5}},  // 3 clipped to the second Range
        {"{ dup dup mul sub }", 0.5, {0.25}},
        {"{ true pop 1 add }", 0.5, {1.5}},  // a boolean: the interpreter runs it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        FunctionType4 f;
        f.SetProgram(c.program);
        f.domain = {{0, 1}};
        for (size_t i = 0; i < c.outputs.size(); ++i)
            f.range.insert(f.range.end(), {-2, 2.5});
        f.Init();
        std::vector<double> scalar(c.outputs.size(), kFunctionType4NaN);
        f.EvaluateScalar(c.input, scalar.data());
        EXPECT_EQ(scalar, c.outputs);
        std::vector<double> general(c.outputs.size(), kFunctionType4NaN);
        f.Evaluate(&c.input, general.data());
        EXPECT_EQ(general, c.outputs);
        const double clipped = std::min(1.0, std::max(0.0, c.input));
        const std::vector<CalculatorValue> stack = StackAfter(c.program, {clipped});
        ASSERT_EQ(stack.size(), c.outputs.size());
        for (size_t i = 0; i < stack.size(); ++i)
            EXPECT_EQ(std::min(2.5, std::max(-2.0, CalculatorProgram::AsNumber(stack[i]))),
                      c.outputs[i]);
    }
    // A NaN stays a NaN, and a program recompiled in place loses its old plan.
    FunctionType4 f;
    f.SetProgram("{ dup mul }");
    f.domain = {{0, 1}};
    f.range = {-2, 2.5};
    f.Init();
    double output = 0;
    f.EvaluateScalar(kFunctionType4NaN, &output);
    EXPECT_TRUE(std::isnan(output));
    f.program->Compile("{ 1 add }");
    f.EvaluateScalar(0.25, &output);
    EXPECT_EQ(output, 1.25);
    f.program->Compile("{ 1 add 1 }");
    EXPECT_THROW(f.EvaluateScalar(0.25, &output), GraphicsTools::Exception);
}

// Programs whose copy and roll take their counts from integers written just before them are
// planned, on any number of inputs, and give what the interpreter gives (with the counted moves
// left to it, and on its own stack), or its very error: moves of every count the stack holds,
// shifts past the count and below 0, copies feeding arithmetic and integers copied onto integers
// (which the plan leaves to the interpreter, as it leaves counts it does not write itself, counts
// past the stack and negative ones, whose errors the interpreter meets). Integers keep their kind
// through a roll: one rolled away from another may be added to a real, two rolled together may
// not. Copies that fill the stack to one entry short of its size are planned, to its size not; a
// count on top after a copy or roll of nothing is still the one written, one a planned step put
// there is not; moves inside nested ifs are the interpreter's.
TEST(FunctionType4Test, CountedMovesAgreeWithTheInterpreter) {
    struct Case {
        std::string program;
        std::vector<double> inputs;
        bool planned;
    };
    const std::string doublings = "{ 1 copy 2 copy 4 copy 8 copy 16 copy 32 copy ";
    const Case cases[] = {
        {"{ 2 copy mul 3 1 roll exch 1 exch sub }", {0.25, 0.75}, true},
        {"{ 1 copy add }", {0.375}, true},
        {"{ 0 copy 0.5 add }", {0.375}, true},
        {"{ 3 1 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 3 -1 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 3 5 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 3 -7 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 3 2147483647 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 3 -2147483647 roll }", {0.125, 0.5, 0.875}, true},
        {"{ 2 0 roll }", {0.125, 0.5}, true},
        {"{ 0 4 roll 1 add }", {0.125, 0.5}, true},
        {"{ pop 0 0 roll 0 copy 0.5 }", {0.125}, true}, // moves of nothing on an empty stack
        {"{ 3 copy 6 2 roll add mul sub }", {0.1, 0.6, 0.3}, true},
        {"{ 0.5 2 copy 4 1 roll }", {0.2, 0.7}, true},
        {"{ 2 3 3 1 roll add }", {0.25}, true}, // the 2 rolled onto the input
        {"{ 3 0 copy 1 roll }", {0.1, 0.2, 0.3}, true},
        {doublings + "35 copy }", {0.625}, true},          // 99 entries
        {"{ 2 1 copy add }", {0.2}, false},                // two integers added: the interpreter's
        {"{ 2 exch 3 3 2 roll add }", {0.25, 0.5}, false}, // the 2 rolled onto the 3
        {"{ 5 copy }", {0.2, 0.7}, false},                 // more than the stack holds
        {"{ 3 copy }", {0.2, 0.7}, false},
        {"{ -1 copy }", {0.2}, false},            // a negative count
        {"{ 4 1 roll }", {0.2, 0.7, 0.9}, false}, // more than the stack holds
        {"{ 3 1 roll }", {0.2, 0.7}, false},
        {"{ -2 1 roll }", {0.2, 0.7}, false},
        {"{ 2.0 copy }", {0.2, 0.7}, false},   // a real count
        {"{ 2 dup roll }", {0.2, 0.7}, false}, // a count the program does not write itself
        {"{ 1 exch copy }", {0.2, 1}, false},
        {"{ 2 1 copy roll }", {0.2, 0.7}, false},  // counts a planned copy wrote
        {"{ 1 0.5 2 1 roll copy }", {0.2}, false}, // a count a planned roll put on top
        {"{ 3 0.5 2 0 roll pop 1 roll }", {0.1, 0.2, 0.3}, false}, // one a pop uncovered
        {doublings + "36 copy }", {0.625}, false},                 // 100 entries: a stack overflow
        {"{ 2 copy lt { true { 2 1 roll } if } if }", {0.2, 0.7}, false},
        {"{ 2 copy lt { true { 2 1 roll } if } if }", {0.7, 0.2}, false},
        {"{ 2 copy gt { 3 1 roll } { 1 copy } ifelse }", {0.7, 0.2}, false},
    };
    struct MovesScope {
        ~MovesScope() { CalculatorProgram::SetPlannedCountedMoves(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.substr(0, 80));
        SCOPED_TRACE(c.inputs[0]);
        const int32_t inputs = int32_t(c.inputs.size());
        std::vector<CalculatorValue> stack;
        std::string error;
        try {
            stack = StackAfter(c.program, c.inputs);
        } catch (GraphicsTools::ProcError thrown) {
            error = kEvaluationError + GraphicsTools::ProcErrorText(thrown);
        }
        for (const bool planned : {true, false}) {
            SCOPED_TRACE(planned ? "planned" : "interpreted");
            CalculatorProgram::SetPlannedCountedMoves(planned);
            FunctionType4 f;
            f.SetProgram(c.program);
            f.domain.assign(size_t(inputs), {0, 1});
            for (size_t i = 0; i < std::max<size_t>(stack.size(), 1); ++i)
                f.range.insert(f.range.end(), {-10, 10});
            f.Init();
            EXPECT_EQ(f.program->PlannedOutputs(inputs) >= 0, planned && c.planned);
            std::vector<double> outputs(f.range.size() / 2, kFunctionType4NaN);
            std::string got;
            try {
                f.Evaluate(c.inputs.data(), outputs.data());
            } catch (const GraphicsTools::Exception& thrown) {
                got = thrown.Message();
            }
            EXPECT_EQ(got, error);
            if (!error.empty())
                continue;
            for (size_t i = 0; i < stack.size(); ++i)
                EXPECT_EQ(outputs[i], CalculatorProgram::AsNumber(stack[i])) << i;
        }
    }
}

TEST(FunctionType4Test, RoundHalfAwayFromZero) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {2.5, 3},   {-2.5, -3}, {2.4999, 2}, {-2.4999, -2},
        {0, 0},     {0.5, 1},   {-0.5, -1},  {1e10 + 0.5, 1e10 + 1},
        {-7.0, -7}, {3.0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsTools::RoundHalfAwayFromZero(c.x), c.expected) << c.x;
    EXPECT_TRUE(std::isnan(GraphicsTools::RoundHalfAwayFromZero(kFunctionType4NaN)));
}

} // namespace
