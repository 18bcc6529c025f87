/*
 * Walks the character codes of a text and reports the first one for which the font has no usable
 * glyph. Judge works out the outcome as a Finding, and CheckTextBase turns it into a record and a
 * violation. ConfigurationCreated makes one record configuration per outcome, and CheckTextBase
 * adds a record only where that configuration exists and is enabled. The setting for glyphs
 * removed by subsetting adds an outline test to the plain status test of each code.
 */
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontUseRegistry.h"
#include "fonts/management/GFGlyph.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkmissingcharacters {

const int32_t kMissingCharactersContentKinds = 83;
const int32_t kMissingCharactersClipTextKind = 26;
const uint32_t kMissingCharactersWorkflowFlags = 0x2000;
const int32_t kMissingCharactersNameMessage = 433150;
// Indexed by Finding, so the order must follow that enum.
const int32_t kFindingMessages[] = {4309995, 4310650, 4310651};
const int32_t kType3 = 2;
const GBuffer kCheckRemovedKey("CheckRemovedBySubsetting");

GSharedObject<GValueImp> CheckRemovedValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Keeps a program in the set of fonts under a character check while it lives.
class FontInUse {
public:
    // The key may be null, in which case the destructor has nothing to remove.
    explicit FontInUse(const GFFont& font) : mKey(GFFontUseRegistry::Add(font)) {}
    // A copy would remove the same key twice.
    FontInUse(const FontInUse&) = delete;
    FontInUse& operator=(const FontInUse&) = delete;
    ~FontInUse() {
        if (mKey)
            GFFontUseRegistry::Remove(mKey);
    }

private:
    const GFParsedStreamImp* mKey;
};

} // namespace checkmissingcharacters
} // namespace

GOVCheckMissingCharacters::GOVCheckMissingCharacters(bool checkRemovedBySubsetting)
    : mCheckRemovedBySubsetting(checkRemovedBySubsetting), mConfigurations() {
    using namespace checkmissingcharacters;
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kMissingCharactersContentKinds) |
                                  GOObjectKindSet(kMissingCharactersClipTextKind));
    PublishDefaults();
    SetFlags(kMissingCharactersWorkflowFlags);
    SetSubID(0);
}

// Written out because a default copy would take over the configuration pointers, and the clone
// would then add its findings to the records of the source.
GOVCheckMissingCharacters::GOVCheckMissingCharacters(const GOVCheckMissingCharacters& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mCheckRemovedBySubsetting(other.mCheckRemovedBySubsetting), mConfigurations() {}

GOVCheckMissingCharacters::~GOVCheckMissingCharacters() = default;

GOVisitorBase* GOVCheckMissingCharacters::Clone() const {
    return new GOVCheckMissingCharacters(*this);
}

int32_t GOVCheckMissingCharacters::GetVersion() const {
    return 2;
}

void GOVCheckMissingCharacters::GetName(GString& out) const {
    LookupLocalizedString(checkmissingcharacters::kMissingCharactersNameMessage, out);
}

void GOVCheckMissingCharacters::WriteSettings(const GOTaggedRecord& record) const {
    // A record holds either the flag or version 1, never both. Version 1 alone means that the flag
    // is off.
    if (mCheckRemovedBySubsetting)
        record.WriteBool(kCheckRemovedBySubsettingTag, true);
    else
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVCheckMissingCharacters::ReadSettings(const GOTaggedRecord& record) {
    // A version other than 1 and 2 leaves the flag as it was.
    const int32_t version = ReadVersions(record);
    if (version == 1)
        mCheckRemovedBySubsetting = false;
    else if (version == 2)
        record.ReadBool(kCheckRemovedBySubsettingTag, mCheckRemovedBySubsetting);
    PublishValues();
    return true;
}

void GOVCheckMissingCharacters::PublishDefaults() {
    DeclareSetting(checkmissingcharacters::kCheckRemovedKey,
                   checkmissingcharacters::CheckRemovedValue(mCheckRemovedBySubsetting));
}

void GOVCheckMissingCharacters::PublishValues() {
    SetSetting(checkmissingcharacters::kCheckRemovedKey,
               checkmissingcharacters::CheckRemovedValue(mCheckRemovedBySubsetting));
}

void GOVCheckMissingCharacters::LoadSettings() {
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkmissingcharacters::kCheckRemovedKey).Get()))
        mCheckRemovedBySubsetting = *value;
}

GrRecordConfiguration* GOVCheckMissingCharacters::GetConfiguration(int32_t finding) const {
    // kFindingCount, the value for no finding, gives null as well.
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

// Returns at the first problem in text order. If an emptied glyph comes before a missing one, the
// result is kRemovedBySubsetting, and the missing one is not reached.
int32_t GOVCheckMissingCharacters::Judge(GOTextBase& textBase) {
    GOFontResource* font = textBase.GetFontResource();
    if (!font)
        return kFindingCount;
    GFFont program;
    // Without a usable program, only an embedded font that is not Type 3 counts as corrupt. For
    // the others there is nothing to judge the codes against.
    if (!font->GetFontProgram(program) || program.IsEmpty()) {
        if (font->GetFontType() == checkmissingcharacters::kType3 || !font->IsEmbedded())
            return kFindingCount;
        return kCorrupt;
    }
    // Registered only once the program is loaded, and held until the method returns by whichever
    // path.
    const checkmissingcharacters::FontInUse inUse(program);
    GFEncoding* encoding = font->GetEncoding();
    if (!encoding)
        return kFindingCount;
    GFGlyph notdef;
    bool notdefRead = false;
    GOTextIterator glyphs = textBase.CreateTextIterator();
    GBuffer bytes;
    while (glyphs.Next()) {
        glyphs.GetCode(bytes);
        const GShortString code(bytes);
        const int32_t state = encoding->GetCodeStatus(code);
        if (state == GFEncoding::kGlyphMissing)
            return kMissing;
        // Without the setting, the status alone decides and no glyph is fetched.
        if (state != GFEncoding::kGlyphPresent || !mCheckRemovedBySubsetting)
            continue;
        const GFGlyph glyph = encoding->GetGlyph(code);
        // Only an empty outline is suspicious, and a space is expected to have one.
        if (glyph.IsEmpty() || glyph.GetOutline().CountSegments() != 0 ||
            encoding->IsSpaceCode(code) != GFEncoding::kNotSpace)
            continue;
        // Glyph 0, .notdef, is fetched at most once per text, and only when a first empty outline
        // calls for the comparison.
        if (!notdefRead) {
            program.GetGlyph(notdef, 0);
            notdefRead = true;
        }
        // A code that leads to .notdef itself is passed over, since that glyph may be empty by
        // design.
        if (glyph != notdef)
            return kRemovedBySubsetting;
    }
    return kFindingCount;
}

void GOVCheckMissingCharacters::CheckTextBase(GOTextBase* textBase) {
    if (!textBase)
        return;
    const int32_t finding = Judge(*textBase);
    if (finding == kFindingCount)
        return;
    GrRecordConfiguration* configuration = GetConfiguration(finding);
    // Only the record depends on the configuration. The violation below is set even when the
    // record is switched off.
    if (configuration && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        const GName key("FontName");
        if (IsKeyEnabled(configuration, key)) {
            GString name;
            // The font resource cannot be null here, because Judge gives no finding for a text
            // without one.
            textBase->GetFontResource()->GetFontName(name, true);
            AddValue(configuration, key, GrValueRef(new GrValueString(name)));
        }
    }
    SetViolated();
}

void GOVCheckMissingCharacters::ConfigurationCreated() {
    for (int32_t i = 0; i < kFindingCount; ++i) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (configuration)
            SetRecordMessage(configuration, checkmissingcharacters::kFindingMessages[i]);
        // A null configuration is stored too. CheckTextBase tests for it before use.
        mConfigurations[i] = configuration;
    }
}

void CreateCheckMissingCharacters(GOVisitorRegistration&) {
    Register(new GOVCheckMissingCharacters(false));
}
