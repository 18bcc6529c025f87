/*
 * Provides a removal that narrows itself to invisible objects at the moment it is put into a run
 * list. ExpandInto places a clone of the visitor between selection steps, and the inherited
 * removal then works on what those steps leave selected. The constructor sets the content kinds,
 * the ID and the flags that the registered prototype carries.
 */
#include "visitors/output/GOVRemoveInvisible.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectInvisible.h"

namespace {

const int32_t kGOVRemoveInvisibleNameMessage = 405216;
const int32_t kGOVRemoveInvisibleRecordMessage = 4308434;
const uint32_t kGOVRemoveInvisibleFlags = 0x1f000;
const int32_t kGOVRemoveInvisibleSubID = 3;
const int32_t kGOVRemoveInvisiblePageContentKind = 6;
const int32_t kGOVRemoveInvisibleFormContentKind = 7;

} // namespace

GOVRemoveInvisible::GOVRemoveInvisible() {
    mStrategy.AddKinds(GOObjectKindSet(kGOVRemoveInvisiblePageContentKind) | GOObjectKindSet(kGOVRemoveInvisibleFormContentKind));
    SetID(kVisitorID);
    SetFlags(kGOVRemoveInvisibleFlags);
    SetSubID(kGOVRemoveInvisibleSubID);
}

GOVRemoveInvisible::GOVRemoveInvisible(const GOVRemoveInvisible& other) = default;

GOVRemoveInvisible::~GOVRemoveInvisible() = default;

GOVisitorBase* GOVRemoveInvisible::Clone() const {
    return new GOVRemoveInvisible(*this);
}

void GOVRemoveInvisible::GetName(GString& out) const {
    LookupLocalizedString(kGOVRemoveInvisibleNameMessage, out);
}

void GOVRemoveInvisible::GetDescription(GString& out) const {
    GetName(out);
}

// The steps work on a stack of selections, so their order matters. With A and B selected and B and
// C invisible, the duplicate gives {A,B} {A,B}, the selection adds {B,C}, and AND leaves {A,B}
// {B}. The clone deletes B, and the last step drops the working selection.
void GOVRemoveInvisible::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    {
        const GOVSelectInvisible select;
        select.ExpandInto(runList);
    }
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    // The list gets a copy, so the object being expanded is not itself part of the run.
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVRemoveInvisible::ConfigurationCreated() {
    SetMessage(kGOVRemoveInvisibleRecordMessage);
}

void CreateRemoveInvisible(GOVisitorRegistration&) {
    Register(new GOVRemoveInvisible);
}
