/*
 * Builds, names and registers a visitor that amounts to an id: its strategy is emptied of object
 * kinds and its settings methods move no data.
 */
#include "visitors/library/GOVSplitActionList.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSplitActionListNameMessage = 475800;

} // namespace

// The cast below is unchecked, so it relies on the base class returning a
// GOProcessingStrategyDefault; if the base changes its strategy type, this must change with it.
GOVSplitActionList::GOVSplitActionList() {
    // The control base holds a default strategy; a split wants no object at all.
    static_cast<GOProcessingStrategyDefault&>(GetProcessingStrategy())
        .RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    SetID(kVisitorID);
    SetFlags(0);
    SetSubID(3);
}

GOVSplitActionList::GOVSplitActionList(const GOVSplitActionList& other) = default;

GOVSplitActionList::~GOVSplitActionList() = default;

GOVisitorBase* GOVSplitActionList::Clone() const {
    return new GOVSplitActionList(*this);
}

void GOVSplitActionList::GetName(GString& out) const {
    LookupLocalizedString(kGOVSplitActionListNameMessage, out);
}

void GOVSplitActionList::WriteSettings(const GOTaggedRecord&) const {}

// True although nothing is read, since an empty record is complete here.
bool GOVSplitActionList::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void CreateSplitActionList() {
    Register(new GOVSplitActionList);
}
