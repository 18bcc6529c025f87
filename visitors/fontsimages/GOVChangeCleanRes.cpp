/*
 * Marks a content it is handed as changed and edits nothing in it itself; the effect comes when
 * the marked content is written. There are no settings, so WriteSettings stores nothing and
 * ReadSettings accepts a record without looking at it.
 */
#include "visitors/fontsimages/GOVChangeCleanRes.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changecleanres {

const int32_t kNameMessage = 494025;

} // namespace changecleanres

GOVChangeCleanRes::GOVChangeCleanRes() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(0);
}

GOVChangeCleanRes::GOVChangeCleanRes(const GOVChangeCleanRes& other) : GOVDefaultChange(other) {}

GOVChangeCleanRes::~GOVChangeCleanRes() = default;

GOVisitorBase* GOVChangeCleanRes::Clone() const {
    return new GOVChangeCleanRes(*this);
}

void GOVChangeCleanRes::GetName(GString& out) const {
    LookupLocalizedString(changecleanres::kNameMessage, out);
}

void GOVChangeCleanRes::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeCleanRes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeCleanRes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeCleanRes::ChangeContent(GOContent* content) {
    if (content)
        content->SetChanged();
    // The answer is 0 even after a content was marked, so a caller cannot tell from it whether
    // anything was done.
    return 0;
}

void CreateChangeCleanRes(GOVisitorRegistration&) {
    Register(new GOVChangeCleanRes());
}
