#pragma once

#include "variables/GvOperator.h"

#include <QString>

#include <cstdint>

class GString;
class GvOperatorGraph;
class GvVariableSet;

// The checks a line of a rule offers, by index 0 to 13, and their operators in a variable's
// graph: a check operator, possibly under a "not", over a variable reference and the constant it
// is compared with.
class GvvVariableCheck {
public:
    using ID = int32_t;
    enum : int32_t { kNone = -1, kIs = 0, kIsNot = 1, kInBetween = 11, kCount = 14 };

    // The index of the line, -1 when its operator is none of the checks.
    static ID GetCheck(const GvOperatorGraph& graph, const GvNode& line);
    // Brings the line into its standard shape: [not ->] check(variable(name), value, ...);
    // gives the constants holding the tested variable's name and the compared value.
    static void SplitCheckLine(GvOperatorGraph& graph, GvNode& line, GvNode& nameConstant,
                               GvNode& valueConstant);
    // Gives the line the check of the index, in one update of the graph; the operands stay.
    static void SetCheck(GvOperatorGraph& graph, GvNode& line, ID index);
    // The result type of a variable the set lacks counts as none.
    static bool IsCheckApplicable(const GvVariableSet& set, const GString& name, ID index);
    static bool IsCheckApplicableToResult(int32_t resultType, ID index);
    // Empty for an index outside the table.
    static QString GetCheckText(ID index);
    // An empty value that the user may type over, without predefined values.
    static GvNode NewDefaultConstant();
};
