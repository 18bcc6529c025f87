#pragma once

#include "variables/GvOperator.h"

class GvEnvironmentVariable;

// Refers to another variable of the set by name (the text of operand 0): its value after
// conversion to its result type, evaluated once and then remembered by the variable engine.
class GvOperatorVariable : public GvOperator {
public:
    GvOperatorVariable();
    ~GvOperatorVariable() override;

    GName GetOperatorType() const override;
    GName GetEnvironment() const override;
    // Throws 4380101 for a name the set lacks (also the empty name of a reference without
    // operands) and 4380111 for a variable under evaluation.
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;

    // The variable environment the operator was handed; throws GvException 4380102 for any
    // other (an operator engine without a variable engine).
    static GvEnvironmentVariable& VariableEnvironment(GvEnvironment& environment);
};

extern const char* const kGvVariableOperatorType;
