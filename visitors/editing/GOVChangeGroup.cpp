/*
 * Groups objects by adding a shared marked-content level to each of them, and ungroups them by
 * taking such a level away. The grouping visitor creates its marker at the first object it changes
 * and appends the same one to those that follow, so they carry one common GroupID. Ungrouping
 * recognises a level by kGroupTag alone, which ties the two visitors together. Neither has
 * settings to store.
 */
#include "visitors/editing/GOVChangeGroup.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "core/text/GUniqueIdGenerator.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changegroup {

const uint32_t kWorkflowFlags = 3825074176u;
const char kGroupName[] = "Group objects";
const char kUngroupName[] = "Ungroup objects";
const char kGroupMessage[] = "Objects added to group";
const char kUngroupMessage[] = "Objects removed from group";

void SetKinds(GOProcessingStrategyDefault& strategy) {
    // The removal has to follow the addition, as it takes the sub-path kind out of the content
    // kinds just added.
    strategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                      GOObjectKindSet(GOFormContent::kKind));
    strategy.RemoveKinds(GOObjectKindSet(GOSubPath::kKind));
}

} // namespace changegroup

// Written into the documents and compared again by the ungrouping visitor, so a changed tag would
// leave existing groups unrecognised.
const char* const GOVChangeGroup::kGroupTag = "TOLK:Group";

GOVChangeGroup::GOVChangeGroup() {
    changegroup::SetKinds(mStrategy);
    SetID(kVisitorID);
    SetFlags(changegroup::kWorkflowFlags);
}

// Passes on the base part only and leaves mMarker out. A clone thus makes a marker with a new
// identifier, and its objects do not join the group of the visitor it was copied from.
GOVChangeGroup::GOVChangeGroup(const GOVChangeGroup& other) : GOVDefaultChange(other) {}

GOVChangeGroup::~GOVChangeGroup() = default;

GOVisitorBase* GOVChangeGroup::Clone() const {
    return new GOVChangeGroup(*this);
}

void GOVChangeGroup::GetName(GString& out) const {
    out = GString(changegroup::kGroupName);
}

void GOVChangeGroup::GetDescription(GString& out) const {
    GetName(out);
}

// The grouping step comes last because it depends on the selection prepared before it: clip paths
// are isolated, those of selected objects are selected, and kOr joins that result with the
// existing selection.
void GOVChangeGroup::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVChangeIsolateClippaths(true));
    runList.Append(new GOVSelectClipIfObjectSelected());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(Clone());
}

void GOVChangeGroup::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeGroup::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeGroup::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("en"),
                        GString(changegroup::kGroupMessage));
}

int32_t GOVChangeGroup::ChangeContentObject(GOContentObject* object) {
    // Without a current document nothing changes and mMarker stays null, so the next object tries
    // again.
    if (mMarker.IsNull()) {
        GODocument* document = GOContextStack::CurrentDocument();
        if (document == nullptr)
            return 0;
        const GADoc& doc = document->GetPDFDoc();
        // The identifier as hexadecimal digits: its raw bytes may hold a zero byte, which no PDF
        // name may carry.
        GBuffer id;
        GUniqueIdGenerator().Generate(id);
        // Dictionary and name are both direct objects, so the properties hold no reference to a
        // separate object in the document.
        GADict properties(doc, GAObjectImp::kCreateDirect);
        properties.Put(GName("GroupID"), GAName(doc, id, GAObjectImp::kCreateDirect));
        mMarker = GSharedObject<GOMarkedContentProperty>(
            new GOMarkedContentProperty(GBuffer(kGroupTag), properties));
    }
    // Existing levels are kept and the marker goes to the end. An object that is already grouped
    // therefore gets a second, nested group level.
    GOMarkedContentLevels levels = object->GetMarkedContent();
    levels.Append(mMarker);
    object->ModifyMarkedContent(levels);
    AddOwnInstance();
    return 3;
}

GOVChangeUngroup::GOVChangeUngroup() {
    changegroup::SetKinds(mStrategy);
    SetID(kVisitorID);
    SetFlags(changegroup::kWorkflowFlags);
}

GOVChangeUngroup::~GOVChangeUngroup() = default;

GOVisitorBase* GOVChangeUngroup::Clone() const {
    return new GOVChangeUngroup(*this);
}

void GOVChangeUngroup::GetName(GString& out) const {
    out = GString(changegroup::kUngroupName);
}

void GOVChangeUngroup::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeUngroup::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeUngroup::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeUngroup::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("en"),
                        GString(changegroup::kUngroupMessage));
}

// Removes one group level per call, the one nearest the end. With levels P, group A, group B, the
// first call leaves P and group A, and a second leaves P. The GroupID is not compared, so each
// object loses its last group whichever group that is.
int32_t GOVChangeUngroup::ChangeContentObject(GOContentObject* object) {
    GOMarkedContentLevels levels = object->GetMarkedContent();
    const GBuffer tag(GOVChangeGroup::kGroupTag);
    for (int32_t i = levels.GetCount() - 1; i >= 0; --i) {
        // Null entries are stepped over before the tag is read. Returning straight after the
        // removal means the loop never goes on with shifted indexes.
        if (!levels[i].IsNull() && levels[i]->GetTag() == tag) {
            levels.RemoveAt(i);
            object->ModifyMarkedContent(levels);
            AddOwnInstance();
            return 3;
        }
    }
    // No group level was found, so the object is not written and not counted.
    return 0;
}

void CreateChangeGroup(GOVisitorRegistration&) {
    Register(new GOVChangeGroup());
}

void CreateChangeUngroup(GOVisitorRegistration&) {
    Register(new GOVChangeUngroup());
}
