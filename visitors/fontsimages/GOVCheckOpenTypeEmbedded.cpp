/*
 * Checks each text and clipping text it is handed for an embedded font of the wrong kind, with a
 * single flag deciding whether OpenType is demanded or forbidden. The flag feeds the attached
 * select, the published setting, the description, the message and the font test. Reading a record
 * or loading the settings changes it, and both then attach a new select, because a select keeps
 * the setting it was built with. CheckTextBase tests the font again itself before it logs the font
 * name and marks the violation.
 */
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

namespace {
namespace checkopentypeembedded {

const int32_t kOpenTypeCheckContentKinds = 83;
const int32_t kOpenTypeCheckClipTextKind = 26;
const uint32_t kCheckOpenTypeWorkflowFlags = 0x2000;
const int32_t kCheckOpenTypeNameMessage = 493020;
const int32_t kCheckOpenTypeDescriptionMessage = 493021;
const int32_t kEmptyText = 493028;
const int32_t kNotText = 493022;
const int32_t kIsOpenTypeFinding = 4309200;
const int32_t kIsNotOpenTypeFinding = 4309201;
const GBuffer kCheckOpenTypeKey("MustBeOpenTypeEmbedded");

// LoadSettings asks for exactly a bool, so the type wrapped here and the type read there must
// change together.
GSharedObject<GValueImp> CheckOpenTypeValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkopentypeembedded
} // namespace

GOVCheckOpenTypeEmbedded::GOVCheckOpenTypeEmbedded(bool mustBeOpenTypeEmbedded)
    : mMustBeOpenTypeEmbedded(mustBeOpenTypeEmbedded) {
    using namespace checkopentypeembedded;
    SetID(kVisitorID);
    // The flag is already set by the initialiser list, which AttachSelect here and PublishDefaults
    // below both rely on.
    AttachSelect();
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kOpenTypeCheckContentKinds) |
                                  GOObjectKindSet(kOpenTypeCheckClipTextKind));
    PublishDefaults();
    SetFlags(kCheckOpenTypeWorkflowFlags);
    SetSubID(0);
}

GOVCheckOpenTypeEmbedded::GOVCheckOpenTypeEmbedded(const GOVCheckOpenTypeEmbedded& other) = default;

GOVCheckOpenTypeEmbedded::~GOVCheckOpenTypeEmbedded() = default;

GOVisitorBase* GOVCheckOpenTypeEmbedded::Clone() const {
    return new GOVCheckOpenTypeEmbedded(*this);
}

int32_t GOVCheckOpenTypeEmbedded::GetVersion() const {
    return 1;
}

void GOVCheckOpenTypeEmbedded::GetName(GString& out) const {
    LookupLocalizedString(checkopentypeembedded::kCheckOpenTypeNameMessage, out);
}

void GOVCheckOpenTypeEmbedded::GetDescription(GString& out) const {
    using namespace checkopentypeembedded;
    LookupLocalizedString(kCheckOpenTypeDescriptionMessage, out);
    GString negation;
    // One message serves both settings. Its argument is the kNotText string when OpenType is
    // forbidden and the kEmptyText string when it is demanded.
    LookupLocalizedString(mMustBeOpenTypeEmbedded ? kEmptyText : kNotText, negation);
    out.ReplaceArgs(negation);
}

void GOVCheckOpenTypeEmbedded::AttachSelect() {
    // The select looks for offending fonts, so it takes the negated flag: a check that demands
    // OpenType (true) attaches a select built with false.
    SetSelectVisitor(new GOVSelectOpenTypeEmbedded(!mMustBeOpenTypeEmbedded));
}

void GOVCheckOpenTypeEmbedded::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kMustBeOpenTypeEmbeddedTag, mMustBeOpenTypeEmbedded);
}

bool GOVCheckOpenTypeEmbedded::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kMustBeOpenTypeEmbeddedTag, mMustBeOpenTypeEmbedded);
    // The select still holds the old flag at this point and has to be replaced.
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckOpenTypeEmbedded::PublishDefaults() {
    DeclareSetting(checkopentypeembedded::kCheckOpenTypeKey,
                   checkopentypeembedded::CheckOpenTypeValue(mMustBeOpenTypeEmbedded));
}

void GOVCheckOpenTypeEmbedded::PublishValues() {
    SetSetting(checkopentypeembedded::kCheckOpenTypeKey,
               checkopentypeembedded::CheckOpenTypeValue(mMustBeOpenTypeEmbedded));
}

void GOVCheckOpenTypeEmbedded::LoadSettings() {
    // A null result keeps the current flag.
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkopentypeembedded::kCheckOpenTypeKey).Get()))
        mMustBeOpenTypeEmbedded = *value;
    AttachSelect();
}

void GOVCheckOpenTypeEmbedded::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // Equality means the font is as demanded. With the flag true, an embedded font that is not
    // OpenType gives false == true and goes on to be logged; with the flag false, an OpenType font
    // gives true == false and is logged too.
    if (!font || !font->IsEmbedded() || font->IsOpenType() == mMustBeOpenTypeEmbedded)
        return;
    GOVFontNameFinding::Log(*this, textBase);
    SetViolated();
}

void GOVCheckOpenTypeEmbedded::ConfigurationCreated() {
    // The message states what was found, which is the opposite of what was demanded.
    SetMessage(mMustBeOpenTypeEmbedded ? checkopentypeembedded::kIsNotOpenTypeFinding
                                       : checkopentypeembedded::kIsOpenTypeFinding);
}

void CreateCheckOpenTypeEmbedded(GOVisitorRegistration&) {
    Register(new GOVCheckOpenTypeEmbedded(true));
}
