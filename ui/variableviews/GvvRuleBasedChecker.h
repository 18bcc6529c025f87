#pragma once

#include "variables/GvOperator.h"
#include "variables/GvValue.h"
#include "variables/GvVariableChecker.h"

class GvOperatorGraph;

// Checks the conditions of a rule-based variable: the first check line whose check does not suit
// the tested variable's result type, or whose compared value that type cannot have, is the fault.
// The rules' values and the otherwise value are not looked at; the graph is only read.
class GvvRuleBasedChecker : public GvVariableChecker {
public:
    // Throws GvException 4380109 for a graph with several roots.
    int32_t Check(const GvVariableSet& set, const GvVariable& variable, GString& message) override;
    int32_t GetSupportedVersion() const override;

    // Empty when the condition is fine.
    static GString CheckCondition(const GvVariableSet& set, const GvOperatorGraph& graph,
                                  const GvNode& condition);
    static GString GetCheckVariableName(const GvOperatorGraph& graph, const GvNode& line);
    static GvValue GetCheckValue(const GvOperatorGraph& graph, const GvNode& line);
};
