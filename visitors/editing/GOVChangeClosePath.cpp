/*
 * Closes the open sub-paths of painted paths. ChangePath filters out unpainted paths and hands the
 * sub-paths of the others on, so that each open one reaches ChangeSubPath, where it is closed and
 * reported. There are no settings, so writing them does nothing and reading them succeeds at once.
 */
#include "visitors/editing/GOVChangeClosePath.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/editing/GOVSubPathEdits.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changeclosepath {

const int32_t kNameMessage = 471663;
const int32_t kRecordMessage = 4313791;
const uint32_t kWorkflowFlags = 16384;

} // namespace changeclosepath

GOVChangeClosePath::GOVChangeClosePath() {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(17));
    SetID(kVisitorID);
    SetFlags(changeclosepath::kWorkflowFlags);
}

GOVChangeClosePath::~GOVChangeClosePath() = default;

GOVisitorBase* GOVChangeClosePath::Clone() const {
    return new GOVChangeClosePath(*this);
}

void GOVChangeClosePath::GetName(GString& out) const {
    LookupLocalizedString(changeclosepath::kNameMessage, out);
}

void GOVChangeClosePath::GetDescription(GString& out) const {
    LookupLocalizedString(changeclosepath::kNameMessage, out);
}

void GOVChangeClosePath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeClosePath::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeClosePath::ConfigurationCreated() {
    SetMessage(changeclosepath::kRecordMessage);
}

int32_t GOVChangeClosePath::ChangePath(GOPath* path) {
    // A path with neither fill nor stroke paints nothing, so closing it would change nothing
    // visible.
    if (!path->IsFilled() && !path->IsStroked())
        return 0;
    return GOVChangeEverySubPath(*this, *path);
}

int32_t GOVChangeClosePath::ChangeSubPath(GOSubPath* subPath) {
    // Returning before the instance is added keeps closed sub-paths out of the report, so a second
    // run over the same path adds nothing.
    if (subPath->IsClosed())
        return 0;
    subPath->ClosePath();
    AddOwnInstance();
    return 3;
}

void CreateChangeClosePath(GOVisitorRegistration&) {
    Register(new GOVChangeClosePath());
}
