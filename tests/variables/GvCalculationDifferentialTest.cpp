// Random calculations read by us and evaluated by the variable engine, compared with Python's
// ast evaluating the same texts ("Mod" as math.fmod); and every printed text reads back to the
// same graph and prints the same again.
#include "variables/GvCalculationText.h"
#include "variables/GvException.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include "tests/TestTools.h"
#include "tests/variables/CalculationTestSupport.h"
#include "tests/variables/EvaluationTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vtest::Text;
using vtest::Utf8;

// Each row serves three users: the writer puts the reference into its texts, while the Python
// input and the variable set both get name and value. The reference must therefore be the name
// with "]" and "\" escaped, or the two sides would look up different variables.
struct DifferentialVariable {
    const char* name;      // as the set knows it
    const char* reference; // as a calculation writes it
    double value;
};

// Expression picks from this table with a fixed Pick(5), so a changed number of rows needs a
// change there too. "Mod value" puts the operator's word inside a name.
const DifferentialVariable kDifferentialVariables[] = {
    {"a", "[a]", 3.5},          {"Width", "[Width]", 210},       {"x]y", "[x\\]y]", -4.25},
    {"b\\c", "[b\\\\c]", 0.75}, {"Mod value", "[Mod value]", 7},
};

// Writes random expression trees in the calculation grammar, with random blanks, case of "Mod"
// and decimal separators, and parentheses where the grouping needs them or at random.
class DifferentialWriter {
public:
    explicit DifferentialWriter(uint32_t seed) : mRandom(seed) {}

    // Returns the text and reports through precedence how tightly its outermost part binds: 4 for
    // a number or reference, 3 for a product, quotient, Mod or negation, 2 for a sum or
    // difference. The caller needs this to decide on parentheses. At depth 0 the choice is limited
    // to the two leaves, which ends the recursion.
    std::string Expression(int depth, int& precedence) {
        const int choice = Pick(depth <= 0 ? 2 : 9);
        if (choice == 0) {
            precedence = 4;
            return Number();
        }
        if (choice == 1) {
            precedence = 4;
            return kDifferentialVariables[Pick(5)].reference;
        }
        if (choice == 2) {
            int inner = 0;
            std::string operand = Expression(depth - 1, inner);
            // A product stays bare under the minus, so "-[a]*[b]" reads as (-[a])*[b]. That
            // regrouping does no harm, since both sides start from the text and not from the tree
            // meant here.
            precedence = 3;
            // A negated sum needs its parentheses; "- -x" is fine.
            return "-" + Blank() + (inner < 3 ? Parenthesised(operand) : operand);
        }
        // "+" is listed twice and so is drawn twice as often as each other operator. Its second
        // index, 5, is why the precedence test below names 5 besides the indexes under 2.
        static const char* const kOperators[] = {"+", "-", "*", "/", "Mod", "+"};
        const int op = choice - 3;
        const int own = op < 2 || op == 5 ? 2 : 3;
        int left = 0;
        int right = 0;
        std::string a = Expression(depth - 1, left);
        std::string b = Expression(depth - 1, right);
        // Operators group to the left, so an equally strong left operand can stay bare.
        if (left < own || Pick(6) == 0)
            a = Parenthesised(a);
        // On the right, equal strength needs parentheses too: without them a - (b - c) would read
        // as (a - b) - c. One time in six they are added without need.
        if (right <= own || Pick(6) == 0)
            b = Parenthesised(b);
        precedence = own;
        std::string text = kOperators[op];
        if (text == "Mod") {
            static const char* const kCases[] = {"Mod", "mod", "MOD", "mOd"};
            text = kCases[Pick(4)];
            // "5mod3" reads, but a reference or number next to it needs no blank either.
            return a + Blank() + text + Blank() + b;
        }
        return a + Blank() + text + Blank() + b;
    }

private:
    // Gives 0 to n - 1; n must be positive.
    int Pick(int n) { return int(mRandom() % uint32_t(n)); }

    std::string Blank() {
        static const char* const kBlanks[] = {"", "", " ", "  ", "\t", " \t "};
        return kBlanks[Pick(6)];
    }

    std::string Parenthesised(const std::string& text) {
        return "(" + Blank() + text + Blank() + ")";
    }

    // Writes one of four forms, such as "42", "42.07", ".5" or "42,". Only the plain whole number
    // can be 0, which lets a few divisions by a literal zero occur.
    std::string Number() {
        const char separator = Pick(2) ? '.' : ',';
        const int whole = Pick(100);
        switch (Pick(4)) {
        case 0:
            return std::to_string(whole);
        case 1:
            return std::to_string(whole) + separator + std::to_string(Pick(10)) +
                   std::to_string(1 + Pick(9));
        case 2:
            return std::string(1, separator) + std::to_string(1 + Pick(9));
        default:
            return std::to_string(1 + Pick(99)) + separator;
        }
    }

    std::mt19937 mRandom;
};

// mkstemp creates the file and replaces the X's in name. The descriptor is closed at once because
// the caller reopens the file by its path, and removing it is up to the caller.
std::string DifferentialScratchFile() {
    char name[] = "/tmp/qzv-calculation-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0)
        ::close(fd);
    return name;
}

TEST(GvCalculationDifferentialTest, RandomCalculationsEvaluateAsPythonDoes) {
    if (!testtools::CanCompareWith({"/usr/bin/python3"}))
        return;
    // The fixed seed repeats the same sequence of draws on each run, so a failing text can be met
    // again.
    DifferentialWriter writer(20261230);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        int precedence = 0;
        // Depth runs through 1 to 6 in turn, mixing short texts with deeply nested ones.
        texts.push_back(writer.Expression(1 + i % 6, precedence));
    }

    const std::string input = DifferentialScratchFile();
    {
        std::ofstream out(input);
        for (size_t i = 0; i < sizeof kDifferentialVariables / sizeof kDifferentialVariables[0];
             ++i) {
            char value[64];
            // Seventeen significant digits are enough to restore a double exactly, so both sides
            // calculate with the same values.
            std::snprintf(value, sizeof value, "%.17g", kDifferentialVariables[i].value);
            out << (i ? "\t" : "") << kDifferentialVariables[i].name << "=" << value;
        }
        // The variables fill the first line, separated by tabs; each later line is one
        // calculation. The writer's blanks include tabs but no line ends, so a text cannot spill
        // over.
        out << "\n";
        for (const std::string& text : texts)
            out << text << "\n";
    }
    int status = 0;
    // Error output is merged in, so a Python traceback shows up in the failure message of the
    // assertions below.
    const std::string output =
        vtest::RunCommand("/usr/bin/python3 '" + std::string(QZV_SOURCE_DIR) +
                              "/tests/variables/data/calculation_eval.py' '" + input + "' 2>&1",
                          &status);
    // Removed before the first ASSERT, which would leave the function and the file behind.
    std::remove(input.c_str());
    ASSERT_EQ(status, 0) << output;
    std::vector<std::string> expected;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        expected.push_back(line);
    // Results are matched to texts by line number, so the counts must agree.
    ASSERT_EQ(expected.size(), texts.size()) << output;

    GvVariableSet set;
    for (const DifferentialVariable& v : kDifferentialVariables) {
        set.AddVariable(Text(v.name), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        set.SetGraph(Text(v.name), vtest::Graph(vtest::K(GvValue(v.value))));
    }
    set.AddVariable(Text("result"), GName(kGvSourceTypeCalculationBased), GvVariableTypes::kNumber);
    int errors = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The one "result" variable is reused, its graph replaced by each text in turn.
        GvOperatorGraph& graph = set.GetVariable(Text("result")).GetGraph();
        SetCalculationText(graph, Text(texts[i].c_str()));
        ASSERT_NE(vtest::CalculationTree(graph), "saveimpossible()");

        // Print, read, print: the same text and the same graph.
        GString printed;
        ASSERT_TRUE(GetCalculationText(graph, printed));
        GvOperatorGraph reread;
        SetCalculationText(reread, printed);
        EXPECT_EQ(vtest::CalculationTree(reread), vtest::CalculationTree(graph));
        GString again;
        ASSERT_TRUE(GetCalculationText(reread, again));
        EXPECT_EQ(Utf8(again), Utf8(printed));

        // A new engine for each text, so no value worked out for the previous one can carry over.
        GvVariableEngine engine(set);
        GvValue value;
        bool failed = false;
        try {
            engine.GetEnvironmentValue(value, Text("result"));
        } catch (const GvException&) {
            failed = true;
        }
        // Where Python reports an error, such as a division by zero, the engine must throw as
        // well, and there is no number to compare.
        if (expected[i] == "error") {
            ++errors;
            EXPECT_TRUE(failed);
            continue;
        }
        ASSERT_FALSE(failed);
        const double reference = std::strtod(expected[i].c_str(), nullptr);
        const double ours = value.ToNumberOrDefault();
        // The tolerance grows with the values: around 1000 a difference of 1e-6 still passes. The
        // tiny constant leaves some room when both are close to zero.
        EXPECT_LE(std::fabs(ours - reference),
                  1e-9 * std::max(std::fabs(ours), std::fabs(reference)) + 1e-300)
            << "ours " << ours << ", Python " << expected[i];
    }
    // The trees must not be dominated by division by zero.
    EXPECT_LT(errors, int(texts.size() / 4));
}

} // namespace
