/*
 * Reports a document by the state of one permission, using a table that ties each permission kind
 * to a visitor id, a description and a message. The kind chooses the id at construction and in
 * LoadSettings; the texts are then looked up by id, not by kind. Kind and state also go into an
 * attached select, which does the actual test, while CheckDocument adds the instance. Reading a
 * stored record replaces that select, so it follows the values read.
 */
#include "visitors/document/GOVCheckDocPermissions.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdocpermissions {

const int32_t kNameMessage = 405000;
const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x80000;
const int32_t kAllowsText = 4309478;
const int32_t kDoesNotAllowText = 4309479;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kPermissionKey("PermissionFlag");
const GBuffer kStateKey("State");

// Rows are reached in two ways, by position through IDOfKind and by id through RowOfID, so their
// order matters and an id may occur only once.
struct PermissionKindRow {
    int32_t id;
    int32_t description;
    int32_t message;
};

// By kind, from 1.
const PermissionKindRow kKinds[] = {
    {1155, 405001, 4301017}, {3104, 405008, 4308400}, {3105, 405009, 4308404},
    {1156, 405002, 4301018}, {1157, 405003, 4301019}, {1158, 405004, 4301020},
    {3101, 405005, 4308401}, {3102, 405006, 4308403}, {3103, 405007, 4308402},
};

const PermissionKindRow* RowOfID(int32_t id) {
    for (const PermissionKindRow& row : kKinds)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace checkdocpermissions
} // namespace

GOVCheckDocPermissions::GOVCheckDocPermissions(int32_t kind, bool state)
    : mKind(kind), mState(state) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkdocpermissions::kPageContentKind) |
                                     GOObjectKindSet(checkdocpermissions::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkdocpermissions::kDocumentKind));
    // An unknown kind leaves the id untouched instead of setting it to 0.
    if (IDOfKind(kind) != 0)
        SetID(IDOfKind(kind));
    SetSubID(0);
    SetFlags(checkdocpermissions::kWorkflowFlags);
    PublishDefaults();
    InstallSelectVisitor();
}

GOVCheckDocPermissions::GOVCheckDocPermissions(const GOVCheckDocPermissions& other) = default;

GOVCheckDocPermissions::~GOVCheckDocPermissions() = default;

int32_t GOVCheckDocPermissions::IDOfKind(int32_t kind) {
    // Kind 1 is the first row, so kind 4 reads index 3 and gives 1156, while 0 and 10 give 0. The
    // bound 9 is the number of rows and has to change with the table.
    return kind >= 1 && kind <= 9 ? checkdocpermissions::kKinds[kind - 1].id : 0;
}

GOVisitorBase* GOVCheckDocPermissions::Clone() const {
    return new GOVCheckDocPermissions(*this);
}

int32_t GOVCheckDocPermissions::GetVersion() const {
    return checkdocpermissions::kVersion;
}

void GOVCheckDocPermissions::GetName(GString& out) const {
    LookupLocalizedString(checkdocpermissions::kNameMessage, out);
}

void GOVCheckDocPermissions::GetDescription(GString& out) const {
    if (const checkdocpermissions::PermissionKindRow* row = checkdocpermissions::RowOfID(GetID()))
        LookupLocalizedString(row->description, out);
    else
        GetName(out);
}

void GOVCheckDocPermissions::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPermissionTag, mKind);
    record.WriteBool(kStateTag, mState);
}

bool GOVCheckDocPermissions::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Both versions use the same two tags. For another version kind and state stay as they are,
    // yet the select is rebuilt, the settings are published and the result is still true.
    if (version == 1 || version == 2) {
        record.ReadLong(kPermissionTag, mKind);
        record.ReadBool(kStateTag, mState);
    }
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckDocPermissions::PublishDefaults() {
    DeclareSetting(checkdocpermissions::kPermissionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKind)));
    DeclareSetting(checkdocpermissions::kStateKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVCheckDocPermissions::PublishValues() {
    SetSetting(checkdocpermissions::kPermissionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKind)));
    SetSetting(checkdocpermissions::kStateKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVCheckDocPermissions::LoadSettings() {
    if (const int32_t* kind =
            GetValueAs<int32_t>(GetSetting(checkdocpermissions::kPermissionKey).Get())) {
        mKind = *kind;
        // Keeps id and kind together, since description and message are found by id: loading kind
        // 5 sets id 1157. A kind outside 1 to 9 is stored but leaves the id alone.
        if (IDOfKind(mKind) != 0)
            SetID(IDOfKind(mKind));
    }
    if (const bool* state = GetValueAs<bool>(GetSetting(checkdocpermissions::kStateKey).Get()))
        mState = *state;
}

void GOVCheckDocPermissions::CheckDocument(GODocument*) {
    AddOwnInstance();
}

void GOVCheckDocPermissions::ConfigurationCreated() {
    if (const checkdocpermissions::PermissionKindRow* row = checkdocpermissions::RowOfID(GetID()))
        SetMessage(row->message);
    // State on means the check looks for a denied permission, so true logs the text for not
    // allowed.
    LogOwnStringIDNoInstance(GName("AllowsOrNot"), mState ? checkdocpermissions::kDoesNotAllowText
                                                          : checkdocpermissions::kAllowsText);
}

void GOVCheckDocPermissions::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectByDocPermissions(mKind, mState));
}

void CreateCheckDocPermissions(GOVisitorRegistration&) {
    // In this order the ids rise, from 1155 to 1158 and then from 3101 to 3105.
    for (int32_t kind : {1, 4, 5, 6, 7, 8, 9, 2, 3})
        Register(new GOVCheckDocPermissions(kind, false));
}
