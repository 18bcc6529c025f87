/*
 * Carries a selection between paths and their sub-paths, with one selector for each direction.
 * Going down, a sub-path just asks its owner. Going up, the selected sub-paths are counted as they
 * pass and the path answers from that count, so a path's sub-paths must be visited before the path
 * itself.
 */
#include "visitors/document/GOVSelectSubPathsFromPath.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectsubpathsfrompath {

const int32_t kName = 494170;
const int32_t kSubID = 1;

} // namespace selectsubpathsfrompath

GOVSelectSubPathsFromPath::GOVSelectSubPathsFromPath() {
    SetID(kVisitorID);
    SetSubID(selectsubpathsfrompath::kSubID);
    SetFlags(0);
}

GOVSelectSubPathsFromPath::~GOVSelectSubPathsFromPath() = default;

GOVisitorBase* GOVSelectSubPathsFromPath::Clone() const {
    return new GOVSelectSubPathsFromPath(*this);
}

void GOVSelectSubPathsFromPath::GetName(GString& out) const {
    LookupLocalizedString(selectsubpathsfrompath::kName, out);
}

void GOVSelectSubPathsFromPath::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectSubPathsFromPath::OperandCount() const {
    return 1;
}

void GOVSelectSubPathsFromPath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectSubPathsFromPath::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectSubPathsFromPath::SelectSubPath(GOSubPath* subPath) {
    const GOPathBase* owner = subPath->GetOwnerPath();
    // A sub-path without an owner is not selected.
    return owner && owner->IsSelected();
}

GOVSelectPathFromSubPath::GOVSelectPathFromSubPath(bool allSubPaths)
    : mAllSubPaths(allSubPaths), mSelectedSubPaths(0) {
    SetFlags(0);
}

GOVSelectPathFromSubPath::~GOVSelectPathFromSubPath() = default;

GOVisitorBase* GOVSelectPathFromSubPath::Clone() const {
    return new GOVSelectPathFromSubPath(*this);
}

void GOVSelectPathFromSubPath::GetName(GString&) const {}

int32_t GOVSelectPathFromSubPath::OperandCount() const {
    return 1;
}

void GOVSelectPathFromSubPath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectPathFromSubPath::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectPathFromSubPath::SelectSubPath(GOSubPath* subPath) {
    if (subPath->IsSelected())
        ++mSelectedSubPaths;
    return false;
}

// With 2 of 3 sub-paths selected, the count is 2: the path is selected in the default mode, but
// not with mAllSubPaths, since 2 is not 3.
bool GOVSelectPathFromSubPath::SelectPathBase(GOPathBase* pathBase) {
    const int32_t selected = mSelectedSubPaths;
    // Cleared before either return, or the next path would inherit this one's count.
    mSelectedSubPaths = 0;
    if (!mAllSubPaths)
        return selected > 0;
    // The first test keeps out a path with no sub-paths, where 0 would equal 0.
    return selected >= 1 && selected == pathBase->GetSubPathCount();
}

void CreateSelectSubPathsFromPath(GOVisitorRegistration&) {
    Register(new GOVSelectSubPathsFromPath());
}
