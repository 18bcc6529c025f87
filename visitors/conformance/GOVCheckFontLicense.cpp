/*
 * Reports a text when the licence of its font denies an operation the settings ask about. Four
 * switches say which operations matter; CheckTextBase has EvaluateFontLicense judge the font,
 * keeps the denials whose switch is on, and records the font name with the list of denied
 * operations. ReadSettings fills the switches from a record and publishes them, and LoadSettings
 * takes them back from the published settings, so the setting names have to stay the same in the
 * three methods that use them.
 */
#include "visitors/conformance/GOVCheckFontLicense.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOFontLicense.h"

namespace {
namespace checkfontlicense {

const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 473337;
const int32_t kFindingMessage = 4310530;
const int32_t kEmbeddingText = 4310531;
const int32_t kSubsettingText = 4310532;
const int32_t kOutliningText = 4310533;
const int32_t kPreviewText = 4310534;
const int32_t kPrintText = 4310535;

GSharedObject<GValueImp> LicenseBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Resolves the message number during the check, so the finding holds the localized wording and not
// the number.
GString LicenseText(int32_t message) {
    GString text;
    LookupLocalizedString(message, text);
    return text;
}

} // namespace checkfontlicense
} // namespace

// The four switches start on, and PublishDefaults, which reads them, runs after the initializer
// list has set them.
GOVCheckFontLicense::GOVCheckFontLicense()
    : mEmbed(true), mSubset(true), mOutline(true), mPreviewAndPrint(true) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checkfontlicense::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontLicense::GOVCheckFontLicense(const GOVCheckFontLicense& other) = default;

GOVCheckFontLicense::~GOVCheckFontLicense() = default;

GOVisitorBase* GOVCheckFontLicense::Clone() const {
    return new GOVCheckFontLicense(*this);
}

int32_t GOVCheckFontLicense::GetVersion() const {
    return 1;
}

void GOVCheckFontLicense::GetName(GString& out) const {
    LookupLocalizedString(checkfontlicense::kNameMessage, out);
}

// Each switch is written, on or off, so a record from here does not depend on the fallback in
// ReadSettings.
void GOVCheckFontLicense::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kEmbedTag, mEmbed);
    record.WriteBool(kSubsetTag, mSubset);
    record.WriteBool(kOutlineTag, mOutline);
    record.WriteBool(kPreviewAndPrintTag, mPreviewAndPrint);
}

bool GOVCheckFontLicense::ReadSettings(const GOTaggedRecord& record) {
    const std::pair<int32_t, bool*> tags[] = {{kEmbedTag, &mEmbed},
                                              {kSubsetTag, &mSubset},
                                              {kOutlineTag, &mOutline},
                                              {kPreviewAndPrintTag, &mPreviewAndPrint}};
    for (const auto& [tag, member] : tags) {
        // An absent tag leaves the operation asked about.
        *member = true;
        if (record.Has(tag))
            record.ReadBool(tag, *member);
    }
    PublishValues();
    return true;
}

void GOVCheckFontLicense::PublishDefaults() {
    using namespace checkfontlicense;
    DeclareSetting(GBuffer("Embed"), LicenseBoolValue(mEmbed));
    DeclareSetting(GBuffer("Subset"), LicenseBoolValue(mSubset));
    DeclareSetting(GBuffer("Outline"), LicenseBoolValue(mOutline));
    DeclareSetting(GBuffer("PreviewAndPrint"), LicenseBoolValue(mPreviewAndPrint));
}

void GOVCheckFontLicense::PublishValues() {
    using namespace checkfontlicense;
    SetSetting(GBuffer("Embed"), LicenseBoolValue(mEmbed));
    SetSetting(GBuffer("Subset"), LicenseBoolValue(mSubset));
    SetSetting(GBuffer("Outline"), LicenseBoolValue(mOutline));
    SetSetting(GBuffer("PreviewAndPrint"), LicenseBoolValue(mPreviewAndPrint));
}

void GOVCheckFontLicense::LoadSettings() {
    const std::pair<const char*, bool*> keys[] = {{"Embed", &mEmbed},
                                                  {"Subset", &mSubset},
                                                  {"Outline", &mOutline},
                                                  {"PreviewAndPrint", &mPreviewAndPrint}};
    // An absent value leaves its switch unchanged, whereas an absent tag in ReadSettings turns the
    // switch on.
    for (const auto& [key, member] : keys)
        if (const bool* value = GetValueAs<bool>(GetSetting(GBuffer(key)).Get()))
            *member = *value;
}

void GOVCheckFontLicense::CheckTextBase(GOTextBase* textBase) {
    using namespace checkfontlicense;
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return;
    // These start as permitted, so a result that EvaluateFontLicense left alone would not count as
    // a denial.
    bool embed = true;
    bool subset = true;
    bool outline = true;
    bool preview = true;
    EvaluateFontLicense(*font, embed, subset, outline, preview);
    GTable<GString> denied;
    // An operation is listed when it is both asked about and denied: with mEmbed off, a font that
    // denies embedding adds nothing here.
    if (mEmbed && !embed)
        denied.Append(LicenseText(kEmbeddingText));
    if (mSubset && !subset)
        denied.Append(LicenseText(kSubsettingText));
    if (mOutline && !outline)
        denied.Append(LicenseText(kOutliningText));
    // One switch and one result cover two entries, so with the four switches on and everything
    // denied the list has five texts, not four.
    if (mPreviewAndPrint && !preview) {
        denied.Append(LicenseText(kPreviewText));
        denied.Append(LicenseText(kPrintText));
    }
    // With nothing denied, no configuration or a disabled record, the method ends before an
    // instance is added.
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (denied.GetCount() == 0 || !own || !IsRecordEnabled(own))
        return;
    // One instance per text, holding the name and the list.
    AddInstance(own);
    const GName nameKey("FontName");
    if (IsKeyEnabled(own, nameKey)) {
        GString name;
        font->GetFontName(name, true);
        AddValue(own, nameKey, GrValueRef(new GrValueString(name)));
    }
    const GName operationsKey("Operations");
    // The two keys are tested separately, so a finding may hold the name without the operations or
    // the other way round.
    if (IsKeyEnabled(own, operationsKey)) {
        // The list keeps the order of the tests above: embedding, subsetting, outlining, preview,
        // print.
        const GSharedObject<GrValueTable> table(new GrValueTable);
        for (int32_t i = 0; i < denied.GetCount(); ++i)
            table->Append(new GrValueString(denied[i]));
        AddValue(own, operationsKey, GrValueRef(table.Get()));
    }
}

void GOVCheckFontLicense::ConfigurationCreated() {
    SetMessage(checkfontlicense::kFindingMessage);
}

void CreateCheckFontLicense(GOVisitorRegistration&) {
    Register(new GOVCheckFontLicense);
}
