/*
 * Reports the inline images picked by a select visitor and leaves its settings entirely to that
 * select. Reading, writing, publishing and looking up settings go through Select(), so the check
 * has no second copy that could drift apart. CheckInlineImage makes no test of its own and records
 * a finding for each call. ConfigurationCreated asks the select for its type to choose the
 * message.
 */
#include "visitors/conformance/GOVCheckInlineImageSyntax.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

namespace {
namespace checkinlineimagesyntax {

const int32_t kNameMessage = 406300;
const uint32_t kWorkflowFlags = 0x1F000;
// The record messages of the select's types 0, 1 and 2.
const int32_t kFirstRecordMessage = 4313200;

} // namespace checkinlineimagesyntax
} // namespace

GOVCheckInlineImageSyntax::GOVCheckInlineImageSyntax() {
    SetID(kVisitorID);
    SetFlags(checkinlineimagesyntax::kWorkflowFlags);
    // The select has to be attached before PublishDefaults, which forwards to it through Select()
    // and would otherwise dereference a select that is not there.
    SetSelectVisitor(new GOVSelectInlineImageSyntax(GOVSelectInlineImageSyntax::kWithLength));
    PublishDefaults();
}

GOVCheckInlineImageSyntax::GOVCheckInlineImageSyntax(const GOVCheckInlineImageSyntax& other) =
    default;

GOVCheckInlineImageSyntax::~GOVCheckInlineImageSyntax() = default;

GOVisitorBase* GOVCheckInlineImageSyntax::Clone() const {
    return new GOVCheckInlineImageSyntax(*this);
}

// Gives a mutable reference from a const method, so that the const and the changing settings calls
// can share it.
GOVSelectInlineImageSyntax& GOVCheckInlineImageSyntax::Select() const {
    // The constructor attaches the select and nothing replaces it with another class.
    return static_cast<GOVSelectInlineImageSyntax&>(*GetSelectVisitor());
}

void GOVCheckInlineImageSyntax::GetName(GString& out) const {
    LookupLocalizedString(checkinlineimagesyntax::kNameMessage, out);
}

void GOVCheckInlineImageSyntax::WriteSettings(const GOTaggedRecord& record) const {
    Select().WriteSettings(record);
}

bool GOVCheckInlineImageSyntax::ReadSettings(const GOTaggedRecord& record) {
    return Select().ReadSettings(record);
}

GSharedObject<GValueImp> GOVCheckInlineImageSyntax::GetSetting(const GBuffer& key) const {
    return Select().GetSetting(key);
}

GSharedObject<GValueImp>
GOVCheckInlineImageSyntax::SetSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) {
    return Select().SetSetting(key, value);
}

bool GOVCheckInlineImageSyntax::HasSetting(const GBuffer& key) const {
    return Select().HasSetting(key);
}

void GOVCheckInlineImageSyntax::PublishDefaults() {
    Select().PublishDefaults();
}

void GOVCheckInlineImageSyntax::PublishValues() {
    Select().PublishValues();
}

void GOVCheckInlineImageSyntax::LoadSettings() {
    Select().LoadSettings();
}

void GOVCheckInlineImageSyntax::ConfigurationCreated() {
    // The messages are numbered in the order of the types, so type 2 gives 4313200 + 2 = 4313202.
    // A type outside 0 to 2 sets no message here.
    const int32_t type = Select().GetType();
    if (type >= 0 && type <= 2)
        SetMessage(checkinlineimagesyntax::kFirstRecordMessage + type);
}

void GOVCheckInlineImageSyntax::CheckInlineImage(GOInlineImage*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckInlineImageSyntax(GOVisitorRegistration&) {
    Register(new GOVCheckInlineImageSyntax);
}
