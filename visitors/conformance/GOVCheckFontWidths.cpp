/*
 * Reports text with wrong font widths, leaving both the measuring and the settings to an attached
 * GOVSelectFontWidths visitor. The constructor attaches that visitor, and the settings methods
 * reach it through Select, so the check keeps no copy of the values. CheckTextBase makes no test
 * of its own and records each text it is given as a violation.
 */
#include "visitors/conformance/GOVCheckFontWidths.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectFontWidths.h"

namespace checkfontwidths {

const int32_t kNameMessage = 494401;
const int32_t kRecordMessage = 4310203;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kClippingObjectKind = 47;

} // namespace checkfontwidths

GOVCheckFontWidths::GOVCheckFontWidths() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(checkfontwidths::kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(checkfontwidths::kWorkflowFlags);
    SetSubID(0);
    // Must be attached before PublishDefaults runs, because that call goes through Select, which
    // dereferences the visitor.
    SetSelectVisitor(new GOVSelectFontWidths(5.0, true));
    PublishDefaults();
}

GOVCheckFontWidths::GOVCheckFontWidths(const GOVCheckFontWidths& other) = default;

GOVCheckFontWidths::~GOVCheckFontWidths() = default;

GOVisitorBase* GOVCheckFontWidths::Clone() const {
    return new GOVCheckFontWidths(*this);
}

GOVSelectFontWidths& GOVCheckFontWidths::Select() const {
    // The constructor attaches the select visitor and nothing replaces it with another class.
    return static_cast<GOVSelectFontWidths&>(*GetSelectVisitor());
}

int32_t GOVCheckFontWidths::GetVersion() const {
    return 2;
}

void GOVCheckFontWidths::GetName(GString& out) const {
    LookupLocalizedString(checkfontwidths::kNameMessage, out);
}

void GOVCheckFontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckFontWidths::WriteSettings(const GOTaggedRecord& record) const {
    Select().WriteSettings(record);
}

bool GOVCheckFontWidths::ReadSettings(const GOTaggedRecord& record) {
    return Select().ReadSettings(record);
}

// Reading, writing and asking for a key all go to the same select visitor; answering one of them
// from this object would split the settings between two places.
GSharedObject<GValueImp> GOVCheckFontWidths::GetSetting(const GBuffer& key) const {
    return Select().GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckFontWidths::SetSetting(const GBuffer& key,
                                                        const GSharedObject<GValueImp>& value) {
    return Select().SetSetting(key, value);
}

bool GOVCheckFontWidths::HasSetting(const GBuffer& key) const {
    return Select().HasSetting(key);
}

void GOVCheckFontWidths::PublishDefaults() {
    Select().PublishDefaults();
}

void GOVCheckFontWidths::PublishValues() {
    Select().PublishValues();
}

void GOVCheckFontWidths::LoadSettings() {
    Select().LoadSettings();
}

void GOVCheckFontWidths::ConfigurationCreated() {
    SetMessage(checkfontwidths::kRecordMessage);
}

void GOVCheckFontWidths::CheckTextBase(GOTextBase*) {
    // The argument is not looked at, since judging the widths is the select visitor's part.
    AddOwnInstance();
    SetViolated();
}

void CreateCheckFontWidths(GOVisitorRegistration&) {
    Register(new GOVCheckFontWidths);
}
