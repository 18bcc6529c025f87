#include "visitors/structure/GOVChangeOCVisibility.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOOCGroup.h"
#include "model/GOObjectKindSet.h"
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
const char* const kKeys[11] = {"ChangeVisible",     "Visible",           "ChangeLayersPalette",
                               "InLayersPalette",   "LayerName",         "MatchCase",
                               "SubString",         "NotContains",       "RestrictToName",
                               "RegularExpression", "OnlySelectedLayers"};
const GName kLayerNameKey("LayerName");
const GName kLayerName2Key("LayerName2");
const GName kVisibleKey("Visible");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

GString NameOf(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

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
    for (int32_t i = int32_t(node.mChildren.size()) - 1; i >= 0; --i) {
        GOOCOrderNode& child = *node.mChildren[size_t(i)];
        removed += RemoveNodesOf(child, group);
        if (child.mGroup == group) {
            // The layer's own sub-list stays in the order, without the layer.
            std::vector<std::unique_ptr<GOOCOrderNode>> kept = std::move(child.mChildren);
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
    : mChangeVisible(true), mVisible(true), mChangePalette(true), mInPalette(true),
      mIgnoreCase(true), mSubstring(false), mNegation(false), mAllLayers(true), mRegex(false),
      mOnlySelected(true), mAppended(nullptr), mRemoved(nullptr) {
    mStrategy.RemoveKinds(GOObjectKindSet(changeocvisibility::kPageKind));
    SetID(kVisitorID);
    SetFlags(changeocvisibility::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeOCVisibility::GOVChangeOCVisibility(const GOVChangeOCVisibility& other)
    : GOVDefaultChange(other), mChangeVisible(other.mChangeVisible), mVisible(other.mVisible),
      mChangePalette(other.mChangePalette), mInPalette(other.mInPalette), mPattern(other.mPattern),
      mIgnoreCase(other.mIgnoreCase), mSubstring(other.mSubstring), mNegation(other.mNegation),
      mAllLayers(other.mAllLayers), mRegex(other.mRegex), mOnlySelected(other.mOnlySelected),
      mAppended(nullptr), mRemoved(nullptr) {}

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
    LookupLocalizedString(
        mOnlySelected ? kNameMessage : (mAllLayers ? kAllLayersMessage : kWithNameMessage), out);
}

void GOVChangeOCVisibility::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kChangeVisibleTag, mChangeVisible);
    record.WriteBool(kVisibleTag, mVisible);
    record.WriteBool(kChangePaletteTag, mChangePalette);
    record.WriteBool(kInPaletteTag, mInPalette);
    record.WriteText(kNameTag, mPattern);
    record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    record.WriteBool(kSubstringTag, mSubstring);
    record.WriteBool(kNegationTag, mNegation);
    record.WriteBool(kAllLayersTag, mAllLayers);
    if (mRegex || mOnlySelected)
        record.WriteBool(kRegexTag, mRegex);
    if (mOnlySelected)
        record.WriteBool(kOnlySelectedTag, mOnlySelected);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mOnlySelected ? 3 : (mRegex ? 2 : 1)});
}

bool GOVChangeOCVisibility::ReadSettings(const GOTaggedRecord& record) {
    mRegex = false;
    mOnlySelected = false;
    const int32_t version = ReadVersions(record);
    if (version >= 1 && version <= 3) {
        if (version == 3)
            record.ReadBool(kOnlySelectedTag, mOnlySelected);
        if (version >= 2)
            record.ReadBool(kRegexTag, mRegex);
        record.ReadBool(kChangeVisibleTag, mChangeVisible);
        record.ReadBool(kVisibleTag, mVisible);
        record.ReadBool(kChangePaletteTag, mChangePalette);
        record.ReadBool(kInPaletteTag, mInPalette);
        record.ReadText(kNameTag, mPattern);
        record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
        record.ReadBool(kSubstringTag, mSubstring);
        record.ReadBool(kNegationTag, mNegation);
        record.ReadBool(kAllLayersTag, mAllLayers);
    }
    PublishValues();
    return true;
}

void GOVChangeOCVisibility::Publish(bool declare) {
    using namespace changeocvisibility;
    const bool flags[11] = {mChangeVisible, mVisible,     mChangePalette, mInPalette,
                            false,          !mIgnoreCase, mSubstring,     mNegation,
                            !mAllLayers,    mRegex,       mOnlySelected};
    for (int32_t i = 0; i < 11; ++i) {
        GSharedObject<GValueImp> value(
            i == 4 ? static_cast<GValueImp*>(new GConcreteValueImp<GString>(mPattern))
                   : new GConcreteValueImp<bool>(flags[i]));
        if (declare)
            DeclareSetting(GBuffer(kKeys[i]), value);
        else
            SetSetting(GBuffer(kKeys[i]), value);
    }
}

void GOVChangeOCVisibility::PublishDefaults() {
    Publish(true);
}

void GOVChangeOCVisibility::PublishValues() {
    Publish(false);
}

void GOVChangeOCVisibility::LoadSettings() {
    using namespace changeocvisibility;
    bool* members[11] = {&mChangeVisible, &mVisible,    &mChangePalette, &mInPalette,
                         nullptr,         &mIgnoreCase, &mSubstring,     &mNegation,
                         &mAllLayers,     &mRegex,      &mOnlySelected};
    for (int32_t i = 0; i < 11; ++i) {
        const GSharedObject<GValueImp> value = GetSetting(GBuffer(kKeys[i]));
        if (i == 4) {
            if (const GString* pattern = GetValueAs<GString>(value.Get()))
                mPattern = *pattern;
            continue;
        }
        if (const bool* flag = GetValueAs<bool>(value.Get()))
            *members[i] = (i == 5 || i == 8) ? !*flag : *flag;
    }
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
    if (own && IsRecordEnabled(own))
        LogStringIDInRecord(own, kVisibleKey, mVisible ? kVisibleText : kInvisibleText);
}

void GOVChangeOCVisibility::VisitOCGroup(GOOCGroup* group) {
    if (!group || (mOnlySelected && !group->IsSelected()))
        return;
    if (ChangeOCGroup(group) & 3)
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

int32_t GOVChangeOCVisibility::ChangeOCGroup(GOOCGroup* group) {
    using namespace changeocvisibility;
    if (!group)
        return kUnchanged;
    const GString name = NameOf(*group);
    if (!mAllLayers && !mPattern.Matches(name, mIgnoreCase, mSubstring, mNegation, mRegex))
        return kUnchanged;
    GOOCConfigDict* config = group->GetOwner() ? group->GetOwner()->GetOCConfig() : nullptr;
    if (!config)
        return kUnchanged;
    int32_t result = kUnchanged;
    if (mChangeVisible && config->IsGroupOn(group) != mVisible) {
        config->SetGroupState(group, mVisible);
        UseUniqueObjectID();
        LogString(GetRecordConfiguration(), kLayerNameKey, name);
        result = kChanged;
    }
    if (!mChangePalette)
        return result;
    if (mInPalette) {
        GString label;
        LookupLocalizedString(kRecoveredLabel, label);
        GOOCOrderNode* labelNode = nullptr;
        if (TreeHolds(*config, group, labelNode, label))
            return result;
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
