/*
 * Merges paths by moving their sub-paths into the first path reached in the same content. A stack
 * of levels, one for each content being visited, holds the target, the path handled last and the
 * paths emptied so far, so paths in a form never merge with those outside it. ChangePath passes a
 * whole path to ChangeSubPath piece by piece, and PopLevel deletes the emptied paths when their
 * content is left.
 */
#include "visitors/editing/GOVChangeCombinePaths.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "report/values/GrContentObjectID.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <utility>

namespace changecombinepaths {

const int32_t kNameMessage = 471665;
const int32_t kRecordMessage = 4313793;
const uint32_t kWorkflowFlags = 16384;

} // namespace changecombinepaths

GOVChangeCombinePaths::GOVChangeCombinePaths() {
    mStrategy.AddKinds(GOObjectKindSet(7) | GOObjectKindSet(17));
    SetID(kVisitorID);
    SetFlags(changecombinepaths::kWorkflowFlags);
}

GOVChangeCombinePaths::GOVChangeCombinePaths(const GOVChangeCombinePaths& other)
    : GOVDefaultChange(other) {}

GOVChangeCombinePaths::~GOVChangeCombinePaths() = default;

GOVisitorBase* GOVChangeCombinePaths::Clone() const {
    return new GOVChangeCombinePaths(*this);
}

void GOVChangeCombinePaths::GetName(GString& out) const {
    LookupLocalizedString(changecombinepaths::kNameMessage, out);
}

void GOVChangeCombinePaths::GetDescription(GString& out) const {
    LookupLocalizedString(changecombinepaths::kNameMessage, out);
}

void GOVChangeCombinePaths::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeCombinePaths::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeCombinePaths::ConfigurationCreated() {
    SetMessage(changecombinepaths::kRecordMessage);
}

// Once a target exists, instances name its element, the one that remains, rather than a source
// path that may be deleted.
GrObjectIDPtr GOVChangeCombinePaths::CurrentObjectID() {
    if (!mLevels.empty()) {
        if (GOPathBase* target = mLevels.back().target)
            return GrObjectIDPtr(new GrContentObjectID(target->GetOwnerElement()));
    }
    return GOVDefaultChange::CurrentObjectID();
}

void GOVChangeCombinePaths::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mLevels.clear();
}

void GOVChangeCombinePaths::PushLevel() {
    mLevels.emplace_back();
}

void GOVChangeCombinePaths::PopLevel() {
    if (mLevels.empty())
        return;
    // Taken out before pop_back destroys the level. Deleting waits until here so that no path is
    // removed while its content is still being visited.
    const std::vector<GOContentObject*> emptied = std::move(mLevels.back().emptied);
    mLevels.pop_back();
    for (GOContentObject* path : emptied)
        if (GOContent* owner = path->GetOwnerContent())
            owner->Delete(path);
}

void GOVChangeCombinePaths::EnterPageContent(GOPageContent* pageContent) {
    // Entering calls the base class first and leaving calls it last, so each level lies inside the
    // base class's own handling.
    GOVDefaultChange::EnterPageContent(pageContent);
    PushLevel();
}

void GOVChangeCombinePaths::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    PushLevel();
}

void GOVChangeCombinePaths::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    PushLevel();
}

void GOVChangeCombinePaths::LeavePageContent(GOPageContent* pageContent) {
    PopLevel();
    GOVDefaultChange::LeavePageContent(pageContent);
}

void GOVChangeCombinePaths::LeaveFormContent(GOFormContent* formContent) {
    PopLevel();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeCombinePaths::LeaveContent(GOContent* content) {
    PopLevel();
    GOVDefaultChange::LeaveContent(content);
}

int32_t GOVChangeCombinePaths::ChangePath(GOPath* path) {
    if (mLevels.empty())
        return 0;
    const Level& level = mLevels.back();
    // If a sub-path of this path was the last one handled, the path call does nothing; otherwise
    // one chosen sub-path would pull the rest along.
    if (level.last == path || path->GetSubPathCount() == 0)
        return 0;
    // Returns 0 if this path has just become the target or is it already, and nothing moves then.
    if (ChangeSubPath(path->GetSubPath(0)) == 0)
        return 0;
    // Always takes index 0, since each move shortens the list. Paths with 1, 2 and 3 sub-paths
    // thus end as one target with 6.
    while (path->GetSubPathCount() > 0)
        ChangeSubPath(path->GetSubPath(0));
    return 3;
}

int32_t GOVChangeCombinePaths::ChangeSubPath(GOSubPath* subPath) {
    GOPathBase* owner = subPath->GetOwnerPath();
    if (mLevels.empty() || !owner)
        return 0;
    Level& level = mLevels.back();
    level.last = owner;
    if (!level.target) {
        level.target = owner;
        return 0;
    }
    if (owner == level.target)
        return 0;
    // From the path's space into the target's; a singular target matrix inverts to the
    // identity.
    GMatrix toTarget = owner->GetMatrix();
    GMatrix inverse;
    level.target->GetMatrix().Inverted(inverse);
    toTarget.Concat(inverse);
    GOSubPath* moved = owner->RemoveSubPath(subPath);
    if (!moved)
        return 0;
    moved->Transform(toTarget);
    level.target->AddSubPath(moved);
    AddOwnInstance();
    // Reached once for a path, when its last sub-path has gone; it is only noted here and deleted
    // by PopLevel.
    if (owner->GetSubPathCount() == 0)
        if (GOContentObject* element = owner->GetOwnerElement())
            level.emptied.push_back(element);
    return 3;
}

void CreateChangeCombinePaths(GOVisitorRegistration&) {
    Register(new GOVChangeCombinePaths());
}
