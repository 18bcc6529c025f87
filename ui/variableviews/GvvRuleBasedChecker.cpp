/*
 * Validates the conditions of an IF operator's rules and hands back the first message found. Check
 * steps through the IF's children in pairs and gives each condition to CheckCondition, which
 * unfolds AND and OR groups down to single check lines. For a line, the variable name and the
 * compared value are read out of its operators and tested against the variable set. An empty
 * string means no fault at each level, so both walks stop at the first message that is not empty.
 */
#include "ui/variableviews/GvvRuleBasedChecker.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "ui/variableviews/GvvVariableCheck.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvvResultTypeChecks.h"

#include <unordered_set>
#include <vector>

namespace {

constexpr int32_t kGvvRuleBasedCheckerInvalidCheck = 4400254;

bool GvvRuleBasedCheckerIsType(const GvNode& node, const char* type) {
    return !node.IsNull() && node->GetOperatorType() == GName(type);
}

bool GvvRuleBasedCheckerIsGroup(const GvNode& node) {
    return GvvRuleBasedCheckerIsType(node, "com.ostrivo.operator.and") ||
           GvvRuleBasedCheckerIsType(node, "com.ostrivo.operator.or");
}

// A NOT is looked through to its operand, so name and value are found in child slots 0 and 1
// whether or not the check is negated.
GvNode GvvRuleBasedCheckerCheckOperator(const GvOperatorGraph& graph, const GvNode& line) {
    return GvvRuleBasedCheckerIsType(line, "com.ostrivo.operator.not") ? graph.GetChild(line, 0)
                                                                       : line;
}

GString GvvRuleBasedCheckerCheckLine(const GvVariableSet& set, const GvOperatorGraph& graph,
                                     const GvNode& line) {
    const GvvVariableCheck::ID id = GvvVariableCheck::GetCheck(graph, line);
    const GString name = GvvRuleBasedChecker::GetCheckVariableName(graph, line);
    // An unsuitable check is reported before its value is looked at. A suitable check on a name
    // the set does not hold has no result type to compare with, so the line passes.
    if (!GvvVariableCheck::IsCheckApplicable(set, name, id))
        return GetLocalizedString(kGvvRuleBasedCheckerInvalidCheck);
    if (set.HasVariable(name))
        return CheckValueForResultType(GvvRuleBasedChecker::GetCheckValue(graph, line),
                                       set.GetVariable(name).GetResultType());
    return GString();
}

} // namespace

int32_t GvvRuleBasedChecker::Check(const GvVariableSet& set, const GvVariable& variable,
                                   GString& message) {
    message = GString();
    const GvOperatorGraph& graph = variable.GetGraph();
    const GvNode root = graph.GetRoot();
    const GTable<GvNode>& rules = graph.GetChildren(root);
    // The otherwise operator is last and has no partner, so i + 1 < count leaves it out: with 5
    // children i takes 0 and 2, with 1 child nothing is checked.
    for (int32_t i = 0; i + 1 < rules.GetCount() && message.IsEmpty(); i += 2)
        message = CheckCondition(set, graph, rules[i]);
    return message.IsEmpty() ? 0 : 1;
}

int32_t GvvRuleBasedChecker::GetSupportedVersion() const {
    return 1;
}

GString GvvRuleBasedChecker::CheckCondition(const GvVariableSet& set, const GvOperatorGraph& graph,
                                            const GvNode& condition) {
    // In member order without recursion; a group met again (a graph read from a file may share
    // operators or hold a cycle) is not walked twice.
    std::unordered_set<const GvOperator*> seen;
    std::vector<GvNode> pending{condition};
    while (!pending.empty()) {
        const GvNode node = pending.back();
        pending.pop_back();
        if (node.IsNull())
            continue;
        if (!GvvRuleBasedCheckerIsGroup(node)) {
            const GString message = GvvRuleBasedCheckerCheckLine(set, graph, node);
            if (!message.IsEmpty())
                return message;
            continue;
        }
        if (!seen.insert(node.Get()).second)
            continue;
        const GTable<GvNode>& members = graph.GetChildren(node);
        // Pushed last first, so that the stack hands them out first to last and the message
        // belongs to the topmost faulty line.
        for (int32_t i = members.GetCount() - 1; i >= 0; --i)
            pending.push_back(members[i]);
    }
    return GString();
}

GString GvvRuleBasedChecker::GetCheckVariableName(const GvOperatorGraph& graph,
                                                  const GvNode& line) {
    const GvNode variable = graph.GetChild(GvvRuleBasedCheckerCheckOperator(graph, line), 0);
    // A name comes only from a variable operator whose first child is a constant; anything else
    // gives the empty name.
    if (!GvvRuleBasedCheckerIsType(variable, kGvVariableOperatorType))
        return GString();
    const auto* constant =
        dynamic_cast<const GvOperatorConstant*>(graph.GetChild(variable, 0).Get());
    return constant ? constant->GetValue().ToString() : GString();
}

GvValue GvvRuleBasedChecker::GetCheckValue(const GvOperatorGraph& graph, const GvNode& line) {
    const auto* constant = dynamic_cast<const GvOperatorConstant*>(
        graph.GetChild(GvvRuleBasedCheckerCheckOperator(graph, line), 1).Get());
    // Without a constant in slot 1 the answer is a default GvValue, which the caller tests like
    // any other.
    return constant ? constant->GetValue() : GvValue();
}
