// Reads the input as a variable-set file, evaluates every variable and checks the set, then edits
// it. Evaluation may end only with the layer's exceptions. The checker never raises for a set
// read from a file, and after every edit the verdicts it kept are those a fresh examination
// gives, and the users it reports are those the graphs name.
//
// Guards: inputs over 64 KiB are skipped; evaluation recurses once per operator on the path, so
// sets with more operators than kMaxOperators are checked without being evaluated.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/VariablesFuzzSupport.h"
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvException.h"
#include "variables/GvOperatorDataChecker.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"

#include <cstdint>

namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr int64_t kMaxOperators = 2000;

// The evaluation and the checkers as the program starts them.
void StartCheckingOnce() {
    static const bool started = [] {
        StartVariablesOnce();
        GvOperatorRegistry& operators = *GetOperatorRegistry();
        RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorFail()));
        RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorVariable()));
        RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorSaveImpossible()));
        CreateEnvironmentRegistry();
        RegisterPrototype(*GetEnvironmentRegistry(),
                          GAutoPtr<GvEnvironment>(new GvEnvironmentDefault()));
        GvVariableChecker::RegisterGeneric(
            GSmartPtr<GvVariableChecker>(new GvOperatorDataChecker()));
        GvVariableChecker::RegisterDummy(GName(kGvSourceTypeInline));
        return true;
    }();
    (void)started;
}

int64_t OperatorCount(const GvVariableSet& set, const GTable<GString>& names) {
    int64_t count = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        count += set.GetVariable(names[i]).GetGraph().GetEntryCount() + 1;
    return count;
}

void EvaluateAll(GvVariableSet& set, const GTable<GString>& names) {
    GvVariableEngine engine(set);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GvValue value;
        try {
            engine.GetEnvironmentValue(value, names[i]);
        } catch (const GvException&) {
            // An evaluation error is an answer; the engine keeps it as the variable's error.
            Check(engine.FindError(names[i]) != nullptr);
        }
    }
}

bool UsesByGraph(const GvVariable& variable, const GString& name) {
    const GvOperatorGraph& graph = variable.GetGraph();
    const GTable<GvNode> roots = graph.GetRoots();
    for (int32_t i = 0; i < roots.GetCount(); ++i) {
        if (graph.ReferencesVariable(roots[i], name))
            return true;
    }
    return false;
}

void CheckConsistent(GvVariableSetChecker& checker) {
    GvVariableSet& set = checker.GetVariableSet();
    GTable<GString> names;
    set.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GString kept;
        bool keptFlag = false;
        const int32_t keptCode = checker.GetResult(names[i], kept, keptFlag);
        GString fresh;
        bool freshFlag = false;
        const int32_t freshCode = checker.CheckVariable(names[i], fresh, freshFlag);
        Check(keptCode == freshCode && kept == fresh && keptFlag == freshFlag);
        Check(keptCode == (kept.IsEmpty() ? 0 : 1));

        GTable<GString> users;
        checker.GetVariablesUsing(names[i], users, false);
        int32_t next = 0;
        for (int32_t j = 0; j < names.GetCount(); ++j) {
            if (UsesByGraph(set.GetVariable(names[j]), names[i])) {
                Check(next < users.GetCount() && users[next] == names[j]);
                ++next;
            }
        }
        Check(next == users.GetCount());

        GTable<GString> all;
        checker.GetReferencedVariables(names[i], all, true);
        checker.GetVariablesUsing(names[i], all, true);
    }
    GString summary;
    bool saveImpossible = false;
    const int32_t code = checker.CheckAll(summary, saveImpossible);
    Check(code == 0 || code == 1);
    Check(summary.IsEmpty() == (code == 0 && !saveImpossible));
    checker.AllVariablesSupported();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartCheckingOnce();
    if (size > kMaxInput)
        return 0;
    GvVariableSet set;
    set.ReadPresetBytes(GBuffer(data, int32_t(size)));
    GTable<GString> names;
    set.CopyVariableNames(names);
    if (OperatorCount(set, names) <= kMaxOperators)
        EvaluateAll(set, names);

    GvVariableSetChecker checker(set);
    CheckConsistent(checker);
    if (names.GetCount() == 0)
        return 0;
    // Edits that reach every kind of re-examination, each followed by the same checks.
    set.DuplicateVariable(names[0], GString());
    CheckConsistent(checker);
    set.SetSourceVersion(names[0], 2);
    CheckConsistent(checker);
    if (names.GetCount() > 1) {
        set.RenameVariable(names[1], names[0] + GString(" renamed"));
        CheckConsistent(checker);
    }
    set.RemoveVariable(names[0]);
    CheckConsistent(checker);
    return 0;
}
