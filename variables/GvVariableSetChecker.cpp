/*
 * Keeps a verdict for each variable of a set: whether its references exist, whether they lead back
 * to it, and whether its definition passes the type check. The set's notifications arrive in the
 * Update and Changed handlers, which drop the cached references and users and then recheck the
 * changed name and everything that uses it, directly or through others. Verdicts outlive those
 * drops, because a new verdict is announced to the checker's own observers only when it differs
 * from the stored one. Queries answer from the stored verdicts and compute one on the spot if it
 * is missing.
 */
#include "variables/GvVariableSetChecker.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include "core/containers/GTableIterator.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/localization/GStringTable.h"

#include <vector>

namespace {

const char* const kPathSeparator = " - ";
const char* const kGvVariableSetCheckerVariableOperatorType = "com.ostrivo.operator.variable";

GString MessageText(int32_t id, const GString& argument) {
    GLocalizedMessage message(id);
    message.AddArgument(argument);
    return message.GetText();
}

GString MessageText(int32_t id, const GString& first, const GString& second) {
    GLocalizedMessage message(id);
    message.AddArgument(first);
    message.AddArgument(second);
    return message.GetText();
}

// Appends the names not yet in the table, keeping the set of the table's names up to date.
void AppendNew(const GTable<GString>& from, GTable<GString>& to, GSet<GString>& present) {
    for (int32_t i = 0; i < from.GetCount(); ++i) {
        // Add yields true only for a name not yet present, so the table and its set grow together
        // and the order of first appearance is kept.
        if (present.Add(from[i]))
            to.Append(from[i]);
    }
}

// Every name a variable operator of the graph refers to, as the graph's own reference query
// (ReferencesVariable) sees them: every node reachable from any root is visited once, operands
// of variable operators included. Every root is walked: a graph left with several roots by an
// edit must not make the walk fail, since it runs inside the set's notifications, where a
// failure would abort the edit and leave the users of the changed variable unchecked.
std::vector<GString> ReferredNames(const GvOperatorGraph& graph, const GName& variableType) {
    std::vector<GString> names;
    GvOperatorGraph::NodeSet seen;
    const GTable<GvNode> roots = graph.GetRoots();
    std::vector<GvNode> pending;
    // Roots, and children further down, are pushed last to first, so the stack hands them back in
    // their original order.
    for (int32_t i = roots.GetCount() - 1; i >= 0; --i)
        pending.push_back(roots[i]);
    while (!pending.empty()) {
        const GvNode current = pending.back();
        pending.pop_back();
        // Nodes are told apart by address, so a node shared by several parents is expanded once.
        if (current.IsNull() || !seen.insert(current.Get()).second)
            continue;
        const GTable<GvNode>& children = graph.GetChildren(current);
        // The name referred to is the value of the operator's first child, provided that child is
        // a constant; with no child or another kind of operator there, nothing is recorded. The
        // result may hold a name twice, and the caller has to filter.
        if (current->GetOperatorType() == variableType && children.GetCount() > 0) {
            if (const auto* constant = dynamic_cast<const GvOperatorConstant*>(children[0].Get()))
                names.push_back(constant->GetValue().ToString());
        }
        for (int32_t i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
    return names;
}

} // namespace

uint32_t GvVariableSetChecker::ReferencePair::Hash() const {
    // Not a plain exclusive or: that sends every pair of a name with itself to one slot and
    // each pair to the slot of its reverse.
    const uint32_t first = user.Hash();
    // With hashes 1 and 2, the pair (1, 2) gives 0x9e3779fa and its reverse 0x9e377a38. The
    // unsigned sum may wrap around, which is harmless here.
    return first ^ (used.Hash() + 0x9e3779b9u + (first << 6) + (first >> 2));
}

// Attaches to the subjects whose arguments name a variable; the modified flag has no bearing on a
// verdict and is not observed. The loop then gives every variable a first verdict.
GvVariableSetChecker::GvVariableSetChecker(GvVariableSet& set)
    : mSet(set), mVerdicts(5), mUsers(5), mUsersComplete(false), mReferences(5) {
    static_cast<GSubjectT<GString>&>(set).Attach(static_cast<GObserverT<GString>*>(this), 0);
    static_cast<GSubjectT<GString, bool>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, long>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GString>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GName>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(set).Attach(this, 0);
    GTable<GString> names;
    set.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // A new visited set for each name means a variable already examined as a user is examined
        // again under its own name; an equal verdict is not stored or announced a second time.
        NameSet visited(5);
        Recheck(names[i], visited);
    }
}

// The observer bases detach themselves from the set.
GvVariableSetChecker::~GvVariableSetChecker() = default;

// Returns 0 for a variable in order and 1 for a failing one. A missing verdict is computed and
// stored without telling the observers. A name the set doesn't have gets a stored verdict too,
// which a later recheck of that name replaces.
int32_t GvVariableSetChecker::GetResult(const GString& name, GString& message,
                                        bool& saveImpossible) {
    const CheckResult* verdict = mVerdicts.Find(name);
    if (!verdict) {
        CheckResult fresh;
        fresh.Code = CheckVariable(name, fresh.Message, fresh.SaveImpossible);
        mVerdicts.Set(name, fresh);
        verdict = mVerdicts.Find(name);
    }
    message = verdict->Message;
    saveImpossible = verdict->SaveImpossible;
    return verdict->Code;
}

int32_t GvVariableSetChecker::GetMessage(const GString& name, GString& message) {
    bool saveImpossible = false;
    return GetResult(name, message, saveImpossible);
}

// Reports one variable for the whole set: the first failing one in the set's order, unless some
// variable makes saving impossible, which takes precedence and ends the loop. If the second
// variable merely fails and the fourth has the flag, the message names the fourth. An empty set
// gives 0 and an empty message.
int32_t GvVariableSetChecker::CheckAll(GString& message, bool& saveImpossible) {
    message = GString();
    saveImpossible = false;
    int32_t code = 0;
    GTable<GString> names;
    mSet.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount() && !saveImpossible; ++i) {
        GString verdictMessage;
        bool verdictFlag = false;
        const int32_t verdictCode = GetResult(names[i], verdictMessage, verdictFlag);
        // The flag and the code are independent: a variable can have code 0 and still make saving
        // impossible, so callers need to look at both.
        if (verdictFlag || (verdictCode == 1 && code == 0)) {
            message = MessageText(kGvPairMessage, names[i], verdictMessage);
            saveImpossible = verdictFlag;
            code = verdictCode;
        }
    }
    return code;
}

int32_t GvVariableSetChecker::CheckAll(GString& message) {
    bool saveImpossible = false;
    return CheckAll(message, saveImpossible);
}

// Goes from cheap to deep: existence, unfinished references, each reference, then the definition
// itself. Leaving early keeps saveImpossible false, since the graph is asked about saving only
// after all references have passed.
int32_t GvVariableSetChecker::CheckVariable(const GString& name, GString& message,
                                            bool& saveImpossible) {
    message = GString();
    saveImpossible = false;
    if (!mSet.HasVariable(name)) {
        message = MessageText(kGvUndefinedVariable, name);
        return 1;
    }
    try {
        GTable<GString> references;
        GetReferencedVariables(name, references, false);
        for (int32_t i = 0; i < references.GetCount(); ++i) {
            // An empty name means the definition is unfinished. Testing all names first gives that
            // message priority over one about an undefined or recursive reference.
            if (references[i].IsEmpty()) {
                message = GetLocalizedString(kGvConfigurationNotComplete);
                return 1;
            }
        }
        // The loop doesn't stop at a failure, so the outcome for every reference gets cached; with
        // several failures the message of the last one remains.
        bool failed = false;
        for (int32_t i = 0; i < references.GetCount(); ++i) {
            GString referenceMessage;
            if (!CheckReference(name, references[i], referenceMessage)) {
                message = referenceMessage;
                failed = true;
            }
        }
        if (failed)
            return 1;
        const GvVariable& variable = mSet.GetVariable(name);
        message = GvVariableTypes::CheckDefinition(mSet, variable);
        const GvOperatorGraph& graph = variable.GetGraph();
        const GvNode root = graph.GetRoot();
        if (!root.IsNull())
            saveImpossible = graph.ContainsSaveImpossible(root);
        return message.IsEmpty() ? 0 : 1;
    } catch (const GvException& error) {
        // A GvException from walking or checking the graph becomes a failing verdict, so a recheck
        // can carry on with the remaining users.
        message = error.GetFullMessageText();
        saveImpossible = false;
        return 1;
    }
}

// Tells whether user may refer to used. The outcome is cached per ordered pair as its message,
// with the empty string standing for no objection.
bool GvVariableSetChecker::CheckReference(const GString& user, const GString& used,
                                          GString& message) {
    const ReferencePair key{user, used};
    if (const GString* cached = mReferences.Find(key)) {
        message = *cached;
        return cached->IsEmpty();
    }
    GString found;
    if (!mSet.HasVariable(used)) {
        found = MessageText(kGvUndefinedVariable, used);
    } else if (used == user) {
        found = GetLocalizedString(kGvVariableInOwnDefinition);
    } else {
        NameSet visited(5);
        GString path;
        // The search runs from used back to user, and used is appended to close the loop. If A
        // uses B, B uses C and C uses A, checking A's reference to B finds "B - C - A" and reports
        // "B - C - A - B".
        if (FindReferencePath(used, user, visited, path))
            found = MessageText(kGvVariableUsedRecursively, path + GString(kPathSeparator) + used);
    }
    mReferences.Set(key, found);
    message = found;
    return found.IsEmpty();
}

// Succeeds if one or more references lead from one name to the other. The path is written only on
// success, and a starting name already in visited counts as no path.
bool GvVariableSetChecker::FindReferencePath(const GString& from, const GString& to,
                                             NameSet& visited, GString& path) const {
    // Depth first without recursion: a chain of references is as long as the set is large.
    struct Frame {
        GString name;
        GTable<GString> references;
        int32_t next = 0;
    };
    if (!visited.Add(from))
        return false;
    std::vector<Frame> stack(1);
    stack.back().name = from;
    GetReferencedVariables(from, stack.back().references, false);
    while (!stack.empty()) {
        // This reference into the vector is invalid once a frame is pushed or popped, so the next
        // name is copied out and the position advanced beforehand.
        Frame& frame = stack.back();
        if (frame.next >= frame.references.GetCount()) {
            stack.pop_back();
            continue;
        }
        const GString reference = frame.references[frame.next++];
        // The target is compared before the visited test, so it is recognised even if it has been
        // marked already. The frames from bottom to top are then exactly the path.
        if (reference == to) {
            path = GString();
            for (const Frame& step : stack)
                path += step.name + GString(kPathSeparator);
            path += to;
            return true;
        }
        // A name seen before is either still on the stack or was explored without reaching the
        // target, so skipping it loses nothing and ends cycles that bypass the target.
        if (!visited.Add(reference))
            continue;
        Frame next;
        next.name = reference;
        GetReferencedVariables(reference, next.references, false);
        stack.push_back(std::move(next));
    }
    return false;
}

// An unknown variable contributes no names. This walk starts from the graph's single root, unlike
// the one behind the users table, which takes in every root.
void GvVariableSetChecker::GetReferencedVariables(const GString& name, GTable<GString>& names,
                                                  bool transitive) const {
    const GSmartPtr<GvVariable> variable = mSet.GetVariableHandle(name);
    if (!variable.IsNull()) {
        const GvOperatorGraph& graph = variable->GetGraph();
        GvOperatorGraph::NodeSet seen;
        graph.CollectVariableNames(graph.GetRoot(), names, seen);
    }
    if (!transitive)
        return;
    GSet<GString> present(5);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        present.Add(names[i]);
    // The table doubles as the work list: names appended in the loop are themselves expanded
    // later. If A uses B and B uses C, it grows from B to B, C. In a cycle the starting name can
    // turn up in its own result.
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GTable<GString> direct;
        GetReferencedVariables(GString(names[i]), direct, false);
        AppendNew(direct, names, present);
    }
}

// Replaces the contents of names; a name nobody refers to gives an empty table.
void GvVariableSetChecker::DirectUsers(const GString& name, GTable<GString>& names) {
    if (!mUsersComplete)
        FillUsers();
    const GSmartPtr<GTable<GString>>* cached = mUsers.Find(name);
    if (cached)
        names = **cached;
    else
        names.RemoveAll();
}

void GvVariableSetChecker::FillUsers() {
    // One walk over every graph finds the users of every name at once: asking name by name would
    // walk every graph once per name, and a check of the whole set asks for every name.
    mUsers.RemoveAll();
    const GName variableType(kGvVariableSetCheckerVariableOperatorType);
    GTable<GString> all;
    mSet.CopyVariableNames(all);
    for (int32_t i = 0; i < all.GetCount(); ++i) {
        const GvOperatorGraph& graph = mSet.GetVariable(all[i]).GetGraph();
        // Filters per variable, so one that refers to the same name twice is listed once among its
        // users.
        GSet<GString> referred(5);
        for (const GString& used : ReferredNames(graph, variableType)) {
            if (!referred.Add(used))
                continue;
            // The key need not be a variable of the set. Users of an undefined name are recorded
            // as well, which lets them be rechecked when a variable of that name is added.
            GSmartPtr<GTable<GString>>* users = mUsers.Find(used);
            if (!users) {
                mUsers.Set(used, GSmartPtr<GTable<GString>>(new GTable<GString>()));
                users = mUsers.Find(used);
            }
            (*users)->Append(all[i]);
        }
    }
    // Set only after the full walk: if an exception cuts it short, the next request starts again
    // from an empty table.
    mUsersComplete = true;
}

void GvVariableSetChecker::GetVariablesUsing(const GString& name, GTable<GString>& names,
                                             bool transitive) {
    DirectUsers(name, names);
    if (!transitive)
        return;
    GSet<GString> present(5);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        present.Add(names[i]);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GTable<GString> direct;
        DirectUsers(GString(names[i]), direct);
        AppendNew(direct, names, present);
    }
}

void GvVariableSetChecker::Recheck(const GString& name, NameSet& visited) {
    // Each variable is examined before its users, depth first, without recursion: the chain of
    // users may be as long as the set is large.
    struct Frame {
        GTable<GString> users;
        int32_t next = 0;
    };
    std::vector<Frame> stack;
    GString current = name;
    for (;;) {
        // A variable reached by several routes is examined once. If B and C use A and D uses both,
        // the order is A, B, D, C; that D comes before C does no harm, as CheckVariable reads no
        // stored verdicts.
        if (visited.Add(current)) {
            CheckResult fresh;
            fresh.Code = CheckVariable(current, fresh.Message, fresh.SaveImpossible);
            const CheckResult* stored = mVerdicts.Find(current);
            if (!stored || stored->Code != fresh.Code || stored->Message != fresh.Message ||
                stored->SaveImpossible != fresh.SaveImpossible) {
                // Stored before the announcement, so an observer that asks for the result while
                // being told gets the new verdict.
                mVerdicts.Set(current, fresh);
                NotifyVerdictChanged(current);
            }
            stack.emplace_back();
            // Users are followed even when this verdict stayed the same, as theirs may still have
            // changed.
            DirectUsers(current, stack.back().users);
        }
        while (!stack.empty() && stack.back().next >= stack.back().users.GetCount())
            stack.pop_back();
        if (stack.empty())
            return;
        Frame& frame = stack.back();
        current = frame.users[frame.next++];
    }
}

void GvVariableSetChecker::NotifyVerdictChanged(const GString& name) {
    // While blocked, announcements are dropped, not postponed; the verdict has been stored all the
    // same.
    if (mBlockCount != 0)
        return;
    // The observers are told without a kind; they may attach and detach while being told.
    auto& observers = const_cast<GTable<GObserverT<GString>*>&>(GetObservers());
    GTableIterator it(observers);
    while (it.Next())
        observers[it.GetIndex()]->Changed(this, name);
}

bool GvVariableSetChecker::AllVariablesSupported() const {
    GTable<GString> names;
    mSet.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GvVariable& variable = mSet.GetVariable(names[i]);
        const int32_t supported = GvVariableTypes::SupportedVersion(variable.SourceType);
        // A supported version of -1 sets no limit. Otherwise the source version may equal the
        // supported one but not exceed it: with 3 supported, 3 passes and 4 does not.
        if (supported != -1 && supported < variable.SourceVersion)
            return false;
    }
    return true;
}

// The table and its flag must be reset together: an empty table still marked complete would read
// as no variable having any users.
void GvVariableSetChecker::EmptyUsers() {
    mUsers.RemoveAll();
    mUsersComplete = false;
}

void GvVariableSetChecker::RecheckAfterChange(const GString& name, bool emptyUsers) {
    // Every cached pair goes, not just those with this name, because a path between two other
    // variables may run through it. This has to precede the recheck, which would otherwise reuse
    // old answers.
    mReferences.RemoveAll();
    if (emptyUsers)
        EmptyUsers();
    NameSet visited(5);
    Recheck(name, visited);
}

void GvVariableSetChecker::Update(GSubjectT<GString>*, int32_t, const GString& name) {
    // Removal takes users away. An added variable may be a duplicate, which brings references
    // with it, so users change then too.
    RecheckAfterChange(name, true);
}

void GvVariableSetChecker::Changed(GSubjectT<GString>*, const GString& name) {
    RecheckAfterChange(name, true);
}

void GvVariableSetChecker::Update(GSubjectT<GString, bool>*, int32_t, const GString& name,
                                  const bool&) {
    RecheckAfterChange(name, true);
}

void GvVariableSetChecker::Update(GSubjectT<GString, long>*, int32_t, const GString& name,
                                  const long&) {
    RecheckAfterChange(name, true);
}

void GvVariableSetChecker::Update(GSubjectT<GString, GString>*, int32_t hint, const GString& first,
                                  const GString& second) {
    // The default unit is announced through the same pair of strings, and it leads to no recheck.
    if (hint != GvVariableSet::kRenamed)
        return;
    // Users of the old name keep referring to it and the new name may already be referred to,
    // so the users of both change.
    mReferences.RemoveAll();
    EmptyUsers();
    // Both rechecks share one visited set, so a variable that uses the old and the new name is
    // examined once.
    NameSet visited(5);
    Recheck(first, visited);
    Recheck(second, visited);
}

void GvVariableSetChecker::Update(GSubjectT<GString, GName>*, int32_t, const GString& name,
                                  const GName&) {
    RecheckAfterChange(name, true);
}

void GvVariableSetChecker::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                  const GString& name, const GvVariableTypes::Result&) {
    RecheckAfterChange(name, true);
}
