#pragma once

#include "variables/GvEnvironmentVariable.h"
#include "variables/GvResultValue.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/text/GString.h"

#include <memory>

class GvOperatorEngine;
class GvValue;
class GvVariableSet;

// Answers the values of the variables of one set: each is evaluated on first request and then
// remembered, as is the error of a failed evaluation, until the value is forgotten or the
// values are reset. An engine never notices edits of its set by itself; its users forget what
// an edit makes stale. Values set from outside (overrides) stand for the variable until then.
class GvVariableEngine {
public:
    // An engine on the set, which the caller keeps alive longer than the engine.
    explicit GvVariableEngine(GvVariableSet& set);
    // An engine without a set of its own, on the program's applied set when useAppliedSet.
    explicit GvVariableEngine(bool useAppliedSet);
    GvVariableEngine(const GvVariableEngine&) = delete;
    GvVariableEngine& operator=(const GvVariableEngine&) = delete;
    virtual ~GvVariableEngine();

    // Throws GvException 4380100 when the engine has no set.
    GvVariableSet& GetVariableSet() const;
    bool HasVariableSet() const;
    GvOperatorEngine& GetOperatorEngine();

    // The value of the variable (its dimension stays with the engine). Throws what the
    // evaluation throws; the message is then kept as the variable's error.
    void GetEnvironmentValue(GvValue& out, const GString& name);
    // Converted to the variable's result type when the set has the variable (a length without
    // the default unit: a bare number is points); stored as given otherwise. Throws 4380115 for
    // a length in an unknown unit, and then stores nothing.
    void SetVariableValue(const GString& name, const GvValue& value);
    void ForgetValue(const GString& name);
    void ResetValues();

    // What the engine holds for a variable: null when nothing is known.
    const GvResultValue* FindValue(const GString& name) const { return mValues.Find(name); }
    const GLocalizedMessage* FindError(const GString& name) const { return mErrors.Find(name); }

private:
    // The own set, else the applied one when used; null without.
    GvVariableSet* FindVariableSet() const;

    GvVariableSet* mSet;
    bool mUseAppliedSet;
    std::unique_ptr<GvOperatorEngine> mOperatorEngine;
    GvEnvironmentVariable::ValueDictionary mValues;
    GvEnvironmentVariable::ErrorDictionary mErrors;
};
