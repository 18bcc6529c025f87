/*
 * Takes objects out of layers by rewriting or dropping the membership that puts them there: an
 * annotation's OC entry, the "OC" levels around a content object, a mark's properties or the
 * dictionary of an image or form. VisitOCGroup collects the layers to leave, and this has to be
 * finished before objects are changed, because Reduce works out new memberships from that list and
 * remembers them. The Change methods write what Reduce returns and report it through
 * ReportRemoved. A form that is not selected but holds selected objects first hands its layers
 * down to its children in EnterForm. FinishRun drops what was collected for the run.
 */
#include "visitors/structure/GOVChangeRemoveFromOC.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOSubPath.h"
#include "model/native/GOOCMemberDict.h"
#include "model/native/GOOCVisibilityNode.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOXObjectResource.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOOCMemberships.h"
#include "visitors/structure/GOVHasSelectedContentObjects.h"

namespace {
namespace changeremovefromoc {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x0C01FC80;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 494174;
const int32_t kAllLayersMessage = 474420;
const int32_t kAllLayersRecordMessage = 4311350;
const int32_t kLayerRecordMessage = 4311351;
const GBuffer kAllLayersKey("RemoveFromAllLayers");
const GBuffer kOCTag("OC");
const GName kLayerNameKey("LayerName");

// An unreadable name is reported as an empty one, so the finding is still written after the object
// has been changed.
GString RemovedLayerName(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

// Reduce uses this to decide what to remember: an indirect dictionary can be referred to from many
// objects, a direct one sits inside its one owner.
bool IsIndirect(const GADict& dict) {
    return dict.IsValid() && dict.GetImp() && dict.GetImp()->IsIndirect();
}

// Keeps the order of first appearance and skips layers already listed, so a layer met at several
// levels of one object is reported once.
void AppendMissing(GTable<GOOCGroup*>& to, const GTable<GOOCGroup*>& from) {
    for (int32_t i = 0; i < from.GetCount(); ++i)
        if (to.IndexOf(from[i]) < 0)
            to.Append(from[i]);
}

} // namespace changeremovefromoc
} // namespace

GOVChangeRemoveFromOC::GOVChangeRemoveFromOC() : GOVChangeRemoveFromOC(false) {}

GOVChangeRemoveFromOC::GOVChangeRemoveFromOC(bool removeFromAllLayers)
    : mAllLayers(removeFromAllLayers), mAllLayersRecord(nullptr), mLayerRecord(nullptr) {
    Init();
}

// A copy starts with nothing remembered: the layers and the rewritten memberships belong to
// the run of the original.
GOVChangeRemoveFromOC::GOVChangeRemoveFromOC(const GOVChangeRemoveFromOC& other)
    : GOVDefaultChange(other), mAllLayers(other.mAllLayers), mAllLayersRecord(nullptr),
      mLayerRecord(nullptr) {}

GOVChangeRemoveFromOC::~GOVChangeRemoveFromOC() = default;

// PublishDefaults reads mAllLayers, which the constructor has set before this call. Sub-paths are
// taken out of the kinds again after all content objects were added.
void GOVChangeRemoveFromOC::Init() {
    using namespace changeremovefromoc;
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                       GOObjectKindSet(kAnnotationKind) | GOObjectKindSet(GOImageResource::kKind) |
                       GOObjectKindSet(GOFormResource::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSubPath::kKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVisitorBase* GOVChangeRemoveFromOC::Clone() const {
    return new GOVChangeRemoveFromOC(*this);
}

int32_t GOVChangeRemoveFromOC::GetVersion() const {
    return changeremovefromoc::kVersion;
}

void GOVChangeRemoveFromOC::GetName(GString& out) const {
    LookupLocalizedString(changeremovefromoc::kNameMessage, out);
}

void GOVChangeRemoveFromOC::GetDescription(GString& out) const {
    using namespace changeremovefromoc;
    LookupLocalizedString(mAllLayers ? kAllLayersMessage : kNameMessage, out);
}

// Removal from all layers needs the objects alone; otherwise a second operand gives the layers.
int32_t GOVChangeRemoveFromOC::OperandCount() const {
    return mAllLayers ? 1 : 2;
}

// Removal from all layers is what the first format meant: such a record is written in it.
void GOVChangeRemoveFromOC::WriteSettings(const GOTaggedRecord& record) const {
    if (!mAllLayers)
        record.WriteBool(kAllLayersTag, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mAllLayers ? 1 : 2});
}

bool GOVChangeRemoveFromOC::ReadSettings(const GOTaggedRecord& record) {
    // True is the meaning of a version 1 record, which has no flag. The flag is read for version
    // 2, where WriteSettings stores false.
    mAllLayers = true;
    if (ReadVersions(record) == 2)
        record.ReadBool(kAllLayersTag, mAllLayers);
    PublishValues();
    return true;
}

void GOVChangeRemoveFromOC::Publish(bool declare) {
    const GSharedObject<GValueImp> value(new GConcreteValueImp<bool>(mAllLayers));
    if (declare)
        DeclareSetting(changeremovefromoc::kAllLayersKey, value);
    else
        SetSetting(changeremovefromoc::kAllLayersKey, value);
}

void GOVChangeRemoveFromOC::PublishDefaults() {
    Publish(true);
}

void GOVChangeRemoveFromOC::PublishValues() {
    Publish(false);
}

void GOVChangeRemoveFromOC::LoadSettings() {
    if (const bool* flag = GetValueAs<bool>(GetSetting(changeremovefromoc::kAllLayersKey).Get()))
        mAllLayers = *flag;
}

void GOVChangeRemoveFromOC::ConfigurationCreated() {
    using namespace changeremovefromoc;
    mAllLayersRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mAllLayersRecord)
        SetRecordMessage(mAllLayersRecord, kAllLayersRecordMessage);
    mLayerRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mLayerRecord)
        SetRecordMessage(mLayerRecord, kLayerRecordMessage);
}

// The maps are keyed by raw pointers that mean nothing in a later run, so they are emptied here.
// The marks removed in ChangeMark are destroyed here as well.
void GOVChangeRemoveFromOC::FinishRun() {
    mRemovalSet.Clear();
    mRemovalOrder.RemoveAll();
    mMemo.clear();
    mResourceMap.clear();
    mPropertyCache.clear();
    mRemovedMarks.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeRemoveFromOC::VisitOCGroup(GOOCGroup* group) {
    if (group) {
        // The layer operand lies below the objects' entry.
        const bool top = group->IsSelected();
        // The top of the selection stack belongs to the objects and hides the layer operand. With
        // false on top and true below, Pop uncovers the true, AddIfSelected tests it, and
        // PushSelection puts the false back. The catch block does the same, so the stack keeps its
        // depth when adding fails.
        group->Pop();
        try {
            if (mRemovalSet.AddIfSelected(group))
                mRemovalOrder.Append(group);
        } catch (...) {
            group->PushSelection(top);
            throw;
        }
        group->PushSelection(top);
    }
    GOVDefaultChange::VisitOCGroup(group);
}

// Returns whether the membership has to change. The result is then a rewritten copy, or null when
// no membership is left; without a change it is the membership itself. Layers are appended to
// "removed" without clearing it, so a caller can collect over several memberships. When all layers
// are to go, "removed" stays as it was, and ReportRemoved does without names.
bool GOVChangeRemoveFromOC::Reduce(GOOCGroupBase* membership, GOOCGroupBase*& result,
                                   Layers& removed) {
    result = membership;
    if (!membership)
        return false;
    if (mAllLayers) {
        result = nullptr;
        return true;
    }
    // Objects sharing an indirect membership get the same rewritten copy instead of one each. The
    // layers come from the memo too, so the later objects are reported like the first.
    const auto known = mMemo.find(membership);
    if (known != mMemo.end()) {
        result = known->second.result;
        changeremovefromoc::AppendMissing(removed, known->second.removed);
        return result != membership;
    }
    Layers taken;
    // Each pass works on the result of the one before. For a membership over A, B and C with A and
    // B to leave, the first pass gives a copy over B and C, the second a copy over C. Over A and B
    // alone, the second pass leaves an empty expression, so the result is null and the loop ends.
    for (int32_t i = 0; i < mRemovalOrder.GetCount() && result; ++i) {
        GOOCGroup* layer = mRemovalOrder[i];
        if (!result->RefersTo(layer))
            continue;
        if (result->IsMemberDict()) {
            auto* dict = static_cast<GOOCMemberDict*>(result);
            std::unique_ptr<GOOCVisibilityNode> left = dict->CopyExpression();
            if (left)
                left->RemoveGroup(layer);
            if (left && left->mKind != GOOCVisibilityNode::kEmpty) {
                // The expression is changed on a clone, because other objects may still use the
                // original dictionary.
                GOOCMemberDict* copy = dict->Clone();
                // Without a copy the object is safer left in the layer than made visible.
                if (!copy)
                    continue;
                copy->SetExpression(*left);
                result = copy;
            } else {
                result = nullptr;
            }
        } else {
            // A membership that is not a member dictionary is a layer itself, so leaving that
            // layer leaves nothing.
            result = nullptr;
        }
        taken.Append(layer);
    }
    changeremovefromoc::AppendMissing(removed, taken);
    if (changeremovefromoc::IsIndirect(membership->GetDict()))
        mMemo[membership] = Reduced{result, taken};
    return result != membership;
}

bool GOVChangeRemoveFromOC::ReduceMarkedContent(GOContentObject* object, Layers& removed) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!object || !document)
        return false;
    GOMarkedContentLevels levels = object->GetMarkedContent();
    bool changed = false;
    // Going from last to first keeps the indexes still to come valid when a level is removed. From
    // [OC A, Span, OC B] with B to leave, index 2 goes and the object ends with [OC A, Span].
    for (int32_t i = levels.GetCount(); i-- > 0;) {
        const GSharedObject<GOMarkedContentProperty> level = levels[i];
        if (level.IsNull() || !(level->GetTag() == changeremovefromoc::kOCTag))
            continue;
        GOOCGroupBase* membership = GOOCMemberships::GetPropertyOCMembership(*level, document);
        GOOCGroupBase* result = nullptr;
        if (!membership || !Reduce(membership, result, removed))
            continue;
        changed = true;
        if (result)
            levels[i] = GSharedObject<GOMarkedContentProperty>(
                new GOMarkedContentProperty(changeremovefromoc::kOCTag, result->GetDict()));
        else
            levels.RemoveAt(i);
    }
    // The levels are edited in a local list and written back once, and not at all when no
    // membership changed.
    if (changed)
        object->ModifyMarkedContent(levels);
    return changed;
}

// With forceUnique the caller says that the same object already has a finding from another of its
// memberships. For all layers the second finding is then left out. For single layers each finding
// gets its own object ID: one layer alone uses the plain ID, two layers use two unique ones.
void GOVChangeRemoveFromOC::ReportRemoved(const Layers& removed, bool forceUnique) {
    using namespace changeremovefromoc;
    if (mAllLayers) {
        if (!forceUnique && IsRecordEnabled(mAllLayersRecord))
            AddInstance(mAllLayersRecord);
        return;
    }
    bool unique = false;
    for (int32_t i = 0; i < removed.GetCount(); ++i) {
        if (removed.GetCount() > 1 || forceUnique) {
            UseUniqueObjectID();
            unique = true;
        }
        if (!IsRecordEnabled(mLayerRecord))
            continue;
        AddInstance(mLayerRecord);
        if (IsKeyEnabled(mLayerRecord, kLayerNameKey))
            AddValue(mLayerRecord, kLayerNameKey,
                     GrValueRef(new GrValueString(RemovedLayerName(*removed[i]))));
    }
    // Cleared only if it was set, so that later findings go back to the plain object ID.
    if (unique)
        ClearUniqueObjectID();
}

// One property per layer serves all children of all forms in the run. The reference into the map
// lets the new property be stored directly in the empty slot.
GSharedObject<GOMarkedContentProperty> GOVChangeRemoveFromOC::LayerProperty(GOOCGroup* group) {
    auto& property = mPropertyCache[group];
    if (property.IsNull())
        property = GSharedObject<GOMarkedContentProperty>(
            new GOMarkedContentProperty(changeremovefromoc::kOCTag, group->GetDict()));
    return property;
}

int32_t GOVChangeRemoveFromOC::ChangeAnnotation(GOAnnotation* annotation) {
    GODocument* document = GOContextStack::CurrentDocument();
    GOOCGroupBase* membership = GOOCMemberships::GetAnnotationOCMembership(annotation, document);
    if (!membership)
        return 0;
    GOOCGroupBase* result = nullptr;
    Layers removed;
    if (!Reduce(membership, result, removed))
        return 0;
    if (result)
        annotation->GetDict().Put(GName("OC"), result->GetDict());
    else
        annotation->GetDict().Remove(GName("OC"));
    ReportRemoved(removed, false);
    return kChangedMask;
}

int32_t GOVChangeRemoveFromOC::ChangeContentObject(GOContentObject* contentObject) {
    Layers removed;
    if (!ReduceMarkedContent(contentObject, removed))
        return 0;
    ReportRemoved(removed, false);
    return kChangedMask;
}

int32_t GOVChangeRemoveFromOC::ChangeMark(GOMark* mark) {
    GODocument* document = GOContextStack::CurrentDocument();
    GOOCGroupBase* membership = GOOCMemberships::GetMarkOCMembership(mark, document);
    GOOCGroupBase* result = nullptr;
    Layers removed;
    // A mark whose own membership stays can still lie inside "OC" levels, so it is treated like
    // other content objects.
    if (!membership || !Reduce(membership, result, removed))
        return ChangeContentObject(mark);
    if (result) {
        mark->SetProperties(result->GetDict());
        // The enclosing levels come second and report themselves. If they changed, the mark
        // already has a finding, and the one for its properties needs a unique ID.
        const bool levelsChanged = ChangeContentObject(mark) != 0;
        ReportRemoved(removed, levelsChanged);
        return kChangedMask;
    }
    // The mark goes: the finding is filed under the removed object.
    SetCustomObjectID(true);
    // Reported before the mark is taken out of its content, while it is still in place. The custom
    // ID mode is switched off on both paths, or it would also apply to the findings of later
    // objects.
    try {
        ReportRemoved(removed, false);
    } catch (...) {
        SetCustomObjectID(false);
        throw;
    }
    SetCustomObjectID(false);
    if (GOContent* content = GOContextStack::TopContent()) {
        std::unique_ptr<GOContentObject> taken = content->Remove(mark);
        // The walk is still inside the mark: it is deleted when the run ends.
        if (taken)
            mRemovedMarks.push_back(std::move(taken));
    }
    return kChangedMask;
}

// Works on a shallow clone, so the original dictionary keeps its entry. Nothing is reported here,
// because the finding belongs to the placed image or form: the layers wait in mResourceMap until
// ReportResourceAndObject looks them up.
int32_t GOVChangeRemoveFromOC::ChangeXObjectResource(GOXObjectResource* xObjectResource) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!xObjectResource || !document)
        return 0;
    GOOCGroupBase* membership = GOOCMemberships::GetXObjectOCMembership(xObjectResource, document);
    GOOCGroupBase* result = nullptr;
    Layers removed;
    if (!membership || !Reduce(membership, result, removed))
        return 0;
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    const GSharedObject<GOResource> copy(xObjectResource->CloneResource(strategy));
    auto* copied = dynamic_cast<GOXObjectResource*>(copy.Get());
    if (!copied)
        return 0;
    const GADict dict = copied->GetStream().GetDict();
    if (result)
        dict.Put(GName("OC"), result->GetDict());
    else
        dict.Remove(GName("OC"));
    GetProcessingStrategy().TranslateObject(xObjectResource, copied, false);
    // The stored reference keeps the clone alive, and with it the pointer used as key, until
    // FinishRun.
    mResourceMap[copied] = std::make_pair(copy, removed);
    return kChangedMask;
}

int32_t GOVChangeRemoveFromOC::ReportResourceAndObject(GOResource* resource,
                                                       GOContentObject* object) {
    // The object's own levels come first. An image inside an "OC" level of A whose XObject also
    // belongs to A therefore gives two findings, the second with a unique ID. If the resource was
    // not rewritten, the result of the levels stands alone.
    const int32_t mask = ChangeContentObject(object);
    const auto found = resource ? mResourceMap.find(resource) : mResourceMap.end();
    if (found == mResourceMap.end())
        return mask;
    ReportRemoved(found->second.second, mask != 0);
    return kChangedMask;
}

int32_t GOVChangeRemoveFromOC::ChangeImage(GOImage* image) {
    return image ? ReportResourceAndObject(image->GetResource(), image) : 0;
}

// Nothing happens at this point; the form's levels and the finding for its resource are dealt with
// in EndOfForm.
int32_t GOVChangeRemoveFromOC::ChangeForm(GOForm*) {
    return 0;
}

int32_t GOVChangeRemoveFromOC::EndOfForm(GOForm* form) {
    return form ? ReportResourceAndObject(form->GetResource(), form) : 0;
}

void GOVChangeRemoveFromOC::EnterForm(GOForm* form) {
    GODocument* document = GOContextStack::CurrentDocument();
    // A selected form leaves its layers as a whole through the ordinary path. This branch is for a
    // form that stays while something inside it leaves: its membership covers all its content, so
    // it has to be moved to the children before one of them can be taken out.
    if (form && document && !form->IsSelected() && mRemovalOrder.GetCount() > 0) {
        // The layers of the form's memberships to hand down: its XObject's, then those of the
        // "OC" sequences it is placed in.
        GOOCMemberships::List memberships;
        if (GOOCGroupBase* own =
                GOOCMemberships::GetXObjectOCMembership(form->GetResource(), document))
            memberships.Append(own);
        const GOMarkedContentLevels& levels = form->GetMarkedContent();
        for (int32_t i = 0; i < levels.GetCount(); ++i)
            if (!levels[i].IsNull() && levels[i]->GetTag() == changeremovefromoc::kOCTag)
                if (GOOCGroupBase* m =
                        GOOCMemberships::GetPropertyOCMembership(*levels[i], document))
                    memberships.Append(m);
        // A layer reached through several memberships is handed down once.
        Layers handed;
        for (int32_t i = 0; i < memberships.GetCount(); ++i)
            for (int32_t j = 0; j < mRemovalOrder.GetCount(); ++j)
                if (memberships[i]->RefersTo(mRemovalOrder[j])) {
                    if (handed.IndexOf(mRemovalOrder[j]) < 0)
                        handed.Append(mRemovalOrder[j]);
                    break;
                }
        GOContent* content = handed.GetCount() > 0 ? form->GetContent() : nullptr;
        if (content) {
            // Without a selected object inside, the form keeps its memberships and its children
            // stay as they are.
            GOVHasSelectedContentObjects probe(GetExceptionHandler());
            content->Process(probe);
            if (probe.Found()) {
                // The form gives up its own membership on a copy of its dictionary, so that
                // other placements keep theirs and the content read so far stays.
                GOOCGroupBase* own =
                    GOOCMemberships::GetXObjectOCMembership(form->GetResource(), document);
                GOOCGroupBase* result = nullptr;
                Layers removed;
                if (own && Reduce(own, result, removed)) {
                    form->SetOCMembership(result ? GAObject(result->GetDict()) : GAObject());
                    // The resource is asked for again after the membership was set and entered in
                    // the map, so that EndOfForm reports the layers the form gave up.
                    if (GOResource* now = form->GetResource())
                        mResourceMap[now] = std::make_pair(GSharedObject<GOResource>(now), removed);
                }
                Layers placement;
                // The placement's levels have to go as well, or the children would still lie in
                // the layer through the form around them.
                ReduceMarkedContent(form, placement);
                for (int32_t i = 0; i < content->GetCount(); ++i) {
                    GOContentObject* child = content->GetAt(i);
                    if (!child)
                        continue;
                    // The handed layers go before the child's own levels, as the form's
                    // memberships enclosed them. A child with [Span] becomes [OC A, Span]. If it
                    // is selected, its own change later drops A again; if not, it stays in A. A
                    // nested form that is not selected finds A among its levels and passes it on
                    // in the same way.
                    GOMarkedContentLevels wrapped;
                    for (int32_t k = 0; k < handed.GetCount(); ++k)
                        wrapped.Append(LayerProperty(handed[k]));
                    const GOMarkedContentLevels& before = child->GetMarkedContent();
                    for (int32_t k = 0; k < before.GetCount(); ++k)
                        wrapped.Append(before[k]);
                    // The old levels are read through a reference into the child, so they are
                    // copied in full before the child is modified.
                    child->ModifyMarkedContent(wrapped);
                }
            }
        }
    }
    GOVDefaultChange::EnterForm(form);
}

void CreateChangeRemoveFromOC(GOVisitorRegistration&) {
    // The prototype is the variant with a layer operand; a version 1 record turns it into removal
    // from all layers through ReadSettings.
    Register(new GOVChangeRemoveFromOC(false));
}
