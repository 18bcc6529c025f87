/*
 * Reports the elements and the document that its attached halftone phase select lets through. The
 * check keeps no settings of its own: each settings call, and the record reading and writing, is
 * forwarded to that select, which therefore has to be attached before any of them runs.
 * CheckElement and EndOfDocument do no testing and only record the result.
 */
#include "visitors/conformance/GOVCheckHalftonePhase.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectHalftonePhase.h"

namespace {
namespace checkhalftonephase {

const int32_t kNameMessage = 405330;
const int32_t kRecordMessage = 4308458;
const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kPurposeKey("Purpose");

} // namespace checkhalftonephase
} // namespace

GOVCheckHalftonePhase::GOVCheckHalftonePhase() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Has to follow the line above: kAllContents covers the soft-mask contents, which are taken
    // out again here.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(checkhalftonephase::kWorkflowFlags);
    SetSubID(0);
    // Must come before PublishDefaults, which dereferences the select without a null test.
    SetSelectVisitor(new GOVSelectHalftonePhase(GOVSelectHalftonePhase::kEverything));
    PublishDefaults();
}

GOVCheckHalftonePhase::GOVCheckHalftonePhase(const GOVCheckHalftonePhase& other) = default;

GOVCheckHalftonePhase::~GOVCheckHalftonePhase() = default;

GOVisitorBase* GOVCheckHalftonePhase::Clone() const {
    return new GOVCheckHalftonePhase(*this);
}

void GOVCheckHalftonePhase::GetName(GString& out) const {
    LookupLocalizedString(checkhalftonephase::kNameMessage, out);
}

void GOVCheckHalftonePhase::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckHalftonePhase::WriteSettings(const GOTaggedRecord& record) const {
    GetSelectVisitor()->WriteSettings(record);
}

// Returns the select's own result when the purpose tag is present; the fallback for a record
// without it always succeeds.
bool GOVCheckHalftonePhase::ReadSettings(const GOTaggedRecord& record) {
    if (record.Has(GOVSelectHalftonePhase::kPurposeTag))
        return GetSelectVisitor()->ReadSettings(record);
    // A record written before the check kept its purpose has none, and reads as every object.
    SetSetting(checkhalftonephase::kPurposeKey,
               GSharedObject<GValueImp>(
                   new GConcreteValueImp<int32_t>(GOVSelectHalftonePhase::kEverything)));
    // Setting the value is only half of it; this makes the select take the value over from its
    // settings.
    LoadSettings();
    return true;
}

// Lookups bypass the base class, so a setting declared on the check itself would not be found
// through this method.
GSharedObject<GValueImp> GOVCheckHalftonePhase::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckHalftonePhase::SetSetting(const GBuffer& key,
                                                           const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckHalftonePhase::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckHalftonePhase::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckHalftonePhase::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckHalftonePhase::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
}

void GOVCheckHalftonePhase::ConfigurationCreated() {
    SetMessage(checkhalftonephase::kRecordMessage);
}

void GOVCheckHalftonePhase::CheckElement(GOElement*) {
    AddOwnInstance();
    SetViolated();
}

// Uses the same record and message as an element finding, but stands for the document as a whole.
void GOVCheckHalftonePhase::EndOfDocument(GODocument*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckHalftonePhase(GOVisitorRegistration&) {
    Register(new GOVCheckHalftonePhase());
}
