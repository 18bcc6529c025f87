#pragma once

#include "variables/GvOperator.h"

// Ends the evaluation with a message of its own: the text of operand 0 with %1, %2 ... filled
// by the texts of the following operands, or, without operands, 4380107 naming the variable
// under evaluation. Rule-based variables put it where no rule matched.
class GvOperatorFail : public GvOperator {
public:
    GvOperatorFail();
    ~GvOperatorFail() override;

    GName GetOperatorType() const override;
    GName GetEnvironment() const override;
    // Always throws GvException 4380108 with the message as its argument.
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;
};

extern const char* const kGvFailOperatorType;
