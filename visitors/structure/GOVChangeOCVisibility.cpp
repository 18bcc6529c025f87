/*
 * Changes two things for the chosen layers: their on or off state in the document's layer
 * configuration and their place in its layer tree. VisitOCGroup applies the selection test and
 * hands the layer to ChangeOCGroup, which judges the name, sets the state and then adds or removes
 * tree nodes. The tree helpers start from the configuration object itself, which is the root node
 * of the order. ConfigurationCreated makes the records for additions and removals, so it has to
 * run before such findings are logged.
 */
#include "visitors/structure/GOVChangeOCVisibility.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <deque>
#include <memory>

namespace {
namespace changeocvisibility {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kPageKind = 3;
const int32_t kNameMessage = 494200;
const int32_t kAllLayersMessage = 494296;
const int32_t kWithNameMessage = 494297;
const int32_t kVisibilityMessage = 4310040;
const int32_t kAppendedMessage = 4310041;
const int32_t kRemovedMessage = 4310498;
const int32_t kVisibleText = 494203;
const int32_t kInvisibleText = 494204;
const int32_t kRecoveredLabel = 494208;
// The entries follow the class's tags 1 to 11: index 0 goes with tag 1, index 10 with tag 11.
// Publishing and loading share this array, so a new order of entries would pair keys with other
// settings.
const char* const kKeys[11] = {"ChangeVisible",     "Visible",           "ChangeLayersPalette",
                               "InLayersPalette",   "LayerName",         "MatchCase",
                               "SubString",         "NotContains",       "RestrictToName",
                               "RegularExpression", "OnlySelectedLayers"};
const GName kLayerNameKey("LayerName");
const GName kLayerName2Key("LayerName2");
const GName kVisibleKey("Visible");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// A layer whose name cannot be read is judged and logged under an empty name, so the exception
// does not end the visit.
GString NameOf(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

// Searches breadth first below the root; the root itself is not compared. The search goes on after
// a hit because it also looks for the label: lastLabel ends as the last match in that order and
// keeps its old value when none fits. A node with a group does not count as a label, even when the
// texts agree.
bool TreeHolds(const GOOCOrderNode& root, const GOOCGroup* group, GOOCOrderNode*& lastLabel,
               const GString& label) {
    bool found = false;
    std::deque<GOOCOrderNode*> queue;
    for (const auto& child : root.mChildren)
        queue.push_back(child.get());
    while (!queue.empty()) {
        GOOCOrderNode* node = queue.front();
        queue.pop_front();
        if (node->mGroup == group)
            found = true;
        if (!node->mGroup && node->mLabel == label)
            lastLabel = node;
        for (const auto& child : node->mChildren)
            queue.push_back(child.get());
    }
    return found;
}

// Removes every node of the layer below the node, children from the last to the first; the
// count of removed nodes.
int32_t RemoveNodesOf(GOOCOrderNode& node, const GOOCGroup* group) {
    int32_t removed = 0;
    // Going backwards keeps the lower indexes valid while nodes are erased and inserted at i. With
    // [A, L[B, C], D] and L to remove, i = 2 leaves D, i = 1 gives [A, B, C, D], and i = 0 looks
    // at A; the count is 1.
    for (int32_t i = int32_t(node.mChildren.size()) - 1; i >= 0; --i) {
        GOOCOrderNode& child = *node.mChildren[size_t(i)];
        // The sub-list is cleared first, so the nodes that move up below hold no further node of
        // the layer and need no second look.
        removed += RemoveNodesOf(child, group);
        if (child.mGroup == group) {
            // The layer's own sub-list stays in the order, without the layer.
            std::vector<std::unique_ptr<GOOCOrderNode>> kept = std::move(child.mChildren);
            // Erasing destroys the child, so its children have to be moved out before this line.
            node.mChildren.erase(node.mChildren.begin() + i);
            for (size_t k = 0; k < kept.size(); ++k) {
                kept[k]->mParent = &node;
                node.mChildren.insert(node.mChildren.begin() + i + int32_t(k), std::move(kept[k]));
            }
            ++removed;
        }
    }
    return removed;
}

} // namespace changeocvisibility
} // namespace

GOVChangeOCVisibility::GOVChangeOCVisibility()
    : mSettings(true), mAppended(nullptr), mRemoved(nullptr) {
    mStrategy.RemoveKinds(GOObjectKindSet(changeocvisibility::kPageKind));
    SetID(kVisitorID);
    SetFlags(changeocvisibility::kWorkflowFlags);
    PublishDefaults();
}

// A copy takes the settings but not the record pointers; they stay null until its own
// ConfigurationCreated.
GOVChangeOCVisibility::GOVChangeOCVisibility(const GOVChangeOCVisibility& other)
    : GOVDefaultChange(other), mSettings(other.mSettings), mAppended(nullptr), mRemoved(nullptr) {}

GOVChangeOCVisibility::~GOVChangeOCVisibility() = default;

GOVisitorBase* GOVChangeOCVisibility::Clone() const {
    return new GOVChangeOCVisibility(*this);
}

int32_t GOVChangeOCVisibility::GetVersion() const {
    return changeocvisibility::kVersion;
}

void GOVChangeOCVisibility::GetName(GString& out) const {
    LookupLocalizedString(changeocvisibility::kNameMessage, out);
}

void GOVChangeOCVisibility::GetDescription(GString& out) const {
    using namespace changeocvisibility;
    LookupLocalizedString(mSettings.mOnlySelected
                              ? kNameMessage
                              : (mSettings.mAllLayers ? kAllLayersMessage : kWithNameMessage),
                          out);
}

void GOVChangeOCVisibility::WriteSettings(const GOTaggedRecord& record) const {
    mSettings.Write(record, kChangeVisibleTag);
}

bool GOVChangeOCVisibility::ReadSettings(const GOTaggedRecord& record) {
    mSettings.ResetUnversioned();
    mSettings.Read(record, ReadVersions(record), kChangeVisibleTag);
    // Published after reading, so the settings seen from outside match the record.
    PublishValues();
    return true;
}

void GOVChangeOCVisibility::Publish(bool declare) {
    mSettings.Publish(*this, changeocvisibility::kKeys, declare);
}

void GOVChangeOCVisibility::PublishDefaults() {
    Publish(true);
}

void GOVChangeOCVisibility::PublishValues() {
    Publish(false);
}

void GOVChangeOCVisibility::LoadSettings() {
    mSettings.Load(*this, changeocvisibility::kKeys);
}

void GOVChangeOCVisibility::ConfigurationCreated() {
    using namespace changeocvisibility;
    SetMessage(kVisibilityMessage);
    mAppended = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mAppended)
        SetRecordMessage(mAppended, kAppendedMessage);
    mRemoved = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mRemoved)
        SetRecordMessage(mRemoved, kRemovedMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    // The wanted state is the same for all layers of a run, so it is logged once here and not with
    // each layer.
    if (own && IsRecordEnabled(own))
        LogStringIDInRecord(own, kVisibleKey, mSettings.mVisible ? kVisibleText : kInvisibleText);
}

void GOVChangeOCVisibility::VisitOCGroup(GOOCGroup* group) {
    if (!group || (mSettings.mOnlySelected && !group->IsSelected()))
        return;
    if (ChangeOCGroup(group) & 3)
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

int32_t GOVChangeOCVisibility::ChangeOCGroup(GOOCGroup* group) {
    using namespace changeocvisibility;
    if (!group)
        return kUnchanged;
    const GString name = NameOf(*group);
    if (!mSettings.Chooses(name))
        return kUnchanged;
    GOOCConfigDict* config = group->GetOwner() ? group->GetOwner()->GetOCConfig() : nullptr;
    if (!config)
        return kUnchanged;
    int32_t result = kUnchanged;
    // The present state is compared first, so a layer already in the wanted state gives no finding
    // and no write.
    if (mSettings.mJudgeVisible && config->IsGroupOn(group) != mSettings.mVisible) {
        config->SetGroupState(group, mSettings.mVisible);
        UseUniqueObjectID();
        LogString(GetRecordConfiguration(), kLayerNameKey, name);
        result = kChanged;
    }
    if (!mSettings.mJudgeOrder)
        return result;
    if (mSettings.mInOrder) {
        GString label;
        LookupLocalizedString(kRecoveredLabel, label);
        GOOCOrderNode* labelNode = nullptr;
        // A layer found at any depth stays where it is, so a second run does not list it twice.
        // The result of the visibility step is still returned: 3 if the state was changed above,
        // else 0.
        if (TreeHolds(*config, group, labelNode, label))
            return result;
        // Missing layers gather below one label node, recognised by its text. The first missing
        // layer makes the node at the end of the top level, and the next one finds it there.
        if (!labelNode) {
            config->mChildren.push_back(std::make_unique<GOOCOrderNode>(config, nullptr));
            labelNode = config->mChildren.back().get();
            labelNode->mLabel = label;
        }
        labelNode->AppendChild(group);
        UseUniqueObjectID();
        LogString(mAppended, kLayerName2Key, name);
        config->WriteOrder();
        return kChanged;
    }
    const int32_t removed = RemoveNodesOf(*config, group);
    // Each removed node gets its own finding and object ID: a layer listed twice in the tree gives
    // two.
    for (int32_t i = 0; i < removed; ++i) {
        UseUniqueObjectID();
        LogString(mRemoved, kLayerName2Key, name);
    }
    if (removed > 0) {
        config->WriteOrder();
        result = kChanged;
    }
    return result;
}

void CreateChangeOCVisibility(GOVisitorRegistration&) {
    Register(new GOVChangeOCVisibility());
}
