/*
 * Opens the closed subpaths of painted paths. ChangePath filters the path and hands it with this
 * visitor to GOVChangeEverySubPath, whose result it returns; ChangeSubPath does the opening and
 * counts each subpath it changes. The action has no settings, so reading a record succeeds without
 * using it.
 */
#include "visitors/editing/GOVChangeOpenPath.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/editing/GOVSubPathEdits.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changeopenpath {

const int32_t kNameMessage = 471662;
const int32_t kRecordMessage = 4313790;
const uint32_t kWorkflowFlags = 16384;

} // namespace changeopenpath

GOVChangeOpenPath::GOVChangeOpenPath() {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(17));
    SetID(kVisitorID);
    SetFlags(changeopenpath::kWorkflowFlags);
}

GOVChangeOpenPath::~GOVChangeOpenPath() = default;

GOVisitorBase* GOVChangeOpenPath::Clone() const {
    return new GOVChangeOpenPath(*this);
}

void GOVChangeOpenPath::GetName(GString& out) const {
    LookupLocalizedString(changeopenpath::kNameMessage, out);
}

void GOVChangeOpenPath::GetDescription(GString& out) const {
    LookupLocalizedString(changeopenpath::kNameMessage, out);
}

void GOVChangeOpenPath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeOpenPath::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeOpenPath::ConfigurationCreated() {
    SetMessage(changeopenpath::kRecordMessage);
}

int32_t GOVChangeOpenPath::ChangePath(GOPath* path) {
    // A path that is neither filled nor stroked is left alone, so a closed subpath in it stays
    // closed.
    if (!path->IsFilled() && !path->IsStroked())
        return 0;
    return GOVChangeEverySubPath(*this, *path);
}

int32_t GOVChangeOpenPath::ChangeSubPath(GOSubPath* subPath) {
    // An open subpath returns 0 before the count, so only subpaths that were really opened are
    // reported.
    if (!subPath->IsClosed())
        return 0;
    subPath->Open();
    AddOwnInstance();
    return 3;
}

void CreateChangeOpenPath(GOVisitorRegistration&) {
    Register(new GOVChangeOpenPath());
}
