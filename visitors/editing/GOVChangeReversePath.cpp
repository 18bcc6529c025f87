/*
 * Reverses the direction of sub-paths in paths and clip paths. ChangePathBase hands the visitor
 * and the path to GOVChangeEverySubPath, and ChangeSubPath does the reversal and counts it. The
 * visitor has no settings and keeps no state of its own between paths, so a clone is a plain copy.
 */
#include "visitors/editing/GOVChangeReversePath.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOPathBase.h"
#include "model/elements/GOSubPath.h"
#include "visitors/editing/GOVSubPathEdits.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changereversepath {

const int32_t kNameMessage = 471664;
const int32_t kRecordMessage = 4313792;
const uint32_t kWorkflowFlags = 16384;

} // namespace changereversepath

GOVChangeReversePath::GOVChangeReversePath() {
    mStrategy.AddKinds(GOObjectKindSet(17) | GOObjectKindSet(7) | GOObjectKindSet(47));
    SetID(kVisitorID);
    SetFlags(changereversepath::kWorkflowFlags);
}

GOVChangeReversePath::~GOVChangeReversePath() = default;

GOVisitorBase* GOVChangeReversePath::Clone() const {
    return new GOVChangeReversePath(*this);
}

void GOVChangeReversePath::GetName(GString& out) const {
    LookupLocalizedString(changereversepath::kNameMessage, out);
}

void GOVChangeReversePath::GetDescription(GString& out) const {
    // There is no separate description text; the name message serves for both.
    LookupLocalizedString(changereversepath::kNameMessage, out);
}

void GOVChangeReversePath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeReversePath::ReadSettings(const GOTaggedRecord&) {
    // With nothing to read there is nothing that could fail.
    return true;
}

void GOVChangeReversePath::ConfigurationCreated() {
    SetMessage(changereversepath::kRecordMessage);
}

int32_t GOVChangeReversePath::ChangePathBase(GOPathBase* pathBase) {
    return GOVChangeEverySubPath(*this, *pathBase);
}

// Reversal undoes itself, so a sub-path must come here once per run; a second call would restore
// its first direction.
int32_t GOVChangeReversePath::ChangeSubPath(GOSubPath* subPath) {
    subPath->Reverse();
    AddOwnInstance();
    return 3;
}

void CreateChangeReversePath(GOVisitorRegistration&) {
    Register(new GOVChangeReversePath());
}
