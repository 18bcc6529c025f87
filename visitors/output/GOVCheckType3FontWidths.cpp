/*
 * Adds an instance and marks a violation for a text passed to CheckTextBase, leaving the width
 * comparison to the select visitor. That visitor must be attached before settings are read or
 * written, since both calls go straight to it.
 */
#include "visitors/output/GOVCheckType3FontWidths.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectType3FontWidths.h"

namespace checktype3fontwidths {

const int32_t kNameMessage = 476761;
const int32_t kRecordMessage = 4313560;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kClippingObjectKind = 47;

} // namespace checktype3fontwidths

GOVCheckType3FontWidths::GOVCheckType3FontWidths() {
    // The clipping kind is added explicitly so that clip text is covered as well as the kinds in
    // kAllContents.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(checktype3fontwidths::kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(checktype3fontwidths::kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectType3FontWidths);
    // Called on the select itself, because this class does not override PublishDefaults to forward
    // it.
    GetSelectVisitor()->PublishDefaults();
}

GOVCheckType3FontWidths::GOVCheckType3FontWidths(const GOVCheckType3FontWidths& other) = default;

GOVCheckType3FontWidths::~GOVCheckType3FontWidths() = default;

GOVisitorBase* GOVCheckType3FontWidths::Clone() const {
    return new GOVCheckType3FontWidths(*this);
}

void GOVCheckType3FontWidths::GetName(GString& out) const {
    LookupLocalizedString(checktype3fontwidths::kNameMessage, out);
}

void GOVCheckType3FontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckType3FontWidths::WriteSettings(const GOTaggedRecord& record) const {
    GetSelectVisitor()->WriteSettings(record);
}

// The select's result is returned unchanged, so a failed read there fails here too.
bool GOVCheckType3FontWidths::ReadSettings(const GOTaggedRecord& record) {
    return GetSelectVisitor()->ReadSettings(record);
}

void GOVCheckType3FontWidths::ConfigurationCreated() {
    SetMessage(checktype3fontwidths::kRecordMessage);
}

// Two separate effects: the instance goes to the report, while SetViolated marks the check as
// violated.
void GOVCheckType3FontWidths::CheckTextBase(GOTextBase*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckType3FontWidths(GOVisitorRegistration&) {
    Register(new GOVCheckType3FontWidths);
}
