/*
 * Works in two stages: a sub-path is answered by whether it is closed, and a path from the
 * selection marks on its sub-paths. The sub-paths must therefore be visited before their path.
 * There are no settings to store or read.
 */
#include "visitors/document/GOVSelectClosedPaths.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectclosedpaths {

const int32_t kName = 475200;
const uint32_t kFlags = 0x4000;

} // namespace selectclosedpaths

GOVSelectClosedPaths::GOVSelectClosedPaths() {
    SetID(kVisitorID);
    SetFlags(selectclosedpaths::kFlags);
}

GOVSelectClosedPaths::~GOVSelectClosedPaths() = default;

GOVisitorBase* GOVSelectClosedPaths::Clone() const {
    return new GOVSelectClosedPaths(*this);
}

void GOVSelectClosedPaths::GetName(GString& out) const {
    LookupLocalizedString(selectclosedpaths::kName, out);
}

void GOVSelectClosedPaths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectClosedPaths::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectClosedPaths::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectClosedPaths::SelectSubPath(GOSubPath* subPath) {
    return subPath->IsClosed();
}

// Stops at the first unmarked sub-path: marks of yes, no, yes give false at the second. Closedness
// is not tested again here, so the answer is only as current as the marks.
bool GOVSelectClosedPaths::SelectPath(GOPath* path) {
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
        if (!path->GetSubPath(i)->IsSelected())
            return false;
    return true;
}

void CreateSelectClosedPaths(GOVisitorRegistration&) {
    Register(new GOVSelectClosedPaths());
}
