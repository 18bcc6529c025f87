/*
 * Selects texts by comparing the type code of their font with one stored code. The code lives
 * twice: as a member that the selection reads, and as a published setting under the FontType key.
 * PublishDefaults and PublishValues carry the member to the setting, LoadSettings carries it back.
 * Code that changes one side has to call the matching method, or the two drift apart.
 */
#include "visitors/fontsimages/GOVSelectFontType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectfonttype {

const uint32_t kSelectFontTypeWorkflowFlags = 0x2000;
const int32_t kSelectFontTypeNameMessage = 400090;
const int32_t kSelectFontTypeDescriptionMessage = 400091;
// The type texts are this message plus the type code.
const int32_t kTypeTextBase = 440199;
const int32_t kPrototypeTypeCode = 5;
const GBuffer kSelectFontTypeKey("FontType");

// Makes a new value object on each call, so settings published at different times do not share
// one.
GSharedObject<GValueImp> SelectTypeCodeValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

} // namespace selectfonttype
} // namespace

GOVSelectFontType::GOVSelectFontType(int32_t typeCode) : mTypeCode(typeCode) {
    SetID(kVisitorID);
    // Needs mTypeCode, which the initialiser list has set by now. Called from a constructor, this
    // runs the version of this class even for a derived object.
    PublishDefaults();
    SetFlags(selectfonttype::kSelectFontTypeWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontType::GOVSelectFontType(const GOVSelectFontType& other)
    : GOVDefaultSelect(other), mTypeCode(other.mTypeCode) {
    // Publishes a new value object for the copy, built from the copied code, so that its setting
    // does not rest on the object the base copied.
    SetSetting(selectfonttype::kSelectFontTypeKey, selectfonttype::SelectTypeCodeValue(mTypeCode));
}

GOVSelectFontType::~GOVSelectFontType() = default;

GOVisitorBase* GOVSelectFontType::Clone() const {
    return new GOVSelectFontType(*this);
}

int32_t GOVSelectFontType::GetVersion() const {
    return 2;
}

void GOVSelectFontType::GetName(GString& out) const {
    LookupLocalizedString(selectfonttype::kSelectFontTypeNameMessage, out);
}

void GOVSelectFontType::GetDescription(GString& out) const {
    LookupLocalizedString(selectfonttype::kSelectFontTypeDescriptionMessage, out);
    GString type;
    // Code 5 looks up message 440204, code 7 message 440206.
    LookupLocalizedString(selectfonttype::kTypeTextBase + mTypeCode, type);
    out.ReplaceArgs(type);
}

void GOVSelectFontType::WriteSettings(const GOTaggedRecord& record) const {
    // Codes below 6 get a versions table listing 1 beside the code; 6 and 7 are written without
    // it, and GetVersion answers 2.
    if (mTypeCode < 6)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(kFontTypeTag, mTypeCode);
}

bool GOVSelectFontType::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kFontTypeTag, mTypeCode);
    // Has to follow the read, otherwise the setting would keep the code from before it.
    PublishValues();
    return true;
}

void GOVSelectFontType::PublishDefaults() {
    DeclareSetting(selectfonttype::kSelectFontTypeKey,
                   selectfonttype::SelectTypeCodeValue(mTypeCode));
}

void GOVSelectFontType::PublishValues() {
    SetSetting(selectfonttype::kSelectFontTypeKey, selectfonttype::SelectTypeCodeValue(mTypeCode));
}

void GOVSelectFontType::LoadSettings() {
    const int32_t* code = GetValueAs<int32_t>(GetSetting(selectfonttype::kSelectFontTypeKey).Get());
    // A value of another kind leaves a code no font has.
    mTypeCode = code ? *code : 0;
}

bool GOVSelectFontType::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    int32_t type = font->GetFontType();
    // Type 0 fonts are told apart only when the stored code is 6 or 7. With code 3 the type stays
    // 3 and matches whatever the descendant is. With code 6, a descendant of subtype 1 turns the
    // type into 6 and matches, while subtype 2 turns it into 7 and does not. A font that is no
    // GOType0FontResource gets subtype 0, stays 3 and is not selected.
    if ((mTypeCode == 6 || mTypeCode == 7) && type == 3) {
        auto* composite = dynamic_cast<GOType0FontResource*>(font);
        const int32_t subtype = composite ? composite->GetCIDFontSubtype() : 0;
        type = subtype == 1 ? 6 : subtype == 2 ? 7 : 3;
    }
    return type == mTypeCode;
}

void CreateSelectFontType(GOVisitorRegistration&) {
    Register(new GOVSelectFontType(selectfonttype::kPrototypeTypeCode));
}
