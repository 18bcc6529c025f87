/*
 * Makes every evaluation fail with an error that names the variable being evaluated. That name
 * comes from the variable environment, which is why GetEnvironment asks for it; handed another
 * environment, Evaluate fails earlier, in VariableEnvironment.
 */
#include "variables/GvOperatorSaveImpossible.h"

#include "variables/GvEnvironmentVariable.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorVariable.h"

#include "core/localization/GLocalizedMessage.h"

const char* const kGvSaveImpossibleOperatorType = "com.ostrivo.operator.saveimpossible";

GvOperatorSaveImpossible::GvOperatorSaveImpossible() = default;

GvOperatorSaveImpossible::~GvOperatorSaveImpossible() = default;

GName GvOperatorSaveImpossible::GetOperatorType() const {
    return GName(kGvSaveImpossibleOperatorType);
}

GName GvOperatorSaveImpossible::GetEnvironment() const {
    static const GName kEnvironment(kGvVariableEnvironment);
    return kEnvironment;
}

GvResultValue& GvOperatorSaveImpossible::Evaluate(GvResultValue&, GvEnvironment& environment,
                                                  GvArguments&) {
    GvEnvironmentVariable& variables = GvOperatorVariable::VariableEnvironment(environment);
    // The localized message with the variable's name travels as the argument of a plain message
    // exception, so the outer code stays generic and the inner one tells the cause.
    GLocalizedMessage message(kGvSyntaxErrorForVariable);
    message.AddArgument(variables.GetCurrentVariable());
    throw GvException(kGvPlainMessage, message);
}

GAutoPtr<GvOperator> GvOperatorSaveImpossible::Clone() const {
    return GAutoPtr<GvOperator>(new GvOperatorSaveImpossible());
}
