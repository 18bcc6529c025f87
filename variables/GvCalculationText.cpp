/*
 * Converts between the text of a calculation, such as "[a] + 2 * 3", and a graph of operator
 * nodes. For reading, CalculationTextScanner splits the text into tokens and combines them by
 * precedence on two stacks; Finish must follow a successful scan to complete the tree and place
 * its root. For writing, CalculationTextPrinter walks down from the single root and adds the
 * parentheses that keep the tree's shape. Reading goes into a scratch graph, so a failed parse
 * leaves the caller's graph alone, while SetCalculationText replaces it with a placeholder node
 * instead.
 */
#include "variables/GvCalculationText.h"

#include "variables/GvNumberText.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvValue.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "core/text/GUtf16Units.h"

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Operator codes of the reader and the printer.
enum CalculationTextCode : int8_t {
    // The values 0 to 4 index the operator texts and the ids in GetArithmeticCode, so the three
    // orders must stay the same.
    kCalculationTextAdd = 0,
    kCalculationTextSubtract = 1,
    kCalculationTextMultiply = 2,
    kCalculationTextDivide = 3,
    kCalculationTextModulo = 4,
    // Exists on the operator stack only; in the graph a negation is a multiplication by -1.
    kCalculationTextNegate = 5,
    kCalculationTextOpen = 6,
    kCalculationTextClose = 7,
};

// A graph from a file may share nodes so that its text grows exponentially; printing gives up
// after this many nodes.
constexpr int64_t kCalculationTextMaxPrintedNodes = int64_t(1) << 22;

// A higher number binds tighter. Negation shares the level of multiplication, so "-2 * 3" is read
// as (-2) * 3. Parentheses get 0, below each arithmetic operator.
int32_t CalculationTextPrecedence(int32_t code) {
    switch (code) {
    case kCalculationTextAdd:
    case kCalculationTextSubtract:
        return 2;
    case kCalculationTextMultiply:
    case kCalculationTextDivide:
    case kCalculationTextModulo:
    case kCalculationTextNegate:
        return 3;
    default:
        return 0;
    }
}

const char16_t* CalculationTextOperatorText(int32_t code) {
    static const char16_t* const kTexts[] = {u"+", u"-", u"*", u"/", u"Mod"};
    return code >= 0 && code <= kCalculationTextModulo ? kTexts[code] : u"";
}

bool IsCalculationWhiteSpace(char16_t unit) {
    return unit == 8 || unit == 9 || unit == 10 || unit == 11 || unit == 13 || unit == 32;
}

// Two bytes make one unit, so 6 bytes give 3.
std::u16string CalculationTextUnits(const GString& text) {
    const GBuffer units = text.Encode(GUnicodeEncodingGet());
    const int32_t count = units.Length() / 2;
    std::u16string out(size_t(count), u'\0');
    for (int32_t i = 0; i < count; ++i)
        out[size_t(i)] = GUnitAt(units.Data(), i);
    return out;
}

GString CalculationTextString(const std::u16string& units) {
    if (units.empty())
        return GString("");
    return GString(units.data(), int(units.size() * 2), GUnicodeEncodingGet(), false);
}

GvNode MakeCalculationConstant(const GvValue& value) {
    return GvNode(new GvOperatorConstant(value, true, false, GTable<GvOperatorConstant::Item>()));
}

GvNode CreateArithmeticOperator(int32_t code) {
    switch (code) {
    case kCalculationTextAdd:
        return CreateAddOperator();
    case kCalculationTextSubtract:
        return CreateSubtractOperator();
    case kCalculationTextMultiply:
    // ReduceOperator supplies the factor -1 that turns this multiplication into a negation.
    case kCalculationTextNegate:
        return CreateMultiplyOperator();
    case kCalculationTextDivide:
        return CreateDivideOperator();
    case kCalculationTextModulo:
        return CreateModuloOperator();
    default:
        // Parentheses have no node; ReduceOperator treats the null node as a failure.
        return GvNode();
    }
}

// The reader: one pass over the text with a stack of operands and one of operator codes.
class CalculationTextScanner {
public:
    CalculationTextScanner(GvOperatorGraph& graph, const std::u16string& text)
        : mGraph(graph), mText(text) {}

    bool ScanCalculationText(int32_t& kind, int32_t& position);
    // The reduction at the end; true when the text is one whole expression, whose node then
    // stands in the graph as its root.
    bool Finish();

private:
    // The return value tells whether such a token starts here, and the position moves only if it
    // does. The flag tells whether the token was acceptable: false ends the whole scan.
    bool ReadVariableToken(size_t& at, bool& ok);
    bool ReadNumberToken(size_t& at, bool& ok);
    bool ReadOperatorToken(size_t& at, int32_t& code);
    // Combines the waiting operators whose precedence is at least the given level.
    bool ReduceOperators(int32_t level);
    bool ReduceOperator(int32_t code);
    bool PushOperand(const GvNode& node);

    GvOperatorGraph& mGraph;
    // Held by reference, so the string must outlive the scanner.
    const std::u16string& mText;
    std::vector<GvNode> mOperands;
    std::vector<int8_t> mOperators;
    // True at the start, after an operator and after an opening parenthesis. It tells a negation
    // from a subtraction and catches two operands in a row.
    bool mExpectOperand = true;
};

bool CalculationTextScanner::PushOperand(const GvNode& node) {
    if (!mExpectOperand)
        return false; // two operands in a row
    mOperands.push_back(node);
    mExpectOperand = false;
    return true;
}

bool CalculationTextScanner::ReadVariableToken(size_t& at, bool& ok) {
    const size_t n = mText.size();
    if (at >= n || mText[at] != u'[')
        return false;
    std::u16string name;
    size_t i = at + 1;
    while (i < n) {
        const char16_t unit = mText[i];
        // The text "[a\]b]" gives the name "a]b": the escaped bracket becomes part of the name and
        // only the last one ends it.
        if (unit == u'\\') {
            // The next unit is taken as it is; an escaped backslash escapes nothing more.
            if (i + 1 >= n)
                return false;
            name.push_back(mText[i + 1]);
            i += 2;
            continue;
        }
        if (unit == u']')
            break;
        name.push_back(unit);
        ++i;
    }
    // An unclosed or empty reference leaves the position alone. Since "[" starts no other token
    // either, the scan then fails.
    if (i >= n || name.empty())
        return false;
    at = i + 1;
    GvNode reference(new GvOperatorVariable());
    // The name is stored as the only child of the reference node, the shape
    // GetReferencedVariableName expects.
    mGraph.AddChild(reference, MakeCalculationConstant(GvValue(CalculationTextString(name))));
    ok = PushOperand(reference);
    return true;
}

bool CalculationTextScanner::ReadNumberToken(size_t& at, bool& ok) {
    const size_t n = mText.size();
    size_t i = at;
    bool separator = false;
    std::string digits;
    while (i < n) {
        const char16_t unit = mText[i];
        if (unit >= u'0' && unit <= u'9') {
            digits.push_back(char(unit));
        } else if ((unit == u'.' || unit == u',') && !separator) {
            separator = true;
            digits.push_back('.');
        } else {
            break;
        }
        ++i;
    }
    if (i == at)
        return false;
    at = i;
    double value = 0;
    // A single character needs no conversion: a digit gives its value and a lone separator leaves
    // 0.
    if (digits.size() > 1) {
        GBuffer bytes;
        // The buffer only borrows the characters, so the string must stay unchanged until the
        // value has been read.
        bytes.AssignBorrowed(digits.data(), int32_t(digits.size()));
        value = LeadingNumberValue(bytes);
    } else if (digits[0] != '.') {
        value = double(digits[0] - '0');
    }
    // A number beyond the doubles has no text that would read back.
    if (!std::isfinite(value)) {
        // The token was recognised but is refused; returning false instead would send it on to the
        // operator reader.
        ok = false;
        return true;
    }
    ok = PushOperand(MakeCalculationConstant(GvValue(value)));
    return true;
}

bool CalculationTextScanner::ReadOperatorToken(size_t& at, int32_t& code) {
    const char16_t unit = mText[at];
    switch (unit) {
    case u'+':
        code = kCalculationTextAdd;
        break;
    case u'-':
        // In "3 - -2" the first minus follows an operand and subtracts, while the second stands
        // where an operand is due and negates.
        code = mExpectOperand ? kCalculationTextNegate : kCalculationTextSubtract;
        break;
    case u'*':
        code = kCalculationTextMultiply;
        break;
    case u'/':
        code = kCalculationTextDivide;
        break;
    case u'(':
        code = kCalculationTextOpen;
        break;
    case u')':
        code = kCalculationTextClose;
        break;
    default: {
        // Three units must be left before they are read. "Mod" is accepted in any case and needs
        // no spaces, so "5mod3" works.
        if (at + 3 > mText.size())
            return false;
        const char16_t m = mText[at], o = mText[at + 1], d = mText[at + 2];
        if ((m != u'm' && m != u'M') || (o != u'o' && o != u'O') || (d != u'd' && d != u'D'))
            return false;
        code = kCalculationTextModulo;
        at += 3;
        return true;
    }
    }
    ++at;
    return true;
}

bool CalculationTextScanner::ReduceOperator(int32_t code) {
    // A negation takes one operand from the stack and the others take two; the new node replaces
    // them as one operand.
    const size_t needed = code == kCalculationTextNegate ? 1 : 2;
    if (mOperands.size() < needed)
        return false;
    GvNode node = CreateArithmeticOperator(code);
    if (node.IsNull())
        return false;
    // The constant must be added before the operand, because IsNegation looks for it as the first
    // child.
    if (code == kCalculationTextNegate)
        mGraph.AddChild(node, MakeCalculationConstant(GvValue(-1.0)));
    // Goes from the deeper operand to the top one, so the left side becomes the first child: "8 /
    // 2" gives the children 8 and 2.
    for (size_t i = mOperands.size() - needed; i < mOperands.size(); ++i)
        mGraph.AddChild(node, mOperands[i]);
    mOperands.resize(mOperands.size() - needed);
    mOperands.push_back(node);
    return true;
}

bool CalculationTextScanner::ReduceOperators(int32_t level) {
    while (!mOperators.empty()) {
        const int32_t top = mOperators.back();
        // An operator of equal precedence is combined too, which groups from the left: "8 - 3 - 2"
        // becomes (8 - 3) - 2. In "2 + 3 * 4" the plus has 2, below 3, and waits. An opening
        // parenthesis stops the loop whatever the level.
        if (top == kCalculationTextOpen || CalculationTextPrecedence(top) < level)
            return true;
        if (!ReduceOperator(top))
            return false;
        mOperators.pop_back();
    }
    return true;
}

bool CalculationTextScanner::ScanCalculationText(int32_t& kind, int32_t& position) {
    // These describe the last token read, also after a failure. A text without tokens reports a
    // number at -1. Positions count 16-bit units.
    kind = kGvCalculationNumber;
    position = -1;
    const size_t n = mText.size();
    size_t at = 0;
    while (at < n) {
        while (at < n && IsCalculationWhiteSpace(mText[at]))
            ++at;
        if (at >= n)
            break;
        const size_t start = at;
        bool ok = true;
        if (ReadVariableToken(at, ok)) {
            kind = kGvCalculationReference;
            position = int32_t(start);
            if (!ok)
                return false;
            continue;
        }
        if (ReadNumberToken(at, ok)) {
            kind = kGvCalculationNumber;
            position = int32_t(start);
            if (!ok)
                return false;
            continue;
        }
        int32_t code = 0;
        if (!ReadOperatorToken(at, code))
            return false;
        kind = kGvCalculationOperator;
        position = int32_t(start);
        // Where an operand is due, only a minus or an opening parenthesis may stand. They are
        // pushed without combining anything, since their operand has not been read: in "2 * -3"
        // the multiplication has to wait for the negation.
        if (mExpectOperand) {
            if (code == kCalculationTextNegate) {
                mOperators.push_back(int8_t(code));
            } else if (code == kCalculationTextOpen) {
                mOperators.push_back(int8_t(code));
                kind = kGvCalculationOpening;
            } else {
                return false;
            }
            continue;
        }
        // There is no implied multiplication, so "2(3)" is refused.
        if (code == kCalculationTextOpen)
            return false;
        if (code == kCalculationTextClose) {
            // Level 0 combines everything back to the matching opening parenthesis. An empty stack
            // afterwards means the closing one has no partner.
            if (!ReduceOperators(0) || mOperators.empty())
                return false;
            // The parenthesised part now counts as one operand, which is why no further operand is
            // expected. An empty pair never gets here, because an operand is still due at its
            // closing parenthesis.
            mOperators.pop_back();
            kind = kGvCalculationClosing;
            continue;
        }
        if (!ReduceOperators(CalculationTextPrecedence(code)))
            return false;
        mOperators.push_back(int8_t(code));
        mExpectOperand = true;
    }
    // Success means only that the tokens may follow each other: "2 +" and "(2" pass here and are
    // refused by Finish.
    return true;
}

bool CalculationTextScanner::Finish() {
    while (!mOperators.empty()) {
        const int32_t top = mOperators.back();
        // An unclosed parenthesis or a missing operand leaves its operator on the stack, and the
        // test below turns that into a failure.
        if (top == kCalculationTextOpen || !ReduceOperator(top))
            break;
        mOperators.pop_back();
    }
    // Every operator must have been reduced: an operator left over means the text ends in one,
    // whose operand the reduction above would otherwise have dropped.
    if (mOperands.size() != 1 || !mOperators.empty())
        return false;
    // A text of one number, such as "5", was never linked to a parent or child, so this call is
    // what puts it into the graph.
    mGraph.AddNode(mOperands.front());
    return true;
}

// --- Printing -----------------------------------------------------------------------------------

bool GetArithmeticCode(const GvOperator& op, int32_t& code) {
    // The index of the matching id is returned as the operator code.
    static const GName kIds[] = {
        GName("com.ostrivo.operator.add"), GName("com.ostrivo.operator.subtract"),
        GName("com.ostrivo.operator.multiply"), GName("com.ostrivo.operator.divide"),
        GName("com.ostrivo.operator.modulo")};
    const GName type = op.GetOperatorType();
    for (int32_t i = 0; i < 5; ++i) {
        if (type == kIds[i]) {
            code = i;
            return true;
        }
    }
    return false;
}

const GvOperatorConstant* AsCalculationConstant(const GvNode& node) {
    // The type id must be checked first, because the static cast below does no check of its own.
    if (node.IsNull() || node->GetOperatorType() != GName(kGvConstantOperatorType))
        return nullptr;
    return static_cast<const GvOperatorConstant*>(node.Get());
}

bool IsNumberValue(const GvValue& value) {
    const GvValueKind kind = value.GetKind();
    return kind == kGvReal || kind == kGvInteger || kind == kGvInteger64;
}

// The value text users see ("2.5", "3"); where six decimals would not read back the same
// value, the shortest decimal without exponent that does.
bool AppendCalculationNumber(const GvValue& value, std::u16string& out) {
    if (!IsNumberValue(value))
        return false;
    // Integers are written as they are; the read-back test below is for reals only.
    if (value.GetKind() != kGvReal) {
        const GBuffer text = value.ToString().Encode(GAsciiEncodingGet());
        out.append(text.Data(), text.Data() + text.Length());
        return true;
    }
    const double real = value.GetReal();
    if (!std::isfinite(real))
        return false;
    GBuffer text = value.ToString().Encode(GAsciiEncodingGet());
    const char* digits = text.Data();
    int32_t length = text.Length();
    // The sign is left out of the comparison, so the digits are read back and held against the
    // absolute value.
    if (length > 0 && digits[0] == '-') {
        ++digits;
        --length;
    }
    GBuffer magnitude;
    magnitude.AssignBorrowed(digits, length);
    if (length == 0 || LeadingNumberValue(magnitude) != std::fabs(real)) {
        // For example, 0.1234567 shown as 0.123457 would read back as another number, so it is
        // written out in full. The buffer has room for the 309 digits of the largest double.
        char fixed[400];
        const auto result =
            std::to_chars(fixed, fixed + sizeof fixed, real, std::chars_format::fixed);
        if (result.ec != std::errc())
            return false;
        out.append(fixed, result.ptr);
        return true;
    }
    out.append(text.Data(), text.Data() + text.Length());
    return true;
}

bool GetReferencedVariableName(const GvOperatorGraph& graph, const GvNode& node, GString& name) {
    // Accepts only the shape the scanner builds: exactly one child, a constant with a non-empty
    // text.
    const GTable<GvNode>& children = graph.GetChildren(node);
    if (children.GetCount() != 1)
        return false;
    const GvOperatorConstant* constant = AsCalculationConstant(children[0]);
    if (!constant)
        return false;
    constant->GetValue().ToString(name);
    return !name.IsEmpty();
}

void AppendReference(const std::u16string& name, std::u16string& out) {
    out.push_back(u'[');
    for (char16_t unit : name) {
        // The counterpart of the escape handling in ReadVariableToken: the name "a]b" is written
        // as "[a\]b]", and a backslash is doubled.
        if (unit == u'\\' || unit == u']')
            out.push_back(u'\\');
        out.push_back(unit);
    }
    out.push_back(u']');
}

// A multiply whose first operand is the constant -1: the reader's negation.
bool IsNegation(const GvOperatorGraph& graph, const GvNode& node, int32_t code) {
    if (code != kCalculationTextMultiply)
        return false;
    const GTable<GvNode>& children = graph.GetChildren(node);
    if (children.GetCount() != 2)
        return false;
    const GvOperatorConstant* first = AsCalculationConstant(children[0]);
    return first && IsNumberValue(first->GetValue()) &&
           first->GetValue().ToNumberOrDefault() == -1.0;
}

// The printer keeps its own stack: a graph read from a long text nests too deep for recursion.
class CalculationTextPrinter {
public:
    CalculationTextPrinter(const GvOperatorGraph& graph, std::u16string& out)
        : mGraph(graph), mOut(out) {}
    bool PrintCalculationNode(const GvNode& root);

private:
    // One arithmetic operator whose children are still being written. The pointers lead into the
    // graph, which must not change while printing.
    struct Frame {
        const GvOperator* op;
        const GTable<GvNode>* children;
        int32_t code;
        // The child to write next; a negation starts at 1 and so passes over its constant.
        int32_t next;
        // An opening parenthesis was written, so a closing one is due after the last child.
        bool wrapped;
        bool negation;
    };
    bool Enter(const GvNode& node, bool wrapped);

    const GvOperatorGraph& mGraph;
    std::u16string& mOut;
    std::vector<Frame> mFrames;
    // Holds only the operators with an open frame. A node shared by two branches is removed after
    // the first and may be printed again; meeting it below itself is a cycle.
    std::unordered_set<const GvOperator*> mOnPath;
    // Counts visits and not distinct nodes, so a shared node counts each time it is printed.
    int64_t mVisited = 0;
};

// Writes a reference or a number at once. For an arithmetic operator it writes only the opening
// part and pushes a frame; the loop in PrintCalculationNode does the rest. Null nodes and
// operators of another type have no text and fail.
bool CalculationTextPrinter::Enter(const GvNode& node, bool wrapped) {
    if (node.IsNull() || ++mVisited > kCalculationTextMaxPrintedNodes)
        return false;
    int32_t code = 0;
    if (GetArithmeticCode(*node, code)) {
        if (!mOnPath.insert(node.Get()).second)
            return false; // a cycle
        const bool negation = IsNegation(mGraph, node, code);
        if (wrapped)
            mOut += u"( ";
        if (negation)
            mOut += u"-";
        mFrames.push_back(Frame{node.Get(), &mGraph.GetChildren(node), code, negation ? 1 : 0,
                                wrapped, negation});
        return true;
    }
    const GName type = node->GetOperatorType();
    if (type == GName(kGvVariableOperatorType)) {
        GString name;
        if (!GetReferencedVariableName(mGraph, node, name))
            return false;
        AppendReference(CalculationTextUnits(name), mOut);
        return true;
    }
    if (type == GName(kGvConstantOperatorType))
        return AppendCalculationNumber(static_cast<const GvOperatorConstant&>(*node).GetValue(),
                                       mOut);
    return false;
}

bool CalculationTextPrinter::PrintCalculationNode(const GvNode& root) {
    if (!Enter(root, false))
        return false;
    while (!mFrames.empty()) {
        // This reference must not be used after Enter, which may push a frame and move the
        // vector's storage. The index is therefore advanced before that call.
        Frame& frame = mFrames.back();
        if (frame.next >= frame.children->GetCount()) {
            if (frame.wrapped)
                mOut += u" )";
            mOnPath.erase(frame.op);
            mFrames.pop_back();
            continue;
        }
        const int32_t index = frame.next++;
        const GvNode& child = (*frame.children)[index];
        bool wrap = false;
        int32_t childCode = 0;
        if (!child.IsNull() && GetArithmeticCode(*child, childCode)) {
            // With equal precedence only a later child is wrapped: "[a] - ( [b] - [c] )" needs the
            // parentheses, while ([a] - [b]) - [c] is the reader's own grouping. A sum below a
            // product is wrapped in either place.
            const int32_t own = CalculationTextPrecedence(frame.code);
            const int32_t inner = CalculationTextPrecedence(childCode);
            // A negation reads as one operand wherever it stands ("[a] * -[b]"); only its own
            // operand is wrapped when it is arithmetic.
            wrap = frame.negation || (!IsNegation(mGraph, child, childCode) &&
                                      (inner < own || (index > 0 && inner == own)));
        }
        // The child of a negation has index 1, so without the first test a " * " would follow the
        // minus sign.
        if (!frame.negation && index > 0) {
            mOut += u' ';
            mOut += CalculationTextOperatorText(frame.code);
            mOut += u' ';
        }
        if (!Enter(child, wrap))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Reads the whole text into the scratch graph, which holds what was built so far on failure.
bool ReadCalculationText(GvOperatorGraph& scratch, const GString& text, int32_t& lastKind,
                         int32_t& lastPosition) {
    // This local string has to live as long as the scanner, which keeps a reference to it.
    const std::u16string units = CalculationTextUnits(text);
    CalculationTextScanner scanner(scratch, units);
    return scanner.ScanCalculationText(lastKind, lastPosition) && scanner.Finish();
}

} // namespace

bool ParseCalculationText(GvOperatorGraph& graph, const GString& text, int32_t& lastKind,
                          int32_t& lastPosition) {
    // The caller's graph is assigned only after a complete reading. The last kind and position are
    // set in either case and show how far the reading came.
    GvOperatorGraph scratch;
    if (!ReadCalculationText(scratch, text, lastKind, lastPosition))
        return false;
    graph = scratch;
    return true;
}

bool InspectCalculationText(const GString& text, int32_t& lastKind, int32_t& lastPosition) {
    const std::u16string units = CalculationTextUnits(text);
    GvOperatorGraph scratch;
    CalculationTextScanner scanner(scratch, units);
    // Finish is left out, so an unfinished text passes: "[a] +" succeeds and reports an operator
    // at position 4.
    return scanner.ScanCalculationText(lastKind, lastPosition);
}

void SetCalculationText(GvOperatorGraph& graph, const GString& text) {
    GvOperatorGraph scratch;
    int32_t kind = 0;
    int32_t position = 0;
    if (!ReadCalculationText(scratch, text, kind, position) || kind == kGvCalculationOperator) {
        // Nodes a failed reading made are dropped with the scratch graph's content.
        scratch.Clear();
        scratch.AddNode(GvNode(new GvOperatorSaveImpossible()));
    }
    graph = scratch;
}

bool GetCalculationText(const GvOperatorGraph& graph, GString& text) {
    // Only a single root has a text; several roots are no calculation either.
    const GTable<GvNode> roots = graph.GetRoots();
    if (roots.GetCount() != 1)
        return false;
    std::u16string out;
    // The printer may stop halfway, so it writes into a local string and the caller's text is
    // replaced only on success.
    CalculationTextPrinter printer(graph, out);
    if (!printer.PrintCalculationNode(roots[0]))
        return false;
    text = CalculationTextString(out);
    return true;
}

void MakeVariableReference(const GString& name, GString& text) {
    std::u16string out;
    // Uses the same escaping as the printer, so ReadVariableToken gets the name back unchanged
    // even if it contains brackets.
    AppendReference(CalculationTextUnits(name), out);
    text = CalculationTextString(out);
}
