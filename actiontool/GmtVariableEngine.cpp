/*
 * Replaces settings bound to variables with the variables' values, for a single visitor or a whole
 * action list. ResolveActionList builds a visitor tree, gathers the bound names into mNames, has
 * Evaluate obtain the values, lets ResolveVisitor put them into the settings and writes the tree
 * back. Names accumulate in mNames over the life of an engine object, so a later Evaluate checks
 * the earlier ones too. The callbacks that supply lacking values are shared by all engine objects
 * through one static holder.
 */
#include "actiontool/GmtVariableEngine.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/containers/GSet.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

// The process-wide callbacks and whether the process deletes them.
struct InstalledCallbacks {
    GmtVariableEngine::tCallbacks* mObject = nullptr;
    bool mOwned = false;

    ~InstalledCallbacks() { Release(); }
    void Release() {
        if (mOwned)
            delete mObject;
        mObject = nullptr;
        mOwned = false;
    }
};

InstalledCallbacks& Installed() {
    static InstalledCallbacks installed;
    return installed;
}

void Install(GmtVariableEngine::tCallbacks* object, bool owned) {
    InstalledCallbacks& installed = Installed();
    // Installing the object already held must not delete it; only the ownership flag may then
    // change.
    if (installed.mObject != object)
        installed.Release();
    installed.mObject = object;
    installed.mOwned = owned;
}

// The bound variable names in the order of the bindings' keys.
void AppendBoundNames(const GOVisitorBase& visitor, GTable<GString>& out) {
    const GOVariableBindings& bindings = visitor.GetVariableBindings();
    if (bindings.IsEmpty())
        return;
    GSet<GName> keys;
    bindings.CollectKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1))
        if (const GString* name = bindings.Find(keys.KeyAt(i)))
            out.Append(*name);
}

void DeleteVisitors(GTable<GOVisitorBase*>& visitors) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        delete visitors[i];
    visitors.RemoveAll();
}

} // namespace

GmtVariableEngine::GmtVariableEngine(bool useAppliedSet)
    : mEngine(std::make_unique<GvVariableEngine>(useAppliedSet)) {}

GmtVariableEngine::~GmtVariableEngine() = default;

void GmtVariableEngine::AddNames(const GTable<GString>& names) {
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (mNames.IndexOf(names[i]) < 0)
            mNames.Append(names[i]);
}

// Returns without asking when the engine already finds each name. Otherwise the callbacks get the
// full name list, not just the missing part, and each missing name is then requested from the
// engine. With callbacks installed, their answer decides the result; without them, one name that
// raises a GException makes it false.
bool GmtVariableEngine::Evaluate() {
    if (mNames.GetCount() == 0)
        return true;
    GTable<GString> missing;
    for (int32_t i = 0; i < mNames.GetCount(); ++i)
        if (!mEngine->FindValue(mNames[i]))
            missing.Append(mNames[i]);
    if (missing.GetCount() == 0)
        return true;
    tCallbacks* callbacks = GetCallbacks();
    bool accepted = true;
    if (callbacks)
        accepted = callbacks->ProvideValues(mNames, *mEngine);
    bool failed = false;
    for (int32_t i = 0; i < missing.GetCount(); ++i) {
        try {
            GvValue value;
            mEngine->GetEnvironmentValue(value, missing[i]);
        } catch (const GMemoryException&) {
            // A memory failure must leave the function; it does not count as a variable without a
            // value.
            throw;
        } catch (const GException&) {
            failed = true;
        }
    }
    return callbacks ? accepted : !failed;
}

GSharedObject<GValueImp> GmtVariableEngine::GetValue(const GString& name, int32_t typeCode) {
    GTable<GString> one;
    one.Append(name);
    AddNames(one);
    if (!Evaluate())
        return GSharedObject<GValueImp>();
    return GOVisitorBase::MakeSettingValueFromVariable(*mEngine, name, typeCode);
}

bool GmtVariableEngine::ResolveVisitor(GOVisitorBase& visitor) {
    GOVariableBindings& bindings = visitor.GetVariableBindings();
    if (bindings.IsEmpty())
        return true;
    visitor.PublishValues();
    GSet<GName> keys;
    // The keys are copied out first, since Rebind with null removes bindings while the loop runs.
    bindings.CollectKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        const GName key = keys.KeyAt(i);
        const GString* bound = bindings.Find(key);
        if (!bound)
            continue;
        const GString name = *bound;
        const GSharedObject<GValueImp> current = visitor.GetSetting(key.Text());
        if (current.IsNull())
            return false;
        // The present setting supplies the type code, so the variable's value is made in the type
        // the setting already has.
        const GSharedObject<GValueImp> value = GetValue(name, current->GetType());
        if (value.IsNull())
            return false;
        visitor.SetSetting(key.Text(), value);
        bindings.Rebind(key, nullptr);
    }
    visitor.LoadSettings();
    return true;
}

int32_t GmtVariableEngine::ResolveActionList(GmActionList& list) {
    GmtVisitorNode root;
    // Deletes the visitors on each way out, exceptions included; the destructor of root by itself
    // frees only nodes.
    struct TreeGuard {
        GmtVisitorNode& mRoot;
        ~TreeGuard() { GmtVisitorNode::DeleteTree(mRoot); }
    } guard{root};
    // A list with even one status bit is left as it was, because writing the tree back would lose
    // the records dropped while reading.
    if (BuildTree(list, root, nullptr) != 0)
        return kUnreadable;
    GTable<GString> names;
    CollectTreeVariableNames(root, names);
    if (names.GetCount() == 0)
        return kNoVariables;
    // Repeated names do no harm here, as AddNames keeps just the first of each.
    AddNames(names);
    if (!Evaluate())
        return kNotEvaluable;
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(root, visitors);
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        ResolveVisitor(*visitors[i]);
    WriteVisitorTree(root, list);
    return kResolved;
}

void GmtVariableEngine::SetCallbacks(std::unique_ptr<tCallbacks> callbacks) {
    tCallbacks* object = callbacks.release();
    Install(object, object != nullptr);
}

void GmtVariableEngine::SetCallbacks(tCallbacks* callbacks) {
    Install(callbacks, false);
}

GmtVariableEngine::tCallbacks* GmtVariableEngine::GetCallbacks() {
    return Installed().mObject;
}

// Resolves a working copy and builds the visitors from that. Visitors are still created if the
// copy cannot be made or is unreadable: from the original list in the first case, from the
// unresolved copy in the second.
int32_t CreateResolvedVisitors(const GmActionList& list, GmtVariableEngine& engine,
                               GTable<GOVisitorBase*>& table) {
    GmAcquiredActionList copy;
    GmActionList* working = copy.GetActionList();
    if (!working || !working->CopyFrom(list))
        return CreateVisitors(list, table);
    if (engine.ResolveActionList(*working) == GmtVariableEngine::kNotEvaluable)
        return kResolveStatusNotEvaluable;
    return CreateVisitors(*working, table);
}

void CollectTreeVariableNames(const GmtVisitorNode& root, GTable<GString>& out) {
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(root, visitors);
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        AppendBoundNames(*visitors[i], out);
}

// The visitors exist only to have their bindings read and are deleted on both paths. Group records
// are not looked at, as CreateVisitors reads just the item records.
void AppendActionListVariableNames(const GmActionList& list, GTable<GString>& out) {
    GTable<GOVisitorBase*> visitors;
    try {
        CreateVisitors(list, visitors);
        for (int32_t i = 0; i < visitors.GetCount(); ++i)
            AppendBoundNames(*visitors[i], out);
    } catch (...) {
        DeleteVisitors(visitors);
        throw;
    }
    DeleteVisitors(visitors);
}

bool ActionListUsesVariables(const GmActionList& list) {
    GTable<GString> names;
    AppendActionListVariableNames(list, names);
    return names.GetCount() > 0;
}
