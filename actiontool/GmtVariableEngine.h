#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GValueImp.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;
class GmActionList;
class GmtVisitorNode;
class GvVariableEngine;

// Resolves the settings of an action list's actions that are bound to variables: the names the
// list needs are collected, the variable engine is made to supply each one (asking the user
// through the installed callbacks when it cannot by itself), and every bound setting then holds
// the variable's value and loses its binding.
class GmtVariableEngine {
public:
    // Asked for the values the engine lacks. Answers true when the caller may go on.
    class tCallbacks {
    public:
        virtual ~tCallbacks() = default;
        virtual bool ProvideValues(const GTable<GString>& names, GvVariableEngine& engine) = 0;
    };

    // What ResolveActionList did.
    enum : int32_t {
        kNoVariables = 0,
        kResolved = 1,
        kNotEvaluable = 2,
        kUnreadable = 3,
    };

    // useAppliedSet is handed on to the variable engine this object owns.
    explicit GmtVariableEngine(bool useAppliedSet);
    GmtVariableEngine(const GmtVariableEngine&) = delete;
    GmtVariableEngine& operator=(const GmtVariableEngine&) = delete;
    ~GmtVariableEngine();

    GvVariableEngine& GetEngine() { return *mEngine; }
    const GTable<GString>& GetNames() const { return mNames; }

    // Appends each name not yet needed.
    void AddNames(const GTable<GString>& names);
    // Whether every needed variable can be supplied.
    bool Evaluate();
    // The variable's value as a new setting value of the type; null when it cannot be had.
    GSharedObject<GValueImp> GetValue(const GString& name, int32_t typeCode);
    // True when every binding of the visitor was replaced by its value.
    bool ResolveVisitor(GOVisitorBase& visitor);
    // One of kNoVariables, kResolved (written back into the list), kNotEvaluable, kUnreadable.
    int32_t ResolveActionList(GmActionList& list);

    // Installs the process-wide callbacks; the process takes over the object the holder owned.
    // An empty holder removes them.
    static void SetCallbacks(std::unique_ptr<tCallbacks> callbacks);
    // Installs callbacks the caller keeps alive until they are replaced or removed.
    static void SetCallbacks(tCallbacks* callbacks);
    static tCallbacks* GetCallbacks();

private:
    std::unique_ptr<GvVariableEngine> mEngine;
    GTable<GString> mNames;
};

// The status bit of CreateResolvedVisitors when the list's variables cannot be evaluated.
enum : int32_t { kResolveStatusNotEvaluable = 0x1000 };

// Appends the visitors of a resolved copy of the list to the table (which owns them) and answers
// their status bits, or kResolveStatusNotEvaluable without creating any. The list is not changed.
int32_t CreateResolvedVisitors(const GmActionList& list, GmtVariableEngine& engine,
                               GTable<GOVisitorBase*>& table);
// The names bound by the visitors below the root, in walk order; repeats stay.
void CollectTreeVariableNames(const GmtVisitorNode& root, GTable<GString>& out);
// The names bound by the visitors of the list's actions in list order; repeats stay.
void AppendActionListVariableNames(const GmActionList& list, GTable<GString>& out);
bool ActionListUsesVariables(const GmActionList& list);
