#pragma once

#include "variables/GvOperator.h"
#include "variables/GvResultValue.h"

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/text/GString.h"

class GvOperatorEngine;
class GvVariableEngine;

// The environment of the operators that reach other variables of the set (variable, fail and
// save-impossible). It belongs to one variable engine: values and errors go to that engine's
// dictionaries, and it knows which variables are under evaluation, innermost last.
class GvEnvironmentVariable : public GvEnvironment {
public:
    using ValueDictionary = GDict<GString, GvResultValue>;
    using ErrorDictionary = GDict<GString, GLocalizedMessage>;

    GvEnvironmentVariable(GvVariableEngine& variableEngine, GvOperatorEngine& operatorEngine,
                          ValueDictionary& values, ErrorDictionary& errors);
    ~GvEnvironmentVariable() override;

    GName GetEnvironmentType() const override;
    // Bound to the same engines and dictionaries, with no evaluation under way.
    GAutoPtr<GvEnvironment> Clone() const override;
    void Enter() override {}
    void Leave() override {}

    // The remembered value of the variable, else its graph's value converted to its result type,
    // which is then remembered. A GException on the way (4380100, 4380101, 4380111 for a variable
    // met again while under evaluation, the operators' own) is recorded as the variable's error
    // and passed on.
    GvResultValue& GetValue(GvResultValue& result, const GString& name);
    // The innermost variable under evaluation; empty between evaluations.
    const GString& GetCurrentVariable() const { return mCurrentVariable; }

private:
    GvResultValue Evaluate(const GString& name);

    GvVariableEngine& mVariableEngine;
    GvOperatorEngine& mOperatorEngine;
    ValueDictionary& mValues;
    ErrorDictionary& mErrors;
    GString mCurrentVariable;
    GSet<GString> mInProgress;
};
