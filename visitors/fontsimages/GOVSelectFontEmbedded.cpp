/*
 * Picks texts by whether their font is embedded, with one flag choosing which of the two groups is
 * wanted. The flag lives in mMustBeEmbedded and is mirrored in the MustBeEmbedded setting:
 * ReadSettings changes the member and then publishes it, while LoadSettings carries the setting
 * back into the member. SelectTextBase and GetName read only the member.
 */
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectfontembedded {

const uint32_t kSelectFontEmbeddedWorkflowFlags = 0x2000;
const int32_t kSelectEmbeddedMessage = 400105;
const int32_t kSelectUnembeddedMessage = 400107;
const GBuffer kMustBeEmbeddedKey("MustBeEmbedded");

GSharedObject<GValueImp> MustBeEmbeddedValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectfontembedded
} // namespace

GOVSelectFontEmbedded::GOVSelectFontEmbedded(bool mustBeEmbedded)
    : mMustBeEmbedded(mustBeEmbedded) {
    SetID(kVisitorID);
    // Declares the setting with the constructor's argument, which the initializer list has already
    // stored.
    PublishDefaults();
    SetFlags(selectfontembedded::kSelectFontEmbeddedWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontEmbedded::GOVSelectFontEmbedded(const GOVSelectFontEmbedded& other) = default;

GOVSelectFontEmbedded::~GOVSelectFontEmbedded() = default;

GOVisitorBase* GOVSelectFontEmbedded::Clone() const {
    return new GOVSelectFontEmbedded(*this);
}

int32_t GOVSelectFontEmbedded::GetVersion() const {
    return 2;
}

// The name follows the current flag, so it changes when the settings do.
void GOVSelectFontEmbedded::GetName(GString& out) const {
    LookupLocalizedString(mMustBeEmbedded ? selectfontembedded::kSelectEmbeddedMessage
                                          : selectfontembedded::kSelectUnembeddedMessage,
                          out);
}

void GOVSelectFontEmbedded::WriteSettings(const GOTaggedRecord& record) const {
    // The first version knew only the select of embedded fonts.
    if (mMustBeEmbedded)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // The flag is written in both cases, while the table naming version 1 goes only with true.
    // ReadSettings takes version 1 to mean true, so naming it for false would turn the select into
    // its opposite.
    record.WriteBool(kMustBeEmbeddedTag, mMustBeEmbedded);
}

bool GOVSelectFontEmbedded::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Versions 0 and 1 mean embedded fonts without looking at the flag's tag. With a version other
    // than 0, 1 or 2 the flag keeps the value it had, and the call still succeeds.
    if (version == 0 || version == 1)
        mMustBeEmbedded = true;
    else if (version == 2)
        record.ReadBool(kMustBeEmbeddedTag, mMustBeEmbedded);
    PublishValues();
    return true;
}

void GOVSelectFontEmbedded::PublishDefaults() {
    DeclareSetting(selectfontembedded::kMustBeEmbeddedKey,
                   selectfontembedded::MustBeEmbeddedValue(mMustBeEmbedded));
}

void GOVSelectFontEmbedded::PublishValues() {
    SetSetting(selectfontembedded::kMustBeEmbeddedKey,
               selectfontembedded::MustBeEmbeddedValue(mMustBeEmbedded));
}

void GOVSelectFontEmbedded::LoadSettings() {
    // A null value keeps the present flag.
    if (const bool* value =
            GetValueAs<bool>(GetSetting(selectfontembedded::kMustBeEmbeddedKey).Get()))
        mMustBeEmbedded = *value;
}

bool GOVSelectFontEmbedded::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // A text without a font is picked in neither mode, so the two modes together do not cover all
    // texts.
    return font && font->IsEmbedded() == mMustBeEmbedded;
}

void CreateSelectFontEmbedded(GOVisitorRegistration&) {
    Register(new GOVSelectFontEmbedded(true));
}
