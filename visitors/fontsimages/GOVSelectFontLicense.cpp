/*
 * Picks a text when its font's license denies at least one use that is switched on. SelectTextBase
 * has EvaluateFontLicense work out four permissions and holds them against the four switches. The
 * switches are kept as members, as tagged values in a record and as published settings:
 * ReadSettings fills the members from the record and then publishes them, and LoadSettings takes
 * them back from the settings.
 */
#include "visitors/fontsimages/GOVSelectFontLicense.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOFontLicense.h"

namespace {
namespace selectfontlicense {

const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 473335;
const GBuffer kEmbedKey("Embed");
const GBuffer kSubsetKey("Subset");
const GBuffer kOutlineKey("Outline");
const GBuffer kPreviewAndPrintKey("PreviewAndPrint");

GSharedObject<GValueImp> FlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectfontlicense
} // namespace

GOVSelectFontLicense::GOVSelectFontLicense(bool embed, bool subset, bool outline,
                                           bool previewAndPrint)
    : mEmbed(embed), mSubset(subset), mOutline(outline), mPreviewAndPrint(previewAndPrint) {
    SetID(kVisitorID);
    // The switches are already stored at this point, so the settings are declared with the values
    // passed in.
    PublishDefaults();
    SetFlags(selectfontlicense::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontLicense::~GOVSelectFontLicense() = default;

GOVisitorBase* GOVSelectFontLicense::Clone() const {
    auto* copy = new GOVSelectFontLicense(*this);
    // The copy publishes its own switches again, so its settings agree with its members even if
    // the source's members and settings had drifted apart.
    copy->PublishValues();
    return copy;
}

void GOVSelectFontLicense::GetName(GString& out) const {
    LookupLocalizedString(selectfontlicense::kNameMessage, out);
}

void GOVSelectFontLicense::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kEmbedTag, mEmbed);
    record.WriteBool(kSubsetTag, mSubset);
    record.WriteBool(kOutlineTag, mOutline);
    record.WriteBool(kPreviewAndPrintTag, mPreviewAndPrint);
}

bool GOVSelectFontLicense::ReadSettings(const GOTaggedRecord& record) {
    // All switches are turned on before reading, so the result does not depend on what the object
    // held before.
    mEmbed = mSubset = mOutline = mPreviewAndPrint = true;
    record.ReadBool(kEmbedTag, mEmbed);
    record.ReadBool(kSubsetTag, mSubset);
    record.ReadBool(kOutlineTag, mOutline);
    record.ReadBool(kPreviewAndPrintTag, mPreviewAndPrint);
    // Publishing comes after the last read, so the settings show the complete new state.
    PublishValues();
    return true;
}

void GOVSelectFontLicense::PublishDefaults() {
    using namespace selectfontlicense;
    DeclareSetting(kEmbedKey, FlagValue(mEmbed));
    DeclareSetting(kSubsetKey, FlagValue(mSubset));
    DeclareSetting(kOutlineKey, FlagValue(mOutline));
    DeclareSetting(kPreviewAndPrintKey, FlagValue(mPreviewAndPrint));
}

void GOVSelectFontLicense::PublishValues() {
    using namespace selectfontlicense;
    SetSetting(kEmbedKey, FlagValue(mEmbed));
    SetSetting(kSubsetKey, FlagValue(mSubset));
    SetSetting(kOutlineKey, FlagValue(mOutline));
    SetSetting(kPreviewAndPrintKey, FlagValue(mPreviewAndPrint));
}

void GOVSelectFontLicense::LoadSettings() {
    using namespace selectfontlicense;
    // Each row ties a key to a reference to the member, so the assignment in the loop changes this
    // object and not a copy. A new switch needs a row here as well as in both publish methods and
    // both record methods.
    const struct {
        const GBuffer& key;
        bool& member;
    } kFlags[] = {{kEmbedKey, mEmbed},
                  {kSubsetKey, mSubset},
                  {kOutlineKey, mOutline},
                  {kPreviewAndPrintKey, mPreviewAndPrint}};
    // The switches are taken over one by one: a null value leaves its own member alone and does
    // not stop the others.
    for (const auto& flag : kFlags)
        if (const bool* value = GetValueAs<bool>(GetSetting(flag.key).Get()))
            flag.member = *value;
}

bool GOVSelectFontLicense::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    // Each use starts as permitted, so one that the evaluation leaves untouched does not get the
    // text picked.
    bool embed = true;
    bool subset = true;
    bool outline = true;
    bool previewAndPrint = true;
    EvaluateFontLicense(*font, embed, subset, outline, previewAndPrint);
    // A denied use counts only if its own switch is on. With only mOutline on, a font that denies
    // subsetting but permits outlines is not picked. With all four switches off nothing is picked.
    return (mEmbed && !embed) || (mSubset && !subset) || (mOutline && !outline) ||
           (mPreviewAndPrint && !previewAndPrint);
}

// The registered select has all four switches on, so denial of a single use is enough until the
// settings narrow it.
void CreateSelectFontLicense(GOVisitorRegistration&) {
    Register(new GOVSelectFontLicense(true, true, true, true));
}
