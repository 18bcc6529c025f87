#include "variables/GvVariableEngine.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorEngine.h"
#include "variables/GvVariableSet.h"

GvVariableEngine::GvVariableEngine(GvVariableSet& set)
    : mSet(&set), mUseAppliedSet(false), mValues(5), mErrors(5) {}

GvVariableEngine::GvVariableEngine(bool useAppliedSet)
    : mSet(nullptr), mUseAppliedSet(useAppliedSet), mValues(5), mErrors(5) {}

GvVariableEngine::~GvVariableEngine() = default;

GvVariableSet& GvVariableEngine::GetVariableSet() const {
    // The applied set is not loaded by this version yet: an engine on it has no set.
    if (!mSet)
        throw GvException(kGvNoAppliedVariableSet);
    return *mSet;
}

bool GvVariableEngine::HasVariableSet() const {
    return mSet != nullptr;
}

GvOperatorEngine& GvVariableEngine::GetOperatorEngine() {
    if (!mOperatorEngine) {
        auto engine = std::make_unique<GvOperatorEngine>();
        engine->AddEnvironment(
            GAutoPtr<GvEnvironment>(new GvEnvironmentVariable(*this, *engine, mValues, mErrors)));
        mOperatorEngine = std::move(engine);
    }
    return *mOperatorEngine;
}

void GvVariableEngine::GetEnvironmentValue(GvValue& out, const GString& name) {
    GvOperatorEngine& engine = GetOperatorEngine();
    const GName id(kGvVariableEnvironment);
    auto* environment = dynamic_cast<GvEnvironmentVariable*>(&engine.GetEnvironment(id));
    if (!environment)
        throw GvException(kGvUnknownEnvironment, id);
    GvResultValue result;
    environment->GetValue(result, name);
    out = result.GetValue();
}

void GvVariableEngine::SetVariableValue(const GString& name, const GvValue& value) {
    GvResultValue stored(value, 0);
    if (mSet && mSet->HasVariable(name))
        stored = GvResultValue::Convert(stored, mSet->GetVariable(name).GetResultType());
    mValues.Set(name, stored);
    mErrors.Remove(name);
}

void GvVariableEngine::ForgetValue(const GString& name) {
    mValues.Remove(name);
    mErrors.Remove(name);
}

void GvVariableEngine::ResetValues() {
    mValues.RemoveAll();
    mErrors.RemoveAll();
}
