#include "visitors/fontsimages/GOVCheckFontType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

namespace {
namespace checkfonttype {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kCheckFontTypeWorkflowFlags = 0x2000;
const int32_t kCheckFontTypeNameMessage = 410450;
const int32_t kCheckFontTypeDescriptionMessage = 410451;
const int32_t kCheckFontTypeFindingMessage = 4301127;
const int32_t kType1 = 1;
const int32_t kType0 = 3;
const int32_t kTrueType = 5;
const GBuffer kFontTypeKey("FontType");
const GBuffer kIgnoreDoubleByteKey("IgnoreDoubleByte");
const GBuffer kIgnoreEmbedAsOpenTypeKey("IgnoreEmbedAsOpenType");

// By type code 1-7: the visitor id, the description's type text and the report constant.
struct TypeRow {
    int32_t id;
    int32_t typeText;
    int32_t reportText;
};
const TypeRow kTypeRows[] = {
    {1129, 410453, 4309483}, {1132, 410456, 4309486}, {1128, 410452, 4309487},
    {1130, 410454, 4309484}, {1131, 410455, 4309485}, {3304, 410457, 4309488},
    {3305, 410458, 4309489},
};

const TypeRow* RowOfCode(int32_t code) {
    return code >= 1 && code <= 7 ? &kTypeRows[code - 1] : nullptr;
}

const TypeRow* RowOfId(int32_t id) {
    for (const TypeRow& row : kTypeRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

GSharedObject<GValueImp> FontTypeCodeValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

GSharedObject<GValueImp> FontTypeFlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkfonttype
} // namespace

GOVCheckFontType::GOVCheckFontType(int32_t typeCode, bool ignoreDoubleByte,
                                   bool ignoreEmbedAsOpenType)
    : mTypeCode(typeCode), mIgnoreDoubleByte(ignoreDoubleByte),
      mIgnoreEmbedAsOpenType(ignoreEmbedAsOpenType) {
    using namespace checkfonttype;
    SetIDFromTypeCode();
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kClippingObjectKind));
    PublishDefaults();
    SetFlags(kCheckFontTypeWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontType::GOVCheckFontType(const GOVCheckFontType& other) = default;

GOVCheckFontType::~GOVCheckFontType() = default;

GOVisitorBase* GOVCheckFontType::Clone() const {
    return new GOVCheckFontType(*this);
}

int32_t GOVCheckFontType::GetVersion() const {
    return 2;
}

int32_t GOVCheckFontType::IdOfTypeCode(int32_t typeCode) {
    const checkfonttype::TypeRow* row = checkfonttype::RowOfCode(typeCode);
    return row ? row->id : 0;
}

void GOVCheckFontType::SetIDFromTypeCode() {
    if (const int32_t id = IdOfTypeCode(mTypeCode))
        SetID(id);
}

void GOVCheckFontType::GetName(GString& out) const {
    LookupLocalizedString(checkfonttype::kCheckFontTypeNameMessage, out);
}

void GOVCheckFontType::GetDescription(GString& out) const {
    LookupLocalizedString(checkfonttype::kCheckFontTypeDescriptionMessage, out);
    GString type;
    if (const checkfonttype::TypeRow* row = checkfonttype::RowOfCode(mTypeCode))
        LookupLocalizedString(row->typeText, type);
    out.ReplaceArgs(type);
}

void GOVCheckFontType::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkfonttype;
    const bool composite = mTypeCode == 6 || mTypeCode == 7;
    const bool flagsChanged = (mTypeCode == kType1 || mTypeCode == kTrueType) &&
                              (mIgnoreEmbedAsOpenType || !mIgnoreDoubleByte);
    record.WriteLong(kFontTypeTag, mTypeCode);
    if (composite || flagsChanged) {
        record.WriteBool(kIgnoreDoubleByteTag, mIgnoreDoubleByte);
        record.WriteBool(kIgnoreEmbedAsOpenTypeTag, mIgnoreEmbedAsOpenType);
        return;
    }
    // The flags hold their first version's values: the first version's form holds it all.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVCheckFontType::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kFontTypeTag, mTypeCode);
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        mIgnoreDoubleByte = true;
        mIgnoreEmbedAsOpenType = false;
    } else if (version == 2) {
        record.ReadBool(kIgnoreDoubleByteTag, mIgnoreDoubleByte);
        record.ReadBool(kIgnoreEmbedAsOpenTypeTag, mIgnoreEmbedAsOpenType);
    }
    SetIDFromTypeCode();
    PublishValues();
    return true;
}

void GOVCheckFontType::PublishDefaults() {
    using namespace checkfonttype;
    DeclareSetting(kFontTypeKey, FontTypeCodeValue(mTypeCode));
    DeclareSetting(kIgnoreEmbedAsOpenTypeKey, FontTypeFlagValue(mIgnoreEmbedAsOpenType));
    DeclareSetting(kIgnoreDoubleByteKey, FontTypeFlagValue(mIgnoreDoubleByte));
}

void GOVCheckFontType::PublishValues() {
    using namespace checkfonttype;
    SetSetting(kFontTypeKey, FontTypeCodeValue(mTypeCode));
    SetSetting(kIgnoreEmbedAsOpenTypeKey, FontTypeFlagValue(mIgnoreEmbedAsOpenType));
    SetSetting(kIgnoreDoubleByteKey, FontTypeFlagValue(mIgnoreDoubleByte));
}

void GOVCheckFontType::LoadSettings() {
    using namespace checkfonttype;
    if (const int32_t* code = GetValueAs<int32_t>(GetSetting(kFontTypeKey).Get()))
        mTypeCode = *code;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kIgnoreDoubleByteKey).Get()))
        mIgnoreDoubleByte = *flag;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kIgnoreEmbedAsOpenTypeKey).Get()))
        mIgnoreEmbedAsOpenType = *flag;
    SetIDFromTypeCode();
}

int32_t GOVCheckFontType::ClassifyFont(GOFontResource& font) {
    const int32_t type = font.GetFontType();
    if (type != checkfonttype::kType0)
        return type;
    auto* composite = dynamic_cast<GOType0FontResource*>(&font);
    const int32_t subtype = composite ? composite->GetCIDFontSubtype() : 0;
    if (subtype == 1)
        return checkfonttype::kType1;
    if (subtype == 2)
        return checkfonttype::kTrueType;
    return checkfonttype::kType0;
}

bool GOVCheckFontType::IsFinding(GOFontResource& font) const {
    using namespace checkfonttype;
    const int32_t type = font.GetFontType();
    switch (mTypeCode) {
    case kType1:
    case kTrueType:
        if (mIgnoreEmbedAsOpenType && font.IsOpenType())
            return false;
        if (type == mTypeCode)
            return true;
        return type == kType0 && !mIgnoreDoubleByte && ClassifyFont(font) == mTypeCode;
    case 2:
    case kType0:
    case 4:
        return type == mTypeCode;
    case 6:
        return type == kType0 && ClassifyFont(font) == kType1;
    case 7:
        return type == kType0 && ClassifyFont(font) == kTrueType;
    default:
        return false;
    }
}

void GOVCheckFontType::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font || !IsFinding(*font) || !HasRecordConfiguration())
        return;
    GOVFontNameFinding::Log(*this, textBase);
}

void GOVCheckFontType::ConfigurationCreated() {
    SetMessage(checkfonttype::kCheckFontTypeFindingMessage);
    if (const checkfonttype::TypeRow* row = checkfonttype::RowOfId(GetID()))
        LogOwnStringIDNoInstance(GName("FontType"), row->reportText);
}

void CreateCheckFontType(GOVisitorRegistration&) {
    for (int32_t code = 1; code <= 7; ++code)
        Register(new GOVCheckFontType(code, true, false));
}
