/*
 * Evaluates a reference by turning operand 0 into a name and asking the variable environment for
 * that variable's value. The name is computed at evaluation time, so it may itself come from a
 * nested operator.
 */
#include "variables/GvOperatorVariable.h"

#include "variables/GvEnvironmentVariable.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvResultValue.h"

const char* const kGvVariableOperatorType = "com.ostrivo.operator.variable";

GvOperatorVariable::GvOperatorVariable() = default;

GvOperatorVariable::~GvOperatorVariable() = default;

GName GvOperatorVariable::GetOperatorType() const {
    return GName(kGvVariableOperatorType);
}

GName GvOperatorVariable::GetEnvironment() const {
    static const GName kEnvironment(kGvVariableEnvironment);
    return kEnvironment;
}

GvResultValue& GvOperatorVariable::Evaluate(GvResultValue& result, GvEnvironment& environment,
                                            GvArguments& arguments) {
    GvEnvironmentVariable& variables = VariableEnvironment(environment);
    GString name;
    if (arguments.GetCount() > 0) {
        // A separate operand keeps the name out of result, which GetValue is given to fill.
        GvResultValue operand;
        arguments.Evaluate(operand, 0);
        name = operand.ToString();
    }
    return variables.GetValue(result, name);
}

GAutoPtr<GvOperator> GvOperatorVariable::Clone() const {
    return GAutoPtr<GvOperator>(new GvOperatorVariable());
}

GvEnvironmentVariable& GvOperatorVariable::VariableEnvironment(GvEnvironment& environment) {
    // The pointer form of the cast yields null on a mismatch, which allows a GvException here
    // instead of std::bad_cast.
    auto* variables = dynamic_cast<GvEnvironmentVariable*>(&environment);
    if (!variables)
        throw GvException(kGvUnknownEnvironment, GName(kGvVariableEnvironment));
    return *variables;
}
