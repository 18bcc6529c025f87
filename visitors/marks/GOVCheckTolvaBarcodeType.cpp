/*
 * Reports barcode forms of an unexpected type, leaving the choice of forms to a type selection
 * visitor. The constructor installs that selection, and settings, version and record calls are
 * forwarded to it, so the expected type is held in one place. ConfigurationCreated stores the
 * expected type's name as a constant of the record, and CheckForm logs the actual name for each
 * form it receives.
 */
#include "visitors/marks/GOVCheckTolvaBarcodeType.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOForm.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"
#include "visitors/marks/GOVSelectTolvaBarcodeType.h"

namespace {
namespace checktolvabarcodetype {

const int32_t kNameMessage = 474750;
const int32_t kRecordMessage = 4311550;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kEan13 = 11;
const char* const kActualKey = "ActualValue";
const char* const kReferenceKey = "ReferenceValue";

// Encodes as UTF-8, which equals ASCII for plain type names. The length passed on counts bytes,
// not characters: "é" would give 2.
GBuffer Ascii(const GString& text) {
    const std::string bytes = GString::ToStdString(text, GUtf8EncodingGet());
    return GBuffer(bytes.data(), int32_t(bytes.size()));
}

} // namespace checktolvabarcodetype
} // namespace

namespace ctbt = checktolvabarcodetype;

GOVCheckTolvaBarcodeType::GOVCheckTolvaBarcodeType() {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(ctbt::kWorkflowFlags);
    // The false is the match flag: the selection yields forms whose type differs from the expected
    // one, which is why CheckForm makes no comparison of its own.
    SetSelectVisitor(new GOVSelectTolvaBarcodeType(ctbt::kEan13, false));
}

GOVCheckTolvaBarcodeType::GOVCheckTolvaBarcodeType(const GOVCheckTolvaBarcodeType& other) = default;

GOVCheckTolvaBarcodeType::~GOVCheckTolvaBarcodeType() = default;

GOVisitorBase* GOVCheckTolvaBarcodeType::Clone() const {
    return new GOVCheckTolvaBarcodeType(*this);
}

GOVSelectTolvaBarcodeType& GOVCheckTolvaBarcodeType::GetTypeSelection() const {
    // The unchecked cast holds because the constructor installs a selection of this type.
    // Installing another kind of visitor would make every forwarded call undefined.
    return *static_cast<GOVSelectTolvaBarcodeType*>(GetSelectVisitor());
}

int32_t GOVCheckTolvaBarcodeType::GetVersion() const {
    // The selection writes and reads the record, so its version is the one that describes the
    // stored layout.
    return GetTypeSelection().GetVersion();
}

void GOVCheckTolvaBarcodeType::GetName(GString& out) const {
    LookupLocalizedString(ctbt::kNameMessage, out);
}

GSharedObject<GValueImp> GOVCheckTolvaBarcodeType::GetSetting(const GBuffer& key) const {
    return GetTypeSelection().GetSetting(key);
}

GSharedObject<GValueImp>
GOVCheckTolvaBarcodeType::SetSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) {
    return GetTypeSelection().SetSetting(key, value);
}

bool GOVCheckTolvaBarcodeType::HasSetting(const GBuffer& key) const {
    return GetTypeSelection().HasSetting(key);
}

void GOVCheckTolvaBarcodeType::PublishDefaults() {
    GetTypeSelection().PublishDefaults();
}

void GOVCheckTolvaBarcodeType::PublishValues() {
    GetTypeSelection().PublishValues();
}

void GOVCheckTolvaBarcodeType::LoadSettings() {
    GetTypeSelection().LoadSettings();
}

void GOVCheckTolvaBarcodeType::WriteSettings(const GOTaggedRecord& record) const {
    GetTypeSelection().WriteSettings(record);
}

bool GOVCheckTolvaBarcodeType::ReadSettings(const GOTaggedRecord& record) {
    return GetTypeSelection().ReadSettings(record);
}

void GOVCheckTolvaBarcodeType::ConfigurationCreated() {
    SetMessage(ctbt::kRecordMessage);
    GrRecordConfiguration* record = GetRecordConfiguration();
    const GName key(ctbt::kReferenceKey);
    // The expected type is the same for the whole run, so it is set once on the record instead of
    // being logged per form. It is taken from the selection at this moment; a type set later
    // doesn't reach the constant. The work is skipped if the record or this key is disabled.
    if (record && IsRecordEnabled(record) && IsKeyEnabled(record, key))
        SetRecordConstant(record, key,
                          new GrValueBuffer(ctbt::Ascii(GOTolvaBarcodeSupport::GetTypeDisplayName(
                              GetTypeSelection().GetType()))));
}

// Being called is already the finding: a form that arrives here has passed the selection, so its
// type name is logged without a further test.
void GOVCheckTolvaBarcodeType::CheckForm(GOForm* form) {
    if (form == nullptr)
        return;
    LogOwnBuffer(GName(ctbt::kActualKey),
                 ctbt::Ascii(GOTolvaBarcodeSupport::GetBarcodeTypeName(*form)));
}

void CreateCheckTolvaBarcodeType(GOVisitorRegistration&) {
    Register(new GOVCheckTolvaBarcodeType());
}
