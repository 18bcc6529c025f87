/*
 * Selects text and clipping text by the name of its font, compared literally or as a regular
 * expression. Both select methods go through SelectTextPart, which fetches the name and leaves the
 * comparison to the static MatchFontName. The name and the flag live in members, are mirrored as
 * named settings, and are stored in records through static helpers that need no instance. After a
 * record is read, the settings are published again so that both copies agree.
 */
#include "visitors/fontsimages/GOVSelectByFontName.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbyfontname {

const uint32_t kSelectByFontNameWorkflowFlags = 0x2000;
const int32_t kSelectByFontNameNameMessage = 410135;
const int32_t kSelectByFontNameDescriptionMessage = 410136;
const GBuffer kByNameFontNameKey("FontName");
const GBuffer kByNameRegularExpressionKey("RegularExpression");

GSharedObject<GValueImp> ByNameTextValue(const GString& text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(text));
}

GSharedObject<GValueImp> ByNameFlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectbyfontname
} // namespace

GOVSelectByFontName::GOVSelectByFontName(const GString& fontName, bool regularExpression)
    : mFontName(fontName), mRegularExpression(regularExpression) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbyfontname::kSelectByFontNameWorkflowFlags);
    SetSubID(0);
}

GOVSelectByFontName::GOVSelectByFontName(const GOVSelectByFontName& other) = default;

GOVSelectByFontName::~GOVSelectByFontName() = default;

GOVisitorBase* GOVSelectByFontName::Clone() const {
    return new GOVSelectByFontName(*this);
}

// Matches the newest record form that ReadNameSettings knows, the one with the regular-expression
// flag. A new form needs a branch there as well.
int32_t GOVSelectByFontName::GetVersion() const {
    return 2;
}

void GOVSelectByFontName::GetName(GString& out) const {
    LookupLocalizedString(selectbyfontname::kSelectByFontNameNameMessage, out);
}

void GOVSelectByFontName::GetDescription(GString& out) const {
    LookupLocalizedString(selectbyfontname::kSelectByFontNameDescriptionMessage, out);
    // The lookup fills the text first, then the font name is put into it; the description does not
    // tell a pattern from a plain name.
    out.ReplaceArgs(mFontName);
}

bool GOVSelectByFontName::MatchFontName(const GString& configured, const GString& fontName,
                                        bool regularExpression) {
    // The configured text goes first, as the pattern; the order matters once the flag is set.
    return GString::MatchText(configured, fontName, regularExpression);
}

void GOVSelectByFontName::WriteNameSettings(const GOTaggedRecord& record, const GString& fontName,
                                            bool regularExpression) {
    record.WriteText(kFontNameTag, fontName);
    // A plain name needs no flag, so its record lists version 1, whose reading branch takes the
    // name alone and leaves the flag false. A pattern stores the flag and gets no such entry,
    // because reading it as version 1 would turn it into a literal name.
    if (regularExpression)
        record.WriteBool(kRegularExpressionTag, true);
    else
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

void GOVSelectByFontName::ReadNameSettings(int32_t version, const GOTaggedRecord& record,
                                           GString& fontName, bool& regularExpression) {
    // The flag is cleared for every version, but the name is not: with a version other than 1 or 2
    // the caller's font name stays as it was.
    regularExpression = false;
    if (version == 2)
        record.ReadBool(kRegularExpressionTag, regularExpression);
    if (version == 1 || version == 2)
        record.ReadText(kFontNameTag, fontName);
}

void GOVSelectByFontName::WriteSettings(const GOTaggedRecord& record) const {
    WriteNameSettings(record, mFontName, mRegularExpression);
}

bool GOVSelectByFontName::ReadSettings(const GOTaggedRecord& record) {
    ReadNameSettings(ReadVersions(record), record, mFontName, mRegularExpression);
    PublishValues();
    return true;
}

void GOVSelectByFontName::PublishDefaults() {
    using namespace selectbyfontname;
    DeclareSetting(kByNameFontNameKey, ByNameTextValue(mFontName));
    DeclareSetting(kByNameRegularExpressionKey, ByNameFlagValue(mRegularExpression));
}

void GOVSelectByFontName::PublishValues() {
    using namespace selectbyfontname;
    SetSetting(kByNameFontNameKey, ByNameTextValue(mFontName));
    SetSetting(kByNameRegularExpressionKey, ByNameFlagValue(mRegularExpression));
}

void GOVSelectByFontName::LoadSettings() {
    using namespace selectbyfontname;
    // Each member is replaced only if its setting holds a value of the right type; otherwise it
    // keeps what it had.
    if (const GString* name = GetValueAs<GString>(GetSetting(kByNameFontNameKey).Get()))
        mFontName = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kByNameRegularExpressionKey).Get()))
        mRegularExpression = *flag;
}

bool GOVSelectByFontName::SelectTextPart(GOTextBase* textBase) const {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // Text without a font resource is not selected, whatever the pattern.
    if (!font)
        return false;
    GString name;
    // The subset tag is left out, so a font named ABCDEF+Courier is compared as Courier.
    font->GetFontName(name, true);
    return MatchFontName(mFontName, name, mRegularExpression);
}

bool GOVSelectByFontName::SelectText(GOText* text) {
    return SelectTextPart(text);
}

bool GOVSelectByFontName::SelectClipText(GOClipText* clipText) {
    return SelectTextPart(clipText);
}

void CreateSelectByFontName(GOVisitorRegistration&) {
    // The registered instance starts with the literal name Courier.
    Register(new GOVSelectByFontName(GString("Courier"), false));
}
