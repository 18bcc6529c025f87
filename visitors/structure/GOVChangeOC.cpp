/*
 * Puts the selected page objects and annotations into layers, optionally taking them out of all
 * other layers first. One class serves two modes told apart by GetID: the layer is either found or
 * created by name, or given as a second selection. ExpandInto surrounds a clone of this visitor
 * with the steps that prepare the selections and tidy up after it. When that clone runs,
 * VisitOCGroup has to collect the target layers before ChangeAnnotation and ChangeContentObject
 * can use them, and FinishRun drops them again.
 */
#include "visitors/structure/GOVChangeOC.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOSubPath.h"
#include "model/native/GOOCMemberDict.h"
#include "model/native/GOOCVisibilityNode.h"
#include "model/resources/GOOCProperties.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/services/GOOCMemberships.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"
#include "visitors/structure/GOVEnsureLayerExistsAndIsSelected.h"
#include "visitors/structure/GOVRemoveEmptyLayers.h"
#include "visitors/structure/GOVSelectLayersByName.h"

#include <memory>

namespace {
namespace changeoc {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x0C01FC80;
const int32_t kAnnotationKind = 50;
const int32_t kLayerWithNameName = 474473;
const int32_t kSelectedLayersName = 494179;
const int32_t kAssignToLayers = 474470;
const int32_t kAddToLayers = 474471;
const int32_t kAssignToLayerWithName = 474472;
const int32_t kAddToLayerWithName = 474473;
const int32_t kAssignedMessage = 4310049;
const int32_t kAddedMessage = 4310045;
const int32_t kEmptyNameMessage = 494176;
const GBuffer kLayerNameKey("LayerName");
const GBuffer kRemoveKey("RemoveFromOtherLayers");
const GBuffer kOCTag("OC");
const GName kLayerNameReportKey("LayerName");

void Expand(const GOVisitorBase& visitor, GTable<GOVisitorBase*>& runList) {
    visitor.ExpandInto(runList);
}

void ExpandOperator(int32_t code, GTable<GOVisitorBase*>& runList) {
    Expand(GOVSelectOperator(code), runList);
}

void ExpandRoll(int32_t depth, int32_t distance, GTable<GOVisitorBase*>& runList) {
    Expand(GOVSelectOperatorRoll(depth, distance), runList);
}

// Used while reporting a change already made, so a layer whose name cannot be read is reported
// with an empty name instead of raising a GException.
GString LayerNameOrEmpty(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace changeoc
} // namespace

GOVChangeOC::GOVChangeOC(int32_t id, const GString& layerName, bool removeFromOtherLayers)
    : mLayerName(layerName), mRemoveFromOtherLayers(removeFromOtherLayers) {
    using namespace changeoc;
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                       GOObjectKindSet(kAnnotationKind));
    // Taken out after the wide sets are added, so subpaths stay excluded even if those sets cover
    // them.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSubPath::kKind));
    SetID(id);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// Written out by hand to leave out mTargets and mProperties, which belong to a single run; the
// clone placed in the run list starts with both empty. A new setting must be added here, or clones
// will lose it.
GOVChangeOC::GOVChangeOC(const GOVChangeOC& other)
    : GOVDefaultChange(other), mLayerName(other.mLayerName),
      mRemoveFromOtherLayers(other.mRemoveFromOtherLayers) {}

GOVChangeOC::~GOVChangeOC() = default;

GOVisitorBase* GOVChangeOC::Clone() const {
    return new GOVChangeOC(*this);
}

bool GOVChangeOC::Validate(GString& why) const {
    // A name is only required in the mode that looks the layer up by name, and a variable bound to
    // "LayerName" can stand in for an empty one.
    if (GetID() == kSelectedLayersID || !mLayerName.IsEmpty() ||
        GetVariableBindings().Find(GName("LayerName")))
        return true;
    LookupLocalizedString(changeoc::kEmptyNameMessage, why);
    return false;
}

void GOVChangeOC::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using namespace changeoc;
    const bool selectedLayers = GetID() == kSelectedLayersID;
    // The selected objects with clips of their own, joined by their clipping objects.
    Expand(GOVChangeIsolateClippaths(true), runList);
    ExpandOperator(GOVSelectOperator::kDuplicateTop, runList);
    Expand(GOVSelectClipIfObjectSelected(), runList);
    ExpandOperator(GOVSelectOperator::kOr, runList);
    if (selectedLayers) {
        ExpandRoll(3, 1, runList);
    } else {
        // The layer's selection waits below the objects until the objects are in the layer: the
        // entries of a run finish the document one after the other, so a layer made here and
        // checked for content before that would always be found empty and removed.
        Expand(GOVEnsureLayerExistsAndIsSelected(mLayerName), runList);
        ExpandRoll(2, 1, runList);
    }
    // Both branches build the same thing, a selection of the layers that are not targets, and
    // place it directly below the objects for GOVChangeRemoveFromOC.
    if (mRemoveFromOtherLayers) {
        if (selectedLayers) {
            ExpandRoll(2, 1, runList);
            // The negation works on a duplicate because the layers' own selection is still needed
            // by the clone further down.
            ExpandOperator(GOVSelectOperator::kDuplicateTop, runList);
            ExpandOperator(GOVSelectOperator::kNot, runList);
            ExpandRoll(3, 2, runList);
        } else {
            // Selecting by name and negating leaves the entry made by
            // GOVEnsureLayerExistsAndIsSelected untouched, so it is still there for the clean-up
            // of empty layers.
            Expand(GOVSelectLayersByName(mLayerName, false, false, false, false), runList);
            ExpandOperator(GOVSelectOperator::kNot, runList);
            ExpandRoll(2, 1, runList);
        }
        Expand(GOVChangeRemoveFromOC(false), runList);
        // Brings the helper selection to the top and discards it, so the stack is the same as if
        // this block had been skipped: objects on top, target layers beneath.
        ExpandRoll(2, 1, runList);
        ExpandOperator(GOVSelectOperator::kRemoveTop, runList);
    }
    // Appends a copy instead of expanding further, since this is the visitor that does the
    // assigning. It relies on the layers' selection lying right under the objects' one.
    runList.Append(Clone());
    ExpandOperator(GOVSelectOperator::kRemoveTop, runList);
    if (selectedLayers) {
        ExpandRoll(2, 1, runList);
    } else {
        // A layer made for objects of which none was selected goes again.
        Expand(GOVRemoveEmptyLayers(true), runList);
        ExpandOperator(GOVSelectOperator::kRemoveTop, runList);
    }
}

void GOVChangeOC::FinishRun() {
    // The targets are plain pointers to layers and the properties are keyed by such pointers, so
    // neither may outlive the run; left in place, they would also count as targets in the next
    // one.
    mTargets.RemoveAll();
    mProperties.clear();
    GOVDefaultChange::FinishRun();
}

int32_t GOVChangeOC::GetVersion() const {
    return changeoc::kVersion;
}

void GOVChangeOC::GetName(GString& out) const {
    using namespace changeoc;
    LookupLocalizedString(GetID() == kSelectedLayersID ? kSelectedLayersName : kLayerWithNameName,
                          out);
}

void GOVChangeOC::GetDescription(GString& out) const {
    using namespace changeoc;
    if (GetID() == kSelectedLayersID)
        LookupLocalizedString(mRemoveFromOtherLayers ? kAssignToLayers : kAddToLayers, out);
    else
        LookupLocalizedString(mRemoveFromOtherLayers ? kAssignToLayerWithName : kAddToLayerWithName,
                              out);
}

// Two operands when the layers are selected by the user of the action, one when only the objects
// are, because the named layer's selection is produced during expansion.
int32_t GOVChangeOC::OperandCount() const {
    return GetID() == kSelectedLayersID ? 2 : 1;
}

void GOVChangeOC::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kLayerNameTag, mLayerName);
    record.WriteBool(kRemoveFromOtherLayersTag, mRemoveFromOtherLayers);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{changeoc::kVersion});
}

bool GOVChangeOC::ReadSettings(const GOTaggedRecord& record) {
    // Cleared before the version check, so a record with another version, say 2, ends with an
    // empty name and no removal instead of a mix of old and new values.
    mLayerName = GString();
    mRemoveFromOtherLayers = false;
    if (ReadVersions(record) == changeoc::kVersion) {
        record.ReadText(kLayerNameTag, mLayerName);
        record.ReadBool(kRemoveFromOtherLayersTag, mRemoveFromOtherLayers);
    }
    // Keeps the named settings equal to the members, which LoadSettings would otherwise overwrite
    // with outdated values.
    PublishValues();
    return true;
}

void GOVChangeOC::Publish(bool declare) {
    using namespace changeoc;
    const GSharedObject<GValueImp> name(new GConcreteValueImp<GString>(mLayerName));
    const GSharedObject<GValueImp> remove(new GConcreteValueImp<bool>(mRemoveFromOtherLayers));
    if (declare) {
        DeclareSetting(kLayerNameKey, name);
        DeclareSetting(kRemoveKey, remove);
    } else {
        SetSetting(kLayerNameKey, name);
        SetSetting(kRemoveKey, remove);
    }
}

void GOVChangeOC::PublishDefaults() {
    Publish(true);
}

void GOVChangeOC::PublishValues() {
    Publish(false);
}

void GOVChangeOC::LoadSettings() {
    using namespace changeoc;
    if (const GString* name = GetValueAs<GString>(GetSetting(kLayerNameKey).Get()))
        mLayerName = *name;
    if (const bool* remove = GetValueAs<bool>(GetSetting(kRemoveKey).Get()))
        mRemoveFromOtherLayers = *remove;
}

void GOVChangeOC::ConfigurationCreated() {
    using namespace changeoc;
    SetMessage(mRemoveFromOtherLayers ? kAssignedMessage : kAddedMessage);
    // With a named layer the name is the same for the entire run and is reported once here; with
    // selected layers ReportAdded gives the name with each instance.
    if (GetID() == kLayerWithNameID && HasRecordConfiguration())
        AddReportStringValue(GetRecordConfiguration(), kLayerNameReportKey, mLayerName);
}

// Gathers the target layers, each once. For selected layers the answer lies one entry down, so the
// top is popped, the entry below read, and the top pushed back. With the top false and the one
// below true, the layer becomes a target and its top is false again afterwards. In the other mode
// every visited layer that matches the name is taken, so several may qualify.
void GOVChangeOC::VisitOCGroup(GOOCGroup* group) {
    if (group != nullptr) {
        if (GetID() == kSelectedLayersID) {
            // The layer operand lies below the objects' entry.
            const bool top = group->IsSelected();
            group->Pop();
            try {
                if (group->IsSelected() && mTargets.IndexOf(group) < 0)
                    mTargets.Append(group);
            } catch (...) {
                // Restores the stack on the error path too; a lost entry would shift every later
                // selection step for this layer.
                group->PushSelection(top);
                throw;
            }
            group->PushSelection(top);
        } else if (GOVLayerHasName(*group, mLayerName) && mTargets.IndexOf(group) < 0) {
            mTargets.Append(group);
        }
    }
    GOVDefaultChange::VisitOCGroup(group);
}

// Appends to missing those targets that none of the memberships refers to, in target order. The
// callers stop when nothing is appended, which keeps objects already in place from being changed
// or reported again.
void GOVChangeOC::MissingTargets(const GTable<GOOCGroupBase*>& memberships, Layers& missing) const {
    for (int32_t i = 0; i < mTargets.GetCount(); ++i)
        if (!GOOCMemberships::AnyMembershipRefers(memberships, mTargets[i]))
            missing.Append(mTargets[i]);
}

GSharedObject<GOMarkedContentProperty> GOVChangeOC::LayerProperty(GOOCGroup* layer) {
    // The lookup inserts a null entry for a layer seen for the first time, which is then filled.
    // All content put into one layer during a run therefore shares a single property object.
    GSharedObject<GOMarkedContentProperty>& property = mProperties[layer];
    if (property.IsNull())
        property = GSharedObject<GOMarkedContentProperty>(
            new GOMarkedContentProperty(changeoc::kOCTag, layer->GetDict()));
    return property;
}

// Reports one changed object. A named layer gives one instance, however many layers matched.
// Selected layers give one instance per added layer: with three, a unique object ID is requested
// before each, and with one, none is requested.
void GOVChangeOC::ReportAdded(const Layers& added) {
    using namespace changeoc;
    if (GetID() == kLayerWithNameID) {
        if (HasRecordConfiguration())
            AddOwnInstance();
        return;
    }
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    bool unique = false;
    for (int32_t i = 0; i < added.GetCount(); ++i) {
        if (added.GetCount() > 1) {
            UseUniqueObjectID();
            unique = true;
        }
        if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
            continue;
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kLayerNameReportKey))
            AddValue(configuration, kLayerNameReportKey,
                     GrValueRef(new GrValueString(LayerNameOrEmpty(*added[i]))));
    }
    // Ends the use of unique IDs so that they do not carry over to the next object's report.
    if (unique)
        ClearUniqueObjectID();
}

// An annotation has just one /OC entry, so joining further layers means replacing that entry with
// something that covers the old membership and the new layers together. The entry is written last,
// and each early return leaves the annotation as it was.
int32_t GOVChangeOC::ChangeAnnotation(GOAnnotation* annotation) {
    GODocument* document = GOContextStack::CurrentDocument();
    GOOCProperties* properties = document ? document->GetOptionalContent() : nullptr;
    if (annotation == nullptr || properties == nullptr || mTargets.GetCount() == 0)
        return 0;
    GOOCGroupBase* membership = GOOCMemberships::GetAnnotationOCMembership(annotation, document);
    GTable<GOOCGroupBase*> memberships;
    if (membership != nullptr)
        memberships.Append(membership);
    Layers missing;
    MissingTargets(memberships, missing);
    if (missing.GetCount() == 0)
        return 0;
    GADict newMembership;
    if (membership != nullptr && membership->IsMemberDict()) {
        auto* old = static_cast<GOOCMemberDict*>(membership);
        // The change is made on a copy because other objects may refer to the same membership
        // dictionary.
        GOOCMemberDict* copy = old->Clone();
        if (copy == nullptr)
            return 0;
        // Under the And node the annotation shows only if all missing layers are on and the old
        // expression, where there is one, holds as well.
        GOOCVisibilityNode all(GOOCVisibilityNode::kAnd);
        for (int32_t i = 0; i < missing.GetCount(); ++i)
            all.AddChild(
                std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kGroup, missing[i]));
        if (std::unique_ptr<GOOCVisibilityNode> expression = old->CopyExpression())
            all.AddChild(std::move(expression));
        copy->SetExpression(all);
        newMembership = copy->GetDict();
    } else if (membership == nullptr && missing.GetCount() == 1) {
        newMembership = missing[0]->GetDict();
    } else {
        GOOCMemberDict* created = properties->CreateMemberDict();
        if (created == nullptr)
            return 0;
        Layers groups;
        if (membership != nullptr)
            groups.Append(static_cast<GOOCGroup*>(membership));
        for (int32_t i = 0; i < missing.GetCount(); ++i)
            groups.Append(missing[i]);
        created->SetGroups(groups, GOOCMemberDict::kAllOn);
        newMembership = created->GetDict();
    }
    annotation->GetDict().Put(GName("OC"), newMembership);
    ReportAdded(missing);
    return kChangedMask;
}

int32_t GOVChangeOC::ChangeContentObject(GOContentObject* contentObject) {
    if (contentObject == nullptr || mTargets.GetCount() == 0)
        return 0;
    GTable<GOOCGroupBase*> memberships;
    GOOCMemberships::CollectOCMemberships(contentObject, memberships);
    Layers missing;
    MissingTargets(memberships, missing);
    if (missing.GetCount() == 0)
        return 0;
    // Content can carry several nested levels, so the missing layers are appended behind the
    // existing ones and nothing already there is replaced.
    GOMarkedContentLevels levels = contentObject->GetMarkedContent();
    for (int32_t i = 0; i < missing.GetCount(); ++i)
        levels.Append(LayerProperty(missing[i]));
    contentObject->ModifyMarkedContent(levels);
    ReportAdded(missing);
    return kChangedMask;
}

void CreateChangeOC(GOVisitorRegistration&) {
    // Registers the class once per mode, each with an empty name and removal from other layers
    // turned on; the ID alone decides how the two behave.
    Register(new GOVChangeOC(GOVChangeOC::kLayerWithNameID, GString(), true));
    Register(new GOVChangeOC(GOVChangeOC::kSelectedLayersID, GString(), true));
}
