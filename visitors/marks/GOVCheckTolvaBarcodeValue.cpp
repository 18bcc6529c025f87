/*
 * Compares the value of a barcode form with a reference value and logs the actual value when the
 * comparison fails. Four members hold the settings; they travel as tagged fields through
 * WriteSettings and ReadSettings, and as keyed settings through the Publish methods and
 * LoadSettings, so a new setting has to be added to both paths. CheckForm and ConfigurationCreated
 * read the members directly, so edited settings take effect only once LoadSettings has copied them
 * back.
 */
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOForm.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"
#include "visitors/marks/GOVSelectTolvaBarcode.h"

namespace {
namespace checktolvabarcodevalue {

const int32_t kNameMessage = 474720;
const int32_t kRecordMessage = 4311530;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const GBuffer kValueKey("BarcodeValue");
const GBuffer kOperationKey("Operation");
const GBuffer kCaseSensitiveKey("CaseSensitive");
const GBuffer kRegexKey("Regex");

// The wrapped type is exactly T, so a key must be published and taken with the same member type.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// When GetValueAs gives null the member keeps its value, so a setting that can't be read doesn't
// blank it.
template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

} // namespace checktolvabarcodevalue
} // namespace

namespace ctbv = checktolvabarcodevalue;

GOVCheckTolvaBarcodeValue::GOVCheckTolvaBarcodeValue() {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(ctbv::kWorkflowFlags);
    // The member initialisers have already run, so the declared defaults are theirs: equals,
    // ignoring case, plain text. Inside a constructor this virtual call runs this class's version.
    PublishDefaults();
    SetSelectVisitor(new GOVSelectTolvaBarcode());
}

GOVCheckTolvaBarcodeValue::GOVCheckTolvaBarcodeValue(const GOVCheckTolvaBarcodeValue& other) =
    default;

GOVCheckTolvaBarcodeValue::~GOVCheckTolvaBarcodeValue() = default;

GOVisitorBase* GOVCheckTolvaBarcodeValue::Clone() const {
    return new GOVCheckTolvaBarcodeValue(*this);
}

int32_t GOVCheckTolvaBarcodeValue::GetVersion() const {
    return 1;
}

void GOVCheckTolvaBarcodeValue::GetName(GString& out) const {
    LookupLocalizedString(ctbv::kNameMessage, out);
}

void GOVCheckTolvaBarcodeValue::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kValueTag, mBarcodeValue);
    record.WriteLong(kOperationTag, mOperation);
    record.WriteBool(kCaseSensitiveTag, mCaseSensitive);
    record.WriteBool(kRegexTag, mRegex);
}

bool GOVCheckTolvaBarcodeValue::ReadSettings(const GOTaggedRecord& record) {
    record.ReadText(kValueTag, mBarcodeValue);
    // The number is read into a local because the member is an enumeration; if the field isn't
    // read, the earlier operation stays.
    int32_t operation = 0;
    if (record.ReadLong(kOperationTag, operation))
        mOperation = static_cast<CompareOperation>(operation);
    record.ReadBool(kCaseSensitiveTag, mCaseSensitive);
    record.ReadBool(kRegexTag, mRegex);
    // Without this the keyed settings would still show the values from before the read, and a
    // later LoadSettings would bring those back.
    PublishValues();
    return true;
}

void GOVCheckTolvaBarcodeValue::PublishDefaults() {
    DeclareSetting(ctbv::kValueKey, ctbv::Value(mBarcodeValue));
    DeclareSetting(ctbv::kOperationKey, ctbv::Value(mOperation));
    DeclareSetting(ctbv::kCaseSensitiveKey, ctbv::Value(mCaseSensitive));
    DeclareSetting(ctbv::kRegexKey, ctbv::Value(mRegex));
}

void GOVCheckTolvaBarcodeValue::PublishValues() {
    SetSetting(ctbv::kValueKey, ctbv::Value(mBarcodeValue));
    SetSetting(ctbv::kOperationKey, ctbv::Value(mOperation));
    SetSetting(ctbv::kCaseSensitiveKey, ctbv::Value(mCaseSensitive));
    SetSetting(ctbv::kRegexKey, ctbv::Value(mRegex));
}

void GOVCheckTolvaBarcodeValue::LoadSettings() {
    ctbv::Take(*this, ctbv::kValueKey, mBarcodeValue);
    ctbv::Take(*this, ctbv::kOperationKey, mOperation);
    ctbv::Take(*this, ctbv::kCaseSensitiveKey, mCaseSensitive);
    ctbv::Take(*this, ctbv::kRegexKey, mRegex);
}

int32_t GOVCheckTolvaBarcodeValue::OperationMessage() const {
    // The record reports a failed comparison, so it names the opposite of the operation.
    switch (mOperation) {
    case kEquals:
        return mRegex ? 4309597 : 4309495;
    case kNotEquals:
        return mRegex ? 4309596 : 4309494;
    case kContains:
        return mRegex ? 4311532 : 4309497;
    case kNotContains:
        return mRegex ? 4311531 : 4309496;
    default:
        return 0;
    }
}

void GOVCheckTolvaBarcodeValue::ConfigurationCreated() {
    SetMessage(ctbv::kRecordMessage);
    // An id of 0 means the operation has no text, so nothing is logged under "Operation".
    if (const int32_t message = OperationMessage())
        LogOwnStringIDNoInstance(GName("Operation"), message);
    GrRecordConfiguration* record = GetRecordConfiguration();
    const GName key("ReferenceValue");
    if (record && IsRecordEnabled(record) && IsKeyEnabled(record, key))
        SetRecordConstant(record, key, new GrValueString(mBarcodeValue));
}

bool GOVCheckTolvaBarcodeValue::Passes(const GString& value) const {
    // The four operations are two independent choices: kNotContains gives contains and negate both
    // true, kEquals gives both false. The case argument is inverted, because Matches is told to
    // ignore case while the setting asks to respect it.
    const bool contains = mOperation == kContains || mOperation == kNotContains;
    const bool negate = mOperation == kNotEquals || mOperation == kNotContains;
    return mBarcodeValue.Matches(value, !mCaseSensitive, contains, negate, mRegex);
}

void GOVCheckTolvaBarcodeValue::CheckForm(GOForm* form) {
    if (form == nullptr)
        return;
    const GString value = GOTolvaBarcodeSupport::GetBarcodeValue(*form);
    // Only a failing value is logged; the reference it was compared with is the record constant
    // set in ConfigurationCreated.
    if (!Passes(value))
        LogOwnString(GName("ActualValue"), value);
}

void CreateCheckTolvaBarcodeValue(GOVisitorRegistration&) {
    Register(new GOVCheckTolvaBarcodeValue());
}
