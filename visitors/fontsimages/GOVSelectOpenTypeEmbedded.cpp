/*
 * Tests whether a text's embedded font is an OpenType program and compares the answer with one
 * boolean setting. That setting lives in the member that SelectTextBase reads and in the published
 * settings under MustBeOpenTypeEmbedded. ReadSettings fills the member from a record and then
 * publishes it, while LoadSettings goes the other way and takes the published value back into the
 * member.
 */
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectopentypeembedded {

const uint32_t kSelectOpenTypeWorkflowFlags = 0x2000;
const int32_t kSelectOpenTypeMessage = 493000;
const int32_t kSelectNotOpenTypeMessage = 493001;
const GBuffer kMustBeOpenTypeEmbeddedKey("MustBeOpenTypeEmbedded");

GSharedObject<GValueImp> OpenTypeFlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectopentypeembedded
} // namespace

// The member is set in the initializer list because PublishDefaults, called in the body, declares
// the setting with the member's current value.
GOVSelectOpenTypeEmbedded::GOVSelectOpenTypeEmbedded(bool mustBeOpenTypeEmbedded)
    : mMustBeOpenTypeEmbedded(mustBeOpenTypeEmbedded) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectopentypeembedded::kSelectOpenTypeWorkflowFlags);
    SetSubID(0);
}

GOVSelectOpenTypeEmbedded::GOVSelectOpenTypeEmbedded(const GOVSelectOpenTypeEmbedded& other) =
    default;

GOVSelectOpenTypeEmbedded::~GOVSelectOpenTypeEmbedded() = default;

GOVisitorBase* GOVSelectOpenTypeEmbedded::Clone() const {
    return new GOVSelectOpenTypeEmbedded(*this);
}

int32_t GOVSelectOpenTypeEmbedded::GetVersion() const {
    return 1;
}

void GOVSelectOpenTypeEmbedded::GetName(GString& out) const {
    LookupLocalizedString(selectopentypeembedded::kSelectOpenTypeMessage, out);
}

// Follows the setting, unlike GetName, which gives the same text for both values.
void GOVSelectOpenTypeEmbedded::GetDescription(GString& out) const {
    LookupLocalizedString(mMustBeOpenTypeEmbedded
                              ? selectopentypeembedded::kSelectOpenTypeMessage
                              : selectopentypeembedded::kSelectNotOpenTypeMessage,
                          out);
}

void GOVSelectOpenTypeEmbedded::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kMustBeOpenTypeEmbeddedTag, mMustBeOpenTypeEmbedded);
}

bool GOVSelectOpenTypeEmbedded::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kMustBeOpenTypeEmbeddedTag, mMustBeOpenTypeEmbedded);
    // Without this the published setting would keep its former value, and a later LoadSettings
    // would put that value back over the one just read.
    PublishValues();
    return true;
}

void GOVSelectOpenTypeEmbedded::PublishDefaults() {
    DeclareSetting(selectopentypeembedded::kMustBeOpenTypeEmbeddedKey,
                   selectopentypeembedded::OpenTypeFlagValue(mMustBeOpenTypeEmbedded));
}

void GOVSelectOpenTypeEmbedded::PublishValues() {
    SetSetting(selectopentypeembedded::kMustBeOpenTypeEmbeddedKey,
               selectopentypeembedded::OpenTypeFlagValue(mMustBeOpenTypeEmbedded));
}

void GOVSelectOpenTypeEmbedded::LoadSettings() {
    // A setting that does not hold a bool gives null here, and the member then keeps its value.
    if (const bool* value =
            GetValueAs<bool>(GetSetting(selectopentypeembedded::kMustBeOpenTypeEmbeddedKey).Get()))
        mMustBeOpenTypeEmbedded = *value;
}

bool GOVSelectOpenTypeEmbedded::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // The embedding test comes first, so clearing the flag does not let fonts without a program
    // through. With the flag false, an embedded font that is not OpenType gives false == false and
    // is selected; a font that is not embedded fails under either value.
    return font && font->IsEmbedded() && font->IsOpenType() == mMustBeOpenTypeEmbedded;
}

void CreateSelectOpenTypeEmbedded(GOVisitorRegistration&) {
    Register(new GOVSelectOpenTypeEmbedded(true));
}
