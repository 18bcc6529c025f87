/*
 * Reports a text object that uses a .notdef character in a font of a kind the settings ask for.
 * CheckTextBase relies on UsesInvalidCharacter, which matches the font to one of four flags and
 * then walks the glyphs with the scan helpers. The flags are published as named settings and saved
 * to a tagged record, where the default choice, simple Type 1 fonts alone, is stored as a bare
 * version number.
 */
#include "visitors/conformance/GOVCheckInvalidCharacters.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOType0FontResource.h"
#include "visitors/conformance/InvalidCharacterScan.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkinvalidcharacters {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 433290;
const int32_t kRecordMessage = 4310370;
const int32_t kVersion = 2;
const int32_t kDefaultChoiceVersion = 1;
const int32_t kType1Font = 1;
const int32_t kType0Font = 3;
const int32_t kTrueTypeFont = 5;
const int32_t kCIDFontType0 = 1;
const int32_t kCIDFontType2 = 2;

const GBuffer kCheckType1Key("CheckType1");
const GBuffer kCheckCompositeType1Key("CheckCompositeType1");
const GBuffer kCheckTrueTypeKey("CheckTrueType");
const GBuffer kCheckCompositeTrueTypeKey("CheckCompositeTrueType");

GSharedObject<GValueImp> InvalidCharactersBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkinvalidcharacters
} // namespace

GOVCheckInvalidCharacters::GOVCheckInvalidCharacters(bool checkType1, bool checkCompositeType1,
                                                     bool checkTrueType,
                                                     bool checkCompositeTrueType)
    : mCheckType1(checkType1), mCheckCompositeType1(checkCompositeType1),
      mCheckTrueType(checkTrueType), mCheckCompositeTrueType(checkCompositeTrueType) {
    using namespace checkinvalidcharacters;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kClippingObjectKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckInvalidCharacters::GOVCheckInvalidCharacters(const GOVCheckInvalidCharacters& other) =
    default;

GOVCheckInvalidCharacters::~GOVCheckInvalidCharacters() = default;

GOVisitorBase* GOVCheckInvalidCharacters::Clone() const {
    return new GOVCheckInvalidCharacters(*this);
}

int32_t GOVCheckInvalidCharacters::GetVersion() const {
    return checkinvalidcharacters::kVersion;
}

void GOVCheckInvalidCharacters::GetName(GString& out) const {
    LookupLocalizedString(checkinvalidcharacters::kNameMessage, out);
}

void GOVCheckInvalidCharacters::PublishDefaults() {
    using namespace checkinvalidcharacters;
    DeclareSetting(kCheckType1Key, InvalidCharactersBool(mCheckType1));
    DeclareSetting(kCheckCompositeType1Key, InvalidCharactersBool(mCheckCompositeType1));
    DeclareSetting(kCheckTrueTypeKey, InvalidCharactersBool(mCheckTrueType));
    DeclareSetting(kCheckCompositeTrueTypeKey, InvalidCharactersBool(mCheckCompositeTrueType));
}

void GOVCheckInvalidCharacters::PublishValues() {
    using namespace checkinvalidcharacters;
    SetSetting(kCheckType1Key, InvalidCharactersBool(mCheckType1));
    SetSetting(kCheckCompositeType1Key, InvalidCharactersBool(mCheckCompositeType1));
    SetSetting(kCheckTrueTypeKey, InvalidCharactersBool(mCheckTrueType));
    SetSetting(kCheckCompositeTrueTypeKey, InvalidCharactersBool(mCheckCompositeTrueType));
}

void GOVCheckInvalidCharacters::LoadSettings() {
    using namespace checkinvalidcharacters;
    // A key that yields no bool leaves its flag as it is, here and for the three below.
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckType1Key).Get()))
        mCheckType1 = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckCompositeType1Key).Get()))
        mCheckCompositeType1 = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckTrueTypeKey).Get()))
        mCheckTrueType = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckCompositeTrueTypeKey).Get()))
        mCheckCompositeTrueType = *value;
}

// This combination is what a version 1 record stands for. ReadSettings starts from the same four
// values, so a change made here alone would make saved default choices read back as something
// else.
bool GOVCheckInvalidCharacters::IsDefaultChoice() const {
    return mCheckType1 && !mCheckCompositeType1 && !mCheckTrueType && !mCheckCompositeTrueType;
}

void GOVCheckInvalidCharacters::WriteSettings(const GOTaggedRecord& record) const {
    // The default choice is written as version 1 and nothing more. Any other, such as Type 1 and
    // TrueType both on, writes four flags and no version table; ReadSettings reads them when
    // ReadVersions gives 2, the number GetVersion returns.
    if (IsDefaultChoice()) {
        GTable<int32_t> versions;
        versions.Append(checkinvalidcharacters::kDefaultChoiceVersion);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        return;
    }
    record.WriteBool(kCheckType1Tag, mCheckType1);
    record.WriteBool(kCheckCompositeType1Tag, mCheckCompositeType1);
    record.WriteBool(kCheckTrueTypeTag, mCheckTrueType);
    record.WriteBool(kCheckCompositeTrueTypeTag, mCheckCompositeTrueType);
}

bool GOVCheckInvalidCharacters::ReadSettings(const GOTaggedRecord& record) {
    // These values remain when the version is not 2, and singly for each tag that a version 2
    // record lacks.
    mCheckType1 = true;
    mCheckCompositeType1 = false;
    mCheckTrueType = false;
    mCheckCompositeTrueType = false;
    if (ReadVersions(record) == checkinvalidcharacters::kVersion) {
        // Pairs each tag with the member it fills, so that one loop can read them. A new flag
        // needs a row here as well as a line in WriteSettings.
        const struct {
            int32_t tag;
            bool* member;
        } tags[] = {
            {kCheckType1Tag, &mCheckType1},
            {kCheckCompositeType1Tag, &mCheckCompositeType1},
            {kCheckTrueTypeTag, &mCheckTrueType},
            {kCheckCompositeTrueTypeTag, &mCheckCompositeTrueType},
        };
        for (const auto& entry : tags)
            if (record.Has(entry.tag))
                record.ReadBool(entry.tag, *entry.member);
    }
    PublishValues();
    return true;
}

void GOVCheckInvalidCharacters::ConfigurationCreated() {
    SetMessage(checkinvalidcharacters::kRecordMessage);
}

// Text without a font, with a font kind not handled here or with its flag off gives false before
// the font program is fetched. Otherwise the walk ends at the first .notdef use.
bool GOVCheckInvalidCharacters::UsesInvalidCharacter(const GOTextBase& text) const {
    using namespace checkinvalidcharacters;
    using namespace invalidcharacterscan;
    GOFontResource* font = text.GetFontResource();
    if (font == nullptr)
        return false;
    const int32_t fontType = font->GetFontType();
    // Zero matches neither CID subtype, so a composite font that is not a GOType0FontResource is
    // left unchecked.
    int32_t subtype = 0;
    if (fontType == kType0Font) {
        if (auto* type0 = dynamic_cast<GOType0FontResource*>(font))
            subtype = type0->GetCIDFontSubtype();
    }
    const NotdefTest test = NotdefTestOf(fontType);
    bool wanted = false;
    // Simple fonts are decided by their type alone, composite ones by the CID subtype as well:
    // kType0Font with subtype 1 follows mCheckCompositeType1, with subtype 2
    // mCheckCompositeTrueType, and with another subtype wanted stays false.
    if (fontType == kType1Font)
        wanted = mCheckType1;
    else if (fontType == kTrueTypeFont)
        wanted = mCheckTrueType;
    else if (fontType == kType0Font)
        wanted = subtype == kCIDFontType0 ? mCheckCompositeType1
                                          : subtype == kCIDFontType2 && mCheckCompositeTrueType;
    // The two conditions differ: wanted says whether the settings ask for this font kind, test
    // whether there is a way to recognise .notdef in it.
    if (!wanted || test == NotdefTest::kNone)
        return false;
    // Held for the walk, so that the glyphs are read from one loaded program.
    GFFont program;
    font->GetFontProgram(program);
    GFEncoding* encoding = font->GetEncoding();
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next())
        if (IsNotdefUse(glyphs, test, encoding))
            return true;
    return false;
}

// A text object gives one finding per call, however many .notdef characters it uses.
void GOVCheckInvalidCharacters::CheckTextBase(GOTextBase* textBase) {
    if (textBase == nullptr || !UsesInvalidCharacter(*textBase))
        return;
    AddOwnInstance();
    SetViolated();
}

void CreateCheckInvalidCharacters(GOVisitorRegistration&) {
    // These arguments are the choice IsDefaultChoice recognises, so an unchanged prototype is
    // saved in the short form.
    Register(new GOVCheckInvalidCharacters(true, false, false, false));
}
