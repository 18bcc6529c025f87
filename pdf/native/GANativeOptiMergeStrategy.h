#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAObject.h"

// Which objects a save may merge into an equal copy: pages, page-tree nodes, annotations and
// optional-content groups keep their identity (a viewer tells them apart by reference), so a
// dictionary that carries one of the rule values under its key never merges.
class GANativeOptiMergeStrategy {
public:
    // Builds the rule list: every value twice, as a direct and as an indirect name, so that a
    // Type written as a reference to a name is caught too.
    GANativeOptiMergeStrategy();
    virtual ~GANativeOptiMergeStrategy();
    GANativeOptiMergeStrategy(const GANativeOptiMergeStrategy&) = delete;
    GANativeOptiMergeStrategy& operator=(const GANativeOptiMergeStrategy&) = delete;

    virtual void AddRule(const GName& key, const GAObject& value);
    virtual bool IsMergeable(const GAObject& object);

    int32_t GetRuleCount() const { return mRules.GetCount(); }

    // The process-wide instance that saves consult; installing one deletes the previous one,
    // installing null leaves none.
    static void Install(GANativeOptiMergeStrategy* strategy);
    // Leaves none installed until the first GetInstalled, which installs the standard one.
    static void InstallStandardOnFirstUse();
    static GANativeOptiMergeStrategy* GetInstalled();

private:
    struct Rule {
        GName mKey;
        GAObject mValue;
    };
    GTable<Rule> mRules;
};
