/*
 * Connects a variable set to the operator engine that evaluates it, and holds the remembered
 * values and errors. The environment built in GetOperatorEngine works on references to mValues and
 * mErrors, so overrides, forgotten names and resets made here take effect there at once. A name's
 * value and error are dropped together, which keeps a stale error from outliving its value.
 */
#include "variables/GvVariableEngine.h"

#include "variables/GvAppliedVariableSet.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorEngine.h"
#include "variables/GvVariableSet.h"

GvVariableEngine::GvVariableEngine(GvVariableSet& set)
    : mSet(&set), mUseAppliedSet(false), mValues(5), mErrors(5) {}

GvVariableEngine::GvVariableEngine(bool useAppliedSet)
    : mSet(nullptr), mUseAppliedSet(useAppliedSet), mValues(5), mErrors(5) {}

GvVariableEngine::~GvVariableEngine() = default;

namespace {

// The applied set, loaded when needed; null without one.
GvVariableSet* AppliedSet() {
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    return applied ? applied->GetVariableSet() : nullptr;
}

} // namespace

GvVariableSet* GvVariableEngine::FindVariableSet() const {
    if (mSet)
        return mSet;
    // The applied set is asked for on each call and not stored, so the engine follows whichever
    // set is applied at that moment.
    return mUseAppliedSet ? AppliedSet() : nullptr;
}

GvVariableSet& GvVariableEngine::GetVariableSet() const {
    GvVariableSet* set = FindVariableSet();
    if (!set)
        throw GvException(kGvNoAppliedVariableSet);
    return *set;
}

bool GvVariableEngine::HasVariableSet() const {
    return FindVariableSet() != nullptr;
}

GvOperatorEngine& GvVariableEngine::GetOperatorEngine() {
    if (!mOperatorEngine) {
        auto engine = std::make_unique<GvOperatorEngine>();
        // The environment keeps to the engine object itself, which stays in place when the
        // unique_ptr is moved. The member is set last, so an exception on the way leaves no
        // half-built engine behind.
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
    GvVariableSet* set = FindVariableSet();
    // The conversion may throw, so it comes before both dictionaries are touched.
    if (set && set->HasVariable(name))
        stored = GvResultValue::Convert(stored, set->GetVariable(name).GetResultType());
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
