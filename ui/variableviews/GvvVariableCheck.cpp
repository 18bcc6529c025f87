/*
 * Translates between a check index from 0 to 13 and the operator nodes that express that check in
 * a graph, through one table of operator names. Reading goes from the node's type to an index;
 * writing builds a new operator for an index and swaps it in under, or without, a "not".
 * SplitCheckLine and SetCheck take the line by reference and reassign it when another node becomes
 * its top, so a caller must go on with the updated handle. The applicability test rests on the
 * result type alone and needs no graph.
 */
#include "ui/variableviews/GvvVariableCheck.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

namespace {

// Text ids run in index order from here: index 11 reads 4400205.
constexpr int32_t kGvvVariableCheckFirstText = 4400194;
const char* const kGvvVariableCheckInvalid = "com.ostrivo.operator.variablecheck.invalid";

// The check operator of each index; the odd indices of the negated checks stand under a "not".
const char* const kGvvVariableCheckOperators[GvvVariableCheck::kCount] = {
    "com.ostrivo.operator.equals",      "com.ostrivo.operator.equals",
    "com.ostrivo.operator.contains",    "com.ostrivo.operator.contains",
    "com.ostrivo.operator.lessthan",    "com.ostrivo.operator.lessthan",
    "com.ostrivo.operator.greaterthan", "com.ostrivo.operator.greaterthan",
    "com.ostrivo.operator.beginswith",  "com.ostrivo.operator.endswith",
    "com.ostrivo.operator.matchregexp", "com.ostrivo.operator.inrange",
    "com.ostrivo.operator.multipleof",  "com.ostrivo.operator.multipleof",
};

// A negated index shares its operator with the index just below it, as 13 does with 12. Oddness
// alone does not decide: 9 and 11 have operators of their own and stand bare.
bool GvvVariableCheckIsNegated(GvvVariableCheck::ID index) {
    return index == 1 || index == 3 || index == 5 || index == 7 || index == 13;
}

// A null node is of no type, so a missing child can be passed straight in.
bool GvvVariableCheckIsType(const GvNode& node, const char* type) {
    return !node.IsNull() && node->GetOperatorType() == GName(type);
}

bool GvvVariableCheckIsNot(const GvNode& node) {
    return GvvVariableCheckIsType(node, "com.ostrivo.operator.not");
}

// The index of a bare check operator, or of the check under a "not" when negated.
GvvVariableCheck::ID GvvVariableCheckIndexOf(const GvNode& check, bool negated) {
    if (check.IsNull())
        return GvvVariableCheck::kNone;
    // The negation has to match as well as the type, since "equals" stands at both 0 and 1: bare
    // it gives 0, under a "not" 1. A negated "beginswith" matches no index and gives kNone.
    for (GvvVariableCheck::ID i = 0; i < GvvVariableCheck::kCount; ++i) {
        if (GvvVariableCheckIsNegated(i) == negated &&
            GvvVariableCheckIsType(check, kGvvVariableCheckOperators[i]))
            return i;
    }
    return GvvVariableCheck::kNone;
}

// An index outside the table, kNone included, gives an unknown operator instead of reading past
// the array.
GvNode GvvVariableCheckNewCheckOperator(GvvVariableCheck::ID index) {
    if (index == GvvVariableCheck::kInBetween)
        return GvNode(new GvOperatorInRange());
    if (index < 0 || index >= GvvVariableCheck::kCount)
        return GvNode(new GvOperatorUnknown(GName(kGvvVariableCheckInvalid)));
    return CreateOperatorNode(GName(kGvvVariableCheckOperators[index]));
}

} // namespace

// Each call makes a new node, so the name and the value of a line do not share a constant.
GvNode GvvVariableCheck::NewDefaultConstant() {
    return GvNode(
        new GvOperatorConstant(GvValue(), true, false, GTable<GvOperatorConstant::Item>()));
}

// Looks through one "not" at its first operand: "not" over "contains" gives 3. A "not" over
// another "not", or over nothing, gives kNone.
GvvVariableCheck::ID GvvVariableCheck::GetCheck(const GvOperatorGraph& graph, const GvNode& line) {
    if (GvvVariableCheckIsNot(line))
        return GvvVariableCheckIndexOf(graph.GetChild(line, 0), true);
    return GvvVariableCheckIndexOf(line, false);
}

// Works from the top down: the check, then the variable, then the two constants, each read from
// the node the step before left in place. Nodes that already have the expected type are kept, so a
// line in standard shape comes out unchanged. A bare operator other than "first" stays as the
// check even if it has no index.
void GvvVariableCheck::SplitCheckLine(GvOperatorGraph& graph, GvNode& line, GvNode& nameConstant,
                                      GvNode& valueConstant) {
    graph.BeginUpdate();
    GvNode check = line;
    if (GvvVariableCheckIsNot(line)) {
        // Counting down keeps the remaining child indices valid while children go; only operand 0
        // survives.
        for (int32_t i = graph.GetChildren(line).GetCount() - 1; i >= 1; --i)
            graph.RemoveChild(line, i);
        check = graph.GetChild(line, 0);
        // The standard shape has room for one "not", so a second one, like a missing operand,
        // gives way to "equals".
        if (check.IsNull() || GvvVariableCheckIsNot(check)) {
            check = CreateEqualsOperator();
            graph.SetChild(line, 0, check);
        }
    } else if (GvvVariableCheckIsType(line, "com.ostrivo.operator.first")) {
        const GvNode first = graph.GetChild(line, 0);
        // The operand of a "first" takes the place of its wrapper; without a usable operand a new
        // "equals" replaces the whole line.
        if (!first.IsNull() && !GvvVariableCheckIsNot(first)) {
            for (int32_t i = graph.GetChildren(line).GetCount() - 1; i >= 1; --i)
                graph.RemoveChild(line, i);
            graph.ReplaceAndSplice(GvOperatorGraph::Position{line, 0}, first);
            check = first;
        } else {
            check = CreateEqualsOperator();
            graph.ReplaceNode(line, check);
        }
        line = check;
    }
    GvNode variable = graph.GetChild(check, 0);
    if (!GvvVariableCheckIsType(variable, kGvVariableOperatorType)) {
        variable = GvNode(new GvOperatorVariable());
        graph.SetChild(check, 0, variable);
    }
    nameConstant = graph.GetChild(variable, 0);
    if (!GvvVariableCheckIsType(nameConstant, kGvConstantOperatorType)) {
        nameConstant = NewDefaultConstant();
        graph.SetChild(variable, 0, nameConstant);
    }
    // A missing operand and one of another type are handled alike. Operands from 2 on are left as
    // they are.
    valueConstant = graph.GetChild(check, 1);
    if (!GvvVariableCheckIsType(valueConstant, kGvConstantOperatorType)) {
        valueConstant = NewDefaultConstant();
        graph.SetChild(check, 1, valueConstant);
    }
    graph.EndUpdate();
}

void GvvVariableCheck::SetCheck(GvOperatorGraph& graph, GvNode& line, ID index) {
    // A line that already has the check is left alone, so the graph sees no update.
    if (line.IsNull() || GetCheck(graph, line) == index)
        return;
    graph.BeginUpdate();
    const GvNode check = GvvVariableCheckNewCheckOperator(index);
    if (!GvvVariableCheckIsNegated(index)) {
        if (GvvVariableCheckIsNot(line))
            graph.ReplaceAndSplice(GvOperatorGraph::Position{line, 0}, check);
        else
            graph.ReplaceNode(line, check);
        line = check;
    } else {
        // Wrapping a bare line first makes both cases alike below: the line is a "not" and only
        // its operand is exchanged. From 0 to 3, "equals" is put under a new "not" and then
        // replaced by "contains".
        if (!GvvVariableCheckIsNot(line)) {
            const GvNode negation = CreateNotOperator();
            const GvOperatorGraph::Position position = graph.GetPosition(line);
            // Without a parent there is no position to wrap, so the line is hung under the new
            // "not" directly.
            if (position.parent.IsNull())
                graph.AddChild(negation, line);
            else
                graph.WrapChild(position, negation);
            line = negation;
        }
        const GvNode former = graph.GetChild(line, 0);
        if (former.IsNull())
            graph.SetChild(line, 0, check);
        else
            graph.ReplaceNode(former, check);
    }
    graph.EndUpdate();
}

// A name missing from the set leaves just "is" and "is not" applicable.
bool GvvVariableCheck::IsCheckApplicable(const GvVariableSet& set, const GString& name, ID index) {
    const int32_t resultType =
        set.HasVariable(name) ? set.GetVariable(name).GetResultType() : GvVariableTypes::kUnknown;
    return IsCheckApplicableToResult(resultType, index);
}

bool GvvVariableCheck::IsCheckApplicableToResult(int32_t resultType, ID index) {
    const bool numeric =
        resultType == GvVariableTypes::kNumber || resultType == GvVariableTypes::kLength;
    // Number gets indices 0, 1, 4 to 7 and 11 to 13; Length the same without 12 and 13; String 0
    // to 3 and 8 to 10; other types 0 and 1.
    switch (index) {
    case 0:
    case 1:
        return true;
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
        return numeric;
    case 12:
    case 13:
        return resultType == GvVariableTypes::kNumber;
    case 2:
    case 3:
    case 8:
    case 9:
    case 10:
        return resultType == GvVariableTypes::kString;
    default:
        return false;
    }
}

QString GvvVariableCheck::GetCheckText(ID index) {
    if (index < 0 || index >= kCount)
        return QString();
    return GetLocalizedQString(kGvvVariableCheckFirstText + index);
}
