/*
 * Compares the layers of a document with the wanted default visibility and the wanted presence in
 * the default configuration's order tree, and logs the names of those that differ. During the walk
 * CheckOCGroup only remembers selected layers; the judging is done in LeaveDocument, once they
 * have been collected. The two findings go to separate records, the check's own and mPresence,
 * both prepared in ConfigurationCreated. FinishRun empties the remembered set.
 */
#include "visitors/structure/GOVCheckOCVisibility.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <deque>

namespace {
namespace checkocvisibility {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 494280;
const int32_t kAllLayersMessage = 494290;
const int32_t kWithNameMessage = 494291;
const int32_t kVisibilityMessage = 4310046;
const int32_t kPresenceMessage = 4310047;
const int32_t kVisibleText = 494203;
const int32_t kInvisibleText = 494204;
const int32_t kPresentText = 494206;
const int32_t kNotPresentText = 494207;
// Same order as the setting tags 0 to 10 in the class. Publish and Load both receive this array,
// so an entry moved here would put a setting under another key. "MatchCase" and "RestrictToName"
// stand at the places of the ignore-case and all-layers tags, whose flags have the opposite sense.
const char* const kKeys[11] = {
    "CheckVisible",   "Visible",           "CheckLayersPalette", "InLayersPalette",
    "LayerName",      "MatchCase",         "SubString",          "Not",
    "RestrictToName", "RegularExpression", "OnlySelectedLayers"};
const GName kLayerNameKey("LayerName");
const GName kLayerName2Key("LayerName2");
const GName kVisibleKey("Visible");
const GName kPresentKey("Present");

// A name that can't be read counts as empty, so one such layer doesn't end the check for the
// others.
GString NameOf(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace checkocvisibility
} // namespace

GOVCheckOCVisibility::GOVCheckOCVisibility() : mSettings(false), mPresence(nullptr) {
    using namespace checkocvisibility;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind) |
                                     GOObjectKindSet(kPageKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kOCGroupKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// The presence record belongs to one configured check, so a copy starts without it and gets its
// own in ConfigurationCreated.
GOVCheckOCVisibility::GOVCheckOCVisibility(const GOVCheckOCVisibility& other)
    : GOVDefaultCheck(other), mSettings(other.mSettings), mPresence(nullptr) {}

GOVCheckOCVisibility::~GOVCheckOCVisibility() = default;

GOVisitorBase* GOVCheckOCVisibility::Clone() const {
    return new GOVCheckOCVisibility(*this);
}

int32_t GOVCheckOCVisibility::GetVersion() const {
    return checkocvisibility::kVersion;
}

void GOVCheckOCVisibility::GetName(GString& out) const {
    LookupLocalizedString(checkocvisibility::kNameMessage, out);
}

void GOVCheckOCVisibility::GetDescription(GString& out) const {
    using namespace checkocvisibility;
    // The only-selected flag wins over the all-layers flag, which is looked at only when the first
    // is off.
    LookupLocalizedString(mSettings.mOnlySelected
                              ? kNameMessage
                              : (mSettings.mAllLayers ? kAllLayersMessage : kWithNameMessage),
                          out);
}

void GOVCheckOCVisibility::WriteSettings(const GOTaggedRecord& record) const {
    mSettings.Write(record, kCheckVisibleTag);
}

bool GOVCheckOCVisibility::ReadSettings(const GOTaggedRecord& record) {
    // The reset has to come before Read, or it would overwrite what the record supplies.
    mSettings.ResetUnversioned();
    mSettings.Read(record, ReadVersions(record), kCheckVisibleTag);
    PublishValues();
    return true;
}

void GOVCheckOCVisibility::Publish(bool declare) {
    mSettings.Publish(*this, checkocvisibility::kKeys, declare);
}

void GOVCheckOCVisibility::PublishDefaults() {
    Publish(true);
}

void GOVCheckOCVisibility::PublishValues() {
    Publish(false);
}

void GOVCheckOCVisibility::LoadSettings() {
    mSettings.Load(*this, checkocvisibility::kKeys);
}

void GOVCheckOCVisibility::ConfigurationCreated() {
    using namespace checkocvisibility;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (mSettings.mJudgeVisible) {
        SetMessage(kVisibilityMessage);
        // The text names the state that was found, not the wanted one: when visible layers are
        // wanted, the reported ones are invisible. The presence text below is turned round in the
        // same way.
        if (own && IsRecordEnabled(own))
            LogStringIDInRecord(own, kVisibleKey,
                                mSettings.mVisible ? kInvisibleText : kVisibleText);
    }
    // This record is created even when presence is not judged; only its message and text depend on
    // mJudgeOrder.
    mPresence = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mPresence && mSettings.mJudgeOrder) {
        SetRecordMessage(mPresence, kPresenceMessage);
        if (IsRecordEnabled(mPresence))
            LogStringIDInRecord(mPresence, kPresentKey,
                                mSettings.mInOrder ? kNotPresentText : kPresentText);
    }
}

void GOVCheckOCVisibility::FinishRun() {
    // Without this, layers selected in one run would still count as selected in the next.
    mSelected.Clear();
    GOVDefaultCheck::FinishRun();
}

void GOVCheckOCVisibility::CheckOCGroup(GOOCGroup* group) {
    mSelected.AddIfSelected(group);
}

void GOVCheckOCVisibility::LeaveDocument(GODocument* document) {
    using namespace checkocvisibility;
    GOVDefaultCheck::LeaveDocument(document);
    // When only selected layers count and none was selected, nothing could be reported, so the
    // optional content is not even loaded.
    if (!document || (mSettings.mOnlySelected && mSelected.GetCount() == 0))
        return;
    GOOCProperties* properties = document->LoadOptionalContent(false);
    GOOCConfigDict* config = properties ? properties->GetOCConfig() : nullptr;
    if (!config)
        return;
    // Candidates are the layers whose name the settings choose. Selection is left out here and
    // tested by judged just before a layer is logged.
    GTable<GOOCGroup*> all;
    properties->GetOCGroups(all);
    GTable<GOOCGroup*> candidates;
    for (int32_t i = 0; i < all.GetCount(); ++i)
        if (mSettings.Chooses(NameOf(*all[i])))
            candidates.Append(all[i]);
    auto judged = [this](GOOCGroup* group) {
        return !mSettings.mOnlySelected || mSelected.Contains(group);
    };
    if (mSettings.mJudgeVisible)
        for (int32_t i = 0; i < candidates.GetCount(); ++i) {
            // A layer whose state equals the wanted one is in order and is skipped.
            if (!judged(candidates[i]) || config->IsGroupOn(candidates[i]) == mSettings.mVisible)
                continue;
            UseUniqueObjectID();
            LogString(GetRecordConfiguration(), kLayerNameKey, NameOf(*candidates[i]));
        }
    // The visibility pass above needs the full candidate list, so it must run before the order
    // walk, which removes entries from it.
    if (!mSettings.mJudgeOrder)
        return;
    GTable<GOOCGroup*> found;
    // Walks the order tree breadth first with a queue instead of recursion, so deep nesting uses
    // no call stack.
    std::deque<const GOOCOrderNode*> queue;
    for (const auto& child : config->mChildren)
        queue.push_back(child.get());
    while (!queue.empty()) {
        const GOOCOrderNode* node = queue.front();
        queue.pop_front();
        // A node without a group gives -1 and is not matched, but its children are still queued.
        const int32_t at = node->mGroup ? candidates.IndexOf(node->mGroup) : -1;
        if (at >= 0) {
            found.Append(node->mGroup);
            // Removal makes a layer listed twice count once, and leaves in candidates just the
            // layers the tree doesn't mention.
            candidates.RemoveAt(at);
        }
        for (const auto& child : node->mChildren)
            queue.push_back(child.get());
    }
    // With candidates A, B and C and a tree that lists B twice, found ends as B and candidates as
    // A and C. If presence is wanted, A and C are reported; if absence is wanted, B is.
    const GTable<GOOCGroup*>& reported = mSettings.mInOrder ? candidates : found;
    for (int32_t i = 0; i < reported.GetCount(); ++i) {
        if (!judged(reported[i]))
            continue;
        UseUniqueObjectID();
        LogString(mPresence, kLayerName2Key, NameOf(*reported[i]));
    }
}

void CreateCheckOCVisibility(GOVisitorRegistration&) {
    Register(new GOVCheckOCVisibility());
}
