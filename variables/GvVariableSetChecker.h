#pragma once

#include "variables/GvVariableTypes.h"

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GSet.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>

class GvVariableSet;

// Keeps a verdict for every variable of a set while the set is edited: references to missing
// variables, variables used in their own definition directly or through others, unfinished
// definitions, what the checkers of the variable's type say, graphs that cannot be walked and
// graphs that cannot be saved. After each change of the set it re-examines the changed variable
// and every variable using it, and tells its observers the name of each variable whose verdict
// changed.
class GvVariableSetChecker : public GSubjectT<GString>,
                             public GObserverT<GString>,
                             public GObserverT<GString, bool>,
                             public GObserverT<GString, long>,
                             public GObserverT<GString, GString>,
                             public GObserverT<GString, GName>,
                             public GObserverT<GString, GvVariableTypes::Result> {
public:
    struct CheckResult {
        bool SaveImpossible = false;
        GString Message;
        // 1 when the variable has a problem.
        int32_t Code = 0;
    };
    using NameSet = GSet<GString>;

    // The set must outlive the checker.
    explicit GvVariableSetChecker(GvVariableSet& set);
    ~GvVariableSetChecker() override;

    GvVariableSet& GetVariableSet() const { return mSet; }

    // The stored verdict; one not made yet is made and stored first.
    int32_t GetResult(const GString& name, GString& message, bool& saveImpossible);
    int32_t GetMessage(const GString& name, GString& message);
    // Names the first variable with a problem in the set's order, unless a later one cannot be
    // saved; the first that cannot be saved is named then.
    int32_t CheckAll(GString& message, bool& saveImpossible);
    int32_t CheckAll(GString& message);
    // A fresh verdict, not stored.
    int32_t CheckVariable(const GString& name, GString& message, bool& saveImpossible);
    // Whether the first variable may refer to the second.
    bool CheckReference(const GString& user, const GString& used, GString& message);
    // Appends, without clearing the table. Throws GvException 4380109 for a graph with several
    // roots.
    void GetReferencedVariables(const GString& name, GTable<GString>& names, bool transitive) const;
    // Replaces the table's content. A graph with several roots refers to a name when any of its
    // roots does.
    void GetVariablesUsing(const GString& name, GTable<GString>& names, bool transitive);
    void Recheck(const GString& name, NameSet& visited);
    // False when some variable is of a newer source version than its type's checkers know.
    bool AllVariablesSupported() const;

    void Update(GSubjectT<GString>* subject, int32_t hint, const GString& name) override;
    // A notification without kind.
    void Changed(GSubjectT<GString>* subject, const GString& name) override;
    using GObserverT<GString, bool>::Changed;
    using GObserverT<GString, long>::Changed;
    using GObserverT<GString, GString>::Changed;
    using GObserverT<GString, GName>::Changed;
    using GObserverT<GString, GvVariableTypes::Result>::Changed;
    void Update(GSubjectT<GString, bool>* subject, int32_t hint, const GString& name,
                const bool& replaced) override;
    void Update(GSubjectT<GString, long>* subject, int32_t hint, const GString& name,
                const long& version) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t hint, const GString& first,
                const GString& second) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t hint, const GString& name,
                const GName& sourceType) override;
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t hint,
                const GString& name, const GvVariableTypes::Result& result) override;

private:
    struct ReferencePair {
        GString user;
        GString used;
        uint32_t Hash() const;
        bool operator==(const ReferencePair& other) const {
            return user == other.user && used == other.used;
        }
    };

    bool FindReferencePath(const GString& from, const GString& to, NameSet& visited,
                           GString& path) const;
    void DirectUsers(const GString& name, GTable<GString>& names);
    void FillUsers();
    void EmptyUsers();
    void RecheckAfterChange(const GString& name, bool emptyUsers);
    void NotifyVerdictChanged(const GString& name);

    GvVariableSet& mSet;
    GDict<GString, CheckResult> mVerdicts;
    // Once filled, it holds every name some graph refers to; a name missing then has no users.
    GDict<GString, GSmartPtr<GTable<GString>>> mUsers;
    bool mUsersComplete;
    GDict<ReferencePair, GString> mReferences;
};
