/*
 * Brings the layers of one page into the target, then adjusts the target's configurations.
 * MergePage collects the page's groups, maps those equal to a target layer and copies the others,
 * keeping source and target pointers of the copied ones as pairs. MergeConfigs uses the pairs to
 * merge or copy the default and alternate configurations, and MergeOrder repeats the source's
 * label nesting and on/off states for them. The clone strategy is shared throughout, so mappings
 * must be registered before anything that refers to a layer is copied.
 */
#include "model/native/GONativeOCMerge.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCOrderNode.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialEquivalenceStrategy.h"

#include <deque>

namespace {

// The strategy is reset before the clone, so each dictionary is copied as a top-level object of
// its own. Cloning a local handle leaves the one passed in on the source's object.
GADict OCMergeCopy(const GADict& dict, GACloneStrategy& strategy, const GADoc& target) {
    strategy.ResetTopLevel();
    GAObject copy = dict;
    copy.Clone(strategy, target);
    return GADict(copy);
}

// The type is tested before the cast, and a dictionary without /Type or with another name there
// does not count as a layer.
bool OCMergeIsGroupDict(const GAObject& value) {
    if (value.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject type = GADict(value).Get("Type");
    return type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("OCG");
}

// Appends the group under the labels (outermost first) below the node, making the label
// entries that are missing.
void OCMergeInsertUnderLabels(GOOCOrderNode& root, const std::vector<GString>& labels,
                              GOOCGroup* group) {
    // Walks down one label at a time. Groups are passed over when looking for a label, and the
    // first child with an equal label is taken. With no labels the group goes directly below the
    // root.
    GOOCOrderNode* current = &root;
    for (const GString& label : labels) {
        GOOCOrderNode* next = nullptr;
        for (const auto& child : current->mChildren) {
            if (child->mGroup == nullptr && child->mLabel == label) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            next = current->AppendChild(nullptr);
            next->mLabel = label;
        }
        current = next;
    }
    current->AppendChild(group);
}

} // namespace

GONativeOCMerge::GONativeOCMerge(GODocument& target, GODocument& source, GACloneStrategy& strategy)
    : mTarget(target), mSource(source), mStrategy(strategy) {}

void GONativeOCMerge::CollectPageGroups(const GADict& resources, std::vector<GADict>& groups) {
    if (!resources.IsValid())
        return;
    const GAObject properties = resources.Get("Properties");
    if (properties.GetType() != GAObjectImp::kDict)
        return;
    GADictIterator iterator{GADict(properties)};
    GAObject value;
    while (iterator.NextValue(value)) {
        if (OCMergeIsGroupDict(value))
            groups.emplace_back(value);
    }
}

void GONativeOCMerge::MergePage(const GADict& sourceResources) {
    GOOCProperties* source = mSource.GetOptionalContent();
    if (source == nullptr)
        return;
    GOOCProperties* target = mTarget.GetOptionalContent();
    // Noted before LoadOptionalContent(true) below can create the target's content, since
    // afterwards the two cases could no longer be told apart here.
    const bool targetWasEmpty = target == nullptr;
    // A list of the target's layers as they were before this page. Copies made below are not put
    // in it, so two equal source layers do not collapse into one.
    std::vector<GOOCGroup*> existing;
    if (target != nullptr) {
        GTable<GOOCGroup*> groups;
        target->GetOCGroups(groups);
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            if (groups[i] != nullptr)
                existing.push_back(groups[i]);
        }
    }
    std::vector<GADict> used;
    CollectPageGroups(sourceResources, used);
    // Leaving here keeps a target without optional content from getting any for a page that names
    // no layers.
    if (used.empty())
        return;
    const GADoc targetDoc = mTarget.GetPDFDoc();
    std::vector<AddedGroup> added;
    for (const GADict& dict : used) {
        GOOCGroup* group = source->FindGroup(dict);
        if (group == nullptr)
            continue;
        bool reused = false;
        for (auto it = existing.begin(); it != existing.end(); ++it) {
            if (group->GetDict().IsEquivalent((*it)->GetDict())) {
                mStrategy.ResetTopLevel();
                // Registering the pair lets later copies that refer to the source's layer use the
                // target's. The erase below uses up the match: if A and B both equal target layer
                // X, A is mapped to X and B is copied.
                mStrategy.RegisterCopy(group->GetDict(), (*it)->GetDict());
                existing.erase(it);
                reused = true;
                break;
            }
        }
        if (reused)
            continue;
        const GADict copy = OCMergeCopy(group->GetDict(), mStrategy, targetDoc);
        target = mTarget.LoadOptionalContent(true);
        // The group is not put in the order here; MergeOrder places it under the labels it had in
        // the source.
        added.push_back({group, target->AddGroup(copy, false)});
    }
    // Runs even when no layer was added, since alternate configurations of the source may still
    // have to be copied.
    MergeConfigs(added, targetWasEmpty);
}

void GONativeOCMerge::MergeConfigs(const std::vector<AddedGroup>& added, bool targetWasEmpty) {
    GOOCProperties* source = mSource.GetOptionalContent();
    GOOCProperties* target = mTarget.LoadOptionalContent(true);
    const GADoc targetDoc = mTarget.GetPDFDoc();
    GOOCConfigDict* sourceDefault = source->GetOCConfig();
    GOOCConfigDict* targetDefault = target->GetOCConfig();
    // Optional content made for this import has only the name of its placeholder default
    // configuration: the source's configuration replaces it whole.
    if (!targetWasEmpty && targetDefault->GetDict().GetCount() > 0)
        MergeOrder(*sourceDefault, *targetDefault, added);
    else
        target->SetDefaultConfig(OCMergeCopy(sourceDefault->GetDict(), mStrategy, targetDoc));

    GTable<GOOCConfigDict*> sourceAlternates;
    source->GetAlternateConfigs(sourceAlternates);
    GAPartialEquivalenceStrategy equivalence;
    for (const char* key : {"Order", "ON", "OFF"})
        equivalence.IgnoreKey(GName(key));
    // The ignored keys may be present in one configuration and absent in the other, so the number
    // of entries can differ although all that matters is equal.
    equivalence.SetCompareCounts(false);
    for (int32_t i = 0; i < sourceAlternates.GetCount(); ++i) {
        GOOCConfigDict* alternate = sourceAlternates[i];
        // Read again for each source configuration, because AddConfig below may have lengthened
        // the target's list.
        GTable<GOOCConfigDict*> targetAlternates;
        target->GetAlternateConfigs(targetAlternates);
        GOOCConfigDict* match = nullptr;
        for (int32_t j = 0; j < targetAlternates.GetCount() && match == nullptr; ++j) {
            if (alternate->GetDict()->IsEquivalent(targetAlternates[j]->GetDict(), equivalence))
                match = targetAlternates[j];
        }
        if (match != nullptr)
            MergeOrder(*alternate, *match, added);
        else
            target->AddConfig(OCMergeCopy(alternate->GetDict(), mStrategy, targetDoc));
    }
}

// Visits the source's order breadth first, so entries nearer the top are added first and siblings
// keep their sequence. Nodes whose group was not added for this page are passed over.
void GONativeOCMerge::MergeOrder(GOOCConfigDict& source, GOOCConfigDict& target,
                                 const std::vector<AddedGroup>& added) {
    std::deque<const GOOCOrderNode*> queue{&source};
    while (!queue.empty()) {
        const GOOCOrderNode* node = queue.front();
        queue.pop_front();
        for (const auto& child : node->mChildren)
            queue.push_back(child.get());
        if (node->mGroup == nullptr)
            continue;
        const AddedGroup* pair = nullptr;
        for (const AddedGroup& candidate : added) {
            if (candidate.mSource == node->mGroup) {
                pair = &candidate;
                break;
            }
        }
        if (pair == nullptr)
            continue;
        // Labels from the nearest collection outward, re-created from the outermost down so
        // that the target repeats the source's nesting.
        std::vector<GString> labels;
        // Inserting at the front turns the upward walk into an outermost-first list: a group below
        // "Electrical" below "Plans" meets "Electrical" first and ends with Plans, Electrical.
        // Parents that are groups, or have no label, add no level.
        for (const GOOCOrderNode* up = node->mParent; up != nullptr; up = up->mParent) {
            if (up->mGroup == nullptr && !up->mLabel.IsEmpty())
                labels.insert(labels.begin(), up->mLabel);
        }
        OCMergeInsertUnderLabels(target, labels, pair->mTarget);
    }
    // The insertions above changed the node tree, so the order is written once after the last of
    // them.
    target.WriteOrder();
    // Goes over the added pairs and not the order, so a layer the source's order does not list
    // gets its state too.
    for (const AddedGroup& pair : added)
        target.SetGroupState(pair.mTarget, source.IsGroupOn(pair.mSource));
}
