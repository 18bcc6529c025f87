#pragma once

#include <vector>

class GACloneStrategy;
class GADict;
class GODocument;
class GOOCConfigDict;
class GOOCGroup;

// Brings the layers one imported page uses into the target document, once per page and before
// the page's entries are copied: a layer equal to one of the target's is mapped to it (each
// target layer at most once per page), any other is copied and added; the configurations then
// list and switch the added layers as the source's did. The default configurations are merged
// (or the source's copied whole when the target has none of its own yet), and alternate
// configurations equal apart from /Order, /ON and /OFF are merged, others copied.
class GONativeOCMerge {
public:
    GONativeOCMerge(GODocument& target, GODocument& source, GACloneStrategy& strategy);
    GONativeOCMerge(const GONativeOCMerge&) = delete;
    GONativeOCMerge& operator=(const GONativeOCMerge&) = delete;

    // The layers named in the page's /Resources /Properties (the resources it has, or inherits
    // when it has none of its own; an empty handle for none). Membership dictionaries and
    // layers named only inside forms or annotations are not merged.
    void MergePage(const GADict& sourceResources);

private:
    struct AddedGroup {
        GOOCGroup* mSource;
        GOOCGroup* mTarget;
    };

    static void CollectPageGroups(const GADict& resources, std::vector<GADict>& groups);
    void MergeConfigs(const std::vector<AddedGroup>& added, bool targetWasEmpty);
    static void MergeOrder(GOOCConfigDict& source, GOOCConfigDict& target,
                           const std::vector<AddedGroup>& added);

    GODocument& mTarget;
    GODocument& mSource;
    GACloneStrategy& mStrategy;
};
