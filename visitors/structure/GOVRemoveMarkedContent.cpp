/*
 * Filters the marked-content levels recorded on content objects and deletes marks from the
 * contents that own them. ChangeContentObject rewrites the list of levels of one object, while
 * ChangeMark decides by tag whether a mark goes through that same filter or is deleted outright.
 * Both depend on the tag test in IsOptionalContentMark, and the filter also asks the current
 * document on the context stack whether it has layers. There are no settings, so the outcome
 * depends on the document and the selection alone.
 */
#include "visitors/structure/GOVRemoveMarkedContent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOMark.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <memory>

namespace {
namespace removemarkedcontent {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x80;
const int32_t kModificationFlags = 4;
const int32_t kAllContentsGroup = 83;
const int32_t kAllContentObjectsGroup = 88;
const int32_t kSubPathKind = 17;
const int32_t kNameMessage = 492470;
const int32_t kRecordMessage = 4308457;

// Compares the whole tag, case included. OC is the tag PDF uses to tie a marked-content sequence
// to a layer.
bool IsOptionalContentMark(const GBuffer& tag) {
    return tag == GBuffer("OC");
}

} // namespace removemarkedcontent
} // namespace

GOVRemoveMarkedContent::GOVRemoveMarkedContent() {
    using namespace removemarkedcontent;
    mStrategy.AddKinds(GOObjectKindSet(kAllContentsGroup) |
                       GOObjectKindSet(kAllContentObjectsGroup));
    // Sub-paths are taken out after the two groups are added, since adding a group that contains
    // them later would bring them back.
    mStrategy.RemoveKinds(GOObjectKindSet(kSubPathKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVRemoveMarkedContent::GOVRemoveMarkedContent(const GOVRemoveMarkedContent& other) = default;

GOVRemoveMarkedContent::~GOVRemoveMarkedContent() = default;

GOVisitorBase* GOVRemoveMarkedContent::Clone() const {
    return new GOVRemoveMarkedContent(*this);
}

int32_t GOVRemoveMarkedContent::GetVersion() const {
    return removemarkedcontent::kVersion;
}

void GOVRemoveMarkedContent::GetName(GString& out) const {
    LookupLocalizedString(removemarkedcontent::kNameMessage, out);
}

int32_t GOVRemoveMarkedContent::ModificationFlags() const {
    return removemarkedcontent::kModificationFlags;
}

void GOVRemoveMarkedContent::WriteSettings(const GOTaggedRecord&) const {}

// With nothing to restore, a record is accepted whatever it holds.
bool GOVRemoveMarkedContent::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// The select-all entry exists just for the GOVSetLastAdded step and is dropped before the clone
// runs. The stack goes from S to S All and back to S, so the clone works on the selection that was
// there before.
void GOVRemoveMarkedContent::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

int32_t GOVRemoveMarkedContent::ChangeContentObject(GOContentObject* object) {
    if (!object)
        return 0;
    GODocument* document = GOContextStack::CurrentDocument();
    // Without a current document, or in one without optional content, no level is worth keeping
    // and the loop below empties the list.
    const bool hasLayers = document && document->GetOptionalContent();
    GOMarkedContentLevels levels = object->GetMarkedContent();
    bool dropped = false;
    // Walking from the last level down keeps the indexes still to be visited valid after RemoveAt.
    // With layers, the levels Span, OC, P lose index 2, keep index 1 and lose index 0, which
    // leaves OC; without layers the list ends up empty.
    for (int32_t i = levels.GetCount() - 1; i >= 0; --i) {
        // A null level counts as one to drop, and testing for it first keeps GetTag from being
        // called through a null pointer.
        const bool keep = hasLayers && !levels[i].IsNull() &&
                          removemarkedcontent::IsOptionalContentMark(levels[i]->GetTag());
        if (!keep) {
            levels.RemoveAt(i);
            dropped = true;
        }
    }
    // An object that loses no level is neither written back nor reported.
    if (!dropped)
        return 0;
    object->ModifyMarkedContent(levels);
    AddOwnInstance();
    return 3;
}

int32_t GOVRemoveMarkedContent::ChangeMark(GOMark* mark) {
    if (!mark)
        return 0;
    // A mark tagged OC stays in the content whether or not the document has layers; only the
    // levels around it are filtered.
    if (removemarkedcontent::IsOptionalContentMark(mark->GetTag()))
        return ChangeContentObject(mark);
    GOContent* content = mark->GetOwnerContent();
    // The switch covers this one report and is turned off again below. Left on, it would also
    // apply to instances that later calls record.
    SetCustomObjectID(true);
    AddOwnInstance();
    if (content)
        content->Delete(mark);
    SetCustomObjectID(false);
    return 0;
}

void GOVRemoveMarkedContent::ConfigurationCreated() {
    SetMessage(removemarkedcontent::kRecordMessage);
}

void CreateRemoveMarkedContent(GOVisitorRegistration&) {
    Register(new GOVRemoveMarkedContent);
}
