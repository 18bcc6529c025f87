#pragma once

#include "variables/GvOperator.h"
#include "variables/GvValue.h"

// True when the number of the first operand lies in one of the ranges ("[2,5]") of the others.
class GvOperatorInRange : public GvOperator {
public:
    GvOperatorInRange();
    ~GvOperatorInRange() override;

    GName GetOperatorType() const override;
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;

    // Whether the value's text is a range "[a,b]" (spaces ignored); the bounds come out ordered.
    static bool ParseRange(const GvValue& value, double& lower, double& upper);
    static GvValue FormatRange(double a, double b);
};

extern const char* const kGvInRangeOperatorType;
