#pragma once

#include "variables/GvOperator.h"

// The root the calculation editor gives a variable whose calculation text does not parse: every
// evaluation of the variable fails with 4380132 naming it, and the graph queries find it before
// the set is saved.
class GvOperatorSaveImpossible : public GvOperator {
public:
    GvOperatorSaveImpossible();
    ~GvOperatorSaveImpossible() override;

    GName GetOperatorType() const override;
    GName GetEnvironment() const override;
    // Ignores the operands; always throws GvException 4380108 carrying 4380132.
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;
};

extern const char* const kGvSaveImpossibleOperatorType;
