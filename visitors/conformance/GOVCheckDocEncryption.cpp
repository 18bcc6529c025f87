/*
 * Reports a document for the encryption method it uses or fails to use. Type, handler name and
 * must-be flag go to the attached select, which gets the flag inverted, and CheckDocument reports
 * whatever document then reaches it. The same three values are mirrored as settings, stored under
 * tags and turned into messages, with kTypes giving the texts for a type. ReadSettings takes
 * stored versions 1 to 4, of which version 1 holds the type as text instead of a number.
 */
#include "visitors/conformance/GOVCheckDocEncryption.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectByDocEncryption.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdocencryption {

const int32_t kVersion = 4;
const int32_t kNameMessage = 472200;
const uint32_t kWorkflowFlags = 0x80000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kMustBeDescription = 472215;
const int32_t kMustNotBeDescription = 472233;
const int32_t kSecurityUsedMessage = 4308506;
const int32_t kNoSecurityMessage = 4309307;
const int32_t kMethodMustBeMessage = 4308151;
const int32_t kMethodUsedMessage = 4309306;
const int32_t kMustBeText = 4308420;
// The texts a version-1 record names its type by.
const int32_t kNoneText = 472202;
const int32_t kNoneOrStandardText = 472212;
const int32_t kStandardText = 472216;
const GBuffer kTypeKey("ReqEncryptionType");
const GBuffer kNameKey("ReqEncryptionName");
const GBuffer kMustBeKey("MustBeOption");

// Two message numbers for one type: the text used in the check's description and the one logged
// with its report. The stored type is the index into kTypes, so row order must not change; type 6,
// for example, is described by 472212 and reported with 4309425. A 0 stands for no text.
struct EncryptionType {
    int32_t description;
    int32_t report;
};

// By type; type 3 is described by its name.
const EncryptionType kTypes[] = {
    {472202, 0},       {476450, 4312722}, {476451, 4312723}, {0, 4309420},      {476454, 4312726},
    {476455, 4312727}, {472212, 4309425}, {472217, 4309427}, {476452, 4312724}, {476456, 4312728},
    {476453, 4312725}, {476457, 4312729}, {472218, 4312720}, {472219, 4312721},
};
const int32_t kTypeCount = int32_t(sizeof kTypes / sizeof kTypes[0]);

// Guards every index into kTypes, since a type read from a record or a setting can be any number.
bool IsKnownType(int32_t type) {
    return type >= 0 && type < kTypeCount;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsWellFormedUtf8Text(const GBuffer& bytes) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t n = bytes.Length();
    for (int32_t i = 0; i < n;) {
        const uint8_t lead = b[i];
        int32_t extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // The range starts at C2 because C0 and C1 could only begin overlong forms, so
            // two-byte codes need no range test further down.
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // Reached by 80 to C1, which includes continuation bytes without a lead, and by F5 to
            // FF, which would lie beyond the last code point.
            return false;
        }
        // Has to come before the loop, which reads up to b[i + extra]. With n 3, i 1 and a
        // three-byte lead, one byte is left where two are needed, and the text is rejected.
        if (n - i - 1 < extra)
            return false;
        for (int32_t k = 1; k <= extra; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 82 and ends as
            // 20AC.
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 would decode to 0, ED A0 80 to the
        // surrogate D800, and F4 90 80 80 to 110000.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// Stored bytes carry no mark of their encoding, so they are taken as UTF-8 if well formed and
// otherwise as the system's ANSI encoding, or WinAnsi when there is none. Plain ASCII and empty
// text take the UTF-8 way.
GString StoredText(const GBuffer& bytes) {
    if (IsWellFormedUtf8Text(bytes))
        return GString(bytes, GUtf8EncodingGet(), true);
    GEncoding* platform = GetSystemAnsiEncoding();
    return GString(bytes, platform ? platform : GWinAnsiEncodingGet(), true);
}

} // namespace checkdocencryption
} // namespace

GOVCheckDocEncryption::GOVCheckDocEncryption(int32_t type, const GBuffer& name, bool mustBe)
    : mType(type), mName(name), mMustBe(mustBe) {
    using namespace checkdocencryption;
    // The document is what gets examined here, so its kind is added and the page content and soft
    // mask kinds are taken out.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckDocEncryption::GOVCheckDocEncryption(const GOVCheckDocEncryption& other) = default;

GOVCheckDocEncryption::~GOVCheckDocEncryption() = default;

void GOVCheckDocEncryption::GetTypeDescription(GString& out) const {
    using namespace checkdocencryption;
    // Cleared first, so that an unknown type gives empty text and not what the caller's string
    // held before.
    out.Clear();
    if (mType == kCustom)
        out = GString(mName, GAsciiEncodingGet(), true);
    else if (IsKnownType(mType))
        LookupLocalizedString(kTypes[mType].description, out);
}

int32_t GOVCheckDocEncryption::ReportTextOfType(int32_t type) {
    return checkdocencryption::IsKnownType(type) ? checkdocencryption::kTypes[type].report : 0;
}

GOVisitorBase* GOVCheckDocEncryption::Clone() const {
    return new GOVCheckDocEncryption(*this);
}

int32_t GOVCheckDocEncryption::GetVersion() const {
    return checkdocencryption::kVersion;
}

void GOVCheckDocEncryption::GetName(GString& out) const {
    LookupLocalizedString(checkdocencryption::kNameMessage, out);
}

void GOVCheckDocEncryption::GetDescription(GString& out) const {
    using namespace checkdocencryption;
    LookupLocalizedString(mMustBe ? kMustBeDescription : kMustNotBeDescription, out);
    GString type;
    GetTypeDescription(type);
    out.ReplaceArgs(type);
}

void GOVCheckDocEncryption::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mType);
    record.WriteLong(kUnusedLongTag, -1);
    record.WriteString(kUnusedTextTag, GBuffer(), true);
    record.WriteString(kNameTag, mName, true);
    record.WriteBool(kMustBeTag, mMustBe);
    // Type 9 writes version 3 and type 6 writes version 2, while types 12 and 13 write no version
    // list here. ReadSettings reads versions 2 to 4 in the same way.
    if (mType >= 8 && mType <= 11)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    else if (mType != 12 && mType != 13)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

// In version 1 the type tag holds a localised text. It is compared with the strings as they are
// looked up now, and a text that equals none of the three is taken as the name of a custom
// handler.
void GOVCheckDocEncryption::ReadVersionOneType(const GOTaggedRecord& record) {
    using namespace checkdocencryption;
    GBuffer stored;
    record.ReadString(kTypeTag, stored);
    const GString text = StoredText(stored);
    // A version-1 record is read for its type only, so name and flag are reset here to keep
    // earlier values from staying behind.
    mName = GBuffer();
    mMustBe = true;
    if (text == GetLocalizedString(kNoneText)) {
        mType = kNone;
    } else if (text == GetLocalizedString(kNoneOrStandardText)) {
        mType = kNoneOrStandard;
    } else if (text == GetLocalizedString(kStandardText)) {
        mType = kStandard13;
    } else {
        mType = kCustom;
        // The name keeps the stored bytes; the decoded text serves only for the comparison.
        mName = stored;
    }
}

bool GOVCheckDocEncryption::ReadSettings(const GOTaggedRecord& record) {
    // A version outside 1 to 4 changes no member, yet the select and the settings are still
    // renewed from the present values and the result is true.
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        ReadVersionOneType(record);
    } else if (version >= 2 && version <= 4) {
        record.ReadLong(kTypeTag, mType);
        record.ReadString(kNameTag, mName);
        record.ReadBool(kMustBeTag, mMustBe);
    }
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckDocEncryption::PublishDefaults() {
    using namespace checkdocencryption;
    DeclareSetting(kTypeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
    DeclareSetting(kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mName)));
    DeclareSetting(kMustBeKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mMustBe)));
}

void GOVCheckDocEncryption::PublishValues() {
    using namespace checkdocencryption;
    SetSetting(kTypeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
    SetSetting(kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mName)));
    SetSetting(kMustBeKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mMustBe)));
}

void GOVCheckDocEncryption::LoadSettings() {
    using namespace checkdocencryption;
    // A setting that yields no value of the right type leaves its member unchanged.
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(kTypeKey).Get()))
        mType = *type;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kNameKey).Get()))
        mName = *name;
    if (const bool* mustBe = GetValueAs<bool>(GetSetting(kMustBeKey).Get()))
        mMustBe = *mustBe;
}

void GOVCheckDocEncryption::CheckDocument(GODocument*) {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDocEncryption::ConfigurationCreated() {
    using namespace checkdocencryption;
    // No encryption has its own pair of messages: with the flag on, the violation is a document
    // that has security, and with it off, one that has none.
    if (mType == kNone) {
        SetMessage(mMustBe ? kSecurityUsedMessage : kNoSecurityMessage);
    } else if (mMustBe) {
        SetMessage(kMethodMustBeMessage);
        LogOwnStringIDNoInstance(GName("MustOrMustNotBe"), kMustBeText);
    } else {
        SetMessage(kMethodUsedMessage);
    }
    // Type 0 is left out because its messages already say everything and its report entry is 0.
    // Type 6 logs 4309425.
    if (mType >= 1 && mType <= 13)
        LogOwnStringIDNoInstance(GName("RequiredEncryptionType"), ReportTextOfType(mType));
}

void GOVCheckDocEncryption::InstallSelectVisitor() {
    // The select picks what is reported: a matching document when the type must not be used.
    SetSelectVisitor(new GOVSelectByDocEncryption(mType, mName, !mMustBe));
}

void CreateCheckDocEncryption(GOVisitorRegistration&) {
    Register(new GOVCheckDocEncryption(GOVCheckDocEncryption::kNone, GBuffer(), true));
}
