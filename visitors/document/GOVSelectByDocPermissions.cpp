/*
 * Decides on a whole document by testing one permission of its PDF permission word against an
 * expected state. The code and the state live in members, are published as settings under two keys
 * and are stored in tagged records. PublishValues copies the members to the settings and
 * LoadSettings copies them back, so ReadSettings ends with a publish. DecideDocument turns the
 * code into a bit mask, tests it and keeps the outcome for WasSelected.
 */
#include "visitors/document/GOVSelectByDocPermissions.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace selectbydocpermissions {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x80000;
const GBuffer kPermissionKey("PermissionFlag");
const GBuffer kStateKey("State");
const int32_t kNameMessage = 405010;

} // namespace selectbydocpermissions
} // namespace

GOVSelectByDocPermissions::GOVSelectByDocPermissions(int32_t code, bool state)
    : mCode(code), mState(state), mSelected(false) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectbydocpermissions::kWorkflowFlags);
    // Needs the members already set, since the declared settings take their starting values from
    // them.
    PublishDefaults();
}

GOVSelectByDocPermissions::GOVSelectByDocPermissions(const GOVSelectByDocPermissions& other) =
    default;

GOVSelectByDocPermissions::~GOVSelectByDocPermissions() = default;

uint32_t GOVSelectByDocPermissions::BitsOfCode(int32_t code) {
    // Print, high-quality print, low-quality print, modify, copy, annotate, fill in and sign,
    // accessibility, assemble.
    static const uint32_t kBits[] = {0x1 | 0x2, 0x2, 0x1, 0x4, 0x80, 0x8, 0x10, 0x40, 0x20};
    // Codes count from 1 and the table from 0, so code 5 reads entry 4, which is 0x80. The range
    // test also guards the table: code 0 or 10 gives 0, a mask that no permission word can match.
    return code >= 1 && code <= 9 ? kBits[code - 1] : 0;
}

bool GOVSelectByDocPermissions::IsGranted(int32_t code, uint32_t permissions) {
    // One common bit is enough: code 1 has the mask 0x3, so a word with just 0x1 or just 0x2
    // counts as granted.
    return (permissions & BitsOfCode(code)) != 0;
}

GOVisitorBase* GOVSelectByDocPermissions::Clone() const {
    return new GOVSelectByDocPermissions(*this);
}

int32_t GOVSelectByDocPermissions::GetVersion() const {
    return selectbydocpermissions::kVersion;
}

void GOVSelectByDocPermissions::GetName(GString& out) const {
    LookupLocalizedString(selectbydocpermissions::kNameMessage, out);
}

void GOVSelectByDocPermissions::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPermissionTag, mCode);
    record.WriteBool(kStateTag, mState);
}

bool GOVSelectByDocPermissions::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPermissionTag, mCode);
    record.ReadBool(kStateTag, mState);
    PublishValues();
    return true;
}

void GOVSelectByDocPermissions::PublishDefaults() {
    DeclareSetting(selectbydocpermissions::kPermissionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCode)));
    DeclareSetting(selectbydocpermissions::kStateKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVSelectByDocPermissions::PublishValues() {
    SetSetting(selectbydocpermissions::kPermissionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCode)));
    SetSetting(selectbydocpermissions::kStateKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVSelectByDocPermissions::LoadSettings() {
    // A setting that does not hold the expected type gives null and leaves the member as it was.
    if (const int32_t* code =
            GetValueAs<int32_t>(GetSetting(selectbydocpermissions::kPermissionKey).Get()))
        mCode = *code;
    if (const bool* state = GetValueAs<bool>(GetSetting(selectbydocpermissions::kStateKey).Get()))
        mState = *state;
}

bool GOVSelectByDocPermissions::DecideDocument(GODocument* document) {
    const bool has = IsGranted(mCode, document->GetPDFDoc().GetPermissions());
    // Code 4 tests 0x4, so permissions 0x5 with state false select the document and with state
    // true do not. A code outside 1 to 9 is never granted, so it selects every document when the
    // state is true and none when it is false.
    mSelected = has != mState;
    return mSelected;
}
