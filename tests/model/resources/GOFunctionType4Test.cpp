// The calculator function: one row per operator with the results written down from the
// operators' definitions, the published example programs, the byte code, the limits a file
// cannot pass, and Ghostscript running the same programs where PostScript agrees.
#include "model/resources/GOFunctionType4.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gofunctiontype4test {

// Each test turns program text into a stream, gets a GOFunctionType4 for it from the object
// factory, evaluates it, and compares the stack, the outputs, the byte code or the failure with
// what is expected. Two tests share the table of rows: one checks it against the written cells,
// the other against Ghostscript. RunBody is the usual path, from Program through Function and
// Evaluate to Describe, which turns the remaining cells into text. The operators must be
// registered and a factory installed before a function is asked for, which SetUp does.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
using Cell = GOFunctionType4::Cell;

// A row: the program body (without its braces) and the cells it leaves, bottom first, written
// as i<integer>, r<real> or b<0|1>; "!" for a program that fails. gs marks the rows whose
// PostScript meaning is the same, so that Ghostscript can run them too.
struct Row {
    // RunBody puts braces round this text, while the Ghostscript script runs it bare between a
    // mark and the code that prints the cells.
    const char* body;
    // An empty string stands for an empty stack, as after "false { 1 } if".
    const char* cells;
    // False also where both sides give a result but not the same one: "1 0 div" leaves 0 here,
    // while PostScript raises an error.
    bool gs;
};

// Some rows pin down choices that are easy to break. Integer division cuts towards zero, so 7 idiv
// -2 is -3, and mod takes the dividend's sign, so -7 mod 2 is -1. Halves round upwards: 2.5 gives
// 3 and -2.5 gives -2. A shift by 33 acts as a shift by 1. Integer sums wrap, but a real too large
// for an integer saturates at the nearest limit when converted.
const Row kOperators[] = {
    {"true false and", "b0", true},
    {"true false or", "b1", true},
    {"true true xor", "b0", true},
    {"12 10 and", "i8", true},
    {"12 10 or", "i14", true},
    {"12 10 xor", "i6", true},
    {"true 1 and", "!", false},
    {"true not", "b0", true},
    {"5 not", "i-6", true},
    {"1.5 not", "!", false},
    {"2 2.0 eq", "b1", true},
    {"1 2 eq", "b0", true},
    {"true 1 eq", "b1", false},
    {"3 2 ge", "b1", true},
    {"2 2 gt", "b0", true},
    {"1 2.5 le", "b1", true},
    {"2 1 lt", "b0", true},
    {"1 2 ne", "b1", true},
    {"1 2 pop", "i1", true},
    {"7 dup", "i7 i7", true},
    {"1 2 3 2 copy", "i1 i2 i3 i2 i3", true},
    {"1 2 0 copy", "i1 i2", true},
    {"1 5 copy", "!", false},
    {"1 2 exch", "i2 i1", true},
    {"10 20 30 2 index", "i10 i20 i30 i10", true},
    {"10 20 0 index", "i10 i20 i20", true},
    {"1 2 index", "!", false},
    {"1 -1 index", "!", false},
    {"1 2 3 3 1 roll", "i3 i1 i2", true},
    {"1 2 3 3 -1 roll", "i2 i3 i1", true},
    {"1 2 3 2 5 roll", "i1 i3 i2", true},
    {"1 2 3 0 1 roll", "i1 i2 i3", true},
    {"1 2 3 roll", "!", false},
    {"-3 abs", "i3", true},
    {"-2.5 abs", "r2.5", true},
    {"1 2 add", "i3", true},
    {"1 2.5 add", "r3.5", true},
    {"0 1 atan", "r0", true},
    {"1 0 atan", "r90", true},
    {"-1 0 atan", "r270", true},
    {"1 -1 atan", "r135", true},
    {"1 4 bitshift", "i16", true},
    {"-16 -2 bitshift", "i-4", true},
    {"1 33 bitshift", "i2", false},
    {"1.2 ceiling", "r2", true},
    {"-1.2 ceiling", "r-1", true},
    {"3 ceiling", "r3", false},
    {"60 cos", "r0.5", true},
    {"3.7 cvi", "i3", true},
    {"-3.7 cvi", "i-3", true},
    {"3 cvr", "r3", true},
    {"3 2 div", "r1.5", true},
    {"1 0 div", "r0", false},
    {"2 10 exp", "r1024", true},
    {"4 0.5 exp", "r2", true},
    {"-1.5 floor", "r-2", true},
    {"7 -2 idiv", "i-3", true},
    {"7 0 idiv", "i0", false},
    {"1000 log", "r3", true},
    {"2.718281828459045 ln", "r1", true},
    {"-7 2 mod", "i-1", true},
    {"7 0 mod", "i0", false},
    {"3 4 mul", "i12", true},
    {"-5 neg", "i5", true},
    {"2.5 neg", "r-2.5", true},
    {"2.5 round", "i3", false},
    {"-2.5 round", "i-2", false},
    {"-2.7 round", "i-3", false},
    {"4 round", "i4", true},
    {"30 sin", "r0.5", true},
    {"16 sqrt", "r4", true},
    {"5 3 sub", "i2", true},
    {"-2.7 truncate", "i-2", false},
    {"true", "b1", true},
    {"false", "b0", true},
    // Conditionals.
    {"true { 1 } { 2 } ifelse", "i1", true},
    {"false { 1 } { 2 } ifelse", "i2", true},
    {"false { 1 } if", "", true},
    {"1 { 2 } if", "!", false},
    {"{ 2 } if", "!", false},
    // A comment right after a number ends it.
    {"1%note\n2", "i1 i2", true},
    // Wrap-around, saturation and the quotient that does not fit.
    {"2147483647 1 add", "i-2147483648", false},
    {"-2147483648 1 sub", "i2147483647", false},
    {"65536 65536 mul", "i0", false},
    {"-2147483648 neg", "i-2147483648", false},
    {"-2147483648 abs", "i-2147483648", false},
    {"-2147483648 -1 idiv", "i-2147483648", false},
    {"-2147483648 -1 mod", "i0", false},
    {"100000000000.0 cvi", "i2147483647", false},
    {"-1.0e12 round", "i-2147483648", false},
    {"1.0e10 truncate", "i2147483647", false},
    {"-1 sqrt cvi", "i0", false},
    {"2147483648", "r2147483648", true},
    // Syntax.
    {"1 2 frobnicate", "!", false},
    {"1 } 2", "i1", false},
};

// The cells as the rows write them.
std::string Describe(const GOFunctionType4& f) {
    std::ostringstream text;
    // Seventeen significant digits let a double survive the trip through text, so the comparison
    // sees the function's own rounding and none added here.
    text.precision(17);
    // Cell 0 is the bottom of the stack, which gives the order the rows use.
    for (int32_t i = 0; i < f.GetStackDepth(); ++i) {
        const Cell& cell = f.GetCell(i);
        // A space goes only between cells, so an empty stack gives an empty string and equals a
        // row written as "".
        if (i > 0)
            text << ' ';
        // The type letter is part of the text, so an integer 3 and a real 3 come out as "i3" and
        // "r3" and do not match.
        if (cell.mType == Cell::kInt)
            text << 'i' << cell.mInt;
        else if (cell.mType == Cell::kBool)
            text << 'b' << int(cell.mBool);
        else
            text << 'r' << cell.mReal;
    }
    return text.str();
}

class GOFunctionType4Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Compilation looks names up in this table, so it has to be filled before the first
        // program runs. SetUp runs once per test, so the call is repeated within one process.
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADocFactory::GetDefault()->NewDocument();
    }
    void TearDown() override {
        // The factory is taken down while the document is still open, the reverse of the order in
        // SetUp. References obtained from Function are not used after this point.
        GOObjectFactory::SetInstance(nullptr);
        mDoc.Close();
    }

    GAArray Numbers(const std::vector<double>& values) {
        GAArray array(mDoc, kDirect);
        for (const double v : values)
            array.Append(GANumber(mDoc, v, kDirect));
        return array;
    }
    // Domain and Range are written even when empty. With no Range pairs Evaluate takes no outputs,
    // which leaves the whole stack for Describe to read.
    GAStream Program(const std::string& text, const std::vector<double>& domain = {},
                     const std::vector<double>& range = {}) {
        GADict dict(mDoc, kDirect);
        dict.Put("FunctionType", GANumber(mDoc, 4, kDirect));
        dict.Put("Domain", Numbers(domain));
        dict.Put("Range", Numbers(range));
        return GAStream(mDoc, dict, GBuffer(text.c_str()), false, GTable<GAFilter>());
    }
    GOFunctionType4& Function(const GAObject& stream) {
        // The cast is unchecked, so the object passed in must carry FunctionType 4, as those from
        // Program do.
        return *static_cast<GOFunctionType4*>(GOObjectFactory::Instance()->GetFunction(stream));
    }
    // Runs the body over an empty stack and answers the cells, or "!" with the failure's id.
    std::string RunBody(const std::string& body) {
        // The added closing brace matters for the row "1 } 2": the text becomes "{ 1 } 2 }", the
        // program ends at the first closing brace, and only the 1 is left.
        GOFunctionType4& f = Function(Program("{ " + body + " }"));
        GTable<double> none;
        GTable<double> output;
        try {
            f.Evaluate(none, output);
        } catch (const GOSimpleException& e) {
            // Only the expected error id becomes a bare "!". Another id is appended to it, so a
            // program that fails for the wrong reason does not match its row.
            return e.GetErrorId() == 1122000 ? "!" : "! " + std::to_string(e.GetErrorId());
        }
        return Describe(f);
    }

    GADoc mDoc;
};

TEST_F(GOFunctionType4Test, OperatorsActAsDefined) {
    for (const Row& row : kOperators) {
        SCOPED_TRACE(row.body);
        const std::string cells = RunBody(row.body);
        // Failures and empty results are compared as whole strings, because the loop below could
        // not parse "!" as a cell. An identical text also ends here, so only differing texts reach
        // the comparison cell by cell.
        if (cells == row.cells || cells.empty() || cells[0] == '!' || row.cells[0] == '!') {
            EXPECT_EQ(cells, row.cells);
            continue;
        }
        // Reals compare within rounding.
        std::istringstream got(cells);
        std::istringstream want(row.cells);
        std::string a;
        std::string b;
        while (want >> b) {
            ASSERT_TRUE(bool(got >> a)) << cells;
            // The types must agree before the values are looked at; a real result never passes for
            // an integer one.
            ASSERT_EQ(a[0], b[0]) << cells;
            // Trigonometry and logarithms may miss the written value in the last digits, as 60 cos
            // may for 0.5, so reals get a tolerance while integers and booleans must match
            // exactly.
            if (a[0] == 'r')
                EXPECT_NEAR(std::stod(a.substr(1)), std::stod(b.substr(1)), 1e-9) << cells;
            else
                EXPECT_EQ(a, b);
        }
        // Catches extra cells on the stack, including the case where the row expects none and the
        // loop above never ran.
        EXPECT_FALSE(bool(got >> a)) << cells;
    }
}

TEST_F(GOFunctionType4Test, OperatorTableHoldsTheFortyTwoNamesInCodeOrder) {
    // The position in this list is the operator's code: add stands at 19 and true at 40, the same
    // values the byte code test expects. Reordering the operators therefore changes compiled
    // programs too.
    const char* const names[] = {
        "and", "or",    "xor",  "not",      "if",      "ifelse", "eq",   "ge",    "gt",
        "le",  "lt",    "ne",   "pop",      "dup",     "copy",   "exch", "index", "roll",
        "abs", "add",   "atan", "bitshift", "ceiling", "cos",    "cvi",  "cvr",   "div",
        "exp", "floor", "idiv", "ln",       "log",     "mod",    "mul",  "neg",   "round",
        "sin", "sqrt",  "sub",  "truncate", "true",    "false"};
    // The loop is bounded by the operator count and not by the list, so a new operator needs its
    // name added here as well.
    for (int32_t code = 0; code < GOCalculatorOperators::kCount; ++code)
        EXPECT_EQ(GOCalculatorOperators::Find(GBuffer(names[code])), code) << names[code];
    // Lookup is case-sensitive, and braces are syntax with no code of their own; both answer -1.
    EXPECT_EQ(GOCalculatorOperators::Find(GBuffer("Add")), -1);
    EXPECT_EQ(GOCalculatorOperators::Find(GBuffer("{")), -1);
}

TEST_F(GOFunctionType4Test, PublishedProgramsAndClamping) {
    struct Case {
        const char* program;
        // Domain and Range hold a minimum and a maximum for each input or output, so {0, 1, 0, 1}
        // describes two inputs.
        std::vector<double> domain;
        std::vector<double> range;
        std::vector<double> input;
        std::vector<double> output;
        bool fails;
    };
    // With "2 mul", 0.7 becomes 1.4 and is clamped to 1, while -4 ends at 0. "pop 1 2 3" leaves
    // three cells for two Range pairs, and the top two, 2 and 3, are the outputs. A program fails
    // if it leaves too few cells, as the "if" without an else branch does for 0.2, and "add" fails
    // when given one input for two Domain pairs.
    const Case cases[] = {
        {"{ 2 mul }", {0, 1}, {0, 1}, {0.3}, {0.6}, false},
        {"{ 2 mul }", {0, 1}, {0, 1}, {0.7}, {1.0}, false},
        {"{ 2 mul }", {0, 1}, {0, 1}, {-4}, {0}, false},
        {"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", {0, 1}, {0, 1}, {0.75}, {1}, false},
        {"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", {0, 1}, {0, 1}, {0.5}, {0}, false},
        {"{ 0.5 ge { 1 } if }", {0, 1}, {0, 1}, {0.2}, {}, true},
        {"{ pop 1 2 3 }", {0, 1}, {0, 5, 0, 5}, {0}, {2, 3}, false},
        {"{ add }", {0, 1, 0, 1}, {0, 2}, {0.5}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        GOFunctionType4& f = Function(Program(c.program, c.domain, c.range));
        GTable<double> input(c.input.data(), int32_t(c.input.size()));
        GTable<double> output;
        if (c.fails) {
            EXPECT_THROW(f.Evaluate(input, output), GOSimpleException);
            continue;
        }
        f.Evaluate(input, output);
        // The count is asserted first, since the loop below indexes the output by the expected
        // size.
        ASSERT_EQ(output.GetCount(), int32_t(c.output.size()));
        for (size_t i = 0; i < c.output.size(); ++i)
            EXPECT_NEAR(output[int32_t(i)], c.output[i], 1e-12);
    }
}

TEST_F(GOFunctionType4Test, CompilesOnceIntoLittleEndianByteCode) {
    const GAStream stream = Program("{ 1 2.5 add true { 1 } { 2 } ifelse }");
    GOFunctionType4& f = Function(stream);
    // Getting the function from the factory does not compile it; the first run does.
    EXPECT_FALSE(f.IsCompiled());
    f.Run();
    ASSERT_TRUE(f.IsCompiled());
    // An integer takes five bytes, the code 49 and a 32-bit value, and a real takes nine, the code
    // 48 and a 64-bit value. That puts add at 5 + 9 = 14.
    std::vector<uint8_t> expected = {49, 1, 0, 0, 0, 48};
    double real = 2.5;
    uint64_t bits;
    // Copying the bytes reads the double's bit pattern without breaking the aliasing rules; the
    // shifts then put the lowest byte first on a host of either byte order. For 2.5 that is six
    // zero bytes, then 4 and 64.
    std::memcpy(&bits, &real, sizeof bits);
    for (int32_t i = 0; i < 8; ++i)
        expected.push_back(uint8_t(bits >> (8 * i)));
    // add at 14, true at 15, the conditional jump at 16 to 31, the jump at 26 to 36.
    const std::vector<uint8_t> rest = {19, 40, 46, 31, 0, 0, 0,  49, 1, 0, 0,
                                       0,  45, 36, 0,  0, 0, 49, 2,  0, 0, 0};
    // Jump targets are offsets from the start of the code. A false condition goes to 31, where the
    // second procedure pushes 2; the first procedure ends with a jump to 36, which is the length
    // of the code.
    expected.insert(expected.end(), rest.begin(), rest.end());
    const GBuffer& code = f.GetCode();
    ASSERT_EQ(code.Length(), int32_t(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(uint8_t(code.Data()[i]), expected[i]) << "byte " << i;

    // New data in the stream is not read again.
    stream.SetData(GBuffer("{ 7 }"), GTable<GAFilter>(), false);
    GTable<double> none;
    GTable<double> output;
    f.Evaluate(none, output);
    // The replaced text would have left i7. The result also shows that Evaluate starts from an
    // empty stack, since the cells of the earlier Run are not still below these.
    EXPECT_EQ(Describe(f), "r3.5 i1");
}

TEST_F(GOFunctionType4Test, FailedCompilationCompilesAgain) {
    const GAStream stream = Program("{ 1 2 frobnicate }", {}, {0, 9});
    GOFunctionType4& f = Function(stream);
    GTable<double> none;
    GTable<double> output;
    EXPECT_THROW(f.Evaluate(none, output), GOSimpleException);
    // A failed compilation leaves no code behind, so the next Evaluate reads the stream again and
    // picks up the mended text, unlike a function that has already compiled.
    EXPECT_FALSE(f.IsCompiled());
    stream.SetData(GBuffer("{ 4 }"), GTable<GAFilter>(), false);
    f.Evaluate(none, output);
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_EQ(output[0], 4.0);
}

TEST_F(GOFunctionType4Test, ObjectThatIsNoStreamIsRefused) {
    GADict dict(mDoc, kDirect);
    dict.Put("FunctionType", GANumber(mDoc, 4, kDirect));
    dict.Put("Domain", Numbers({0, 1}));
    try {
        // The refusal comes from the factory call itself, before there is a function to evaluate.
        GOObjectFactory::Instance()->GetFunction(dict);
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1122000);
    }
}

TEST_F(GOFunctionType4Test, NestingStackAndWorkAreBounded) {
    // Two levels give "true { true { 1 } if } if". RunBody's own braces add one more level, so 99
    // here makes 100 in all, the deepest that passes.
    const auto nested = [](int32_t levels) {
        std::string body;
        for (int32_t i = 0; i < levels; ++i)
            body += "true { ";
        body += "1";
        for (int32_t i = 0; i < levels; ++i)
            body += " } if";
        return body;
    };
    // Doubling the stack by copy up to the limit of cells, then one cell more.
    std::string full = "1";
    // Each step copies the whole stack, so 1 cell becomes 2, then 4, and after 20 steps 1048576.
    for (int32_t k = 0; k < 20; ++k)
        full += " " + std::to_string(1 << k) + " copy";
    std::string rolls = full;
    for (int32_t k = 0; k < 70; ++k)
        rolls += " 1048575 1 roll";
    struct Case {
        const char* what;
        std::string body;
        bool fails;
    };
    // After "full pop 2 copy" the pop leaves 1048575 cells; the count 2 fits but is consumed, and
    // copying two cells would make 1048577, one over the limit.
    const Case cases[] = {
        {"99 nested procedures", nested(99), false},
        {"100 nested procedures", nested(100), true},
        {"a full stack", full + " pop", false},
        {"a cell beyond the full stack", full + " 1", true},
        {"copy beyond the full stack", full + " pop 2 copy", true},
        {"rolls beyond the work bound", rolls, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cells = RunBody(c.body);
        if (c.fails)
            EXPECT_EQ(cells, "!");
        else
            EXPECT_NE(cells.substr(0, 1), "!");
    }
}

TEST_F(GOFunctionType4Test, GhostscriptAgreesWhereThePostScriptMeaningIsTheSame) {
    QZV_NEED_TOOLS("gs");
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("rows.ps");
    // Remembers which rows were written, in order, so that the lines of output can be paired with
    // them later.
    std::vector<const Row*> rows;
    {
        // The inner scope closes the stream, so the script is completely on disk before
        // Ghostscript reads it.
        std::ofstream out(path);
        for (const Row& row : kOperators) {
            if (!row.gs)
                continue;
            rows.push_back(&row);
            // One line per row: the cells bottom first, as Ghostscript prints them.
            out << "mark " << row.body << "\n counttomark array astore exch pop ==\n";
        }
        // Without this Ghostscript would wait for more input at its prompt after the last row.
        out << "quit\n";
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("gs -q -dNODISPLAY -dNOSAFER '" + path + "' 2>&1", &output),
              0)
        << output;
    std::istringstream lines(output);
    for (const Row* row : rows) {
        SCOPED_TRACE(row->body);
        std::string line;
        ASSERT_TRUE(bool(std::getline(lines, line)));
        ASSERT_GE(line.size(), 2u) << line;
        // Cuts off the brackets of the printed array: "[8]" becomes "8", and "[]" becomes an empty
        // text with no cells.
        std::istringstream theirs(line.substr(1, line.size() - 2));
        const std::string ours = RunBody(row->body);
        std::istringstream mine(ours);
        std::string a;
        std::string b;
        while (mine >> a) {
            ASSERT_TRUE(bool(theirs >> b)) << line << " against " << ours;
            if (a[0] == 'b')
                EXPECT_EQ(b, a == "b1" ? "true" : "false");
            else if (a[0] == 'i')
                EXPECT_EQ(b, a.substr(1));
            else
                // Ghostscript computes in single precision.
                EXPECT_NEAR(std::stod(b), std::stod(a.substr(1)),
                            1e-5 * std::max(1.0, std::fabs(std::stod(b))))
                    << line;
        }
        EXPECT_FALSE(bool(theirs >> b)) << line << " against " << ours;
    }
}

} // namespace gofunctiontype4test
