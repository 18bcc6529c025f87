#include "variables/GvEnvironmentVariable.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorEngine.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"

#include "core/memory/GSmartPtr.h"

GvEnvironmentVariable::GvEnvironmentVariable(GvVariableEngine& variableEngine,
                                             GvOperatorEngine& operatorEngine,
                                             ValueDictionary& values, ErrorDictionary& errors)
    : mVariableEngine(variableEngine), mOperatorEngine(operatorEngine), mValues(values),
      mErrors(errors), mInProgress(5) {}

GvEnvironmentVariable::~GvEnvironmentVariable() = default;

GName GvEnvironmentVariable::GetEnvironmentType() const {
    return GName(kGvVariableEnvironment);
}

GAutoPtr<GvEnvironment> GvEnvironmentVariable::Clone() const {
    return GAutoPtr<GvEnvironment>(
        new GvEnvironmentVariable(mVariableEngine, mOperatorEngine, mValues, mErrors));
}

GvResultValue& GvEnvironmentVariable::GetValue(GvResultValue& result, const GString& asked) {
    // A copy: the caller may pass a text of this environment (the current variable).
    const GString name(asked);
    if (const GvResultValue* known = mValues.Find(name)) {
        result = *known;
        return result;
    }
    try {
        result = Evaluate(name);
        return result;
    } catch (const GException& e) {
        // Each variable of a failing chain records the message on its way out, so the same
        // message stands under every variable the failure passed through.
        mErrors.Set(name, e.GetFullMessage());
        throw;
    }
}

GvResultValue GvEnvironmentVariable::Evaluate(const GString& name) {
    const GvVariableSet& set = mVariableEngine.GetVariableSet();
    set.CheckVariableExists(name);
    if (mInProgress.Contains(name))
        throw GvException(kGvInfiniteRecursion, name);

    mInProgress.Add(name);
    const GString outer = mCurrentVariable;
    mCurrentVariable = name;
    struct Restore {
        GvEnvironmentVariable& self;
        const GString& name;
        const GString& outer;
        ~Restore() {
            self.mInProgress.Remove(name);
            self.mCurrentVariable = outer;
        }
    } restore{*this, name, outer};

    // Handles keep the variable and its graph alive while other variables are evaluated.
    const GSmartPtr<GvVariable> variable = set.GetVariableHandle(name);
    const GSmartPtr<GvOperatorGraph> graph = variable->GetGraphHandle();
    GvResultValue value;
    if (!graph.IsNull())
        mOperatorEngine.EvaluateGraph(value, *graph);
    const GvResultValue converted = GvResultValue::ConvertForVariable(value, *variable);
    mValues.Set(name, converted);
    mErrors.Remove(name);
    return converted;
}
