/*
 * Turns its operands into the message of an exception and never returns a value. It runs in the
 * variable environment because the message without operands needs the current variable's name.
 */
#include "variables/GvOperatorFail.h"

#include "variables/GvEnvironmentVariable.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvResultValue.h"

#include "core/localization/GLocalizedMessage.h"

const char* const kGvFailOperatorType = "com.ostrivo.operator.fail";

GvOperatorFail::GvOperatorFail() = default;

GvOperatorFail::~GvOperatorFail() = default;

GName GvOperatorFail::GetOperatorType() const {
    return GName(kGvFailOperatorType);
}

GName GvOperatorFail::GetEnvironment() const {
    static const GName kEnvironment(kGvVariableEnvironment);
    return kEnvironment;
}

GvResultValue& GvOperatorFail::Evaluate(GvResultValue&, GvEnvironment& environment,
                                        GvArguments& arguments) {
    GvEnvironmentVariable& variables = GvOperatorVariable::VariableEnvironment(environment);
    const int32_t count = arguments.GetCount();
    // Without operands there is no text to use, so a stock message is filled with the current
    // variable.
    if (count == 0) {
        GLocalizedMessage message(kGvNoConditionMetForVariable);
        message.AddArgument(variables.GetCurrentVariable());
        throw GvException(kGvPlainMessage, message);
    }
    // The text comes from a file: it is only ever filled placeholder by placeholder (%1 ...),
    // never handed to a formatting call that would read directives in it.
    GvResultValue operand;
    // Operands "Size %1 exceeds %2", "12" and "10" give "Size 12 exceeds 10". If evaluating an
    // operand throws, that exception leaves instead of this message.
    GLocalizedMessage message(arguments.Evaluate(operand, 0).ToString());
    for (int32_t i = 1; i < count; ++i)
        message.AddArgument(arguments.Evaluate(operand, i).ToString());
    throw GvException(kGvPlainMessage, message);
}

GAutoPtr<GvOperator> GvOperatorFail::Clone() const {
    // The operator keeps no settings of its own, so a new instance is a full clone.
    return GAutoPtr<GvOperator>(new GvOperatorFail());
}
